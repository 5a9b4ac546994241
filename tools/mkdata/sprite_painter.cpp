// Paints one frame of a picture from its look: customers, shop objects and their colour masks, the
// effects over the street, catalogue icons (the object shrunk onto a plate) and their colour tags,
// backgrounds, portraits and the street's pieces here; the interface and HUD pieces through their own
// painters.
#include "mkdata/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "mkdata/face.h"
#include "mkdata/figure_painter.h"
#include "mkdata/hud_painter.h"
#include "mkdata/interface_painter.h"
#include "mkdata/level_files.h"
#include "mkdata/map_painter.h"
#include "mkdata/object_kit.h"
#include "mkdata/object_painters.h"
#include "mkdata/paint_kit.h"
#include "mkdata/story_painter.h"
#include "mkdata/street_painter.h"

namespace mkdata {
namespace {

// The free-play list's background writes the chosen shop's address in the dark body colour here.
constexpr int kAddressBox[4] = {515, 330, 200, 175};
// Where the dark band of the light backgrounds starts, and how high a standing figure is: the game sinks the
// figure's lowest 23 pixels into the window it stands on, and the rest must stay below the main menu's
// "Change player" line when a low window opens under it (a figure of 110 hid the middle of that line).
constexpr int kDarkBandTop = 545;
constexpr int kStandingFigureHeight = 66;
// The game centres the standing figure's picture on the window; she stands this far right of its middle, so
// that over the main menu the Play caption stays clear of her beside her: standing in the middle, her head
// hid the caption's middle letters, and a little right of it her shoulder still covered its last one.
constexpr int kStandingFigureRightOfMiddle = 64;

// What a customer carries beside its hip, in the box the game draws from the figure's waist (x - 1, y + 38
// of the 40 x 72 figure): a garment on a hanger while it is taken to be tried on, a shopping bag with
// handles once bought. It hangs on the side the figure faces and bobs with its walk.
void PaintCarriedItem(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    c.Fill(kTransparent);
    const int bob = frameCount > 1 ? (frame * 4 / std::max(frameCount, 1)) % 2 : 0;
    const bool right = look.direction == 0 || look.direction == 1;
    const bool second = look.variant >= 3;
    const int cx = right ? 33 : 10;  // the figure's hand, 11 pixels either side of its middle (x 20)
    const int top = 1 - bob;         // the handle or hook in the hand, 39 pixels down the figure
    if (look.variant % 2 == 1) {
        // On a hanger: a hook, the bar, then a shirt with short sleeves.
        const uint32_t cloth = second ? 0xFF8E44ADu : 0xFF2E86DEu, hanger = 0xFF404040u;
        c.Line(cx, top, cx, top + 3, hanger);
        c.Line(cx - 7, top + 6, cx, top + 3, hanger);
        c.Line(cx, top + 3, cx + 7, top + 6, hanger);
        c.FillTriangle({cx - 11, top + 10}, {cx - 7, top + 6}, {cx - 7, top + 14}, cloth);
        c.FillTriangle({cx + 11, top + 10}, {cx + 7, top + 6}, {cx + 7, top + 14}, cloth);
        c.FillRect(cx - 7, top + 6, 15, 20, cloth);
        c.FillRect(cx - 2, top + 6, 5, 3, Shade(cloth, 60));  // the collar
        c.FrameRect(cx - 7, top + 6, 15, 20, 1, Shade(cloth, 140));
    } else {
        // A shopping bag: two handles over a paper bag with a light band.
        const uint32_t paper = second ? 0xFF16A085u : 0xFFC0392Bu, dark = Shade(paper, 140);
        c.FrameRect(cx - 4, top + 2, 9, 8, 2, dark);
        c.FillRect(cx - 8, top + 8, 17, 18, paper);
        c.FillRect(cx - 8, top + 14, 17, 4, 0xFFF4ECD8u);
        c.FrameRect(cx - 8, top + 8, 17, 18, 1, dark);
    }
}

// The distinct pictures of an animated object, and which of them a frame shows.
int ObjectAnimationSteps(int frameCount) {
    return std::clamp(frameCount, 1, 4);
}
int ObjectAnimationStep(int frame, int frameCount) {
    return frame * ObjectAnimationSteps(frameCount) / std::max(frameCount, 1);
}

// A piece of wall over one tile's edge, as the game stands it on the tile's bottom corner: a face 90 pixels
// high along the tile's lower-right edge (side 0, on the wall running up-right) or its lower-left edge
// (side 1, on the wall running up-left). A point of the face is (u, v): u from 0 at the bottom corner to 1 at
// the side corner, v from 0 at the floor to 1 at the top.
struct WallFace {
    int w, h, side;
    Point At(double u, double v) const {
        const double half = w / 2.0, x = side == 0 ? half + u * half : half - u * half;
        const double y = h - u * kFloorRise - v * kHeight;
        return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    }
    void Fill(Canvas& c, double u0, double v0, double u1, double v1, uint32_t colour) const {
        c.FillTriangle(At(u0, v0), At(u1, v0), At(u1, v1), colour);
        c.FillTriangle(At(u0, v0), At(u1, v1), At(u0, v1), colour);
    }
    static constexpr double kFloorRise = 18.0, kHeight = 90.0;
};

// The colour a plain wall's or a wallpaper's face is painted in: the side facing left a little darker, as
// the shop is lit from the left.
uint32_t WallFaceColour(const SpriteLook& look) {
    return look.direction == 1 ? Shade(look.colour, 225) : look.colour;
}

// A wallpaper's pattern over its face, as its name says (by its number: plain, striped, dotted, checked,
// flowered, wood panels, brick, tiles, gold), in the light of the face's colour, which the colour mask tints
// as it does the face, and seams in its dark.
void PaintWallpaperPattern(Canvas& c, const WallFace& face, int number, uint32_t col) {
    const uint32_t light = Shade(col, 320), seam = Shade(col, 150);
    constexpr double kBottom = 0.08, kTop = 0.95;  // above the skirting, below the top
    constexpr double kPixelU = 1.0 / 29.0, kPixelV = 1.0 / WallFace::kHeight;
    switch (number) {
        case 2:  // stripes
            for (double u = 0.15; u < 1.0; u += 0.35) face.Fill(c, u, kBottom, u + 0.12, kTop, light);
            break;
        case 3:  // dots, every other row shifted by half a step
            for (int row = 0; kBottom + (row + 1) * 0.09 < kTop; ++row)
                for (double u = row % 2 ? 0.3 : 0.13; u < 0.95; u += 0.34) {
                    const double v = kBottom + (row + 0.6) * 0.09;
                    face.Fill(c, u, v, u + 2 * kPixelU, v + 3 * kPixelV, light);
                }
            break;
        case 4:  // checks
            for (int row = 0; kBottom + row * 0.08 < kTop; ++row)
                for (int k = row % 2; k < 4; k += 2)
                    face.Fill(c, k * 0.25, kBottom + row * 0.08, (k + 1) * 0.25,
                              std::min(kTop, kBottom + (row + 1) * 0.08), light);
            break;
        case 5:  // small flowers, four petals round a heart of the face's dark
            for (int row = 0; kBottom + (row + 1) * 0.14 < kTop; ++row)
                for (double u = row % 2 ? 0.68 : 0.3; u < 0.95; u += 0.76) {
                    const double v = kBottom + (row + 0.6) * 0.14;
                    face.Fill(c, u - 3 * kPixelU, v - kPixelV, u + 3 * kPixelU, v + 2 * kPixelV, light);
                    face.Fill(c, u - kPixelU, v - 3 * kPixelV, u + kPixelU, v + 4 * kPixelV, light);
                    face.Fill(c, u - kPixelU, v, u + kPixelU, v + kPixelV, seam);
                }
            break;
        case 6:  // wood panels: boards with dark seams between them and a light grain down each
            for (double u = 0.0; u < 1.0; u += 1.0 / 3.0) {
                face.Fill(c, u, kBottom, u + kPixelU, kTop, seam);
                face.Fill(c, u + 0.14, kBottom + 0.05, u + 0.14 + kPixelU, kTop - 0.3, light);
                face.Fill(c, u + 0.22, kBottom + 0.35, u + 0.22 + kPixelU, kTop - 0.04, light);
            }
            break;
        case 7:  // bricks: light mortar in courses, the joints of every other course half a brick along
            for (int row = 0; kBottom + row * 0.07 < kTop; ++row) {
                const double v = kBottom + row * 0.07;
                face.Fill(c, 0.0, v, 1.0, v + kPixelV, light);
                for (double u = row % 2 ? 0.25 : 0.0; u < 1.0; u += 0.5)
                    face.Fill(c, u, v, u + kPixelU, std::min(kTop, v + 0.07), light);
            }
            break;
        case 8:  // tiles: a light grid of grout
            for (double u = 0.0; u < 1.0; u += 0.25) face.Fill(c, u, kBottom, u + kPixelU, kTop, light);
            for (double v = kBottom; v < kTop; v += 0.08) face.Fill(c, 0.0, v, 1.0, v + kPixelV, light);
            break;
        case 9:  // gold: a lattice of light diamonds
            for (int row = 0; kBottom + (row + 1) * 0.1 < kTop; ++row)
                for (double u = row % 2 ? 0.5 : 0.2; u < 0.9; u += 0.6) {
                    const Point centre = face.At(u, kBottom + (row + 0.5) * 0.1);
                    c.FillTriangle({centre.x - 5, centre.y}, {centre.x, centre.y - 4}, {centre.x + 5, centre.y}, light);
                    c.FillTriangle({centre.x - 5, centre.y}, {centre.x + 5, centre.y}, {centre.x, centre.y + 4}, light);
                }
            break;
        default:  // plain
            break;
    }
}

// Plain walls and wallpapers fill the face, with a skirting and a light top; a wall object (window,
// painting, lamp) is drawn alone on it.
void PaintWallPiece(Canvas& c, const SpriteLook& look) {
    const WallFace face{c.Width(), c.Height(), look.direction == 1 ? 1 : 0};
    const uint32_t col = WallFaceColour(look);
    // The windows look what their names say: a plain one with a cross in its frame, an arched one with a
    // round top over a bar at the arch's foot, the wide shop window, and a round one.
    if (look.symbol == "window") {
        constexpr uint32_t kFrame = 0xFFF4F0E6u, kGleam = 0xC0FFFFFFu;
        // A half round from u0 to u1 on the face, its foot at v and as high as it is wide on the screen
        // (a unit of v is kHeight pixels, one of u 29 across).
        const auto arch = [&](double u0, double u1, double v, uint32_t colour) {
            constexpr int kSteps = 16;
            const double mid = (u0 + u1) / 2.0, across = (u1 - u0) / 2.0;
            const double up = across * 29.0 / WallFace::kHeight;
            const Point centre = face.At(mid, v);
            for (int k = 0; k < kSteps; ++k) {
                const double a0 = std::numbers::pi * k / kSteps, a1 = std::numbers::pi * (k + 1) / kSteps;
                c.FillTriangle(centre, face.At(mid + across * std::cos(a0), v + up * std::sin(a0)),
                               face.At(mid + across * std::cos(a1), v + up * std::sin(a1)), colour);
            }
        };
        switch (look.variant) {
            case 3:
                face.Fill(c, 0.14, 0.2, 0.86, 0.66, kFrame);
                arch(0.14, 0.86, 0.66, kFrame);
                face.Fill(c, 0.2, 0.25, 0.8, 0.67, look.colour);
                arch(0.2, 0.8, 0.66, look.colour);
                face.Fill(c, 0.48, 0.25, 0.52, 0.66, kFrame);
                face.Fill(c, 0.2, 0.64, 0.8, 0.67, kFrame);
                face.Fill(c, 0.28, 0.4, 0.36, 0.6, kGleam);
                return;
            case 4:
                face.Fill(c, 0.04, 0.12, 0.96, 0.88, kFrame);
                face.Fill(c, 0.09, 0.16, 0.91, 0.84, look.colour);
                face.Fill(c, 0.09, 0.16, 0.91, 0.2, kFrame);
                face.Fill(c, 0.15, 0.3, 0.25, 0.78, kGleam);
                face.Fill(c, 0.3, 0.55, 0.36, 0.78, kGleam);
                return;
            case 5: {
                const Point mid = face.At(0.5, 0.6);
                c.FillEllipse(mid.x, mid.y, 12, 14, kFrame);
                c.FillEllipse(mid.x, mid.y, 9, 11, look.colour);
                c.FillRect(mid.x - 1, mid.y - 11, 2, 22, kFrame);
                c.FillRect(mid.x - 9, mid.y - 1, 18, 2, kFrame);
                c.FillEllipse(mid.x - 4, mid.y - 5, 2, 3, kGleam);
                return;
            }
            default:
                face.Fill(c, 0.12, 0.3, 0.88, 0.85, kFrame);
                face.Fill(c, 0.18, 0.35, 0.82, 0.8, look.colour);
                face.Fill(c, 0.48, 0.35, 0.52, 0.8, kFrame);
                face.Fill(c, 0.18, 0.56, 0.82, 0.59, kFrame);
                face.Fill(c, 0.25, 0.62, 0.35, 0.77, kGleam);
                return;
        }
    }
    if (look.symbol == "painting") {
        static constexpr uint32_t kSkies[] = {0xFF8EC8F0u, 0xFFF0B070u, 0xFFB8A0E0u};
        face.Fill(c, 0.15, 0.38, 0.85, 0.82, 0xFF7A5A2Au);
        face.Fill(c, 0.22, 0.43, 0.78, 0.77, kSkies[static_cast<size_t>(look.variant) % 3]);
        face.Fill(c, 0.22, 0.43, 0.78, 0.55, 0xFF5E9A48u);
        face.Fill(c, 0.55, 0.62, 0.68, 0.72, 0xFFF8E070u);
        return;
    }
    // The lights: a wall lamp, a bulb on a bracket; a spot light, a dark can under the top shining down the
    // wall; a chandelier, three bulbs on a golden bar hanging from a chain.
    if (look.symbol == "light") {
        constexpr uint32_t kMetalGrey = 0xFF505050u, kGlow = 0x50FFF0A0u, kShine = 0xFFFFFFF0u;
        const auto bulb = [&](Point at, int r) {
            c.FillEllipse(at.x, at.y, r + 4, r + 4, kGlow);
            c.FillEllipse(at.x, at.y, r, r + 1, look.colour);
            c.FillEllipse(at.x - 1, at.y - 2, (r + 1) / 3, (r + 1) / 3, kShine);
        };
        switch (look.variant) {
            case 2: {
                face.Fill(c, 0.46, 0.84, 0.54, 0.9, kMetalGrey);
                const Point can = face.At(0.5, 0.8);
                c.FillTriangle(can, face.At(0.22, 0.3), face.At(0.78, 0.3), 0x40FFF0A0u);
                c.FillEllipse(can.x, can.y, 6, 5, 0xFF303338u);
                c.FillEllipse(can.x, can.y + 3, 4, 2, look.colour);
                return;
            }
            case 3: {
                face.Fill(c, 0.49, 0.78, 0.51, 0.98, kMetalGrey);
                face.Fill(c, 0.2, 0.74, 0.8, 0.78, 0xFFC89A30u);
                for (double u : {0.25, 0.5, 0.75}) bulb(face.At(u, 0.68), 3);
                return;
            }
            default:
                face.Fill(c, 0.44, 0.55, 0.56, 0.62, kMetalGrey);
                bulb(face.At(0.5, 0.7), 5);
                return;
        }
    }
    face.Fill(c, 0.0, 0.0, 1.0, 1.0, col);
    if (look.symbol == "wallpaper") PaintWallpaperPattern(c, face, look.variant, col);
    face.Fill(c, 0.0, 0.0, 1.0, 0.08, Shade(col, 150));   // the skirting
    face.Fill(c, 0.0, 0.95, 1.0, 1.0, Shade(col, 320));   // the top
}

// A floor covering's tone by its number: the light floors (11, 13, 15) lighter, the dark ones (12, 14, 16)
// darker than their plain kind, as a factor of its colour.
int FloorTone(int number) {
    if (number == 11 || number == 13 || number == 15) return 300;
    if (number == 12 || number == 14 || number == 16) return 170;
    return 256;
}

// A floor tile: a diamond of the floor's colour with the pattern its name says (by its number: stone flags,
// wooden boards, tiles, each plain, light and dark; marble; carpet), in the colour's light and seams in its
// dark; other floors keep a light inner diamond.
void PaintFloorTile(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height(), n = look.variant;
    const uint32_t col = Shade(look.colour, FloorTone(n)), light = Shade(col, 320), seam = Shade(col, 150);
    c.FillDiamond(0, 0, w, h, col);
    // A point of the tile: `a` along its upper-right edge from the top corner, `b` along its upper-left one.
    const auto at = [&](double a, double b) {
        return Point{static_cast<int>(std::lround(w / 2.0 + (a - b) * w / 2.0)),
                     static_cast<int>(std::lround((a + b) * h / 2.0))};
    };
    const auto line = [&](double a0, double b0, double a1, double b1, uint32_t colour) {
        const Point p = at(a0, b0), q = at(a1, b1);
        c.Line(p.x, p.y, q.x, q.y, colour);
    };
    switch (n) {
        case 1: case 11: case 12:  // stone flags of unequal sizes, seams between them
            line(0.0, 0.02, 1.0, 0.02, seam);
            line(0.02, 0.0, 0.02, 1.0, seam);
            line(0.55, 0.0, 0.55, 1.0, seam);
            line(0.0, 0.45, 0.55, 0.45, seam);
            line(0.55, 0.62, 1.0, 0.62, seam);
            line(0.2, 0.15, 0.4, 0.15, light);
            line(0.7, 0.75, 0.85, 0.75, light);
            break;
        case 2: case 13: case 14:  // boards along the tile, their ends staggered, a light grain down each
            for (int k = 0; k < 4; ++k) {
                const double b = k * 0.25;
                line(0.0, b + 0.01, 1.0, b + 0.01, seam);
                const double joint = k % 2 ? 0.7 : 0.3;
                line(joint, b, joint, b + 0.25, seam);
                line(0.08, b + 0.13, joint - 0.08, b + 0.13, light);
            }
            break;
        case 3: case 15: case 16:  // four square tiles in light grout
            for (const double t : {0.01, 0.5}) {
                line(0.0, t, 1.0, t, light);
                line(t, 0.0, t, 1.0, light);
            }
            c.FillTriangle(at(0.08, 0.08), at(0.42, 0.08), at(0.42, 0.42), Shade(col, 290));
            c.FillTriangle(at(0.58, 0.58), at(0.92, 0.58), at(0.92, 0.92), Shade(col, 290));
            break;
        case 4:  // marble: a light face with dark veins
            c.FillDiamond(2, 1, w - 4, h - 2, light);
            line(0.1, 0.3, 0.45, 0.4, seam);
            line(0.45, 0.4, 0.6, 0.75, seam);
            line(0.6, 0.75, 0.95, 0.8, seam);
            line(0.3, 0.05, 0.45, 0.4, col);
            break;
        case 17:  // carpet: a fine pile of light dots in rows
            for (int i = 1; i < 8; ++i)
                for (int j = 1; j < 8; ++j)
                    if ((i + j) % 2 == 0) {
                        const Point p = at(i / 8.0, j / 8.0);
                        c.FillRect(p.x, p.y, 2, 1, light);
                    }
            break;
        default:
            c.FillDiamond(w / 4, h / 4, w / 2, h / 2, light);
            break;
    }
}

// A rug on its footprint, in its colour with borders in its light, of the shape its name says (by its number:
// round, long, square, a runner, big); the long ones lie along the footprint's upper-right edge, turned along
// the other.
void PaintRug(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const uint32_t col = look.colour, light = Shade(col, 320);
    constexpr uint32_t kFringe = 0xFFF4ECD8u;
    const bool turned = look.direction == 1 || look.direction == 3;
    // The footprint as the view turns it, in tiles towards the up-left and the up-right.
    const int length = std::max(look.footprintWidth, 1), breadth = std::max(look.footprintDepth, 1);
    const double upLeft = turned ? breadth : length, upRight = turned ? length : breadth;
    const double tileW = w / (upLeft + upRight), tileH = h / (upLeft + upRight);
    // A point of the footprint: `a` along the rug's length, `b` across it, each from 0 to 1, from its top
    // corner.
    const auto at = [&](double a, double b) {
        if (turned) std::swap(a, b);
        return Point{static_cast<int>(std::lround(tileW * (upLeft * a + upRight * (1.0 - b)))),
                     static_cast<int>(std::lround(tileH * (upLeft * a + upRight * b)))};
    };
    const auto quad = [&](double a0, double b0, double a1, double b1, uint32_t colour) {
        c.FillTriangle(at(a0, b0), at(a1, b0), at(a1, b1), colour);
        c.FillTriangle(at(a0, b0), at(a1, b1), at(a0, b1), colour);
    };
    const auto fringes = [&](double b0, double b1) {  // short threads out of both ends, along the length
        const int dx = turned ? -3 : 3, dy = 2;
        for (double b = b0 + 0.04; b < b1; b += 0.08) {
            const Point p = at(0.02, b), q = at(0.98, b);
            c.Line(p.x - dx, p.y - dy, p.x, p.y, kFringe);
            c.Line(q.x, q.y, q.x + dx, q.y + dy, kFringe);
        }
    };
    switch (look.variant) {
        case 1:  // round, with a light ring and a light middle
            c.FillEllipse(w / 2, h / 2, w * 42 / 100, h * 42 / 100, col);
            c.FillEllipse(w / 2, h / 2, w * 33 / 100, h * 33 / 100, light);
            c.FillEllipse(w / 2, h / 2, w * 28 / 100, h * 28 / 100, col);
            c.FillEllipse(w / 2, h / 2, w * 8 / 100, h * 8 / 100, light);
            break;
        case 2:  // long: a band along the tile with a light border and fringed ends
            quad(0.06, 0.22, 0.94, 0.78, col);
            quad(0.12, 0.3, 0.88, 0.36, light);
            quad(0.12, 0.64, 0.88, 0.7, light);
            fringes(0.22, 0.78);
            break;
        case 3:  // square: a light border and a light middle
            quad(0.08, 0.08, 0.92, 0.92, col);
            quad(0.16, 0.16, 0.84, 0.84, light);
            quad(0.22, 0.22, 0.78, 0.78, col);
            quad(0.42, 0.42, 0.58, 0.58, light);
            break;
        case 4:  // a runner: a narrow band striped across, fringed at its ends
            quad(0.04, 0.33, 0.96, 0.67, col);
            for (double a = 0.14; a < 0.9; a += 0.18) quad(a, 0.33, a + 0.06, 0.67, light);
            fringes(0.33, 0.67);
            break;
        default:  // big: the whole tile, a light border, a medallion and light corners
            quad(0.02, 0.02, 0.98, 0.98, col);
            quad(0.08, 0.08, 0.92, 0.14, light);
            quad(0.08, 0.86, 0.92, 0.92, light);
            quad(0.08, 0.08, 0.14, 0.92, light);
            quad(0.86, 0.08, 0.92, 0.92, light);
            c.FillTriangle(at(0.5, 0.28), at(0.72, 0.5), at(0.5, 0.72), light);
            c.FillTriangle(at(0.5, 0.28), at(0.28, 0.5), at(0.5, 0.72), light);
            quad(0.44, 0.44, 0.56, 0.56, col);
            break;
    }
    // The rug's rim in the shadow of its own colour, which the colour mask tints too, and a thin shade on the
    // floor under its near edges: a rug of a colour near the floor's sank into it, its outline lost.
    const Canvas shape = c;
    const auto rug = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && (shape.At(x, y) >> 24) == 0xFF && shape.At(x, y) != kFringe;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (rug(x, y) && !(rug(x - 1, y) && rug(x + 1, y) && rug(x, y - 1) && rug(x, y + 1)))
                c.Set(x, y, FoldShadow(col));
            else if ((shape.At(x, y) >> 24) == 0 && rug(x, y - 1))
                c.Set(x, y, 0x60000000u);
        }
}

// The frame the shop objects' painters paint in: a footprint of four half-tiles, centred at kit::kCx.
constexpr int kObjectFrameWidth = 116;

// The four views of a shop object face down-right (0), down-left (1), up-left (2) and up-right (3): where
// its customers stand. Shelves, devices and fitting rooms turned away show their closed backs, so a player
// sees which way one faces; racks of garments and decorations look alike from both sides.
bool ShowsItsBack(const SpriteLook& look) {
    return look.direction >= 2 &&
           (look.kind == LookKind::Shelf || look.kind == LookKind::Device || look.kind == LookKind::FittingRoom);
}

// Turns a body painted from the front into its back: everything below its top edge but its side becomes a
// closed panel in the object's own colour (so the colour mask paints it), framed and seamed in its dark;
// the top and the side, and whatever stands on top, stay. A machine that names its cabinet closes only
// the cabinet, in the cabinet's colour: its globe or bottle is seen from behind as from the front.
void CloseBack(Canvas& body, const ObjectPaint& p, const BodyTop& top) {
    const int w = body.Width(), h = body.Height();
    const auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && (body.At(x, y) >> 24) >= 0x80u;
    };
    const bool cabinet = top.backY >= 0;
    const int from = cabinet ? top.backY : top.y, right = cabinet ? top.backX1 : top.x1;
    const uint32_t panel = cabinet && top.backColour ? top.backColour : p.colour;
    const uint32_t frame = cabinet && top.backColour ? Shade(top.backColour, 150) : p.dark;
    Canvas back = body;
    int lowest = -1;
    for (int y = std::max(from, 0); y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t px = body.At(x, y);
            const bool side = x > right + 1 && (cabinet || px == p.dark || px == p.light);
            if (!solid(x, y) || side) continue;
            const bool edge = !solid(x - 1, y) || !solid(x + 1, y) || !solid(x, y + 1);
            back.Set(x, y, edge ? frame : panel);
            lowest = std::max(lowest, y);
        }
    // Two seams across the panel, where it is solid from side to side.
    for (int k = 1; k <= 2 && lowest > from; ++k) {
        const int y = from + (lowest - from) * k / 3;
        for (int x = top.x0; x < right; ++x)
            if (solid(x, y) && back.At(x, y) == panel) back.Set(x, y, frame);
    }
    body = std::move(back);
}

