// The generated fonts drawn shrunk through the software device with its bilinear filter, as the game draws
// its small texts: a glyph's bottom stroke (the hook of a J, the tail of a g or y, the bottom bar of an e)
// must keep its strength wherever the text sits between whole pixels, and the light money texts over the
// street must read on a light floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/bitmap_font.h"
#include "graphics/bitmap_font_host.h"
#include "mkdata/data_set.h"
#include "mkdata/file_names.h"
#include "mkdata/font_files.h"
#include "mkdata/sprite_painter.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "platform/image/image.h"
#include "software_device.h"

namespace mkdata {
namespace {

constexpr int kTargetW = 64, kTargetH = 64;
constexpr int kSolid = 0x80;   // a stroke's body
constexpr int kClear = 0x40;   // below this a texel is empty
constexpr int kStrong = 0xC0;  // a stroke's body, not its soft edge
// The share of a stroke's ink that must show at every sub-pixel position.
constexpr float kKept = 0.6f;

const std::vector<BuiltFont>& Fonts() {
    static const std::vector<BuiltFont> fonts = BuildFonts();
    return fonts;
}

// The ink of an atlas texel, 0 to 255: its opacity times its white. A font with a dark rim around its glyphs
// has opaque black texels there, which the text's colour leaves black: they carry no ink.
int InkAt(const Canvas& atlas, int x, int y) {
    const uint32_t texel = atlas.At(x, y);
    return static_cast<int>((texel >> 24) * ((texel >> 16) & 0xFFu) / 255u);
}

// Serves one built font, its description and its atlas, to the game's font object, and draws its glyph
// rectangles as the quad queue does, texture coordinates from texels over the atlas size.
class BuiltFontHost : public BitmapFontHost {
public:
    BuiltFontHost(IDirect3DDevice8* device, const BuiltFont& font)
        : device_(device), font_(font), description_(EncodeFontDescription(font)) {
        DataSet data;
        AddFontFiles(data, {font});
        const DataFile* file = data.Find(MipLevelName(font.atlasName, 0));
        if (file) atlas_ = DecodeImage(file->bytes, ImageType::Unknown);
    }
    ~BuiltFontHost() override {
        if (texture_) texture_->Release();
    }
    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
        const std::string file = name;
        if (file == font_.descriptionFile)
            *bytes = description_;
        else if (file == font_.descriptionFile + "_shift")
            *bytes = EncodeFontShift(font_);
        else
            return false;
        return true;
    }
    Texture* CreateAtlas(const char*) override { return reinterpret_cast<Texture*>(&tag_); }
    // The atlas as the data set stores it, colours and all.
    HRESULT LoadAtlas(Texture*) override {
        if (!atlas_) return E_FAIL;
        const Image& atlas = *atlas_;
        if (FAILED(device_->CreateTexture(atlas.width, atlas.height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                          &texture_)))
            return E_FAIL;
        D3DLOCKED_RECT locked;
        if (FAILED(texture_->LockRect(0, &locked, nullptr, 0))) return E_FAIL;
        for (int y = 0; y < atlas.height; ++y)
            for (int x = 0; x < atlas.width; ++x) {
                const uint8_t* p = &atlas.rgba[(static_cast<size_t>(y) * atlas.width + x) * 4];
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x] =
                    static_cast<uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
            }
        texture_->UnlockRect(0);
        return 0;
    }
    bool IsAtlasLoaded(Texture*) override { return texture_ != nullptr; }
    HRESULT QueueTextureRect(int32_t, float x, float y, float w, float h, Texture*, const int32_t* r,
                             uint32_t colour, float alpha) override {
        const float su = 1.0f / static_cast<float>(atlas_->width),
                    sv = 1.0f / static_cast<float>(atlas_->height);
        const uint32_t a = static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) & 0xFF;
        const uint32_t c = (a << 24) | (colour & 0xFFFFFF);
        return test_device::DrawTexelRect(device_, texture_, x, y, w, h, r, su, sv, c);
    }

private:
    IDirect3DDevice8* device_;
    const BuiltFont& font_;
    std::vector<uint8_t> description_;
    std::optional<Image> atlas_;
    IDirect3DTexture8* texture_ = nullptr;
    int tag_ = 0;
};

// Where a glyph's bottom stroke lies in its atlas cell (rows and columns counted from the cell's corner,
// margin included): the lowest row with ink, and the widest run of columns in which the ink there is a
// horizontal stroke one or two texels thick with nothing right above it (so that the pixels over those
// columns show that stroke and nothing else).
struct BottomStroke {
    int top = 0, bottom = -1;  // rows
    int left = 0, right = -1;  // columns
};

