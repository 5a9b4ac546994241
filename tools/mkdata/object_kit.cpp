// The painting kit of the shop objects: boxes, rings, thick lines and twinkles.
#include "mkdata/object_kit.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace mkdata::kit {
namespace {

constexpr uint32_t kGoods[] = {0xFFD03A3Au, 0xFF3A6FD0u, 0xFFE8C040u, 0xFF3AA050u,
                               0xFF8A4FC0u, 0xFFE07A30u, 0xFF2A2A30u, 0xFFF2F0E8u};
constexpr int kGoodsCount = static_cast<int>(std::size(kGoods));

}  // namespace

uint32_t Goods(int i) {
    return kGoods[((i % kGoodsCount) + kGoodsCount) % kGoodsCount];
}

void Quad(Canvas& c, Point a, Point b, Point d, Point e, uint32_t argb) {
    c.FillTriangle(a, b, d, argb);
    c.FillTriangle(a, d, e, argb);
}

// A box: its front face, and its top and right side going back `depth` pixels.
void Box(Canvas& c, const Area& f, uint32_t face, uint32_t top, uint32_t side, int depth) {
    const int up = depth / 2, r = f.x + f.w - 1, b = f.y + f.h - 1;
    if (depth > 0) {
        Quad(c, {r, f.y}, {r + depth, f.y - up}, {r + depth, b - up}, {r, b}, side);
        Quad(c, {f.x, f.y}, {f.x + depth, f.y - up}, {r + depth, f.y - up}, {r, f.y}, top);
    }
    c.FillRect(f.x, f.y, f.w, f.h, face);
}
// A box in the object's own colour: the colour mask tints its face and top.
void OwnBox(Canvas& c, const Area& f, const ObjectPaint& p, int depth) {
    Box(c, f, p.colour, p.light, p.dark, depth);
}
// A box of any colour, lit from above.
void ToneBox(Canvas& c, const Area& f, uint32_t colour, int depth) {
    Box(c, f, colour, Shade(colour, 300), Shade(colour, 160), depth);
}

// An elliptic ring `thickness` pixels wide.
void Ring(Canvas& c, int cx, int cy, int rx, int ry, int thickness, uint32_t argb) {
    const int64_t ox = rx, oy = ry, ix = rx - thickness, iy = ry - thickness;
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i) {
            const bool outside = i * i * oy * oy + j * j * ox * ox > ox * ox * oy * oy;
            const bool hole = ix > 0 && iy > 0 && i * i * iy * iy + j * j * ix * ix < ix * ix * iy * iy;
            if (!outside && !hole) c.Blend(cx + i, cy + j, argb);
        }
}

// A line `2 r + 1` pixels thick, in an opaque colour.
void Stroke(Canvas& c, int x0, int y0, int x1, int y1, int r, uint32_t argb) {
    const int n = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int k = 0; k <= n; ++k)
        c.FillRect(x0 + (x1 - x0) * k / n - r, y0 + (y1 - y0) * k / n - r, 2 * r + 1, 2 * r + 1, argb);
}

// A four-pointed twinkle.
void Sparkle(Canvas& c, int x, int y, int r, uint32_t argb) {
    c.Line(x - r, y, x + r, y, argb);
    c.Line(x, y - r, x, y + r, argb);
    c.FillRect(x - 1, y - 1, 3, 3, argb);
}

// Where the glint of a box's top runs.
BodyTop TopOf(const Area& f) {
    return {f.y, f.x + 2, f.x + f.w - 2};
}

void ClosedFace(Canvas& c, const Area& f, const ObjectPaint& p) {
    c.FillRect(f.x, f.y, f.w, f.h, p.colour);
    c.FrameRect(f.x, f.y, f.w, f.h, 1, p.dark);
    for (int k = 1; k <= 2; ++k) c.FillRect(f.x, f.y + f.h * k / 3, f.w, 1, p.dark);
}

}  // namespace mkdata::kit
