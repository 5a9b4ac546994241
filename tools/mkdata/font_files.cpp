#include "mkdata/font_files.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "graphics/bitmap_font.h"
#include "mkdata/face.h"
#include "mkdata/file_names.h"
#include "mkdata/picture_files.h"

namespace mkdata {
namespace {

constexpr int kAtlasWidth = 512;
constexpr int kMargin = 3;

// What a font's glyphs carry around their ink (see AddDarkRim).
enum class Rim {
    kNone,
    // All around the ink, two texels wide.
    kAround,
    // Only on the glyph's outside: not in a counter, nor between two strokes of one glyph; and the glyph
    // cut sharp inside it (see AddDarkRim).
    kOutside,
};

struct FontRecipe {
    const char* stem;
    // The face and pixel size whose line gives the cells: their height and the baseline in them.
    const char* faceFile;
    int pixelSize;
    // Whether the game draws the font shrunk (to 0.6 - 0.8 of its size), so that its one-pixel horizontal
    // strokes are doubled (see DoubleThinRows).
    bool drawnShrunk;
    // Whether its stems are one texel wide where the game shrinks it to 0.6, so that they are doubled too
    // (see DoubleThinColumns).
    bool thinStems;
    Rim rim = Rim::kNone;
    // The face and size the glyphs are drawn in, where that is not the cells' own (see kSmallFontFace).
    const char* glyphFace = nullptr;
    int glyphSize = 0;
    // Texels added to every glyph's advance, between it and the next.
    int spacing = 0;
    // Whether the signs of its money texts get bars three texels thick (see ThickenSigns).
    bool thickSigns = false;
};
// The first font is shown at 0.6 - 0.75 nearly everywhere (the tooltips, the goal list, the money rising
// over the floors; whole only on the advisor's two buttons). Drawn from the 13-pixel face that gives its
// cells, its letters stood 4 - 6 pixels high, its one-texel stems faded and its rim filled the counters. So
// its glyphs come from the bold face two sizes larger, as large as the 17-texel cells allow (its tallest
// letters stand a row below the cell's top, its descenders reach the cell's bottom row), whose strokes are
// two texels thick and keep their strength at 0.6 (the condensed bold face's hinting leaves its bars a
// texel and a half); a texel more between letters, which the bilinear filter would otherwise run together;
// and a solid black rim on the outside of each glyph only, its ink cut sharp and full white inside it,
// which keeps the money texts outlined in their own colours on a light floor and the letters' counters open.
constexpr const char* kSmallFontFace = "DejaVuSans-Bold.ttf";
constexpr int kSmallFontSize = 15;
constexpr int kSmallFontSpacing = 1;
// In the font manager's index order. The fifth font is made from the fourth. The second writes the selection
// panels' lines, the cards' and portraits' bodies, all shrunk to 0.65, and the goal list's figures, fitted
// into 17 pixels: at 14 pixels its lines stand some 11 pixels high in the panels' 18-pixel rows.
constexpr FontRecipe kRecipes[] = {
    {"font05", "DejaVuSans.ttf", 13, true, true, Rim::kOutside, kSmallFontFace, kSmallFontSize,
     kSmallFontSpacing, true},
    {"font04", "DejaVuSans-Bold.ttf", 14, true, false, Rim::kAround},
    {"font06", "DejaVuSansCondensed.ttf", 16, true, true, Rim::kNone},
    {"font08", "DejaVuSans-Bold.ttf", 22, false, false, Rim::kAround},
};

int NextPow2(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

constexpr uint32_t kClearWhite = 0x00FFFFFFu;

// Coverage at or above this is a stroke's body; below kClear a texel counts as empty.
constexpr int kSolid = 0x80;
constexpr int kClear = 0x40;

int CoverageAt(const GlyphImage& g, int x, int y) {
    if (x < 0 || y < 0 || x >= g.width || y >= g.height) return 0;
    return g.coverage[static_cast<size_t>(y) * g.width + x];
}

// Shrunk text is drawn with a bilinear filter, which reads each pixel from the two texel rows nearest it: at
// 0.65 the pixels fall 1.54 texels apart, so a stroke one texel thick keeps anywhere from a quarter to all
// of its strength, depending on where the text sits between whole pixels. That is how the tail of a g, the
// hook of a J or the bottom bar of an e faded to a trace. A stroke two texels thick keeps at least two
// thirds at 0.6 and three quarters at 0.65.
//
// So each horizontal stroke one texel thick gets a second row of its coverage beside it, where that leaves
// the glyph's shape alone: the row taken holds no stroke of its own (its soft edge at most), the row beyond
// it holds none either (a counter never closes), and it lies inside the glyph's own rows, so that no letter
// grows above its neighbours or sinks below the baseline; only a descender may grow down, as far as the
// cell's bottom row. A bar with no such room on either side (that of a small e, between its eye and its
// bottom stroke) takes the row under it where that row stays open beside the bar, so that the e keeps its
// mouth; any other stroke without room stays as it is.
// `bottomRoom` is how many rows the cell has below the image's last one.
void DoubleThinRows(GlyphImage& g, int bottomRoom) {
    // The rows a stroke may take: from the glyph's first row of solid ink to its last, and one more below for
    // a descender (a glyph with solid ink two rows or more below the baseline; one row there is a round
    // letter's overshoot).
    int first = g.height, last = -1;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (CoverageAt(g, x, y) >= kSolid) first = std::min(first, y), last = y;
    if (last < 0) return;
    const bool descends = last > g.top;
    if (descends && (last + 1 < g.height || bottomRoom > 0)) ++last;
    const bool grows = last >= g.height;
    if (grows) g.coverage.resize(static_cast<size_t>(g.width) * ++g.height, 0);
    auto thin = [&](int x, int y) {
        return CoverageAt(g, x, y) >= kSolid && CoverageAt(g, x, y - 1) < kSolid &&
               CoverageAt(g, x, y + 1) < kSolid;
    };
    auto open = [&](int x0, int x1, int y) {
        for (int x = x0; x <= x1; ++x)
            if (CoverageAt(g, x, y) >= kSolid) return false;
        return true;
    };
    // Row y is a counter that a stroke of the same row bounds (the e's stem beside its mouth) and that
    // opens right beside the run [x0, x1], inside the glyph: it stays open there once the run is taken.
    auto opensBeside = [&](int x0, int x1, int y) {
        bool bounded = false;
        for (int x = 0; x < g.width; ++x)
            if ((x < x0 || x > x1) && CoverageAt(g, x, y) >= kSolid) bounded = true;
        const bool left = x0 > 0 && CoverageAt(g, x0 - 1, y) < kClear;
        const bool right = x1 + 1 < g.width && CoverageAt(g, x1 + 1, y) < kClear;
        return bounded && (left || right);
    };
    auto at = [&](int x, int y) -> uint8_t& { return g.coverage[static_cast<size_t>(y) * g.width + x]; };
    // From the bottom up, so that a glyph's lowest stroke has the first claim on the room above it.
    for (int y = g.height - 1; y >= 0; --y) {
        for (int x = 0; x < g.width;) {
            if (!thin(x, y)) {
                ++x;
                continue;
            }
            // One stroke: its run of solid thin texels.
            int x0 = x, x1 = x;
            while (thin(x1 + 1, y)) ++x1;
            x = x1 + 1;
            // A bar: the run joins thicker strokes at both its ends.
            const bool bar = CoverageAt(g, x0 - 1, y) >= kSolid && CoverageAt(g, x1 + 1, y) >= kSolid;
            int to = -1;
            if (y + 1 <= last && open(x0, x1, y + 1) && open(x0, x1, y + 2))
                to = y + 1;
            else if (y - 1 >= first && open(x0, x1, y - 1) && open(x0, x1, y - 2))
                to = y - 1;
            // A bar hemmed in by strokes a row away on both sides (the bar of a small e, between its eye
            // and its bottom stroke) may still take the counter row under it where that row opens sideways
            // beside the bar: it stays a notch (the e's mouth), where the eye above would close.
            else if (bar && y + 1 <= last && open(x0, x1, y + 1) && opensBeside(x0, x1, y + 1))
                to = y + 1;
            if (to < 0) continue;
            // The run, and the soft texels at its ends where the row taken is empty there.
            while (x0 > 0 && CoverageAt(g, x0 - 1, y) < kSolid && CoverageAt(g, x0 - 1, to) < kClear) --x0;
            while (x1 + 1 < g.width && CoverageAt(g, x1 + 1, y) < kSolid &&
                   CoverageAt(g, x1 + 1, to) < kClear)
                ++x1;
            for (int k = x0; k <= x1; ++k) at(k, to) = std::max(at(k, to), at(k, y));
        }
    }
    // The row added for a descender's tail goes again when nothing took it.
    if (grows && std::all_of(g.coverage.end() - g.width, g.coverage.end(), [](uint8_t c) { return c == 0; }))
        g.coverage.resize(static_cast<size_t>(g.width) * --g.height);
}

// The same across: shrunk to 0.6 a stem one texel wide keeps as little as a sixth of its strength where its
// column falls between two pixel columns, and the l, the i and the stems of h, n and m fade to a trace. So
// each vertical stroke one texel wide (kLeastStem rows high at least, so that dots, accents and the steep
// strokes of a w or a v stay as they are)
// takes the column beside it, to the right where it can, inside the glyph's image so that no metric changes:
// the column taken holds no stroke of its own over the stroke's rows (its soft edge at most), and at least
// two columns beyond it are empty there too (or lie outside the image), so that a counter keeps two columns.
constexpr int kLeastStem = 3;
constexpr int kFull = 0xF0;  // a texel at or above this is a stroke's full strength
void DoubleThinColumns(GlyphImage& g) {
    auto thin = [&](int x, int y) {
        return CoverageAt(g, x, y) >= kSolid && CoverageAt(g, x - 1, y) < kSolid &&
               CoverageAt(g, x + 1, y) < kSolid;
    };
    auto inside = [&](int x) { return x >= 0 && x < g.width; };
    auto open = [&](int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            if (CoverageAt(g, x, y) >= kSolid) return false;
        return true;
    };
    auto at = [&](int x, int y) -> uint8_t& { return g.coverage[static_cast<size_t>(y) * g.width + x]; };
    // A stem that the rasteriser split over two columns at part strength each (a stem a little over a texel
    // wide that straddles a column edge) fades in the same way: its two columns take their summed strength,
    // where they stand alone in their row for kLeastStem rows or more.
    auto soft = [&](int x, int y) { return CoverageAt(g, x, y) >= kClear && CoverageAt(g, x, y) < kFull; };
    auto split = [&](int x, int y) {
        return soft(x, y) && soft(x + 1, y) && CoverageAt(g, x - 1, y) < kClear &&
               CoverageAt(g, x + 2, y) < kClear &&
               CoverageAt(g, x, y) + CoverageAt(g, x + 1, y) >= kSolid + kClear;
    };
    for (int x = 0; x + 1 < g.width; ++x)
        for (int y = 0; y < g.height;) {
            if (!split(x, y)) {
                ++y;
                continue;
            }
            int end = y;
            while (end + 1 < g.height && split(x, end + 1)) ++end;
            if (end - y + 1 >= kLeastStem)
                for (int r = y; r <= end; ++r) {
                    const auto sum = static_cast<uint8_t>(std::min(255, at(x, r) + at(x + 1, r)));
                    at(x, r) = at(x + 1, r) = sum;
                }
            y = end + 1;
        }
    std::vector<uint8_t> taken(static_cast<size_t>(g.width) * g.height, 0);
    for (int x = 0; x < g.width; ++x) {
        for (int y = 0; y < g.height;) {
            if (!thin(x, y) || taken[static_cast<size_t>(y) * g.width + x]) {
                ++y;
                continue;
            }
            int y0 = y, y1 = y;
            while (y1 + 1 < g.height && thin(x, y1 + 1)) ++y1;
            y = y1 + 1;
            if (y1 - y0 + 1 < kLeastStem) continue;
            // The rows of the stroke where a side has room, in stretches of kLeastStem rows or more (the arm
            // of a k takes the room beside the lower part of its stem); the right side first.
            for (const int side : {1, -1}) {
                if (!inside(x + side)) continue;
                auto room = [&](int k) {
                    return open(x + side, k, k) && open(x + 2 * side, k, k) && open(x + 3 * side, k, k);
                };
                bool doubled = false;
                for (int k = y0; k <= y1;) {
                    if (!room(k)) {
                        ++k;
                        continue;
                    }
                    int end = k;
                    while (end + 1 <= y1 && room(end + 1)) ++end;
                    if (end - k + 1 >= kLeastStem) {
                        for (int r = k; r <= end; ++r) {
                            at(x + side, r) = std::max(at(x + side, r), at(x, r));
                            taken[static_cast<size_t>(r) * g.width + x + side] = 1;
                        }
                        doubled = true;
                    }
                    k = end + 1;
                }
                if (doubled) break;
            }
        }
    }
}

// The signs before the money texts that rise over the floors, '-' and '+', drawn at 0.6: a bar two texels
// thick falls between two pixel rows at most positions, and the minus of "-300" came out a dull 0xD50000
// where the digits beside it showed their full red. So each of their strokes takes the row under it as well
// (the bar grows a texel down, the stem of the plus a texel longer): three texels, of which one row of
// pixels always falls wholly inside at 0.6.
void ThickenSigns(GlyphImage& g) {
    bool grows = false;
    for (int x = 0; x < g.width && !grows; ++x) grows = CoverageAt(g, x, g.height - 1) >= kSolid;
    if (grows) g.coverage.resize(static_cast<size_t>(g.width) * ++g.height, 0);
    auto at = [&](int x, int y) -> uint8_t& { return g.coverage[static_cast<size_t>(y) * g.width + x]; };
    for (int y = g.height - 2; y >= 0; --y)
        for (int x = 0; x < g.width; ++x)
            if (at(x, y) >= kSolid && at(x, y + 1) < kSolid && (y + 2 >= g.height || at(x, y + 2) < kSolid))
                at(x, y + 1) = std::max(at(x, y + 1), at(x, y));
}

// A glyph's cell in the atlas, margin included.
struct CellRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Holds(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Every glyph gets a dark rim two texels wide around its ink (a pixel or more at the sizes the game draws
// it), which the game's text colour leaves dark (the colour multiplies the glyph's picture): the ink takes
// the text's colour and the rim stays near black, so a light text reads on a light ground by its rim, and on
// a dark ground the rim is lost in it. The second font writes the goal list's figures where the advisor's
// light box reaches them, the title font the white titles and labels of the light framed window. The body
// font, which writes the window's dark texts, goes without: on its small dark letters a rim closed the
// counters into blots. The glyph's own ink stays as it was: a texel's colour is its ink's white over the
// rim's black, by their shares. The rim stays inside the cell's margin of three texels.
//
// The first font (Rim::kOutside) writes the money that rises over the shop's light floors and walls in the
// game's pure red and yellow, shrunk to 0.6, where the filter mixes each pixel from four texels: a glyph
// whose stroke edges were grey under their white and whose rim faded out over its second texel came out a
// dull red (0xD50000) in a rim the wall showed through, 2.4 : 1 on the wall. So its glyphs are cut sharp:
// every texel half covered or more is solid full white (the tint reaches its own colour there), every other
// texel within two texels of one, diagonals and the corner of the square included, is opaque black, and
// the rim fades over a third texel straight out. A texel of the glyph's cell that has the glyph's ink both
// above and below it in its column, or both left and right of it in its row, takes no rim: the eye of an e,
// the bowl of an a, the gaps of an s and the corner under the flag of a 1 stay open (their soft edges as
// they were), and only the glyph's outline is drawn. The digits and the signs of the money texts are
// outlined all round but in their closed counters (the holes of a 0, 6, 8 and 9, the 4's triangle): their
// open notches (those of a 2, 3, 5 and 7, the corner under the 1's flag) showed the wall in them, where the
// red of "-300" read at 1.9 : 1. At 0.6 a notch is a pixel or two across, and with the rim in it the
// figure's shape is still its ink's.
bool OutlinedAllRound(int glyphIndex) {
    const int c = 32 + glyphIndex;
    return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

// The texels of a cell that ink (kClear or more) closes off from the cell's border: its closed counters.
std::vector<uint8_t> ClosedCounters(const Canvas& ink, const CellRect& cell) {
    std::vector<uint8_t> closed(static_cast<size_t>(cell.w) * cell.h, 1);
    const auto open = [&](int x, int y) { return (ink.At(cell.x + x, cell.y + y) >> 24) < kClear; };
    std::vector<std::pair<int, int>> todo;
    for (int y = 0; y < cell.h; ++y)
        for (int x = 0; x < cell.w; ++x)
            if ((x == 0 || y == 0 || x == cell.w - 1 || y == cell.h - 1) && open(x, y)) todo.push_back({x, y});
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        uint8_t& c = closed[static_cast<size_t>(y) * cell.w + x];
        if (!c) continue;
        c = 0;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < cell.w && ny < cell.h && open(nx, ny) &&
                closed[static_cast<size_t>(ny) * cell.w + nx])
                todo.push_back({nx, ny});
        }
    }
    return closed;
}

void AddDarkRim(Canvas& atlas, const std::vector<CellRect>& cells, Rim kind) {
    const bool sharp = kind == Rim::kOutside;
    // The rim's strength, of 255, beside a fully inked texel, by the squared distance from that texel.
    // Up to (3, 1) away; the sharp rim's is solid to two texels, diagonals too.
    constexpr int kStrength[11] = {0, 255, 255, 0, 230, 200, 0, 0, 110, 0, 0};
    constexpr int kSharpStrength[11] = {0, 255, 255, 0, 255, 255, 0, 0, 255, 96, 64};
    const int reach = sharp ? 3 : 2;
    const Canvas ink = atlas;
    const auto coverage = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= ink.Width() || y >= ink.Height()) return 0;
        const int own = static_cast<int>(ink.At(x, y) >> 24);
        return sharp ? (own >= kSolid ? 255 : 0) : own;
    };
    // Whether the cell has ink (kClear or more) from (x, y) on, a step at a time, before its edge.
    const auto inkToward = [&](const CellRect& cell, int x, int y, int dx, int dy) {
        for (x += dx, y += dy; cell.Holds(x, y); x += dx, y += dy)
            if ((ink.At(x, y) >> 24) >= static_cast<uint32_t>(kClear)) return true;
        return false;
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        const CellRect& cell = cells[i];
        const bool allRound = sharp && OutlinedAllRound(static_cast<int>(i));
        const std::vector<uint8_t> closed = allRound ? ClosedCounters(ink, cell) : std::vector<uint8_t>{};
        const auto counter = [&](int x, int y) {
            if (allRound) return closed[static_cast<size_t>(y - cell.y) * cell.w + (x - cell.x)] != 0;
            return kind == Rim::kOutside &&
                   ((inkToward(cell, x, y, 0, -1) && inkToward(cell, x, y, 0, 1)) ||
                    (inkToward(cell, x, y, -1, 0) && inkToward(cell, x, y, 1, 0)));
        };
        for (int y = cell.y; y < cell.y + cell.h; ++y)
            for (int x = cell.x; x < cell.x + cell.w; ++x) {
                if (sharp && coverage(x, y) == 255) {
                    atlas.Set(x, y, 0xFFFFFFFFu);
                    continue;
                }
                if (counter(x, y)) continue;
                int rim = 0;
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx)
                        if (dx * dx + dy * dy <= 10)
                            rim = std::max(rim, coverage(x + dx, y + dy) *
                                                    (sharp ? kSharpStrength : kStrength)[dx * dx + dy * dy] / 255);
                const int own = static_cast<int>(ink.At(x, y) >> 24);
                if (sharp) {
                    // Below half covered: the rim's black, as opaque as the rim or the texel's own ink.
                    if (rim > 0) atlas.Set(x, y, static_cast<uint32_t>(std::max(rim, own)) << 24);
                    continue;
                }
                const int a = own + rim * (255 - own) / 255;
                if (a == own) continue;
                const uint32_t white = static_cast<uint32_t>(255 * own / a);
                atlas.Set(x, y, static_cast<uint32_t>(a) << 24 | white << 16 | white << 8 | white);
            }
    }
}

