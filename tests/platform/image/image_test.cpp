// Name rules, pixel access, hand-built files for the corners the converter does not write, and round trips
// through every encoder.
#include "platform/image/image.h"

#include <gtest/gtest.h>

#include "image_test_support.h"
#include "platform/byte_io.h"

namespace {

using namespace image_test;

struct NameCase {
    const char* name;
    ImageType load;
    ImageType save;
    size_t extensionAt;
    const char* extension;
};

TEST(ImageNameTest, TypeAndExtensionFollowTheGamesOrder) {
    constexpr size_t npos = std::string_view::npos;
    const NameCase cases[] = {
        {"tree.bmp", ImageType::Bmp, ImageType::Bmp, 4, ".BMP"},
        {"Photo.Jpeg", ImageType::Jpeg, ImageType::Jpeg, 5, ".JPEG"},
        {"a.jpg", ImageType::Jpeg, ImageType::Jpeg, 1, ".JPG"},
        {"anim.gif", ImageType::Gif, ImageType::Gif, 4, ".GIF"},
        {"font05_mm00.png", ImageType::Png, ImageType::Bmp, 11, ".PNG"},
        {"sky.tga", ImageType::Tga, ImageType::Tga, 3, ".TGA"},
        {"old.pcx", ImageType::Pcx, ImageType::Pcx, 3, ".PCX"},
        {"scan.tif", ImageType::Tiff, ImageType::Bmp, npos, ""},
        {"noextension", ImageType::Bmp, ImageType::Bmp, npos, ""},
        // Several extensions in one name: the type takes TGA and PCX before PNG, the derived names PNG first.
        {"x.png.tga", ImageType::Tga, ImageType::Tga, 1, ".PNG"},
        {"x.pcx.png", ImageType::Pcx, ImageType::Pcx, 5, ".PNG"},
        {"x.bmp.gif", ImageType::Gif, ImageType::Gif, 5, ".GIF"},
        {"sound\\Mouse01_PART00.Bmp", ImageType::Bmp, ImageType::Bmp, 20, ".BMP"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.load, ImageTypeFromName(c.name));
        EXPECT_EQ(c.save, ImageTypeForSaving(c.name));
        const ImageExtension ext = FindImageExtension(c.name);
        EXPECT_EQ(c.extensionAt, ext.position);
        EXPECT_EQ(std::string_view(c.extension), ext.extension);
    }
}

TEST(ImageNameTest, JpegIsFoundAsJpgFirstWhenBothCouldMatch) {
    // ".JPEG" never contains ".JPG", so the long form is found by its own entry.
    EXPECT_EQ(".JPEG", FindImageExtension("photo.jpeg").extension);
    EXPECT_EQ(5u, FindImageExtension("photo.jpeg").position);
}

TEST(ImageTest, PixelAccessIsTopDownAndBoundsChecked) {
    Image image = Image::Blank(3, 2);
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ((ImageColor{0, 0, 0, 255}), image.Pixel(2, 1));
    image.SetPixel(2, 1, {1, 2, 3, 4});
    EXPECT_EQ((ImageColor{1, 2, 3, 4}), image.Pixel(2, 1));
    EXPECT_EQ(1, image.rgba[(1 * 3 + 2) * 4]);
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, 2}, std::pair{0, -1}}) {
        EXPECT_EQ(ImageColor{}, image.Pixel(x, y)) << x << "," << y;
        image.SetPixel(x, y, {9, 9, 9, 9});  // ignored
    }
    EXPECT_FALSE(Image::Blank(0, 5).IsValid());
    EXPECT_FALSE(Image::Blank(kMaxImageSide + 1, 1).IsValid());
    EXPECT_FALSE(image.AlphaValid());
    image.paletteHasAlpha = true;
    EXPECT_TRUE(image.AlphaValid());
}

