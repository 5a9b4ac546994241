// Damaged files: cut short at many points, or with sizes that are zero, negative, huge or too large for the
// bytes behind them. Every one must come back cleanly, never crash, hang or allocate beyond reason.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>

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

// Cutting a file anywhere must never crash, and a file cut inside its data is refused: libjpeg would hand
// back the part it got with grey below it, at the full size. A JPEG that lacks no more than its end marker
// holds every pixel and reads whole.
struct TruncationCase {
    const char* name;
    ImageType type;
    size_t endMayLack;  // bytes at the end a file may lack and still read whole
};

class ImageTruncationTest : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(ImageTruncationTest, CutFilesFailUnlessEveryPixelIsIn) {
    const TruncationCase& c = GetParam();
    const std::vector<uint8_t> whole = ValidFile(c.type);
    ASSERT_FALSE(whole.empty());
    const std::optional<Image> full = DecodeImage(whole, c.type);
    ASSERT_TRUE(full.has_value());
    for (size_t cut : {size_t{0}, size_t{1}, size_t{2}, size_t{8}, size_t{17}, size_t{30}, whole.size() / 2,
                       whole.size() - 8, whole.size() - 2, whole.size() - 1}) {
        if (cut >= whole.size()) continue;
        std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(cut));
        const std::optional<Image> got = DecodeImage(part, c.type);
        if (cut + c.endMayLack >= whole.size()) {
            ASSERT_TRUE(got.has_value()) << "cut at " << cut << " of " << whole.size();
            EXPECT_EQ(full->rgba, got->rgba);
            continue;
        }
        EXPECT_FALSE(got.has_value()) << "cut at " << cut << " of " << whole.size() << " decoded";
    }
}

const TruncationCase kTruncations[] = {
    {"Bmp", ImageType::Bmp, 0}, {"Tga", ImageType::Tga, 0},   {"Pcx", ImageType::Pcx, 0},
    {"Png", ImageType::Png, 0}, {"Jpeg", ImageType::Jpeg, 2},
};

INSTANTIATE_TEST_SUITE_P(Formats, ImageTruncationTest, ::testing::ValuesIn(kTruncations),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The heap's peak while a decode runs, in sanitised builds (whose allocator takes hooks); elsewhere the
// peak is not measured.
#if defined(__SANITIZE_ADDRESS__)
#define QUINDLE_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUINDLE_HEAP_HOOKS 1
#endif
#endif

#if defined(QUINDLE_HEAP_HOOKS)
}  // namespace
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void*);
namespace {

std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_live{0}, g_peak{0};

void OnMalloc(const volatile void*, size_t size) {
    if (!g_counting.load(std::memory_order_relaxed)) return;
    const int64_t live = g_live.fetch_add(static_cast<int64_t>(size)) + static_cast<int64_t>(size);
    int64_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
}

void OnFree(const volatile void* p) {
    if (!g_counting.load(std::memory_order_relaxed) || !p) return;
    g_live.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(p)));
}

// The most bytes held at once while `run` runs, above what was held before; nothing without hooks.
std::optional<int64_t> HeapPeakOf(const std::function<void()>& run) {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    if (!installed) return std::nullopt;
    g_live = 0;
    g_peak = 0;
    g_counting = true;
    run();
    g_counting = false;
    return g_peak.load();
}
#else
std::optional<int64_t> HeapPeakOf(const std::function<void()>& run) {
    run();
    return std::nullopt;
}
#endif

void AppendBe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void AppendLe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void AppendPngChunk(std::vector<uint8_t>& b, const char* type, const std::vector<uint8_t>& data) {
    AppendBe(b, static_cast<uint32_t>(data.size()), 4);
    const size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    AppendBe(b, static_cast<uint32_t>(crc32(0, b.data() + start, static_cast<uInt>(b.size() - start))), 4);
}

