/*
 * Software drawing routines on a canvas of 0xAARRGGBB pixels stored row by row in one vector of
 * width × height entries. Every shape clips to the canvas and paints through Blend, so translucent
 * colours mix with what is already there. Set and Paste replace pixels outright. FillRect writes
 * opaque colours straight into each row, and Gradient and FrameRect are built from FillRect calls.
 * The last three methods rewrite the whole picture for the colour-key and alpha-mask output forms.
 */
#include "mkdata/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace mkdata {

// Each RGB channel is multiplied by factor256/256 and clamped to 0..255, and alpha is kept. For
// example, factor 128 turns a channel of 200 into 100, while factor 384 turns it into 300, which
// clamps to 255.
uint32_t Shade(uint32_t argb, int factor256) {
    auto ch = [&](int shift) {
        int v = static_cast<int>((argb >> shift) & 0xFF) * factor256 / 256;
        return static_cast<uint32_t>(std::clamp(v, 0, 255));
    };
    return (argb & 0xFF000000u) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// A negative size is clamped to zero, which gives an empty canvas whose drawing calls all clip
// away.
Canvas::Canvas(int width, int height, uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Canvas::Set(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = argb;
}

// A source alpha of 0 leaves the pixel unchanged, and 255 replaces it outright; only the values in
// between go through the integer mix.
void Canvas::Blend(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint32_t sa = argb >> 24;
    if (sa == 0) return;
    uint32_t& d = pixels_[static_cast<size_t>(y) * width_ + x];
    if (sa == 255) {
        d = argb;
        return;
    }
    uint32_t da = d >> 24;
    // Source over destination, in integers.
    uint32_t outA = sa + da * (255 - sa) / 255;
    if (outA == 0) {
        d = 0;
        return;
    }
    auto mix = [&](int shift) {
        uint32_t s = (argb >> shift) & 0xFF;
        uint32_t t = (d >> shift) & 0xFF;
        return (s * sa + t * da * (255 - sa) / 255) / outA;
    };
    d = (outA << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

void Canvas::Fill(uint32_t argb) {
    std::fill(pixels_.begin(), pixels_.end(), argb);
}

// The rectangle is clipped first; x = −2, w = 5 on a canvas 10 wide gives columns 0 to 2. Opaque
// colours are filled row by row, and others are blended pixel by pixel.
void Canvas::FillRect(int x, int y, int w, int h, uint32_t argb) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    if (x0 >= x1 || y0 >= y1) return;
    if ((argb >> 24) == 255) {
        for (int j = y0; j < y1; ++j) {
            uint32_t* row = pixels_.data() + static_cast<size_t>(j) * width_;
            std::fill(row + x0, row + x1, argb);
        }
        return;
    }
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) Blend(i, j, argb);
}

// The top and bottom bars span the full width, and the side bars fill only the height left between
// them, so no pixel is painted twice unless 2·thickness exceeds h.
void Canvas::FrameRect(int x, int y, int w, int h, int thickness, uint32_t argb) {
    FillRect(x, y, w, thickness, argb);
    FillRect(x, y + h - thickness, w, thickness, argb);
    FillRect(x, y + thickness, thickness, h - 2 * thickness, argb);
    FillRect(x + w - thickness, y + thickness, thickness, h - 2 * thickness, argb);
}

void Canvas::FillEllipse(int cx, int cy, int rx, int ry, uint32_t argb) {
    if (rx <= 0 || ry <= 0) return;
    int64_t rx2 = int64_t{rx} * rx, ry2 = int64_t{ry} * ry;
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i)
            if (int64_t{i} * i * ry2 + int64_t{j} * j * rx2 <= rx2 * ry2) Blend(cx + i, cy + j, argb);
}

void Canvas::FillDiamond(int x, int y, int w, int h, uint32_t argb) {
    if (w <= 0 || h <= 0) return;
    // |dx| / (w/2) + |dy| / (h/2) <= 1, measured from the centre of each pixel, in integers.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int dx = std::abs(2 * i + 1 - w);  // twice the distance from the centre
            int dy = std::abs(2 * j + 1 - h);
            // Both sides of the test are doubled distances scaled by w·h. For a box of 4×2, column
            // 0 gives 3·2 + 1·4 = 10 > 8 and is skipped, while column 1 gives 6 and is drawn.
            if (dx * h + dy * w <= w * h) Blend(x + i, y + j, argb);
        }
}

void Canvas::FillTriangle(Point a, Point b, Point c, uint32_t argb) {
    const int x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y, x2 = c.x, y2 = c.y;
    int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    // The function gives the cross product of edge a→b with a→p, and its sign tells which side of
    // the edge the pixel corner lies on.
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return int64_t{bx - ax} * (py - ay) - int64_t{by - ay} * (px - ax);
    };
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            int64_t e0 = edge(x0, y0, x1, y1, x, y), e1 = edge(x1, y1, x2, y2, x, y),
                    e2 = edge(x2, y2, x0, y0, x, y);
            // A pixel is drawn if it lies inside under either winding, so the order of the corners
            // does not matter, and points exactly on an edge count as inside.
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Blend(x, y, argb);
        }
}

// This is the integer error-term line walk for every direction. From (0,0) to (3,1) it blends
// (0,0), (1,0), (2,1) and (3,1), ending both endpoints inclusive.
void Canvas::Line(int x0, int y0, int x1, int y1, uint32_t argb) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Blend(x0, y0, argb);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::Gradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    if (h <= 0) return;
    for (int j = 0; j < h; ++j) {
        auto mix = [&](int shift) {
            int a = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
            // All four channels, alpha included, are interpolated, with row 0 equal to top and row
            // h−1 equal to bottom. When h is 1 the divisor is 1, so the single row gets top.
            return static_cast<uint32_t>(a + (b - a) * j / std::max(h - 1, 1));
        };
        uint32_t c = (mix(24) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        FillRect(x, y + j, w, 1, c);
    }
}

void Canvas::Paste(const Canvas& src, int x, int y) {
    // The columns of src are clipped to the destination width once, and the rows are skipped one
    // by one when they fall outside.
    int i0 = std::max(0, -x), i1 = std::min(src.width_, width_ - x);
    if (i0 >= i1) return;
    for (int j = 0; j < src.height_; ++j) {
        if (y + j < 0 || y + j >= height_) continue;
        const uint32_t* from = src.pixels_.data() + static_cast<size_t>(j) * src.width_;
        uint32_t* to = pixels_.data() + static_cast<size_t>(y + j) * width_ + x;
        std::copy(from + i0, from + i1, to + i0);
    }
}

void Canvas::BlackUnderTransparent() {
    uint32_t* p = pixels_.data();
    for (size_t i = 0, n = pixels_.size(); i < n; ++i)
        if ((p[i] >> 24) == 0) p[i] = 0;
}

void Canvas::KeyTransparent() {
    // Alpha below 128 turns into the key colour, and everything else keeps its RGB with alpha
    // forced to 255.
    for (uint32_t& p : pixels_) p = (p >> 24) < 128 ? kMagentaKey : (p | 0xFF000000u);
}

Canvas Canvas::AlphaAsGrey() const {
    Canvas out(width_, height_);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        uint32_t a = pixels_[i] >> 24;
        out.pixels_[i] = 0xFF000000u | (a << 16) | (a << 8) | a;
    }
    return out;
}

}  // namespace mkdata