// The shape of a shop object by its kind, drawn over what the canvas holds, with the glint of an animated
// one.
void PaintObjectShape(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    const int w = c.Width(), h = c.Height();
    const uint32_t col = look.colour, dark = Shade(col, 150), light = Shade(col, 320);
    const int tileH = 36, baseY = h - tileH;
    const int bodyW = w * 6 / 10, bodyX = (w - bodyW) / 2;
    BodyTop top;  // where an animated object shimmers
    switch (look.kind) {
        case LookKind::Desk: {
            // A counter seen from the front and a little from above, its front in panels over a dark
            // plinth, and on it the till: a dark case with keys and a lit green display tilted to the
            // cashier, and a drawer under the keys.
            const ObjectPaint paint{col, dark, light, look.variant, -1};
            const Area counter{bodyX - 8, baseY - 8, bodyW + 6, tileH / 2 + 8};
            kit::OwnBox(c, counter, paint);
            top = {counter.y - kit::kDepth / 2, counter.x, counter.x + counter.w};
            c.FillRect(counter.x, counter.y + counter.h - 4, counter.w, 4, dark);  // the plinth
            c.FillRect(counter.x, counter.y, counter.w, 2, light);                 // the worktop's edge
            for (int i = 1; i < 3; ++i) c.FillRect(counter.x + counter.w * i / 3, counter.y + 4, 1, counter.h - 8, dark);
            constexpr uint32_t kTillCase = 0xFF3A3E46u, kKeys = 0xFFB8BEC8u, kDisplay = 0xFF7CE08Au;
            const int tx = counter.x + counter.w - 26, ty = counter.y - 4;
            kit::ToneBox(c, {tx, ty - 8, 20, 8}, kTillCase, 6);
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 2; ++j) c.FillRect(tx + 3 + k * 5, ty - 6 + j * 3, 3, 2, kKeys);
            kit::Quad(c, {tx + 4, ty - 9}, {tx + 8, ty - 21}, {tx + 22, ty - 21}, {tx + 18, ty - 9}, kTillCase);
            kit::Quad(c, {tx + 6, ty - 11}, {tx + 9, ty - 19}, {tx + 20, ty - 19}, {tx + 17, ty - 11}, kDisplay);
            c.FillRect(tx, ty, 20, 3, Shade(kTillCase, 160));  // the drawer, over the counter's edge
            break;
        }
        case LookKind::FittingRoom: {
            // Painted with the right side in sight; the views facing the other way show it mirrored.
            top = kit::PaintTryOnPlace(c, look.symbol, {col, dark, light, look.variant, -1}, ShowsItsBack(look));
            if (look.direction == 0 || look.direction == 2) {
                MirrorX(c);
                top = {top.y, w - top.x1, w - top.x0};
            }
            break;
        }
        default: {  // shelves, racks, devices and decorations, each family by its own painter
            ObjectPaint paint{col, dark, light, look.variant,
                              frameCount > 1 ? ObjectAnimationStep(frame, frameCount) : -1};
            paint.back = look.direction >= 2;
            if (ShowsItsBack(look)) {
                Canvas body(w, h);
                top = PaintObjectBody(body, look.kind, look.symbol, paint);
                if (!top.ownBack) CloseBack(body, paint, top);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) c.Blend(x, y, body.At(x, y));
            } else {
                top = PaintObjectBody(c, look.kind, look.symbol, paint);
            }
            // A body is painted facing down-left, its right side in sight; the views facing the other way
            // show it mirrored.
            if (look.direction == 0 || look.direction == 2) {
                MirrorX(c);
                top = {top.y, w - top.x1, w - top.x0};
            }
            break;
        }
    }
    // Animated objects shimmer: a glint runs along the top of the body in a few steps, so frames that look
    // alike share one picture of the sheet and a long animation of a large object stays a small sheet.
    if (frameCount > 1 && top.y >= 0) {
        const int steps = std::max(ObjectAnimationSteps(frameCount) - 1, 1);
        const int x =
            top.x0 + (std::max(top.x1 - top.x0 - 10, 0)) * ObjectAnimationStep(frame, frameCount) / steps;
        c.FillRect(x, top.y, 10, 3, 0xFFFFFFF0u);
    }
}

