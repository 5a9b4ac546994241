// The row-at-a-time texel fill against the plain rule, texel by texel, for every level format: the colour
// key, the image's alpha, texels past the picture and bilinear resampling all give the same bytes.
#include "graphics/texel_fill.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "graphics/texture_host.h"
#include "platform/image/image.h"

namespace {

struct Colour {
    BYTE a, r, g, b;
};

// The rule as one texel at a time: map into the picture, blend four neighbours when scaled, pack with the
// key rule.
// With a companion, a pixel's alpha is the companion's red there (255 outside it); the picture's own is
// ignored.
std::vector<uint8_t> Reference(const TexelTarget& t, const TextureImage& image, bool scaledX, bool scaledY,
                               const TextureImage* companion = nullptr) {
    const int bytes = TexelBytes(t.bitsPerPixel);
    std::vector<uint8_t> out(static_cast<size_t>(t.locked.pitch) * t.height, 0xCD);
    const int w = image.width, h = image.height;
    const float sx = scaledX ? static_cast<float>(w) / static_cast<float>(t.width) : 1.0f;
    const float sy = scaledY ? static_cast<float>(h) / static_cast<float>(t.height) : 1.0f;
    auto clamp = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    auto get = [&](int x, int y) {
        Colour c;
        image.Pixel(x, y, &c.a, &c.r, &c.g, &c.b);
        if (companion) {
            BYTE ignored;
            c.a = 255;
            if (x < companion->width && y < companion->height)
                companion->Pixel(x, y, &ignored, &c.a, &ignored, &ignored);
        }
        return c;
    };
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            uint8_t* p =
                out.data() + static_cast<size_t>(y) * t.locked.pitch + static_cast<size_t>(x) * bytes;
            const float fx = static_cast<float>(x) * sx, fy = static_cast<float>(y) * sy;
            if (static_cast<int>(fx) >= w || static_cast<int>(fy) >= h) {
                if (t.bitsPerPixel == 24) {
                    p[0] = p[1] = p[2] = 0;
                } else {
                    std::memcpy(p, &t.keyPixel, static_cast<size_t>(bytes));
                }
                continue;
            }
            Colour c = get(static_cast<int>(fx), static_cast<int>(fy));
            if (scaledX || scaledY) {
                const float x0 = std::floor(fx), y0 = std::floor(fy);
                const int ax = clamp(static_cast<int>(x0), w - 1),
                          bx = clamp(static_cast<int>(std::ceil(fx)), w - 1);
                const int ay = clamp(static_cast<int>(y0), h - 1),
                          by = clamp(static_cast<int>(std::ceil(fy)), h - 1);
                const Colour c1 = get(ax, ay), c2 = get(bx, ay), c3 = get(ax, by), c4 = get(bx, by);
                BlendColor4(fx - x0, fy - y0, c1.a, c1.r, c1.g, c1.b, c2.a, c2.r, c2.g, c2.b, c3.a, c3.r,
                            c3.g, c3.b, c4.a, c4.r, c4.g, c4.b, &c.a, &c.r, &c.g, &c.b);
            }
            if (t.bitsPerPixel == 32) {
                uint32_t v = PackARGB(0, c.r, c.g, c.b);
                if (v != t.keyPixel) v = PackARGB(c.a, c.r, c.g, c.b);
                std::memcpy(p, &v, 4);
            } else if (t.bitsPerPixel == 24) {
                p[0] = c.r, p[1] = c.g, p[2] = c.b;
            } else {
                const int format = static_cast<int>(t.format);
                uint16_t v = PackColor16(0, c.r, c.g, c.b, format);
                if (v != static_cast<uint16_t>(t.keyPixel)) v = PackColor16(c.a, c.r, c.g, c.b, format);
                std::memcpy(p, &v, 2);
            }
        }
    }
    return out;
}

struct FillCase {
    uint32_t format;
    int bitsPerPixel;
    uint32_t keyPixel;
};

