// An RGBA picture in memory that the data tool paints its placeholder images on.
//
// Pixels are 0xAARRGGBB, rows from the top. Shapes are drawn with plain source-over blending so that the
// output is the same on every machine; nothing here reads the clock or a random generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mkdata {

constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}
constexpr uint32_t Opaque(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFFFFFu);
}

inline constexpr uint32_t kTransparent = 0x00000000u;
inline constexpr uint32_t kMagentaKey = 0xFFFF00FFu;  // the game's default colour key

// Scales the colour channels of an opaque colour (factor 256 keeps it).
uint32_t Shade(uint32_t argb, int factor256);

// A rectangle of a canvas: its top-left corner and its size.
struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};
struct Point {
    int x = 0, y = 0;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, uint32_t fill = kTransparent);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Source-over blend of one pixel; positions outside the canvas are ignored.
    void Blend(int x, int y, uint32_t argb);
    void Set(int x, int y, uint32_t argb);

    void Fill(uint32_t argb);
    void FillRect(int x, int y, int w, int h, uint32_t argb);
    // A rectangle outline `thickness` pixels wide, inside the given rectangle.
    void FrameRect(int x, int y, int w, int h, int thickness, uint32_t argb);
    void FillEllipse(int cx, int cy, int rx, int ry, uint32_t argb);
    // A diamond (the street's tile shape) inside the given box.
    void FillDiamond(int x, int y, int w, int h, uint32_t argb);
    void FillTriangle(Point a, Point b, Point c, uint32_t argb);
    void Line(int x0, int y0, int x1, int y1, uint32_t argb);
    // Vertical gradient from `top` to `bottom` over the given rectangle.
    void Gradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom);
    // Copies `src` with its top-left corner at (x, y), replacing the pixels.
    void Paste(const Canvas& src, int x, int y);

    // Gives every fully transparent pixel black RGB, so additive drawing adds nothing there.
    void BlackUnderTransparent();
    // Replaces every pixel whose alpha is below 128 by the magenta colour key and makes the rest opaque:
    // the form of pictures whose transparency comes from the key alone.
    void KeyTransparent();
    // The alpha channel as an opaque grey picture (alpha in red, green and blue).
    Canvas AlphaAsGrey() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace mkdata
