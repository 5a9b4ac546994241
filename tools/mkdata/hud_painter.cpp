// The HUD and the signs over the street: the HUD's two panels and its buttons with the symbols of what they
// do, the scroll bars' arrows, thumbs and tracks, a customer's mood bar and face, the shop's open sign, the
// day clock's dial and hand, the stopwatch, done flash and empty sign over an object, the small word
// signs, the sheen over the panel screens, the kerb around the shop's floor, the shade behind the main
// menu's buttons, the frame around a hovered group of icons and the paint chooser.
#include "mkdata/hud_painter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "game/palettes.h"
#include "mkdata/face.h"
#include "mkdata/interface_painter.h"
#include "mkdata/paint_kit.h"

namespace mkdata {
namespace {

// The symbol of a HUD button, in `ink`, centred in a box.
void PaintSymbol(Canvas& c, const std::string& symbol, const Area& box, uint32_t ink) {
    const int x = box.x, y = box.y, w = box.w, h = box.h;
    const int cx = x + w / 2, cy = y + h / 2;
    const int r = std::min(w, h) * 3 / 10;
    if (symbol == "pause") {
        c.FillRect(cx - r, cy - r, r * 2 / 3 + 1, 2 * r, ink);
        c.FillRect(cx + r / 3, cy - r, r * 2 / 3 + 1, 2 * r, ink);
    } else if (symbol == "play") {
        c.FillTriangle({cx - r * 2 / 3, cy - r}, {cx - r * 2 / 3, cy + r}, {cx + r, cy}, ink);
    } else if (symbol == "fastplay") {
        c.FillTriangle({cx - r, cy - r}, {cx - r, cy + r}, {cx, cy}, ink);
        c.FillTriangle({cx, cy - r}, {cx, cy + r}, {cx + r, cy}, ink);
    } else if (symbol == "prev" || symbol == "next") {
        const int d = symbol == "next" ? 1 : -1;
        c.FillTriangle({cx - d * r / 2, cy - r}, {cx - d * r / 2, cy + r}, {cx + d * r / 2, cy}, ink);
    } else if (symbol == "discard") {
        for (int t = -2; t <= 2; ++t) {
            c.Line(cx - r + t, cy - r, cx + r + t, cy + r, ink);
            c.Line(cx + r + t, cy - r, cx - r + t, cy + r, ink);
        }
    } else if (symbol == "rotate") {
        for (int a = 0; a < 270; a += 3) {
            const double rad = a * 3.14159265 / 180.0;
            const int px = cx + static_cast<int>(r * std::cos(rad)), py = cy - static_cast<int>(r * std::sin(rad));
            c.FillRect(px - 2, py - 2, 4, 4, ink);
        }
        c.FillTriangle({cx + r - 7, cy + 2}, {cx + r + 7, cy + 2}, {cx + r, cy + 10}, ink);
    } else if (symbol == "hammer") {
        // The sell tool: an auctioneer's gavel held slanted over its round block, about to strike, the
        // handle running down to the lower left and the barrel of its head banded at both ends. (Upright
        // and even, a head over a stem read as a letter T.)
        const double s = r / std::sqrt(2.0);
        // A point `along` up the handle and `across` the head, towards the block, from the head's middle,
        // in units of r.
        const auto at = [&](double along, double across) {
            return Point{cx - r / 10 + static_cast<int>(std::lround(s * (along + across))),
                         cy - r * 7 / 20 + static_cast<int>(std::lround(s * (across - along)))};
        };
        const auto quad = [&](Point a, Point b, Point d, Point e) {
            c.FillTriangle(a, b, d, ink);
            c.FillTriangle(a, d, e, ink);
        };
        quad(at(0.0, -0.14), at(0.0, 0.14), at(-1.75, 0.14), at(-1.75, -0.14));  // the handle
        c.FillEllipse(at(-1.8, 0.0).x, at(-1.8, 0.0).y, r / 6 + 1, r / 6 + 1, ink);  // its knob
        quad(at(0.28, -0.6), at(0.28, 0.6), at(-0.28, 0.6), at(-0.28, -0.6));      // the head
        for (const double end : {-1.0, 1.0})                                        // its bands
            quad(at(0.36, end * 0.45), at(0.36, end * 0.7), at(-0.36, end * 0.7), at(-0.36, end * 0.45));
        // The block it strikes: a low round block, its top seen from above.
        const int bx = cx + r * 3 / 5, by = cy + r * 4 / 5, bw = r / 2;
        c.FillRect(bx - bw, by - r / 8, 2 * bw + 1, r / 4 + 2, ink);
        c.FillEllipse(bx, by - r / 8, bw, r / 6, ink);
    } else if (symbol == "close") {
        for (int t = -1; t <= 1; ++t) {
            c.Line(cx - r + t, cy - r, cx + r + t, cy + r, ink);
            c.Line(cx + r + t, cy - r, cx - r + t, cy + r, ink);
        }
    } else if (symbol == "info") {
        c.FillEllipse(cx, cy - r, 2, 2, ink);
        c.FillRect(cx - 2, cy - r / 3, 4, r * 4 / 3 + 1, ink);
        c.FillRect(cx - 4, cy + r - 1, 9, 2, ink);
    } else if (symbol == "sell") {  // a price tag with its hole
        c.FillTriangle({cx - r - 4, cy}, {cx - r / 3, cy - r}, {cx - r / 3, cy + r}, ink);
        c.FillRect(cx - r / 3, cy - r, r * 4 / 3 + 4, 2 * r + 1, ink);
        c.FillEllipse(cx - r / 3, cy, 2, 2, kPlateFace);
    } else if (symbol == "move") {  // arrows to all four sides
        const int a = r + 3;
        c.FillRect(cx - a + 2, cy - 1, 2 * a - 3, 2, ink);
        c.FillRect(cx - 1, cy - a + 2, 2, 2 * a - 3, ink);
        c.FillTriangle({cx - a, cy}, {cx - a + 4, cy - 4}, {cx - a + 4, cy + 4}, ink);
        c.FillTriangle({cx + a, cy}, {cx + a - 4, cy - 4}, {cx + a - 4, cy + 4}, ink);
        c.FillTriangle({cx, cy - a}, {cx - 4, cy - a + 4}, {cx + 4, cy - a + 4}, ink);
        c.FillTriangle({cx, cy + a}, {cx - 4, cy + a - 4}, {cx + 4, cy + a - 4}, ink);
    } else if (symbol == "restock") {
        // New goods going into the object: an arrow pointing down into an open box, its flaps spread. (A
        // power sign here told a player the button switched the object off.)
        const int top = cy + 2, bottom = cy + r + 2, half = r + 2;
        c.FillRect(cx - half, top, 2 * half + 1, bottom - top + 1, ink);
        c.FillTriangle({cx - half, top}, {cx - half - 4, top - 4}, {cx - half - 1, top - 5}, ink);
        c.FillTriangle({cx - half, top}, {cx - half - 1, top - 5}, {cx - half + 3, top}, ink);
        c.FillTriangle({cx + half, top}, {cx + half + 4, top - 4}, {cx + half + 1, top - 5}, ink);
        c.FillTriangle({cx + half, top}, {cx + half + 1, top - 5}, {cx + half - 3, top}, ink);
        c.FillRect(cx - 1, cy - r - 4, 3, r, ink);
        c.FillTriangle({cx - 5, cy - 5}, {cx + 5, cy - 5}, {cx, cy}, ink);
    } else if (symbol == "hints") {  // a speech bubble with its tail and three dots of talk
        c.FillEllipse(cx, cy - r / 4, r + 2, r * 3 / 4 + 2, ink);
        c.FillTriangle({cx - r / 2, cy + r / 4}, {cx - r / 6, cy + r / 3}, {cx - r * 3 / 4, cy + r}, ink);
        for (int k = -1; k <= 1; ++k) c.FillEllipse(cx + k * r * 2 / 3, cy - r / 4, 3, 3, kPlateFace);
    } else if (symbol == "exit") {
        c.FrameRect(cx - r, cy - r, r + 2, 2 * r, 3, ink);
        c.FillTriangle({cx, cy - r / 2}, {cx, cy + r / 2}, {cx + r, cy}, ink);
        c.FillRect(cx - r / 2, cy - 2, r / 2 + 1, 5, ink);
    }
}

}  // namespace

// A HUD button: a round-cornered plate with its symbol; hover lights the rim, pressed sinks the face.
void PaintHudButton(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const PlateColours p = PlateFor(look.state);
    c.Fill(p.rim);
    const int rim = std::max(2, std::min(w, h) / 12);
    c.FillRect(rim, rim, w - 2 * rim, h - 2 * rim, p.face);
    const uint32_t ink = look.state == LookState::Disabled ? 0xFF9A9A9Au
                         : look.state == LookState::Hover  ? 0xFFFFE08Au
                         : look.state == LookState::Mask   ? 0xFFFFFFFFu
                                                           : 0xFFF0F4FAu;
    const int sink = look.state == LookState::Pressed ? 2 : 0;
    PaintSymbol(c, look.symbol, {rim + sink, rim + sink, w - 2 * rim, h - 2 * rim}, ink);
    RoundCorners(c, true, true, std::min(w, h) / 5);
}

namespace {

// The HUD buttons at rest, by their screen rectangles.
struct Plate {
    int x, y, w, h;
    const char* label;
};
constexpr Plate kLowerPlates[] = {{13, 379, 56, 56, "discard"}, {14, 444, 62, 62, "rotate"},
                                  {14, 518, 68, 68, "hammer"},  {624, 447, 28, 30, "pause"},
                                  {650, 439, 44, 46, "play"},   {692, 447, 28, 30, "fastplay"}};
constexpr Plate kScrollPlates[] = {{96, 514, 20, 56, "prev"}, {596, 514, 20, 56, "next"}};
constexpr Plate kUpperPlates[] = {{733, 12, 56, 56, "exit"}};

// Paints the plates on a picture whose top left corner stands at (left, top) of the screen.
template <size_t N>
void PaintPlatesAtRest(Canvas& c, int left, int top, const Plate (&plates)[N]) {
    for (const Plate& p : plates) {
        SpriteLook button;
        button.kind = LookKind::HudButton;
        button.symbol = p.label;
        Canvas plate(p.w, p.h);
        PaintHudButton(plate, button);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) c.Blend(p.x - left + x, p.y - top + y, plate.At(x, y));
    }
}

}  // namespace

