// Names, frame tables and picture forms the data tool derives for the game's loaders.
#include <gtest/gtest.h>

#include <filesystem>

#include "mkdata/canvas.h"
#include "mkdata/data_set.h"
#include "mkdata/file_names.h"
#include "mkdata/picture_files.h"
#include "platform/byte_io.h"
#include "platform/image/image.h"
#include "temp_folder.h"

namespace mkdata {
namespace {

// One row of the name test: a source name and the five names derived from it. An empty field means
// that derivation yields nothing, as the no-extension row expects for all five.
struct NameCase {
    const char* name;
    const char* level0;
    const char* companion;  // "" when the form needs none
    const char* frameTable;
    const char* part1;
    const char* hover;
};

class DerivedNames : public testing::TestWithParam<NameCase> {};

// Each derived name is checked on its own, so a failing row shows which rule broke. The companion
// is asked for only when NeedsAlphaCompanion says the form needs one; otherwise "" is expected.
TEST_P(DerivedNames, FollowTheLoadersRules) {
    const NameCase& c = GetParam();
    EXPECT_EQ(MipLevelName(c.name, 0), c.level0);
    EXPECT_EQ(NeedsAlphaCompanion(c.name) ? AlphaCompanionName(c.name, 0) : "", c.companion);
    EXPECT_EQ(FrameTableName(c.name), c.frameTable);
    EXPECT_EQ(PartImageName(c.name, 1), c.part1);
    EXPECT_EQ(VariantName(c.name, "_h"), c.hover);
}

// Worked row: "mouse01.bmp" keeps its extension, upper-cases base and extension, and adds a
// suffix, giving "MOUSE01_mm00.BMP" for level 0 and "MOUSE01.DAT" for its frame table. The PNG row
// expects no companion.
INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedNames,
    testing::Values(
        NameCase{"mouse01.bmp", "MOUSE01_mm00.BMP", "MOUSE01_mm00_a.BMP", "MOUSE01.DAT", "MOUSE01_part01.BMP",
                 "MOUSE01_H.BMP"},
        NameCase{"font05.png", "FONT05_mm00.PNG", "", "FONT05.DAT", "FONT05_part01.PNG", "FONT05_H.PNG"},
        // ".JPEG" comes before ".PNG" in the search order and cuts the name there.
        NameCase{"a.jpeg.png", "A_mm00.JPEG", "A_mm00_a.JPEG", "A.DAT", "A_part01.JPEG", "A_H.JPEG"},
        NameCase{"no_extension", "", "", "", "", ""}));

// Each case gives a frame size, a frame count and the largest sheet side, and expects the columns
// per row and each part's frame count. Worked: 100 x 100 frames on a 400 sheet fit 4 columns by 4
// rows, 16 a part, so 120 frames make seven parts of 16 and an eighth of 8.
TEST(FrameLayout, SheetsHoldWholeRowsAndSpillIntoParts) {
    struct Case {
        int w, h, frames, maxSide;
        int columns;
        std::vector<int> parts;
    };
    const Case cases[] = {
        {40, 72, 30, 1024, 25, {30}},
        {116, 100, 72, 1024, 8, {72}},
        {100, 100, 120, 400, 4, {16, 16, 16, 16, 16, 16, 16, 8}},
        {800, 600, 1, 1024, 1, {1}},
        {2000, 50, 3, 1024, 1, {3}},  // wider than a sheet: one frame a row
    };
    for (const Case& c : cases) {
        FrameLayout l = LayOutFrames(c.w, c.h, c.frames, c.maxSide);
        EXPECT_EQ(l.columns, c.columns) << c.w << "x" << c.h;
        EXPECT_EQ(l.framesPerPart, c.parts) << c.w << "x" << c.h;
    }
}

// The table reads as frame width and height, then 1 and 5 (one part, five frames), then a part
// index, x and y for each frame. The ASSERTs stop the loop from reading a misaligned table.
TEST(FrameLayout, TableListsEveryFrameCornerPartByPart) {
    FrameLayout l = LayOutFrames(64, 32, 5, 128);  // 2 columns, 4 rows a sheet
    std::vector<uint8_t> bytes = EncodeFrameTable(l);
    ByteReader r(bytes);
    EXPECT_EQ(r.I32(), 64);
    EXPECT_EQ(r.I32(), 32);
    ASSERT_EQ(r.I32(), 1);
    ASSERT_EQ(r.I32(), 5);
    // Corners run left to right, then down a row: with 2 columns, frame 4 wraps to the third row
    // at y 64.
    const int corners[5][2] = {{0, 0}, {64, 0}, {0, 32}, {64, 32}, {0, 64}};
    for (const auto& corner : corners) {
        EXPECT_EQ(r.I32(), 0);
        EXPECT_EQ(r.I32(), corner[0]);
        EXPECT_EQ(r.I32(), corner[1]);
    }
    // Reaching the end without an overrun shows the table holds exactly these 19 integers: 4 in
    // the header and 3 for each of the 5 frames.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Overrun());
}

// A picture with one opaque red pixel, one half-transparent green pixel and one transparent blue one.
Canvas ThreePixels() {
    // Pixels are ARGB with alpha in the top byte, so the three pixels have alpha 0xFF, 0x80 and
    // 0x00.
    Canvas c(3, 1);
    c.Set(0, 0, 0xFFFF0000u);
    c.Set(1, 0, 0x8000FF00u);
    c.Set(2, 0, 0x000000FFu);
    return c;
}

// For a BMP, keyed chooses between the magenta-keyed picture and the level written beside an alpha
// companion. In both BMP forms the half-transparent green decodes fully opaque.
TEST(PictureForms, EachFormKeepsTransparencyTheWayItsLoaderReadsIt) {
    struct Case {
        const char* file;
        bool keyed;
        ImageColor expected[3];
    };
    const Case cases[] = {
        // PNG keeps alpha; RGB under the transparent pixel is black.
        {"x.png", true, {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 0, 0}}},
        // A plain BMP takes transparency from the magenta key.
        {"x.bmp", true, {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 0, 255, 255}}},
        // An alpha-textured BMP level is black where the companion says transparent.
        {"x.bmp", false, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 0, 255}}},
    };
    for (const Case& c : cases) {
        // The decoder's type comes from the file name, so each case covers the whole round trip a
        // loader takes.
        std::vector<uint8_t> bytes = EncodePicture(c.file, ThreePixels(), c.keyed);
        auto image = DecodeImage(bytes, ImageTypeFromName(c.file));
        ASSERT_TRUE(image.has_value()) << c.file;
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image->Pixel(x, 0), c.expected[x]) << c.file << " keyed " << c.keyed << " pixel " << x;
    }
}

