// Pictures written by the system's converter, in every format and variant the decoders claim, must decode to
// the same pixels the converter itself reads from the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "image_test_support.h"
#include "platform/image/image.h"

namespace {

using namespace image_test;

// A kNo or kYes value is compared with the decoder's own boolean by ExpectFlag, while kAny turns
// that check off for the case.
enum Flag { kNo = 0, kYes = 1, kAny = 2 };

// One parameter row. `source` picks one of the two PNGs made in SetUpTestSuite, `options` is
// pasted into the converter command, and `file` is split at its first colon into a converter
// prefix and the name used on disk.
struct ReferenceCase {
    const char* name;
    const char* source;   // "rose" (opaque colour) or "rosea" (with graded alpha)
    const char* options;  // converter options between the source and the output
    const char* file;     // output, with an optional format prefix the converter understands
    // Passed unchanged to DecodeImage; the sniffed case passes Unknown.
    ImageType type;
    int tolerance = 0;  // largest difference allowed in any channel
    // The three flags default to kAny, so only the cases that set a flag check it.
    Flag hasAlpha = kAny;
    Flag indexed = kAny;
    Flag paletteHasAlpha = kAny;
    bool topDown = false;  // rewrite the bottom-up BMP the converter made as a top-down one
};

// gtest prints the parameter through this overload, so a failing case is shown by its name instead
// of a dump of the struct's bytes.
void PrintTo(const ReferenceCase& c, std::ostream* os) {
    *os << c.name;
}

// Turns a bottom-up BMP into the same picture stored top-down (negative height, rows reversed).
bool MakeTopDown(std::vector<uint8_t>& bmp) {
    // 54 bytes is the 14-byte file header plus the 40-byte info header; every field read below
    // lies within them.
    if (bmp.size() < 54) return false;
    // Reads a little-endian 32-bit value from the byte offset `at`.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24);
    };
    // The standard BMP offsets: 10 holds the pixel data offset, 18 the width, 22 the signed height
    // and 28 the bits per pixel.
    const uint32_t offset = u32(10);
    const int32_t width = static_cast<int32_t>(u32(18)), height = static_cast<int32_t>(u32(22));
    const int bits = bmp[28] | bmp[29] << 8;
    // Rows are padded to a multiple of 4 bytes. Width 70 at 24 bits gives (1680 + 31) / 32 = 53
    // words, so 212 bytes, which is 210 bytes of pixels plus 2 of padding.
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // A height of zero or below means the file is already top-down, and a file too short for all
    // its rows would be swapped out of bounds; returning false makes the caller's ASSERT fail.
    if (height <= 0 || offset + stride * height > bmp.size()) return false;
    // Swaps row y with its mirror row. With height 46, rows 0 to 22 trade places with rows 45 to
    // 23; with an odd height the middle row stays where it is.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(bmp.begin() + offset + stride * y, bmp.begin() + offset + stride * (y + 1),
                         bmp.begin() + offset + stride * (height - 1 - y));
    }
    // The height is stored as -height in two's complement, byte by byte in little-endian order;
    // the negative sign is what marks the rows as running top-down.
    const uint32_t negative = static_cast<uint32_t>(-height);
    for (int i = 0; i < 4; ++i) bmp[22 + i] = static_cast<uint8_t>(negative >> (8 * i));
    return true;
}