constexpr FillCase kFormats[] = {
    {.format = kTexFmtA8R8G8B8, .bitsPerPixel = 32, .keyPixel = 0x00FF00FFu},
    {.format = kTexFmtR8G8B8, .bitsPerPixel = 24, .keyPixel = 0},
    {.format = kTexFmtR5G6B5, .bitsPerPixel = 16, .keyPixel = 0xF81Fu},
    {.format = kTexFmtX1R5G5B5, .bitsPerPixel = 16, .keyPixel = 0x7C1Fu},
    {.format = kTexFmtA1R5G5B5, .bitsPerPixel = 16, .keyPixel = 0x7C1Fu},
    {.format = kTexFmtA4R4G4B4, .bitsPerPixel = 16, .keyPixel = 0x0F0Fu},
    {.format = kTexFmtX4R4G4B4, .bitsPerPixel = 16, .keyPixel = 0x0F0Fu},
    {.format = kTexFmtA8R3G3B2, .bitsPerPixel = 16, .keyPixel = 0x00E3u},
};

// A picture with random colours, some of them the key colour (magenta), with alpha that the key rule
// must drop.
TextureImage RandomPicture(std::mt19937& random, int width, int height, bool alphaValid) {
    TextureImage image;
    image.width = width;
    image.height = height;
    image.alphaValid = alphaValid;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (uint8_t& byte : image.rgba) byte = static_cast<uint8_t>(random());
    for (size_t i = 0; i < image.rgba.size(); i += 4 * 5) {
        image.rgba[i] = 255, image.rgba[i + 1] = 0, image.rgba[i + 2] = 255;
    }
    return image;
}

class TexelFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(TexelFill, RowsMatchTheTexelByTexelRule) {
    const FillCase& fill = GetParam();
    std::mt19937 random(29);
    for (const bool alphaValid : {false, true}) {
        for (const auto [imageW, imageH, levelW, levelH] :
             {std::array{13, 7, 16, 8}, std::array{16, 16, 16, 16}, std::array{30, 20, 16, 16},
              std::array{5, 9, 8, 16}}) {
            const TextureImage image = RandomPicture(random, imageW, imageH, alphaValid);
            for (int scaled = 0; scaled < 4; ++scaled) {
                const bool scaledX = (scaled & 1) != 0, scaledY = (scaled & 2) != 0;
                SCOPED_TRACE(testing::Message()
                             << "alpha " << alphaValid << " image " << imageW << "x" << imageH << " level "
                             << levelW << "x" << levelH << " scaled " << scaled);
                TexelTarget target;
                target.width = levelW;
                target.height = levelH;
                target.format = fill.format;
                target.bitsPerPixel = fill.bitsPerPixel;
                target.keyPixel = fill.keyPixel;
                target.locked.pitch = levelW * TexelBytes(fill.bitsPerPixel) + 4;  // rows with padding
                const std::vector<uint8_t> expected = Reference(target, image, scaledX, scaledY);
                std::vector<uint8_t> bytes(expected.size(), 0xCD);
                target.locked.bits = bytes.data();
                FillTexelsFromImage(target, image, scaledX, scaledY);
                ASSERT_EQ(bytes, expected);
            }
        }
    }
}

// The picture as a held 24-bit bitmap, the way the device host hands over an uncompressed one.
TexturePicture AsBitmap(const TextureImage& image) {
    Image plain = Image::Blank(image.width, image.height);
    plain.rgba = image.rgba;
    TexturePicture picture;
    picture.bitmap = EncodeBmp(plain, false);
    return picture;
}

TextureImage Opaque(TextureImage image) {
    image.alphaValid = false;
    return image;
}

