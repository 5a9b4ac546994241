// Glyphs drawn at the size the game shows them, enlarged into atlas texels (see screen_size_glyphs.h).
#include "mkdata/screen_size_glyphs.h"

#include <algorithm>

namespace mkdata {
namespace {

// Coverage at or above this is a stroke's body.
constexpr int kSolid = 0x80;
// A pixel this close to strokes on both of its sides lies in a counter or a gap.
constexpr int kCounterReach = 2;

int FloorDiv(int a, int b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
int CeilDiv(int a, int b) {
    return -FloorDiv(-a, b);
}

int CoverageAt(const GlyphImage& g, int x, int y) {
    if (x < 0 || y < 0 || x >= g.width || y >= g.height) return 0;
    return g.coverage[static_cast<size_t>(y) * g.width + x];
}

// Texel u of a cell drawn at scale s from a whole pixel (u counted from the pen across, from the cell's top
// down) covers the screen from s u - 1/2 to s (u + 1) - 1/2, pixel centres on whole numbers: it reaches the
// pixels r with s u - 1 < r < s (u + 1). In whole numbers, with s = n / d: d r > n u - d and d r < n (u + 1).
struct Reach {
    int n, d;
    int FirstPixel(int u) const { return FloorDiv(n * u - d, d) + 1; }
    int LastPixel(int u) const { return CeilDiv(n * (u + 1), d) - 1; }
    // The texels that reach pixel r: n u < d r + d and n (u + 1) > d r.
    int FirstTexel(int r) const { return FloorDiv(d * r - n, n) + 1; }
    int LastTexel(int r) const { return CeilDiv(d * r + d, n) - 1; }
};

}  // namespace

int ShownSize::RowsAboveBaseline() const {
    return (ascender * scaleNumerator * 2 + scaleDenominator) / (2 * scaleDenominator);
}

GlyphImage OuterRim(const GlyphImage& ink) {
    GlyphImage rim;
    rim.width = ink.width + 2;
    rim.height = ink.height + 2;
    rim.left = ink.left - 1;
    rim.top = ink.top + 1;
    rim.advance = ink.advance;
    rim.coverage.assign(static_cast<size_t>(rim.width) * rim.height, 0);
    if (ink.width == 0 || ink.height == 0) return rim;
    const auto at = [&](int x, int y) { return CoverageAt(ink, x - 1, y - 1); };
    const auto strokeWithin = [&](int x, int y, int dx, int dy) {
        for (int k = 1; k <= kCounterReach; ++k)
            if (at(x + dx * k, y + dy * k) >= kSolid) return true;
        return false;
    };
    for (int y = 0; y < rim.height; ++y)
        for (int x = 0; x < rim.width; ++x) {
            if (at(x, y) >= kSolid) continue;
            const bool between = (strokeWithin(x, y, -1, 0) && strokeWithin(x, y, 1, 0)) ||
                                 (strokeWithin(x, y, 0, -1) && strokeWithin(x, y, 0, 1));
            if (between) continue;
            int strongest = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx != 0 || dy != 0) strongest = std::max(strongest, at(x + dx, y + dy));
            rim.coverage[static_cast<size_t>(y) * rim.width + x] = static_cast<uint8_t>(strongest);
        }
    return rim;
}

namespace {

// A pixel image (`top` rows above the baseline, `left` columns from the pen) enlarged into texels.
GlyphImage Enlarge(const GlyphImage& shown, const ShownSize& size) {
    const Reach reach{size.scaleNumerator, size.scaleDenominator};
    GlyphImage out;
    if (shown.width == 0 || shown.height == 0) return out;
    // Pixel rows counted down from the cell's top, columns across from the pen.
    const int row0 = size.RowsAboveBaseline() - shown.top, col0 = shown.left;
    const int u0 = reach.FirstTexel(col0), u1 = reach.LastTexel(col0 + shown.width - 1);
    const int v0 = std::max(reach.FirstTexel(row0), -size.margin);
    const int v1 = std::min(reach.LastTexel(row0 + shown.height - 1), size.cellHeight - 1);
    if (u1 < u0 || v1 < v0) return out;
    out.width = u1 - u0 + 1;
    out.height = v1 - v0 + 1;
    out.left = u0;
    out.top = size.ascender - v0;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int v = v0; v <= v1; ++v)
        for (int u = u0; u <= u1; ++u) {
            int strongest = 0;
            for (int r = reach.FirstPixel(v); r <= reach.LastPixel(v); ++r)
                for (int c = reach.FirstPixel(u); c <= reach.LastPixel(u); ++c)
                    strongest = std::max(strongest, CoverageAt(shown, c - col0, r - row0));
            out.coverage[static_cast<size_t>(v - v0) * out.width + (u - u0)] = static_cast<uint8_t>(strongest);
        }
    return out;
}

}  // namespace

EnlargedGlyph EnlargeGlyph(const GlyphImage& shown, const ShownSize& size, bool rimmed) {
    EnlargedGlyph out;
    out.ink = Enlarge(shown, size);
    out.ink.advance =
        (shown.advance * size.scaleDenominator * 2 + size.scaleNumerator) / (2 * size.scaleNumerator);
    if (rimmed && shown.width > 0 && shown.height > 0) out.rim = Enlarge(OuterRim(shown), size);
    return out;
}

}  // namespace mkdata