// The footprint of a catalogue object under it, as the game lines the frame up with it: the frame's left
// edge on the footprint's left corner, its bottom on the bottom corner. A light spot in the middle of the
// edge the object faces marks its front.
void PaintFootprint(Canvas& c, const SpriteLook& look) {
    const bool turned = look.direction == 1 || look.direction == 3;
    const int across = turned ? look.footprintDepth : look.footprintWidth;  // tiles towards the up-left
    const int along = turned ? look.footprintWidth : look.footprintDepth;   // tiles towards the up-right
    const int h = c.Height(), hw = kHalfTileWidth, hh = kHalfTileHeight;
    const Point bottom{hw * across, h}, left{0, h - hh * across}, right{hw * (across + along), h - hh * along};
    const Point far{hw * along, h - hh * (across + along)};
    c.FillTriangle(bottom, left, far, 0x50000000u);
    c.FillTriangle(bottom, far, right, 0x50000000u);
    if (look.direction < 0) return;
    static constexpr int kEdge[4][2] = {{0, 3}, {0, 1}, {1, 2}, {2, 3}};  // bottom, left, far, right corners
    const Point corners[4] = {bottom, left, far, right};
    const Point a = corners[kEdge[look.direction][0]], b = corners[kEdge[look.direction][1]];
    c.FillDiamond((a.x + b.x) / 2 - 6, (a.y + b.y) / 2 - 4, 12, 7, 0xD0F4ECD8u);
}

