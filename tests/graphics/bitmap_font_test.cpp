/*
 * Tests a BitmapFont read from a description file and from its shift file, whose name is the
 * description's name with "_shift" appended. MakeSourcePtr builds a font in memory with known
 * glyphs; the bytes from its EncodeDescription and EncodeShift go into the fake host's file map,
 * and a second font reads them back. Further cases cover the cell-width rule, the atlas name
 * derived from the stored name and its path check, damaged and missing files, loading and
 * releasing the atlas, and Save. The fake hosts reset the unknown-name counter, so generated names
 * start at 000 in each test.
 */
#include "graphics/bitmap_font.h"

#include <gtest/gtest.h>

#include "fake_graphics_hosts.h"

namespace {

// A font whose glyph for code c has A = 1, B = c % 7, C = 0, advance c % 5 + 3 and sits at (c, 2c).
std::unique_ptr<BitmapFont> MakeSourcePtr() {
    // "none.dat" is the description name beside which SaveShift(nullptr) writes its shift file.
    auto made = std::make_unique<BitmapFont>("source", "none.dat");
    BitmapFont& font = *made;
    font.SetCellHeight(12);
    font.SetMargin(1);
    for (int i = 0; i < BitmapFont::kGlyphCount; ++i) {
        FontGlyph& g = font.MutableGlyph(i);
        const int code = i + 32;
        // Codes 32 to 255 give varied values that a round trip can compare.
        g.a = 1, g.b = code % 7, g.c = 0, g.advance = code % 5 + 3, g.atlasX = code, g.atlasY = 2 * code;
        // Pre-shifts cycle through -1, 0 and 1, and post-shifts through 0 and 1, so negative
        // shifts are covered.
        g.preShift = i % 3 - 1, g.postShift = i % 2;
    }
    return made;
}

TEST(BitmapFont, CellWidthComesFromTheAbcWidthsAndTheAdvance) {
    const struct {
        int a, b, c, advance, width;
    } cases[] = {{-2, 10, 3, 9, 13}, {2, 4, -1, 9, 9}, {0, 0, 0, 0, 0}, {3, 4, 5, 2, 12}, {-5, 2, -5, 1, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(BitmapFont::CellWidth(c.a, c.b, c.c, c.advance), c.width)
            << c.a << " " << c.b << " " << c.c << " " << c.advance;
    }
}

TEST(BitmapFont, AtlasNamesAreUpperCasedWithBmpTurnedIntoPng) {
    // Only the first ".bmp" becomes a lower-case ".png" and everything else is upper-cased, as
    // "a.bmp.bmp" shows; an existing ".png" is upper-cased too. A name that climbs out with "..",
    // starts at the root or carries a drive is unsafe, while ".." inside a file name is allowed.
    const struct {
        const char* stored;
        const char* atlas;
        bool safe;
    } cases[] = {
        {"fonts\\font05.bmp", "FONTS\\FONT05.png", true},
        {"font06.png", "FONT06.PNG", true},
        {"a.bmp.bmp", "A.png.BMP", true},
        {"..\\secret.png", "..\\SECRET.PNG", false},
        {"fonts/../../x.png", "FONTS/../../X.PNG", false},
        {"/etc/x.png", "/ETC/X.PNG", false},
        {"c:\\x.png", "C:\\X.PNG", false},
        {"..dots.png", "..DOTS.PNG", true},
    };
    for (const auto& c : cases) {
        std::string atlas = BitmapFont::DeriveAtlasName(c.stored);
        EXPECT_EQ(atlas, c.atlas) << c.stored;
        EXPECT_EQ(BitmapFont::IsSafeRelativeName(atlas), c.safe) << c.stored;
    }
}

TEST(BitmapFont, ReadsWhatTheWriterWrote) {
    FakeGraphicsHosts host;
    auto sourcePtr = MakeSourcePtr();
    BitmapFont& source = *sourcePtr;
    host.files["font05.dat"] = source.EncodeDescription("font05.bmp");
    host.files["font05.dat_shift"] = source.EncodeShift();
    // The description is a 4-byte name length, the 10 name bytes, two more words and 24 bytes for
    // each of 224 glyphs (224 x 24 = 5376); the shift file holds 8 bytes per glyph.
    EXPECT_EQ(host.files["font05.dat"].size(), 12u + 10u + 5376u);
    EXPECT_EQ(host.files["font05.dat_shift"].size(), 1792u);

    // The display name given here is kept as is, whatever name is stored in the file.
    BitmapFont font("Font05", "font05.dat");
    EXPECT_STREQ(font.GetName(), "Font05");
    // The stored "font05.bmp" becomes "FONT05.png".
    EXPECT_EQ(font.GetAtlasName(), "FONT05.png");
    ASSERT_EQ(host.atlases.size(), 1u);
    EXPECT_EQ(host.atlases[0]->name, "FONT05.png");
    EXPECT_FALSE(host.atlases[0]->loaded) << "the atlas loads with the device objects";
    EXPECT_EQ(font.GetCellHeight(), 12);
    EXPECT_EQ(font.GetMargin(), 1);
    int maxAdvance = 0;
    for (int i = 0; i < BitmapFont::kGlyphCount; ++i) {
        const FontGlyph& want = source.GetGlyph(i);
        const FontGlyph& got = font.GetGlyph(i);
        EXPECT_EQ(got.advance, want.advance) << i;
        EXPECT_EQ(got.atlasY, want.atlasY) << i;
        // The cell width is expected to be recomputed from the ABC widths and the advance rather
        // than copied.
        EXPECT_EQ(got.cellWidth, BitmapFont::CellWidth(want.a, want.b, want.c, want.advance)) << i;
        EXPECT_EQ(got.preShift, want.preShift) << i;
        EXPECT_EQ(got.postShift, want.postShift) << i;
        maxAdvance = std::max(maxAdvance, want.advance);
    }
    EXPECT_EQ(font.GetMaxAdvance(), maxAdvance);
    EXPECT_EQ(font.GetGlyph(96).code, 32) << "code 128 stands for a space";
    EXPECT_EQ(font.GetGlyph(1).code, 33);
    // Index 223 is the last glyph, code 255.
    EXPECT_EQ(font.GetGlyph(223).code, 255);
}

TEST(BitmapFont, DamagedDescriptionsNeverReadPastTheFile) {
    auto sourcePtr = MakeSourcePtr();
    BitmapFont& source = *sourcePtr;
    std::vector<uint8_t> full = source.EncodeDescription("f.png");
    // Keeps the name-length word, the 5 name bytes, two header words, all 24 bytes of glyph 0 and
    // 10 bytes of glyph 1.
    std::vector<uint8_t> cut(full.begin(), full.begin() + 4 + 5 + 8 + 24 + 10);  // glyph 1 partly there
    // A name length of 0x7FFFFFFF followed by the rest of a valid description.
    std::vector<uint8_t> hugeName = Words({0x7FFFFFFF});
    hugeName.insert(hugeName.end(), full.begin() + 4, full.end());
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool atlas;
        int cellHeight;
        int glyph1Advance;
        bool shiftsRead;
    } cases[] = {
        {"whole", full, true, 12, source.GetGlyph(1).advance, true},
        {"cut inside glyph 1", cut, true, 12, 0, true},
        {"empty file", {}, false, 0, 0, true},
        {"no name", Words({0, 12, 1, 5, 5, 5, 5}), false, 0, 0, true},
        {"name longer than the file", hugeName, false, 0, 0, true},
        {"atlas outside the folder",
         [] {
             BitmapFont f("x", "x");
             return f.EncodeDescription("../up.png");
         }(),
         false, 0, 0, true},
    };
    for (const auto& c : cases) {
        FakeGraphicsHosts host;
        host.files["f.dat"] = c.bytes;
        // Shifts for glyph 0 only: pre 4, post 5.
        host.files["f.dat_shift"] = Words({4, 5});
        BitmapFont font("f", "f.dat");
        EXPECT_EQ(font.GetAtlas() != nullptr, c.atlas) << c.what;
        EXPECT_EQ(font.GetCellHeight(), c.cellHeight) << c.what;
        EXPECT_EQ(font.GetGlyph(1).advance, c.glyph1Advance) << c.what;
        EXPECT_EQ(font.GetGlyph(0).preShift, c.shiftsRead ? 4 : 0) << c.what;
        EXPECT_EQ(font.GetGlyph(0).postShift, c.shiftsRead ? 5 : 0) << c.what;
        EXPECT_EQ(font.GetGlyph(1).preShift, 0) << c.what << ": the shift file ends after glyph 0";
    }
}

TEST(BitmapFont, MissingDescriptionGivesAnEmptyFont) {
    FakeGraphicsHosts host;
    host.files["gone.dat_shift"] = Words({4, 5});
    BitmapFont font("gone", "gone.dat");
    EXPECT_EQ(font.GetAtlas(), nullptr);
    EXPECT_EQ(font.GetMaxAdvance(), 0);
    EXPECT_EQ(font.GetGlyph(0).preShift, 0) << "no shift file without a description";
    EXPECT_EQ(font.GetTextWidth("abc"), 0);
    EXPECT_FALSE(font.IsReady());
    EXPECT_EQ(font.InitDeviceObjects(), E_FAIL);
    // Invalidating with nothing loaded still succeeds.
    EXPECT_EQ(font.InvalidateDeviceObjects(), 0);
    EXPECT_EQ(font.DrawText(0, 1, 1, "abc", 0, 1, 0, 0, 1), E_FAIL);
    EXPECT_TRUE(host.rects.empty());

    // A null description file falls back to "font01.dat".
    BitmapFont byDefault("d", nullptr);
    EXPECT_STREQ(byDefault.GetDescriptionFile(), "font01.dat");
    BitmapFont nameless(nullptr, "x.dat");
    // Both nameless constructors share one counter: the described font takes 000 and the system
    // font 001.
    BitmapFont system(nullptr, 1, 12, 2);
    BitmapFont arial("Arial", 1, 12, 2);
    EXPECT_STREQ(nameless.GetName(), "UnknownFont000");
    EXPECT_STREQ(system.GetName(), "UnknownFont001");
    EXPECT_STREQ(arial.GetName(), "Arial");
    EXPECT_EQ(arial.DrawText(0, 0, 0, "a", 0, 1, 0, 0, 1), E_FAIL) << "system fonts are never built";
    // For this font, index 125 (code 157) is expected to carry a space.
    EXPECT_EQ(arial.GetGlyph(125).code, 32);
}

TEST(BitmapFont, DeviceObjectsLoadReleaseAndRetry) {
    FakeGraphicsHosts host;
    host.files["f.dat"] = MakeSourcePtr()->EncodeDescription("f.png");
    {
        BitmapFont font("f", "f.dat");
        FakeTexture* atlas = host.atlases[0].get();
        EXPECT_EQ(font.InitDeviceObjects(), 0);
        EXPECT_TRUE(font.IsReady());
        // A second InitDeviceObjects on a loaded atlas is expected to release it once and load it
        // again.
        EXPECT_EQ(font.InitDeviceObjects(), 0);
        EXPECT_EQ(atlas->releases, 1) << "a loaded atlas is released before loading again";
        EXPECT_EQ(atlas->loads, 2);
        font.InvalidateDeviceObjects();
        EXPECT_FALSE(font.IsReady());
        EXPECT_EQ(font.DrawText(0, 0, 0, "A", 0, 1, 0, 0, 1), 0) << "the first draw loads the atlas";
        EXPECT_TRUE(atlas->loaded);
    }
    EXPECT_EQ(host.atlasesDeleted, 1);

    // Atlases created from here on cannot load, since CreateAtlas copies the flag when it makes
    // each atlas.
    host.atlasesLoadable = false;
    BitmapFont broken("f", "f.dat");
    EXPECT_EQ(broken.DrawText(0, 0, 0, "A", 0, 1, 0, 0, 1), E_FAIL);
    EXPECT_EQ(broken.DrawText(0, 0, 0, "A", 0, 1, 0, 0, 1), E_FAIL);
    EXPECT_EQ(host.atlases[1]->loads, 2) << "each draw tries the load again";
    // The single rectangle is the first font's draw of "A"; the failed draws queue none.
    EXPECT_TRUE(host.rects.size() == 1u);
}

TEST(BitmapFont, SaveWritesTheDescriptionAndTheShiftFile) {
    FakeGraphicsHosts host;
    auto sourcePtr = MakeSourcePtr();
    BitmapFont& source = *sourcePtr;
    EXPECT_EQ(source.Save("out.dat", "out.png"), 0);
    EXPECT_EQ(host.files["out.dat"], source.EncodeDescription("out.png"));
    EXPECT_EQ(host.files["out.dat_shift"], source.EncodeShift());
    EXPECT_EQ(source.SaveShift(nullptr), 0);
    EXPECT_EQ(host.files["none.dat_shift"], source.EncodeShift()) << "null names the font's own file";
    std::vector<uint8_t> head(host.files["out.dat"].begin(), host.files["out.dat"].begin() + 4);
    // The description starts with the atlas name's length, 7 for "out.png".
    EXPECT_EQ(head, Words({7}));
}

}  // namespace