// Alpha from a companion, and pictures held as undecoded bitmaps, against the same rule: companions smaller
// and larger than the picture, none, and every scaling (a held bitmap is decoded first when scaled).
TEST_P(TexelFill, CompanionsAndHeldBitmapsMatchTheTexelByTexelRule) {
    const FillCase& fill = GetParam();
    std::mt19937 random(41);
    const TextureImage picture = RandomPicture(random, 13, 7, true);
    for (const auto [companionW, companionH] :
         {std::array{0, 0}, std::array{13, 7}, std::array{6, 3}, std::array{20, 9}}) {
        const TextureImage companion =
            RandomPicture(random, std::max(companionW, 1), std::max(companionH, 1), false);
        const bool withCompanion = companionW > 0;
        for (int scaled = 0; scaled < 4; ++scaled) {
            const bool scaledX = (scaled & 1) != 0, scaledY = (scaled & 2) != 0;
            SCOPED_TRACE(testing::Message()
                         << "companion " << companionW << "x" << companionH << " scaled " << scaled);
            TexelTarget target;
            target.width = 16;
            target.height = 8;
            target.format = fill.format;
            target.bitsPerPixel = fill.bitsPerPixel;
            target.keyPixel = fill.keyPixel;
            target.locked.pitch = target.width * TexelBytes(fill.bitsPerPixel) + 4;
            // A bitmap carries no alpha: without a companion its texels are opaque but for the key.
            const TextureImage bitmapPixels = Opaque(picture);
            const std::vector<uint8_t> expected =
                Reference(target, withCompanion ? picture : bitmapPixels, scaledX, scaledY,
                          withCompanion ? &companion : nullptr);
            for (const bool held : {false, true}) {
                std::vector<uint8_t> bytes(expected.size(), 0xCD);
                target.locked.bits = bytes.data();
                TexturePicture source;
                if (held) {
                    source = AsBitmap(picture);
                    ASSERT_TRUE(source.IsValid());
                } else {
                    source.image = withCompanion ? picture : bitmapPixels;
                }
                TexturePicture alpha;
                alpha.image = companion;
                FillTexelsFromPicture(target, source, scaledX, scaledY,
                                      withCompanion ? TexelAlpha::kFromCompanion : TexelAlpha::kFromImage,
                                      withCompanion ? &alpha : nullptr);
                ASSERT_EQ(bytes, expected) << (held ? "held bitmap" : "decoded picture");
            }
            if (!withCompanion) continue;
            // A companion held as a bitmap gives its red channel in place too.
            std::vector<uint8_t> bytes(expected.size(), 0xCD);
            target.locked.bits = bytes.data();
            TexturePicture source = AsBitmap(picture);
            TexturePicture alpha = AsBitmap(companion);
            FillTexelsFromPicture(target, source, scaledX, scaledY, TexelAlpha::kFromCompanion, &alpha);
            ASSERT_EQ(bytes, expected) << "held companion";
        }
    }
}

void AppendBigEndian(std::vector<uint8_t>& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
}

void AppendChunk(std::vector<uint8_t>& b, const char* type, const std::vector<uint8_t>& data) {
    AppendBigEndian(b, static_cast<uint32_t>(data.size()));
    const size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    AppendBigEndian(b,
                    static_cast<uint32_t>(crc32(0, b.data() + start, static_cast<uInt>(b.size() - start))));
}

// A palette PNG written by hand, so that it may hold what an encoder would not: a palette or transparency
// chunk shorter than the indexes used, and rows cut short.
struct PalettePng {
    int width;
    int height;
    int bits;
    std::vector<std::array<uint8_t, 3>> palette;
    std::vector<uint8_t> alphas;     // the transparency chunk; none when empty
    std::vector<uint8_t> indexes;    // width x height
    size_t keptRowBytes = SIZE_MAX;  // the compressed rows cut to this many bytes

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<uint8_t> header;
        AppendBigEndian(header, static_cast<uint32_t>(width));
        AppendBigEndian(header, static_cast<uint32_t>(height));
        header.insert(header.end(), {static_cast<uint8_t>(bits), 3, 0, 0, 0});
        AppendChunk(b, "IHDR", header);
        std::vector<uint8_t> plte;
        for (const auto& c : palette) plte.insert(plte.end(), c.begin(), c.end());
        AppendChunk(b, "PLTE", plte);
        if (!alphas.empty()) AppendChunk(b, "tRNS", alphas);
        const size_t rowBytes = (static_cast<size_t>(width) * bits + 7) / 8;
        std::vector<uint8_t> rows;
        for (int y = 0; y < height; ++y) {
            rows.push_back(0);  // no filter
            std::vector<uint8_t> row(rowBytes, 0);
            for (int x = 0; x < width; ++x) {
                const unsigned index = indexes[static_cast<size_t>(y) * width + x] & ((1u << bits) - 1);
                const int bit = x * bits;
                row[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(index << (8 - bits - bit % 8));
            }
            rows.insert(rows.end(), row.begin(), row.end());
        }
        std::vector<uint8_t> packed(compressBound(static_cast<uLong>(rows.size())));
        uLongf packedSize = packed.size();
        compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
        packed.resize(std::min<size_t>(packedSize, keptRowBytes));
        AppendChunk(b, "IDAT", packed);
        AppendChunk(b, "IEND", {});
        return b;
    }
};