// Blends the body painted on a wider canvas into the object's frame, centred; a body wider than the frame
// is narrowed to it by dropping columns evenly, so its colours stay the painter's own.
void FitBody(Canvas& c, const Canvas& body) {
    int x0 = body.Width(), x1 = -1;
    for (int y = 0; y < body.Height(); ++y)
        for (int x = 0; x < body.Width(); ++x)
            if ((body.At(x, y) >> 24) != 0) x0 = std::min(x0, x), x1 = std::max(x1, x);
    if (x1 < x0) return;
    const int extent = x1 - x0 + 1, room = std::max(c.Width() - 2, 1), n = std::min(extent, room);
    const int left = (c.Width() - n) / 2;
    for (int y = 0; y < std::min(c.Height(), body.Height()); ++y)
        for (int i = 0; i < n; ++i) c.Blend(left + i, y, body.At(x0 + i * extent / n, y));
}

void PaintObject(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    const int w = c.Width(), h = c.Height();
    switch (look.kind) {
        case LookKind::FloorCovering:
            if (look.symbol == "floor") {
                PaintFloorTile(c, look);
                return;
            }
            if (look.symbol == "carpet") {
                PaintRug(c, look);
                return;
            }
            c.FillDiamond(0, 0, w, h, look.colour);
            c.FillDiamond(w / 4, h / 4, w / 2, h / 2, Shade(look.colour, 320));
            return;
        case LookKind::WallCovering:
            PaintWallPiece(c, look);
            break;
        default:
            if (look.footprintWidth > 0) {
                // Painted at the full frame of the painters, then fitted to the footprint's.
                Canvas body(kObjectFrameWidth, h);
                PaintObjectShape(body, look, frame, frameCount);
                PaintFootprint(c, look);
                FitBody(c, body);
            } else {
                // Pictures of no catalogue object keep the full frame and a footprint diamond across it.
                c.FillDiamond(0, h - 36, w, 36, 0x50000000u);
                PaintObjectShape(c, look, frame, frameCount);
                if (look.direction >= 0) {  // which view: a light spot on the front edge or a corner
                    const bool right = look.direction == 0 || look.direction == 1;
                    const bool corner = look.direction == 1 || look.direction == 3;
                    const int mx = corner ? (right ? w - 14 : 2) : (right ? w * 3 / 4 - 6 : w / 4 - 6);
                    const int my = corner ? h - 21 : h - 12;
                    c.FillDiamond(mx, my, 12, 7, 0xD0F4ECD8u);
                }
            }
            break;
    }
    if (h >= 60) NameLabel(c, {0, 0, w, 16}, look.label, 0xFFFFFFFFu);
}

