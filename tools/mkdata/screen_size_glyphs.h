// Glyphs drawn for the size a font shows at: a font the game only draws shrunk (to 0.6 of its cells) is
// drawn by its face at that size on the screen, with the face's hinting for that size, and each of its
// pixels is then enlarged into the atlas's texels, so that the game's shrunk drawing gives those pixels
// back: letters the height of the font's cells, counters as open as the face draws them at that size.
#pragma once

#include <cstdint>
#include <vector>

#include "mkdata/face.h"

namespace mkdata {

// The scale the game draws the font at, as a fraction (3 / 5 for 0.6), and the font's cell in texels.
struct ShownSize {
    int scaleNumerator = 3;
    int scaleDenominator = 5;
    int ascender = 0;    // the cell's texel rows above the baseline
    int cellHeight = 0;  // texel rows
    int margin = 0;      // texels around each cell in the atlas
    // The face's pixel rows above the baseline at that size: the ascender shrunk, to a whole pixel.
    int RowsAboveBaseline() const;
};

// One glyph enlarged into texels: its ink (a glyph image in texels, with its left, top and advance in
// texels) and the strength of a dark rim around the ink (see OuterRim), an image of its own that reaches
// past the ink's into the cell's margin, so that the glyph's metrics are its ink's alone.
struct EnlargedGlyph {
    GlyphImage ink;
    GlyphImage rim;
};

// Every pixel of a glyph the face drew at the shown size, enlarged: each texel takes the strongest of the
// screen pixels it reaches when the game draws the cell at the shown scale from a whole pixel, so that a
// stroke one pixel wide is two texels wide or more, and shows at full strength at every sub-pixel position.
// Rows that would fall below the cell, or above the margin over it, are left out. With `rimmed`, the pixels
// around the ink outside its counters (OuterRim) become the rim, enlarged the same way.
EnlargedGlyph EnlargeGlyph(const GlyphImage& shown, const ShownSize& size, bool rimmed);

// A rim one pixel wide around a glyph's ink, for light text on light ground: the strongest ink among each
// pixel's eight neighbours, except in a counter or a gap between strokes (a pixel with a stroke at most two
// pixels from it on both sides across, or on both sides down), which stays open: a rim there closed the
// counters of a, e and s. The image is one pixel larger on each side than `ink`, which it surrounds.
GlyphImage OuterRim(const GlyphImage& ink);

}  // namespace mkdata
