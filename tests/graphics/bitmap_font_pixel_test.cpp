// Draws text in a generated test font through the software device and checks where the ink lands. Built
// once the device is part of the tree.
#if __has_include("platform/gfx/d3d_device.h")

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "graphics/bitmap_font_host.h"
#include "graphics/font_manager.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "software_device.h"

namespace {

constexpr int kAtlasSize = 256;
constexpr int kCellHeight = 6;
constexpr int kMargin = 1;
constexpr int kUnderscoreSlot = '_' - BitmapFont::kFirstCode;

// The glyph of slot i: ink B = 2 + i % 3 wide, advance B + 1, cell at (16 * (i % 16), 8 * (i / 16)); the
// ink fills the cell inside its one-texel margin, except for "_" (8 wide), whose ink is the cell's bottom row
// alone (the lowest texels a descender can have).
int InkWidth(int slot) {
    return slot == kUnderscoreSlot ? 8 : 2 + slot % 3;
}
int CellX(int slot) {
    return 16 * (slot % 16);
}
int CellY(int slot) {
    return 8 * (slot / 16);
}

// Draws every queued rectangle at once, as the quad queue's flush would, texture coordinates from texels over
// the atlas size.
class DeviceFontHost : public BitmapFontHost {
public:
    explicit DeviceFontHost(IDirect3DDevice8* device) : device_(device) {}
    ~DeviceFontHost() override {
        if (texture_) texture_->Release();
    }

    std::map<std::string, std::vector<uint8_t>> files;
    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
        auto it = files.find(name);
        if (it == files.end()) return false;
        *bytes = it->second;
        return true;
    }
    Texture* CreateAtlas(const char*) override { return reinterpret_cast<Texture*>(&atlasTag_); }
    HRESULT LoadAtlas(Texture*) override {
        if (FAILED(device_->CreateTexture(kAtlasSize, kAtlasSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                          &texture_)))
            return E_FAIL;
        D3DLOCKED_RECT locked;
        if (FAILED(texture_->LockRect(0, &locked, nullptr, 0))) return E_FAIL;
        for (int slot = 0; slot < BitmapFont::kGlyphCount && CellY(slot) + 8 <= kAtlasSize; ++slot) {
            for (int y = slot == kUnderscoreSlot ? kCellHeight - 1 : 0; y < kCellHeight; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) +
                                                        (CellY(slot) + kMargin + y) * locked.Pitch);
                for (int x = 0; x < InkWidth(slot); ++x) row[CellX(slot) + kMargin + x] = 0xFFFFFFFFu;
            }
        }
        texture_->UnlockRect(0);
        return 0;
    }
    HRESULT ReleaseAtlas(Texture*) override {
        if (texture_) texture_->Release();
        texture_ = nullptr;
        return 0;
    }
    bool IsAtlasLoaded(Texture*) override { return texture_ != nullptr; }
    HRESULT QueueTextureRect(int32_t, float x, float y, float w, float h, Texture*, const int32_t* r,
                             uint32_t colour, float alpha) override {
        const float s = 1.0f / kAtlasSize;
        const uint32_t a = static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) & 0xFF;
        const uint32_t c = (a << 24) | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
        return test_device::DrawTexelRect(device_, texture_, x, y, w, h, r, s, s, c);
    }

private:
    IDirect3DDevice8* device_;
    IDirect3DTexture8* texture_ = nullptr;
    int atlasTag_ = 0;
};

std::vector<uint8_t> PixelFontFile() {
    BitmapFont font("maker", "none.dat");
    font.SetCellHeight(kCellHeight);
    font.SetMargin(kMargin);
    for (int i = 0; i < BitmapFont::kGlyphCount; ++i) {
        FontGlyph& g = font.MutableGlyph(i);
        g.b = InkWidth(i), g.advance = InkWidth(i) + 1, g.atlasX = CellX(i), g.atlasY = CellY(i);
    }
    return font.EncodeDescription("pixel.png");
}

class BitmapFontPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_device::Create(64, 32, &d3d_, &device_));
        host_ = std::make_unique<DeviceFontHost>(device_);
        host_->files["pixel.dat"] = PixelFontFile();
        SetBitmapFontHost(host_.get());
        test_device::SetSpriteState(device_, D3DTEXF_POINT);
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    }
    void TearDown() override {
        SetBitmapFontHost(nullptr);
        host_.reset();
        test_device::Release(d3d_, device_);
    }
    IDirect3D8* d3d_ = nullptr;
    IDirect3DDevice8* device_ = nullptr;
    std::unique_ptr<DeviceFontHost> host_;
};

TEST_F(BitmapFontPixelTest, InkLandsOnWholePixelsFromTheRequestedPoint) {
    FontManager fonts;
    fonts.AddFont("Pixel", "pixel.dat");
    ASSERT_EQ(device_->BeginScene(), S_OK);
    // "!#%": slots 1, 3, 5 with ink 3, 2, 4 wide and advances 4, 3, 5.
    ASSERT_EQ(fonts.DrawText(0, 0, 10.2f, 20.0f, "!#%", 0x0000FF, 1.0f, 0, 0, 1.0f), 0);
    device_->EndScene();

    std::string expected;
    for (int x = 0; x < 64; ++x) {
        const bool ink = (x >= 10 && x < 13) || (x >= 14 && x < 16) || (x >= 17 && x < 21);
        expected.push_back(ink ? '#' : '.');
    }
    for (int y = 18; y < 28; ++y) {
        std::string row;
        for (int x = 0; x < 64; ++x) {
            const uint32_t p = device_->Pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(p == 0 || p == 0xFF0000) << "pixel " << x << "," << y << " is " << std::hex << p;
            row.push_back(p == 0xFF0000 ? '#' : '.');
        }
        const bool inkRow = y >= 20 && y < 20 + kCellHeight;
        EXPECT_EQ(row, inkRow ? expected : std::string(64, '.')) << "row " << y;
    }
}

// Small texts are drawn shrunk: the glyph quad must keep its cell's whole height, so a glyph's lowest row of
// ink (the tail of a g, the hook of a J) reaches the screen, in the pixel rows of that cell row and nowhere
// above it, wherever the text sits between whole pixels.
TEST_F(BitmapFontPixelTest, ShrunkTextKeepsTheBottomRowOfItsCells) {
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    FontManager fonts;
    fonts.AddFont("Pixel", "pixel.dat");
    struct Case {
        float scale, y;
        int32_t vAlign;
    };
    const Case cases[] = {{1.0f, 11.5f, 0}, {0.65f, 12.0f, 0}, {0.65f, 12.3f, 0}, {0.65f, 12.5f, 0},
                          {0.65f, 12.8f, 0}, {0.65f, 16.0f, 1}, {0.5f, 12.0f, 0},  {0.5f, 12.25f, 0},
                          {0.75f, 16.4f, 1}};
    for (const Case& c : cases) {
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        ASSERT_EQ(device_->BeginScene(), S_OK);
        ASSERT_EQ(fonts.DrawTextUnrounded(0, 0, 10.0f, c.y, "_", 0xFFFFFF, 1.0f, 0, c.vAlign, c.scale), 0);
        device_->EndScene();
        const float cellTop = c.vAlign == 1 ? c.y - kCellHeight * c.scale / 2.0f : c.y;
        const float rowTop = cellTop + (kCellHeight - 1) * c.scale;  // the bottom row of the cell
        uint32_t brightest = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                const uint32_t ink = device_->Pixel(x, y) & 0xFF;
                if (ink == 0) continue;
                brightest = std::max(brightest, ink);
                EXPECT_GE(static_cast<float>(y) + 1.0f, rowTop)
                    << "scale " << c.scale << ", y " << c.y << ": ink above the bottom row at " << x << "," << y;
                EXPECT_LE(static_cast<float>(y) - 1.0f, rowTop + c.scale)
                    << "scale " << c.scale << ", y " << c.y << ": ink below the cell at " << x << "," << y;
            }
        // The bilinear filter mixes at most two texel rows a pixel, so a one-texel row shrunk by 0.65 may keep
        // as little as a quarter of its ink; none at all means the cell lost its bottom.
        EXPECT_GE(brightest, 0x18u) << "scale " << c.scale << ", y " << c.y << ": the bottom row is lost";
    }
}

}  // namespace

#endif