// The colour mask of an object, which the game draws in the player's chosen colour over the object: the
// parts painted in the object's own colour (a little below white, so the chosen colour keeps some shade),
// their light details (white) and the shadows of their folds (darker). Frames, boards, screens and the
// floor shadow stay the object's own.
void PaintObjectMask(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    SpriteLook normal = look;
    normal.state = LookState::Normal;
    Canvas object(c.Width(), c.Height());
    PaintObject(object, normal, frame, frameCount);
    // A wallpaper's face turned left is painted darker: the mask takes that colour there, and keeps the
    // side darker in the chosen colour too (a mask of the lit side's colour left the turned side bare).
    const bool wallpaper = look.kind == LookKind::WallCovering && look.symbol == "wallpaper";
    // A floor is drawn by its mask alone: the mask carries its tone and its pattern's seams too.
    const bool floor = look.kind == LookKind::FloorCovering && look.symbol == "floor";
    const uint32_t own = (wallpaper ? WallFaceColour(look) : floor ? Shade(look.colour, FloorTone(look.variant))
                                                                   : look.colour) |
                         0xFF000000u,
                   light = Shade(own, 320), dark = Shade(own, 150), fold = FoldShadow(own);
    const int side = wallpaper && look.direction == 1 ? 225 : floor ? FloorTone(look.variant) * 200 / 256 + 56 : 256;
    const uint32_t ownMask = Shade(0xFFC8C8C8u, side), lightMask = Shade(0xFFFFFFFFu, side);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const uint32_t p = object.At(x, y);
            if (p == light)
                c.Set(x, y, lightMask);
            else if (p == own)
                c.Set(x, y, ownMask);
            else if (p == fold && !floor && !wallpaper)
                c.Set(x, y, FoldShadow(ownMask));
            else if (floor && (p >> 24) == 0xFF)
                c.Set(x, y, Shade(ownMask, p == dark ? 180 : 230));
        }
}

// Shrinks `src` into the box, keeping its shape and centring it, and blends it over the canvas. Each
// pixel averages the source pixels it covers, weighted by their opacity, so thin edges stay smooth.
void PasteShrunk(Canvas& c, const Canvas& src, const Area& box) {
    const double scale = std::min(static_cast<double>(box.w) / src.Width(), static_cast<double>(box.h) / src.Height());
    const int w = std::max(1, static_cast<int>(src.Width() * scale));
    const int h = std::max(1, static_cast<int>(src.Height() * scale));
    const int left = box.x + (box.w - w) / 2, top = box.y + (box.h - h) / 2;
    for (int y = 0; y < h; ++y) {
        const int sy0 = y * src.Height() / h, sy1 = std::max(sy0 + 1, (y + 1) * src.Height() / h);
        for (int x = 0; x < w; ++x) {
            const int sx0 = x * src.Width() / w, sx1 = std::max(sx0 + 1, (x + 1) * src.Width() / w);
            uint64_t alpha = 0, red = 0, green = 0, blue = 0, count = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint32_t p = src.At(sx, sy), a = p >> 24;
                    alpha += a;
                    red += a * ((p >> 16) & 0xFF);
                    green += a * ((p >> 8) & 0xFF);
                    blue += a * (p & 0xFF);
                    ++count;
                }
            if (alpha == 0) continue;
            const auto channel = [&](uint64_t sum) { return static_cast<uint32_t>(sum / alpha); };
            const uint32_t a = static_cast<uint32_t>(alpha / count);
            c.Blend(left + x, top + y, a << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue));
        }
    }
}

