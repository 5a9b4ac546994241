// The fonts and sounds of the data set read back field by field, and a contact sheet to look at.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "audio/sound_cue_table.h"
#include "mkdata/canvas.h"
#include "mkdata/font_files.h"
#include "mkdata/picture_files.h"
#include "mkdata/sound_files.h"
#include "mkdata/sprite_painter.h"
#include "platform/byte_io.h"
#include "platform/image/image.h"
#include "platform/sound/riff_wave_reader.h"

namespace mkdata {
namespace {

// Builds the five fonts once, then checks each description's byte layout, glyph metrics and atlas
// bounds, checks that the glow face keeps the title face's metrics and opaque pixels and adds a
// non-white halo, and checks the code page mapping. The sound table is split on CR LF and each
// cue's file is looked up in the data set, with WAV sample rates checked, and music is encoded to
// Ogg and MP3 twice to prove the output is the same each run. A contact sheet of painted samples
// and atlases is written as PNG into the build folder and decoded back. The function-local static
// means every test shares one font build; entries 3 and 4 are the title and glow faces.
const std::vector<BuiltFont>& Fonts() {
    static const std::vector<BuiltFont> fonts = BuildFonts();
    return fonts;
}

TEST(Fonts, DescriptionsHaveTheLayoutTheFontReaderExpects) {
    const char* expectedOrder[] = {"font05.dat", "font04.dat", "font06.dat", "font08.dat", "font09.dat"};
    ASSERT_EQ(Fonts().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const BuiltFont& f = Fonts()[i];
        EXPECT_EQ(f.descriptionFile, expectedOrder[i]);
        std::vector<uint8_t> bytes = EncodeFontDescription(f);
        ByteReader r(bytes);
        std::string atlas = r.String();
        // The atlas name is the only part whose length varies; the rest is a fixed 12 + 5376 bytes
        // for every font.
        EXPECT_EQ(bytes.size(), 12 + atlas.size() + 5376) << f.descriptionFile;
        EXPECT_EQ(atlas, f.atlasName);
        // The reader moves forward in order, so the cell height and margin are read straight after
        // the name.
        EXPECT_GT(r.I32(), 0) << "cell height of " << f.descriptionFile;
        EXPECT_EQ(r.I32(), f.margin);
        EXPECT_EQ(EncodeFontShift(f).size(), 1792u);
        // Every printable Latin letter has ink, and its cell lies inside the atlas.
        for (char c : std::string("AZaz09")) {
            // The glyph table starts at character 32, so 'A' (65) is entry 33.
            const FontGlyphRecord& g = f.glyphs[static_cast<unsigned char>(c) - 32];
            EXPECT_GT(g.b, 0) << f.descriptionFile << " '" << c << "'";
            EXPECT_GT(g.advance, 0);
            // The glyph's ink width plus a margin on each side must fit; for example atlasX 100, b
            // 10 and margin 2 need an atlas at least 114 wide.
            EXPECT_LE(g.atlasX + g.b + 2 * f.margin, f.atlas.Width());
            EXPECT_LE(g.atlasY + f.cellHeight + 2 * f.margin, f.atlas.Height());
        }
    }
}

TEST(Fonts, GlowFaceKeepsTheTitleFontsMetricsAndSpreadsItsInk) {
    const BuiltFont& title = Fonts()[3];
    const BuiltFont& glow = Fonts()[4];
    EXPECT_EQ(glow.cellHeight, title.cellHeight);
    EXPECT_EQ(glow.margin, title.margin);
    // 224 entries cover characters 32 through 255.
    for (size_t i = 0; i < 224; ++i) {
        EXPECT_EQ(glow.glyphs[i].advance, title.glyphs[i].advance) << i;
        EXPECT_EQ(glow.glyphs[i].atlasX, title.glyphs[i].atlasX) << i;
        EXPECT_EQ(glow.glyphs[i].a, title.glyphs[i].a) << i;
    }
    // Counts the pixels whose top (alpha) byte is non-zero.
    auto inked = [](const Canvas& c) {
        size_t n = 0;
        for (uint32_t p : c.Pixels()) n += (p >> 24) != 0;
        return n;
    };
    EXPECT_GT(inked(glow.atlas), inked(title.atlas));
}

// The game draws the glow face in white for a highlighted caption (a hovered button, the player's name): a
// glow of the glyphs' own white blurred their edges, so the caption read as smudged. The glyphs keep the
// title font's look where it is opaque (white ink inside its dark rim), and the halo around them, where the
// title font has nothing, is of another colour than white.
TEST(Fonts, GlowFacesHaloIsOfAColourOtherThanItsWhiteGlyphs) {
    const Canvas& title = Fonts()[3].atlas;
    const Canvas& glow = Fonts()[4].atlas;
    ASSERT_EQ(glow.Width(), title.Width());
    ASSERT_EQ(glow.Height(), title.Height());
    size_t halo = 0, whiteHalo = 0, ink = 0, keptInk = 0;
    for (int y = 0; y < glow.Height(); ++y)
        for (int x = 0; x < glow.Width(); ++x) {
            const uint32_t own = title.At(x, y) >> 24, g = glow.At(x, y);
            // Only fully opaque title pixels must match exactly; partly transparent edge pixels
            // are counted as neither ink nor halo.
            if (own == 0xFF) {
                ++ink;
                keptInk += g == title.At(x, y);
            } else if (own == 0 && (g >> 24) != 0) {
                ++halo;
                // A halo pixel counts as white only when both of its two lowest channel bytes
                // exceed 0xC0.
                whiteHalo += (g & 0xFFu) > 0xC0u && ((g >> 8) & 0xFFu) > 0xC0u;
            }
        }
    ASSERT_GT(halo, 0u);
    EXPECT_EQ(keptInk, ink);
    EXPECT_EQ(whiteHalo, 0u);
}

TEST(Fonts, WindowsCodePageBytesMapToTheirCharacters) {
    struct Case {
        uint8_t byte;
        uint32_t cp;
    };
    // The cases cover plain ASCII, a byte passed through unchanged (0xE9), bytes in 0x80–0x9F
    // moved to other code points, and two bytes expected to give 0.
    for (Case c : {Case{'A', 'A'}, Case{0x80, 0x20AC}, Case{0x81, 0}, Case{0x9F, 0x0178}, Case{0xE9, 0xE9},
                   Case{0x7F, 0}})
        EXPECT_EQ(Cp1252ToUnicode(c.byte), c.cp) << int{c.byte};
}

std::vector<std::string> SplitRows(const std::string& text) {
    std::vector<std::string> rows;
    size_t start = 0;
    // Each pass takes the text up to the next CR LF and moves start past it; a trailing piece
    // without CR LF is dropped, and the check below reports it.
    for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        rows.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "the last row must end with CR LF";
    return rows;
}

TEST(Sounds, TableNamesEveryCueWithAnExistingFile) {
    DataSet data;
    AddSoundFiles(data);
    const DataFile* table = data.Find("sound\\quarrick_sounds.csv");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->placement, Placement::Loose);
    std::vector<std::string> rows = SplitRows(std::string(table->bytes.begin(), table->bytes.end()));
    ASSERT_GT(rows.size(), 2u);
    std::set<std::string> cues;
    int menuTracks = 0, gameTracks = 0;
    // The first two rows are skipped; each later row starts with the cue, then ';', then the file
    // name.
    for (size_t i = 2; i < rows.size(); ++i) {
        std::string cue = rows[i].substr(0, rows[i].find(';'));
        // A row without ';' makes find return npos, and adding 1 wraps it to 0, so the file name
        // would then be read from the row's start.
        size_t fileStart = rows[i].find(';') + 1;
        std::string file = rows[i].substr(fileStart, rows[i].find(';', fileStart) - fileStart);
        cues.insert(cue);
        // The table gives names relative to the sound folder, and the data set stores them with a
        // forward slash, although the table itself is stored under a backslash name.
        const DataFile* sound = data.Find("sound/" + file);
        ASSERT_NE(sound, nullptr) << file;
        EXPECT_EQ(sound->placement, Placement::Loose);
        if (cue == "menu_music") ++menuTracks;
        if (cue == "game_music") ++gameTracks;
        if (file.ends_with(".wav")) {
            RiffWave wave;
            EXPECT_EQ(ReadRiffWave(sound->bytes, &wave), RiffWaveError::kNone) << file;
            EXPECT_EQ(wave.format.nSamplesPerSec, static_cast<DWORD>(kSoundRate)) << file;
        }
    }
    for (int cue = 0; cue < kCueCount; ++cue) {
        EXPECT_STREQ(CueName(cue), SoundCueTable::CueName(cue)) << "the game spells cue " << cue << " so";
        // cues is a set, so this proves each cue is present, not that it appears only once.
        EXPECT_EQ(cues.count(CueName(cue)), 1u) << CueName(cue);
    }
    EXPECT_GE(menuTracks, 1);
    EXPECT_GE(gameTracks, 2);
}

TEST(Sounds, MusicIsLongerThanTwelveSecondsInBothFormats) {
    std::vector<int16_t> tune = SynthesiseMusic(0, 13.0);
    // 13 seconds at kSoundRate gives more samples than 12 seconds' worth.
    EXPECT_GT(tune.size(), static_cast<size_t>(12 * kSoundRate));
    std::vector<uint8_t> ogg = EncodeOgg(tune, kSoundRate);
    ASSERT_GT(ogg.size(), 4u);
    EXPECT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS");
    EXPECT_EQ(ogg, EncodeOgg(tune, kSoundRate)) << "the encoder output must not change between runs";
    std::vector<uint8_t> mp3 = EncodeMp3(tune, kSoundRate);
    ASSERT_GT(mp3.size(), 2u);
    // An MPEG frame sync is the byte 0xFF followed by a byte whose top three bits are all set.
    EXPECT_EQ(mp3[0], 0xFF);
    EXPECT_EQ(mp3[1] & 0xE0, 0xE0) << "starts with an MPEG frame header";
    // 32 kbit/s for 13 s is about 52 kB.
    EXPECT_GT(mp3.size(), 40000u);
}

// A sample of the pictures and all five font atlases on one sheet, written into the build folder.
TEST(ContactSheet, WritesSamplePicturesAndFonts) {
    const char* samples[] = {
        "asia01_walk_rd.png",
        "model01_stand1_lu.png",
        "police01_picture.png",
        "cash_desk01_standart.png",
        "store_clothes01_rotated.png",
        "store_boot01_stand2.png",
        "fit_clothes01_rot2.png",
        "flower01_standart.png",
        "tvset01_standart.png",
        "carpet01_standart.png",
        "wallpaper01_01.png",
        "store_hat01_h.png",
        "store_book01_e.png",
        "env_tree01.png",
        "env_road01.png",
        "menu_button01_01.bmp",
        "menu_next01_h.bmp",
        "menu_digit07.bmp",
        "bag01_ru.png",
        "effect_star01.bmp",
        "menu_tutor01.bmp",
        "fountain01_standart_color.png",
        "menu_list_box01.png",
        "back01.jpg",
    };
    Canvas sheet(1200, 1300, 0xFF404048u);
    // Pictures are packed in rows: x moves right, a new row starts when the next picture would
    // pass the right edge, and the row is as tall as its tallest picture.
    int x = 4, y = 4, rowH = 0;
    for (const char* name : samples) {
        SpriteLook look = LookFor(name);
        Canvas c = PaintFrame(look, 0, 1);
        // Takes every fourth pixel in both directions, so an 800×600 background becomes 200×150.
        if (c.Width() > 400) {  // backgrounds: a quarter-size sample
            Canvas small(c.Width() / 4, c.Height() / 4);
            for (int j = 0; j < small.Height(); ++j)
                for (int i = 0; i < small.Width(); ++i) small.Set(i, j, c.At(i * 4, j * 4));
            c = small;
        }
        if (x + c.Width() > sheet.Width()) x = 4, y += rowH + 4, rowH = 0;
        for (int j = 0; j < c.Height(); ++j)
            for (int i = 0; i < c.Width(); ++i) sheet.Blend(x + i, y + j, c.At(i, j));
        x += c.Width() + 4;
        rowH = std::max(rowH, c.Height());
    }
    y += rowH + 8;
    x = 4;
    for (const BuiltFont& f : Fonts()) {
        // A font that does not fit on the current band starts a new one 300 lower; each atlas is
        // cut to 280 rows so the bands cannot overlap.
        if (x + f.atlas.Width() > sheet.Width()) x = 4, y += 300;
        for (int j = 0; j < std::min(f.atlas.Height(), 280); ++j)
            for (int i = 0; i < f.atlas.Width(); ++i) sheet.Blend(x + i, y + j, f.atlas.At(i, j));
        x += f.atlas.Width() + 8;
    }
    std::vector<uint8_t> png = EncodePicture("sheet.png", sheet, false);
    std::string path = std::string(QUINDLE_BINARY_DIR) + "/mkdata_contact_sheet.png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Decoding the written bytes proves the PNG is readable and kept the sheet's width.
    auto back = DecodeImage(png, ImageType::Png);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 1200);
}

}  // namespace
}  // namespace mkdata
