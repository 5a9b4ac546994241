// The places where customers try things on, each a shape of its own so that a player tells them apart: the
// fitting room is a wooden booth with a curtain, the shoe bench a low padded bench with a floor mirror at
// its end and shoes before it, the hat mirror a tall oval mirror on a stand with a hat on top. Turned away,
// each shows its closed back.
#include <string_view>

#include "mkdata/object_kit.h"

namespace mkdata::kit {
namespace {

constexpr uint32_t kWood = 0xFF8A5A34u;
constexpr uint32_t kMirrorGlass = 0xFFBFDDEEu;

// A wooden booth seen from the front and a little from above and the right; its doorway is hung with a
// curtain in the room's own colour, in folds from a rod down to a little above the floor, over the dark
// inside. Each fold is lit on its crest and shadowed in its hollow, and its end swings at the hem, so the
// curtain reads as cloth in whatever colour the room is given, white included.
BodyTop PaintBooth(Canvas& c, const ObjectPaint& p, bool back) {
    constexpr uint32_t kInside = 0xFF241C1Cu;
    const Area booth{kCx - 24, 12, 44, kGround - 12};
    ToneBox(c, booth, kWood, 12);
    const uint32_t seam = Shade(kWood, 170);
    if (back) {  // the closed back wall, in panels
        for (int k = 1; k <= 2; ++k) c.FillRect(booth.x + 2, booth.y + booth.h * k / 3, booth.w - 4, 2, seam);
        c.FillRect(booth.x + booth.w / 2 - 1, booth.y + 2, 2, booth.h - 4, seam);
        return TopOf(booth);
    }
    const Area door{booth.x + 5, booth.y + 9, booth.w - 10, booth.h - 9};
    c.FillRect(door.x, door.y, door.w, door.h, kInside);
    const int drop = door.y + 3, hem = door.y + door.h - 8;
    const uint32_t hollow = FoldShadow(p.colour);
    c.FillRect(door.x, drop, door.w, hem - drop, p.colour);
    for (int x = door.x + 2; x + 2 < door.x + door.w; x += 5) {
        c.FillRect(x, drop, 1, hem - drop, p.light);     // a fold's crest
        c.FillRect(x + 2, drop, 2, hem - drop, hollow);  // the hollow beside it
        c.FillRect(x - 1, hem, 3, 2, p.colour);          // its end at the hem
        c.FillRect(x + 2, hem, 2, 1, hollow);
        c.FillRect(x, door.y, 2, 3, kMetal);             // its ring on the rod
    }
    c.FillRect(door.x - 2, door.y, door.w + 4, 2, kMetal);                // the rod
    c.FillRect(booth.x + booth.w / 2 - 7, booth.y + 2, 14, 4, seam);  // the name plate over the door
    return TopOf(booth);
}

// A low bench padded in the bench's own colour on wooden legs, a narrow mirror standing on the floor at its
// left end, and a pair of shoes before it.
BodyTop PaintShoeBench(Canvas& c, const ObjectPaint& p, bool back) {
    // The mirror, leaning a little, in a wooden frame.
    const Area mirror{kCx - 28, 34, 12, kGround - 34};
    ToneBox(c, mirror, kWood, 4);
    if (back) {
        c.FillRect(mirror.x + 2, mirror.y + 2, mirror.w - 4, mirror.h - 4, Shade(kWood, 200));
    } else {
        c.FillRect(mirror.x + 2, mirror.y + 2, mirror.w - 4, mirror.h - 4, kMirrorGlass);
        c.Line(mirror.x + 3, mirror.y + 20, mirror.x + mirror.w - 3, mirror.y + 8, kWhite);
        c.Line(mirror.x + 3, mirror.y + 26, mirror.x + mirror.w - 3, mirror.y + 14, kWhite);
    }
    // The legs, then the padded seat over them, its buttons along the front.
    const Area seat{kCx - 14, kGround - 24, 36, 10};
    for (int x : {seat.x + 2, seat.x + seat.w - 6}) {
        ToneBox(c, {x, seat.y + seat.h, 4, kGround - seat.y - seat.h}, kWood, 0);
        ToneBox(c, {x + 10, seat.y + seat.h - 5, 4, kGround - seat.y - seat.h}, Shade(kWood, 180), 0);
    }
    OwnBox(c, seat, p, 14);
    c.FillRect(seat.x, seat.y + seat.h, seat.w, 2, Shade(kWood, 170));  // the frame under the pad
    if (back) {  // its back: a board down to the floor
        ToneBox(c, {seat.x, seat.y + seat.h, seat.w, kGround - seat.y - seat.h}, kWood, 0);
        return TopOf(seat);
    }
    for (int k = 0; k < 4; ++k) c.FillRect(seat.x + 4 + k * 9, seat.y + 4, 2, 2, p.dark);
    // A pair of shoes on the floor before the bench.
    for (int k = 0; k < 2; ++k) {
        const int x = seat.x + 10 + k * 11, y = kGround + 2 + k;
        const uint32_t shoe = Goods(0);
        c.FillRect(x, y - 4, 4, 4, shoe);                  // the heel
        c.FillEllipse(x + 5, y - 1, 5, 2, shoe);           // the foot
        c.FillRect(x, y, 10, 1, Shade(shoe, 120));          // the sole
    }
    return TopOf(seat);
}

// A tall oval mirror in a frame of the stand's own colour on a pole with a foot, a hat hung on its top.
BodyTop PaintHatMirror(Canvas& c, const ObjectPaint& p, bool back) {
    const int cx = kCx - 2, cy = 42, rx = 17, ry = 25;
    ToneBox(c, {cx - 14, kGround - 6, 28, 6}, kWood, 8);                 // the foot
    Stroke(c, cx, cy + ry, cx, kGround - 6, 2, Shade(kWood, 170));      // the pole
    c.FillEllipse(cx, cy, rx, ry, p.dark);
    c.FillEllipse(cx - 1, cy, rx - 1, ry - 1, p.colour);
    if (back) {  // the mirror's back: a board, crossed by its braces
        c.FillEllipse(cx - 1, cy, rx - 5, ry - 5, p.dark);
        c.FillRect(cx - rx + 4, cy - 1, 2 * rx - 8, 3, p.colour);
        c.FillRect(cx - 2, cy - ry + 4, 3, 2 * ry - 8, p.colour);
    } else {
        c.FillEllipse(cx - 1, cy, rx - 5, ry - 5, kMirrorGlass);
        c.Line(cx - 8, cy + 6, cx + 2, cy - 14, kWhite);  // the glass's sheen
        c.Line(cx - 5, cy + 10, cx + 5, cy - 10, kWhite);
    }
    // The hat over the frame's top: a brim and a crown with its band.
    const uint32_t hat = 0xFF2A2A30u;
    c.FillEllipse(cx, cy - ry + 1, 13, 3, hat);
    c.FillRect(cx - 8, cy - ry - 11, 16, 11, hat);
    c.FillRect(cx - 8, cy - ry - 4, 16, 3, Goods(0));
    return {cy - ry - 11, cx - 8, cx + 8};
}

}  // namespace

BodyTop PaintTryOnPlace(Canvas& c, std::string_view family, const ObjectPaint& p, bool back) {
    if (family == "fit_boot") return PaintShoeBench(c, p, back);
    if (family == "fit_hat") return PaintHatMirror(c, p, back);
    return PaintBooth(c, p, back);
}

}  // namespace mkdata::kit
