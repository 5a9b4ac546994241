/*
 * Checks FontManager against FakeGraphicsHosts. The fixture writes one synthetic bitmap-font
 * description into each of five game font files, adds a shift table for the first, and then
 * AddGameFonts registers them. The tests measure text, queue glyph cells through DrawText and
 * DrawTextUnrounded, and read back the captured rects. They also check the font 3 to font 4 colour
 * substitution, check that bad indices and empty text return E_FAIL with nothing queued, and drive
 * atlas loading through the device-object calls.
 */
#include "graphics/font_manager.h"

#include <gtest/gtest.h>

#include "fake_graphics_hosts.h"

namespace {

// Every glyph 8 wide (A 0, B 8, C 0, advance 8) in a 16-high cell with margin 1, at atlas (10 * slot, 0).
// 'W' is 10 wide; 'j' has A = -3; code 200 is 6 wide with shifts 1 and 2.
std::vector<uint8_t> TestFontFile() {
    BitmapFont font("maker", "none.dat");
    font.SetCellHeight(16);
    font.SetMargin(1);
    // Glyph index i describes character code i + 32, which is why the lookups below subtract 32.
    for (int i = 0; i < BitmapFont::kGlyphCount; ++i) {
        FontGlyph& g = font.MutableGlyph(i);
        // Each glyph gets its own 10-pixel atlas column, so a drawn cell's source x identifies its
        // glyph: 'a' is index 65 and starts at 650.
        g.b = 8, g.advance = 8, g.atlasX = 10 * i;
    }
    // Only 'W' is wider, which makes 10 the font's largest advance and gives "aW" a width of 8 +
    // 10 = 18.
    font.MutableGlyph('W' - 32).advance = 10;
    font.MutableGlyph('W' - 32).b = 10;
    // A negative A moves only this glyph's cell, not the pen, so in drawing the next glyph still
    // starts 8 x scale later.
    font.MutableGlyph('j' - 32).a = -3;
    // Code 200 keeps b = 8 but advances 6. With the shift file that only font 0 receives, it
    // measures 1 + 6 + 2 = 9 there, and 6 in font 1.
    font.MutableGlyph(200 - 32).advance = 6;
    return font.EncodeDescription("test.png");
}

std::vector<uint8_t> TestShiftFile() {
    // 1792 bytes give 224 eight-byte slots, one per glyph index, all zero except the slot for
    // index 168 (code 200).
    std::vector<uint8_t> bytes(1792, 0);
    const size_t at = (200 - 32) * 8;
    // Two words, pre-shift 1 and then post-shift 2, fill that glyph's eight-byte slot.
    auto w = Words({1, 2});
    std::copy(w.begin(), w.end(), bytes.begin() + at);
    return bytes;
}

class FontManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // All five files hold the same description, so fonts differ only by which atlas they use;
        // the substitution test relies on this to tell them apart by texture.
        for (const char* f : {"font05.dat", "font04.dat", "font06.dat", "font08.dat", "font09.dat"}) {
            host_.files[f] = TestFontFile();
        }
        // Only font05.dat gets a shift table, named by appending _shift to its description file
        // name.
        host_.files["font05.dat_shift"] = TestShiftFile();
        // The files must exist before AddGameFonts runs, since the tests measure text without any
        // further loading call.
        fonts_.AddGameFonts();
    }
    FakeGraphicsHosts host_;
    FontManager fonts_;
};

TEST_F(FontManagerTest, RegistersTheGameFontsInTheirFixedOrder) {
    // Font05 is registered first, so index 0 is the font that has the shift table.
    const char* names[] = {"Font05", "Font04", "Font06", "Font08", "Font09"};
    const char* files[] = {"font05.dat", "font04.dat", "font06.dat", "font08.dat", "font09.dat"};
    ASSERT_EQ(fonts_.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(fonts_.GetFont(i)->GetName(), names[i]);
        EXPECT_STREQ(fonts_.GetFont(i)->GetDescriptionFile(), files[i]);
    }
    // Indices outside 0 to count - 1 give null rather than failing.
    EXPECT_EQ(fonts_.GetFont(5), nullptr);
    EXPECT_EQ(fonts_.GetFont(-1), nullptr);
}