// The HUD panels stand over the street at their screen size (800 x 240 at the bottom, 800 x 118 at the
// top): opaque only where the HUD's pieces lie, so the street shows, and takes clicks, in between.
void PaintHudPanel(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    struct Block {
        int x0, x1, y0, y1;
    };
    // Lower: a band from y 430 of the screen (the shop sign slides down behind it) and the HUD buttons'
    // column on the left from y 375. Upper: a 40-pixel band and the advisor's box.
    const std::vector<Block> blocks = look.kind == LookKind::LowerHud
                                          ? std::vector<Block>{{0, 110, 15, h}, {110, w, 70, h}}
                                          : std::vector<Block>{{0, 110, 0, h}, {110, w, 0, 40}};
    const uint32_t rim = Shade(look.colour, 420);
    for (const Block& b : blocks) {
        c.Gradient(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, Shade(look.colour, 330), Shade(look.colour, 200));
        c.FillRect(b.x0, b.y0, b.x1 - b.x0, 3, rim);
    }
    NameLabel(c, {300, look.kind == LookKind::LowerHud ? 72 : 2, 200, 30}, look.label, 0xFFFFFFFFu);
    // The shop-class bar at its full length (screen 665, 565, 108 x 22): the game covers the part of it
    // not yet reached, so the gold grows as the shop points do.
    if (look.kind == LookKind::LowerHud) {
        const int x = 665, y = 565 - (600 - h), bw = 108, bh = 22;
        c.FillRect(x - 1, y - 1, bw + 2, bh + 2, kPlateRim);
        c.Gradient(x, y, bw, bh, 0xFFF6D063u, 0xFFC98A1Eu);
        c.FillRect(x, y, bw, 2, 0xFFFFEFB0u);
        // Before the bar, the star that marks shop points wherever the game counts them, so that the bar
        // says what it fills with.
        SpriteLook mark;
        mark.kind = LookKind::GoalMark;
        mark.symbol = "star";
        Canvas star(28, 28);
        PaintGoalMark(star, mark);
        for (int sy = 0; sy < star.Height(); ++sy)
            for (int sx = 0; sx < star.Width(); ++sx) c.Blend(x - 30 + sx, y - 3 + sy, star.At(sx, sy));
    }
    // The HUD buttons have no picture of their own at rest: the panel shows them.
    const bool lowerPanel = look.kind == LookKind::LowerHud;
    if (lowerPanel) {
        PaintPlatesAtRest(c, 0, 600 - h, kLowerPlates);
        PaintPlatesAtRest(c, 0, 600 - h, kScrollPlates);
    } else {
        PaintPlatesAtRest(c, 0, 0, kUpperPlates);
    }
}

