#include "graphics/texel_fill.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/byte_io.h"

int TexelBytes(int bitsPerPixel) {
    if (bitsPerPixel == 32) return 4;
    if (bitsPerPixel == 24) return 3;
    return 2;
}

namespace {

struct Argb {
    BYTE a = 0, r = 0, g = 0, b = 0;
};

void WriteOutside(uint8_t* p, const TexelTarget& t) {
    if (t.bitsPerPixel == 32) {
        uint32_t v = t.keyPixel;
        std::memcpy(p, &v, 4);
    } else if (t.bitsPerPixel == 24) {
        p[0] = p[1] = p[2] = 0;
    } else {
        uint16_t v = static_cast<uint16_t>(t.keyPixel);
        std::memcpy(p, &v, 2);
    }
}

void WriteTexel(uint8_t* p, const TexelTarget& t, const Argb& c, bool keyRule) {
    if (t.bitsPerPixel == 32) {
        uint32_t v = PackARGB(0, c.r, c.g, c.b);
        if (!keyRule || v != t.keyPixel) v = PackARGB(c.a, c.r, c.g, c.b);
        std::memcpy(p, &v, 4);
    } else if (t.bitsPerPixel == 24) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    } else {
        int format = static_cast<int>(t.format);
        uint16_t v = PackColor16(0, c.r, c.g, c.b, format);
        if (!keyRule || v != static_cast<uint16_t>(t.keyPixel)) v = PackColor16(c.a, c.r, c.g, c.b, format);
        std::memcpy(p, &v, 2);
    }
}

int Clamp(int v, int hi) {
    return v < 0 ? 0 : (v > hi ? hi : v);
}

// Visits every texel, maps it into a W x H picture and writes the (possibly blended) pixel `get` gives.
template <class GetPixel>
void FillTexels(const TexelTarget& t, int w, int h, bool scaledX, bool scaledY, bool keyRule, GetPixel get) {
    float sx = scaledX ? static_cast<float>(w) / static_cast<float>(t.width) : 1.0f;
    float sy = scaledY ? static_cast<float>(h) / static_cast<float>(t.height) : 1.0f;
    bool resample = scaledX || scaledY;
    int bytes = TexelBytes(t.bitsPerPixel);
    auto* base = static_cast<uint8_t*>(t.locked.bits);
    for (int y = 0; y < t.height; ++y) {
        uint8_t* row = base + static_cast<ptrdiff_t>(y) * t.locked.pitch;
        float fy = static_cast<float>(y) * sy;
        int py = static_cast<int>(fy);
        for (int x = 0; x < t.width; ++x) {
            uint8_t* p = row + static_cast<ptrdiff_t>(x) * bytes;
            float fx = static_cast<float>(x) * sx;
            int px = static_cast<int>(fx);
            if (px >= w || py >= h) {
                WriteOutside(p, t);
                continue;
            }
            Argb c;
            if (!resample) {
                c = get(px, py);
            } else {
                float floorX = std::floor(fx), floorY = std::floor(fy);
                int x0 = Clamp(static_cast<int>(floorX), w - 1),
                    x1 = Clamp(static_cast<int>(std::ceil(fx)), w - 1);
                int y0 = Clamp(static_cast<int>(floorY), h - 1),
                    y1 = Clamp(static_cast<int>(std::ceil(fy)), h - 1);
                Argb c1 = get(x0, y0), c2 = get(x1, y0), c3 = get(x0, y1), c4 = get(x1, y1);
                BlendColor4(fx - floorX, fy - floorY, c1.a, c1.r, c1.g, c1.b, c2.a, c2.r, c2.g, c2.b, c3.a,
                            c3.r, c3.g, c3.b, c4.a, c4.r, c4.g, c4.b, &c.a, &c.r, &c.g, &c.b);
            }
            WriteTexel(p, t, c, keyRule);
        }
    }
}

Argb FromArgb(uint32_t v) {
    Argb c;
    UnpackARGB(v, &c.a, &c.r, &c.g, &c.b);
    return c;
}

}  // namespace

void FillTexelsFromImage(const TexelTarget& target, const TextureImage& image, bool scaledX, bool scaledY,
                         TexelAlpha alpha, const TextureImage* companion) {
    if (!image.IsValid()) return;
    if (alpha == TexelAlpha::kFromImage) {
        FillTexels(target, image.width, image.height, scaledX, scaledY, true, [&](int i, int j) {
            Argb c;
            image.Pixel(i, j, &c.a, &c.r, &c.g, &c.b);
            return c;
        });
        return;
    }
    bool haveCompanion = companion && companion->IsValid();
    FillTexels(target, image.width, image.height, scaledX, scaledY, true, [&](int i, int j) {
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
    int bytes = TexelBytes(target.bitsPerPixel);
    auto* base = static_cast<uint8_t*>(target.locked.bits);
    for (int y = 0; y < target.height; ++y) {
        uint8_t* row = base + static_cast<ptrdiff_t>(y) * target.locked.pitch;
        const uint32_t* src = pixels + static_cast<size_t>(y) * target.width;
        if (target.bitsPerPixel == 32) {
            std::memcpy(row, src, static_cast<size_t>(target.width) * 4);
            continue;
        }
        for (int x = 0; x < target.width; ++x) WriteTexel(row + x * bytes, target, FromArgb(src[x]), false);
    }
}

void FillTexelsFromArgb(const TexelTarget& target, const uint32_t* pixels, int width, int height,
                        bool scaledX, bool scaledY) {
    if (width <= 0 || height <= 0) return;
    FillTexels(target, width, height, scaledX, scaledY, false,
               [&](int i, int j) { return FromArgb(pixels[static_cast<size_t>(j) * width + i]); });
}

void ReadPixels(ByteReader& reader, std::vector<uint32_t>* pixels) {
    reader.Read(pixels->data(), pixels->size() * sizeof(uint32_t));
    if constexpr (std::endian::native == std::endian::big) {
        for (uint32_t& p : *pixels) p = (p >> 24) | ((p >> 8) & 0xFF00u) | ((p << 8) & 0xFF0000u) | (p << 24);
    }
}
