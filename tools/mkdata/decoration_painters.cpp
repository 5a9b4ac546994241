// The decorations: flowers, trees, statues, fountains, aquariums, seats, picture stands and the bicycle,
// each a shape of its own; fountains, fish and wheels move as the animation steps go.
#include <algorithm>
#include <string_view>

#include "mkdata/object_kit.h"

namespace mkdata::kit {
namespace {

void Pot(Canvas& c, int cx, int top, int half, uint32_t colour) {
    Quad(c, {cx - half, top}, {cx + half, top}, {cx + half - 5, kGround}, {cx - half + 5, kGround}, colour);
    c.FillRect(cx - half - 1, top, 2 * half + 3, 5, Shade(colour, 120));
    c.FillRect(cx + half - 8, top + 5, 4, kGround - top - 6, Shade(colour, 80));
}

void Flower(Canvas& c, int x, int y, uint32_t petals) {
    for (const Point& d : {Point{-3, 0}, Point{3, 0}, Point{0, -3}, Point{0, 3}})
        c.FillEllipse(x + d.x, y + d.y, 2, 2, petals);
    c.FillEllipse(x, y, 1, 1, 0xFFF8D030u);
}

BodyTop PaintFlowers(Canvas& c, const ObjectPaint& p) {
    constexpr uint32_t kTerracotta = 0xFFC0643Cu;
    constexpr uint32_t kPetals[] = {0xFFE03050u, 0xFFF8D040u, 0xFFF080C0u, kWhite, 0xFF9050E0u};
    if (p.variant == 3) {  // a palm: a ringed trunk and long fronds
        Pot(c, kCx, 70, 14, kTerracotta);
        for (int k = 0; k < 6; ++k)
            c.FillRect(kCx - 3 + k / 3, 70 - (k + 1) * 7, 6, 6, k % 2 ? 0xFF8A6030u : 0xFF70502Au);
        // Fronds arching out of the crown: each a leaf bent over its middle, its tip hanging.
        const int topY = 28;
        constexpr Point kFronds[][2] = {{{-18, -10}, {-32, 6}},  {{18, -10}, {32, 6}},
                                        {{-12, -14}, {-26, -8}}, {{12, -14}, {26, -8}},
                                        {{-4, -18}, {-10, -20}}, {{4, -18}, {12, -20}}};
        for (int k = 0; k < 6; ++k) {
            const Point mid{kCx + kFronds[k][0].x, topY + kFronds[k][0].y},
                tip{kCx + kFronds[k][1].x, topY + kFronds[k][1].y};
            const uint32_t leaf = k % 2 ? p.colour : p.dark;
            c.FillTriangle({kCx, topY}, {mid.x, mid.y - 4}, {mid.x, mid.y + 4}, leaf);
            c.FillTriangle({mid.x, mid.y - 4}, {mid.x, mid.y + 4}, tip, leaf);
            c.Line(kCx, topY, mid.x, mid.y, p.light);
            c.Line(mid.x, mid.y, tip.x, tip.y, p.light);
        }
        return {topY - 20, kCx - 20, kCx + 20};
    }
    const bool box = p.variant == 2;
    const int half = box ? 30 : 16, top = box ? 72 : 66;
    const int heads = box ? 7 : 5;
    for (int k = 0; k < heads; ++k) {
        const int fx = kCx - half + 6 + k * (2 * half - 12) / (heads - 1),
                  fy = top - 20 - (k % 2) * 10 - (k == heads / 2) * 6;
        Stroke(c, fx, fy, kCx + (fx - kCx) / 2, top, 0, p.dark);
        c.FillEllipse(fx + (k % 2 ? 4 : -4), fy + 10, 4, 2, p.colour);
    }
    for (int k = 0; k < heads; ++k) {
        const int fx = kCx - half + 6 + k * (2 * half - 12) / (heads - 1),
                  fy = top - 20 - (k % 2) * 10 - (k == heads / 2) * 6;
        Flower(c, fx, fy, kPetals[k % 5]);
    }
    if (box) {
        Box(c, {kCx - half - 4, top, 2 * half, kGround - top}, 0xFF9A6A3Au, 0xFFB88A5Au, 0xFF6A4424u);
        c.FillRect(kCx - half - 4, top + 7, 2 * half, 1, 0xFF6A4424u);
    } else {
        Pot(c, kCx, top, half, kTerracotta);
    }
    return {top - 38, kCx - half, kCx + half};
}

BodyTop PaintTree(Canvas& c, const ObjectPaint& p) {
    constexpr uint32_t kWood = 0xFF8A5A30u;
    if (p.variant == 3) {  // a lemon tree: a clipped ball of leaves on a bare stem, in a terracotta pot
        c.FillRect(kCx - 2, 36, 5, 36, 0xFF6A4424u);
        constexpr Point kClumps[] = {{-13, 32}, {13, 30}, {0, 18}, {0, 34}};
        for (const Point& k : kClumps) c.FillEllipse(kCx + k.x + 3, k.y + 3, 13, 11, p.dark);
        for (const Point& k : kClumps) c.FillEllipse(kCx + k.x, k.y, 12, 10, p.colour);
        c.FillEllipse(kCx - 6, 14, 6, 4, p.light);
        for (const Point& l :
             {Point{-16, 34}, Point{10, 24}, Point{16, 36}, Point{-2, 40}, Point{-12, 22}, Point{2, 12}})
            c.FillEllipse(kCx + l.x, l.y, 3, 4, 0xFFF8E040u);
        Pot(c, kCx, 68, 13, 0xFFC0643Cu);
        return {8, kCx - 20, kCx + 20};
    }
    const bool tall = p.variant == 2;
    const Area tub{kCx - 18, 70, 30, kGround - 70};
    c.FillRect(kCx - 5, 34, 8, 38, 0xFF6A4424u);
    if (tall) {  // a slim tree: a cone of stacked crowns
        for (int k = 0; k < 4; ++k)
            c.FillEllipse(kCx, 56 - k * 12, 22 - k * 4, 10, k % 2 ? p.colour : p.dark);
        c.FillEllipse(kCx - 4, 14, 6, 6, p.light);
    } else {
        c.FillEllipse(kCx + 4, 38, 28, 22, p.dark);
        c.FillEllipse(kCx - 2, 34, 26, 20, p.colour);
        c.FillEllipse(kCx - 10, 26, 10, 8, p.light);
    }
    Box(c, tub, kWood, 0xFF4A3020u, Shade(kWood, 150), 8);
    c.FillRect(tub.x, tub.y + 4, tub.w, 2, kMetal);
    c.FillRect(tub.x, tub.y + 12, tub.w, 2, kMetal);
    return {tall ? 8 : 14, kCx - 20, kCx + 20};
}

BodyTop PaintStatue(Canvas& c, const ObjectPaint& p) {
    // The grand one is gilded; the others are stone in the statue's own colour.
    const uint32_t stone = p.variant == 3 ? 0xFFD4AF37u : p.colour;
    const uint32_t shade = p.variant == 3 ? 0xFF9A7A20u : p.dark;
    const uint32_t lit = p.variant == 3 ? 0xFFF8E080u : p.light;
    const bool bust = p.variant == 2;
    const int plinthTop = bust ? 58 : 72;
    int headY = 0;
    if (bust) {  // head and shoulders, the chest cut off by the plinth
        headY = 32;
        c.FillEllipse(kCx, plinthTop - 2, 20, 14, stone);
        c.FillEllipse(kCx + 8, plinthTop - 2, 10, 10, shade);
        c.FillRect(kCx - 4, headY + 8, 9, 10, stone);
        c.FillRect(kCx + 2, headY + 8, 3, 10, shade);
    } else {  // a figure with a raised arm
        headY = 18;
        c.FillRect(kCx - 7, plinthTop - 22, 6, 22, stone);
        c.FillRect(kCx + 1, plinthTop - 22, 6, 22, shade);
        Quad(c, {kCx - 10, headY + 8}, {kCx + 10, headY + 8}, {kCx + 8, plinthTop - 20},
             {kCx - 8, plinthTop - 20}, stone);
        Stroke(c, kCx + 9, headY + 10, kCx + 16, headY - 4, 1, stone);
        Stroke(c, kCx - 9, headY + 10, kCx - 12, headY + 28, 1, shade);
    }
    const int head = bust ? 10 : 8;
    c.FillEllipse(kCx, headY, head, head + 2, stone);
    c.FillEllipse(kCx - head / 2, headY + 1, head / 3, head - 3, shade);  // the hair at the back
    c.FillEllipse(kCx + 1, headY - head / 2, head / 2, head / 3, lit);
    c.FillRect(kCx + head - 1, headY, 3, 4, stone);  // the nose, turned right
    c.FillRect(kCx + 2, headY - 2, 3, 2, shade);     // the eye
    const Area plinth{kCx - 16, plinthTop, 26, kGround - 4 - plinthTop};
    ToneBox(c, plinth, kStone, 8);
    ToneBox(c, {plinth.x - 3, plinthTop, plinth.w + 6, 4}, kStone, 8);
    ToneBox(c, {plinth.x - 3, kGround - 5, plinth.w + 6, 5}, kStone, 8);
    if (p.variant == 3) Sparkle(c, kCx - 6, headY + 14, 4, kWhite);
    return {headY - 10, kCx - 10, kCx + 10};
}

BodyTop PaintFountain(Canvas& c, const ObjectPaint& p) {
    const int rx = 26 + 8 * std::clamp(p.variant, 1, 3), cy = 74;
    // The basin: a low round wall of stone around the water.
    c.FillEllipse(kCx, cy + 6, rx, 10, Shade(kStone, 170));
    c.FillRect(kCx - rx, cy, 2 * rx + 1, 7, Shade(kStone, 200));
    c.FillEllipse(kCx, cy, rx, 10, kStone);
    c.FillEllipse(kCx, cy, rx - 4, 7, p.colour);
    c.FillEllipse(kCx - rx / 3, cy - 2, rx / 4, 2, p.light);
    // The column and its bowl (two bowls for the grand one). The game pours the small fountain's jet over
    // the back left of its picture: its column stands there, its drops fall to the right.
    const bool small = p.variant == 1;
    const int x0 = small ? kCx - 30 : kCx;
    const int bowls = p.variant == 3 ? 2 : 1;
    const int topY = bowls == 2 ? 30 : 44;
    c.FillRect(x0 - 4, topY, 8, cy - topY, kStone);
    c.FillRect(x0 + 1, topY, 3, cy - topY, Shade(kStone, 180));
    for (int b = 0; b < bowls; ++b) {
        const int by = topY + b * 18, brx = small ? 9 : 16 - b * 6 + (bowls == 1) * 2;
        c.FillEllipse(x0, by, brx, 5, kStone);
        c.FillEllipse(x0, by - 1, brx - 3, 3, p.colour);
    }
    // The jet and the drops falling into the basin; the drops move down as the frames go.
    const int jetTop = topY - 16;
    c.FillRect(x0 - 1, jetTop, 3, 16, p.light);
    const int step = std::max(p.step, 0);
    for (int side = small ? 1 : -1; side <= 1; side += 2)
        for (int k = 0; k < 5; ++k) {
            const int t = k * 4 + step;  // 0..19 along the arc
            const int x = x0 + side * (2 + t * (rx - 10) / 20);
            const int y = jetTop + (t * t) * (cy - jetTop - 4) / 400;
            c.FillRect(x - 1, y - 1, 3, 3, p.light);
            c.FillRect(x, y, 1, 1, kWhite);
        }
    return {jetTop, x0 - 8, x0 + 8};
}

BodyTop PaintAquarium(Canvas& c, const ObjectPaint& p) {
    const int w = 60 + 6 * std::clamp(p.variant, 1, 3);
    const Area stand{kCx - (w + kDepth) / 2, 72, w, kGround - 72};
    ToneBox(c, stand, 0xFF5A3A22u);
    const Area tank{stand.x, 34, w, 38};
    Box(c, tank, p.colour, p.light, p.dark);
    c.FillRect(tank.x + 2, tank.y + tank.h - 6, tank.w - 4, 5, 0xFFE0C890u);  // sand
    const int floor = tank.y + tank.h - 6, step = std::max(p.step, 0);
    // Fish swim along as the frames go, nose to tail inside the tank's rim.
    constexpr int kRim = 2;
    const auto fish = [&](int k, int size, uint32_t body, uint32_t stripe) {
        const int first = tank.x + kRim + size + 5, last = tank.x + w - kRim - size - 2;
        const int fx = first + (k * 17 + step * 5) % (last - first + 1);
        const int fy = tank.y + 9 + (k % 3) * 8 + (k / 3) * 3;
        c.FillTriangle({fx - size, fy}, {fx - size - 4, fy - size + 1}, {fx - size - 4, fy + size - 1}, body);
        c.FillEllipse(fx, fy, size, size * 3 / 5, body);
        if (stripe) c.FillRect(fx - 1, fy - size * 3 / 5, 2, size * 6 / 5 + 1, stripe);
        c.FillRect(fx + size / 2, fy - 1, 1, 1, kInk);
    };
    // The three tanks of the catalogue differ by what lives in them: the aquarium's weed and three fish,
    // the fish tank's castle and its shoal of small neon fish, the reef tank's corals and striped fish.
    switch (std::clamp(p.variant, 1, 3)) {
        case 1: {
            for (int k = 0; k < 4; ++k) {  // weed
                const int x = tank.x + 6 + k * (w - 12) / 3;
                for (int s = 0; s < 4; ++s) c.FillRect(x + (s % 2) * 2, floor - 2 - s * 5, 3, 5, 0xFF30A040u);
            }
            constexpr uint32_t kFish[] = {0xFFF89030u, 0xFFF8E040u, 0xFFE04050u};
            for (int k = 0; k < 3; ++k) fish(k, 5, kFish[k], 0);
            break;
        }
        case 2: {
            constexpr uint32_t kCastle = 0xFF9A9AA8u, kNeon = 0xFF40E0F0u;
            const int cx = tank.x + w / 2;
            c.FillRect(cx - 9, floor - 12, 18, 12, kCastle);
            for (const int tx : {cx - 11, cx + 5}) {
                c.FillRect(tx, floor - 18, 6, 18, kCastle);
                c.FillRect(tx, floor - 20, 2, 2, kCastle);
                c.FillRect(tx + 4, floor - 20, 2, 2, kCastle);
            }
            c.FillRect(cx - 2, floor - 7, 4, 7, kInk);  // the gate
            for (int k = 0; k < 7; ++k) fish(k, 3, kNeon, 0xFFE03040u);
            break;
        }
        default: {
            constexpr uint32_t kCorals[] = {0xFFF06090u, 0xFFF0A040u, 0xFFB060E0u};
            for (int k = 0; k < 5; ++k) {
                const int x = tank.x + 6 + k * (w - 12) / 4, top = floor - 10 - (k % 2) * 5;
                const uint32_t coral = kCorals[k % 3];
                Stroke(c, x, floor, x, top, 1, coral);
                Stroke(c, x, top + 4, x - 4, top, 1, coral);
                Stroke(c, x, top + 6, x + 4, top + 1, 1, coral);
            }
            fish(0, 5, 0xFFF87820u, kWhite);  // clownfish
            fish(1, 5, 0xFF3060E0u, 0xFFF8E040u);
            fish(2, 5, 0xFFF87820u, kWhite);
            break;
        }
    }
    for (int k = 0; k < 3; ++k)
        c.FillEllipse(tank.x + w - 10, tank.y + tank.h - 10 - ((k * 8 + step * 3) % 24), 1, 1, 0xE0FFFFFFu);
    c.FrameRect(tank.x, tank.y, tank.w, tank.h, kRim, 0xFF26282Eu);
    c.FillRect(tank.x, tank.y - 2, tank.w, 3, 0xFF26282Eu);
    c.Line(tank.x + 4, tank.y + 4, tank.x + 12, tank.y + 4, 0x90FFFFFFu);
    return TopOf(tank);
}

BodyTop PaintSeat(Canvas& c, const ObjectPaint& p) {
    const int x = kCx - 38, w = 64;
    if (p.back) {  // from behind: the seat further off, the backrest's slats and posts before it
        c.FillRect(x + 11, 66, 4, kGround - 70, kMetal);
        c.FillRect(x + w + 3, 62, 4, kGround - 70, kMetal);
        OwnBox(c, {x + 8, 58, w, 6}, p, 6);
        Stroke(c, x + 9, 50, x + 9, 60, 1, kMetal);  // the arm rests
        Stroke(c, x + w + 6, 50, x + w + 6, 60, 1, kMetal);
        c.FillRect(x + 2, 44, 3, kGround - 44, kMetal);
        c.FillRect(x + w - 5, 44, 3, kGround - 44, kMetal);
        for (int k = 0; k < 3; ++k) {
            OwnBox(c, {x, 44 + k * 8, w, 5}, p, 4);
            c.FillRect(x, 48 + k * 8, w, 1, p.dark);
        }
        return {44 - 2, x + 2, x + w - 2};
    }
    // The back legs and the backrest, standing behind the seat.
    c.FillRect(x + 10, 40, 3, 38, kMetal);
    c.FillRect(x + w + 4, 36, 3, 38, kMetal);
    for (int k = 0; k < 3; ++k) OwnBox(c, {x + 8, 38 + k * 8, w, 5}, p, 4);
    OwnBox(c, {x, 64, w, 6}, p, 14);
    c.FillRect(x, 68, w, 2, p.dark);
    c.FillRect(x + 3, 70, 4, kGround - 70, kMetal);
    c.FillRect(x + w - 7, 70, 4, kGround - 70, kMetal);
    Stroke(c, x + 1, 56, x + 1, 66, 1, kMetal);  // the arm rests
    Stroke(c, x + w - 2, 56, x + w - 2, 66, 1, kMetal);
    return {38 - 2, x + 10, x + w + 6};
}

// A picture of a landscape, a poster or a piece of modern art, by the stand's number.
void Picture(Canvas& canvas, const Area& area, int variant) {
    Canvas c(area.w, area.h);
    const Area a{0, 0, area.w, area.h};
    if (variant == 2) {
        c.FillRect(a.x, a.y, a.w, a.h, 0xFFE8C040u);
        c.FillEllipse(a.x + a.w / 2, a.y + a.h / 2 - 2, a.h / 3, a.h / 3, 0xFFD83030u);
        c.FillRect(a.x + 3, a.y + a.h - 8, a.w - 6, 5, kInk);
        c.FillRect(a.x + 5, a.y + a.h - 7, a.w - 10, 1, kWhite);
    } else if (variant == 3) {
        c.FillRect(a.x, a.y, a.w, a.h, kWhite);
        c.FillRect(a.x, a.y, a.w / 2, a.h / 2, 0xFFD83030u);
        c.FillRect(a.x + a.w / 2 + 2, a.y + a.h / 2 + 2, a.w / 2 - 2, a.h / 2 - 2, 0xFF3A6FD0u);
        c.FillRect(a.x + a.w / 2 + 2, a.y, a.w / 4, a.h / 3, 0xFFE8C040u);
        c.FillRect(a.x + a.w / 2, a.y, 2, a.h, kInk);
        c.FillRect(a.x, a.y + a.h / 2, a.w, 2, kInk);
    } else {
        c.FillRect(a.x, a.y, a.w, a.h, 0xFF78B8F0u);
        c.FillEllipse(a.x + a.w / 3, a.y + a.h, a.w / 2, a.h / 2, 0xFF3AA050u);
        c.FillEllipse(a.x + a.w, a.y + a.h, a.w / 2, a.h / 3, 0xFF2A8040u);
        c.FillEllipse(a.x + a.w * 3 / 4, a.y + a.h / 4, 4, 4, 0xFFF8E070u);
    }
    canvas.Paste(c, area.x, area.y);
}
BodyTop PaintPosterStand(Canvas& c, const ObjectPaint& p) {
    // An easel: two front legs and one behind, the framed picture resting on its ledge.
    const Area frame{kCx - 26, 22, 52, 42};
    const auto backLeg = [&] { Stroke(c, kCx + 4, 14, kCx + 14, kGround - 6, 1, p.dark); };
    if (!p.back) backLeg();
    Stroke(c, kCx - 2, 16, kCx - 24, kGround, 1, p.colour);
    Stroke(c, kCx + 2, 16, kCx + 22, kGround, 1, p.colour);
    Box(c, frame, p.colour, p.light, p.dark, 4);
    const Area inside{frame.x + 4, frame.y + 4, frame.w - 8, frame.h - 8};
    if (p.back) {
        // From behind: the bare canvas on its stretcher, a cross of battens, and the back leg in front.
        constexpr uint32_t kLinen = 0xFFE2D6BAu, kBatten = 0xFFB08A5Au;
        c.FillRect(inside.x, inside.y, inside.w, inside.h, kLinen);
        c.FrameRect(inside.x, inside.y, inside.w, inside.h, 3, kBatten);
        c.FillRect(inside.x, inside.y + inside.h / 2 - 1, inside.w, 3, kBatten);
        c.FillRect(inside.x + inside.w / 2 - 1, inside.y, 3, inside.h, kBatten);
        c.FrameRect(inside.x, inside.y, inside.w, inside.h, 1, Shade(kBatten, 170));
        Box(c, {frame.x - 2, frame.y + frame.h, frame.w + 4, 3}, p.light, p.light, p.dark, 6);
        backLeg();
        return TopOf(frame);
    }
    Picture(c, inside, p.variant);
    Box(c, {frame.x - 2, frame.y + frame.h, frame.w + 4, 3}, p.light, p.light, p.dark, 6);
    return TopOf(frame);
}

BodyTop PaintBicycle(Canvas& c, const ObjectPaint& p) {
    const Point rear{kCx - 24, 70}, front{kCx + 22, 70}, crank{kCx - 2, 70}, seat{kCx - 8, 46},
        head{kCx + 14, 46};
    OwnBox(c, {rear.x - 4, kGround - 6, 12, 6}, p, 6);  // the stand that holds the rear wheel
    const int turn = std::max(p.step, 0);
    for (const Point& hub : {rear, front}) {
        for (int k = 0; k < 4; ++k) {  // spokes, turning as the frames go
            const Point d = kCircle16[(k * 4 + turn) % 16];
            c.Line(hub.x - d.x * 12 / 100, hub.y - d.y * 12 / 100, hub.x + d.x * 12 / 100,
                   hub.y + d.y * 12 / 100, 0xFFB0B4BCu);
        }
        Ring(c, hub.x, hub.y, 15, 15, 3, kInk);
        Ring(c, hub.x, hub.y, 12, 12, 1, 0xFFB0B4BCu);
    }
    Stroke(c, rear.x, rear.y, seat.x, seat.y, 1, p.colour);
    Stroke(c, rear.x, rear.y, crank.x, crank.y, 1, p.colour);
    Stroke(c, seat.x, seat.y, crank.x, crank.y, 1, p.colour);
    Stroke(c, crank.x, crank.y, head.x, head.y, 1, p.colour);
    Stroke(c, seat.x, seat.y, head.x, head.y, 1, p.light);
    Stroke(c, head.x, head.y, front.x, front.y, 1, p.dark);
    Ring(c, crank.x, crank.y, 4, 4, 2, kMetal);
    Stroke(c, seat.x - 1, seat.y, seat.x - 2, seat.y - 6, 0, kMetal);
    c.FillEllipse(seat.x - 3, seat.y - 7, 6, 2, kInk);  // the saddle
    Stroke(c, head.x, head.y, head.x - 2, head.y - 10, 1, kMetal);
    Stroke(c, head.x - 6, head.y - 10, head.x + 4, head.y - 12, 1, kInk);  // the handlebar
    return {head.y - 12, seat.x - 8, head.x + 6};
}

struct FamilyPainter {
    const char* family;
    BodyPainter paint;
};
constexpr FamilyPainter kFamilies[] = {
    {"flower", PaintFlowers}, {"tree", PaintTree}, {"statue", PaintStatue},       {"fountain", PaintFountain},
    {"aqua", PaintAquarium},  {"seat", PaintSeat}, {"picture", PaintPosterStand}, {"bycicle", PaintBicycle},
};

}  // namespace

BodyPainter DecorationPainter(std::string_view family) {
    for (const FamilyPainter& f : kFamilies)
        if (family == f.family) return f.paint;
    return nullptr;
}

BodyTop PaintPlainDecoration(Canvas& c, const ObjectPaint& p) {
    c.FillRect(kCx - 4, 50, 8, kGround - 50, p.dark);
    c.FillEllipse(kCx, 50, 23, 20, p.colour);
    c.FillEllipse(kCx - 4, 46, 9, 8, p.light);
    return {48, kCx - 16, kCx + 16};
}

}  // namespace mkdata::kit