void PaintScrollButtonsAtRest(Canvas& c, int left, int top) {
    PaintPlatesAtRest(c, left, top, kScrollPlates);
}

// An arrow button at the end of a scroll bar: a plate with a light triangle pointing where it scrolls.
void PaintScrollArrow(Canvas& c, const SpriteLook& look) {
    SpriteLook plate = look;
    plate.variant = 3;  // a whole button
    PaintPlate(c, plate);
    const int w = c.Width(), h = c.Height();
    const uint32_t ink = look.state == LookState::Disabled ? 0xFF8A8E94u
                         : look.state == LookState::Hover  ? kHoverRim
                                                           : 0xFFE8F0FFu;
    // The tip and the two ends of the base, in a box a quarter in from every side.
    const int near = w / 4, far = w - 1 - w / 4, top = h / 4, bottom = h - 1 - h / 4;
    const int midX = w / 2, midY = h / 2;
    switch (look.variant) {
        case 0:
            c.FillTriangle({midX, top}, {near, bottom - 2}, {far, bottom - 2}, ink);
            break;
        case 1:
            c.FillTriangle({midX, bottom}, {near, top + 2}, {far, top + 2}, ink);
            break;
        case 2:
            c.FillTriangle({near, midY}, {far - 2, top}, {far - 2, bottom}, ink);
            break;
        default:
            c.FillTriangle({far, midY}, {near + 2, top}, {near + 2, bottom}, ink);
            break;
    }
}