TEST_F(FontManagerTest, MeasuresText) {
    const struct {
        int font;
        const char* text;
        int width, height;
    } cases[] = {
        {0, "abcde", 40, 16}, {0, "aW", 18, 16},  {0, "a\nb", 16, 16}, {0, "\t\n", 0, 16}, {0, "", 0, 0},
        {0, nullptr, 0, 0},   {0, "\xC8", 9, 16}, {1, "\xC8", 6, 16},  {5, "abc", 0, 0},   {-1, "abc", 0, 0},
    };
    // Width sums advances plus shifts and ignores control bytes, so "a\nb" is 16 on one line.
    // Height is the cell height for any non-empty text, even control bytes alone, and 0 for empty
    // text, null text or an unknown font index.
    for (const auto& c : cases) {
        EXPECT_EQ(fonts_.GetTextWidth(c.font, c.text), c.width)
            << c.font << " " << (c.text ? c.text : "null");
        EXPECT_EQ(fonts_.GetTextHeight(c.font, c.text), c.height) << c.font;
    }
    // The largest advance in font 0 comes from 'W'; an unknown index gives 0.
    EXPECT_EQ(fonts_.GetMaxAdvance(0), 10);
    EXPECT_EQ(fonts_.GetMaxAdvance(7), 0);
    // The test pins only the boundary between 0x11F and 0x120.
    EXPECT_TRUE(FontManager::IsPrintable(0x120));
    EXPECT_FALSE(FontManager::IsPrintable(0x11F));
}

TEST_F(FontManagerTest, AlignmentAndRoundingPlaceThePen) {
    // "abcde" is 40 wide and 16 high; the first quad starts at pen - margin x scale.
    const struct {
        const char* what;
        bool rounded;
        float x, y;
        int hAlign, vAlign;
        float scale;
        float penX, penY;
    } cases[] = {
        {"left", true, 100, 50, 0, 0, 1, 99.5f, 49.5f},
        {"right", true, 100, 50, 2, 0, 1, 59.5f, 49.5f},
        {"centre", true, 100, 50, 1, 0, 1, 79.5f, 49.5f},
        {"bottom", true, 100, 50, 0, 2, 1, 99.5f, 33.5f},
        {"middle", true, 100, 50, 0, 1, 1, 99.5f, 41.5f},
        {"unknown codes count as 0", true, 100, 50, 7, -3, 1, 99.5f, 49.5f},
        {"rounded down", true, 10.4f, 20.6f, 0, 0, 1, 9.5f, 20.5f},
        {"halves go up", true, 10.5f, -2.5f, 0, 0, 1, 10.5f, -2.5f},
        {"unrounded", false, 10.4f, 20.6f, 0, 0, 1, 10.4f, 20.6f},
        {"centre at scale 2", true, 100, 50, 1, 1, 2, 59.5f, 33.5f},
    };
    // Expected pens are the value rounded half up, minus 0.5, and shifted by alignment. Right puts
    // the text end at x: 100 - 40 = 60 gives 59.5. Centre: 100 - 20 = 80 gives 79.5. Bottom: 50 -
    // 16 = 34 gives 33.5. Middle: 50 - 8 = 42 gives 41.5. Scale 2 doubles the size, so
    // centre-middle uses 100 - 40 and 50 - 16. Unrounded drawing keeps the pen exactly at x and y.
    for (const auto& c : cases) {
        // Rects accumulate across draws, so each case starts from an empty list.
        host_.rects.clear();
        HRESULT hr =
            c.rounded ? fonts_.DrawText(0, 0, c.x, c.y, "abcde", 0x123456, 1.0f, c.hAlign, c.vAlign, c.scale)
                      : fonts_.DrawTextUnrounded(0, 0, c.x, c.y, "abcde", 0x123456, 1.0f, c.hAlign, c.vAlign,
                                                 c.scale);
        ASSERT_EQ(hr, 0) << c.what;
        ASSERT_EQ(host_.rects.size(), 5u) << c.what;
        // The first rect starts one scaled margin before the pen, so adding the margin back
        // recovers the pen.
        EXPECT_FLOAT_EQ(host_.rects[0].x + 1 * c.scale, c.penX) << c.what;
        EXPECT_FLOAT_EQ(host_.rects[0].y + 1 * c.scale, c.penY) << c.what;
        // Consecutive cells are one scaled advance apart.
        EXPECT_FLOAT_EQ(host_.rects[1].x - host_.rects[0].x, 8 * c.scale) << c.what << ": the advance";
    }
}

