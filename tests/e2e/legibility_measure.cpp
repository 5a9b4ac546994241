// How well a glyph reads on the frame it is drawn in (see legibility_measure.h).
#include "legibility_measure.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "wcag_contrast.h"

namespace legibility {
namespace {

// The pixels of a glyph's box that lie on the screen.
struct Span {
    int x0, y0, x1, y1;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};
Span OnScreen(const Frames& frames, const GlyphBox& glyph) {
    return {std::max(0, static_cast<int>(std::floor(glyph.x))), std::max(0, static_cast<int>(std::floor(glyph.y))),
            std::min(frames.width, static_cast<int>(std::ceil(glyph.x + glyph.width))),
            std::min(frames.height, static_cast<int>(std::ceil(glyph.y + glyph.height)))};
}

// The value `share` of the values reach from below (the lowest (1 - share) left out); `values` is reordered.
double ReachedBy(std::vector<double>& values, double share) {
    const size_t k = std::min(values.size() - 1,
                              static_cast<size_t>(static_cast<double>(values.size()) * (1.0 - share)));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

}  // namespace

// A pixel the texts drew in the text's colour.
bool IsInk(const Frames& frames, uint32_t colour, int x, int y) {
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(frames.width) + x;
    return Near(frames.withTexts[i], colour & 0xFFFFFFu) && frames.withTexts[i] != frames.withoutTexts[i];
}

double LuminanceArgb(uint32_t argb) { return wcag::Luminance(argb >> 16, argb >> 8, argb); }

double LuminanceBgr(uint32_t bgr) { return wcag::Luminance(bgr, bgr >> 8, bgr >> 16); }

double Contrast(double a, double b) { return wcag::Contrast(a, b); }

bool Near(uint32_t argb, uint32_t bgr) {
    const int dr = static_cast<int>((argb >> 16) & 0xFFu) - static_cast<int>(bgr & 0xFFu);
    const int dg = static_cast<int>((argb >> 8) & 0xFFu) - static_cast<int>((bgr >> 8) & 0xFFu);
    const int db = static_cast<int>(argb & 0xFFu) - static_cast<int>((bgr >> 16) & 0xFFu);
    return std::abs(dr) <= kInkTolerance && std::abs(dg) <= kInkTolerance && std::abs(db) <= kInkTolerance;
}

double ReadingContrast(double text, std::optional<double> rim, double ground) {
    const double own = Contrast(text, ground);
    if (!rim) return own;
    return std::max(own, std::min(Contrast(*rim, ground), Contrast(text, *rim)));
}

double Needed(float height) {
    return height >= kLargeTextHeight ? kLargeContrast : kBodyContrast;
}

int InkRows(const Frames& frames, const GlyphBox& glyph) {
    const Span box = OnScreen(frames, glyph);
    int rows = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (IsInk(frames, glyph.colour, x, y)) {
                ++rows;
                break;
            }
    return rows;
}

std::optional<double> RimSeen(const Frames& frames, const GlyphBox& glyph) {
    const Span box = OnScreen(frames, glyph);
    if (box.Empty()) return std::nullopt;
    const auto at = [&](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(frames.width) + x; };
    const auto ink = [&](int x, int y) { return IsInk(frames, glyph.colour, x, y); };
    const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < frames.width && y < frames.height; };
    // Each probe's darkest luminance, lower being darker; a rim pixel a lighter one at most.
    std::vector<double> probes;
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            if (!ink(x, y)) continue;
            for (const auto& step : kSteps) {
                // A probe that meets ink again crossed the glyph's own body or a counter, not its edge.
                double darkest = 1.0;
                int seen = 0;
                bool crossed = false;
                for (int k = 1; k <= kRimReach && !crossed; ++k) {
                    const int px = x + step[0] * k, py = y + step[1] * k;
                    if (!inside(px, py)) break;
                    crossed = ink(px, py);
                    if (!crossed) darkest = std::min(darkest, LuminanceArgb(frames.withTexts[at(px, py)])), ++seen;
                }
                if (seen > 0 && !crossed) probes.push_back(darkest);
            }
        }
    if (probes.empty()) return std::nullopt;
    // Lightest first, so that the value reached from below is that kShareOutlined of them are as dark as.
    for (double& p : probes) p = -p;
    return -ReachedBy(probes, kShareOutlined);
}

std::optional<Reading> Reached(const Frames& frames, const GlyphBox& glyph) {
    const Span box = OnScreen(frames, glyph);
    if (box.Empty()) return std::nullopt;
    const double text = LuminanceBgr(glyph.colour & 0xFFFFFFu);
    const std::optional<double> rim = RimSeen(frames, glyph);
    std::vector<double> reads;
    reads.reserve(static_cast<size_t>(box.x1 - box.x0) * static_cast<size_t>(box.y1 - box.y0));
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            reads.push_back(ReadingContrast(
                text, rim,
                LuminanceArgb(frames.withoutTexts[static_cast<size_t>(y) * static_cast<size_t>(frames.width) + x])));
    return Reading{ReachedBy(reads, kShareThatMustRead), rim};
}

}  // namespace legibility