// The pictures of the effects over the street, by what they show: a firework's burst opening and fading
// over its frames, a four-pointed sparkle that swells and shrinks, a heart over a pleased customer, a
// flickering lightning bolt over an angry one; flares and water are soft glows.
void PaintEffect(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    const int w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2;
    const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.5;
    const auto withAlpha = [](uint32_t rgb, double a) {
        return static_cast<uint32_t>(std::clamp(a, 0.0, 1.0) * 255.0) << 24 | (rgb & 0x00FFFFFFu);
    };
    if (look.symbol == "salute") {
        const double reach = 4.0 + t * (w / 2 - 6);
        const double fade = 1.0 - 0.75 * t;
        for (int ray = 0; ray < 12; ++ray) {
            const double a = ray * 2.0 * M_PI / 12.0;
            for (int k = 0; k < 3; ++k) {
                const double r = reach * (1.0 - 0.22 * k);
                const int size = std::max(1, 3 - k);
                c.FillEllipse(cx + static_cast<int>(std::lround(std::cos(a) * r)),
                              cy + static_cast<int>(std::lround(std::sin(a) * r)), size, size,
                              withAlpha(look.colour, fade * (1.0 - 0.3 * k)));
            }
        }
        if (t < 0.3) c.FillEllipse(cx, cy, 4, 4, withAlpha(0xFFFFFF, 1.0 - t * 3.0));
        return;
    }
    if (look.symbol == "water") {
        // A stream of water, which the game squeezes into a narrow box over a fountain: a light band, fading
        // out over its lower part where it meets the basin, whose drops run down as the frames go (six
        // pictures, so frames alike share their cells).
        const int step = frame % 6;
        for (int y = 0; y < h; ++y) {
            const double fade = std::min(1.0, static_cast<double>(h - y) / (h * 0.4));
            c.FillRect(w / 3, y, w / 3, 1, withAlpha(look.colour, 0.55 * fade));
            c.FillRect(w / 2 - w / 12, y, w / 6, 1, withAlpha(0xE8F4FF, 0.75 * fade));
        }
        for (int k = 0; k < 5; ++k) {
            const int y = (k * h / 5 + step * h / 30) % h;
            c.FillEllipse(cx + (k % 2 ? w / 5 : -w / 5), y, w / 12, h / 25,
                          withAlpha(0xFFFFFF, 0.9 * std::min(1.0, static_cast<double>(h - y) / (h * 0.4))));
        }
        return;
    }
    if (look.symbol == "star") {
        const double pulse = 0.775 + 0.225 * std::cos(t * 4.0 * M_PI);  // full, small, full, small, full
        // Trails of them are drawn adding light: a gold a little short of white keeps its colour where they
        // overlap.
        constexpr uint32_t kGold = 0xFFF0B030u;
        const int arm = std::max(3, static_cast<int>(pulse * (w / 3)));
        const int waist = std::max(2, arm / 4);
        c.FillEllipse(cx, cy, waist * 2, waist * 2, withAlpha(kGold, 0.3));
        c.FillTriangle({cx, cy - arm}, {cx - waist, cy}, {cx + waist, cy}, kGold);
        c.FillTriangle({cx, cy + arm}, {cx - waist, cy}, {cx + waist, cy}, kGold);
        c.FillTriangle({cx - arm, cy}, {cx, cy - waist}, {cx, cy + waist}, kGold);
        c.FillTriangle({cx + arm, cy}, {cx, cy - waist}, {cx, cy + waist}, kGold);
        c.FillEllipse(cx, cy, waist, waist, 0xFFFFF0C0u);
        return;
    }
    if (look.symbol == "flare") {
        // A flare of light, added to what lies under it: a small soft glow and thin rays whose lengths
        // twinkle from frame to frame. The map draws one some three hundred pixels wide about the player's
        // pin, so the glow stays faint where the pin stands; a shining decoration turns a small one.
        const double half = w / 2.0 - 1.0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) / half;
                const double glow = std::max(0.0, 1.0 - d / 0.3);
                if (glow > 0.0) c.Blend(x, y, withAlpha(look.colour, 0.4 * glow * glow));
            }
        constexpr int kRays = 8;
        for (int k = 0; k < kRays; ++k) {
            const double a = k * 2.0 * M_PI / kRays + 0.2;
            const double twinkle = 0.5 + 0.5 * std::sin(1.7 * k + 2.0 * M_PI * 3.0 * t);
            const double reach = half * (k % 2 == 0 ? 0.55 + 0.4 * twinkle : 0.3 + 0.25 * twinkle);
            const double sideX = -std::sin(a) * 1.5, sideY = std::cos(a) * 1.5;
            const auto at = [&](double r, double side) {
                return Point{cx + static_cast<int>(std::lround(std::cos(a) * r + sideX * side)),
                             cy + static_cast<int>(std::lround(std::sin(a) * r + sideY * side))};
            };
            c.FillTriangle(at(0.0, -1.0), at(0.0, 1.0), at(reach, 0.0), withAlpha(look.colour, 0.5));
        }
        return;
    }
    if (look.symbol == "heart") {
        const int r = w / 5;
        c.FillEllipse(cx - r + 1, cy - r / 2, r, r, look.colour);
        c.FillEllipse(cx + r - 1, cy - r / 2, r, r, look.colour);
        c.FillTriangle({cx - 2 * r + 1, cy - r / 4}, {cx + 2 * r - 1, cy - r / 4}, {cx, cy + 2 * r}, look.colour);
        c.FillEllipse(cx - r, cy - r / 2 - r / 3, r / 3, r / 3, 0xC0FFFFFFu);
        return;
    }
    if (look.symbol == "thunder") {
        const uint32_t colour = frameCount > 1 && frame % 4 >= 2 ? 0xFFFFF4B0u : look.colour;
        const Point top{cx + w / 6, 2}, elbowLeft{cx - w / 8, cy + 2}, elbowRight{cx + w / 10, cy - 2},
            tip{cx - w / 6, h - 3};
        c.FillTriangle(top, {cx - w / 5, cy + 2}, elbowRight, 0xFF403000u);
        c.FillTriangle(top, elbowLeft, elbowRight, colour);
        c.FillTriangle(elbowLeft, {cx + w / 5, cy - 2}, tip, colour);
        return;
    }
    const int r = std::max(2, (w / 2 - 2) * (frameCount > 1 ? (frame % 10 + 5) : 10) / 15);
    c.FillEllipse(cx, cy, r, r, (look.colour & 0x00FFFFFFu) | 0x60000000u);
    c.FillEllipse(cx, cy, r / 2, r / 2, look.colour);
}

// Where an icon shows its object.
constexpr Area kIconPicture{4, 4, 56, 56};