BottomStroke FindBottomStroke(const BuiltFont& font, unsigned char c) {
    const FontGlyphRecord& g = font.glyphs[c - 32];
    const int rows = font.cellHeight + 2 * font.margin;
    const int cols = std::max(g.b + std::max(g.a, 0) + std::max(g.c, 0), g.advance) + 2 * font.margin;
    auto ink = [&](int x, int y) { return y < 0 ? 0 : InkAt(font.atlas, g.atlasX + x, g.atlasY + y); };
    BottomStroke s;
    for (int y = rows - 1; y >= 0 && s.bottom < 0; --y)
        for (int x = 0; x < cols; ++x)
            if (ink(x, y) >= kSolid) s.bottom = y;
    if (s.bottom < 0) return s;
    int runLeft = 0, runTop = s.bottom;
    bool inRun = false;
    for (int x = 0; x <= cols; ++x) {
        int top = s.bottom;
        while (x < cols && top > s.bottom - 2 && ink(x, top - 1) >= kSolid) --top;
        const bool stroke = x < cols && ink(x, s.bottom) >= kSolid && ink(x, top - 1) < kClear;
        if (stroke && !inRun) runLeft = x, runTop = top, inRun = true;
        if (stroke) runTop = std::min(runTop, top);
        if (!stroke && inRun) {
            inRun = false;
            if (x - 1 - runLeft > s.right - s.left) s.left = runLeft, s.right = x - 1, s.top = runTop;
        }
    }
    return s;
}

// The bar of an e, in the same terms: down the column at the middle of the glyph's ink the strokes come
// top stroke, eye, bar, mouth, bottom stroke; the bar is the second run of solid rows, and its columns the
// run of columns around that one where those rows stay solid.
BottomStroke FindMiddleBar(const BuiltFont& font, unsigned char c) {
    const FontGlyphRecord& g = font.glyphs[c - 32];
    const int rows = font.cellHeight + 2 * font.margin;
    const int middle = font.margin + std::max(g.a, 0) + g.b / 2;
    auto solid = [&](int x, int y) { return InkAt(font.atlas, g.atlasX + x, g.atlasY + y) >= kSolid; };
    BottomStroke s;
    int runs = 0;
    for (int y = 0; y < rows; ++y) {
        if (!solid(middle, y) || (y > 0 && solid(middle, y - 1))) continue;
        if (++runs != 2) continue;
        s.top = s.bottom = y;
        while (s.bottom + 1 < rows && solid(middle, s.bottom + 1)) ++s.bottom;
        break;
    }
    if (runs < 2) return s;
    auto across = [&](int x) {
        for (int y = s.top; y <= s.bottom; ++y)
            if (!solid(x, y)) return false;
        return true;
    };
    s.left = s.right = middle;
    while (across(s.left - 1)) --s.left;
    while (across(s.right + 1)) ++s.right;
    return s;
}

class ShrunkTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_device::Create(kTargetW, kTargetH, &d3d_, &device_));
        // The game's default sprite state: alpha-blended, linear filtering both ways.
        test_device::SetSpriteState(device_, D3DTEXF_LINEAR);
    }
    void TearDown() override {
        SetBitmapFontHost(nullptr);
        test_device::Release(d3d_, device_);
    }

    // White on black: one pixel's ink, 0 to 255.
    int Ink(int x, int y) const { return static_cast<int>(device_->Pixel(x, y) & 0xFF); }

    // The weakest ink that the pixel column through a stroke's middle shows of it, over kPhases sub-pixel
    // heights of the text, and the stroke's own ink there (0 to 255 each). The stroke's middle column
    // lands on the centre of pixel column kPenX; the pixel rows read are those whose centres lie from the
    // middle of the row above the stroke to the middle of the row below it.
    struct Kept {
        int strokeInk = 0, weakest = 255;
        float weakestAt = 0.0f;
    };
    Kept KeptInk(const BuiltFont& built, BitmapFont& font, unsigned char ch, const BottomStroke& stroke,
                 float scale) {
        constexpr int kPhases = 16;
        constexpr int kPenX = 30, kPenY = 20;
        Kept kept;
        const FontGlyphRecord& g = built.glyphs[ch - 32];
        const float middle = (static_cast<float>(stroke.left + stroke.right) + 1.0f) / 2.0f;
        const float overhang = static_cast<float>(std::min(g.a, 0));
        const float x = kPenX - (overhang - static_cast<float>(built.margin) + middle) * scale;
        // The stroke's ink across that column's sample point (a mix of two columns when between them).
        const int lo = static_cast<int>(std::floor(middle - 0.5f));
        const float w = middle - 0.5f - static_cast<float>(lo);
        for (int r = stroke.top; r <= stroke.bottom; ++r) {
            auto a = [&](int col) { return InkAt(built.atlas, g.atlasX + col, g.atlasY + r); };
            kept.strokeInk =
                std::max(kept.strokeInk, static_cast<int>(std::lround(a(lo) * (1.0f - w) + a(lo + 1) * w)));
        }
        for (int i = 0; i < kPhases; ++i) {
            const float y = kPenY + static_cast<float>(i) / kPhases;
            device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
            EXPECT_EQ(device_->BeginScene(), S_OK);
            EXPECT_EQ(font.DrawTextUnrounded(0, x, y, std::string(1, static_cast<char>(ch)).c_str(), 0xFFFFFF,
                                             1.0f, 0, 0, scale),
                      0);
            device_->EndScene();
            const float cellTop = y - static_cast<float>(built.margin) * scale;
            const float from = cellTop + (static_cast<float>(stroke.top) - 0.5f) * scale;
            const float to = cellTop + (static_cast<float>(stroke.bottom) + 1.5f) * scale;
            int seen = 0;
            for (int py = static_cast<int>(std::ceil(from)); static_cast<float>(py) <= to; ++py)
                seen = std::max(seen, Ink(kPenX, py));
            if (seen < kept.weakest) kept.weakest = seen, kept.weakestAt = y - kPenY;
        }
        return kept;
    }

    IDirect3D8* d3d_ = nullptr;
    IDirect3DDevice8* device_ = nullptr;
};

// Each font at the scales the game draws it shrunk. A stroke one texel thick drawn at 0.65 lands between two
// pixel rows at some positions and keeps a quarter of its ink there; the fonts' bottom strokes keep at least
// 60 % of it (two texels keep three quarters at 0.65, two thirds at 0.6) at every sub-pixel position.
TEST_F(ShrunkTextTest, BottomStrokesKeepTheirInkAtEverySubPixelPosition) {
    struct Case {
        int font;  // in the font manager's order: font05, font04, font06, font08
        float scale;
    };
    const Case cases[] = {{1, 0.65f}, {0, 0.6f},  {0, 0.65f}, {0, 0.75f}, {0, 0.8f},
                          {2, 0.7f},  {2, 0.75f}, {3, 0.7f},  {3, 0.75f}};
    for (const Case& c : cases) {
        const BuiltFont& built = Fonts()[static_cast<size_t>(c.font)];
        BuiltFontHost host(device_, built);
        SetBitmapFontHost(&host);
        BitmapFont font("shrunk", built.descriptionFile.c_str());
        for (unsigned char ch : std::string("Jegjy")) {
            SCOPED_TRACE(built.descriptionFile + " at " + std::to_string(c.scale) + ", '" +
                         std::string(1, ch) + "'");
            const BottomStroke stroke = FindBottomStroke(built, ch);
            ASSERT_GE(stroke.right, stroke.left) << "no bottom stroke";
            const Kept kept = KeptInk(built, font, ch, stroke, c.scale);
            EXPECT_GE(static_cast<float>(kept.weakest), kKept * static_cast<float>(kept.strokeInk))
                << "the stroke's ink " << kept.strokeInk << " shows as " << kept.weakest << " with the text "
                << kept.weakestAt << " pixel below a whole pixel";
        }
    }
}

// The bar of a small e keeps its ink too: at half strength "Where" read as "Wherc". Every font drawn
// shrunk, at the smallest scale the game draws it, for the e and an e with an accent.
TEST_F(ShrunkTextTest, TheBarOfAnEKeepsItsInkAtEverySubPixelPosition) {
    struct Case {
        int font;
        float scale;
    };
    const Case cases[] = {{1, 0.65f}, {1, 0.6f}, {0, 0.6f}, {2, 0.6f}};
    for (const Case& c : cases) {
        const BuiltFont& built = Fonts()[static_cast<size_t>(c.font)];
        BuiltFontHost host(device_, built);
        SetBitmapFontHost(&host);
        BitmapFont font("shrunk", built.descriptionFile.c_str());
        for (unsigned char ch : std::string("e\xE9")) {
            SCOPED_TRACE(built.descriptionFile + " at " + std::to_string(c.scale) + ", glyph " +
                         std::to_string(ch));
            const BottomStroke bar = FindMiddleBar(built, ch);
            ASSERT_GE(bar.right, bar.left) << "no bar";
            const Kept kept = KeptInk(built, font, ch, bar, c.scale);
            EXPECT_GE(static_cast<float>(kept.weakest), kKept * static_cast<float>(kept.strokeInk))
                << "the bar's ink " << kept.strokeInk << " shows as " << kept.weakest << " with the text "
                << kept.weakestAt << " pixel below a whole pixel";
        }
    }
}

