// Textures and the quad queue through the software device: a picture file becomes a texture whose texels
// land 1:1 on the back buffer, the key colour stays see-through, and pooled slots are reused frame after
// frame.

#include <gtest/gtest.h>

#include <cstring>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/device_cursor_host.h"
#include "graphics/device_quad_renderer.h"
#include "graphics/device_texture_host.h"
#include "graphics/mip_map_texture.h"
#include "graphics/texel_fill.h"
#include "graphics/quad_queue.h"
#include "graphics/texture.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "platform/image/image.h"
#include "render/buffer_managers.h"
#include "render/render_hooks.h"
#include "render/state_block_manager.h"
#include "software_device.h"

namespace {

class TextureDevicePixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_device::Create(64, 32, &d3d_, &device_));
        RenderHooks& hooks = GetRenderHooks();
        saved_ = hooks;
        hooks.device = [this] { return device_; };
        hooks.checkDeviceFormat = [this](D3DFORMAT format, D3DRESOURCETYPE type, DWORD usage) {
            return d3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, usage, type, format) == S_OK;
        };
        host_.readWholeFile = [this](const std::string& name, std::vector<uint8_t>* bytes) {
            auto it = files_.find(name);
            if (it == files_.end()) return false;
            *bytes = it->second;
            return true;
        };
        host_.fileExists = [this](const std::string& name) { return files_.count(name) != 0; };
        SetTextureHost(&host_);
        D3DCAPS8 caps;
        device_->GetDeviceCaps(&caps);
        SetDefaultSpriteStates(device_, 0xFFFFFFFFu);
        RecordSpriteStateBlocks(&stateBlocks_, device_, caps.TextureCaps);
        renderer_ = std::make_unique<DeviceQuadRenderer>(&vertexBuffers_, &stateBlocks_);
        queue_.SetRenderer(renderer_.get());
        queue_.PrecreateQuadSlots(4);
    }
    void TearDown() override {
        queue_.DeleteAll();
        SetTextureHost(nullptr);
        vertexBuffers_.DeleteAll();
        stateBlocks_.DeleteAll();
        GetRenderHooks() = saved_;
        test_device::Release(d3d_, device_);
    }

    // A 16 x 8 picture: column x has red 16 x x, row y green 32 x y, blue 7; pixel (3, 2) magenta.
    void PutPicture(const char* name) {
        Image image = Image::Blank(16, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                image.SetPixel(x, y, {static_cast<uint8_t>(16 * x), static_cast<uint8_t>(32 * y), 7, 255});
        image.SetPixel(3, 2, {255, 0, 255, 255});
        files_[name] = EncodeBmp(image, false);
    }

    IDirect3D8* d3d_ = nullptr;
    IDirect3DDevice8* device_ = nullptr;
    RenderHooks saved_;
    DeviceTextureHost host_;
    std::map<std::string, std::vector<uint8_t>> files_;
    VertexBufferManager vertexBuffers_;
    StateBlockManager stateBlocks_;
    std::unique_ptr<DeviceQuadRenderer> renderer_;
    QuadQueue queue_;
};

TEST_F(TextureDevicePixelTest, TexelsLandOneToOneAndTheKeyShowsTheBackground) {
    PutPicture("pic.bmp");
    Texture texture("pic", 0, -1, "pic.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    const int32_t source[4] = {0, 0, 16, 8};
    for (int frame = 0; frame < 2; ++frame) {
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030u, 1.0f, 0);
        ASSERT_EQ(queue_.QueueTextureRect(kStateBlockPoint, 10.0f - 0.5f, 4.0f - 0.5f, 16, 8, &texture,
                                          source, 0xFFFFFF, 1.0f),
                  0);
        ASSERT_EQ(queue_.DrawFrame(), 0);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                uint32_t expected =
                    (x == 3 && y == 2) ? 0xFF102030u : 0xFF000007u | (16u * x) << 16 | (32u * y) << 8;
                ASSERT_EQ(device_->Pixel(10 + x, 4 + y) | 0xFF000000u, expected)
                    << x << "," << y << " frame " << frame;
            }
        }
        EXPECT_EQ(device_->Pixel(9, 4) | 0xFF000000u, 0xFF102030u);
    }
    EXPECT_EQ(queue_.Slots().size(), 4u);
}

