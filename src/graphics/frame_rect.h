// Frame rectangles of animated textures: left, top, right, bottom, where right is left + width and bottom is
// top + height taken in 32-bit two's complement, so that a damaged frame table wraps instead of overflowing.
// Everything measured from such a rectangle (its width, its height, a point inside it) is worked out in the
// same wrapping arithmetic, which gives the frame table's own width and height back whatever the corner.
#pragma once

#include <cstdint>

inline int32_t WrapAdd32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t WrapSub32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// rect: left, top, right, bottom.
inline int32_t FrameRectWidth(const int32_t* rect) {
    return WrapSub32(rect[2], rect[0]);
}

inline int32_t FrameRectHeight(const int32_t* rect) {
    return WrapSub32(rect[3], rect[1]);
}