// Stems across: shrunk to 0.6, a stem one texel wide, or split over two columns at part strength each, kept
// as little as a sixth of the text's ink where it fell between pixel columns, and the l, the i and the stems
// of n and h faded. The pixel row through the middle of an l or an i shows at least 60 % of the text's ink
// at every sub-pixel position across, in the fonts the game shrinks that far.
TEST_F(ShrunkTextTest, StemsKeepTheirInkAtEverySubPixelPosition) {
    constexpr int kPhases = 16;
    constexpr int kPenX = 20, kPenY = 20;
    constexpr float kScale = 0.6f;
    for (const int f : {0, 2}) {  // font05 and font06
        const BuiltFont& built = Fonts()[static_cast<size_t>(f)];
        BuiltFontHost host(device_, built);
        SetBitmapFontHost(&host);
        BitmapFont font("shrunk", built.descriptionFile.c_str());
        for (const unsigned char ch : std::string("li")) {
            SCOPED_TRACE(built.descriptionFile + ", '" + std::string(1, static_cast<char>(ch)) + "'");
            const FontGlyphRecord& g = built.glyphs[ch - 32];
            // The stem's lowest row of ink, a third of the way up from there: clear of the i's dot.
            int bottom = -1;
            for (int y = 0; y < built.cellHeight + 2 * built.margin; ++y)
                for (int x = 0; x < g.b; ++x)
                    if (InkAt(built.atlas, g.atlasX + built.margin + std::max(g.a, 0) + x, g.atlasY + y) >=
                        kClear)
                        bottom = y;
            ASSERT_GE(bottom, 0) << "no ink";
            const int row = bottom - (bottom - built.margin) / 3;
            int weakest = 255;
            float weakestAt = 0.0f;
            for (int i = 0; i < kPhases; ++i) {
                const float x = kPenX + static_cast<float>(i) / kPhases;
                device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
                ASSERT_EQ(device_->BeginScene(), S_OK);
                ASSERT_EQ(font.DrawTextUnrounded(0, x, kPenY, std::string(1, static_cast<char>(ch)).c_str(),
                                                 0xFFFFFF, 1.0f, 0, 0, kScale),
                          0);
                device_->EndScene();
                const int py = static_cast<int>(
                    std::floor(kPenY + (static_cast<float>(row - built.margin) + 0.5f) * kScale));
                int seen = 0;
                for (int px = kPenX - 2; px < kPenX + 8; ++px) seen = std::max(seen, Ink(px, py));
                if (seen < weakest) weakest = seen, weakestAt = x - kPenX;
            }
            EXPECT_GE(static_cast<float>(weakest), kKept * 255.0f)
                << "the stem shows as " << weakest << " with the text " << weakestAt
                << " pixel right of a whole pixel";
        }
    }
}

// Thickened strokes stay inside their glyph's cell: ink in the margin rows under a cell would show below the
// line (the glyph quad takes the margin along), and a descender's doubled tail must end on the cell's bottom
// row at the lowest.
TEST(ShrunkTextFonts, DoubledStrokesStayInsideTheCells) {
    for (size_t f = 0; f < 4; ++f) {
        const BuiltFont& font = Fonts()[f];
        for (int i = 0; i < 224; ++i) {
            const FontGlyphRecord& g = font.glyphs[static_cast<size_t>(i)];
            const int cols = std::max(g.b + std::max(g.a, 0) + std::max(g.c, 0), g.advance) + 2 * font.margin;
            int spilled = 0;
            for (int y = font.margin + font.cellHeight; y < font.cellHeight + 2 * font.margin; ++y)
                for (int x = 0; x < cols; ++x) spilled += InkAt(font.atlas, g.atlasX + x, g.atlasY + y) != 0;
            EXPECT_EQ(spilled, 0) << font.descriptionFile << " glyph " << i + 32;
        }
    }
}

