/*
 * Tests a BitmapFont built from a system font using two fakes: FakeSystemFonts supplies the
 * metrics and draws each glyph, and SystemFontHosts creates blank atlases and keeps the pixels
 * uploaded to them. Every test constructs the hosts first and the font source second, so the
 * source registers after the hosts exist and is destroyed before them. The cases cover how the
 * font request is derived from point size and style, how glyph cells are packed into rows of a
 * power-of-two width, what happens when no font can be made, when the glyphs are drawn into the
 * atlas, and what the font frees on destruction.
 */
#include <gtest/gtest.h>

#include "fake_graphics_hosts.h"
#include "graphics/bitmap_font.h"
#include "graphics/system_font_source.h"

namespace {

// Every character measures 6 x 10 with ABC widths (0, 6, 0), except: codes the test lists as failing have no
// ABC widths, and code 'j' overhangs to the left (A = -2, B = 7, C = 1). Drawing marks the pen position.
class FakeSystemFonts : public SystemFontSource {
public:
    // Registers itself as the global source when built and clears it when destroyed, so each test
    // sees only its own instance.
    FakeSystemFonts() { SetSystemFontSource(this); }
    ~FakeSystemFonts() override { SetSystemFontSource(nullptr); }

    // Vertical dots per inch reported to the font; the requested height is derived from it.
    int32_t logPixelsY = 96;
    // When false, CreateFont still records the spec but returns a null handle.
    bool makesFonts = true;
    std::vector<SystemFontSpec> specs;
    int deleted = 0;
    // Character codes for which GetCharAbcWidths reports failure.
    std::vector<uint8_t> noAbc;
    // Extent width for every code but 'W', which always measures 9.
    int extentWidth = 6;
    std::vector<std::vector<int32_t>> draws;  // code, x, y

    int32_t GetLogPixelsY() override { return logPixelsY; }
    // Every request is recorded, failed ones included, so tests can count and inspect them.
    SystemFontHandle CreateFont(const SystemFontSpec& spec) override {
        specs.push_back(spec);
        // The address of handle_ serves only as a non-null handle; nothing reads through it.
        return makesFonts ? static_cast<SystemFontHandle>(&handle_) : nullptr;
    }
    // Only counts deletions; the handle passed in is ignored.
    void DeleteFont(SystemFontHandle) override { ++deleted; }
    bool GetCharAbcWidths(SystemFontHandle, uint8_t code, int32_t* a, int32_t* b, int32_t* c) override {
        for (uint8_t failing : noAbc) {
            if (failing == code) return false;
        }
        *a = 0, *b = 6, *c = 0;
        if (code == 'j') *a = -2, *b = 7, *c = 1;
        return true;
    }
    void GetTextExtent(SystemFontHandle, uint8_t code, int32_t* width, int32_t* height) override {
        *width = code == 'W' ? 9 : extentWidth;
        *height = 10;
    }
    // Records each draw and writes 0x00FFFFFF, with no alpha, at the pen position when it falls
    // inside the buffer, so tests can see both where the pen went and whether ink reached the
    // atlas.
    void DrawChar(SystemFontHandle, uint8_t code, int32_t x, int32_t y, const PixelRows& into) override {
        uint32_t* pixels = into.pixels;
        const int32_t width = into.width, height = into.height;
        draws.push_back({code, x, y});
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * width + x] = 0x00FFFFFF;
    }

private:
    int handle_ = 0;
};

// The font host with blank atlases whose device size the test chooses.
class SystemFontHosts : public FakeGraphicsHosts {
public:
    int32_t textureWidth = 0, textureHeight = 0;
    std::vector<uint32_t> written;
    // Registers the atlas with the base fake, then marks it plain, preloaded, with state tag -1
    // and the requested size.
    Texture* CreateBlankAtlas(const char* name, int32_t width, int32_t height) override {
        Texture* atlas = CreateAtlas(name);
        AsFake(atlas)->kind = 0;
        AsFake(atlas)->width = width;
        AsFake(atlas)->height = height;
        AsFake(atlas)->preload = 1;
        AsFake(atlas)->stateTag = -1;
        return atlas;
    }
    // Reports a zero size until the atlas is loaded and the test's chosen size afterwards, so a
    // mismatch with the laid-out size can be staged.
    void GetAtlasTextureSize(Texture* atlas, int32_t* width, int32_t* height) override {
        *width = AsFake(atlas)->loaded ? textureWidth : 0;
        *height = AsFake(atlas)->loaded ? textureHeight : 0;
    }
    HRESULT WriteAtlasPixels(Texture*, const uint32_t* pixels, int32_t width, int32_t height) override {
        // Keeps a copy of the whole upload, width times height texels.
        written.assign(pixels, pixels + static_cast<size_t>(width) * height);
        return 0;
    }
};