// A glyph of the recipe's cell face, or of its glyph face (open at the recipe's glyph size): at the largest
// size up to that at which the glyph stands inside the cell (an accented capital of the larger face would
// rise above it).
GlyphImage RenderGlyph(const FontRecipe& recipe, const Face& cellFace, const Face& glyphFace,
                       uint32_t codePoint, int ascender, int cellHeight) {
    if (!recipe.glyphFace) return cellFace.Render(codePoint);
    const auto fits = [&](const GlyphImage& g) {
        return g.top <= ascender && g.height - g.top <= cellHeight - ascender;
    };
    GlyphImage g = glyphFace.Render(codePoint);
    for (int size = recipe.glyphSize - 1; size > 0 && !fits(g); --size) {
        Face smaller;
        if (!smaller.Open(std::string(kFontFolder) + recipe.glyphFace, size)) break;
        g = smaller.Render(codePoint);
    }
    return g;
}

BuiltFont Rasterise(const FontRecipe& recipe) {
    BuiltFont font;
    font.descriptionFile = std::string(recipe.stem) + ".dat";
    font.atlasName = std::string(recipe.stem) + ".png";
    font.margin = kMargin;
    Face face;
    if (!face.Open(std::string(kFontFolder) + recipe.faceFile, recipe.pixelSize)) return font;
    Face glyphFace;
    if (recipe.glyphFace && !glyphFace.Open(std::string(kFontFolder) + recipe.glyphFace, recipe.glyphSize))
        return font;
    int ascender = face.Ascender();
    font.cellHeight = ascender + face.Descender();

    std::array<GlyphImage, 224> images;
    for (int i = 0; i < 224; ++i) {
        uint32_t cp = Cp1252ToUnicode(static_cast<uint8_t>(32 + i));
        images[i] =
            cp != 0 ? RenderGlyph(recipe, face, glyphFace, cp, ascender, font.cellHeight) : GlyphImage{};
        if (cp != 0 && images[i].advance == 0 && cp != 0xAD)
            images[i] = RenderGlyph(recipe, face, glyphFace, '?', ascender, font.cellHeight);
        images[i].advance += recipe.spacing;
        if (recipe.thickSigns && (cp == '-' || cp == '+')) ThickenSigns(images[i]);
        if (recipe.thinStems) DoubleThinColumns(images[i]);
        if (recipe.drawnShrunk)
            DoubleThinRows(images[i], font.cellHeight - (ascender - images[i].top + images[i].height));
    }

    // Lay the cells out in rows, as wide as the atlas.
    int rowHeight = font.cellHeight + 2 * kMargin;
    int x = 0, y = 0;
    std::array<int, 224> cellWidths{};
    std::vector<CellRect> cells;
    for (int i = 0; i < 224; ++i) {
        const GlyphImage& g = images[i];
        FontGlyphRecord& r = font.glyphs[i];
        r.a = g.left;
        r.b = g.width;
        r.advance = g.advance;
        r.c = g.advance - g.left - g.width;
        int cell = r.b + std::max(r.a, 0) + std::max(r.c, 0);
        cell = std::max(cell, r.advance);
        cellWidths[i] = cell;
        if (x + cell + 2 * kMargin > kAtlasWidth) {
            x = 0;
            y += rowHeight;
        }
        r.atlasX = x;
        r.atlasY = y;
        cells.push_back({x, y, cell + 2 * kMargin, rowHeight});
        x += cell + 2 * kMargin;
    }
    // White throughout, the empty texels too (see AddGlyphAtlas): a glyph's edges mixed with black texels
    // would come out darker than its ink.
    font.atlas = Canvas(kAtlasWidth, NextPow2(y + rowHeight), kClearWhite);
    for (int i = 0; i < 224; ++i) {
        const GlyphImage& g = images[i];
        const FontGlyphRecord& r = font.glyphs[i];
        int ox = r.atlasX + kMargin + std::max(r.a, 0);
        int oy = r.atlasY + kMargin + ascender - g.top;
        for (int j = 0; j < g.height; ++j)
            for (int k = 0; k < g.width; ++k) {
                uint32_t cov = g.coverage[static_cast<size_t>(j) * g.width + k];
                if (cov != 0) font.atlas.Set(ox + k, oy + j, (cov << 24) | 0xFFFFFFu);
            }
    }
    if (recipe.rim != Rim::kNone) AddDarkRim(font.atlas, cells, recipe.rim);
    return font;
}

