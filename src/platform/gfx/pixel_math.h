// Exact 8-bit colour arithmetic shared by the scalar and the vector paths of the rasterizer. Every product of
// two channels is divided by 255 rounding to nearest, so white times a texel is the texel and alpha 255 over
// anything is the source.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gfx/d3d_resources.h"

namespace pixel {

inline uint32_t Div255(uint32_t x) {
    return (x + 127) / 255;
}
inline uint32_t Mul(uint32_t a, uint32_t b) {
    return Div255(a * b);
}
inline uint32_t A(uint32_t c) {
    return c >> 24;
}
inline uint32_t R(uint32_t c) {
    return (c >> 16) & 0xFF;
}
inline uint32_t G(uint32_t c) {
    return (c >> 8) & 0xFF;
}
inline uint32_t B(uint32_t c) {
    return c & 0xFF;
}
inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Expands an n-bit channel to 8 bits by repeating its high bits.
inline uint32_t Expand(uint32_t v, int bits) {
    if (bits == 0) return 0;
    uint32_t out = v << (8 - bits);
    for (int shift = bits; shift < 8; shift += bits) out |= out >> shift;
    return out & 0xFF;
}

// Reads one texel of a level as 0xAARRGGBB. 24-bit texels are stored R, G, B in memory.
inline uint32_t FetchTexel(D3DFORMAT format, const GfxTextureLevel& level, int x, int y) {
    const uint8_t* row = level.bits.data() + static_cast<size_t>(y) * level.pitch;
    switch (format) {
        case D3DFMT_A8R8G8B8: {
            uint32_t v;
            std::memcpy(&v, row + x * 4, 4);
            return v;
        }
        case D3DFMT_X8R8G8B8: {
            uint32_t v;
            std::memcpy(&v, row + x * 4, 4);
            return v | 0xFF000000u;
        }
        case D3DFMT_R8G8B8: {
            const uint8_t* p = row + x * 3;
            return Pack(255, p[0], p[1], p[2]);
        }
        case D3DFMT_A8:
            return static_cast<uint32_t>(row[x]) << 24;
        case D3DFMT_R3G3B2: {
            uint32_t v = row[x];
            return Pack(255, Expand(v >> 5, 3), Expand((v >> 2) & 7, 3), Expand(v & 3, 2));
        }
        default:
            break;
    }
    uint32_t v = static_cast<uint32_t>(row[x * 2]) | (static_cast<uint32_t>(row[x * 2 + 1]) << 8);
    switch (format) {
        case D3DFMT_R5G6B5:
            return Pack(255, Expand(v >> 11, 5), Expand((v >> 5) & 63, 6), Expand(v & 31, 5));
        case D3DFMT_X1R5G5B5:
            return Pack(255, Expand((v >> 10) & 31, 5), Expand((v >> 5) & 31, 5), Expand(v & 31, 5));
        case D3DFMT_A1R5G5B5:
            return Pack((v & 0x8000) ? 255 : 0, Expand((v >> 10) & 31, 5), Expand((v >> 5) & 31, 5),
                        Expand(v & 31, 5));
        case D3DFMT_A4R4G4B4:
            return Pack(Expand(v >> 12, 4), Expand((v >> 8) & 15, 4), Expand((v >> 4) & 15, 4),
                        Expand(v & 15, 4));
        case D3DFMT_X4R4G4B4:
            return Pack(255, Expand((v >> 8) & 15, 4), Expand((v >> 4) & 15, 4), Expand(v & 15, 4));
        case D3DFMT_A8R3G3B2:
            return Pack(v >> 8, Expand((v >> 5) & 7, 3), Expand((v >> 2) & 7, 3), Expand(v & 3, 2));
        default:
            return 0xFFFFFFFFu;
    }
}

// The texel a texel index outside [0, size) reads under an addressing mode: wrapped, mirrored, or (any other
// mode; the border mode is the caller's) clamped to the edge.
inline int Address(int i, int size, DWORD mode) {
    if (i >= 0 && i < size) return i;
    if (mode == D3DTADDRESS_WRAP) {
        int m = i % size;
        return m < 0 ? m + size : m;
    }
    if (mode == D3DTADDRESS_MIRROR) {
        int period = 2 * size;
        int m = i % period;
        if (m < 0) m += period;
        return m < size ? m : period - 1 - m;
    }
    return i < 0 ? 0 : size - 1;
}

// Bilinear position of a texel-space coordinate: the first of the two texels and the weight of the second
// in 1/256 (0..255), both as the rasterizer uses them everywhere.
// Floor of a value well inside the int64 range, without a library call.
inline int64_t FloorToInt(double v) {
    int64_t t = static_cast<int64_t>(v);
    return t - (v < static_cast<double>(t) ? 1 : 0);
}

inline void LinearCoord(double s, int* i0, uint32_t* weight) {
    double p = (s - 0.5) * 256.0;
    int64_t f = FloorToInt(p);
    int64_t snapped = f + ((p - static_cast<double>(f)) >= 0.5 ? 1 : 0);  // 1/256 texel, halves up
    *i0 = static_cast<int>(snapped >> 8);
    *weight = static_cast<uint32_t>(snapped & 255);
}

// Bilinear mix of four texels with weights in 1/256: per channel
// ((c00 (256 - wx) + c10 wx) (256 - wy) + (c01 (256 - wx) + c11 wx) wy + 32768) >> 16,
// worked two channels at a time in 32-bit fields of a 64-bit word (no field exceeds 2^24).
inline uint32_t Bilinear(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t wx, uint32_t wy) {
    auto blueRed = [](uint32_t c) { return (c & 0xFFu) | (static_cast<uint64_t>((c >> 16) & 0xFFu) << 32); };
    auto greenAlpha = [](uint32_t c) { return ((c >> 8) & 0xFFu) | (static_cast<uint64_t>(c >> 24) << 32); };
    const uint64_t ix = 256 - wx, iy = 256 - wy, half = 32768 | (32768ull << 32),
                   mask = 0xFF | (0xFFull << 32);
    uint64_t br =
        ((blueRed(c00) * ix + blueRed(c10) * wx) * iy + (blueRed(c01) * ix + blueRed(c11) * wx) * wy + half);
    uint64_t ga = ((greenAlpha(c00) * ix + greenAlpha(c10) * wx) * iy +
                   (greenAlpha(c01) * ix + greenAlpha(c11) * wx) * wy + half);
    br = (br >> 16) & mask;
    ga = (ga >> 16) & mask;
    return static_cast<uint32_t>(br) | (static_cast<uint32_t>(br >> 32) << 16) |
           (static_cast<uint32_t>(ga) << 8) | (static_cast<uint32_t>(ga >> 32) << 24);
}

}  // namespace pixel
