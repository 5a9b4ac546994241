// The menus' and the map's interface pieces: check boxes, the nine pieces of the window's and the
// tooltip's frames and the tooltip's rule, the notice of new catalogue tabs, the word mark, the catalogue
// tabs, the goal marks, the clouds, pin, points and street plan of the map, the shop's door, the plain
// panels every other interface picture is, the box under a refusal and the tutorial's pointer. They stand
// on the shared plates and colours of the painting kit.
#include "mkdata/interface_painter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "mkdata/face.h"
#include "mkdata/hud_painter.h"
#include "mkdata/object_kit.h"
#include "mkdata/paint_kit.h"
#include "world/build_menu_node.h"

namespace mkdata {

// A box: light inside a dark frame; a ticked box holds a thick tick.
void PaintCheckBox(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const PlateColours p = PlateFor(look.state);
    c.Fill(p.rim);
    c.FillRect(3, 3, w - 6, h - 6, look.state == LookState::Disabled ? 0xFFB8B8B8u : 0xFF0E1A2Eu);
    c.FillRect(5, 5, w - 10, h - 10, look.state == LookState::Pressed ? 0xFFC8D4E4u : 0xFFF4F4EEu);
    if (look.variant == 1) {
        const uint32_t tick = look.state == LookState::Disabled ? 0xFF707070u : 0xFF1F8A3Au;
        for (int t = -3; t <= 3; ++t) {
            c.Line(w * 2 / 10, h / 2 + t, w * 4 / 10, h * 75 / 100 + t, tick);
            c.Line(w * 4 / 10, h * 75 / 100 + t, w * 8 / 10, h * 2 / 10 + t, tick);
        }
    }
}

// The window's frame: corners, edges and the centre, each 50 x 50, stretched between the corners. Piece
// numbers run clockwise from the top-left corner (1) to the left edge (8); 9 is the centre.
void PaintWindowPiece(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kFramedWindowFace);
    const int v = look.variant;
    const bool top = v == 1 || v == 2 || v == 3, bottom = v == 5 || v == 6 || v == 7;
    const bool left = v == 1 || v == 7 || v == 8, right = v == 3 || v == 4 || v == 5;
    struct Band {
        int from, to;
        uint32_t colour;
    };
    // From the outer edge inwards: a dark line, the light rim, a mid band.
    constexpr Band kBands[] = {
        {0, 3, 0xFF0A1424u}, {3, 6, 0xFF3A5686u}, {6, 9, 0xFF9FC0E8u}, {9, 14, 0xFF2A4270u}};
    for (const Band& b : kBands) {
        if (top) c.FillRect(left ? b.from : 0, b.from, w - (left ? b.from : 0) - (right ? b.from : 0), b.to - b.from, b.colour);
        if (bottom) c.FillRect(left ? b.from : 0, h - b.to, w - (left ? b.from : 0) - (right ? b.from : 0), b.to - b.from, b.colour);
        if (left) c.FillRect(b.from, top ? b.from : 0, b.to - b.from, h - (top ? b.from : 0) - (bottom ? b.from : 0), b.colour);
        if (right) c.FillRect(w - b.to, top ? b.from : 0, b.to - b.from, h - (top ? b.from : 0) - (bottom ? b.from : 0), b.colour);
    }
}

// A tooltip's frame, drawn 20 pixels a piece around its texts: a face near black throughout, so that the
// pure red the game writes a blocking object's name and a price out of reach in reads at 4.5 : 1 beside
// the white texts, and a thin light rim along the outer sides only, so the pieces join without lines across
// the texts.
void PaintTooltipPiece(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kTooltipFace);
    const int v = look.variant;
    const bool top = v == 1 || v == 2 || v == 3, bottom = v == 5 || v == 6 || v == 7;
    const bool left = v == 1 || v == 7 || v == 8, right = v == 3 || v == 4 || v == 5;
    if (top) c.FillRect(0, 0, w, 2, kPlateRim), c.FillRect(0, 0, w, 1, 0xFF0A1424u);
    if (bottom) c.FillRect(0, h - 2, w, 2, kPlateRim), c.FillRect(0, h - 1, w, 1, 0xFF0A1424u);
    if (left) c.FillRect(0, 0, 2, h, kPlateRim), c.FillRect(0, 0, 1, h, 0xFF0A1424u);
    if (right) c.FillRect(w - 2, 0, 2, h, kPlateRim), c.FillRect(w - 1, 0, 1, h, 0xFF0A1424u);
}