// A scroll bar's thumb: a light, raised knob with three grip lines across the way it moves, so it stands
// out from the dark track it slides on. Held, it lights up; disabled, it is grey.
void PaintSliderThumb(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const uint32_t face = look.state == LookState::Disabled  ? kDisabledRim
                          : look.state == LookState::Pressed ? 0xFFE0E8F4u
                          : look.state == LookState::Hover   ? 0xFFA8C6EEu
                                                             : kPlateRim;
    c.Fill(kFieldFace);
    c.FillRect(1, 1, w - 2, h - 2, face);
    c.FillRect(1, 1, w - 2, 2, Shade(face, 330));  // the lit top edge
    c.FillRect(1, h - 3, w - 2, 2, Shade(face, 170));
    const uint32_t grip = Shade(face, 140);
    for (int k = -1; k <= 1; ++k) {
        if (look.variant == 1)
            c.FillRect(w / 2 + 4 * k - 1, h / 3, 2, h / 3, grip);
        else
            c.FillRect(w / 4, h / 2 + 4 * k - 1, w / 2, 2, grip);
    }
    RoundCorners(c, true, true, 3);
}

// A scroll bar's track: a dark groove; its highlighted part, which the bar stretches from the track's start
// to the thumb's middle, is filled with light, brightest on the volume sliders where it shows the level.
void PaintScrollTrack(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    if (look.state == LookState::Pressed) {
        const uint32_t fill = look.variant == 1 ? 0xFF5E9BE0u : kSelectionFace;
        c.Fill(kPlateRim);
        c.FillRect(2, 2, w - 4, h - 4, fill);
        c.FillRect(2, 2, w - 4, std::max(1, h / 6), Shade(fill, 330));
        return;
    }
    c.Fill(kPlateRim);
    c.FillRect(2, 2, w - 4, h - 4, kFieldFace);
    c.FillRect(2, 2, w - 4, 2, 0xFF050A14u);  // the groove's shaded top
}