// The glow face, which the game draws in white for a highlighted caption: every glyph's coverage, rim
// included, spread over a few pixels and faded in amber, with the rimmed white glyph on top.
BuiltFont Glow(const BuiltFont& base) {
    BuiltFont font = base;
    font.descriptionFile = "font09.dat";
    font.atlasName = "font09.png";
    const Canvas& src = base.atlas;
    constexpr int kRadius = 2;
    constexpr int kGlowRed = 0xFF, kGlowGreen = 0xB0, kGlowBlue = 0x20;
    // Empty texels of the glow's colour, which the filter mixes into the halo's outer edge.
    Canvas glow(src.Width(), src.Height(), kGlowRed << 16 | kGlowGreen << 8 | kGlowBlue);
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            int best = 0;
            for (int dy = -kRadius; dy <= kRadius; ++dy)
                for (int dx = -kRadius; dx <= kRadius; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= src.Width() || sy >= src.Height()) continue;
                    int a = static_cast<int>(src.At(sx, sy) >> 24);
                    int d = std::max(std::abs(dx), std::abs(dy));
                    best = std::max(best, a * (kRadius + 1 - d) / (kRadius + 1) * 3 / 4);
                }
            // The glyph, white inside its dark rim, over a warm amber glow: a glow of the glyph's own colour
            // blurred its edges, and a highlighted caption read as smudged rather than lit.
            const uint32_t texel = src.At(x, y);
            const int own = static_cast<int>(texel >> 24);
            const int a = own + best * (255 - own) / 255;
            if (a == 0) continue;
            const auto channel = [&](int shift, int glowValue) {
                const int ink = static_cast<int>((texel >> shift) & 0xFFu);
                return static_cast<uint32_t>((ink * own + glowValue * (a - own)) / a) << shift;
            };
            glow.Set(x, y,
                     (static_cast<uint32_t>(a) << 24) | channel(16, kGlowRed) | channel(8, kGlowGreen) |
                         channel(0, kGlowBlue));
        }
    font.atlas = glow;
    return font;
}

}  // namespace

