// The hosts that hand the texture classes and the quad queue to the animated textures and the fonts.
#include <gtest/gtest.h>

#include "fake_texture_host.h"
#include "graphics/mip_map_texture.h"
#include "graphics/quad_queue.h"
#include "graphics/texture_anim_host.h"
#include "graphics/texture_font_host.h"
#include "graphics/texture_manager.h"

namespace {

// Registers three textures through the anim host and checks what the manager records for each. The
// returned values are manager indexes, and the first is 0. Preload and state tag are taken from
// the second and third arguments. The mip texture reports kind 1, with as many levels as its
// second argument asks for. The fake host holds the mask's picture under the name with "_mm00"
// before the extension, and that is the file its first level loads from.
TEST(TextureAnimHost, RegistersPartsAndAnswersFrameQueries) {
    FakeTextureHost host;
    host.images["SHEET_PART00.BMP"] = SolidImage(64, 32, {1, 2, 3});
    TextureImage masked = SolidImage(32, 32, {1, 2, 3});
    SetImagePixel(masked, 0, 0, {255, 0, 255});
    host.images["MASK_PART00_mm00.BMP"] = masked;
    TextureManager manager;
    TextureAnimHost anim(&manager);

    int32_t plain = anim.AddTexture("SHEET_PART00.BMP", 1, 6, 0, 0);
    int32_t mip = anim.AddMipMapTexture("TREE_PART00.BMP", 3, 0, -1, 0);
    int32_t alpha = anim.AddMipMapAlphaTexture("MASK_PART00.BMP", 1, 0, -1, 0);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(manager.GetTexture(plain)->GetPreload(), 1);
    EXPECT_EQ(manager.GetTexture(plain)->GetStateTag(), 6);
    EXPECT_STREQ(manager.GetTexture(plain)->GetFileName(), "SHEET_PART00.BMP");
    EXPECT_EQ(manager.GetTexture(mip)->GetKind(), 1);
    EXPECT_EQ(static_cast<MipMapTexture*>(manager.GetTexture(mip))->GetMipLevelCount(), 3);
    EXPECT_EQ(anim.GetTexture(alpha), manager.GetTexture(alpha));
    EXPECT_EQ(anim.GetTexture(99), nullptr);

    // Registering does not load. EnsureLoaded reads SHEET_PART00.BMP through the fake host, so the
    // reported size, 64 x 32, is that image's size.
    Texture* sheet = anim.GetTexture(plain);
    EXPECT_FALSE(anim.IsLoaded(sheet));
    EXPECT_EQ(anim.EnsureLoaded(sheet), 0);
    EXPECT_TRUE(anim.IsLoaded(sheet));
    EXPECT_EQ(anim.GetTextureWidth(sheet), 64);
    EXPECT_EQ(anim.GetTextureHeight(sheet), 32);
    EXPECT_EQ(anim.GetD3DTexture(plain), sheet->GetD3DTexture());

    // The mask image is solid except for the key colour at (0, 0). That texel reads as not opaque,
    // while its neighbour (1, 0) does.
    Texture* mask = anim.GetTexture(alpha);
    EXPECT_FALSE(anim.IsOpaqueAt(mask, 0, 0));
    EXPECT_TRUE(anim.IsOpaqueAt(mask, 1, 0));
    // The same point at scale 2 gives no hit when these bounds are passed, and a hit when none
    // are.
    const int32_t bounds[4] = {0, 0, 1, 1};
    EXPECT_FALSE(anim.HitTest(mask, 0.5f, 0.5f, 2, bounds));
    EXPECT_TRUE(anim.HitTest(mask, 0.5f, 0.5f, 2, nullptr));
    // Release returns 0 and leaves the sheet unloaded. A null texture asked for opacity answers
    // false.
    EXPECT_EQ(anim.Release(sheet), 0);
    EXPECT_FALSE(anim.IsLoaded(sheet));
    EXPECT_FALSE(anim.IsOpaqueAt(nullptr, 0, 0));
}

// A host with no manager and no readWholeFile callback cannot read. Once the callback is set, its
// bytes come back unchanged; here the callback writes one byte holding the name length, 5 for
// "a.dat". AddTexture without a manager returns -1.
TEST(TextureAnimHost, ReadsFilesThroughTheApplication) {
    TextureAnimHost anim(nullptr);
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(anim.ReadFile("a.dat", &bytes));
    anim.readWholeFile = [](const std::string& name, std::vector<uint8_t>* out) {
        *out = {static_cast<uint8_t>(name.size())};
        return true;
    };
    EXPECT_TRUE(anim.ReadFile("a.dat", &bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{5});
    EXPECT_EQ(anim.AddTexture("x", 0, -1, 0, 0), -1);
}

// A renderer that accepts every call and draws nothing, so a QuadQueue can take quads without a
// device. Every slot buffer it adds is slot 0, and preparing one gives no buffer.
class NullRenderer : public QuadRenderer {
public:
    bool HasDevice() override { return true; }
    HRESULT BeginScene() override { return 0; }
    HRESULT EndScene() override { return 0; }
    void ApplyStateBlock(int32_t) override {}
    void SetVertexFormat(DWORD) override {}
    void SetTexture(IDirect3DTexture8*) override {}
    void SetStreamSource(IDirect3DVertexBuffer8*, UINT) override {}
    void DrawPrimitive(UINT, UINT, UINT) override {}
    int32_t AddSlotBuffer() override { return 0; }
    IDirect3DVertexBuffer8* PrepareSlotBuffer(int32_t) override { return nullptr; }
    HRESULT WriteSlotBuffer(IDirect3DVertexBuffer8*, const void*, UINT) override { return 0; }
    void ReleaseSlotBuffer(int32_t) override {}
};

// The atlas for "FONT05.png" loads from FONT05_mm00.PNG, the first-level name. It comes back as
// kind 2 with preload 1, and the font host owns it until DeleteAtlas.
TEST(TextureFontHost, AtlasesAreOwnedAlphaTexturesAndTextIsQueued) {
    FakeTextureHost host;
    host.images["FONT05_mm00.PNG"] = SolidImage(64, 64, {255, 255, 255, 200}, true);
    NullRenderer renderer;
    QuadQueue queue;
    queue.SetRenderer(&renderer);
    TextureFontHost fonts(&queue);

    Texture* atlas = fonts.CreateAtlas("FONT05.png");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetKind(), 2);
    EXPECT_EQ(atlas->GetPreload(), 1);
    EXPECT_FALSE(fonts.IsAtlasLoaded(atlas));
    EXPECT_EQ(fonts.LoadAtlas(atlas), 0);
    EXPECT_TRUE(fonts.IsAtlasLoaded(atlas));
    // The white pixel with alpha 200 is stored as 0xC8FFFFFF, since 200 is 0xC8 in the top byte.
    EXPECT_EQ(FakeTextureHost::Texel(atlas->GetD3DTexture(), 3, 3), 0xC8FFFFFFu);
    const int32_t cell[4] = {0, 0, 8, 8};
    EXPECT_EQ(fonts.QueueTextureRect(0, 1, 2, 8, 8, atlas, cell, 0xFFFFFF, 1.0f), 0);
    EXPECT_EQ(queue.Current().size(), 1u);
    // The saved bitmap lands in the fake host's saved map under the given name. After delete, the
    // fake host holds no live texture.
    EXPECT_EQ(fonts.SaveAtlasAsBitmap(atlas, "font.bmp"), 0);
    EXPECT_EQ(host.saved.count("font.bmp"), 1u);
    EXPECT_EQ(fonts.ReleaseAtlas(atlas), 0);
    EXPECT_FALSE(fonts.IsAtlasLoaded(atlas));
    fonts.DeleteAtlas(atlas);
    EXPECT_EQ(host.LiveTextures(), 0u);

    // With no file callbacks, ReadFile fails and WriteFile gives E_FAIL. A font host with no queue
    // gives E_FAIL when asked to queue a rectangle.
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(fonts.ReadFile("font05.dat", &bytes));
    EXPECT_EQ(fonts.WriteFile("font05.dat", bytes), E_FAIL);
    TextureFontHost unqueued(nullptr);
    EXPECT_EQ(unqueued.QueueTextureRect(0, 0, 0, 1, 1, nullptr, cell, 0, 1), E_FAIL);
}

// For each texture format the fake host offers, a blank atlas holds no texture and reports width 0
// until loaded. Writing fails before the load, and also when the source is wider than the texture.
// A4R4G4B4 keeps the top four bits of each channel: 0x80, 0xFF, 0x40 and 0x20 give 8, F, 4 and 2,
// so 0x8F42.
TEST(TextureFontHost, BlankAtlasesTakeWrittenPixelsAtTheirDepth) {
    const struct {
        uint32_t format;
        uint32_t texel;  // the pixel 0x80FF4020 as stored
    } cases[] = {{kTexFmtA8R8G8B8, 0x80FF4020u}, {kTexFmtA4R4G4B4, 0x8F42u}};
    for (const auto& c : cases) {
        FakeTextureHost host;
        host.formats = {c.format};
        TextureFontHost fonts(nullptr);
        Texture* atlas = fonts.CreateBlankAtlas("FontTexture", 64, 32);
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->GetName(), "FontTexture");
        EXPECT_EQ(atlas->GetFileName(), nullptr);
        EXPECT_EQ(atlas->GetPreload(), 1);
        EXPECT_EQ(atlas->GetStateTag(), -1);
        int32_t width = -1, height = -1;
        fonts.GetAtlasTextureSize(atlas, &width, &height);
        EXPECT_EQ(width, 0) << "nothing is held before the load";
        const std::vector<uint32_t> pixels(64 * 32, 0x80FF4020u);
        EXPECT_EQ(fonts.WriteAtlasPixels(atlas, pixels.data(), 64, 32), E_FAIL);
        EXPECT_EQ(fonts.LoadAtlas(atlas), 0);
        fonts.GetAtlasTextureSize(atlas, &width, &height);
        EXPECT_EQ(width, 64);
        EXPECT_EQ(height, 32);
        EXPECT_EQ(fonts.WriteAtlasPixels(atlas, pixels.data(), 128, 32), E_FAIL) << "wider than the texture";
        EXPECT_EQ(fonts.WriteAtlasPixels(atlas, pixels.data(), 64, 32), 0);
        EXPECT_EQ(FakeTextureHost::Texel(atlas->GetD3DTexture(), 63, 31), c.texel);
        fonts.DeleteAtlas(atlas);
    }
}

}  // namespace