// A customer's mood bar: a dark back, and a fill the game tints with the mood's colour, so it is near white
// (the tint shows at full strength) with a lit top. The game draws the fill 13 pixels right of the back
// (the mood's face covers the back's start), stretched from this picture to the mood's share of the back's
// width: the picture's right part is clear, so that a full bar ends inside the back rather than 13 pixels
// past its end.
void PaintMoodBar(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    if (look.variant == 0) {
        c.Fill(0xFF0A1424u);
        c.FillRect(1, 1, w - 2, h - 2, 0xFF2A3A56u);
        return;
    }
    constexpr int kFillOffset = 13;
    const int fill = w - kFillOffset - 2;
    c.Fill(kTransparent);
    c.FillRect(1, 2, fill, h - 4, 0xFFE8E8E8u);
    c.FillRect(1, 2, fill, 2, 0xFFFFFFFFu);
    c.FillRect(1, h - 3, fill, 1, 0xFFB8B8B8u);
}

// A round face of the mood's colour: content smiles (green), neutral looks straight (yellow), angry frowns
// under lowered brows (red).
void PaintMoodFace(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    static constexpr uint32_t kFace[] = {0xFF40C040u, 0xFFF0C830u, 0xFFE04030u};
    const int mood = std::clamp(look.variant, 0, 2);
    const int cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    c.Fill(kTransparent);
    c.FillEllipse(cx, cy, r + 1, r + 1, 0xFF202020u);
    c.FillEllipse(cx, cy, r, r, kFace[mood]);
    constexpr uint32_t kInkDark = 0xFF202020u;
    c.FillRect(cx - r / 2 - 1, cy - r / 3 - 1, 2, 2, kInkDark);
    c.FillRect(cx + r / 2 - 1, cy - r / 3 - 1, 2, 2, kInkDark);
    const int mouthY = cy + r / 3;
    if (mood == 0) {
        c.Line(cx - r / 2, mouthY - 1, cx - r / 4, mouthY + 1, kInkDark);
        c.Line(cx - r / 4, mouthY + 1, cx + r / 4, mouthY + 1, kInkDark);
        c.Line(cx + r / 4, mouthY + 1, cx + r / 2, mouthY - 1, kInkDark);
    } else if (mood == 1) {
        c.Line(cx - r / 2, mouthY, cx + r / 2, mouthY, kInkDark);
    } else {
        c.Line(cx - r / 2, mouthY + 1, cx - r / 4, mouthY - 1, kInkDark);
        c.Line(cx - r / 4, mouthY - 1, cx + r / 4, mouthY - 1, kInkDark);
        c.Line(cx + r / 4, mouthY - 1, cx + r / 2, mouthY + 1, kInkDark);
        c.Line(cx - r / 2 - 1, cy - r / 2 - 1, cx - 1, cy - r / 3, kInkDark);
        c.Line(cx + r / 2 + 1, cy - r / 2 - 1, cx + 1, cy - r / 3, kInkDark);
    }
}

// The shop's sign: a light board hung from two long cords, "Open" in green or "Closed" in red. The board
// takes the lower half: the goal list, drawn after the sign, reaches down over its upper half when a level
// has six goals.
void PaintShopSign(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height(), top = h / 2 - 2;
    c.Fill(kTransparent);
    constexpr uint32_t kCord = 0xFF3A3020u, kWood = 0xFF6A4424u, kBoard = kLightPanel;
    c.FillRect(w / 4 - 1, 0, 2, top + 1, kCord);
    c.FillRect(w * 3 / 4 - 1, 0, 2, top + 1, kCord);
    c.FillRect(1, top, w - 2, h - top - 1, kWood);
    c.FillRect(3, top + 2, w - 6, h - top - 5, kBoard);
    const uint32_t ink = look.variant == 1 ? 0xFF1F7A34u : 0xFFB01C1Cu;
    const Area word{5, top + 3, w - 10, h - top - 7};
    const FittedText fit = FitText(look.symbol, word, word.h, 8, 4);
    if (fit.face != nullptr) fit.face->DrawText(c, fit.x, fit.y, look.symbol, ink);
}