TEST_F(FontManagerTest, QueuesOneCellPerPrintableByte) {
    // Font 0 at (10, 20) with state block 3, alpha 0.5 and scale 2, so the pen begins at 9.5,
    // 19.5.
    ASSERT_EQ(fonts_.DrawText(0, 3, 10, 20, "aj\n\xC8 ", 0x00FF00, 0.5f, 0, 0, 2.0f), 0);
    ASSERT_EQ(host_.rects.size(), 4u) << "the line break draws nothing; the space draws its cell";
    const QueuedRect& a = host_.rects[0];
    EXPECT_EQ(a.stateBlock, 3);
    EXPECT_EQ(a.texture, host_.atlases[0].get());
    EXPECT_EQ(a.colour, 0x00FF00u);
    EXPECT_FLOAT_EQ(a.alpha, 0.5f);
    EXPECT_FLOAT_EQ(a.x, 7.5f);  // pen 9.5 minus the scaled margin
    EXPECT_FLOAT_EQ(a.y, 17.5f);
    EXPECT_FLOAT_EQ(a.w, 20.0f);  // (8 + 2) x 2
    EXPECT_FLOAT_EQ(a.h, 36.0f);  // (16 + 2) x 2
    // The source rect spans the glyph's atlas column: left at its atlas x, right 8 + 2 margins
    // later, bottom at 16 + 2.
    EXPECT_EQ(a.rect[0], 10 * ('a' - 32));
    EXPECT_EQ(a.rect[2], 10 * ('a' - 32) + 10);
    EXPECT_EQ(a.rect[3], 18);

    const QueuedRect& j = host_.rects[1];
    EXPECT_FLOAT_EQ(j.x, 9.5f + 16 - 6 - 2) << "A = -3 at scale 2 moves the cell 6 left";

    const QueuedRect& high = host_.rects[2];  // code 200: pre-shift 1, advance 6, post-shift 2
    EXPECT_EQ(high.rect[0], 10 * (200 - 32)) << "codes above 127 draw their own glyph";
    // After 'a' and 'j' the pen is at 9.5 + 16 + 16, and the newline adds nothing. The pre-shift 1
    // at scale 2 adds 2, and the scaled margin 2 is subtracted.
    EXPECT_FLOAT_EQ(high.x, 9.5f + 32 + 2 - 2);
    // The space follows after the code-200 advance 6 x 2 = 12 and its post-shift 2 x 2 = 4.
    EXPECT_FLOAT_EQ(host_.rects[3].x, 9.5f + 32 + 2 + 12 + 4 - 2);
}

TEST_F(FontManagerTest, Font3InPureRedBecomesFont4InWhite) {
    host_.files["font08.dat"] = TestFontFile();
    const struct {
        int font;
        uint32_t colour;
        int drawnFont;
        uint32_t drawnColour;
    } cases[] = {
        {3, 0x0000FF, 4, 0xFFFFFF}, {3, 0xAB0000FF, 4, 0xFFFFFF}, {3, 0x0000FE, 3, 0x0000FE},
        {3, 0x0001FF, 3, 0x0001FF}, {3, 0x0100FF, 3, 0x0100FF},   {2, 0x0000FF, 2, 0x0000FF},
        {4, 0x0000FF, 4, 0x0000FF},
    };
    // Only font 3 with a colour whose low 24 bits are exactly 0x0000FF is replaced. The top byte
    // is ignored, so 0xAB0000FF still swaps, while any change in the other bytes, or any other
    // font, leaves both values as given.
    for (const auto& c : cases) {
        int font = c.font;
        uint32_t colour = c.colour;
        FontManager::SubstituteFont(&font, &colour);
        EXPECT_EQ(font, c.drawnFont) << std::hex << c.colour;
        EXPECT_EQ(colour, c.drawnColour) << std::hex << c.colour;

        host_.rects.clear();
        // Drawing applies the same substitution, which shows in the atlas and colour that the
        // queued rect carries.
        ASSERT_EQ(fonts_.DrawText(c.font, 0, 0, 0, "a", c.colour, 1, 0, 0, 1), 0);
        ASSERT_EQ(host_.rects.size(), 1u);
        EXPECT_EQ(host_.rects[0].texture, host_.atlases[c.drawnFont].get()) << std::hex << c.colour;
        EXPECT_EQ(host_.rects[0].colour, c.drawnColour);
    }
}

