#include "graphics/texel_fill.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/byte_io.h"
#include "platform/image/image.h"

int TexelBytes(int bitsPerPixel) {
    if (bitsPerPixel == 32) return 4;
    if (bitsPerPixel == 24) return 3;
    return 2;
}

namespace {

struct Argb {
    BYTE a = 0, r = 0, g = 0, b = 0;
};

constexpr uint32_t PackArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// PackColor16 for one format, known when compiling so that a row packs without a switch per texel.
template <uint32_t kFormat>
constexpr uint16_t PackColor16Of(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    if constexpr (kFormat == kTexFmtR5G6B5) {
        return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    } else if constexpr (kFormat == kTexFmtA1R5G5B5) {
        return static_cast<uint16_t>(((a >> 7) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    } else if constexpr (kFormat == kTexFmtA4R4G4B4) {
        return static_cast<uint16_t>(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
    } else {
        static_assert(kFormat == kTexFmtA8R3G3B2);
        return static_cast<uint16_t>((a << 8) | ((r >> 5) << 5) | ((g >> 5) << 2) | (b >> 6));
    }
}

// Writes a row of colours into a 32-bit level.
void WriteRow32(uint8_t* row, const Argb* colours, int count, uint32_t keyPixel, bool keyRule) {
    auto* out = reinterpret_cast<uint32_t*>(row);
    for (int x = 0; x < count; ++x) {
        const Argb& c = colours[x];
        const uint32_t rgb = PackArgb(0, c.r, c.g, c.b);
        const uint32_t v = keyRule && rgb == keyPixel ? rgb : rgb | (static_cast<uint32_t>(c.a) << 24);
        std::memcpy(out + x, &v, 4);
    }
}

void WriteRow24(uint8_t* row, const Argb* colours, int count) {
    for (int x = 0; x < count; ++x, row += 3) {
        row[0] = colours[x].r;
        row[1] = colours[x].g;
        row[2] = colours[x].b;
    }
}

template <uint32_t kFormat>
void WriteRow16Of(uint8_t* row, const Argb* colours, int count, uint16_t keyPixel, bool keyRule) {
    for (int x = 0; x < count; ++x) {
        const Argb& c = colours[x];
        uint16_t v = PackColor16Of<kFormat>(0, c.r, c.g, c.b);
        if (!keyRule || v != keyPixel) v = PackColor16Of<kFormat>(c.a, c.r, c.g, c.b);
        std::memcpy(row + static_cast<ptrdiff_t>(x) * 2, &v, 2);
    }
}

void WriteRow16(uint8_t* row, const Argb* colours, int count, const TexelTarget& t, bool keyRule) {
    const auto key = static_cast<uint16_t>(t.keyPixel);
    // The X formats pack as their A twins (PackColor16 does the same).
    switch (t.format) {
        case kTexFmtR5G6B5:
            return WriteRow16Of<kTexFmtR5G6B5>(row, colours, count, key, keyRule);
        case kTexFmtX1R5G5B5:
        case kTexFmtA1R5G5B5:
            return WriteRow16Of<kTexFmtA1R5G5B5>(row, colours, count, key, keyRule);
        case kTexFmtA4R4G4B4:
        case kTexFmtX4R4G4B4:
            return WriteRow16Of<kTexFmtA4R4G4B4>(row, colours, count, key, keyRule);
        case kTexFmtA8R3G3B2:
            return WriteRow16Of<kTexFmtA8R3G3B2>(row, colours, count, key, keyRule);
        default:
            std::memset(row, 0, static_cast<size_t>(count) * 2);
    }
}

// Writes `count` colours at the start of a row in the level's format.
void WriteRow(uint8_t* row, const Argb* colours, int count, const TexelTarget& t, bool keyRule) {
    if (t.bitsPerPixel == 32) {
        WriteRow32(row, colours, count, t.keyPixel, keyRule);
    } else if (t.bitsPerPixel == 24) {
        WriteRow24(row, colours, count);
    } else {
        WriteRow16(row, colours, count, t, keyRule);
    }
}

// Texels past the picture: the key pixel (zero bytes at 24 bits).
void WriteOutside(uint8_t* row, int count, const TexelTarget& t) {
    if (count <= 0) return;
    if (t.bitsPerPixel == 32) {
        auto* out = reinterpret_cast<uint32_t*>(row);
        for (int x = 0; x < count; ++x) std::memcpy(out + x, &t.keyPixel, 4);
    } else if (t.bitsPerPixel == 24) {
        std::memset(row, 0, static_cast<size_t>(count) * 3);
    } else {
        const auto v = static_cast<uint16_t>(t.keyPixel);
        for (int x = 0; x < count; ++x) std::memcpy(row + static_cast<ptrdiff_t>(x) * 2, &v, 2);
    }
}

int Clamp(int v, int hi) {
    return v < 0 ? 0 : (v > hi ? hi : v);
}

// Where one texel of an axis samples the picture: the nearest index (past the picture when it lies
// outside) and, when resampling, the two neighbours and the weight between them.
struct AxisSample {
    int nearest = 0;
    int low = 0;
    int high = 0;
    float fraction = 0;
};

AxisSample SampleAt(int texel, float scale, int size) {
    const float f = static_cast<float>(texel) * scale;
    const float down = std::floor(f);
    AxisSample s;
    s.nearest = static_cast<int>(f);
    s.low = Clamp(static_cast<int>(down), size - 1);
    s.high = Clamp(static_cast<int>(std::ceil(f)), size - 1);
    s.fraction = f - down;
    return s;
}

// The picture's size, whether it is stretched along each axis, and whether the colour-key rule applies.
struct PictureFit {
    int w;
    int h;
    bool scaledX;
    bool scaledY;
    bool keyRule;
};

// Maps every texel into a W x H picture and writes the (possibly blended) pixel `get` gives, a row at a
// time: the columns' sampling is worked out once, each row's colours are gathered, then packed by one
// loop for the level's format.
template <class GetPixel>
void FillTexels(const TexelTarget& t, const PictureFit& fit, GetPixel get) {
    const int w = fit.w;
    const int h = fit.h;
    const bool scaledX = fit.scaledX;
    const bool scaledY = fit.scaledY;
    const bool keyRule = fit.keyRule;
    if (t.width <= 0 || t.height <= 0) return;
    const float sx = scaledX ? static_cast<float>(w) / static_cast<float>(t.width) : 1.0f;
    const float sy = scaledY ? static_cast<float>(h) / static_cast<float>(t.height) : 1.0f;
    const bool resample = scaledX || scaledY;
    std::vector<AxisSample> columns(static_cast<size_t>(t.width));
    int inside = 0;  // the columns inside the picture come first
    for (int x = 0; x < t.width; ++x) {
        columns[static_cast<size_t>(x)] = SampleAt(x, sx, w);
        if (columns[static_cast<size_t>(x)].nearest < w) inside = x + 1;
    }
    std::vector<Argb> colours(static_cast<size_t>(inside));
    const int bytes = TexelBytes(t.bitsPerPixel);
    auto* base = static_cast<uint8_t*>(t.locked.bits);
    for (int y = 0; y < t.height; ++y) {
        uint8_t* row = base + static_cast<ptrdiff_t>(y) * t.locked.pitch;
        const AxisSample rowSample = SampleAt(y, sy, h);
        if (rowSample.nearest >= h) {
            WriteOutside(row, t.width, t);
            continue;
        }
        for (int x = 0; x < inside; ++x) {
            const AxisSample& col = columns[static_cast<size_t>(x)];
            Argb& c = colours[static_cast<size_t>(x)];
            if (!resample) {
                c = get(col.nearest, rowSample.nearest);
                continue;
            }
            const Argb c1 = get(col.low, rowSample.low), c2 = get(col.high, rowSample.low),
                       c3 = get(col.low, rowSample.high), c4 = get(col.high, rowSample.high);
            BlendColor4(col.fraction, rowSample.fraction, c1.a, c1.r, c1.g, c1.b, c2.a, c2.r, c2.g, c2.b,
                        c3.a, c3.r, c3.g, c3.b, c4.a, c4.r, c4.g, c4.b, &c.a, &c.r, &c.g, &c.b);
        }
        WriteRow(row, colours.data(), inside, t, keyRule);
        WriteOutside(row + static_cast<ptrdiff_t>(inside) * bytes, t.width - inside, t);
    }
}

// A picture's RGBA row straight into a 32-bit level's row, for a load without resampling: one pass the
// compiler can vectorise, with the same key rule as WriteRow32.
void ConvertRgbaRow32(const uint8_t* src, uint32_t* out, int count, bool alphaValid, uint32_t keyPixel) {
    const uint32_t forcedAlpha = alphaValid ? 0u : 0xFF000000u;
    for (int x = 0; x < count; ++x) {
        uint32_t v;
        std::memcpy(&v, src + static_cast<ptrdiff_t>(x) * 4, 4);  // R, G, B, A in memory order
        const uint32_t rgb = ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
        const uint32_t alpha = (v & 0xFF000000u) | forcedAlpha;
        out[x] = rgb == keyPixel ? rgb : rgb | alpha;
    }
}

// The 32-bit, unscaled load: every row converted at once; texels past the picture take the key pixel.
void FillUnscaled32FromImage(const TexelTarget& t, const TextureImage& image) {
    const int inside = std::min(t.width, image.width);
    auto* base = static_cast<uint8_t*>(t.locked.bits);
    for (int y = 0; y < t.height; ++y) {
        uint8_t* row = base + static_cast<ptrdiff_t>(y) * t.locked.pitch;
        if (y >= image.height) {
            WriteOutside(row, t.width, t);
            continue;
        }
        const uint8_t* src = image.rgba.data() + static_cast<size_t>(y) * image.width * 4;
        ConvertRgbaRow32(src, reinterpret_cast<uint32_t*>(row), inside, image.alphaValid, t.keyPixel);
        WriteOutside(row + static_cast<ptrdiff_t>(inside) * 4, t.width - inside, t);
    }
}

// One row of the companion conversion, the layouts known when compiling so that the loop vectorises: the
// picture's channels at kStep bytes a pixel, the companion's red at kCompanionStep (0: no companion, alpha
// 255).
template <int kStep, int kRed, int kGreen, int kBlue, int kCompanionStep, int kCompanionRed>
void ConvertCompanionRow32(const uint8_t* src, const uint8_t* alphaSrc, int alphaCount, uint32_t* out,
                           int count, uint32_t keyPixel) {
    for (int x = 0; x < count; ++x) {
        const uint8_t* p = src + static_cast<ptrdiff_t>(x) * kStep;
        const uint32_t rgb = (static_cast<uint32_t>(p[kRed]) << 16) |
                             (static_cast<uint32_t>(p[kGreen]) << 8) | static_cast<uint32_t>(p[kBlue]);
        uint32_t alpha = 255;
        if constexpr (kCompanionStep != 0) {
            if (x < alphaCount) alpha = alphaSrc[static_cast<ptrdiff_t>(x) * kCompanionStep + kCompanionRed];
        }
        out[x] = rgb == keyPixel ? rgb : rgb | (alpha << 24);
    }
}

template <int kStep, int kRed, int kGreen, int kBlue, int kCompanionStep, int kCompanionRed>
void FillCompanionRows32(const TexelTarget& t, const TexelRows& picture, const TexelRows* companion) {
    const int inside = std::min(t.width, picture.width);
    auto* base = static_cast<uint8_t*>(t.locked.bits);
    for (int y = 0; y < t.height; ++y) {
        uint8_t* row = base + static_cast<ptrdiff_t>(y) * t.locked.pitch;
        if (y >= picture.height) {
            WriteOutside(row, t.width, t);
            continue;
        }
        const bool alphaRow = companion && y < companion->height;
        const uint8_t* alphaSrc = alphaRow ? companion->Row(y) : nullptr;
        const int alphaCount = alphaRow ? std::min(inside, companion->width) : 0;
        ConvertCompanionRow32<kStep, kRed, kGreen, kBlue, kCompanionStep, kCompanionRed>(
            picture.Row(y), alphaSrc, alphaCount, reinterpret_cast<uint32_t*>(row), inside, t.keyPixel);
        WriteOutside(row + static_cast<ptrdiff_t>(inside) * 4, t.width - inside, t);
    }
}

bool IsRgbaRows(const TexelRows& r) {
    return r.step == 4 && r.red == 0 && r.green == 1 && r.blue == 2;
}
bool IsBgrRows(const TexelRows& r) {
    return r.step == 3 && r.red == 2 && r.green == 1 && r.blue == 0;
}

// Picks the row loop for the picture's layout, given the companion's.
template <int kCompanionStep, int kCompanionRed>
bool FillCompanionFor(const TexelTarget& t, const TexelRows& picture, const TexelRows* companion) {
    if (IsRgbaRows(picture)) {
        FillCompanionRows32<4, 0, 1, 2, kCompanionStep, kCompanionRed>(t, picture, companion);
    } else if (IsBgrRows(picture)) {
        FillCompanionRows32<3, 2, 1, 0, kCompanionStep, kCompanionRed>(t, picture, companion);
    } else {
        return false;
    }
    return true;
}

Argb FromArgb(uint32_t v) {
    return Argb{static_cast<BYTE>(v >> 24), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8),
                static_cast<BYTE>(v)};
}

}  // namespace

void FillTexelsFromImage(const TexelTarget& target, const TextureImage& image, bool scaledX, bool scaledY,
                         TexelAlpha alpha, const TextureImage* companion) {
    if (!image.IsValid()) return;
    if (alpha == TexelAlpha::kFromImage) {
        if (!scaledX && !scaledY && target.bitsPerPixel == 32 && target.width > 0 &&
            target.locked.pitch % 4 == 0) {
            FillUnscaled32FromImage(target, image);
            return;
        }
        FillTexels(target, {image.width, image.height, scaledX, scaledY, true}, [&](int i, int j) {
            Argb c;
            image.Pixel(i, j, &c.a, &c.r, &c.g, &c.b);
            return c;
        });
        return;
    }
    bool haveCompanion = companion && companion->IsValid();
    if (!scaledX && !scaledY) {
        const TexelRows companionRows = haveCompanion ? RowsOf(*companion) : TexelRows{};
        if (FillUnscaled32WithCompanion(target, RowsOf(image), haveCompanion ? &companionRows : nullptr))
            return;
    }
    FillTexels(target, {image.width, image.height, scaledX, scaledY, true}, [&](int i, int j) {
        Argb c;
        image.Pixel(i, j, &c.a, &c.r, &c.g, &c.b);
        c.a = 255;
        if (haveCompanion && i < companion->width && j < companion->height) {
            c.a = companion->rgba[(static_cast<size_t>(j) * companion->width + i) * 4];
        }
        return c;
    });
}

void CopyTexelsFromArgb(const TexelTarget& target, const uint32_t* pixels) {
    std::vector<Argb> colours;
    auto* base = static_cast<uint8_t*>(target.locked.bits);
    for (int y = 0; y < target.height; ++y) {
        uint8_t* row = base + static_cast<ptrdiff_t>(y) * target.locked.pitch;
        const uint32_t* src = pixels + static_cast<size_t>(y) * target.width;
        if (target.bitsPerPixel == 32) {
            std::memcpy(row, src, static_cast<size_t>(target.width) * 4);
            continue;
        }
        colours.resize(static_cast<size_t>(target.width));
        for (int x = 0; x < target.width; ++x) colours[static_cast<size_t>(x)] = FromArgb(src[x]);
        WriteRow(row, colours.data(), target.width, target, false);
    }
}

void FillTexelsFromArgb(const TexelTarget& target, const uint32_t* pixels, int width, int height,
                        bool scaledX, bool scaledY) {
    if (width <= 0 || height <= 0) return;
    FillTexels(target, {width, height, scaledX, scaledY, false},
               [&](int i, int j) { return FromArgb(pixels[static_cast<size_t>(j) * width + i]); });
}

void ReadPixels(ByteReader& reader, std::vector<uint32_t>* pixels) {
    reader.Read(pixels->data(), pixels->size() * sizeof(uint32_t));
    if constexpr (std::endian::native == std::endian::big) {
        for (uint32_t& p : *pixels) p = (p >> 24) | ((p >> 8) & 0xFF00u) | ((p << 8) & 0xFF0000u) | (p << 24);
    }
}

TexelRows RowsOf(const TextureImage& image) {
    TexelRows rows;
    rows.width = image.width;
    rows.height = image.height;
    rows.top = image.rgba.data();
    rows.stride = static_cast<ptrdiff_t>(image.width) * 4;
    return rows;
}

TexelRows RowsOf(const BmpBgrRows& bmp) {
    TexelRows rows;
    rows.width = bmp.width;
    rows.height = bmp.height;
    rows.top = bmp.top;
    rows.stride = bmp.stride;
    rows.step = 3;
    rows.red = 2;
    rows.blue = 0;
    return rows;
}

bool FillUnscaled32WithCompanion(const TexelTarget& target, const TexelRows& picture,
                                 const TexelRows* companion) {
    if (target.bitsPerPixel != 32 || target.width <= 0 || target.locked.pitch % 4 != 0) return false;
    if (picture.width <= 0 || picture.height <= 0) return false;
    if (companion && (companion->width <= 0 || companion->height <= 0)) companion = nullptr;
    if (!companion) return FillCompanionFor<0, 0>(target, picture, nullptr);
    // The companion's red channel: byte 0 of an R, G, B, A pixel, byte 2 of a B, G, R one.
    if (IsRgbaRows(*companion)) return FillCompanionFor<4, 0>(target, picture, companion);
    if (IsBgrRows(*companion)) return FillCompanionFor<3, 2>(target, picture, companion);
    return false;
}

namespace {

// The picture's rows in place: a decoded image's, or a held bitmap's.
std::optional<TexelRows> PictureRows(const TexturePicture& picture) {
    if (picture.image) {
        if (!picture.image->IsValid()) return std::nullopt;
        return RowsOf(*picture.image);
    }
    const std::optional<BmpBgrRows> bmp = picture.bitmap.empty() ? std::nullopt : ViewBgrBmp(picture.bitmap);
    if (!bmp) return std::nullopt;
    return RowsOf(*bmp);
}

// One row of packed palette indexes (kBits an index, the first pixel in a byte's highest bits) through
// the palette's texels.
template <int kBits>
void ExpandIndexRow32(const uint8_t* packed, uint32_t* out, int count, const uint32_t* texels) {
    if constexpr (kBits == 8) {
        for (int x = 0; x < count; ++x) out[x] = texels[packed[x]];
    } else {
        constexpr int kPerByte = 8 / kBits;
        constexpr unsigned kMask = (1u << kBits) - 1;
        int x = 0;
        for (; x + kPerByte <= count; x += kPerByte) {
            const unsigned byte = packed[x / kPerByte];
            for (int i = 0; i < kPerByte; ++i) out[x + i] = texels[(byte >> (8 - kBits * (i + 1))) & kMask];
        }
        if (x < count) {
            const unsigned byte = packed[x / kPerByte];
            for (int i = 0; x < count; ++i, ++x) out[x] = texels[(byte >> (8 - kBits * (i + 1))) & kMask];
        }
    }
}

// The row loop of a held PNG: R, G, B, A rows converted, or palette indexes looked up in the palette
// converted once the same way.
class PngRowsInto32 {
public:
    PngRowsInto32(PngRowReader& reader, uint32_t keyPixel)
        : reader_(reader), row_(reader.RowBytes()), bits_(reader.IndexBits()), keyPixel_(keyPixel) {
        if (!bits_) return;
        const std::array<uint8_t, 1024> palette = reader.PaletteRgba();
        ConvertRgbaRow32(palette.data(), texels_.data(), 256, reader.AlphaValid(), keyPixel);
    }
    bool Next() { return reader_.ReadRow(row_.data()); }
    void Write(uint32_t* out, int count) const {
        switch (bits_) {
            case 0:
                return ConvertRgbaRow32(row_.data(), out, count, reader_.AlphaValid(), keyPixel_);
            case 1:
                return ExpandIndexRow32<1>(row_.data(), out, count, texels_.data());
            case 2:
                return ExpandIndexRow32<2>(row_.data(), out, count, texels_.data());
            case 4:
                return ExpandIndexRow32<4>(row_.data(), out, count, texels_.data());
            default:
                return ExpandIndexRow32<8>(row_.data(), out, count, texels_.data());
        }
    }

private:
    PngRowReader& reader_;
    std::vector<uint8_t> row_;
    int bits_;
    uint32_t keyPixel_;
    std::array<uint32_t, 256> texels_{};
};

// A held PNG into an unscaled 32-bit level, a row at a time: the rows FillUnscaled32FromImage converts,
// straight from the decoder (a palette file's as its indexes, each index's texel worked out once). False
// when the file does not decode to its end.
bool FillUnscaled32FromPng(const TexelTarget& t, const std::vector<uint8_t>& png) {
    const std::unique_ptr<PngRowReader> reader = PngRowReader::Open(png, PngRows::kPaletteIndexes);
    if (!reader) return false;
    const int inside = std::min(t.width, reader->Width());
    PngRowsInto32 rows(*reader, t.keyPixel);
    auto* base = static_cast<uint8_t*>(t.locked.bits);
    for (int y = 0; y < t.height; ++y) {
        uint8_t* row = base + static_cast<ptrdiff_t>(y) * t.locked.pitch;
        if (y >= reader->Height()) {
            WriteOutside(row, t.width, t);
            continue;
        }
        if (!rows.Next()) return false;
        rows.Write(reinterpret_cast<uint32_t*>(row), inside);
        WriteOutside(row + static_cast<ptrdiff_t>(inside) * 4, t.width - inside, t);
    }
    // Rows the level has no room for are decoded all the same: a damaged end fails as a whole decode does.
    for (int y = t.height; y < reader->Height(); ++y)
        if (!rows.Next()) return false;
    return reader->Finish();
}

}  // namespace

bool FillTexelsFromPicture(const TexelTarget& target, TexturePicture& picture, bool scaledX, bool scaledY,
                           TexelAlpha alpha, TexturePicture* companion) {
    // A companion is read in place only as a bitmap's rows; a held PNG companion is decoded first.
    if (companion && !companion->png.empty()) companion->Decoded();
    if (!scaledX && !scaledY && !picture.image && !picture.png.empty() && alpha == TexelAlpha::kFromImage &&
        target.bitsPerPixel == 32 && target.width > 0 && target.locked.pitch % 4 == 0) {
        const bool filled = FillUnscaled32FromPng(target, picture.png);
        picture.png = {};
        return filled;
    }
    if (!scaledX && !scaledY && !picture.image && picture.png.empty()) {
        const std::optional<TexelRows> rows = PictureRows(picture);
        // A held bitmap has no alpha of its own: opaque but for the key, as with a companion that is absent.
        std::optional<TexelRows> companionRows;
        if (alpha == TexelAlpha::kFromCompanion && companion) companionRows = PictureRows(*companion);
        if (rows && FillUnscaled32WithCompanion(target, *rows, companionRows ? &*companionRows : nullptr))
            return true;
    }
    const bool held = !picture.image && !picture.png.empty();
    const TextureImage* image = picture.Decoded();
    if (!image) return !held;
    const TextureImage* companionImage = companion ? companion->Decoded() : nullptr;
    FillTexelsFromImage(target, *image, scaledX, scaledY, alpha, companionImage);
    return true;
}