TEST(ImageTest, TypeFromBytes) {
    const std::pair<std::vector<uint8_t>, ImageType> cases[] = {
        {{0x89, 'P', 'N', 'G', 13, 10}, ImageType::Png},
        {{0xFF, 0xD8, 0xFF, 0xE0}, ImageType::Jpeg},
        {{'G', 'I', 'F', '8', '9', 'a'}, ImageType::Gif},
        {{'B', 'M', 0, 0}, ImageType::Bmp},
        {{'I', 'I', 42, 0}, ImageType::Tiff},
        {{'M', 'M', 0, 42}, ImageType::Tiff},
        {{0, 0, 2, 0}, ImageType::Unknown},
        {{}, ImageType::Unknown},
    };
    for (const auto& [bytes, type] : cases) EXPECT_EQ(type, ImageTypeFromBytes(bytes));
    EXPECT_FALSE(DecodeImage(std::vector<uint8_t>{0, 0, 2, 0}, ImageType::Unknown).has_value());
}

// A 2 x 2 TGA of one type and depth, pixels given in file order.
std::vector<uint8_t> TinyTga(uint8_t bits, uint8_t descriptor, const std::vector<uint8_t>& pixels) {
    ByteWriter out;
    for (uint8_t b : {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}) out.U8(b);
    out.U16(2);
    out.U16(2);
    out.U8(bits);
    out.U8(descriptor);
    out.Write(pixels.data(), pixels.size());
    return out.Bytes();
}

TEST(ImageTest, TgaSixteenBitOriginsAndUnusedAlpha) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        ImageColor topLeft, topRight;
        bool hasAlpha;
    };
    // 16-bit values: 0x7C00 red, 0x03E0 green, 0x001F blue, 0x8000 the alpha bit.
    const std::vector<uint8_t> sixteen = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0xFF};
    const Case cases[] = {
        {"BottomLeftNoAlphaBits", TinyTga(16, 0x00, sixteen), {0, 0, 255, 255}, {255, 255, 255, 255}, false},
        {"TopLeft", TinyTga(16, 0x20, sixteen), {255, 0, 0, 255}, {0, 255, 0, 255}, false},
        {"TopRight", TinyTga(16, 0x30, sixteen), {0, 255, 0, 255}, {255, 0, 0, 255}, false},
        {"TopLeftAlphaBit", TinyTga(16, 0x21, sixteen), {255, 0, 0, 0}, {0, 255, 0, 0}, true},
        {"ThirtyTwoAllZeroAlphaIsOpaque",
         TinyTga(32, 0x28, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0}),
         {3, 2, 1, 255},
         {6, 5, 4, 255},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Image> image = DecodeImage(c.file, ImageType::Tga);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(c.topLeft, image->Pixel(0, 0));
        EXPECT_EQ(c.topRight, image->Pixel(1, 0));
        EXPECT_EQ(c.hasAlpha, image->hasAlpha);
    }
}

TEST(ImageTest, BmpThirtyTwoBitAlphaKeptOnlyWhenUsed) {
    Image clear = Gradient(3, 2, false);
    for (size_t i = 3; i < clear.rgba.size(); i += 4) clear.rgba[i] = 0;
    clear.hasAlpha = true;
    std::optional<Image> back = DecodeImage(EncodeBmp(clear, true), ImageType::Bmp);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->hasAlpha);
    for (size_t i = 3; i < back->rgba.size(); i += 4) ASSERT_EQ(255, back->rgba[i]);

    clear.rgba[3] = 1;
    back = DecodeImage(EncodeBmp(clear, true), ImageType::Bmp);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->hasAlpha);
    EXPECT_EQ(clear.rgba, back->rgba);
}

struct RoundTripCase {
    const char* name;
    ImageType type;
    bool withAlpha;
    int tolerance;
    bool alphaSurvives;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ImageRoundTripTest, EncodeThenDecodeGivesThePictureBack) {
    const RoundTripCase& c = GetParam();
    for (auto [w, h] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{33, 17}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Image image = Gradient(w, h, c.withAlpha);
        std::optional<std::vector<uint8_t>> bytes = EncodeImage(image, c.type);
        ASSERT_TRUE(bytes.has_value() && !bytes->empty());
        std::optional<Image> back = DecodeImage(*bytes, c.type);
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(w, back->width);
        ASSERT_EQ(h, back->height);
        EXPECT_EQ(c.alphaSurvives, back->hasAlpha);
        int worst = 0;
        for (size_t i = 0; i < image.rgba.size(); ++i) {
            const int want = (i % 4 == 3 && !c.alphaSurvives) ? 255 : image.rgba[i];
            worst = std::max(worst, std::abs(want - int(back->rgba[i])));
        }
        EXPECT_LE(worst, c.tolerance);
    }
}