TEST(BitmapFontSystem, TheFontIsAskedForByPointSizeAndStyle) {
    // Each row gives style, points and vertical DPI with the expected request: the height is minus
    // points times DPI over 72, so 12 x 96 / 72 = 16 gives -16. Style 1 gives weight 700, style 6
    // sets italic and underline at weight 400, and style 7 sets all three.
    const struct {
        int32_t style, points, logPixels;
        int32_t height, weight, italic, underline;
    } cases[] = {
        {0, 12, 96, -16, 400, 0, 0},
        {1, 10, 96, -13, 700, 0, 0},  // 960 / 72 = 13.3, cut to 13
        {6, 9, 120, -15, 400, 1, 1},
        {7, 0, 96, 0, 700, 1, 1},
    };
    for (const auto& c : cases) {
        SystemFontHosts hosts;
        FakeSystemFonts fonts;
        fonts.logPixelsY = c.logPixels;
        // The fourth argument is expected back as the spec's character set.
        BitmapFont font("Arial", c.style, c.points, 1);
        ASSERT_EQ(fonts.specs.size(), 1u);
        const SystemFontSpec& spec = fonts.specs[0];
        EXPECT_EQ(spec.faceName, "Arial");
        EXPECT_EQ(spec.height, c.height) << c.points;
        EXPECT_EQ(spec.weight, c.weight) << c.style;
        EXPECT_EQ(spec.italic, c.italic) << c.style;
        EXPECT_EQ(spec.underline, c.underline) << c.style;
        EXPECT_EQ(spec.charSet, 1);
        EXPECT_TRUE(font.HasSystemFont());
    }
}

TEST(BitmapFontSystem, GlyphsArePackedInRowsOfAPowerOfTwoWidth) {
    SystemFontHosts hosts;
    FakeSystemFonts fonts;
    // 'A' gets no ABC widths, to exercise the fallback to the extent width.
    fonts.noAbc = {'A'};
    BitmapFont font("Face", 0, 12, 1);
    // 222 cells of 8 (6 + 2 x 1), 'W' of 11 and 'j' of 10, all 12 high: sqrt(1797 x 12) = 146, so rows of
    // 256. The wide cells push one cell each into the next row, so eight rows are used.
    EXPECT_EQ(font.GetAtlasWidth(), 256);
    EXPECT_EQ(font.GetAtlasHeight(), 7 * 12 + 12);
    EXPECT_EQ(font.GetCellHeight(), 10);
    EXPECT_EQ(font.GetMaxAdvance(), 9);  // 'W'
    EXPECT_EQ(font.GetMargin(), 1);
    ASSERT_EQ(hosts.atlases.size(), 1u);
    EXPECT_EQ(hosts.atlases[0]->name, "FontTexture");
    EXPECT_EQ(hosts.atlases[0]->width, 256);
    EXPECT_EQ(hosts.atlases[0]->height, 96);
    // The atlas is only created here; loading it is left to the device objects.
    EXPECT_FALSE(hosts.atlases[0]->loaded);

    // Each cell is cellWidth plus a 1-pixel margin on both sides, so a plain cell advances x by 8
    // and 'W' by 11.
    const struct {
        int code, a, b, c, advance, cellWidth, x, y;
    } cases[] = {
        {' ', 0, 6, 0, 6, 6, 0, 0},
        {'!', 0, 6, 0, 6, 6, 8, 0},
        {'?', 0, 6, 0, 6, 6, 248, 0},      // slot 31: the last of the first row
        {'@', 0, 6, 0, 6, 6, 0, 12},       // slot 32 starts the second row
        {'A', 0, 6, 0, 6, 6, 8, 12},       // no ABC widths: B is the extent width
        {'W', 0, 6, 0, 9, 9, 8 * 23, 12},  // cell raised to the advance
        {'X', 0, 6, 0, 6, 6, 8 * 23 + 11, 12},
        {'_', 0, 6, 0, 6, 6, 0, 24},  // slot 63 no longer fits the second row
        {'j', -2, 7, 1, 6, 8, 88, 24},
    };
    for (const auto& c : cases) {
        // Glyph indices start at code 32.
        const FontGlyph& g = font.GetGlyph(c.code - 32);
        EXPECT_EQ(g.a, c.a) << c.code;
        EXPECT_EQ(g.b, c.b) << c.code;
        EXPECT_EQ(g.c, c.c) << c.code;
        EXPECT_EQ(g.advance, c.advance) << c.code;
        EXPECT_EQ(g.cellWidth, c.cellWidth) << c.code;
        EXPECT_EQ(g.atlasX, c.x) << c.code;
        EXPECT_EQ(g.atlasY, c.y) << c.code;
    }
}