// The rule between a tooltip's sections, stretched to 32 pixels high: one line across the middle.
void PaintTooltipRule(Canvas& c) {
    c.Fill(kTransparent);
    c.FillRect(0, c.Height() / 2 - 1, c.Width(), 1, kRuleColour);
}

// The notice's picture of the catalogue's two new tabs: both plates with their names, each marked new.
void PaintTabsNotice(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kWindowFace);
    c.FrameRect(0, 0, w, h, 2, kPlateRim);
    for (int i = 0; i < 2; ++i) {
        const int y = 22 + i * 62;
        Canvas plate(w - 24, 44);
        plate.Fill(kHoverRim);
        plate.FillRect(3, 3, plate.Width() - 6, plate.Height() - 6, kHoverFace);
        DrawCaption(plate, {6, 5, plate.Width() - 12, plate.Height() - 10}, kTabNames[i + 1], 0xFFFFFFFFu);
        c.Paste(plate, 12, y);
        // A star on the plate's corner: the tab is new.
        const int sx = w - 18, sy = y;
        c.FillTriangle({sx, sy - 9}, {sx - 8, sy + 6}, {sx + 8, sy + 6}, 0xFFFFD040u);
        c.FillTriangle({sx, sy + 10}, {sx - 8, sy - 4}, {sx + 8, sy - 4}, 0xFFFFD040u);
    }
}

// The word mark the start-up screens show: the name large and white on a plum plate with a gold rule under
// it, so the first screen a player meets says which game this is.
void PaintLogo(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    c.FillRect(0, 0, w, h, kPlateRim);
    c.Gradient(3, 3, w - 6, h - 6, Shade(look.colour, 300), Shade(look.colour, 170));
    const int ruleY = h - h / 4;
    c.FillRect(w / 6, ruleY, w - w / 3, 3, 0xFFFFD040u);
    const Area word{8, 6, w - 16, ruleY - 10};
    const FittedText fit = FitText(look.symbol, word, word.h, 12, 6, 2);
    if (fit.face == nullptr) return;
    fit.face->DrawText(c, fit.x + 2, fit.y + 2, look.symbol, 0xC0100818u);
    fit.face->DrawText(c, fit.x, fit.y, look.symbol, 0xFFFFFFFFu);
}

// A catalogue tab: the catalogue's name on a plate, opaque over its whole rectangle so that a click
// anywhere on it finds it. The back panel behind the icons is a plain dark panel that covers the lower
// HUD's scroll buttons: it shows them at rest itself, since the game draws a scroll button only while it
// is hovered or disabled.
void PaintTab(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    if (look.variant == 3) {
        c.Fill(0xFF7FA6D9u);
        c.FillRect(3, 3, w - 6, h - 3, kWindowFace);
        PaintScrollButtonsAtRest(c, static_cast<int>(BuildMenuNode::kBackPanelX),
                                 static_cast<int>(BuildMenuNode::kBackPanelY));
        return;
    }
    // Neighbouring tabs overlap by their sides, so a tab's face leaves its sides clear: a click there
    // belongs to the tab beside it.
    const PlateColours p = look.state == LookState::Pressed ? PlateColours{0xFF3A5A8Cu, kHoverRim}
                                                            : PlateFor(look.state);
    const int side = w == kTabWidth ? kTabClearSide : 0;
    Canvas face(w - 2 * side, h);
    face.Fill(p.rim);
    face.FillRect(3, 3, face.Width() - 6, h - 3, p.face);
    const uint32_t ink = look.state == LookState::Disabled ? 0xFFB0B0B0u : 0xFFFFFFFFu;
    DrawCaption(face, {5, 4, face.Width() - 10, h - 8}, look.symbol, ink);
    c.Paste(face, side, 0);
}