// A 1-bit grey PNG header of side x side, a comment long enough for the size to pass as compressible into
// the file, and data for two rows only (of the first pass when interlaced).
std::vector<uint8_t> PngOfTwoRows(uint32_t side, bool interlaced) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    AppendBe(header, side, 4);
    AppendBe(header, side, 4);
    header.insert(header.end(), {1, 0, 0, 0, static_cast<uint8_t>(interlaced)});
    AppendPngChunk(b, "IHDR", header);
    std::vector<uint8_t> comment = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    comment.resize((side / 8 + 1) * side / 1000 + 64, 'x');
    AppendPngChunk(b, "tEXt", comment);
    std::vector<uint8_t> rows(2 * (side / 8 + 1), 0);
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    AppendPngChunk(b, "IDAT", packed);
    AppendPngChunk(b, "IEND", {});
    return b;
}

// A small JPEG with its frame claiming side x side and comments long enough for that size to pass.
std::vector<uint8_t> JpegClaiming(std::vector<uint8_t> b, uint16_t side) {
    PatchJpegSize(b, side, side);
    const size_t commentBytes = static_cast<size_t>(side) * side / 4096 / 60000 + 1;
    for (size_t i = 0; i < commentBytes; ++i) {
        std::vector<uint8_t> comment = {0xFF, 0xFE};
        AppendBe(comment, 60002, 2);
        comment.resize(comment.size() + 60000, 'x');
        b.insert(b.begin() + 2, comment.begin(), comment.end());
    }
    return b;
}

// A GIF of side x side with a two-colour table, and as many bytes of codes as that size may take, ending
// without a terminator: the codes stand for a few rows.
std::vector<uint8_t> GifOfFewRows(uint16_t side) {
    std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
    AppendLe(b, side, 2);
    AppendLe(b, side, 2);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});
    b.push_back(',');
    AppendLe(b, 0, 4);
    AppendLe(b, side, 2);
    AppendLe(b, side, 2);
    b.push_back(0);
    b.push_back(8);  // code size
    const size_t dataBytes = static_cast<size_t>(side) * side / 2731 + 1024;
    for (size_t done = 0; done < dataBytes; done += 255) {
        b.push_back(255);
        b.resize(b.size() + 255, 0);
    }
    return b;
}

// An uncompressed 8-bit grey TIFF of side x side whose one strip claims every row; the file holds about as
// many bytes as that size may be packed into, a couple of rows.
std::vector<uint8_t> TiffOfFewRows(uint32_t side) {
    std::vector<uint8_t> b = {'I', 'I', 42, 0};
    AppendLe(b, 8, 4);
    const std::pair<uint16_t, uint32_t> entries[] = {{256, side}, {257, side}, {258, 8},
                                                     {259, 1},    {262, 1},    {273, 0},
                                                     {277, 1},    {278, side}, {279, side * side}};
    AppendLe(b, std::size(entries), 2);
    const uint32_t dataAt = 8 + 2 + 12 * std::size(entries) + 4;
    for (auto [tag, value] : entries) {
        const bool shortValue = tag == 258 || tag == 259 || tag == 262 || tag == 277;
        AppendLe(b, tag, 2);
        AppendLe(b, shortValue ? 3 : 4, 2);  // SHORT or LONG
        AppendLe(b, 1, 4);
        AppendLe(b, tag == 273 ? dataAt : value, 4);
    }
    AppendLe(b, 0, 4);
    b.resize(static_cast<size_t>(side) * side / 4096 + 1024, 0);
    return b;
}

// A run-length encoded 24-bit TGA of side x side whose runs, each of 128 pixels, cover a quarter of it.
std::vector<uint8_t> TgaOfAQuarter(uint16_t side) {
    std::vector<uint8_t> b = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    AppendLe(b, side, 2);
    AppendLe(b, side, 2);
    b.insert(b.end(), {24, 0x20});
    for (size_t run = 0; run < static_cast<size_t>(side) * side / 4 / 128; ++run)
        b.insert(b.end(), {0xFF, 10, 20, 30});
    return b;
}