TEST(BitmapFontSystem, WithoutAFontThereIsNoAtlas) {
    const struct {
        const char* face;
        bool source, makes;
        const char* name;
    } cases[] = {
        {nullptr, true, true, "UnknownFont000"},
        {"Face", false, true, "Face"},
        {"Face", true, false, "Face"},
    };
    for (const auto& c : cases) {
        SystemFontHosts hosts;
        FakeSystemFonts fonts;
        fonts.makesFonts = c.makes;
        // Clearing the source after FakeSystemFonts registered itself stages the case with no
        // source at all.
        if (!c.source) SetSystemFontSource(nullptr);
        BitmapFont font(c.face, 0, 12, 1);
        // A missing face takes the first generated name because the hosts reset the counter.
        EXPECT_STREQ(font.GetName(), c.name);
        EXPECT_FALSE(font.HasSystemFont());
        EXPECT_TRUE(hosts.atlases.empty());
        EXPECT_EQ(font.InitDeviceObjects(), E_FAIL);
        EXPECT_FALSE(font.IsReady());
        EXPECT_EQ(font.DrawText(0, 0.0f, 0.0f, "abc", 0xFFFFFF, 1.0f, 0, 0, 1.0f), E_FAIL);
    }
}

TEST(BitmapFontSystem, DeviceObjectsDrawTheGlyphsOnlyIntoAnAtlasOfTheLaidOutSize) {
    const struct {
        int32_t textureWidth, textureHeight;
        bool drawn;
    } cases[] = {{256, 96, true}, {256, 128, false}, {512, 96, false}};
    for (const auto& c : cases) {
        SystemFontHosts hosts;
        FakeSystemFonts fonts;
        hosts.textureWidth = c.textureWidth;
        hosts.textureHeight = c.textureHeight;
        BitmapFont font("Face", 0, 12, 1);
        EXPECT_EQ(font.InitDeviceObjects(), 0);
        EXPECT_TRUE(font.IsReady());
        // 224 draws, one for each glyph from code 32 to 255.
        EXPECT_EQ(fonts.draws.size(), c.drawn ? 224u : 0u) << c.textureHeight;
        if (!c.drawn) continue;
        // The pen sits inside the margin; an overhang to the left moves it right.
        const FontGlyph& j = font.GetGlyph('j' - 32);
        const auto& drawJ = fonts.draws['j' - 32];
        // 'j' has A = -2, so its pen sits margin 1 plus 2 to the right of the cell origin.
        EXPECT_EQ(drawJ, (std::vector<int32_t>{'j', j.atlasX + 1 + 2, j.atlasY + 1}));
        // '!' is the second cell of the first row at atlas x 8, so with margin 1 its pen is at (9,
        // 1).
        EXPECT_EQ(fonts.draws[1], (std::vector<int32_t>{'!', 9, 1}));
        // White ink is opaque, the cleared cells transparent.
        ASSERT_EQ(hosts.written.size(), 256u * 96u);
        // The fake drew 0x00FFFFFF at (9, 1); the upload is expected to hold it with full alpha.
        EXPECT_EQ(hosts.written[1 * 256 + 9], 0xFFFFFFFFu);
        EXPECT_EQ(hosts.written[0], 0u);
    }
}

TEST(BitmapFontSystem, TheSystemFontIsDeletedWithTheFont) {
    SystemFontHosts hosts;
    FakeSystemFonts fonts;
    { BitmapFont font("Face", 0, 12, 1); }
    // Leaving the block destroys the font, which should delete the system font and the atlas
    // exactly once each.
    EXPECT_EQ(fonts.deleted, 1);
    EXPECT_EQ(hosts.atlasesDeleted, 1);
}

}  // namespace