// A goal's mark: its symbol in colour with a dark outline, on a clear ground so the goal's box shows around it.
// A symbol ending in '-' is a loss: the mark with a red minus on its corner.
void PaintGoalMark(Canvas& c, const SpriteLook& original) {
    SpriteLook look = original;
    const bool loss = !look.symbol.empty() && look.symbol.back() == '-';
    if (loss) {
        look.symbol.pop_back();
        PaintGoalMark(c, look);
        const int w = c.Width(), h = c.Height();
        c.FillRect(w / 2 - 1, h - h / 4 - 3, w / 2, h / 5 + 2, 0xFF202020u);
        c.FillRect(w / 2 + 1, h - h / 4 - 1, w / 2 - 4, h / 5 - 2, 0xFFE03A30u);
        return;
    }
    const int w = c.Width(), h = c.Height();
    c.Fill(0x00000000u);
    const int cx = w / 2, cy = h / 2;
    const int r = std::min(w, h) * 2 / 5;
    const auto thick = [&](int x0, int y0, int x1, int y1, int t, uint32_t ink) {
        for (int dy = -t; dy <= t; ++dy)
            for (int dx = -t; dx <= t; ++dx)
                if (dx * dx + dy * dy <= t * t) c.Line(x0 + dx, y0 + dy, x1 + dx, y1 + dy, ink);
    };
    const uint32_t outline = 0xFF202020u;
    if (look.symbol == "tick") {
        for (const auto& [t, ink] : {std::pair{5, outline}, std::pair{3, 0xFF38C040u}}) {
            thick(cx - r, cy, cx - r / 3, cy + r * 2 / 3, t, ink);
            thick(cx - r / 3, cy + r * 2 / 3, cx + r, cy - r * 3 / 4, t, ink);
        }
    } else if (look.symbol == "cross") {
        for (const auto& [t, ink] : {std::pair{5, outline}, std::pair{3, 0xFFE03A30u}}) {
            thick(cx - r * 3 / 4, cy - r * 3 / 4, cx + r * 3 / 4, cy + r * 3 / 4, t, ink);
            thick(cx + r * 3 / 4, cy - r * 3 / 4, cx - r * 3 / 4, cy + r * 3 / 4, t, ink);
        }
    } else if (look.symbol == "coin") {
        c.FillEllipse(cx, cy, r + 2, r + 2, outline);
        c.FillEllipse(cx, cy, r, r, 0xFFF0C030u);
        c.FillEllipse(cx, cy, r * 2 / 3, r * 2 / 3, 0xFFD8A020u);
        c.FillRect(cx - 2, cy - r / 2, 5, r, 0xFFFFE890u);
    } else if (look.symbol == "gem") {
        c.FillDiamond(cx - r - 2, cy - r - 2, 2 * r + 5, 2 * r + 5, outline);
        c.FillDiamond(cx - r, cy - r, 2 * r + 1, 2 * r + 1, 0xFF50C8F0u);
        c.FillDiamond(cx - r / 2, cy - r / 2, r + 1, r / 2 + 1, 0xFFB8F0FFu);
    } else if (look.symbol == "star") {
        const auto point = [&](double a, int radius) {
            const double rad = (a - 90.0) * 3.14159265 / 180.0;
            return std::pair{cx + static_cast<int>(radius * std::cos(rad)), cy + static_cast<int>(radius * std::sin(rad))};
        };
        for (const auto& [grow, ink] : {std::pair{2, outline}, std::pair{0, 0xFFF8D040u}})
            for (int k = 0; k < 5; ++k) {
                const auto [x0, y0] = point(k * 72.0, r + grow);
                const auto [x1, y1] = point(k * 72.0 + 144.0, r + grow);
                c.FillTriangle({cx, cy}, {x0, y0}, {x1, y1}, ink);
            }
    } else if (look.symbol == "bag") {
        c.FillRect(cx - r * 3 / 4 - 2, cy - r / 3 - 2, r * 3 / 2 + 5, r * 4 / 3 + 4, outline);
        c.FillRect(cx - r * 3 / 4, cy - r / 3, r * 3 / 2 + 1, r * 4 / 3, 0xFFE08040u);
        c.FrameRect(cx - r / 3, cy - r, r * 2 / 3 + 1, r * 2 / 3 + 2, 3, outline);
    } else if (look.symbol == "new") {
        // A yellow label with the word on it along the sign's top edge: the briefing lays the sign over the
        // top left of a customer's icon, and the face below must stay in sight.
        const int mid = 9, half = 8, left = half + 1, right = w - half - 2;
        for (const auto& [inset, ink] : {std::pair{0, outline}, std::pair{2, 0xFFF8D040u}}) {
            c.FillRect(left, mid - half + inset, right - left + 1, 2 * (half - inset) + 1, ink);
            c.FillEllipse(left, mid, half - inset, half - inset, ink);
            c.FillEllipse(right, mid, half - inset, half - inset, ink);
        }
        DrawCaption(c, {4, mid - 7, w - 8, 14}, "NEW", 0xFFB02020u);
    } else if (look.symbol == "walkout") {  // a customer leaving: a figure and an arrow out
        c.FillEllipse(cx - r / 2, cy - r * 2 / 3, r / 4 + 2, r / 4 + 2, outline);
        c.FillEllipse(cx - r / 2, cy - r * 2 / 3, r / 4, r / 4, 0xFFF0C8A0u);
        c.FillRect(cx - r / 2 - r / 4 - 2, cy - r / 3, r / 2 + 5, r + 2, outline);
        c.FillRect(cx - r / 2 - r / 4, cy - r / 3 + 2, r / 2 + 1, r - 2, 0xFF5080D0u);
        for (const auto& [t, ink] : {std::pair{3, outline}, std::pair{1, 0xFFE03A30u}}) {
            thick(cx, cy, cx + r, cy, t, ink);
            thick(cx + r, cy, cx + r / 2, cy - r / 2, t, ink);
            thick(cx + r, cy, cx + r / 2, cy + r / 2, t, ink);
        }
    }
}