const RoundTripCase kRoundTrips[] = {
    {"Png", ImageType::Png, false, 0, false},
    {"PngAlpha", ImageType::Png, true, 0, true},
    {"Bmp", ImageType::Bmp, true, 0, false},
    {"Tga", ImageType::Tga, false, 0, false},
    {"TgaAlpha", ImageType::Tga, true, 0, true},
    {"Pcx", ImageType::Pcx, false, 0, false},
    // Lossy, with colour halved in each direction: steep tiny gradients move by up to a quarter.
    {"Jpeg", ImageType::Jpeg, false, 64, false},
};

INSTANTIATE_TEST_SUITE_P(Encoders, ImageRoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A picture of `colours` colours over 13 x 21 pixels (an odd width, so packed rows end part-way through a
// byte), every colour used; `translucent` of them with alpha below 255.
Image FewColours(int colours, int translucent, bool hasAlpha) {
    Image image = Image::Blank(13, 21);
    image.hasAlpha = hasAlpha;
    for (int i = 0; i < 13 * 21; ++i) {
        const int c = i % colours;
        image.SetPixel(i % 13, i / 13,
                       {static_cast<uint8_t>(c * 37), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(255 - c),
                        static_cast<uint8_t>(c < translucent ? c * 3 : 255)});
    }
    return image;
}

struct FewColoursCase {
    const char* name;
    int colours;
    int translucent;
    bool hasAlpha;
    int depth;  // 0: not a palette file
};

TEST(ImageTest, FewColourPngDecodesToTheSamePixels) {
    const FewColoursCase cases[] = {
        {"one transparent colour", 1, 1, true, 1},
        {"two opaque colours", 2, 0, true, 1},
        {"three, one translucent", 3, 1, true, 2},
        {"five", 5, 2, true, 4},
        {"seventeen", 17, 17, true, 8},
        {"a full palette", 256, 100, true, 8},
        {"no alpha of its own: the alpha bytes do not count", 4, 4, false, 2},
        {"one colour too many", 257, 0, true, 0},
    };
    for (const FewColoursCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Image image = FewColours(c.colours, c.translucent, c.hasAlpha);
        const std::vector<uint8_t> bytes = EncodePngFewColours(image);
        ASSERT_GT(bytes.size(), 26u);
        if (c.depth == 0) {
            EXPECT_EQ(EncodePng(image), bytes);
            continue;
        }
        EXPECT_EQ(3, bytes[25]);  // colour type: palette
        EXPECT_EQ(c.depth, bytes[24]);
        std::optional<Image> back = DecodeImage(bytes, ImageType::Png);
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(image.width, back->width);
        ASSERT_EQ(image.height, back->height);
        // Alpha counts where the picture has some below 255; fully opaque pictures read the same either way.
        EXPECT_EQ(c.hasAlpha && c.translucent > 0, back->AlphaValid());
        auto seen = [](const Image& picture, int x, int y) {
            ImageColor p = picture.Pixel(x, y);
            if (!picture.AlphaValid()) p.a = 255;
            return p;
        };
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) ASSERT_EQ(seen(image, x, y), seen(*back, x, y)) << x << "," << y;
        EXPECT_EQ(back->rgba, DecodeImage(EncodePng(image), ImageType::Png)->rgba);
    }
    EXPECT_TRUE(EncodePngFewColours(Image{}).empty());
}

TEST(ImageTest, EncodersRefuseWhatTheyCannotWrite) {
    const Image empty;
    EXPECT_TRUE(EncodePng(empty).empty());
    EXPECT_TRUE(EncodeBmp(empty, false).empty());
    EXPECT_FALSE(EncodeImage(empty, ImageType::Png).has_value());
    EXPECT_FALSE(EncodeImage(Gradient(2, 2, false), ImageType::Gif).has_value());
    EXPECT_FALSE(EncodeImage(Gradient(2, 2, false), ImageType::Tiff).has_value());
}

}  // namespace

