// How well one glyph of a drawn frame reads, from two drawings of the same frame: one with its texts and one
// without. Contrast is WCAG 2's, from relative luminance. A pixel under the glyph reads where the text's
// colour reaches the contrast it needs against it, or, where the frame shows a dark rim around the glyph's
// ink, where the rim reaches it against the pixel and the text's colour reaches it against the rim (the rim
// then outlines the letter on that ground). The rim is credited only where it is seen: the pixels just
// outside the glyph's ink on the screen must be dark, a rim at least one pixel wide, and a glyph drawn so
// small that its rim blends into the ground around it is measured by its own colour alone.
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
// A pixel this close to the text's colour in each channel shows the text's ink.
inline constexpr int kInkTolerance = 24;
// How far out from the ink's edge, in pixels, the rim is looked for: the first pixel out may mix the
// ink's soft edge with the rim, the second is the rim's own.
inline constexpr int kRimReach = 3;

// Relative luminance of a back-buffer pixel (red in bits 16..23) and of a text colour (red in bits 0..7).
double LuminanceArgb(uint32_t argb);
double LuminanceBgr(uint32_t bgr);
double Contrast(double a, double b);
// A back-buffer pixel within kInkTolerance of a text colour.
bool Near(uint32_t argb, uint32_t bgr);

// The two drawings of one frame, row by row, `width` pixels a row.
struct Frames {
    int width = 0;
    int height = 0;
    const uint32_t* withTexts = nullptr;
    const uint32_t* withoutTexts = nullptr;
};

// A pixel of the frame that the texts drew in a text colour (0x00BBGGRR): the text's ink.
bool IsInk(const Frames& frames, uint32_t colour, int x, int y);

// One glyph's box on the screen (its cell without margin) and its text's colour (0x00BBGGRR).
struct GlyphBox {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    uint32_t colour = 0;
};

// The contrast a pixel of luminance `ground` gives a text of luminance `text`: its own against it, or, with
// a rim, the lower of the rim's against the ground and the text's against the rim when that is higher.
double ReadingContrast(double text, std::optional<double> rim, double ground);

// The luminance of the rim the frame shows around the glyph's ink: from each ink pixel of the box (a pixel
// of the text's colour that the texts drew) outwards, across and down, into pixels that are not ink, the
// darkest of the first kRimReach pixels, unless the probe meets ink again (it crossed the glyph's body or a
// counter); the rim is as light as the value kShareOutlined of those reach. Nothing when the glyph shows no
// ink.
std::optional<double> RimSeen(const Frames& frames, const GlyphBox& glyph);

// What a glyph reaches: the contrast kShareThatMustRead of its box reaches, the ground taken from the frame
// without texts, and the rim it was credited with (RimSeen).
struct Reading {
    double contrast = 0.0;
    std::optional<double> rim;
};
// Nothing for a box off the screen.
std::optional<Reading> Reached(const Frames& frames, const GlyphBox& glyph);

// How many pixel rows of the glyph's box show its ink: the height of its letter on the screen.
int InkRows(const Frames& frames, const GlyphBox& glyph);

// The contrast a text of this height needs.
double Needed(float height);

}  // namespace legibility