void PaintCloud(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const uint32_t soft = 0x70FFFFFFu, body = 0xB0FFFFFFu;
    c.FillEllipse(w / 2, h * 6 / 10, w * 45 / 100, h * 3 / 10, soft);
    c.FillEllipse(w * 35 / 100, h / 2, w / 5, h * 3 / 10, body);
    c.FillEllipse(w * 6 / 10, h * 4 / 10, w / 4, h * 35 / 100, body);
    c.FillEllipse(w / 2, h * 65 / 100, w * 38 / 100, h / 5, body);
}

// The map pin: its tip at the frame's centre, its head above. The tip stands in a red-ringed white disc a
// little larger than a level's point as the game draws the two, so that the point to play now shows as
// neither gold (done) nor an empty socket (still to come).
void PaintMapPawn(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const int cx = w / 2, tip = h / 2;
    c.FillEllipse(cx, tip, w * 17 / 100, h * 17 / 100, 0xFF3A1010u);
    c.FillEllipse(cx, tip, w * 15 / 100, h * 15 / 100, 0xFFD03030u);
    c.FillEllipse(cx, tip, w / 10, h / 10, 0xFFFFFFFFu);
    c.FillEllipse(cx, tip + 1, w / 10, h / 40 + 1, 0x60000000u);
    c.FillTriangle({cx - w / 8, tip - h * 28 / 100}, {cx + w / 8, tip - h * 28 / 100}, {cx, tip},
                   0xFFB02020u);
    c.FillEllipse(cx, tip - h * 32 / 100, w / 7, w / 7, 0xFFD03030u);
    c.FillEllipse(cx, tip - h * 32 / 100, w / 18, w / 18, 0xFFFFFFFFu);
}