// The static members are shared by every parameter and are built once per suite, so the converter
// runs only once to make the two source pictures.
class ImageReferenceTest : public ::testing::TestWithParam<ReferenceCase> {
protected:
    // An empty path means no converter is installed. In that case the function returns before
    // creating the scratch folder, and each test skips before it reads scratch_.
    static void SetUpTestSuite() {
        converter_ = new std::string(ConverterPath());
        if (converter_->empty()) return;
        scratch_ = new ScratchFolder();
        const std::string dir = scratch_->Path().string();
        // && stops at the first failure, so the alpha picture is not made if rose.png fails. The
        // failure is reported by each test's ASSERT rather than here. The alpha channel of rosea
        // rises with x + y, from 0 at the top-left toward opaque at the bottom-right.
        sourcesReady_ =
            RunCapture(*converter_ + " rose: " + dir + "/rose.png").has_value() &&
            RunCapture(*converter_ + " rose: -alpha set -channel A -fx \"(i+j)/(w+h)\" +channel " + dir +
                       "/rosea.png")
                .has_value();
    }
    // delete on a null pointer does nothing, so this also works when SetUpTestSuite returned early
    // without a scratch folder.
    static void TearDownTestSuite() {
        delete scratch_;
        delete converter_;
        scratch_ = nullptr;
        converter_ = nullptr;
    }

    static std::string* converter_;
    static ScratchFolder* scratch_;
    static bool sourcesReady_;
};

std::string* ImageReferenceTest::converter_ = nullptr;
ScratchFolder* ImageReferenceTest::scratch_ = nullptr;
bool ImageReferenceTest::sourcesReady_ = false;

// The `what` label names the flag that failed, since all three checks share one message shape.
void ExpectFlag(Flag want, bool got, const char* what) {
    if (want != kAny) {
        EXPECT_EQ(want == kYes, got) << what;
    }
}

// Each case has the converter write the file, reads it back through the converter as raw RGBA,
// decodes the same bytes, and compares the two channel by channel.
TEST_P(ImageReferenceTest, DecodesLikeTheConverterReadsIt) {
    const ReferenceCase& c = GetParam();
    // A missing converter skips the case, while a converter that fails to make the sources fails
    // it.
    if (converter_->empty()) GTEST_SKIP() << "no picture converter installed";
    ASSERT_TRUE(sourcesReady_) << "could not make the source pictures";
    const std::string dir = scratch_->Path().string();
    std::string file = c.file;
    // For "PNG24:rgb.png" the prefix is "PNG24:" and the plain name is "rgb.png"; for "grey.png"
    // the prefix is empty. Only converter commands get the prefix, and the file on disk uses the
    // plain name.
    const size_t colon = file.find(':');
    const std::string plainName = colon == std::string::npos ? file : file.substr(colon + 1);
    const std::string prefix = colon == std::string::npos ? "" : file.substr(0, colon + 1);
    const std::string path = dir + "/" + plainName;
    ASSERT_TRUE(
        RunCapture(*converter_ + " " + dir + "/" + c.source + ".png " + c.options + " " + prefix + path))
        << "converter could not write " << c.file;
    // After the top-down rewrite the file is written back, so the converter's read-back and the
    // decoder both see the same rewritten bytes.
    std::vector<uint8_t> bytes = ReadFile(path);
    if (c.topDown) {
        ASSERT_TRUE(MakeTopDown(bytes));
        WriteFile(path, bytes);
    }

    // The converter keeps a TGA's origin as a property; auto-orient applies it as a viewer would.
    auto want = RunCapture(*converter_ + " " + prefix + path + "[0] -auto-orient -depth 8 rgba:-");
    // The converter's output is the reference: 8 bits per channel, RGBA order, the first frame
    // only, and the orientation applied.
    ASSERT_TRUE(want.has_value()) << "converter could not read back " << c.file;

    // DecodeImage fills `error` when it fails, and the ASSERT prints it.
    std::string error;
    std::optional<Image> got = DecodeImage(bytes, c.type, &error);
    ASSERT_TRUE(got.has_value()) << error;
    // The source picture is 70 by 46, and no case's options change its size.
    ASSERT_EQ(70, got->width);
    ASSERT_EQ(46, got->height);
    // Both buffers hold 4 bytes per pixel, 70 * 46 * 4 = 12880, so the loop below can index them
    // in step.
    ASSERT_EQ(want->size(), got->rgba.size());
    int worst = 0, mismatches = 0;
    for (size_t i = 0; i < want->size(); i += 4) {
        // When both sides have alpha 0 the pixel is invisible, so its colour is left unchecked; k
        // starts at 3 and only alpha is compared.
        const bool bothClear = (*want)[i + 3] == 0 && got->rgba[i + 3] == 0;
        for (size_t k = bothClear ? 3 : 0; k < 4; ++k) {
            const int diff = std::abs(int((*want)[i + k]) - int(got->rgba[i + k]));
            worst = std::max(worst, diff);
            // The counter grows only for channels over tolerance, because && short-circuits. Only
            // the first three are reported, to keep the output short, while `worst` still covers
            // every channel.
            if (diff > c.tolerance && mismatches++ < 3) {
                // i / 4 is the pixel index in a 70-wide picture. For example, i = 288 is pixel 72,
                // which reports as x = 2, y = 1.
                ADD_FAILURE() << "pixel " << i / 4 % 70 << "," << i / 4 / 70 << " channel " << k << ": want "
                              << int((*want)[i + k]) << " got " << int(got->rgba[i + k]);
            }
        }
    }
    // Gives one summary line with the largest difference found, on top of the at most three
    // individual failures reported above.
    EXPECT_LE(worst, c.tolerance);
    // The flags are checked only after the pixels, so a pixel mismatch is reported even when a
    // flag is also wrong.
    ExpectFlag(c.hasAlpha, got->hasAlpha, "hasAlpha");
    ExpectFlag(c.indexed, got->indexed, "indexed");
    ExpectFlag(c.paletteHasAlpha, got->paletteHasAlpha, "paletteHasAlpha");
}