// The level and its companion are looked up under differently cased names, so Find is expected to
// ignore case. The companion stores each pixel's alpha in red: 255, 128 and 0.
TEST(PictureForms, AlphaCompanionCarriesAlphaInRed) {
    DataSet data;
    AddAlphaPicture(data, "spark.bmp", ThreePixels());
    const DataFile* level = data.Find("SPARK_mm00.BMP");
    const DataFile* companion = data.Find("spark_MM00_A.bmp");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(companion, nullptr);
    auto alpha = DecodeImage(companion->bytes, ImageType::Bmp);
    ASSERT_TRUE(alpha.has_value());
    EXPECT_EQ(alpha->Pixel(0, 0).r, 255);
    EXPECT_EQ(alpha->Pixel(1, 0).r, 128);
    EXPECT_EQ(alpha->Pixel(2, 0).r, 0);

    DataSet png;
    AddAlphaPicture(png, "spark.png", ThreePixels());
    EXPECT_EQ(png.Count(), 1u) << "a PNG level carries its own alpha and needs no companion";
}

}  // namespace
}  // namespace mkdata

namespace mkdata {
namespace {

// With a packer, archive files without a folder part go into data.grp and everything else lies loose.
TEST(DataSetPlacement, PackerTakesOnlyArchiveFilesWithoutAFolder) {
    // Files added without a Placement are packing candidates; files added as Loose are never
    // handed to the packer.
    DataSet data;
    data.Add("objects.dat", std::string_view("catalogue"));
    data.Add("font05.dat", std::string_view("font"));
    data.Add("options.ini", std::string_view("[Options]"), Placement::Loose);
    data.Add("sound\\menu01.ogg", std::string_view("music"), Placement::Loose);
    data.Add("levels/level01.dat", std::string_view("level"));  // archive wanted, but it has a folder

    struct Case {
        bool withPacker;
        std::vector<std::string> loose;
        std::vector<std::string> absent;
    };
    // Without a packer every file lies loose and no data.grp is written. The backslash in
    // "sound\\menu01.ogg" is expected on disk as a folder separator.
    const Case cases[] = {
        {false,
         {"objects.dat", "font05.dat", "options.ini", "sound/menu01.ogg", "levels/level01.dat"},
         {"data.grp"}},
        {true,
         {"data.grp", "options.ini", "sound/menu01.ogg", "levels/level01.dat"},
         {"objects.dat", "font05.dat"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::vector<std::string> packed;
        // The packer records the names it receives and joins their bytes. font05.dat is expected
        // before objects.dat, the reverse of the order they were added.
        ArchivePacker pack = [&](const std::vector<const DataFile*>& files) {
            std::vector<uint8_t> out;
            for (const DataFile* f : files) {
                packed.push_back(f->name);
                out.insert(out.end(), f->bytes.begin(), f->bytes.end());
            }
            return std::optional<std::vector<uint8_t>>(out);
        };
        // A default-constructed ArchivePacker stands for no packer.
        ASSERT_TRUE(data.WriteTo(folder.Path(), c.withPacker ? pack : ArchivePacker()));
        for (const std::string& name : c.loose)
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Path()) / name)) << name;
        for (const std::string& name : c.absent)
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()) / name)) << name;
        if (c.withPacker) {
            EXPECT_EQ(packed, (std::vector<std::string>{"font05.dat", "objects.dat"}));
        }
    }

    // A packer that fails fails the write.
    TempFolder folder;
    // A packer that returns an empty optional makes WriteTo return false.
    EXPECT_FALSE(data.WriteTo(folder.Path(), [](const std::vector<const DataFile*>&) {
        return std::optional<std::vector<uint8_t>>();
    }));
}

}  // namespace
}  // namespace mkdata