namespace {

// A picture whose pixels all differ, so a row or channel read from the wrong place shows.
Image Gradient(int width, int height) {
    Image image = Image::Blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13),
                            static_cast<uint8_t>(x + y * 3), 255});
    return image;
}

// A 24-bit file stored top-down: the rows of a bottom-up one reversed, the height negated.
std::vector<uint8_t> TopDown(std::vector<uint8_t> bytes, int height) {
    const uint32_t offset = bytes[10] | (bytes[11] << 8) | (bytes[12] << 16) | (bytes[13] << 24);
    const size_t stride = (bytes.size() - offset) / static_cast<size_t>(height);
    std::vector<uint8_t> rows(bytes.begin() + offset, bytes.end());
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.begin() + static_cast<ptrdiff_t>(stride * (height - 1 - y)), stride,
                    bytes.begin() + static_cast<ptrdiff_t>(offset + stride * y));
    const int32_t negative = -height;
    std::memcpy(bytes.data() + 22, &negative, 4);
    return bytes;
}

}  // namespace

// The in-place rows of a 24-bit bitmap read the colours the decoder gives, whichever way its rows run and
// whatever padding they carry; a file the view cannot read in place is left to the decoder.
TEST(BmpRowsTest, InPlaceRowsMatchTheDecoder) {
    for (int width : {1, 3, 4, 7}) {
        const int height = 5;
        const Image picture = Gradient(width, height);
        const std::vector<uint8_t> bottomUp = EncodeBmp(picture, false);
        for (const std::vector<uint8_t>& bytes : {bottomUp, TopDown(bottomUp, height)}) {
            const std::optional<BmpBgrRows> rows = ViewBgrBmp(bytes);
            const std::optional<Image> decoded = DecodeImage(bytes, ImageType::Bmp);
            ASSERT_TRUE(rows && decoded) << "width " << width;
            ASSERT_EQ(rows->width, width);
            ASSERT_EQ(rows->height, height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const uint8_t* p = rows->Row(y) + x * 3;
                    EXPECT_EQ((ImageColor{p[2], p[1], p[0], 255}), decoded->Pixel(x, y))
                        << "width " << width << " at " << x << ", " << y;
                }
            }
        }
    }
}

TEST(BmpRowsTest, OnlyWholeUncompressedTwentyFourBitFilesAreViewed) {
    const std::vector<uint8_t> bytes = EncodeBmp(Gradient(3, 4), false);
    // The last row may lack its padding (the decoder takes it too); one byte less is damaged.
    std::vector<uint8_t> unpadded(bytes.begin(), bytes.end() - 3);
    EXPECT_TRUE(ViewBgrBmp(unpadded));
    EXPECT_TRUE(DecodeImage(unpadded, ImageType::Bmp));
    unpadded.pop_back();
    EXPECT_FALSE(ViewBgrBmp(unpadded));
    EXPECT_FALSE(DecodeImage(unpadded, ImageType::Bmp));

    EXPECT_FALSE(ViewBgrBmp(EncodeBmp(Gradient(3, 4), true)));  // 32 bits a pixel
    std::vector<uint8_t> rle = bytes;
    rle[30] = 1;  // run-length compression
    EXPECT_FALSE(ViewBgrBmp(rle));
    EXPECT_FALSE(ViewBgrBmp(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20)));
    EXPECT_FALSE(ViewBgrBmp(std::vector<uint8_t>{}));
}