// The first font's dark rim is drawn around each letter's outline only: the rim that filled the eye of an e,
// the bowl of an a and the gaps of an s made the tooltips' small white letters blots, and closed the corner
// under the flag of a 1 into a "]". Every empty texel of a letter's cell between two of its strokes, with ink
// above and below it, stays clear. The digits of the money texts keep their closed counters clear (the
// holes of a 0, 6, 8 and 9), but their open notches take the rim: the wall showed through a 3's notches and
// the red "-300" over it read at 1.9 : 1. And the texel two left of a glyph's leftmost strong ink is dark
// rim (the money texts over the floor read by it).
TEST(ShrunkTextFonts, TheFirstFontsRimOutlinesItsGlyphsAndLeavesTheirCountersOpen) {
    const BuiltFont& font = Fonts()[0];
    struct Case {
        unsigned char ch;
        bool notchesRimmed;  // a digit: its open notches are rimmed, its closed counters clear
    };
    std::vector<Case> cases;
    for (const unsigned char ch : std::string("aeosgB")) cases.push_back({ch, false});
    for (const unsigned char ch : std::string("1235689")) cases.push_back({ch, true});
    for (const Case& c : cases) {
        const unsigned char ch = c.ch;
        SCOPED_TRACE(std::string("'") + static_cast<char>(ch) + "'");
        const FontGlyphRecord& g = font.glyphs[ch - 32];
        const int cols = std::max(g.b + std::max(g.a, 0) + std::max(g.c, 0), g.advance) + 2 * font.margin;
        const int rows = font.cellHeight + 2 * font.margin;
        const auto ink = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < cols && y < rows &&
                   InkAt(font.atlas, g.atlasX + x, g.atlasY + y) >= kClear;
        };
        const auto inkToward = [&](int x, int y, int dx, int dy) {
            for (x += dx, y += dy; x >= 0 && y >= 0 && x < cols && y < rows; x += dx, y += dy)
                if (ink(x, y)) return true;
            return false;
        };
        // The texels that ink closes off from the cell's edge, by a walk from its edge over the rest.
        std::vector<bool> reached(static_cast<size_t>(cols * rows), false);
        std::vector<std::pair<int, int>> todo;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                if (x == 0 || y == 0 || x == cols - 1 || y == rows - 1) todo.push_back({x, y});
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            if (x < 0 || y < 0 || x >= cols || y >= rows || ink(x, y) || reached[static_cast<size_t>(y * cols + x)])
                continue;
            reached[static_cast<size_t>(y * cols + x)] = true;
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        int counter = 0, filled = 0, notches = 0, rimmedNotches = 0, left = cols;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) {
                if (ink(x, y) || !inkToward(x, y, 0, -1) || !inkToward(x, y, 0, 1)) continue;
                const uint32_t texel = font.atlas.At(g.atlasX + x, g.atlasY + y);
                // Rim: opaque beyond what its white gives (the glyph's own soft edge is as opaque as white).
                const bool rimmed = (texel >> 24) > ((texel >> 16) & 0xFFu);
                if (c.notchesRimmed && reached[static_cast<size_t>(y * cols + x)]) {
                    ++notches;
                    rimmedNotches += rimmed;
                    continue;
                }
                ++counter;
                filled += rimmed;
            }
        if (!c.notchesRimmed || std::string("0689").find(static_cast<char>(ch)) != std::string::npos)
            EXPECT_GT(counter, 0) << "no counter found";
        EXPECT_EQ(filled, 0) << "of " << counter << " counter texels";
        if (c.notchesRimmed && std::string("0689").find(static_cast<char>(ch)) == std::string::npos) {
            EXPECT_GT(notches, 0) << "no notch found";
        }
        EXPECT_EQ(rimmedNotches, notches) << "notch texels rimmed";
        // The glyph's leftmost strong ink, and its row.
        int row = -1;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < left; ++x)
                if (InkAt(font.atlas, g.atlasX + x, g.atlasY + y) >= kStrong) left = x, row = y;
        ASSERT_GE(row, 0);
        ASSERT_GE(left, 2);
        EXPECT_GE(font.atlas.At(g.atlasX + left - 2, g.atlasY + row) >> 24, 0x80u) << "no rim outside";
    }
}