// A run-length 8-bit BMP of side x side whose codes fill its bottom rows and then only move on the spot (a
// delta of nothing) for as many bytes as that size may take, ending without an end code.
std::vector<uint8_t> RunLengthBmpOfFewRows(uint16_t side) {
    std::vector<uint8_t> b = {'B', 'M'};
    AppendLe(b, 0, 4);
    AppendLe(b, 0, 4);
    AppendLe(b, 14 + 40 + 8, 4);
    AppendLe(b, 40, 4);
    AppendLe(b, side, 4);
    AppendLe(b, side, 4);
    AppendLe(b, 1, 2);
    AppendLe(b, 8, 2);
    AppendLe(b, 1, 4);  // 8-bit runs
    AppendLe(b, 0, 4);
    AppendLe(b, 0, 4);
    AppendLe(b, 0, 4);
    AppendLe(b, 2, 4);  // two colours
    AppendLe(b, 0, 4);
    b.insert(b.end(), {0, 0, 0, 0, 255, 255, 255, 0});
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < side; x += 255)
            b.insert(b.end(), {static_cast<uint8_t>(std::min(255, side - x)), 1});
        b.insert(b.end(), {0, 0});
    }
    while (b.size() < static_cast<size_t>(side) * side / 1020 + 1024) b.insert(b.end(), {0, 2, 0, 0});
    return b;
}

struct ClaimCase {
    const char* name;
    ImageType type;
    std::function<std::vector<uint8_t>()> make;
    uint64_t claimedPixels;
};

void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageClaimTest : public ::testing::TestWithParam<ClaimCase> {};

// A header that claims a large picture over data that holds a few rows of it: the decode fails, and on the
// way takes memory for the rows the data held, not for the picture it claimed.
TEST_P(ImageClaimTest, FailsWithoutTakingThePictureItClaims) {
    const ClaimCase& c = GetParam();
    const std::vector<uint8_t> bytes = c.make();
    std::optional<Image> image;
    std::string error;
    const std::optional<int64_t> peak = HeapPeakOf([&] { image = DecodeImage(bytes, c.type, &error); });
    EXPECT_FALSE(image.has_value()) << "a " << bytes.size() << "-byte file decoded";
    EXPECT_FALSE(error.empty());
    if (peak) {
        EXPECT_LT(*peak, static_cast<int64_t>(c.claimedPixels / 2))
            << "a " << bytes.size() << "-byte file took " << *peak << " bytes";
    }
}

const ClaimCase kClaims[] = {
    {"Png", ImageType::Png, [] { return PngOfTwoRows(8192, false); }, 8192ull * 8192},
    {"PngInterlaced", ImageType::Png, [] { return PngOfTwoRows(8192, true); }, 8192ull * 8192},
    {"Jpeg", ImageType::Jpeg, [] { return JpegClaiming(ValidFile(ImageType::Jpeg), 4096); }, 4096ull * 4096},
    {"Gif", ImageType::Gif, [] { return GifOfFewRows(8192); }, 8192ull * 8192},
    {"Tiff", ImageType::Tiff, [] { return TiffOfFewRows(8192); }, 8192ull * 8192},
    {"TgaRunLength", ImageType::Tga, [] { return TgaOfAQuarter(4096); }, 4096ull * 4096},
    {"BmpRunLength", ImageType::Bmp, [] { return RunLengthBmpOfFewRows(4096); }, 4096ull * 4096},
};

INSTANTIATE_TEST_SUITE_P(Formats, ImageClaimTest, ::testing::ValuesIn(kClaims),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A JPEG of several scans keeps every coefficient until its last scan is in, before a row comes out:
// libjpeg's memory is held to a bound, so a frame claiming a huge picture fails before that memory is taken.
TEST(ImageClaimTest, AJpegOfSeveralScansKeepsItsCoefficientsWithinBounds) {
    const std::string converter = ConverterPath();
    if (converter.empty()) GTEST_SKIP() << "no picture converter installed";
    ScratchFolder scratch;
    const std::string path = (scratch.Path() / "scans.jpg").string();
    ASSERT_TRUE(RunCapture(converter + " rose: -interlace JPEG " + path).has_value());
    ASSERT_TRUE(DecodeImage(ReadFile(path), ImageType::Jpeg).has_value());
    const std::vector<uint8_t> bytes = JpegClaiming(ReadFile(path), 16000);
    std::optional<Image> image;
    const std::optional<int64_t> peak = HeapPeakOf([&] { image = DecodeImage(bytes, ImageType::Jpeg); });
    EXPECT_FALSE(image.has_value());
    if (peak) {
        EXPECT_LT(*peak, int64_t{16000} * 16000 / 2) << "a " << bytes.size() << "-byte file took " << *peak;
    }
}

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