// The part of an object's picture that its icon shows. A wall piece is painted on the whole wall it hangs
// on, and a lamp or a painting shrunk with that wall would be a speck on its plate: its icon shows the
// piece alone, at its own size or smaller, centred in an area of at least the icon's picture box.
Area IconSource(const SpriteLook& object, const Canvas& picture) {
    const Area whole{0, 0, picture.Width(), picture.Height()};
    if (object.kind != LookKind::WallCovering) return whole;
    int left = picture.Width(), right = -1, top = picture.Height(), bottom = -1;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.At(x, y) >> 24 != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return whole;
    const int w = std::max(right - left + 1, kIconPicture.w), h = std::max(bottom - top + 1, kIconPicture.h);
    return {(left + right + 1 - w) / 2, (top + bottom + 1 - h) / 2, w, h};
}

// A wallpaper on the two walls of a room's back corner, the piece that rises to the right beside the one
// that rises to the left, meeting at the middle of the picture (twice a piece's width).
Canvas WallpaperCorner(const SpriteLook& piece) {
    SpriteLook left = piece, right = piece;
    left.direction = 0;
    right.direction = 1;
    Canvas corner(2 * piece.width, piece.height);
    corner.Paste(PaintFrame(left, 0, 1), 0, 0);
    corner.Paste(PaintFrame(right, 0, 1), piece.width, 0);
    return corner;
}

// The area of `src` as a picture of its own; what lies outside `src` is transparent.
Canvas Cut(const Canvas& src, const Area& area) {
    Canvas out(area.w, area.h);
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x) {
            const int sx = area.x + x, sy = area.y + y;
            if (sx >= 0 && sy >= 0 && sx < src.Width() && sy < src.Height()) out.Set(x, y, src.At(sx, sy));
        }
    return out;
}

// The tag of a colourable object's icon: three stripes of paint on a light rim.
// The game lays the tag's picture over the lower left of the icon; a tag filling it hid a third of a fitting
// room's icon, so it is a small badge in the picture's bottom left corner, outlined dark to stand out on
// light and dark plates alike, and the rest of the picture is clear.
void PaintColourTag(Canvas& c) {
    const int w = c.Width() * 2 / 3, h = c.Height() / 2, y = c.Height() - h;
    c.Fill(kTransparent);
    c.FillRect(0, y, w, h, 0xFF1C1C22u);
    c.FillRect(1, y + 1, w - 2, h - 2, 0xFFF4ECD8u);
    constexpr uint32_t kPaints[] = {0xFFE04040u, 0xFFF0C030u, 0xFF3080E0u};
    const int inner = w - 4, stripe = inner / 3;
    for (int i = 0; i < 3; ++i)
        c.FillRect(2 + i * stripe, y + 2, i == 2 ? inner - 2 * stripe : stripe, h - 4, kPaints[i]);
}

// A catalogue icon: the object it stands for, shrunk onto a plate of its family's colour. Hovered icons
// are lighter with a yellow rim, greyed ones (too dear, not yet open) are veiled grey.
void PaintIcon(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    SpriteLook object = LookFor(look.symbol + "_standart");
    object.state = LookState::Normal;
    // A wallpaper is shown at its own size in the corner of a room, the walls' top edges meeting over the
    // middle: one wall's piece, shrunk to the icon's height, was a slanted strip a quarter of the icon wide
    // whose pattern could not be made out.
    const bool wallpaper = object.kind == LookKind::WallCovering && object.symbol == "wallpaper";
    const Canvas picture = wallpaper ? WallpaperCorner(object) : PaintFrame(object, 0, 1);
    const Area source = wallpaper ? Area{object.width - kIconPicture.w / 2, -4, kIconPicture.w, kIconPicture.h}
                                  : IconSource(object, picture);
    // The colour mask: the object's own mask, shrunk as the object is on the icon.
    if (look.state == LookState::Mask) {
        const SpriteLook mask = LookFor(look.symbol + "_standart_color");
        PasteShrunk(c, Cut(wallpaper ? WallpaperCorner(mask) : PaintFrame(mask, 0, 1), source), kIconPicture);
        return;
    }
    const uint32_t col = Tint(look.colour, look.state);
    c.Gradient(2, 2, w - 4, h - 4, Shade(col, 120), Shade(col, 70));
    // The object with a light rim around its outline, so that a dark object (a television) or one of the
    // plate's own hue (a fitting room's curtain) stands out from its plate.
    Canvas shrunk(w, h);
    PasteShrunk(shrunk, Cut(picture, source), kIconPicture);
    const auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && (shrunk.At(x, y) >> 24) == 0xFF;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
                c.Blend(x, y, 0xA0FFFFFFu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.Blend(x, y, shrunk.At(x, y));
    if (look.state == LookState::Disabled) c.FillRect(2, 2, w - 4, h - 4, 0x90505458u);
    c.FrameRect(0, 0, w, h, 2, look.state == LookState::Hover ? 0xFFFFFF80u : 0xFFC0C0C0u);
    NameLabel(c, {2, h - 18, w - 4, 16}, look.label, 0xFFFFFFFFu);
}

}  // namespace