// The money that rises over the floors is drawn in the game's pure red and yellow at 0.6; the measure of a
// text's colour is its strongest pixels. Grey stroke edges under the glyphs' white and a minus two texels
// thick left "-300" a dull 0xD50000 at most positions. Each sign and digit of the first font, drawn white on
// black at 0.6 at sixteen sub-pixel positions, shows its full white in at least one pixel at every one.
TEST_F(ShrunkTextTest, TheMoneyGlyphsReachTheirFullColourAtEverySubPixelPosition) {
    const BuiltFont& built = Fonts()[0];
    BuiltFontHost host(device_, built);
    SetBitmapFontHost(&host);
    BitmapFont font("money", built.descriptionFile.c_str());
    constexpr int kPhases = 4;
    for (const char ch : std::string("-+0123456789")) {
        const std::string text(1, ch);
        int weakest = 255;
        for (int i = 0; i < kPhases; ++i)
            for (int j = 0; j < kPhases; ++j) {
                device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
                ASSERT_EQ(device_->BeginScene(), S_OK);
                ASSERT_EQ(font.DrawTextUnrounded(0, 8.0f + static_cast<float>(i) / kPhases,
                                                 20.0f + static_cast<float>(j) / kPhases, text.c_str(),
                                                 0xFFFFFF, 1.0f, 0, 0, 0.6f),
                          0);
                device_->EndScene();
                int strongest = 0;
                for (int y = 0; y < kTargetH; ++y)
                    for (int x = 0; x < kTargetW; ++x) strongest = std::max(strongest, Ink(x, y));
                weakest = std::min(weakest, strongest);
            }
        EXPECT_GE(weakest, 0xF8) << "'" << text << "' shows at most this much of its white";
    }
}

// The first font writes the money and points that rise over the street: "+14" in yellow and "-60" in red,
// shrunk to 0.6 and 0.75, over the shop's default floor. Its thin light glyphs were hardly seen on the
// floor's light squares: not one pixel of either text reached 3 : 1 against them (WCAG 2 relative luminance).
// Drawn at sixteen sub-pixel positions, a fifth of the pixels of each text's box must reach 3 : 1 there.
TEST_F(ShrunkTextTest, TheRisingMoneyTextsReadOnALightFloor) {
    // The floor's lightest colour: its light squares.
    const Canvas floor = PaintFrame(LookFor("default_floor01.bmp"), 0, 1);
    uint32_t ground = 0;
    const auto luminance = [](uint32_t rgb) {
        const auto channel = [](uint32_t c) {
            const double s = static_cast<double>(c & 0xFFu) / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
    };
    for (uint32_t p : floor.Pixels())
        if ((p >> 24) == 0xFF && luminance(p) > luminance(ground)) ground = p;
    ASSERT_GT(luminance(ground), 0.3) << "the floor has no light part";
    const BuiltFont& built = Fonts()[0];
    BuiltFontHost host(device_, built);
    SetBitmapFontHost(&host);
    BitmapFont font("money", built.descriptionFile.c_str());
    struct Case {
        const char* text;
        uint32_t colour;
        float scale;
    };
    constexpr int kPhases = 4;
    for (const Case& c : {Case{"+14", 0xFFFF00u, 0.6f}, Case{"+14", 0xFFFF00u, 0.75f},
                          Case{"-60", 0xFF0000u, 0.6f}, Case{"-60", 0xFF0000u, 0.75f}}) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.scale));
        const int width =
            static_cast<int>(std::ceil(static_cast<float>(font.GetTextWidth(c.text)) * c.scale));
        const int height = static_cast<int>(std::ceil(static_cast<float>(built.cellHeight) * c.scale));
        double least = 1.0;
        for (int i = 0; i < kPhases; ++i)
            for (int j = 0; j < kPhases; ++j) {
                const float x = 8.0f + static_cast<float>(i) / kPhases,
                            y = 20.0f + static_cast<float>(j) / kPhases;
                device_->Clear(0, nullptr, D3DCLEAR_TARGET, ground | 0xFF000000u, 1.0f, 0);
                ASSERT_EQ(device_->BeginScene(), S_OK);
                ASSERT_EQ(font.DrawTextUnrounded(0, x, y, c.text, c.colour, 1.0f, 0, 0, c.scale), 0);
                device_->EndScene();
                int reading = 0;
                for (int py = 20; py < 20 + height; ++py)
                    for (int px = 8; px < 8 + width; ++px) {
                        const double a = luminance(device_->Pixel(px, py)), b = luminance(ground);
                        reading += (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 3.0;
                    }
                least = std::min(least, static_cast<double>(reading) / (width * height));
            }
        EXPECT_GE(least, 0.2) << "the share of the box that reads";
    }
}

}  // namespace
}  // namespace mkdata