namespace {

// Fills the part `share` (0 to 1) of the disc of radius r around (cx, cy), clockwise from the top: the part
// of a time gone on a dial.
void FillSector(Canvas& c, int cx, int cy, int r, double share, uint32_t colour) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            const double dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > r * r) continue;
            double angle = std::atan2(dx, -dy);
            if (angle < 0) angle += 2.0 * M_PI;
            if (angle < share * 2.0 * M_PI) c.Set(x, y, colour);
        }
}

}  // namespace

// The day clock's dial: a light face with twelve marks, on which the part of the day gone fills in warm
// yellow from the top, clockwise, frame by frame.
void PaintClockDial(Canvas& c, int frame, int frameCount) {
    const int w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
    c.Fill(kTransparent);
    c.FillEllipse(cx, cy, r + 1, r + 1, 0xFF0A1424u);
    c.FillEllipse(cx, cy, r - 1, r - 1, kLightPanel);
    const double gone = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.0;
    FillSector(c, cx, cy, r - 3, gone, 0xFFF2C454u);
    for (int mark = 0; mark < 12; ++mark) {
        const double a = mark * M_PI / 6.0;
        const int inner = mark % 3 == 0 ? r - 8 : r - 5;
        c.Line(cx + static_cast<int>(std::lround(std::sin(a) * inner)),
               cy - static_cast<int>(std::lround(std::cos(a) * inner)),
               cx + static_cast<int>(std::lround(std::sin(a) * (r - 2))),
               cy - static_cast<int>(std::lround(std::cos(a) * (r - 2))), 0xFF1A2A44u);
    }
}

// A stopwatch over an object at work: a crown on top, a light dial on which the part done fills clockwise
// from the top (orange while it is built, green while it is restocked), and a hand at the edge of the part.
void PaintProgressClock(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    const int w = c.Width(), h = c.Height();
    const int crown = std::max(3, h / 8);
    const int cx = w / 2, cy = crown + (h - crown) / 2, r = std::min(w, h - crown) / 2 - 1;
    constexpr uint32_t kRim = 0xFF1A2A44u;
    c.Fill(kTransparent);
    c.FillRect(cx - 3, 0, 7, crown + 1, kRim);
    c.FillRect(cx - 2, 1, 5, crown - 1, 0xFFB8C4D4u);
    c.FillEllipse(cx, cy, r, r, kRim);
    c.FillEllipse(cx, cy, r - 2, r - 2, kLightPanel);
    const double done = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.0;
    const uint32_t fill = look.variant == 1 ? 0xFF3CB85Au : 0xFFF09A2Cu;
    FillSector(c, cx, cy, r - 3, done, fill);
    const double a = done * 2.0 * M_PI;
    c.Line(cx, cy, cx + static_cast<int>(std::lround(std::sin(a) * (r - 3))),
           cy - static_cast<int>(std::lround(std::cos(a) * (r - 3))), kRim);
    c.FillEllipse(cx, cy, 2, 2, kRim);
}

// The flash over an object whose work is done, drawn as added light: a gold ring that opens from the middle
// and fades, with short rays outside it.
void PaintDoneFlash(Canvas& c, int frame, int frameCount) {
    const int w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2;
    c.Fill(kTransparent);
    const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.5;
    const double radius = 6.0 + t * (std::min(w, h) / 2 - 10), fade = 1.0 - t;
    const auto light = [](double strength) {
        return static_cast<uint32_t>(std::clamp(strength, 0.0, 1.0) * 255.0) << 24 | 0x00FFDC78u;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - cx, y - cy), off = std::abs(d - radius);
            if (off < 3.0) c.Set(x, y, light(fade * (1.0 - off / 3.0)));
        }
    for (int ray = 0; ray < 8; ++ray) {
        const double a = ray * M_PI / 4.0 + M_PI / 8.0;
        const double from = radius + 4.0, to = radius + 4.0 + 8.0 * fade;
        c.Line(cx + static_cast<int>(std::lround(std::cos(a) * from)),
               cy + static_cast<int>(std::lround(std::sin(a) * from)),
               cx + static_cast<int>(std::lround(std::cos(a) * to)),
               cy + static_cast<int>(std::lround(std::sin(a) * to)), light(fade));
    }
}