Canvas PaintFrame(const SpriteLook& look, int frame, int frameCount) {
    Canvas c(look.width, look.height);
    int w = look.width, h = look.height;
    switch (look.kind) {
        case LookKind::Black:
            c.Fill(0xFF000000u);
            break;
        case LookKind::Cursor:
            // A white arrow with a dark outline; its tip sits on the cursor's hot spot (2, 2).
            c.FillTriangle({1, 1}, {1, 19}, {14, 14}, 0xFF101010u);
            c.FillRect(6, 13, 4, 9, 0xFF101010u);
            c.FillTriangle({2, 2}, {2, 17}, {12, 13}, 0xFFFFFFFFu);
            c.FillRect(7, 14, 2, 7, 0xFFFFFFFFu);
            break;
        case LookKind::Background: {
            if (look.variant == 2) break;  // the ornament over the window: clear, the window shows
            if (look.variant == 4) {
                PaintStreetGround(c);
                NameLabel(c, {6, 4, 120, 18}, look.label, 0x60FFFFFFu);
                break;
            }
            if (look.label == "back01" || look.label == "back03" || look.label == "back06" ||
                look.label == "back07") {
                // The main menu, and the quit question asked over it.
                if (look.label == "back01" || look.label == "back03")
                    PaintNightStreet(c);
                else if (look.label == "back06")
                    PaintIntroStory(c);
                else
                    PaintWonStory(c);
                NameLabel(c, {6, 4, 120, 18}, look.label, 0x60FFFFFFu);
                break;
            }
            if (look.variant == 1) {
                // Light, under the game's dark body texts, with a dark band along the bottom for the white
                // "click" line.
                c.Gradient(0, 0, w, h, 0xFFF2EAD6u, 0xFFDCCFB0u);
                for (int y = 0; y < h; y += 50) c.FillRect(0, y, w, 1, 0x18000000u);
                for (int x = 0; x < w; x += 50) c.FillRect(x, 0, 1, h, 0x18000000u);
                c.FillRect(0, kDarkBandTop, w, h - kDarkBandTop, 0xFF1E2E4Cu);
                c.FillRect(0, kDarkBandTop, w, 3, 0xFF7FA6D9u);
            } else if (look.variant == 3) {
                // The free-play shops: the street by night, as on the main menu, with a light card where the
                // chosen shop's address is written.
                PaintNightStreet(c);
                c.FillRect(kAddressBox[0] + 4, kAddressBox[1] + 5, kAddressBox[2], kAddressBox[3], 0x60000000u);
                c.FillRect(kAddressBox[0], kAddressBox[1], kAddressBox[2], kAddressBox[3], 0xFF7FA6D9u);
                c.FillRect(kAddressBox[0] + 3, kAddressBox[1] + 3, kAddressBox[2] - 6, kAddressBox[3] - 6,
                           kLightPanel);
                const Area& board = kFreePlayHeadingBoard;
                c.FillRect(board.x + 4, board.y + 5, board.w, board.h, 0x60000000u);
                c.FillRect(board.x, board.y, board.w, board.h, 0xFF7FA6D9u);
                c.FillRect(board.x + 3, board.y + 3, board.w - 6, board.h - 6, 0xFF141C34u);
            } else {
                c.Gradient(0, 0, w, h, Shade(look.colour, 200), Shade(look.colour, 110));
                for (int y = 0; y < h; y += 50) c.FillRect(0, y, w, 1, 0x18FFFFFFu);
                for (int x = 0; x < w; x += 50) c.FillRect(x, 0, 1, h, 0x18FFFFFFu);
            }
            NameLabel(c, {6, 4, 120, 18}, look.label, 0x60FFFFFFu);
            break;
        }
        case LookKind::StreetPlan: {
            std::vector<std::pair<int, int>> points{{MapStartPoint().x, MapStartPoint().y}};
            for (const GridPoint& point : MapPoints()) points.push_back({point.x, point.y});
            PaintStreetPlan(c, points);
            NameLabel(c, {6, 4, 120, 18}, look.label, 0x60FFFFFFu);
            break;
        }
        case LookKind::Digit:
            PaintMoneyGlyph(c, look);
            break;
        case LookKind::Customer:
            PaintCustomerFigure(c, look, frame, frameCount);
            break;
        case LookKind::Portrait: {
            uint32_t col = Tint(look.colour, look.state);
            if (look.variant == 1) {
                // A figure standing on the window's top edge, shown to the waist: clear above and around,
                // so that it hides little of what lies behind.
                // Drawn at a figure's height of 110 pixels, scaled to her own.
                const auto at = [](int size) { return std::max(1, size * kStandingFigureHeight / 110); };
                const int top = h - kStandingFigureHeight, cx = w / 2 + kStandingFigureRightOfMiddle;
                constexpr uint32_t kHairColour = 0xFF5A3018u;
                c.FillEllipse(cx, h, at(48), at(60), col);
                // Her hair falls behind her head to her shoulders, with a fringe over the brow.
                const int headY = top + at(33);
                if (look.female) {
                    const int side = at(21);
                    c.FillEllipse(cx, headY, side, at(25), kHairColour);
                    c.FillRect(cx - side, headY, at(8), at(27), kHairColour);
                    c.FillRect(cx + side - at(8), headY, at(8), at(27), kHairColour);
                }
                c.FillEllipse(cx, headY, at(17), at(22), 0xFFF0C8A0u);
                c.FillEllipse(cx, top + at(15), at(20), at(12), kHairColour);
                c.FillRect(cx - at(8) - 1, headY, 2, 2, 0xFF202020u);
                c.FillRect(cx + at(8) - 1, headY, 2, 2, 0xFF202020u);
                c.Line(cx - at(4), headY + at(9), cx + at(4), headY + at(9), 0xFF9A3030u);
                break;
            }
            PaintCharacterPortrait(c, look, frame, frameCount);
            break;
        }
        case LookKind::Icon:
            PaintIcon(c, look);
            break;
        case LookKind::Effect:
            PaintEffect(c, look, frame, frameCount);
            break;
        case LookKind::Environment:
            PaintEnvironmentPiece(c, look.symbol);
            NameLabel(c, {0, 0, w, 14}, look.label, 0xFFFFFFFFu);
            break;
        case LookKind::Bag: {
            PaintCarriedItem(c, look, frame, frameCount);
            break;
        }
        case LookKind::Interface:
            PaintInterface(c, look);
            break;
        case LookKind::CatalogTab: {
            Canvas face(w - 2 * kTabClearSide, h);
            PaintInterface(face, look);
            c.Paste(face, kTabClearSide, 0);
            break;
        }
        case LookKind::LowerHud:
        case LookKind::UpperHud:
            PaintHudPanel(c, look);
            break;
        case LookKind::Plate:
            PaintPlate(c, look);
            break;
        case LookKind::CheckBox:
            PaintCheckBox(c, look);
            break;
        case LookKind::WindowPiece:
            PaintWindowPiece(c, look);
            break;
        case LookKind::Tab:
            PaintTab(c, look);
            break;
        case LookKind::HudButton:
            PaintHudButton(c, look);
            break;
        case LookKind::GoalMark:
            PaintGoalMark(c, look);
            break;
        case LookKind::Cloud:
            PaintCloud(c);
            break;
        case LookKind::MapPawn:
            PaintMapPawn(c);
            break;
        case LookKind::MapPoint:
            PaintMapPoint(c, look);
            break;
        case LookKind::Door:
            // The game shows the frame of the door's open fraction: the first shut, the last wide open.
            PaintDoor(c, frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.0,
                      look.direction == 1);
            break;
        case LookKind::TooltipPiece:
            PaintTooltipPiece(c, look);
            break;
        case LookKind::TooltipRule:
            PaintTooltipRule(c);
            break;
        case LookKind::TabsNotice:
            PaintTabsNotice(c);
            break;
        case LookKind::Logo:
            PaintLogo(c, look);
            break;
        case LookKind::ColourTag:
            PaintColourTag(c);
            break;
        case LookKind::WarningPiece:
            PaintWarningPiece(c, look);
            break;
        case LookKind::PointerArrow:
            PaintPointerArrow(c);
            break;
        case LookKind::ScrollArrow:
            PaintScrollArrow(c, look);
            break;
        case LookKind::SliderThumb:
            PaintSliderThumb(c, look);
            break;
        case LookKind::ScrollTrack:
            PaintScrollTrack(c, look);
            break;
        case LookKind::MoodBar:
            PaintMoodBar(c, look);
            break;
        case LookKind::MoodFace:
            PaintMoodFace(c, look);
            break;
        case LookKind::ShopSign:
            PaintShopSign(c, look);
            break;
        case LookKind::ClockDial:
            PaintClockDial(c, frame, frameCount);
            break;
        case LookKind::ClockHand:
            PaintClockHand(c);
            break;
        case LookKind::ProgressClock:
            PaintProgressClock(c, look, frame, frameCount);
            break;
        case LookKind::DoneFlash:
            PaintDoneFlash(c, frame, frameCount);
            break;
        case LookKind::StockSign:
            PaintStockSign(c, look);
            break;
        case LookKind::WordSign:
            PaintWordSign(c, look);
            break;
        case LookKind::StandingFigure:
            PaintStandingShopkeeper(c);
            break;
        case LookKind::ReviewPanel:
            PaintReviewPanel(c);
            break;
        case LookKind::ScreenGlare:
            PaintScreenGlare(c);
            break;
        case LookKind::FieldBorder:
            PaintFieldBorder(c, look);
            break;
        case LookKind::ColourPanel:
            PaintColourPanel(c, look);
            break;
        case LookKind::GroupBorder:
            PaintGroupBorder(c, look);
            break;
        case LookKind::SoftShadow:
            PaintSoftShadow(c);
            break;
        case LookKind::PriceTag:
            PaintPriceTag(c, look);
            break;
        case LookKind::CounterSection:
            PaintCounterSection(c, frameCount > 1 ? ObjectAnimationStep(frame, frameCount) : -1);
            break;
        default:
            if (look.state == LookState::Mask)
                PaintObjectMask(c, look, frame, frameCount);
            else
                PaintObject(c, look, frame, frameCount);
            break;
    }
    return c;
}

}  // namespace mkdata