struct PaletteCase {
    const char* name;
    int bits;
    int width;
    int height;
    int paletteEntries;  // fewer than 1 << bits: the higher indexes are past the palette
    int alphaEntries;    // 0: no transparency chunk
    bool translucent;    // some alpha entry below 255
    int levelWidth;
    int levelHeight;
};

constexpr PaletteCase kPaletteCases[] = {
    {"OneBitRowsEndMidByte", 1, 13, 5, 2, 0, false, 16, 8},
    {"TwoBitsShortTransparency", 2, 7, 6, 4, 2, true, 8, 8},
    {"FourBitsIndexesPastThePalette", 4, 9, 7, 11, 5, true, 16, 8},
    {"FourBitsEveryEntryOpaque", 4, 10, 4, 16, 16, false, 16, 4},
    {"EightBitsLevelNarrowerAndShorter", 8, 21, 12, 200, 150, true, 16, 8},
    {"EightBitsNoTransparency", 8, 6, 3, 256, 0, false, 8, 4},
};

// A held palette PNG gives the texels its decoded picture gives, texel for texel: every index depth, rows
// ending inside a byte, palette and transparency chunks shorter than the indexes used, the key colour in
// the palette, and levels larger and smaller than the picture.
TEST_P(TexelFill, HeldPalettePngsMatchTheirDecodedPicture) {
    const FillCase& fill = GetParam();
    std::mt19937 random(53);
    for (const PaletteCase& c : kPaletteCases) {
        SCOPED_TRACE(c.name);
        PalettePng png{c.width, c.height, c.bits, {}, {}, {}};
        for (int i = 0; i < c.paletteEntries; ++i)
            png.palette.push_back({static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                   static_cast<uint8_t>(random())});
        png.palette[0] = {255, 0, 255};  // the key colour
        for (int i = 0; i < c.alphaEntries; ++i)
            png.alphas.push_back(c.translucent ? static_cast<uint8_t>(random()) : uint8_t{255});
        for (int i = 0; i < c.width * c.height; ++i) png.indexes.push_back(static_cast<uint8_t>(random()));
        const std::vector<uint8_t> file = png.Bytes();
        const std::optional<TextureImage> decoded = DecodeTextureImage(file, "picture.png");
        ASSERT_TRUE(decoded);
        ASSERT_EQ(decoded->alphaValid, c.translucent);

        TexelTarget target;
        target.width = c.levelWidth;
        target.height = c.levelHeight;
        target.format = fill.format;
        target.bitsPerPixel = fill.bitsPerPixel;
        target.keyPixel = fill.keyPixel;
        target.locked.pitch = target.width * TexelBytes(fill.bitsPerPixel) + 4;
        const std::vector<uint8_t> expected = Reference(target, *decoded, false, false);
        std::vector<uint8_t> bytes(expected.size(), 0xCD);
        target.locked.bits = bytes.data();
        TexturePicture held;
        held.png = file;
        EXPECT_TRUE(FillTexelsFromPicture(target, held, false, false));
        ASSERT_EQ(bytes, expected);

        // The same file with its rows cut short fails as its decode does.
        png.keptRowBytes = 6;
        const std::vector<uint8_t> cut = png.Bytes();
        ASSERT_FALSE(DecodeTextureImage(cut, "picture.png"));
        TexturePicture heldCut;
        heldCut.png = cut;
        EXPECT_FALSE(FillTexelsFromPicture(target, heldCut, false, false));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TexelFill, ::testing::ValuesIn(kFormats));

}  // namespace