namespace {

// A run-length bitmap of 4 or 8 bits a pixel over a grey palette (index i is i * 16) and the given codes.
std::vector<uint8_t> RunLengthBmp(int width, int height, int bits, const std::vector<uint8_t>& codes) {
    const uint32_t entries = 1u << bits;
    const uint32_t offset = 14 + 40 + entries * 4;
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(offset + static_cast<uint32_t>(codes.size()));
    out.U32(0);
    out.U32(offset);
    out.U32(40);
    out.I32(width);
    out.I32(height);
    out.U16(1);
    out.U16(static_cast<uint16_t>(bits));
    out.U32(bits == 8 ? 1 : 2);
    out.U32(static_cast<uint32_t>(codes.size()));
    out.I32(2835);
    out.I32(2835);
    out.U32(0);
    out.U32(0);
    for (uint32_t i = 0; i < entries; ++i) {
        const auto grey = static_cast<uint8_t>(i * 16);
        out.U8(grey);
        out.U8(grey);
        out.U8(grey);
        out.U8(0);
    }
    out.Write(codes.data(), codes.size());
    return std::move(out.Bytes());
}

struct RunLengthCase {
    const char* name;
    int width, height, bits;
    std::vector<uint8_t> codes;
    std::vector<const char*> rows;  // top-down, a hexadecimal palette index a pixel; empty when refused
};

// Runs, absolute runs with their word padding, deltas and early end codes; pixels the codes pass over take
// index 0, and those coded over a row's padding (as some encoders write it) are dropped. A stream that stops
// short of its end, or a code that leaves its padded row or the picture, is damaged.
TEST(BmpRunLengthTest, CodesDecodeAndDamagedStreamsAreRefused) {
    const RunLengthCase cases[] = {
        {"RunsAndEndOfLine", 3, 2, 8, {3, 5, 0, 0, 2, 7, 1, 8, 0, 1}, {"778", "555"}},
        {"AbsoluteRunPaddedToAWord", 4, 1, 8, {0, 3, 1, 2, 3, 0, 1, 9, 0, 1}, {"1239"}},
        {"DeltaAndEndLeaveIndexZero", 4, 3, 8, {1, 1, 0, 2, 2, 1, 1, 2, 0, 1}, {"0000", "0002", "1000"}},
        {"OnlyAnEndCode", 2, 2, 8, {0, 1}, {"00", "00"}},
        {"LastRowFilledWithoutEndCode", 2, 2, 8, {2, 3, 0, 0, 2, 4}, {"44", "33"}},
        {"LastEndOfLineWithoutEndCode", 2, 2, 8, {2, 3, 0, 0, 2, 4, 0, 0}, {"44", "33"}},
        {"RunTailPastItsRowDropped", 2, 1, 8, {3, 9, 0, 1}, {"99"}},
        {"RunsOverTheRowPaddingDropped", 3, 1, 8, {3, 5, 1, 6, 0, 1}, {"555"}},
        {"FourBitRunsOverTheRowPaddingDropped", 5, 1, 4, {5, 0x12, 3, 0x44, 0, 1}, {"12121"}},
        {"FourBitCodes", 5, 2, 4, {5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1}, {"34567", "12121"}},
        {"StopsBeforeItsEnd", 2, 2, 8, {2, 3}, {}},
        {"LastRowHalfFilled", 2, 2, 8, {2, 3, 0, 0, 1, 3}, {}},
        {"CutInsideAnAbsoluteRun", 4, 1, 8, {0, 4, 1, 2}, {}},
        {"RunStartsPastItsRowPadding", 2, 2, 8, {4, 3, 1, 4, 0, 1}, {}},
        {"FourBitRunStartsPastItsRowPadding", 5, 2, 4, {8, 0x12, 1, 0x44, 0, 1}, {}},
        {"DeltaPastTheLastRow", 2, 2, 8, {0, 2, 0, 2, 0, 1}, {}},
        {"DeltaPastTheRowPadding", 2, 2, 8, {0, 2, 5, 0, 0, 1}, {}},
    };
    for (const RunLengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Image> image = DecodeImage(RunLengthBmp(c.width, c.height, c.bits, c.codes),
                                                       ImageType::Bmp);
        if (c.rows.empty()) {
            EXPECT_FALSE(image.has_value());
            continue;
        }
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(c.width, image->width);
        ASSERT_EQ(static_cast<int>(c.rows.size()), image->height);
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const char digit = c.rows[y][x];
                const auto grey = static_cast<uint8_t>(16 * (digit <= '9' ? digit - '0' : digit - 'a' + 10));
                EXPECT_EQ((ImageColor{grey, grey, grey, 255}), image->Pixel(x, y)) << x << ", " << y;
            }
        }
    }
}

}  // namespace