// The sign over an object that has run empty: a red disc with a white exclamation mark, ringed in gold while
// lit.
void PaintStockSign(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    c.Fill(kTransparent);
    c.FillEllipse(cx, cy, r, r, look.variant == 1 ? 0xFFFFD040u : 0xFF202020u);
    c.FillEllipse(cx, cy, r - 2, r - 2, look.variant == 1 ? 0xFFF03A30u : 0xFFD02A24u);
    c.FillRect(cx - 1, cy - r + 3, 3, r - 2, 0xFFFFFFFFu);
    c.FillRect(cx - 1, cy + r - 5, 3, 2, 0xFFFFFFFFu);
}

// A small sign: a dark plate with the word in the sign's colour, and a lamp before it on the REC light. The
// lit blink frame of the fitting room's sign turns the plate to the colour and the word white. The word
// reads at 4.5 : 1 in either frame: the colour is lightened for the word on the dark plate (the fitting
// room's green and red read at 3 : 1 there as they were) and darkened for the plate under the white word.
void PaintWordSign(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const bool lit = look.variant == 1;
    const auto towardWhite = [](uint32_t argb, int share256) {
        const auto ch = [&](int shift) {
            const uint32_t v = argb >> shift & 0xFFu;
            return (v + (255u - v) * static_cast<uint32_t>(share256) / 256u) << shift;
        };
        return (argb & 0xFF000000u) | ch(16) | ch(8) | ch(0);
    };
    c.Fill(0xFF0A1424u);
    c.FillRect(1, 1, w - 2, h - 2, lit ? Shade(look.colour, 176) : 0xFF1A2434u);
    int left = 2;
    if (look.variant == 2) {  // the REC lamp
        c.FillEllipse(h / 2, h / 2, h / 2 - 3, h / 2 - 3, look.colour);
        left = h - 2;
    }
    const uint32_t ink = lit ? 0xFFFFFFFFu : look.variant == 2 ? 0xFFF0F0F0u : towardWhite(look.colour, 96);
    const Area word{left, 1, w - left - 2, h - 2};
    const FittedText fit = FitText(look.symbol, word, word.h + 2, 6, 3);
    if (fit.face != nullptr) fit.face->DrawText(c, fit.x, fit.y, look.symbol, ink);
}

// A finished shop's review panel: a dark panel that says what the shop is and that the player only watches.
void PaintReviewPanel(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Fill(0xFF5C7EB0u);
    c.FillRect(3, 3, w - 6, h - 6, kWindowFace);
    const auto write = [&](std::string_view text, const Area& box, int largest, uint32_t ink) {
        const FittedText fit = FitText(text, box, largest, 8, 4);
        if (fit.face != nullptr) fit.face->DrawText(c, fit.x, fit.y, text, ink);
    };
    write("Your finished shop", {16, h / 5, w - 32, h / 4}, 30, 0xFFF2C454u);
    write("Sit back and watch your customers at work.", {16, h / 2 + 4, w - 32, h / 6}, 20, kLightPanel);
}

// The sheen on the selection panel's screen, drawn over the picture: clear but for a soft diagonal band of
// light across the upper left and the screen's faint edge.
void PaintScreenGlare(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kTransparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = (static_cast<double>(x) / w + static_cast<double>(y) / h) - 0.55;
            const double band = std::max(0.0, 1.0 - std::abs(d) / 0.18);
            if (band > 0.0) c.Set(x, y, static_cast<uint32_t>(band * 70.0) << 24 | 0x00FFFFFFu);
        }
    c.FrameRect(0, 0, w, h, std::max(1, w / 120), 0x50B0C8F0u);  // the screen's faint edge
}

// A piece of the kerb around the shop's floor: a tile-shaped diamond, the outer one dark, the inner one the
// kerb's light stone.
void PaintFieldBorder(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kTransparent);
    if (look.variant == 0)
        c.FillDiamond(0, 0, w, h, 0xFF141E30u);
    else
        c.FillDiamond(0, 0, w, h, 0xFF56657Eu);
}