// clang-format off
const ReferenceCase kCases[] = {
    {.name = "PngRgb", .source = "rose", .options = "", .file = "PNG24:rgb.png", .type = ImageType::Png,
     .hasAlpha = kNo, .indexed = kNo},
    {.name = "PngRgba", .source = "rosea", .options = "", .file = "PNG32:rgba.png", .type = ImageType::Png,
     .hasAlpha = kYes, .indexed = kNo},
    {.name = "PngRgb16", .source = "rose", .options = "-depth 16", .file = "PNG48:rgb16.png",
     .type = ImageType::Png, .hasAlpha = kNo},
    {.name = "PngRgba16", .source = "rosea", .options = "-depth 16", .file = "PNG64:rgba16.png",
     .type = ImageType::Png, .hasAlpha = kYes},
    {.name = "PngPalette", .source = "rose", .options = "-colors 200", .file = "PNG8:pal.png",
     .type = ImageType::Png, .hasAlpha = kNo, .indexed = kYes, .paletteHasAlpha = kNo},
    {.name = "PngPaletteTransparency", .source = "rosea", .options = "-channel A -threshold 50% +channel",
     .file = "PNG8:paltrns.png", .type = ImageType::Png, .indexed = kYes, .paletteHasAlpha = kYes},
    {.name = "PngGrey", .source = "rose", .options = "-colorspace Gray", .file = "grey.png",
     .type = ImageType::Png, .hasAlpha = kNo, .indexed = kNo},
    {.name = "PngGreyAlpha", .source = "rosea", .options = "-colorspace Gray", .file = "greya.png",
     .type = ImageType::Png, .hasAlpha = kYes},
    {.name = "PngTwoColours", .source = "rose", .options = "-monochrome", .file = "mono.png",
     .type = ImageType::Png, .hasAlpha = kNo},
    {.name = "PngTwoColoursInterlaced", .source = "rose", .options = "-monochrome -interlace PNG",
     .file = "monointer.png", .type = ImageType::Png, .hasAlpha = kNo},
    {.name = "PngPaletteInterlaced", .source = "rosea",
     .options = "-channel A -threshold 50% +channel -interlace PNG", .file = "PNG8:palinter.png", .type = ImageType::Png, .indexed = kYes, .paletteHasAlpha = kYes},
    {.name = "PngInterlaced", .source = "rosea", .options = "-interlace PNG", .file = "PNG32:inter.png",
     .type = ImageType::Png, .hasAlpha = kYes},
    {.name = "Jpeg", .source = "rose", .options = "-quality 85", .file = "colour.jpg", .type = ImageType::Jpeg,
     .tolerance = 3, .hasAlpha = kNo},
    {.name = "JpegGrey", .source = "rose", .options = "-colorspace Gray", .file = "grey.jpg",
     .type = ImageType::Jpeg, .tolerance = 3, .hasAlpha = kNo},
    {.name = "JpegProgressive", .source = "rose", .options = "-interlace JPEG", .file = "prog.jpg",
     .type = ImageType::Jpeg, .tolerance = 3},
    {.name = "Gif", .source = "rose", .options = "", .file = "plain.gif", .type = ImageType::Gif,
     .indexed = kYes, .paletteHasAlpha = kNo},
    {.name = "GifTransparent", .source = "rosea", .options = "-channel A -threshold 50% +channel",
     .file = "clear.gif", .type = ImageType::Gif, .indexed = kYes, .paletteHasAlpha = kYes},
    {.name = "GifInterlaced", .source = "rose", .options = "-interlace GIF", .file = "inter.gif",
     .type = ImageType::Gif, .indexed = kYes},
    {.name = "Bmp24", .source = "rose", .options = "", .file = "BMP3:b24.bmp", .type = ImageType::Bmp,
     .hasAlpha = kNo, .indexed = kNo},
    {.name = "Bmp24TopDown", .source = "rose", .options = "", .file = "BMP3:b24td.bmp", .type = ImageType::Bmp,
     .hasAlpha = kNo, .topDown = true},
    {.name = "Bmp8", .source = "rose", .options = "-type Palette", .file = "BMP3:b8.bmp",
     .type = ImageType::Bmp, .indexed = kYes},
    {.name = "Bmp8TopDown", .source = "rose", .options = "-type Palette -compress None",
     .file = "BMP3:b8td.bmp",
     .type = ImageType::Bmp, .indexed = kYes, .topDown = true},
    {.name = "Bmp8RunLength", .source = "rose", .options = "-type Palette -compress RLE", .file = "BMP3:b8rle.bmp",
     .type = ImageType::Bmp, .indexed = kYes},
    {.name = "Bmp4", .source = "rose", .options = "-colors 16 -type Palette", .file = "BMP3:b4.bmp",
     .type = ImageType::Bmp, .indexed = kYes},
    {.name = "Bmp1", .source = "rose", .options = "-monochrome", .file = "BMP3:b1.bmp", .type = ImageType::Bmp,
     .indexed = kYes},
    {.name = "Bmp16BitFields", .source = "rose", .options = "-define bmp:subtype=RGB565", .file = "b16.bmp",
     .type = ImageType::Bmp, .hasAlpha = kNo},
    {.name = "Bmp32BitFieldsAlpha", .source = "rosea", .options = "", .file = "b32.bmp", .type = ImageType::Bmp,
     .hasAlpha = kYes},
    {.name = "Bmp32PlainAlpha", .source = "rosea", .options = "-define bmp3:alpha=true", .file = "BMP3:b32p.bmp",
     .type = ImageType::Bmp, .hasAlpha = kYes},
    {.name = "Bmp32PlainAlphaTopDown", .source = "rosea", .options = "-define bmp3:alpha=true",
     .file = "BMP3:b32ptd.bmp", .type = ImageType::Bmp, .hasAlpha = kYes, .topDown = true},
    {.name = "Tga24", .source = "rose", .options = "", .file = "t24.tga", .type = ImageType::Tga,
     .hasAlpha = kNo, .indexed = kNo},
    {.name = "Tga32", .source = "rosea", .options = "", .file = "t32.tga", .type = ImageType::Tga,
     .hasAlpha = kYes},
    {.name = "Tga24TopLeft", .source = "rose", .options = "-orient TopLeft", .file = "t24tl.tga",
     .type = ImageType::Tga, .hasAlpha = kNo},
    {.name = "Tga24RunLength", .source = "rose", .options = "-compress RLE", .file = "t24rle.tga",
     .type = ImageType::Tga, .hasAlpha = kNo},
    {.name = "Tga32RunLengthTopLeft", .source = "rosea", .options = "-orient TopLeft -compress RLE",
     .file = "t32rle.tga", .type = ImageType::Tga, .hasAlpha = kYes},
    {.name = "TgaMapped", .source = "rose", .options = "-type Palette", .file = "tmap.tga",
     .type = ImageType::Tga, .indexed = kYes, .paletteHasAlpha = kNo},
    {.name = "TgaMappedRunLength", .source = "rose", .options = "-type Palette -compress RLE",
     .file = "tmaprle.tga", .type = ImageType::Tga, .indexed = kYes},
    {.name = "TgaGrey", .source = "rose", .options = "-colorspace Gray", .file = "tgrey.tga",
     .type = ImageType::Tga, .indexed = kNo},
    {.name = "TgaGreyRunLength", .source = "rose", .options = "-colorspace Gray -compress RLE",
     .file = "tgreyrle.tga", .type = ImageType::Tga, .indexed = kNo},
    {.name = "Pcx24", .source = "rose", .options = "", .file = "p24.pcx", .type = ImageType::Pcx,
     .hasAlpha = kNo, .indexed = kNo},
    {.name = "Pcx32", .source = "rosea", .options = "", .file = "p32.pcx", .type = ImageType::Pcx,
     .hasAlpha = kYes},
    {.name = "Pcx8", .source = "rose", .options = "-type Palette", .file = "p8.pcx", .type = ImageType::Pcx,
     .indexed = kYes},
    {.name = "Tiff", .source = "rose", .options = "", .file = "plain.tif", .type = ImageType::Tiff,
     .hasAlpha = kNo},
    {.name = "TiffAlpha", .source = "rosea", .options = "", .file = "alpha.tif", .type = ImageType::Tiff,
     .hasAlpha = kYes},
    {.name = "TiffPalette", .source = "rose", .options = "-type Palette", .file = "pal.tif",
     .type = ImageType::Tiff, .tolerance = 1, .indexed = kYes},  // 16-bit palette entries, rounded to 8 bits
    {.name = "TiffLzw", .source = "rose", .options = "-compress LZW", .file = "lzw.tif", .type = ImageType::Tiff},
    {.name = "TiffDeflateGrey", .source = "rose", .options = "-colorspace Gray -compress Zip",
     .file = "zip.tif", .type = ImageType::Tiff},
    // Layouts the plain row reader leaves to libtiff's RGBA reader, read a band of rows at a time.
    {.name = "TiffSixteenBitsInStrips", .source = "rose",
     .options = "-depth 16 -define tiff:rows-per-strip=5", .file = "strips16.tif", .type = ImageType::Tiff,
     .tolerance = 1},
    {.name = "TiffSixteenBitsTiled", .source = "rose",
     .options = "-depth 16 -define tiff:tile-geometry=16x16", .file = "tiles16.tif", .type = ImageType::Tiff,
     .tolerance = 1},
    {.name = "TiffSixteenBitsBottomUp", .source = "rose",
     .options = "-depth 16 -orient BottomRight -define tiff:rows-per-strip=7", .file = "bottom16.tif",
     .type = ImageType::Tiff, .tolerance = 1},
    {.name = "TiffBottomUp", .source = "rose", .options = "-orient BottomLeft", .file = "bottom.tif",
     .type = ImageType::Tiff},
    {.name = "SniffedFromBytes", .source = "rose", .options = "", .file = "sniffed.png",
     .type = ImageType::Unknown},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Formats, ImageReferenceTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