TEST_F(FontManagerTest, FailuresQueueNothing) {
    // This font's description file does not exist, so it has nothing to draw with.
    fonts_.AddFont("Missing", "missing.dat");
    const struct {
        const char* what;
        int font;
        const char* text;
    } cases[] = {{"font 5 of 5", 5, "a"},
                 {"font -1", -1, "a"},
                 {"empty text", 0, ""},
                 {"null text", 0, nullptr},
                 {"control bytes only", 0, "\n\r\t"},
                 {"missing font", 5, "abc"},
                 {"bad font", 99, "abc"}};
    fonts_.AddFont("Missing", "missing.dat");
    for (const auto& c : cases) {
        host_.rects.clear();
        // Both drawing paths must fail the same way, and neither may queue anything.
        EXPECT_EQ(fonts_.DrawText(c.font, 0, 0, 0, c.text, 0, 1, 0, 0, 1), E_FAIL) << c.what;
        EXPECT_EQ(fonts_.DrawTextUnrounded(c.font, 0, 0, 0, c.text, 0, 1, 0, 0, 1), E_FAIL) << c.what;
        EXPECT_TRUE(host_.rects.empty()) << c.what;
    }
    // An index whose font failed to load measures as zero.
    EXPECT_EQ(fonts_.GetTextWidth(5, "abc"), 0);
    EXPECT_EQ(fonts_.GetTextHeight(5, "abc"), 0);
    EXPECT_EQ(fonts_.GetMaxAdvance(5), 0);
    fonts_.InitDeviceObjects();  // the missing font has no atlas and is skipped
    fonts_.InvalidateDeviceObjects();
    fonts_.RestoreDeviceObjects();
    // Saving to an index past the registered fonts fails.
    EXPECT_EQ(fonts_.SaveFont(9, "a.dat", "a.png"), E_FAIL);
}

TEST_F(FontManagerTest, DeviceObjectsFollowTheDevice) {
    // Each game font owns one atlas in host_.atlases; the three device calls load, release and
    // reload all of them.
    fonts_.InitDeviceObjects();
    for (auto& atlas : host_.atlases) EXPECT_TRUE(atlas->loaded);
    fonts_.InvalidateDeviceObjects();
    for (auto& atlas : host_.atlases) EXPECT_FALSE(atlas->loaded);
    fonts_.RestoreDeviceObjects();
    for (auto& atlas : host_.atlases) EXPECT_TRUE(atlas->loaded);
    // Clear removes every font and deletes its atlas, and each atlas must be released first.
    fonts_.Clear();
    EXPECT_EQ(fonts_.GetCount(), 0);
    EXPECT_EQ(host_.atlasesDeleted, 5);
    for (auto& atlas : host_.atlases) EXPECT_FALSE(atlas->loaded) << "released before deletion";
}

// Making the device objects reloads every atlas; ensuring them loads only the atlases that hold no texture.
TEST_F(FontManagerTest, EnsuringDeviceObjectsLoadsOnlyTheAtlasesThatHoldNone) {
    // The first InitDeviceObjects loads each atlas exactly once.
    fonts_.InitDeviceObjects();
    ASSERT_FALSE(host_.atlases.empty());
    for (auto& atlas : host_.atlases) EXPECT_EQ(atlas->loads, 1);
    fonts_.EnsureDeviceObjects();
    for (auto& atlas : host_.atlases) EXPECT_EQ(atlas->loads, 1) << "loaded ones are kept";
    // Releasing only font 0's atlas makes it the one atlas that EnsureDeviceObjects has to load
    // again.
    fonts_.GetFont(0)->InvalidateDeviceObjects();
    fonts_.EnsureDeviceObjects();
    for (size_t i = 0; i < host_.atlases.size(); ++i) {
        EXPECT_TRUE(host_.atlases[i]->loaded);
        EXPECT_EQ(host_.atlases[i]->loads, i == 0 ? 2 : 1) << i;
    }
    fonts_.InitDeviceObjects();
    EXPECT_EQ(host_.atlases.back()->loads, 2) << "making them reloads";
}

}  // namespace
