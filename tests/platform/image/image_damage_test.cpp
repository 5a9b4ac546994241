// Damaged files: cut short at many points, or with sizes that are zero, negative, huge or too large for the
// bytes behind them. Every one must come back cleanly, never crash, hang or allocate beyond reason.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

#include "image_test_support.h"
#include "platform/image/image.h"

namespace {

using namespace image_test;

// A small valid file of each format our own encoders write, 4 pixels wide so BMP rows carry no padding.
std::vector<uint8_t> ValidFile(ImageType type) {
    Image image = Gradient(4, 6, type == ImageType::Png);
    if (type == ImageType::Bmp) return EncodeBmp(image, false);
    return EncodeImage(image, type).value_or(std::vector<uint8_t>{});
}

void PutLe(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}
void PutBe(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.at(at + i) = static_cast<uint8_t>(v >> (8 * (bytes - 1 - i)));
}

// Rewrites the PNG header's width and height and its check sum, so only the sizes are wrong.
void PatchPngSize(std::vector<uint8_t>& b, uint32_t width, uint32_t height) {
    PutBe(b, 16, width, 4);
    PutBe(b, 20, height, 4);
    PutBe(b, 29, static_cast<uint32_t>(crc32(0, b.data() + 12, 17)), 4);
}

// Finds the JPEG frame header and rewrites its height and width.
void PatchJpegSize(std::vector<uint8_t>& b, uint16_t width, uint16_t height) {
    for (size_t i = 2; i + 9 < b.size(); ++i) {
        if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
            PutBe(b, i + 5, height, 2);
            PutBe(b, i + 7, width, 2);
            return;
        }
    }
}