TEST_F(TextureDevicePixelTest, TexturesComeBackAfterADeviceReset) {
    PutPicture("pic.bmp");
    Texture texture("pic", 0, -1, "pic.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    ASSERT_NE(texture.GetD3DTexture(), nullptr);
    EXPECT_TRUE(texture.IsOpaqueAt(0, 0));
    EXPECT_FALSE(texture.IsOpaqueAt(3, 2));
    EXPECT_FALSE(texture.IsOpaqueAt(20, 0));  // beyond the picture, inside the texture
    queue_.ReleaseQuadSlots();
    EXPECT_EQ(texture.Release(), 0);
    EXPECT_FALSE(texture.IsLoaded());
    EXPECT_TRUE(texture.HitTest(5.5f, 5.5f, 1.0f, nullptr));
    EXPECT_TRUE(texture.IsLoaded());
}

TEST_F(TextureDevicePixelTest, TheCursorDrawsFromItsOwnBuffer) {
    DeviceCursorHost cursor(&queue_, nullptr);
    int32_t x = 0, y = 0;
    EXPECT_FALSE(cursor.GetCursorPos(&x, &y));
    cursor.cursorPos = [](int32_t* px, int32_t* py) { return *px = 5, *py = 6, true; };
    EXPECT_TRUE(cursor.GetCursorPos(&x, &y));
    EXPECT_EQ(y, 6);
    ASSERT_TRUE(cursor.HasDevice());
    IDirect3DVertexBuffer8* buffer = cursor.CreateVertexBuffer(4 * sizeof(QuadVertex));
    ASSERT_NE(buffer, nullptr);
    const QuadVertex corners[4] = {{1.5f, 1.5f, 10, 1, 0xFFFF0000u, 0, 0},
                                   {5.5f, 1.5f, 10, 1, 0xFFFF0000u, 0, 0},
                                   {1.5f, 5.5f, 10, 1, 0xFFFF0000u, 0, 0},
                                   {5.5f, 5.5f, 10, 1, 0xFFFF0000u, 0, 0}};
    EXPECT_EQ(cursor.WriteVertexBuffer(buffer, corners, sizeof corners), 0);
    EXPECT_EQ(cursor.WriteVertexBuffer(buffer, corners, 2 * sizeof corners), E_FAIL);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    ASSERT_EQ(cursor.QueueBufferQuad(nullptr, buffer, D3DPT_TRIANGLESTRIP, 2, kStateBlockOpaque), 0);
    ASSERT_EQ(queue_.Current().size(), 1u);
    EXPECT_EQ(queue_.Current()[0]->slot, -1);
    ASSERT_EQ(queue_.DrawFrame(), 0);
    EXPECT_EQ(device_->Pixel(3, 3) | 0xFF000000u, 0xFFFF0000u);  // a null texture samples as white
    EXPECT_EQ(device_->Pixel(7, 3) | 0xFF000000u, 0xFF000000u);
    queue_.DeleteAll();
    cursor.ReleaseVertexBuffer(buffer);
}

// The levels of a texture made from PNG files: w x h, key-coloured pixels here and there, alpha of its own
// (or none), one file a level as the loader names them.
std::vector<uint8_t> LevelPng(int w, int h, bool alpha, int seed) {
    Image image = Image::Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = x * 7 + y * 13 + seed;
            ImageColor c{static_cast<uint8_t>(v * 5), static_cast<uint8_t>(v * 3), static_cast<uint8_t>(v), 255};
            if ((x + y + seed) % 5 == 0) c = {255, 0, 255, 255};
            if (alpha) c.a = static_cast<uint8_t>(v * 11);
            image.SetPixel(x, y, c);
        }
    image.hasAlpha = alpha;
    return EncodePng(image);
}