uint32_t Cp1252ToUnicode(uint8_t byte) {
    static constexpr uint16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    if (byte == 0x7F) return 0;
    return byte;
}

std::vector<std::string> MissingFaces() {
    std::vector<std::string> missing;
    auto check = [&missing](const char* file) {
        const std::string path = std::string(kFontFolder) + file;
        if (std::find(missing.begin(), missing.end(), path) != missing.end()) return;
        Face face;
        if (!face.Open(path, 12)) missing.push_back(path);
    };
    for (const FontRecipe& recipe : kRecipes) {
        check(recipe.faceFile);
        if (recipe.glyphFace) check(recipe.glyphFace);
    }
    check(kLabelFaceFile);
    return missing;
}

std::vector<BuiltFont> BuildFonts() {
    std::vector<BuiltFont> fonts;
    for (const FontRecipe& recipe : kRecipes) fonts.push_back(Rasterise(recipe));
    fonts.push_back(Glow(fonts[3]));
    return fonts;
}

namespace {

// The game's font object holding the built metrics, so that its own writers encode the files.
std::unique_ptr<BitmapFont> ToGameFont(const BuiltFont& font) {
    auto out = std::make_unique<BitmapFont>(font.descriptionFile.c_str(), 0, font.cellHeight, font.margin);
    out->SetCellHeight(font.cellHeight);
    out->SetMargin(font.margin);
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const FontGlyphRecord& g = font.glyphs[i];
        FontGlyph& glyph = out->MutableGlyph(static_cast<int>(i));
        glyph.a = g.a;
        glyph.b = g.b;
        glyph.c = g.c;
        glyph.advance = g.advance;
        glyph.atlasX = g.atlasX;
        glyph.atlasY = g.atlasY;
        glyph.preShift = 0;
        glyph.postShift = 0;
    }
    return out;
}

}  // namespace

std::vector<uint8_t> EncodeFontDescription(const BuiltFont& font) {
    return ToGameFont(font)->EncodeDescription(font.atlasName.c_str());
}

std::vector<uint8_t> EncodeFontShift(const BuiltFont& font) {
    return ToGameFont(font)->EncodeShift();
}

void AddFontFiles(DataSet& data, const std::vector<BuiltFont>& fonts) {
    for (const BuiltFont& font : fonts) {
        data.Add(font.descriptionFile, EncodeFontDescription(font));
        data.Add(font.descriptionFile + "_shift", EncodeFontShift(font));
        if (font.atlas.Width() > 0) AddGlyphAtlas(data, font.atlasName, font.atlas);
    }
}

}  // namespace mkdata