struct DamageCase {
    const char* name;
    ImageType type;
    std::function<void(std::vector<uint8_t>&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ImageDamageTest, FailsCleanly) {
    const DamageCase& c = GetParam();
    std::vector<uint8_t> bytes = ValidFile(c.type);
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(DecodeImage(bytes, c.type).has_value()) << "the undamaged file must decode";
    c.damage(bytes);
    std::string error;
    EXPECT_FALSE(DecodeImage(bytes, c.type, &error).has_value());
    EXPECT_FALSE(error.empty()) << "a failure should say why";
}

const DamageCase kDamage[] = {
    {"BmpZeroWidth", ImageType::Bmp, [](auto& b) { PutLe(b, 18, 0, 4); }},
    {"BmpNegativeWidth", ImageType::Bmp, [](auto& b) { PutLe(b, 18, static_cast<uint32_t>(-4), 4); }},
    {"BmpHugeWidth", ImageType::Bmp, [](auto& b) { PutLe(b, 18, 0x7FFFFFFF, 4); }},
    {"BmpMostNegativeHeight", ImageType::Bmp, [](auto& b) { PutLe(b, 22, 0x80000000u, 4); }},
    {"BmpLargeButShortOfData", ImageType::Bmp, [](auto& b) { PutLe(b, 18, 16000, 4); }},
    {"BmpOddDepth", ImageType::Bmp, [](auto& b) { PutLe(b, 28, 7, 2); }},
    {"BmpPixelsPastTheEnd", ImageType::Bmp, [](auto& b) { PutLe(b, 10, 0x7FFFFFF0, 4); }},
    {"BmpUnknownCompression", ImageType::Bmp, [](auto& b) { PutLe(b, 30, 9, 4); }},
    {"BmpHeaderSizeHuge", ImageType::Bmp, [](auto& b) { PutLe(b, 14, 0xFFFFFFFF, 4); }},
    {"TgaZeroHeight", ImageType::Tga, [](auto& b) { PutLe(b, 14, 0, 2); }},
    {"TgaLargestSize", ImageType::Tga, [](auto& b) { PutLe(b, 12, 0xFFFF, 2), PutLe(b, 14, 0xFFFF, 2); }},
    {"TgaRunLengthTooLargeForData", ImageType::Tga,
     [](auto& b) { b[2] = 10, PutLe(b, 12, 16000, 2), PutLe(b, 14, 16000, 2); }},
    {"TgaUnknownType", ImageType::Tga, [](auto& b) { b[2] = 4; }},
    {"TgaMappedWithoutMap", ImageType::Tga, [](auto& b) { b[2] = 1, b[16] = 8; }},
    {"TgaMapPastTheEnd", ImageType::Tga, [](auto& b) { b[1] = 1, PutLe(b, 5, 0xFFFF, 2), b[7] = 32; }},
    {"PcxEndBeforeStart", ImageType::Pcx, [](auto& b) { PutLe(b, 8, 0, 2), PutLe(b, 4, 5, 2); }},
    {"PcxLineTooShort", ImageType::Pcx, [](auto& b) { PutLe(b, 66, 1, 2); }},
    {"PcxHugeSize", ImageType::Pcx, [](auto& b) { PutLe(b, 8, 0xFFFF, 2), PutLe(b, 10, 0xFFFF, 2); }},
    {"PcxUnknownLayout", ImageType::Pcx, [](auto& b) { b[65] = 2; }},
    {"PngZeroWidth", ImageType::Png, [](auto& b) { PatchPngSize(b, 0, 6); }},
    {"PngHugeWidth", ImageType::Png, [](auto& b) { PatchPngSize(b, 0x7FFFFFFF, 6); }},
    {"PngLargeButShortOfData", ImageType::Png, [](auto& b) { PatchPngSize(b, 16000, 16000); }},
    {"PngBadChecksum", ImageType::Png, [](auto& b) { b[29] ^= 0xFF; }},
    {"PngNoSignature", ImageType::Png, [](auto& b) { b[1] = 'Q'; }},
    {"JpegZeroHeight", ImageType::Jpeg, [](auto& b) { PatchJpegSize(b, 4, 0); }},
    {"JpegLargeButShortOfData", ImageType::Jpeg, [](auto& b) { PatchJpegSize(b, 16000, 16000); }},
    {"JpegNoStartMarker", ImageType::Jpeg, [](auto& b) { b[1] = 0; }},
};

INSTANTIATE_TEST_SUITE_P(Headers, ImageDamageTest, ::testing::ValuesIn(kDamage),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Cutting a file anywhere must never crash. Our own readers and libpng refuse a file cut inside its data;
// libjpeg, like every JPEG viewer, may hand back the part it got, at the full size.
struct TruncationCase {
    const char* name;
    ImageType type;
    bool partialAllowed;
};

class ImageTruncationTest : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(ImageTruncationTest, CutFilesFailOrKeepTheirSize) {
    const TruncationCase& c = GetParam();
    const std::vector<uint8_t> whole = ValidFile(c.type);
    ASSERT_FALSE(whole.empty());
    const std::optional<Image> full = DecodeImage(whole, c.type);
    ASSERT_TRUE(full.has_value());
    for (size_t cut : {size_t{0}, size_t{1}, size_t{2}, size_t{8}, size_t{17}, size_t{30}, whole.size() / 2,
                       whole.size() - 2, whole.size() - 1}) {
        if (cut >= whole.size()) continue;
        std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(cut));
        const std::optional<Image> got = DecodeImage(part, c.type);
        if (!got) continue;
        EXPECT_TRUE(c.partialAllowed) << "cut at " << cut << " of " << whole.size() << " decoded";
        EXPECT_TRUE(got->IsValid());
        EXPECT_EQ(full->width, got->width);
        EXPECT_EQ(full->height, got->height);
    }
}

const TruncationCase kTruncations[] = {
    {"Bmp", ImageType::Bmp, false}, {"Tga", ImageType::Tga, false},  {"Pcx", ImageType::Pcx, false},
    {"Png", ImageType::Png, false}, {"Jpeg", ImageType::Jpeg, true},
};

INSTANTIATE_TEST_SUITE_P(Formats, ImageTruncationTest, ::testing::ValuesIn(kTruncations),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// GIF and TIFF have no writer of our own: the converter makes them, and every prefix of them must come
// back cleanly too.
TEST(ImageCutTest, ConverterMadeGifAndTiffCutAnywhere) {
    const std::string converter = ConverterPath();
    if (converter.empty()) GTEST_SKIP() << "no picture converter installed";
    ScratchFolder scratch;
    for (auto [file, type] : {std::pair{"cut.gif", ImageType::Gif}, std::pair{"cut.tif", ImageType::Tiff}}) {
        const std::string path = (scratch.Path() / file).string();
        ASSERT_TRUE(RunCapture(converter + " rose: " + path).has_value());
        const std::vector<uint8_t> whole = ReadFile(path);
        ASSERT_TRUE(DecodeImage(whole, type).has_value()) << file;
        for (size_t cut = 0; cut < whole.size(); cut += 1 + cut / 3) {
            std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(cut));
            const std::optional<Image> got = DecodeImage(part, type);
            if (got) {
                EXPECT_TRUE(got->IsValid()) << file << " cut at " << cut;
            }
        }
    }
}

}  // namespace