// Each level of the texture as it is, and as a load from the decoded picture writes it.
void ExpectLevelsAsDecoded(IDirect3DTexture8* texture, const std::vector<std::vector<uint8_t>>& files,
                           const char* fileName = "LEVEL.PNG") {
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->GetLevelCount(), files.size());
    for (UINT l = 0; l < files.size(); ++l) {
        D3DSURFACE_DESC desc;
        ASSERT_EQ(texture->GetLevelDesc(l, &desc), S_OK);
        std::optional<TextureImage> picture = DecodeTextureImage(files[l], fileName);
        ASSERT_TRUE(picture);
        std::vector<uint8_t> expected(static_cast<size_t>(desc.Width) * desc.Height * 4);
        TexelTarget target;
        target.locked.bits = expected.data();
        target.locked.pitch = static_cast<int>(desc.Width) * 4;
        target.width = static_cast<int>(desc.Width);
        target.height = static_cast<int>(desc.Height);
        target.keyPixel = 0x00FF00FFu;
        FillTexelsFromImage(target, *picture, false, false);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture->LockRect(l, &locked, nullptr, 0), S_OK);
        std::vector<uint8_t> actual(expected.size());
        for (UINT y = 0; y < desc.Height; ++y)
            std::memcpy(actual.data() + y * desc.Width * 4, static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch,
                        desc.Width * 4);
        ASSERT_EQ(texture->UnlockRect(l), S_OK);
        EXPECT_EQ(actual, expected) << "level " << l;
    }
}

// PNG levels are converted into the texture as they decode, to the texels a load of the decoded pictures
// gives. A level whose file is damaged past its header counts as missing, as when every picture was decoded
// before the texture was made: the levels before it are kept, a damaged first level leaves no texture.
TEST_F(TextureDevicePixelTest, PngLevelsFillAsTheDecodedPicturesAndADamagedOneCountsAsMissing) {
    for (const bool alpha : {true, false}) {
        SCOPED_TRACE(alpha ? "alpha" : "opaque");
        const std::vector<std::vector<uint8_t>> levels = {LevelPng(40, 24, alpha, 1), LevelPng(20, 12, alpha, 2),
                                                          LevelPng(10, 6, alpha, 3)};
        for (int damaged = -1; damaged < 3; ++damaged) {
            SCOPED_TRACE(testing::Message() << "damaged level " << damaged);
            files_.clear();
            for (int l = 0; l < 3; ++l) {
                std::vector<uint8_t> bytes = levels[static_cast<size_t>(l)];
                if (l == damaged) bytes.resize(bytes.size() - 20);  // the end of the pixel data and the end chunk
                files_["PIC_mm0" + std::to_string(l) + ".PNG"] = bytes;
            }
            MipMapTexture texture("pic", 3, 0, -1, "pic.png", 0, 0, nullptr, 0);
            IDirect3DTexture8* d3d = texture.GetD3DTexture();
            if (damaged == 0) {
                EXPECT_EQ(d3d, nullptr);
                continue;
            }
            const size_t found = damaged < 0 ? 3 : static_cast<size_t>(damaged);
            EXPECT_EQ(texture.GetMipLevelCount(), static_cast<int32_t>(found));
            ExpectLevelsAsDecoded(d3d, std::vector<std::vector<uint8_t>>(levels.begin(), levels.begin() + found));
        }
    }
}

// A texture of one picture file, a bitmap or a PNG, fills as the decoded picture; a PNG damaged past its
// header leaves no texture, as one that does not decode at all.
TEST_F(TextureDevicePixelTest, APictureFileFillsAsItsDecodedPictureAndADamagedPngMakesNoTexture) {
    const std::vector<uint8_t> png = LevelPng(40, 24, true, 4);
    std::vector<uint8_t> cutPng = png;
    cutPng.resize(cutPng.size() - 20);  // the end of the pixel data and the end chunk
    Image plain = Image::Blank(30, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x)
            plain.SetPixel(x, y,
                           (x + y) % 4 == 0
                               ? ImageColor{255, 0, 255, 255}
                               : ImageColor{static_cast<uint8_t>(8 * x), static_cast<uint8_t>(20 * y),
                                            static_cast<uint8_t>(x * y), 255});
    const std::vector<uint8_t> bitmap = EncodeBmp(plain, false);
    struct Case {
        const char* file;
        const std::vector<uint8_t>& bytes;
        bool made;
    };
    const Case cases[] = {{"pic.bmp", bitmap, true}, {"pic.png", png, true}, {"pic.png", cutPng, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << (c.made ? "" : " damaged"));
        files_.clear();
        files_[c.file] = c.bytes;
        Texture texture("pic", 0, -1, c.file, 1, 0, 0, nullptr, 0, 0, 0, 0);
        IDirect3DTexture8* d3d = texture.GetD3DTexture();
        if (!c.made) {
            EXPECT_EQ(d3d, nullptr);
            continue;
        }
        ExpectLevelsAsDecoded(d3d, {c.bytes}, c.file);
    }
}

}  // namespace
