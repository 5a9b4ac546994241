// How well one glyph of a drawn frame reads, from three drawings of the same frame: as it is, without the
// glyph's text (and the copies of it drawn as its shadow), and with the text drawn in opaque black. Contrast
// is WCAG 2's, from relative luminance.
//
// Nothing is taken from the colour the text declares: what the text drew is read off the pixels. Its ink is
// where drawing it in black changes the frame (its colour shows there), or, for a black text, where leaving
// it out does; the ink's colour is what the strongest of those pixels show (the middle of the strongest
// quarter of its body), so the font's picture, the tint and the opacity all count. A pixel the text changed
// that its colour does not show in is the text's own rim (a dark outline, a shadow); the pictures under the
// text are never taken for its rim.
//
// A pixel of the glyph's box reads where the ink reaches the contrast it needs against the ground there (the
// frame without the text), or, where the text drew a dark rim around its ink, where the rim reaches it
// against the ground and the ink reaches it against the rim. A glyph whose colour changes nothing but which
// shows in black (white on white) reads at 1 : 1; one that changes nothing even in black lies under what is
// drawn over it: covered, not measured.
#pragma once

#include <cstdint>
#include <optional>

namespace legibility {

// What a text needs: 4.5 : 1, or 3 : 1 for texts this many pixels high or more.
inline constexpr double kBodyContrast = 4.5;
inline constexpr double kLargeContrast = 3.0;
inline constexpr float kLargeTextHeight = 24.0f;
// The share of a glyph's box that must read.
inline constexpr double kShareThatMustRead = 0.9;
// The share of the edge of a glyph's ink that its rim must outline: a rim drawn on one side only, as a drop
// shadow is, outlines half.
inline constexpr double kShareOutlined = 0.75;
// The ink's body: the pixels where the text's colour shows at least this share of its strongest; the ink's
// colour is what they show.
inline constexpr double kBodyShare = 0.75;
// A row of the glyph's box shows its letter where its colour shows at least this share of its strongest.
inline constexpr double kRowShare = 0.5;
// How far out from the ink's edge, in pixels, the rim is looked for: the first pixel out may mix the
// ink's soft edge with the rim, the second is the rim's own.
inline constexpr int kRimReach = 3;
// Capital letters of a text to be read stand at least this many pixels high.
inline constexpr int kSmallestCapitals = 6;

// Relative luminance of a back-buffer pixel (red in bits 16..23) and of a text colour (red in bits 0..7).
double LuminanceArgb(uint32_t argb);
double LuminanceBgr(uint32_t bgr);
double Contrast(double a, double b);

// The three drawings of one frame, row by row, `width` pixels a row: as it is, without the measured text
// and its copies, and with the measured text drawn in opaque black (null: a black text, which that leaves as
// it is).
struct Frames {
    int width = 0;
    int height = 0;
    const uint32_t* withTexts = nullptr;
    const uint32_t* withoutTexts = nullptr;
    const uint32_t* inBlack = nullptr;
};

// One glyph's box on the screen (its cell without margin) and its text's colour (0x00BBGGRR), which is
// reported, not measured.
struct GlyphBox {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    uint32_t colour = 0;
};

// The contrast a pixel of luminance `ground` gives a text of luminance `text`: its own against it, or, with
// a rim, the lower of the rim's against the ground and the text's against the rim when that is higher.
double ReadingContrast(double text, std::optional<double> rim, double ground);

// The luminance of the rim the text drew around the glyph's ink: from each pixel of the ink's body outwards,
// across and down, the darkest of the first kRimReach pixels the text changed, unless the probe meets the
// body again (it crossed the glyph's stroke or a counter); a probe that meets no pixel the text changed finds
// no rim. The rim is as light as the value kShareOutlined of the probes reach; nothing when they find none.
std::optional<double> RimSeen(const Frames& frames, const GlyphBox& glyph);

// What a glyph reaches: the contrast kShareThatMustRead of its box reaches, the ground taken from the frame
// without its text; the rim it was credited with (RimSeen); its ink as drawn (0xAARRGGBB, a middle pixel of
// its body) and that ink's luminance. `invisible`: the glyph changes no pixel of the frame, though drawn in
// black it does.
struct Reading {
    double contrast = 0.0;
    std::optional<double> rim;
    uint32_t ink = 0;
    double inkLuminance = 0.0;
    bool invisible = false;
};
// What a glyph's box shows of it.
enum class Seen {
    kOffScreen,  // the box lies off the screen
    kCovered,    // the text changes no pixel of the box, even drawn in black
    kMeasured,
};
// Nothing for a box off the screen or covered; `seen`, when given, says which.
std::optional<Reading> Reached(const Frames& frames, const GlyphBox& glyph, Seen* seen = nullptr);

// How many pixel rows of the glyph's box show its letter (kRowShare): its height on the screen.
int InkRows(const Frames& frames, const GlyphBox& glyph);

// The contrast a text of this height needs.
double Needed(float height);

}  // namespace legibility
