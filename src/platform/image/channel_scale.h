// Widening of packed colour fields (5-bit, 6-bit, masked) to 8 bits, shared by the BMP and TGA readers.
#pragma once

#include <bit>
#include <cstdint>

namespace image_detail {

// A field of `bits` bits (1..32) widened to 0..255.
inline uint8_t ScaleToByte(uint32_t value, int bits) {
    if (bits <= 0) return 0;
    if (bits == 8) return static_cast<uint8_t>(value);
    if (bits > 8) return static_cast<uint8_t>(value >> (bits - 8));
    // Repeat the field's bits below itself: 0 stays 0, the largest value becomes 255.
    uint32_t out = 0;
    for (int filled = 0; filled < 8; filled += bits) out = (out << bits) | value;
    const int total = ((8 + bits - 1) / bits) * bits;
    return static_cast<uint8_t>(out >> (total - 8));
}

// One colour channel described by a bit mask, as BMP bit fields give it.
struct MaskChannel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit MaskChannel(uint32_t m = 0) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = std::popcount(m);
        // A mask with holes is read over its whole span.
        bits = 32 - std::countl_zero(m) - shift;
    }
    uint8_t Get(uint32_t pixel) const { return mask ? ScaleToByte((pixel & mask) >> shift, bits) : 0; }
};

}  // namespace image_detail