// A shade behind the main menu's buttons (the game draws it at 0.6): black, fading out over its outer 30
// pixels.
void PaintSoftShadow(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    constexpr double kFeather = 30.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double edge = std::min(std::min(x + 0.5, w - x - 0.5), std::min(y + 0.5, h - y - 0.5));
            const double a = std::clamp(edge / kFeather, 0.0, 1.0);
            c.Set(x, y, static_cast<uint32_t>(a * a * (3.0 - 2.0 * a) * 255.0) << 24 | 0x00060A12u);
        }
}

// The frame the game draws around each icon of a hovered group: gold along the sides where no icon of the
// group lies beside it, open where one does, so the pieces join into one outline around the whole group.
// The border code says which neighbours the icon has: 1 left, 2 above, 3 right, 4 below, 5 left and right,
// 6 left and above, 7 above and right, 8 right and below, 9 left and below, 10 left, right and below,
// 11 left, above and right; 0 none.
void PaintGroupBorder(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height(), code = look.variant;
    const auto any = [code](std::initializer_list<int> codes) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    const bool left = any({1, 5, 6, 9, 10, 11}), above = any({2, 6, 7, 11}),
               right = any({3, 5, 7, 8, 10, 11}), below = any({4, 8, 9, 10});
    c.Fill(kTransparent);
    constexpr int kLine = 3;
    constexpr uint32_t kGold = 0xFFFFD040u, kGlow = 0x70FFD040u;
    // Each closed side: a gold line on the edge and a softer one inside it.
    if (!above) c.FillRect(0, 0, w, kLine, kGold), c.FillRect(0, kLine, w, 1, kGlow);
    if (!below) c.FillRect(0, h - kLine, w, kLine, kGold), c.FillRect(0, h - kLine - 1, w, 1, kGlow);
    if (!left) c.FillRect(0, 0, kLine, h, kGold), c.FillRect(kLine, 0, 1, h, kGlow);
    if (!right) c.FillRect(w - kLine, 0, kLine, h, kGold), c.FillRect(w - kLine - 1, 0, 1, h, kGlow);
}

// The paint chooser shown beside a colourable object's card: the game finds the swatch under the pointer in a
// grid of 16-pixel cells (7 x 4 of the bright palette from (72, 19), 2 x 4 of the floor coverings' muted one
// from (75, 19)), so each cell shows its palette colour; the word "Colour" stands to the left.
void PaintColourPanel(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const bool muted = look.variant == 1;
    c.Fill(kPlateRim);
    c.FillRect(2, 2, w - 4, h - 4, kTooltipFace);
    const int columns = muted ? kMutedPaletteSize / 4 : kBrightPaletteSize / 4, left = muted ? 75 : 72,
              top = 19;
    constexpr int kCell = 16;
    c.FillRect(left - 1, top - 1, columns * kCell + 1, 4 * kCell + 1, 0xFF000000u);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < columns; ++column) {
            const PaletteColour p = PaletteColourFor(column + columns * row, muted);
            const auto channel = [](float v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            c.FillRect(left + column * kCell, top + row * kCell, kCell - 1, kCell - 1,
                       0xFF000000u | channel(p.r) << 16 | channel(p.g) << 8 | channel(p.b));
        }
    const Area word{6, top, left - 12, 4 * kCell};
    const FittedText fit =
        FitText("Colour", word, 16, 8, word.h);  // any height: the word only has to fit across
    if (fit.face != nullptr) fit.face->DrawText(c, fit.x, fit.y, "Colour", 0xFFF0F4FAu);
}

// The clock's hand: a dark needle from the centre, where the game turns it, to the top, on a red hub.
void PaintClockHand(Canvas& c) {
    const int w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2;
    c.Fill(kTransparent);
    c.FillTriangle({cx, 1}, {cx - 3, cy}, {cx + 3, cy}, 0xFF1A1A1Au);
    c.FillEllipse(cx, cy, 4, 4, 0xFFC02020u);
}

}  // namespace mkdata
