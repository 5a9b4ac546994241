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

}  // namespace pixel