// A level point the player has reached, and the band of road walked between two of them: gold in a dark
// rim, so that the way behind the pawn stands out from the grey road ahead that the map's picture lays; the
// point carries a tick, so that a level done reads as done by its shape as well as by its colour. The
// game stretches the band's picture from point to point along its width and over 18 pixels across its
// height, so the band runs the picture's whole width: a small spot in its middle left the walked road grey.
void PaintMapPoint(Canvas& c, const SpriteLook& look) {
    constexpr uint32_t kRim = 0xFF3A2A10u, kGold = 0xFFF0C030u, kShine = 0xFFFFF4C0u;
    const int w = c.Width(), h = c.Height();
    if (look.variant == 1) {
        c.FillRect(0, h / 10, w, h - 2 * (h / 10), kRim);
        c.FillRect(0, h / 5, w, h - 2 * (h / 5), kGold);
        return;
    }
    c.FillEllipse(w / 2, h / 2, w * 45 / 100, h * 45 / 100, kRim);
    c.FillEllipse(w / 2, h / 2, w * 38 / 100, h * 38 / 100, kGold);
    c.FillEllipse(w / 2 - w / 8, h / 2 - h / 8, w / 10, h / 12, kShine);
    const int r = std::max(1, w / 24);
    kit::Stroke(c, w * 28 / 100, h * 52 / 100, w * 44 / 100, h * 68 / 100, r, kRim);
    kit::Stroke(c, w * 44 / 100, h * 68 / 100, w * 72 / 100, h * 34 / 100, r, kRim);
}

// The shop's door: a piece of the shop's front wall with a doorway and the door in it. The game stands the
// picture on the door's two tiles with its bottom on the near corner of the first: the standard view's
// front edge runs up-right from there over two tile edges (29 across and 18 up each), the turned view's
// up-left, a mirror image. The wall is cut low, as the front walls the game leaves out would be, so that
// the shop stays in view over it.
void PaintDoor(Canvas& c, double open, bool turned) {
    const int w = c.Width(), h = c.Height();
    // A point of the wall face: u along the front edge from the near corner (0) to the far one (1), v up
    // from the floor (0) to the wall's top (1).
    constexpr double kEdgeRise = 36.0;
    const double nearX = w / 4.0, run = w / 2.0, height = std::max(8.0, h - kEdgeRise - 2.0);
    const auto at = [&](double u, double v) {
        const double x = turned ? w - nearX - u * run : nearX + u * run;
        return Point{static_cast<int>(std::lround(x)),
                     static_cast<int>(std::lround(h - u * kEdgeRise - v * height))};
    };
    const auto fill = [&](double u0, double v0, double u1, double v1, uint32_t colour) {
        c.FillTriangle(at(u0, v0), at(u1, v0), at(u1, v1), colour);
        c.FillTriangle(at(u0, v0), at(u1, v1), at(u0, v1), colour);
    };
    // The wall in the colour of the shop's walls (a face turned away from the light a little darker), with
    // its skirting and light top, around a doorway that stays clear, so that whoever walks through the
    // open door is seen in it.
    const uint32_t wall = turned ? Shade(0xFFC0B090u, 225) : 0xFFC0B090u;
    constexpr double kJambL = 0.25, kJambR = 0.75, kLintel = 0.8;
    fill(0.0, 0.0, kJambL, 1.0, wall);
    fill(kJambR, 0.0, 1.0, 1.0, wall);
    fill(kJambL, kLintel, kJambR, 1.0, wall);
    fill(0.0, 0.0, kJambL, 0.08, Shade(wall, 150));
    fill(kJambR, 0.0, 1.0, 0.08, Shade(wall, 150));
    fill(0.0, 0.93, 1.0, 1.0, Shade(wall, 320));
    // The door's casing around the doorway.
    const uint32_t casing = 0xFF6A4020u;
    fill(kJambL - 0.04, 0.0, kJambL, kLintel + 0.05, casing);
    fill(kJambR, 0.0, kJambR + 0.04, kLintel + 0.05, casing);
    fill(kJambL - 0.04, kLintel, kJambR + 0.04, kLintel + 0.05, casing);
    // The leaf turns on its hinge at the near jamb: seen from the street it narrows as it swings in, and
    // darkens as it turns away from the light. Shut it fills the doorway; wide open a sliver is left.
    open = std::clamp(open, 0.0, 1.0);
    const double leaf = (kJambR - kJambL) * (1.0 - 0.85 * open);
    const int shade = 256 - static_cast<int>(std::lround(80.0 * open));
    fill(kJambL, 0.0, kJambL + leaf, kLintel, Shade(0xFF6A4020u, shade));
    if (leaf > 0.12)
        fill(kJambL + 0.04, 0.06, kJambL + leaf - 0.04, kLintel - 0.06, Shade(0xFF8A5A30u, shade));
    // The knob, on the leaf's free edge while the leaf is wide enough to carry it.
    if (leaf > 0.3) {
        const Point knob = at(kJambL + leaf - 0.07, 0.45);
        c.FillEllipse(knob.x, knob.y, 2, 2, 0xFFE0C040u);
    }
}

