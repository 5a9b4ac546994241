// How well a glyph reads on the frame it is drawn in (see legibility_measure.h).
#include "legibility_measure.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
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

// The part of the ink's body its colour is read from: its strongest quarter.
constexpr size_t kStrongestPart = 4;

// The largest difference of one channel between two pixels.
int Apart(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFFu) -
                                       static_cast<int>((b >> shift) & 0xFFu)));
    return most;
}

// What the text drew in and around one glyph's box: how strongly its colour shows in each pixel (how far
// drawing it in black moves the pixel; for a black text, how far leaving it out does) and which pixels it
// changed at all.
class GlyphInk {
public:
    GlyphInk(const Frames& frames, const GlyphBox& glyph) : frames_(frames), box_(OnScreen(frames, glyph)) {
        if (box_.Empty()) return;
        bool coloured = false;
        for (int y = box_.y0; y < box_.y1 && !coloured; ++y)
            for (int x = box_.x0; x < box_.x1 && !coloured; ++x) coloured = Black(At(x, y)) != With(At(x, y));
        byColour_ = coloured;
        for (int y = box_.y0; y < box_.y1; ++y)
            for (int x = box_.x0; x < box_.x1; ++x) {
                strongest_ = std::max(strongest_, Strength(x, y));
                drawn_ = drawn_ || Changed(x, y);
            }
    }
    const Span& Box() const { return box_; }
    // Whether the text changes any pixel of the box, drawn in its colour or in black.
    bool Drawn() const { return drawn_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < frames_.width && y < frames_.height; }
    size_t At(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(frames_.width) + x; }
    uint32_t With(size_t i) const { return frames_.withTexts[i]; }
    uint32_t Without(size_t i) const { return frames_.withoutTexts[i]; }
    uint32_t Black(size_t i) const { return frames_.inBlack ? frames_.inBlack[i] : frames_.withTexts[i]; }
    int Strength(int x, int y) const {
        const size_t i = At(x, y);
        return byColour_ ? Apart(With(i), Black(i)) : Apart(With(i), Without(i));
    }
    // A pixel where the text's colour shows at least `share` of its strongest in the box.
    bool Shows(int x, int y, double share) const {
        return strongest_ > 0 && Strength(x, y) >= share * strongest_ && Strength(x, y) > 0;
    }
    bool Body(int x, int y) const { return Shows(x, y, kBodyShare); }
    bool Changed(int x, int y) const {
        const size_t i = At(x, y);
        return With(i) != Without(i) || With(i) != Black(i);
    }
    // A pixel the text as drawn changed.
    bool Drew(int x, int y) const { return With(At(x, y)) != Without(At(x, y)); }
    // Whether the frame without the text is the frame as it is: the text changed nothing, only drawn in
    // black does it show.
    bool Unchanged() const {
        for (int y = box_.y0; y < box_.y1; ++y)
            for (int x = box_.x0; x < box_.x1; ++x)
                if (With(At(x, y)) != Without(At(x, y))) return false;
        return true;
    }

private:
    const Frames& frames_;
    Span box_;
    bool byColour_ = false;
    bool drawn_ = false;
    int strongest_ = 0;
};

std::optional<double> RimOf(const GlyphInk& ink) {
    const Span& box = ink.Box();
    // Each probe's darkest luminance, lower being darker; a probe that met nothing the text drew, none.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::vector<double> probes;
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            if (!ink.Body(x, y)) continue;
            for (const auto& step : kSteps) {
                double darkest = kNone;
                bool crossed = false, out = false;
                for (int k = 1; k <= kRimReach && !crossed; ++k) {
                    const int px = x + step[0] * k, py = y + step[1] * k;
                    if (!ink.Inside(px, py)) break;
                    out = true;
                    // A probe that meets the body again crossed the glyph's own stroke or a counter.
                    crossed = ink.Body(px, py);
                    if (!crossed && ink.Drew(px, py))
                        darkest = std::min(darkest, LuminanceArgb(ink.With(ink.At(px, py))));
                }
                if (out && !crossed) probes.push_back(darkest);
            }
        }
    if (probes.empty()) return std::nullopt;
    // Lightest first, so that the value reached from below is that kShareOutlined of them are as dark as.
    for (double& p : probes) p = -p;
    const double rim = -ReachedBy(probes, kShareOutlined);
    if (rim == kNone) return std::nullopt;
    return rim;
}

}  // namespace

double LuminanceArgb(uint32_t argb) { return wcag::Luminance(argb >> 16, argb >> 8, argb); }

double LuminanceBgr(uint32_t bgr) { return wcag::Luminance(bgr, bgr >> 8, bgr >> 16); }

double Contrast(double a, double b) { return wcag::Contrast(a, b); }

double ReadingContrast(double text, std::optional<double> rim, double ground) {
    const double own = Contrast(text, ground);
    if (!rim) return own;
    return std::max(own, std::min(Contrast(*rim, ground), Contrast(text, *rim)));
}

double Needed(float height) {
    return height >= kLargeTextHeight ? kLargeContrast : kBodyContrast;
}

int InkRows(const Frames& frames, const GlyphBox& glyph) {
    const GlyphInk ink(frames, glyph);
    const Span& box = ink.Box();
    int rows = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (ink.Shows(x, y, kRowShare)) {
                ++rows;
                break;
            }
    return rows;
}

std::optional<double> RimSeen(const Frames& frames, const GlyphBox& glyph) {
    const GlyphInk ink(frames, glyph);
    if (ink.Box().Empty() || !ink.Drawn()) return std::nullopt;
    return RimOf(ink);
}

std::optional<Reading> Reached(const Frames& frames, const GlyphBox& glyph, Seen* seen) {
    const GlyphInk ink(frames, glyph);
    const Span& box = ink.Box();
    if (seen) *seen = box.Empty() ? Seen::kOffScreen : !ink.Drawn() ? Seen::kCovered : Seen::kMeasured;
    if (box.Empty() || !ink.Drawn()) return std::nullopt;
    // The ink's colour: the middle, by luminance, of what the strongest quarter of its body shows (the
    // pixels a stroke covers most; a thin stroke's soft sides show the ground through it).
    struct Pixel {
        int strength;
        double luminance;
        uint32_t drawn;
    };
    std::vector<Pixel> body;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (ink.Body(x, y)) {
                const uint32_t drawn = ink.With(ink.At(x, y));
                body.push_back({ink.Strength(x, y), LuminanceArgb(drawn), drawn});
            }
    Reading reading;
    if (!body.empty()) {
        std::sort(body.begin(), body.end(), [](const Pixel& a, const Pixel& b) { return a.strength > b.strength; });
        body.resize(std::max<size_t>(1, body.size() / kStrongestPart));
        const auto middle = body.begin() + static_cast<std::ptrdiff_t>(body.size() / 2);
        std::nth_element(body.begin(), middle, body.end(),
                         [](const Pixel& a, const Pixel& b) { return a.luminance < b.luminance; });
        reading.ink = middle->drawn;
        reading.inkLuminance = middle->luminance;
    }
    reading.invisible = ink.Unchanged();
    reading.rim = RimOf(ink);
    std::vector<double> reads;
    reads.reserve(static_cast<size_t>(box.x1 - box.x0) * static_cast<size_t>(box.y1 - box.y0));
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            reads.push_back(
                ReadingContrast(reading.inkLuminance, reading.rim, LuminanceArgb(ink.Without(ink.At(x, y)))));
    reading.contrast = ReachedBy(reads, kShareThatMustRead);
    return reading;
}

}  // namespace legibility
