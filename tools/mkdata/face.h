// A FreeType face at one pixel size: measures and draws short labels on placeholder pictures, and gives the
// glyph images and metrics from which the bitmap fonts are built.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mkdata/canvas.h"

namespace mkdata {

// The Debian font folder the tool reads its faces from.
inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// The face every sprite label is drawn with.
inline constexpr const char* kLabelFaceFile = "DejaVuSans-Bold.ttf";

// One rendered glyph: 8-bit coverage rows, and where they sit relative to the pen on the baseline.
struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0;     // from the pen to the first column
    int top = 0;      // from the baseline up to the first row
    int advance = 0;  // whole pixels
    std::vector<uint8_t> coverage;
};

class Face {
public:
    Face();
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Opens a font file at the given pixel height; false when FreeType cannot open it.
    bool Open(const std::string& path, int pixelSize);
    bool IsOpen() const;
    int Ascender() const;   // pixels above the baseline
    int Descender() const;  // pixels below the baseline, positive

    // A Unicode code point rendered with anti-aliasing; an empty glyph when the face lacks it.
    GlyphImage Render(uint32_t codePoint) const;

    int TextWidth(std::string_view text) const;
    // Draws ASCII text with its top-left corner at (x, y).
    void DrawText(Canvas& canvas, int x, int y, std::string_view text, uint32_t argb) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A text as a painter asks for it to be drawn: its characters and its colour.
struct PaintedText {
    std::string_view text;
    uint32_t argb = 0;
};
// Gives the colour each text is drawn in, a clear one hiding it. The tool installs none, so every text is
// drawn as asked; a test installs one to paint a picture with a caption left out or inked otherwise, and
// reads from the pixels what the caption changed.
using TextInk = std::function<uint32_t(const PaintedText&)>;
// Installs the text ink and returns the one it replaces.
TextInk SetTextInk(TextInk ink);

// The shared label face (DejaVu Sans Bold) at a pixel size, opened once; null when the font is missing.
const Face* LabelFace(int pixelSize);

// Where a text goes centred in a box in the largest label face that fits it: tried from `largest` down to
// `smallest` pixels in steps of `step`, a face fits when the text is no wider than the box and no taller than
// the box plus `slack`. No face when none fits or the font is missing.
struct FittedText {
    const Face* face = nullptr;
    int x = 0, y = 0;
};
FittedText FitText(std::string_view text, const Area& box, int largest, int smallest, int slack,
                   int step = 1);

// Draws text centred in the box, shrinking the face until it fits; nothing when no size fits. For what a
// picture shows in words: a digit, a catalogue tab's name.
void DrawCaption(Canvas& canvas, const Area& box, std::string_view text, uint32_t argb);

// Paints a picture's file name on it, for finding a picture on the screen while debugging the data set.
// The names are painted only when asked for (PaintFileNames); a player never sees them.
using LabelPainter = void (*)(Canvas& canvas, const Area& box, std::string_view text, uint32_t argb);
// Installs the painter of file names and returns the one it replaces (tests swap it for one that draws
// nothing to show that the data set does not hold a painted name).
LabelPainter SetLabelPainter(LabelPainter painter);
// Whether pictures carry their file names (off unless the tool is asked for it).
void SetPaintFileNames(bool on);
bool PaintFileNames();
// Draws a file name with the installed label painter.
void DrawLabel(Canvas& canvas, const Area& box, std::string_view text, uint32_t argb);

}  // namespace mkdata