void PaintMoneyGlyph(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    constexpr uint32_t kShadow = 0xFF202020u;
    if (look.label == " " || w < 4 || h < 4) return;
    // The size a digit takes in a cell of this height: the largest whose outline and shadow fit.
    const auto digitFace = [&](unsigned char ch, GlyphImage* glyph) -> const Face* {
        for (int size = h + 8; size >= 7; --size) {
            const Face* face = LabelFace(size);
            if (face == nullptr) return nullptr;
            *glyph = face->Render(ch);
            if (glyph->width + 1 <= w && glyph->height + 1 <= h - 2) return face;
        }
        return nullptr;
    };
    if (look.label == "." || look.label == ",") {
        // A square dot on the digits' baseline, wide enough to stay a dot when the game squeezes the picture
        // into a mark's narrow cell; a comma hangs a tail from it. The marks' cells are as high as the
        // digits', so the baseline is where a digit of this height ends.
        GlyphImage zero;
        const int baseline = digitFace('0', &zero) != nullptr ? (h - 1 + zero.height) / 2 : h * 8 / 10;
        const int dw = std::max(2, w * 6 / 10), dh = std::max(2, h / 7);
        const int x = (w - dw) / 2, y = std::min(baseline, h - 1 - dh) - dh;
        const bool comma = look.label == ",";
        c.FillRect(x + 1, y + 1, dw, dh, kShadow);
        if (comma) c.FillRect(x + dw / 2 + 1, y + dh + 1, dw / 2, dh, kShadow);
        c.FillRect(x, y, dw, dh, look.colour);
        if (comma) c.FillRect(x + dw / 2, y + dh, dw / 2, dh, look.colour);
        return;
    }
    // A digit as large as its cell takes with its shadow, centred on its own outline.
    GlyphImage glyph;
    const Face* face = digitFace(static_cast<unsigned char>(look.label.empty() ? '?' : look.label[0]), &glyph);
    if (face == nullptr) return;
    const int x = (w - 1 - glyph.width) / 2 - glyph.left;
    const int y = (h - 1 - glyph.height) / 2 + glyph.top - face->Ascender();
    face->DrawText(c, x + 1, y + 1, look.label, kShadow);
    face->DrawText(c, x, y, look.label, look.colour);
}

void PaintInterface(Canvas& c, const SpriteLook& look) {
    int w = c.Width(), h = c.Height();
    if (w <= 8 || h <= 8) {
        c.Fill(Shade(Tint(look.colour, look.state), 360));
        return;
    }
    // The selected line of a list, whose name is written yellow: a lighter blue than the field, without a
    // rim, which would cross the name's top and bottom.
    if (look.variant == kPanelSelectedLine) {
        c.Fill(kSelectionFace);
        return;
    }
    const PlateColours p = PlateFor(look.state);
    // A customer's wish bubble: the game fits the wanted object's picture into a square of 0.9
    // of the panel's height at its middle. A light card as wide as the whole panel (three times its height)
    // held a small picture in much white and hid the shop behind it; the bubble is a rounded card around
    // that square, the panel's sides clear.
    if (look.variant == kPanelWishBubble) {
        const int bw = std::min(w, h + 6), x0 = (w - bw) / 2, r = std::min(8, h / 4);
        const auto rounded = [&](int inset, uint32_t colour) {
            const int x = x0 + inset, y = inset, rw = bw - 2 * inset, rh = h - 2 * inset, rr = r - inset;
            c.FillRect(x + rr, y, rw - 2 * rr, rh, colour);
            c.FillRect(x, y + rr, rw, rh - 2 * rr, colour);
            for (const int cx : {x + rr, x + rw - 1 - rr})
                for (const int cy : {y + rr, y + rh - 1 - rr}) c.FillEllipse(cx, cy, rr, rr, colour);
        };
        rounded(0, p.rim);
        rounded(2, kLightPanel);
        NameLabel(c, {x0 + 2, 1, bw - 4, h - 2}, look.label, 0xFFFFFFFFu);
        return;
    }
    // A flat face inside a rim: dark under the game's white texts, light under its dark body texts, darker
    // still in the lists and the name field, near black under the selection panel's white lines and a
    // customer's red thought: blacker than a tooltip's face, for the red of the thought's small letters,
    // which the filter softens to some 0xED2525, reads at 4.5 : 1 only there.
    constexpr uint32_t kSelectionFace = 0xFF03050Au;
    c.Fill(p.rim);
    const int border = std::min(3, std::max(1, std::min(w, h) / 16));
    const uint32_t face = look.variant == kPanelLight       ? kLightPanel
                          : look.variant == kPanelField     ? kFieldFace
                          : look.variant == kPanelSelection ? kSelectionFace
                          : look.state == LookState::Normal ? kWindowFace
                                                            : p.face;
    c.FillRect(border, border, w - 2 * border, h - 2 * border, face);
    NameLabel(c, {2, 1, w - 4, h - 2}, look.label, 0xFFFFFFFFu);
}

// A piece of the box a refusal rises in ("Not enough money!"): the game writes pure red on it, which reads
// only on near black, so the box is black with a red rim; the left and right pieces close its ends.
void PaintWarningPiece(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    constexpr uint32_t kRed = 0xFFE02020u;
    c.Fill(kRed);
    const int left = look.variant == 1 ? 2 : 0, right = look.variant == 3 ? 2 : 0;
    c.FillRect(left, 2, w - left - right, h - 4, 0xFF100808u);
}

void PaintPriceTag(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height(), mid = h / 2, point = h / 3;
    constexpr uint32_t kRim = 0xFF7FA6D9u;
    // A tag pointed at its left end, rimmed, with the hole its string goes through.
    c.FillTriangle({0, mid}, {point, 0}, {point, h - 1}, kRim);
    c.FillRect(point, 0, w - point, h, kRim);
    c.FillTriangle({2, mid}, {point + 1, 2}, {point + 1, h - 3}, look.colour);
    c.FillRect(point + 1, 2, w - point - 3, h - 4, look.colour);
    c.FillEllipse(point - 2, mid, 2, 2, kRim);
    // A coin between the hole and where the price begins.
    const int cx = (point + kPriceTagTextLeft) / 2 + 1,
              r = std::min(mid - 4, (kPriceTagTextLeft - point) / 2 - 3);
    c.FillEllipse(cx, mid, r + 1, r + 1, 0xFF3A2A10u);
    c.FillEllipse(cx, mid, r, r, 0xFFF0C030u);
    c.FillEllipse(cx, mid, r * 2 / 3, r * 2 / 3, 0xFFD8A020u);
    c.FillRect(cx - 1, mid - r / 2, 3, r, 0xFFFFE890u);
}

// The tutorial's pointer, pointing up: a yellow arrow with a dark edge, which reads on the street and on
// the panels alike.
void PaintPointerArrow(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const auto arrow = [&](int grow, uint32_t colour) {
        c.FillTriangle({w / 2, 1 - grow + 2}, {2 - grow, h / 2 + grow}, {w - 3 + grow, h / 2 + grow}, colour);
        c.FillRect(w / 2 - 5 - grow, h / 2 - 1, 10 + 2 * grow, h / 2 - 1 + grow, colour);
    };
    arrow(1, 0xFF302008u);
    arrow(-1, 0xFFFFD040u);
}

}  // namespace mkdata
