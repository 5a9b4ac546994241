// The shelves and racks: an open shelf unit in the object's colour whose goods say what the shop sells
// (and for a few, something that stands on top to tell them apart from afar), the jewel counter's glass
// case, the magazine and sunglasses stands, the luggage display, and rails of shirts or dresses.
#include <algorithm>
#include <string_view>

#include "mkdata/object_kit.h"

namespace mkdata::kit {
namespace {

// One board's goods: `row` is the space above the board, `index` counts boards from the top.
using GoodsPainter = void (*)(Canvas& c, const Area& row, int index, const ObjectPaint& p);
// What stands on top of a shelf unit whose top face starts at `top`.
using TopPainter = void (*)(Canvas& c, const Area& top, const ObjectPaint& p);

void Shoe(Canvas& c, int x, int floor, uint32_t colour, bool boot) {
    const int shaft = boot ? 12 : 8;
    c.FillRect(x, floor - shaft, 5, shaft - 1, colour);
    c.FillEllipse(x + 6, floor - 4, 5, 3, colour);
    c.FillRect(x, floor - 2, 12, 2, kInk);
    c.FillRect(x + 1, floor - shaft, 3, 1, Shade(colour, 90));
}
void Shoes(Canvas& c, const Area& row, int index, const ObjectPaint&) {
    for (int i = 0, x = row.x + 2; x + 15 <= row.x + row.w; ++i, x += 17) {
        const uint32_t colour = Goods(i * 3 + index * 2);
        const bool boot = (i + index) % 3 == 2;
        Shoe(c, x + 4, row.y + row.h, Shade(colour, 170), boot);
        Shoe(c, x, row.y + row.h, colour, boot);
    }
}

void Hat(Canvas& c, int cx, int floor, int kind, uint32_t colour, uint32_t band);
void Hats(Canvas& c, const Area& row, int index, const ObjectPaint&) {
    const int floor = row.y + row.h;
    for (int i = 0, cx = row.x + 10; cx + 9 <= row.x + row.w; ++i, cx += 19)
        Hat(c, cx, floor, i + index, Goods(i * 5 + index), Goods(i * 5 + index + 3));
}

void Books(Canvas& c, const Area& row, int index, const ObjectPaint&) {
    const int floor = row.y + row.h;
    for (int k = 0, x = row.x + 1; x < row.x + row.w - 2; ++k) {
        const int w = std::min(3 + (k * 7 + index) % 3, row.x + row.w - 1 - x);
        const int h = row.h - 1 - (k * 5 + index * 3) % 5;
        const uint32_t colour = Goods(k * 3 + index);
        c.FillRect(x, floor - h, w, h, colour);
        c.FillRect(x, floor - h + 2, w, 1, Shade(colour, 200));
        x += w + 1;
    }
}

void Toys(Canvas& c, const Area& row, int index, const ObjectPaint&) {
    const int floor = row.y + row.h;
    for (int i = 0, cx = row.x + 9; cx + 7 <= row.x + row.w; ++i, cx += 17) {
        switch ((i + index) % 4) {
            case 0: {  // a teddy bear
                constexpr uint32_t kFur = 0xFFB07840u;
                c.FillEllipse(cx - 3, floor - 15, 2, 2, kFur);
                c.FillEllipse(cx + 3, floor - 15, 2, 2, kFur);
                c.FillEllipse(cx, floor - 5, 6, 5, kFur);
                c.FillEllipse(cx, floor - 12, 4, 4, kFur);
                c.FillEllipse(cx, floor - 11, 2, 1, 0xFFE8C8A0u);
                break;
            }
            case 1:  // a ball with a stripe
                c.FillEllipse(cx, floor - 7, 7, 7, 0xFFD83030u);
                c.FillRect(cx - 7, floor - 8, 15, 3, kWhite);
                break;
            case 2:  // building blocks
                ToneBox(c, {cx - 7, floor - 7, 7, 7}, 0xFF3A6FD0u, 3);
                ToneBox(c, {cx + 1, floor - 7, 7, 7}, 0xFFE8C040u, 3);
                ToneBox(c, {cx - 3, floor - 14, 7, 7}, 0xFF3AA050u, 3);
                break;
            default:  // a rubber duck
                c.FillEllipse(cx, floor - 4, 7, 4, 0xFFF0D030u);
                c.FillEllipse(cx + 3, floor - 11, 4, 4, 0xFFF0D030u);
                c.FillRect(cx + 7, floor - 11, 3, 2, 0xFFE07020u);
                c.FillRect(cx + 4, floor - 13, 1, 1, kInk);
                break;
        }
    }
}

void Balls(Canvas& c, const Area& row, int index, const ObjectPaint&) {
    const int floor = row.y + row.h;
    for (int i = 0, cx = row.x + 8; cx + 7 <= row.x + row.w; ++i, cx += 16) {
        const int r = std::min(7, row.h / 2);
        const int cy = floor - r - 1;
        switch ((i + index) % 3) {
            case 0:  // a football
                c.FillEllipse(cx, cy, r, r, kWhite);
                c.FillEllipse(cx, cy, 2, 2, kInk);
                c.FillRect(cx - r + 1, cy - 3, 2, 2, kInk);
                c.FillRect(cx + r - 2, cy - 3, 2, 2, kInk);
                c.FillRect(cx - 1, cy + r - 2, 2, 2, kInk);
                break;
            case 1:  // a basketball
                c.FillEllipse(cx, cy, r, r, 0xFFE07020u);
                c.Line(cx - r, cy, cx + r, cy, 0xFF402010u);
                c.Line(cx, cy - r, cx, cy + r, 0xFF402010u);
                break;
            default:  // tennis balls
                for (int k = 0; k < 3; ++k)
                    c.FillEllipse(cx - 4 + k * 4, floor - 3 - (k == 1) * 5, 3, 3, 0xFFC8E040u);
                break;
        }
    }
}

void Clock(Canvas& c, int cx, int cy, int r, uint32_t rim) {
    c.FillEllipse(cx, cy, r, r, rim);
    c.FillEllipse(cx, cy, r - 2, r - 2, kWhite);
    c.Line(cx, cy, cx, cy - r + 3, kInk);
    c.Line(cx, cy, cx + (r - 3) * 2 / 3, cy, kInk);
}
void Clocks(Canvas& c, const Area& row, int index, const ObjectPaint&) {
    const int floor = row.y + row.h;
    const int r = std::min(7, row.h / 2 - 1);
    for (int i = 0, cx = row.x + 9; cx + 7 <= row.x + row.w; ++i, cx += 16) {
        const uint32_t rim = (i + index) % 3 == 0 ? 0xFFD4A830u : (i + index) % 3 == 1 ? 0xFF8A4A24u : kInk;
        if ((i + index) % 2 == 1) {  // an alarm clock with its bells
            c.FillEllipse(cx - r + 1, floor - 2 * r - 1, 2, 2, rim);
            c.FillEllipse(cx + r - 1, floor - 2 * r - 1, 2, 2, rim);
        }
        Clock(c, cx, floor - r - 1, r, rim);
    }
}
void BigClock(Canvas& c, const Area& top, const ObjectPaint& p) {
    const int cx = top.x + top.w / 2, cy = top.y - 15;
    c.FillRect(cx - 2, cy + 8, 4, top.y - cy - 8, kMetal);
    Clock(c, cx, cy, 13, p.dark);
    for (const Point& d : {Point{0, -1}, Point{1, 0}, Point{0, 1}, Point{-1, 0}})
        c.FillRect(cx + d.x * 9 - 1, cy + d.y * 9 - 1, 2, 2, kInk);
}

void Records(Canvas& c, const Area& row, int index, const ObjectPaint&) {
    const int floor = row.y + row.h, side = std::min(row.h - 4, 16);
    for (int i = 0, x = row.x + 1; x + side <= row.x + row.w; ++i, x += side - 3) {
        const uint32_t colour = Goods(i * 3 + index * 5);
        if (i % 2 == 0) {  // a record peeks out of its sleeve
            c.FillEllipse(x + side / 2, floor - side, side / 2 - 1, 4, kInk);
            c.FillEllipse(x + side / 2, floor - side - 2, 2, 1, 0xFFD83030u);
        }
        c.FillRect(x, floor - side, side, side, colour);
        Ring(c, x + side / 2, floor - side / 2, side / 3, side / 3, 2, Shade(colour, 60));
        c.FillRect(x, floor - side, 1, side, Shade(colour, 140));
    }
}
void Disc(Canvas& c, const Area& top, const ObjectPaint&) {
    const int cx = top.x + top.w / 2, cy = top.y - 13;
    c.FillRect(cx - 2, cy, 4, top.y - cy, kMetal);
    c.FillEllipse(cx, cy, 13, 12, kInk);
    Ring(c, cx, cy, 9, 8, 1, 0xFF50505Au);
    c.FillEllipse(cx, cy, 4, 4, 0xFFD83030u);
    c.FillRect(cx, cy, 1, 1, kWhite);
}

void CampingGear(Canvas& c, const Area& row, int index, const ObjectPaint&) {
    const int floor = row.y + row.h;
    for (int i = 0, x = row.x + 2; x + 14 <= row.x + row.w; ++i, x += 17) {
        const uint32_t colour = Goods(i * 5 + index * 3 + 5);
        if ((i + index) % 2 == 0) {  // a backpack
            c.FillEllipse(x + 7, floor - row.h + 6, 6, 4, Shade(colour, 130));
            c.FillRect(x + 1, floor - row.h + 6, 13, row.h - 7, colour);
            c.FillRect(x + 3, floor - 8, 9, 6, Shade(colour, 160));
        } else {  // rolled mats, one on the other
            for (int k = 0; k < 2; ++k) {
                const int y = floor - 6 - k * 7;
                const uint32_t mat = Goods(i + k * 4 + 3);
                c.FillRect(x, y, 14, 6, mat);
                c.FillEllipse(x + 14, y + 3, 2, 3, Shade(mat, 150));
            }
        }
    }
}
void Tent(Canvas& c, const Area& top, const ObjectPaint&) {
    constexpr uint32_t kCanvasGreen = 0xFF3F8C3Au;
    const int cx = top.x + top.w / 2 - 4, base = top.y - 1, half = 20;
    c.FillTriangle({cx, base - 22}, {cx + half + 8, base - 4}, {cx + half + 8, base},
                   Shade(kCanvasGreen, 150));
    c.FillTriangle({cx, base - 22}, {cx + half, base}, {cx + half + 8, base}, Shade(kCanvasGreen, 150));
    c.FillTriangle({cx, base - 22}, {cx - half, base}, {cx + half, base}, kCanvasGreen);
    c.FillTriangle({cx, base - 12}, {cx - 6, base}, {cx + 6, base}, 0xFF1E3A1Cu);
    c.Line(cx, base - 22, cx, base - 26, kInk);
}

void HatOnTop(Canvas& c, const Area& top, const ObjectPaint&) {
    const int cx = top.x + top.w / 2, floor = top.y + 1;
    c.FillRect(cx - 8, floor - 20, 16, 18, kInk);
    c.FillEllipse(cx, floor - 20, 8, 3, 0xFF3A3A44u);
    c.FillRect(cx - 8, floor - 8, 16, 3, 0xFFD83030u);
    c.FillEllipse(cx, floor - 2, 15, 3, kInk);
}

void TeddyOnTop(Canvas& c, const Area& top, const ObjectPaint&) {
    constexpr uint32_t kFur = 0xFFB07840u;
    const int cx = top.x + top.w / 2, floor = top.y + 1;
    c.FillEllipse(cx - 6, floor - 25, 4, 4, kFur);
    c.FillEllipse(cx + 6, floor - 25, 4, 4, kFur);
    c.FillEllipse(cx, floor - 8, 10, 8, kFur);
    c.FillEllipse(cx, floor - 19, 8, 7, kFur);
    c.FillEllipse(cx, floor - 17, 3, 2, 0xFFE8C8A0u);
    c.FillRect(cx - 3, floor - 21, 2, 2, kInk);
    c.FillRect(cx + 2, floor - 21, 2, 2, kInk);
}

void RacketOnTop(Canvas& c, const Area& top, const ObjectPaint&) {
    const int cx = top.x + top.w / 2, floor = top.y + 1;
    Stroke(c, cx, floor - 2, cx, floor - 12, 1, 0xFF6A4020u);
    c.FillEllipse(cx, floor - 22, 7, 10, 0x60FFFFFFu);
    Ring(c, cx, floor - 22, 7, 10, 2, 0xFFD83030u);
    c.FillEllipse(cx + 16, floor - 7, 7, 7, kWhite);  // and a football beside it
    c.FillEllipse(cx + 16, floor - 7, 2, 2, kInk);
}

// A shelf unit's goods: how many boards, where its front starts, what stands on the boards and on top.
struct ShelfStyle {
    int rows;
    int top;  // where the unit's front face starts
    GoodsPainter goods;
    TopPainter onTop;  // null: nothing
};
// An open shelf unit in the object's colour, wider for the bigger objects of a family, with its goods.
BodyTop PaintShelf(Canvas& c, const ShelfStyle& style, const ObjectPaint& p) {
    const int w = 52 + 8 * std::clamp(p.variant, 1, 3);
    const Area body{kCx - (w + kDepth) / 2, style.top, w, kGround - style.top};
    OwnBox(c, body, p);
    const Area inside{body.x + 4, body.y + 4, body.w - 8, body.h - 6};
    c.FillRect(inside.x, inside.y, inside.w, inside.h, kShelfBack);
    const int rowH = inside.h / style.rows;
    for (int r = 0; r < style.rows; ++r) {
        const int boardY = inside.y + (r + 1) * rowH - 3;
        style.goods(c, {inside.x + 1, inside.y + r * rowH + 1, inside.w - 2, rowH - 4}, r, p);
        c.FillRect(inside.x, boardY, inside.w, 3, p.colour);
        c.FillRect(inside.x, boardY, inside.w, 1, p.light);
    }
    if (style.onTop != nullptr) style.onTop(c, {body.x, body.y, body.w, kDepth / 2}, p);
    return TopOf(body);
}

// The book case: the shelf unit of books closed by two glass doors in frames of its own colour, a knob on
// each and a cornice over them, where the book shelf is open.
BodyTop PaintBookCase(Canvas& c, const ShelfStyle& style, const ObjectPaint& p) {
    const BodyTop top = PaintShelf(c, style, p);
    const int w = 52 + 8 * std::clamp(p.variant, 1, 3);
    const Area body{kCx - (w + kDepth) / 2, style.top, w, kGround - style.top};
    const int doorW = (body.w - 4) / 2;
    for (int d = 0; d < 2; ++d) {
        const Area door{body.x + 2 + d * doorW, body.y + 2, doorW, body.h - 4};
        c.FillRect(door.x + 3, door.y + 3, door.w - 6, door.h - 6, 0x70B8E0F8u);
        c.FrameRect(door.x, door.y, door.w, door.h, 3, p.colour);
        c.FrameRect(door.x, door.y, door.w, 1, 1, p.light);
        for (int k = 0; k < 3; ++k)  // the glass's glints
            Stroke(c, door.x + 6 + k * 5, door.y + 22 + k * 14, door.x + door.w - 6, door.y + 8 + k * 14, 0,
                   0xC0FFFFFFu);
        c.FillEllipse(d == 0 ? door.x + door.w - 6 : door.x + 5, door.y + door.h / 2, 2, 2, 0xFFD4A830u);
    }
    Box(c, {body.x - 2, body.y - 3, body.w + 4, 4}, p.dark, p.light, p.dark, kDepth);
    return top;
}

// The wide shoe shelf: a low, wide unit of dark pigeonholes, one shoe standing in each, with shoe boxes
// stacked on its top.
BodyTop PaintShoeCubbies(Canvas& c, const ObjectPaint& p) {
    const int w = 68, top = 46;
    const Area body{kCx - (w + kDepth) / 2, top, w, kGround - top};
    OwnBox(c, body, p);
    constexpr int kCols = 4, kRows = 2;
    const int cellW = (body.w - 4) / kCols, cellH = (body.h - 4) / kRows;
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col) {
            const Area cell{body.x + 3 + col * cellW, body.y + 3 + r * cellH, cellW - 3, cellH - 3};
            c.FillRect(cell.x, cell.y, cell.w, cell.h, 0xFF2A2226u);
            Shoe(c, cell.x + 2, cell.y + cell.h, Goods(r * 5 + col * 3 + 1), (r + col) % 3 == 1);
        }
    // Shoe boxes with their lids, one on the other, on top.
    for (int i = 0; i < 3; ++i) {
        const uint32_t box = i == 1 ? 0xFFF0E8D8u : Goods(i * 4 + 2);
        const Area b{body.x + 4 + i * 20, top - 11 - (i == 1) * 9, 17, 9};
        ToneBox(c, b, box, 4);
        c.FillRect(b.x, b.y, b.w, 3, Shade(box, 70));
        if (i == 1) ToneBox(c, {b.x, b.y + 9, 17, 9}, Goods(7), 4);
    }
    return TopOf(body);
}

// The record rack: slatted crates on a stand, the sleeves standing in them one behind the other so that
// only their tops show, one picked up out of each crate, where the record shelf shows sleeves face on.
BodyTop PaintRecordCrates(Canvas& c, const ObjectPaint& p) {
    const int w = 68, x = kCx - (w + kDepth) / 2, standY = 66;
    c.FillRect(x + 2, standY, 4, kGround - standY, kMetal);
    c.FillRect(x + w - 6, standY, 4, kGround - standY, kMetal);
    c.FillRect(x + 2, kGround - 8, w - 4, 3, kMetal);
    Box(c, {x, standY, w, 4}, kMetal, 0xFF6A707Cu, kMetal);
    for (int crate = 0; crate < 2; ++crate) {
        const int cx = x + 2 + crate * (w / 2), cw = w / 2 - 4, ch = 14, cy = standY - ch;
        // The sleeves from the back of the crate to its front, each a little lower (from behind, their
        // paler backs).
        for (int k = 0; k < 6; ++k) {
            const uint32_t sleeve = p.back ? Shade(Goods(k * 3 + crate * 5), 330) : Goods(k * 3 + crate * 5);
            const int sy = cy - 12 + k * 2;
            c.FillRect(cx + 2, sy, cw - 4, cy + ch - 2 - sy, sleeve);
            c.FillRect(cx + 2, sy, cw - 4, 1, Shade(sleeve, 170));
        }
        // The one picked up, its record peeking out: face on from the front, and from behind its back,
        // pale with a list of the songs.
        const int px = cx + 4 + crate * 4, py = cy - 26, side = 18;
        c.FillEllipse(px + side, py + side / 2, 4, side / 2 - 1, kInk);
        const uint32_t cover = Goods(crate * 7 + 2);
        if (p.back) {
            const uint32_t sleeveBack = 0xFFEDE6D6u;
            c.FillRect(px, py, side, side, sleeveBack);
            c.FillRect(px + 2, py + 2, side - 4, 3, cover);  // the title
            for (int line = 0; line < 4; ++line)
                c.FillRect(px + 3, py + 7 + line * 2, side - 6 - line % 2 * 4, 1, kInk);
            c.FillRect(px + side - 1, py, 1, side, Shade(sleeveBack, 170));
        } else {
            c.FillRect(px, py, side, side, cover);
            Ring(c, px + side / 2, py + side / 2, side / 3, side / 3, 2, Shade(cover, 60));
            c.FillRect(px, py, 1, side, Shade(cover, 140));
        }
        // The crate's slatted side in the rack's colour, the hand hole cut in it at the front.
        OwnBox(c, {cx, cy, cw, ch}, p, 5);
        for (int slat = 1; slat < 3; ++slat) c.FillRect(cx + 1, cy + slat * ch / 3, cw - 2, 1, p.dark);
        if (!p.back) c.FillRect(cx + cw / 2 - 4, cy + 2, 8, 2, kInk);
    }
    // Below, a crate of records waiting to go up, a record leaning on it, and from behind the stand's
    // cross brace in front of them.
    OwnBox(c, {x + 8, kGround - 20, 26, 12}, p, 4);
    c.FillRect(x + 9, kGround - 15, 24, 1, p.dark);
    c.FillEllipse(x + 46, kGround - 15, 7, 7, kInk);
    c.FillEllipse(x + 46, kGround - 15, 2, 2, 0xFFD83030u);
    if (p.back) {
        Stroke(c, x + 4, standY + 3, x + w - 4, kGround - 8, 0, kMetal);
        Stroke(c, x + w - 4, standY + 3, x + 4, kGround - 8, 0, kMetal);
    }
    BodyTop top{standY - 30, x + 2, x + w - 2};
    top.ownBack = p.back;
    return top;
}

// Toy bins in a low, wide unit, toys peeking out of them, and a toy train on top.
BodyTop PaintToyBins(Canvas& c, const ObjectPaint& p) {
    const int w = 68, top = 50;
    const Area body{kCx - (w + kDepth) / 2, top, w, kGround - top};
    OwnBox(c, body, p);
    constexpr uint32_t kBins[] = {0xFFD83030u, 0xFF3A6FD0u, 0xFFE8C040u, 0xFF3AA050u};
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 3; ++col) {
            const int bw = (body.w - 8) / 3, bx = body.x + 3 + col * (bw + 1), by = body.y + 4 + r * 17;
            c.FillRect(bx, by, bw, 15, 0xFF30282Au);
            const uint32_t bin = kBins[(r * 3 + col) % 4];
            if ((r + col) % 2 == 0)
                c.FillEllipse(bx + bw / 2, by + 6, 4, 4, kBins[(r * 3 + col + 1) % 4]);  // a ball
            else
                c.FillEllipse(bx + bw / 2, by + 5, 4, 3, 0xFFB07840u);  // a teddy's head
            ToneBox(c, {bx + 1, by + 7, bw - 2, 8}, bin, 2);
            c.FillRect(bx + bw / 2 - 3, by + 9, 6, 2, Shade(bin, 60));
        }
    // The train: an engine with its chimney and two wagons.
    const int floor = top - 3;
    ToneBox(c, {body.x + 4, floor - 14, 12, 10}, 0xFFD83030u, 3);
    c.FillRect(body.x + 16, floor - 9, 8, 5, 0xFFD83030u);
    c.FillRect(body.x + 19, floor - 15, 3, 6, kInk);
    for (int wgn = 0; wgn < 2; ++wgn)
        ToneBox(c, {body.x + 28 + wgn * 16, floor - 9, 13, 5}, kBins[1 + wgn], 2);
    for (int k = 0; k < 6; ++k) c.FillEllipse(body.x + 7 + k * 9, floor - 2, 2, 2, kInk);
    return TopOf(body);
}

// The sports wall: a pegboard of rackets, a bat and a hockey stick hanging over a bin of balls.
BodyTop PaintSportsWall(Canvas& c, const ObjectPaint& p) {
    const int w = 68, top = 22;
    const Area board{kCx - (w + kDepth) / 2, top, w, kGround - top};
    OwnBox(c, board, p);
    c.FillRect(board.x + 4, board.y + 4, board.w - 8, board.h - 26, 0xFFC8B090u);
    for (int y = board.y + 7; y < board.y + board.h - 24; y += 5)
        for (int x = board.x + 7; x < board.x + board.w - 6; x += 5) c.FillRect(x, y, 1, 1, 0xFF8A7658u);
    for (int i = 0; i < 2; ++i) {  // two rackets
        const int cx = board.x + 14 + i * 17, cy = board.y + 18;
        c.FillEllipse(cx, cy, 6, 9, 0x60FFFFFFu);
        Ring(c, cx, cy, 6, 9, 2, i == 0 ? 0xFFD83030u : 0xFF3A6FD0u);
        Stroke(c, cx, cy + 9, cx, cy + 20, 1, 0xFF6A4020u);
    }
    Stroke(c, board.x + 50, board.y + 8, board.x + 50, board.y + 36, 2, 0xFFC09050u);  // a bat
    Stroke(c, board.x + 58, board.y + 8, board.x + 58, board.y + 34, 1, kInk);         // a hockey stick
    Stroke(c, board.x + 58, board.y + 34, board.x + 53, board.y + 38, 1, kInk);
    // The bin of balls at its foot.
    const Area bin{board.x + 4, kGround - 18, board.w - 8, 14};
    for (int k = 0; k < 6; ++k)
        c.FillEllipse(bin.x + 6 + k * 10, bin.y - 1, 5, 5, k % 2 == 0 ? kWhite : 0xFFE07020u);
    ToneBox(c, bin, kMetal, 3);
    return TopOf(board);
}

void Suitcase(Canvas& c, const Area& a, uint32_t colour, bool handle);
// A shelf of suitcases, each standing on its board.
void Suitcases(Canvas& c, const Area& row, int index, const ObjectPaint&) {
    for (int i = 0, x = row.x + 2; x + 14 <= row.x + row.w; ++i, x += 17) {
        const int h = row.h - 8 + (i + index) % 2 * 3;
        Suitcase(c, {x, row.y + row.h - h - 2, 14, h}, Goods(i * 5 + index * 3 + 2), false);
    }
}

// The low counter of a glass case, 76 pixels wide: its dark cabinet from the front, closed from behind. The
// case is the area from `glassTop` down to the counter.
Area GlassCaseCounter(Canvas& c, const ObjectPaint& p, int glassTop) {
    const int w = 76;
    const Area counter{kCx - (w + kDepth) / 2, 62, w, kGround - 62};
    OwnBox(c, counter, p);
    if (p.back)
        ClosedFace(c, counter, p);
    else
        c.FillRect(counter.x + 4, counter.y + 6, w - 8, counter.h - 10, p.dark);
    return {counter.x, glassTop, w, counter.y - glassTop};
}

// The watch counter: a low counter with a glass top, wrist watches laid out on pale cushions in it.
BodyTop PaintWatchCounter(Canvas& c, const ObjectPaint& p) {
    const Area glass = GlassCaseCounter(c, p, 44);
    const int w = glass.w;
    c.FillRect(glass.x + 2, glass.y + 2, w - 4, glass.h - 2, 0xFFF0E6D0u);
    for (int i = 0; i < 5; ++i) {
        const int cx = glass.x + 9 + i * 14, cy = glass.y + glass.h / 2 + 1;
        const uint32_t strap = i % 2 == 0 ? 0xFF6A4020u : kMetal;
        c.FillRect(cx - 2, glass.y + 3, 5, glass.h - 4, strap);
        Clock(c, cx, cy, 5, i % 3 == 0 ? 0xFFD4A830u : 0xFFB0B4BCu);
    }
    Box(c, glass, kGlass, 0x40E8F8FFu, 0x50A0C8E0u);
    c.FrameRect(glass.x, glass.y, glass.w, glass.h, 1, kWhite);
    // From behind, the watches are seen through the glass as from the front.
    BodyTop top = TopOf(glass);
    top.ownBack = p.back;
    return top;
}

// The clock tower: a tall case clock, its face at the top and its pendulum swinging behind a window. It is
// narrow on a footprint of two tiles by two, so it stands in the footprint's middle, which lies a tile's
// half height (18 pixels) further back than a single tile's, not on its front corner.
BodyTop PaintClockTower(Canvas& c, const ObjectPaint& p) {
    const int w = 30, x = kCx - (w + kDepth) / 2, top = 8, ground = kGround - 18;
    OwnBox(c, {x - 4, ground - 8, w + 8, 8}, p, 8);  // the plinth
    const Area trunk{x + 3, 36, w - 6, ground - 8 - 36};
    OwnBox(c, trunk, p, 8);
    const Area hood{x, top, w, 30};
    OwnBox(c, hood, p, 8);
    c.FillTriangle({x - 2, top}, {x + w + 2, top}, {x + w / 2, top - 8}, p.dark);
    Clock(c, x + w / 2, top + 15, 12, 0xFFD4A830u);
    for (const Point& d : {Point{0, -1}, Point{1, 0}, Point{0, 1}, Point{-1, 0}})
        c.FillRect(x + w / 2 + d.x * 8 - 1, top + 15 + d.y * 8 - 1, 2, 2, kInk);
    const Area window{trunk.x + 4, trunk.y + 4, trunk.w - 8, trunk.h - 7};
    c.FillRect(window.x, window.y, window.w, window.h, 0xFF2A2226u);
    const int swing = p.step < 0 ? 0 : (p.step % 4 == 1 ? 3 : p.step % 4 == 3 ? -3 : 0);
    const int bobX = window.x + window.w / 2 + swing, bobY = window.y + window.h - 6;
    c.Line(window.x + window.w / 2, window.y, bobX, bobY, 0xFFD4A830u);
    c.FillEllipse(bobX, bobY, 4, 4, 0xFFD4A830u);
    c.FillRect(window.x, window.y, window.w, window.h, 0x30C8ECFFu);
    return TopOf(hood);
}

// The jewel counter: a low counter with a glass case on it, gems on dark velvet twinkling inside.
BodyTop PaintJewelCase(Canvas& c, const ObjectPaint& p) {
    const Area glass = GlassCaseCounter(c, p, 38);
    const int w = glass.w;
    c.FillRect(glass.x + 2, glass.y + glass.h - 8, w - 4, 8, 0xFF3A1E4Au);  // the velvet
    constexpr uint32_t kGems[] = {0xFF60E8F8u, 0xFFE03050u, 0xFF30C070u, kWhite, 0xFF9050E0u};
    for (int i = 0; i < 6; ++i) {
        const int gx = glass.x + 8 + i * 12, gy = glass.y + glass.h - 9;
        const uint32_t gem = kGems[i % 5];
        c.FillTriangle({gx - 4, gy}, {gx + 4, gy}, {gx, gy + 6}, Shade(gem, 170));
        c.FillTriangle({gx - 4, gy}, {gx + 4, gy}, {gx, gy - 4}, gem);
        c.FillRect(gx - 1, gy - 2, 2, 1, kWhite);
    }
    for (int i = 0; i < 9; ++i)
        c.FillRect(glass.x + 10 + i * 6, glass.y + 6 + std::abs(4 - i), 2, 2, 0xFFE8C040u);
    Box(c, glass, kGlass, 0x40E8F8FFu, 0x50A0C8E0u);
    c.FrameRect(glass.x, glass.y, glass.w, glass.h, 1, kWhite);
    // The twinkles move from gem to gem as the frames go.
    const int step = std::max(p.step, 0);
    for (int k = 0; k < 2; ++k)
        Sparkle(c, glass.x + 8 + ((step + k * 3) % 6) * 12, glass.y + glass.h - 12 - k * 4, 4, kWhite);
    // From behind, the gems are seen through the glass as from the front.
    BodyTop top = TopOf(glass);
    top.ownBack = p.back;
    return top;
}

// A suitcase standing on its wheels, its pulled-out handle above it.
void Suitcase(Canvas& c, const Area& a, uint32_t colour, bool handle) {
    if (handle) {
        c.FillRect(a.x + 3, a.y - 8, 1, 8, kMetal);
        c.FillRect(a.x + a.w - 4, a.y - 8, 1, 8, kMetal);
        c.FillRect(a.x + 2, a.y - 10, a.w - 4, 2, kInk);
    } else {
        c.FrameRect(a.x + a.w / 2 - 4, a.y - 4, 8, 5, 2, kInk);
    }
    ToneBox(c, a, colour, 4);
    for (int k = 1; k < 4; ++k) c.FillRect(a.x + k * a.w / 4, a.y + 2, 1, a.h - 4, Shade(colour, 170));
    c.FillRect(a.x + 1, a.y + a.h, 3, 2, kInk);
    c.FillRect(a.x + a.w - 4, a.y + a.h, 3, 2, kInk);
}

// The luggage display: a riser in the stand's colour with small cases on it, big suitcases in front.
BodyTop PaintLuggage(Canvas& c, const ObjectPaint& p) {
    const int w = 56 + 8 * std::clamp(p.variant, 1, 3), x = kCx - (w + kDepth) / 2;
    const Area riser{x + 6, 44, w - 6, 34};
    OwnBox(c, riser, p);
    c.FillRect(riser.x + 3, riser.y + 6, riser.w - 6, 2, p.light);
    for (int i = 0, bx = riser.x + 4; bx + 14 <= riser.x + riser.w; ++i, bx += 18)
        Suitcase(c, {bx, riser.y - 12, 14, 10}, Goods(i * 3 + 4), false);
    OwnBox(c, {x - 2, kGround - 6, w + 4, 6}, p, 6);
    for (int i = 0, bx = x + 2; bx + 15 <= x + w; ++i, bx += 19)
        Suitcase(c, {bx, kGround - 34 + (i % 2) * 4, 15, 26 - (i % 2) * 4}, Goods(i * 5 + 1), true);
    return TopOf(riser);
}

// The magazine stand: three tiers of covers, each tier lower and nearer, between two posts.
BodyTop PaintMagazineStand(Canvas& c, const ObjectPaint& p) {
    const int w = 56, x = kCx - (w + kDepth) / 2;
    c.FillRect(x, 22, 4, kGround - 22, p.colour);
    c.FillRect(x + w - 4, 22, 4, kGround - 22, p.colour);
    Box(c, {x, 20, w, 4}, p.colour, p.light, p.dark);
    for (int tier = 0; tier < 3; ++tier) {
        const int ledge = 42 + tier * 20;
        for (int i = 0; i < 4; ++i) {
            const int cx = x + 5 + i * 12 + (tier % 2) * 3;
            const uint32_t cover = Goods(i * 3 + tier * 2 + 1);
            c.FillRect(cx, ledge - 18, 11, 18, cover);
            c.FillRect(cx + 1, ledge - 16, 9, 3, kWhite);  // the title
            c.FillEllipse(cx + 5, ledge - 7, 3, 3, Shade(cover, 60));
        }
        Box(c, {x + 2, ledge, w - 4, 3}, p.colour, p.light, p.dark, 6);
    }
    return TopOf({x, 20, w, 4});
}

// The sunglasses stand: a tall board on a foot, a mirror at its top and rows of sunglasses.
BodyTop PaintSunglassStand(Canvas& c, const ObjectPaint& p) {
    const int w = 36, x = kCx - (w + kDepth) / 2;
    OwnBox(c, {x - 6, kGround - 6, w + 12, 6}, p, 8);
    c.FillRect(kCx - 3, 70, 5, kGround - 76, kMetal);
    const Area board{x, 14, w, 58};
    Box(c, board, 0xFFE8E2D4u, kWhite, 0xFFA8A294u, 6);
    c.FillRect(board.x + 3, board.y + 3, w - 6, 10, 0xFFA8D8F0u);  // the mirror
    c.Line(board.x + 6, board.y + 11, board.x + 13, board.y + 4, kWhite);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col) {
            const int cx = board.x + 10 + col * 16, cy = board.y + 22 + row * 10;
            const uint32_t lens = row % 2 == col % 2 ? kInk : Goods(row * 2 + col + 1);
            c.Line(cx - 8, cy - 2, cx + 8, cy - 2, kInk);
            c.FillEllipse(cx - 4, cy, 3, 3, lens);
            c.FillEllipse(cx + 4, cy, 3, 3, lens);
            c.FillRect(cx - 5, cy - 1, 1, 1, kWhite);
            c.FillRect(cx + 3, cy - 1, 1, 1, kWhite);
        }
    return TopOf(board);
}

// Garments on a rail.

void Shirt(Canvas& c, int cx, int top, uint32_t colour) {
    c.FillTriangle({cx - 5, top}, {cx - 10, top + 7}, {cx - 5, top + 9}, colour);
    c.FillTriangle({cx + 5, top}, {cx + 10, top + 7}, {cx + 5, top + 9}, colour);
    c.FillRect(cx - 5, top, 11, 22, colour);
    c.FillEllipse(cx, top, 2, 2, Shade(colour, 70));
}
void Dress(Canvas& c, int cx, int top, uint32_t colour) {
    c.FillRect(cx - 3, top, 7, 10, colour);
    c.FillTriangle({cx - 3, top + 10}, {cx + 3, top + 10}, {cx - 9, top + 34}, colour);
    c.FillTriangle({cx + 3, top + 10}, {cx + 9, top + 34}, {cx - 9, top + 34}, colour);
    c.FillRect(cx - 3, top + 9, 7, 2, Shade(colour, 150));
}

// A rail of garments `width` wide with `bars` rails one above the other, the garments hanging from each.
BodyTop PaintRack(Canvas& c, const ObjectPaint& p, bool dresses, int width, int bars) {
    constexpr int kBarGap = 36;
    const int w = width, x = kCx - (w + kDepth) / 2, rail = bars > 1 ? 6 : 20;
    c.FillRect(x, rail, 3, kGround - 6 - rail, kMetal);
    c.FillRect(x + w - 3, rail, 3, kGround - 6 - rail, kMetal);
    OwnBox(c, {x - 2, kGround - 7, w + 4, 7}, p);
    const int step = dresses ? 13 : 12;
    for (int bar = 0; bar < bars; ++bar) {
        const int y = rail + bar * kBarGap;
        Box(c, {x, y, w, 3}, kMetal, 0xFF6A707Cu, kMetal, 6);
        for (int i = 0, cx = x + 10; cx + 6 <= x + w; ++i, cx += step) {
            // Every third garment is in the rack's own colour, every third in its light: the paint shows on
            // them.
            const int k = i + bar;
            const uint32_t colour = k % 3 == 0   ? p.colour
                                    : k % 3 == 1 ? p.light
                                                 : Goods(k * 2 + (dresses ? 4 : 0));
            c.Line(cx, y + 3, cx, y + 5, kMetal);
            c.Line(cx - 5, y + 8, cx, y + 5, kMetal);
            c.Line(cx + 5, y + 8, cx, y + 5, kMetal);
            if (dresses)
                Dress(c, cx, y + 7, colour);
            else
                Shirt(c, cx, y + 7, colour);
        }
    }
    // Below a single rail, a shelf of folded clothes up to the hems: the middle of the rail, where a player
    // clicks it, is then something to click rather than the floor seen through it.
    if (bars == 1) {
        const int shelf = kGround - 7 - 10, layers = dresses ? 2 : 3;
        Box(c, {x, shelf, w, 3}, kMetal, 0xFF6A707Cu, kMetal, 6);
        for (int i = 0, sx = x + 5; sx + 10 <= x + w - 4; ++i, sx += 13)
            for (int layer = 0; layer < layers; ++layer) {
                const uint32_t colour = Goods(i * 3 + layer + 1);
                c.FillRect(sx, shelf - 5 * (layer + 1), 10, 5, colour);
                c.FillRect(sx, shelf - 5 * (layer + 1), 10, 1, Shade(colour, 300));
            }
    }
    return {rail, x + 2, x + w - 2};
}

// A gown down to the floor: a fitted bodice, a sash and a skirt flaring out to its hem at `hem`.
void Gown(Canvas& c, int cx, int top, int hem, uint32_t colour) {
    c.FillRect(cx - 3, top, 7, 11, colour);
    c.FillTriangle({cx - 3, top + 11}, {cx + 3, top + 11}, {cx - 11, hem}, colour);
    c.FillTriangle({cx + 3, top + 11}, {cx + 11, hem}, {cx - 11, hem}, colour);
    c.FillRect(cx - 4, top + 10, 9, 2, Shade(colour, 300));         // the sash
    c.Line(cx + 2, top + 14, cx + 7, hem - 1, Shade(colour, 160));  // a fold
}

// A dress form on its pole and feet standing on `floor`, wearing a gown; its shoulders and neck knob in
// `form`.
void DressForm(Canvas& c, int cx, int top, int floor, uint32_t gown, uint32_t form) {
    c.FillRect(cx - 1, top + 28, 3, floor - 3 - top - 28, kMetal);
    Stroke(c, cx, floor - 3, cx - 8, floor, 0, kMetal);
    Stroke(c, cx, floor - 3, cx + 8, floor, 0, kMetal);
    c.FillRect(cx - 1, top - 4, 3, 4, form);  // the neck knob
    c.FillEllipse(cx, top + 2, 7, 3, form);   // the shoulders
    Gown(c, cx, top + 2, top + 44, gown);
}

// The fashion rail is a rail of dresses over folded clothes; the designer rail a brass rail of long gowns
// with a dress form at its end; the couture rail a dais of dress forms in gowns under a brass arch.
BodyTop PaintFashionRack(Canvas& c, const ObjectPaint& p) {
    constexpr uint32_t kBrass = 0xFFC8A040u;
    if (p.variant == 2) {
        constexpr int w = 52;
        const int x = kCx - 12 - (w + kDepth) / 2, rail = 16;
        c.FillRect(x, rail, 3, kGround - 6 - rail, kBrass);
        c.FillRect(x + w - 3, rail, 3, kGround - 6 - rail, Shade(kBrass, 170));
        OwnBox(c, {x - 2, kGround - 7, w + 4, 7}, p);
        Box(c, {x, rail, w, 3}, kBrass, Shade(kBrass, 300), Shade(kBrass, 170), 6);
        for (int i = 0, cx = x + 10; cx + 6 <= x + w; ++i, cx += 11) {
            const uint32_t colour = i % 3 == 0 ? p.colour : i % 3 == 1 ? p.light : Goods(i * 2 + 4);
            c.Line(cx, rail + 3, cx, rail + 5, kBrass);
            c.Line(cx - 5, rail + 8, cx, rail + 5, kBrass);
            c.Line(cx + 5, rail + 8, cx, rail + 5, kBrass);
            Gown(c, cx, rail + 7, kGround - 9, colour);
        }
        DressForm(c, x + w + 16, 30, kGround - 1, p.colour, 0xFFE8DCC4u);
        return {rail, x + 2, x + w - 2};
    }
    if (p.variant >= 3) {
        // The dais: a low step in the rail's own colour across the footprint, the arch and the middle form
        // over its middle.
        const Area dais{kCx - 48, kGround - 8, 86, 8};
        const int mid = dais.x + (dais.w + kDepth) / 2 - 1, r = 37, archTop = 10;
        Stroke(c, mid - r, dais.y, mid - r, archTop + 14, 1, kBrass);
        Stroke(c, mid + r, dais.y, mid + r, archTop + 14, 1, kBrass);
        for (int k = 0; k < 8; ++k) {
            const Point a = kCircle16[8 + k], b = kCircle16[(9 + k) % 16];
            Stroke(c, mid + a.x * r / 100, archTop + 14 + a.y * 14 / 100, mid + b.x * r / 100,
                   archTop + 14 + b.y * 14 / 100, 1, kBrass);
        }
        OwnBox(c, dais, p);
        for (int k = -1; k <= 1; ++k)
            DressForm(c, mid + k * 24, 30 - (k == 0) * 6, dais.y - 1,
                      k == 0  ? p.colour
                      : k < 0 ? p.light
                              : Goods(6),
                      0xFFE8DCC4u);
        return {archTop, mid - 14, mid + 14};
    }
    return PaintRack(c, p, true, 64, 1);
}

// The clothes rails look what their names say: the plain one, the long one across its whole footprint with
// more shirts, the tall one with a second rail of shirts above the first.
BodyTop PaintClothesRack(Canvas& c, const ObjectPaint& p) {
    switch (p.variant) {
        case 2:
            return PaintRack(c, p, false, 100, 1);
        case 3:
            return PaintRack(c, p, false, 80, 2);
        default:
            return PaintRack(c, p, false, 64, 1);
    }
}

// The walls: the grand shelf of each family, a tall panel in the object's colour across its three tiles
// with a cornice over it, showing its goods as that family's shop shows its best.
constexpr int kWallW = 88, kWallTop = 14;
Area PaintWallPanel(Canvas& c, const ObjectPaint& p) {
    const Area board{kCx - (kWallW + kDepth) / 2, kWallTop, kWallW, kGround - kWallTop};
    OwnBox(c, board, p);
    Box(c, {board.x - 2, board.y - 3, board.w + 4, 4}, p.dark, p.light, p.dark, kDepth);
    c.FillRect(board.x, kGround - 4, board.w, 4, p.dark);  // the plinth
    const Area inside{board.x + 4, board.y + 4, board.w - 8, board.h - 10};
    c.FillRect(inside.x, inside.y, inside.w, inside.h, kShelfBack);
    return inside;
}
// A board across a wall at `y`, in the wall's colour.
void WallBoard(Canvas& c, const Area& inside, int y, const ObjectPaint& p) {
    c.FillRect(inside.x, y, inside.w, 3, p.colour);
    c.FillRect(inside.x, y, inside.w, 1, p.light);
}

// The book wall: books from the cornice to the plinth, the middle board showing covers face out, and a
// library ladder leaning on it.
BodyTop PaintBookWall(Canvas& c, const ObjectPaint& p) {
    const Area in = PaintWallPanel(c, p);
    constexpr int kRows = 5;
    const int rowH = in.h / kRows;
    for (int r = 0; r < kRows; ++r) {
        const Area row{in.x + 1, in.y + r * rowH + 1, in.w - 2, rowH - 4};
        if (r == 2) {  // covers face out, each on a little stand
            for (int i = 0, x = row.x + 2; x + 11 <= row.x + row.w; ++i, x += 14) {
                const uint32_t cover = Goods(i * 3 + 1);
                c.FillRect(x, row.y + 1, 11, row.h - 1, cover);
                c.FillRect(x + 2, row.y + 3, 7, 2, kWhite);  // the title
                c.FillRect(x + 2, row.y + 7, 7, 4, Shade(cover, 170));
                c.FillRect(x, row.y + 1, 1, row.h - 1, Shade(cover, 140));
            }
        } else {
            Books(c, row, r, p);
        }
        WallBoard(c, in, in.y + (r + 1) * rowH - 3, p);
    }
    // The ladder: two rails and their rungs, hooked on the cornice, its foot on wheels.
    constexpr uint32_t kOak = 0xFF9A6A3Au;
    const int topX = in.x + in.w - 26, footX = in.x + in.w - 10;
    Stroke(c, topX, kWallTop - 2, footX, kGround - 2, 1, kOak);
    Stroke(c, topX + 12, kWallTop - 2, footX + 12, kGround - 2, 1, kOak);
    for (int y = kWallTop + 8; y < kGround - 4; y += 9) {
        const int dx = (footX - topX) * (y - kWallTop + 2) / (kGround - kWallTop);
        c.FillRect(topX + dx, y, 13, 2, Shade(kOak, 140));
    }
    for (const int x : {footX, footX + 12}) c.FillEllipse(x, kGround - 1, 2, 2, kInk);
    return TopOf({in.x - 4, kWallTop - 3, kWallW, 4});
}

// The shoe wall: shoes shown one by one on small slanted ledges in rows up the wall, and a fitting stool
// before it.
BodyTop PaintShoeWall(Canvas& c, const ObjectPaint& p) {
    const Area in = PaintWallPanel(c, p);
    constexpr int kRows = 4, kCols = 5;
    const int rowH = (in.h - 12) / kRows, colW = in.w / kCols;
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col) {
            const int x = in.x + col * colW + 2, floor = in.y + (r + 1) * rowH;
            Shoe(c, x + 1, floor - 1, Goods(r * 4 + col * 3 + 2), (r + col) % 4 == 3);
            Stroke(c, x - 1, floor + 1, x + colW - 4, floor - 2, 0, p.dark);  // the ledge
        }
    // The stool: a padded seat on four legs.
    const Area seat{in.x + 16, kGround - 14, 40, 5};
    for (const int lx : {seat.x + 2, seat.x + seat.w - 4}) c.FillRect(lx, seat.y + 5, 2, 9, kMetal);
    ToneBox(c, seat, 0xFF8A2E3Au, 6);
    c.FillRect(seat.x, seat.y, seat.w, 1, 0xFFC04858u);
    return TopOf({in.x - 4, kWallTop - 3, kWallW, 4});
}

// A toy in its box, seen through the box's window: a doll, a robot or a car, by `kind`.
void BoxedToy(Canvas& c, const Area& b, int kind) {
    constexpr uint32_t kBoxes[] = {0xFFE04890u, 0xFF3A6FD0u, 0xFFE8C040u};
    const uint32_t box = kBoxes[kind % 3];
    ToneBox(c, b, box, 3);
    const Area win{b.x + 2, b.y + 4, b.w - 4, b.h - 7};
    c.FillRect(win.x, win.y, win.w, win.h, 0xFFF4F0FAu);
    const int cx = win.x + win.w / 2, floor = win.y + win.h;
    switch (kind % 3) {
        case 0:  // a doll
            c.FillEllipse(cx, floor - 5, 3, 5, 0xFFD83060u);
            c.FillEllipse(cx, win.y + 4, 3, 3, 0xFFF0C8A0u);
            c.FillRect(cx - 3, win.y + 1, 7, 2, 0xFFE8C040u);
            break;
        case 1:  // a robot
            c.FillRect(cx - 3, win.y + 2, 6, 4, 0xFFB0B4BCu);
            c.FillRect(cx - 2, win.y + 3, 1, 1, 0xFFD83030u);
            c.FillRect(cx + 1, win.y + 3, 1, 1, 0xFFD83030u);
            c.FillRect(cx - 4, win.y + 7, 8, floor - win.y - 7, 0xFF8A9098u);
            break;
        default:  // a car
            c.FillRect(cx - 5, floor - 6, 10, 4, 0xFFD83030u);
            c.FillRect(cx - 3, floor - 9, 6, 3, 0xFFD83030u);
            c.FillEllipse(cx - 3, floor - 2, 1, 1, kInk);
            c.FillEllipse(cx + 3, floor - 2, 1, 1, kInk);
            break;
    }
    c.FillRect(win.x, win.y, 2, win.h, 0x90FFFFFFu);   // the window's shine
    c.FillRect(b.x + 2, b.y + 1, b.w - 4, 2, kWhite);  // the name on the box
}
// The toy wall: boxed dolls, robots and cars on its boards, a kite pinned over them, and a rocking horse
// before it.
BodyTop PaintToyWall(Canvas& c, const ObjectPaint& p) {
    const Area in = PaintWallPanel(c, p);
    // The kite, its tail waving across the top.
    const int kx = in.x + 14, ky = in.y + 9;
    c.FillTriangle({kx, ky - 7}, {kx - 6, ky}, {kx + 6, ky}, 0xFFD83030u);
    c.FillTriangle({kx, ky + 9}, {kx - 6, ky}, {kx + 6, ky}, 0xFFE8C040u);
    for (int k = 0; k < 5; ++k) c.FillRect(kx + 4 + k * 6, ky + 9 + (k % 2) * 2, 4, 2, Goods(k + 2));
    constexpr int kBoardA = 40, kBoardB = 62;
    for (int i = 0, x = in.x + 44; x + 12 <= in.x + in.w; ++i, x += 14)
        BoxedToy(c, {x, kBoardA - 19, 12, 19}, i);
    WallBoard(c, in, kBoardA, p);
    for (int i = 0, x = in.x + 2; x + 12 <= in.x + in.w; ++i, x += 14)
        BoxedToy(c, {x, kBoardB - 19, 12, 19}, i + 1);
    WallBoard(c, in, kBoardB, p);
    // The rocking horse on its rockers, before the wall.
    constexpr uint32_t kHorse = 0xFFC08A50u, kMane = 0xFF4A2A14u, kRocker = 0xFFB03020u;
    const int hx = in.x + 30, hy = kGround - 14;
    Stroke(c, hx - 20, hy + 6, hx - 10, hy + 11, 1, kRocker);
    Stroke(c, hx - 10, hy + 11, hx + 10, hy + 11, 1, kRocker);
    Stroke(c, hx + 10, hy + 11, hx + 20, hy + 6, 1, kRocker);
    for (const int lx : {hx - 12, hx - 8, hx + 7, hx + 11}) c.FillRect(lx, hy, 2, 9, kHorse);
    c.FillEllipse(hx, hy - 2, 14, 5, kHorse);
    c.FillRect(hx + 9, hy - 14, 6, 12, kHorse);
    c.FillEllipse(hx + 16, hy - 13, 6, 3, kHorse);
    c.FillRect(hx + 8, hy - 15, 2, 10, kMane);
    c.FillRect(hx - 15, hy - 4, 3, 8, kMane);  // the tail
    c.FillRect(hx + 16, hy - 14, 1, 1, kInk);
    c.FillRect(hx - 3, hy - 7, 8, 3, 0xFFD83030u);  // the saddle
    return TopOf({in.x - 4, kWallTop - 3, kWallW, 4});
}

// The luggage wall: holdalls on its top board, briefcases on the next, and big cases on wheels before it.
BodyTop PaintLuggageWall(Canvas& c, const ObjectPaint& p) {
    const Area in = PaintWallPanel(c, p);
    constexpr int kBoardA = 34, kBoardB = 54;
    for (int i = 0, x = in.x + 2; x + 24 <= in.x + in.w; ++i, x += 27) {  // holdalls with their straps
        const uint32_t bag = Goods(i * 3 + 5);
        c.FillEllipse(x + 12, kBoardA - 7, 12, 7, bag);
        c.FillRect(x + 1, kBoardA - 8, 23, 1, Shade(bag, 160));  // the zip
        Ring(c, x + 12, kBoardA - 13, 7, 6, 1, kInk);
        c.FillRect(x + 2, kBoardA - 7, 3, 7, Shade(bag, 150));
        c.FillRect(x + 20, kBoardA - 7, 3, 7, Shade(bag, 150));
    }
    WallBoard(c, in, kBoardA, p);
    for (int i = 0, x = in.x + 3; x + 18 <= in.x + in.w; ++i, x += 20) {  // briefcases
        const uint32_t leather = i % 2 == 0 ? 0xFF6A3A1Cu : 0xFF2A2226u;
        c.FrameRect(x + 6, kBoardB - 17, 6, 4, 1, kInk);
        ToneBox(c, {x, kBoardB - 14, 18, 14}, leather, 3);
        c.FillRect(x + 4, kBoardB - 11, 2, 2, 0xFFD4A830u);
        c.FillRect(x + 12, kBoardB - 11, 2, 2, 0xFFD4A830u);
    }
    WallBoard(c, in, kBoardB, p);
    for (int i = 0, bx = in.x - 2; bx + 17 <= in.x + in.w + 4; ++i, bx += 20)
        Suitcase(c, {bx, kGround - 30 + (i % 2) * 4, 17, 26 - (i % 2) * 4}, Goods(i * 5 + 1), true);
    return TopOf({in.x - 4, kWallTop - 3, kWallW, 4});
}

// The sports corner: a basketball hoop over the wall, skis standing in their rack, dumbbells on a stand
// and a cage of balls.
BodyTop PaintSportsCorner(Canvas& c, const ObjectPaint& p) {
    const Area in = PaintWallPanel(c, p);
    // The hoop: a backboard with its square, the ring and the net.
    const Area backboard{in.x + 8, in.y + 2, 34, 22};
    c.FillRect(backboard.x, backboard.y, backboard.w, backboard.h, kWhite);
    c.FrameRect(backboard.x, backboard.y, backboard.w, backboard.h, 1, kInk);
    c.FrameRect(backboard.x + 11, backboard.y + 9, 12, 9, 1, 0xFFD83030u);
    const int ringX = backboard.x + backboard.w / 2, ringY = backboard.y + backboard.h;
    for (int k = 0; k < 4; ++k) c.Line(ringX - 7 + k * 4, ringY, ringX - 4 + k * 2, ringY + 10, kWhite);
    c.Line(ringX - 5, ringY + 5, ringX + 5, ringY + 5, kWhite);
    Ring(c, ringX, ringY, 9, 3, 2, 0xFFE07020u);
    // The skis, in pairs, standing in their rack at the right.
    for (int k = 0; k < 3; ++k) {
        const int x = in.x + in.w - 32 + k * 10;
        const uint32_t ski = Goods(k * 4 + 3);
        for (int s = 0; s < 2; ++s) {
            c.FillRect(x + s * 4, in.y + 6 + k * 3, 3, kGround - 8 - in.y - 6 - k * 3, ski);
            c.FillEllipse(x + s * 4 + 1, in.y + 6 + k * 3, 1, 2, ski);
        }
        c.FillRect(x, in.y + 40, 7, 2, kInk);  // the binding
    }
    c.FillRect(in.x + in.w - 34, kGround - 18, 32, 3, kMetal);
    // The dumbbells on their stand.
    const int standY = 52;
    c.FillRect(in.x + 6, standY, 36, 2, kMetal);
    for (int k = 0; k < 3; ++k) {
        const int x = in.x + 8 + k * 12;
        c.FillRect(x + 2, standY - 4, 6, 2, kMetal);
        c.FillRect(x, standY - 6, 3, 6, kInk);
        c.FillRect(x + 7, standY - 6, 3, 6, kInk);
    }
    // The cage of balls at its foot.
    const Area cage{in.x + 2, kGround - 24, 46, 20};
    for (int k = 0; k < 8; ++k)
        c.FillEllipse(cage.x + 6 + (k % 4) * 11, cage.y + 6 + (k / 4) * 8, 5, 5,
                      k % 3 == 0   ? kWhite
                      : k % 3 == 1 ? 0xFFE07020u
                                   : 0xFFC8E040u);
    for (int x = cage.x; x <= cage.x + cage.w; x += 5) c.FillRect(x, cage.y, 1, cage.h, kMetal);
    c.FrameRect(cage.x, cage.y, cage.w + 1, cage.h, 1, kMetal);
    return TopOf({in.x - 4, kWallTop - 3, kWallW, 4});
}

// A guitar hanging by its neck: its body, its sound hole and strings, its head on the hook.
void Guitar(Canvas& c, int cx, int top, uint32_t colour) {
    c.FillRect(cx - 1, top, 3, 20, 0xFF4A2A14u);  // the neck
    c.FillRect(cx - 2, top - 3, 5, 4, kInk);      // the head
    c.FillEllipse(cx, top + 22, 6, 5, colour);
    c.FillEllipse(cx, top + 31, 8, 7, colour);
    c.FillEllipse(cx, top + 26, 2, 2, kInk);
    c.FillRect(cx, top, 1, 34, 0xC0F0F0F0u);
    c.FillRect(cx - 3, top + 34, 7, 2, kInk);  // the bridge
}
// The music corner: guitars hanging on the wall, and before it an amplifier and a keyboard on its stand.
BodyTop PaintMusicCorner(Canvas& c, const ObjectPaint& p) {
    const Area in = PaintWallPanel(c, p);
    constexpr uint32_t kGuitars[] = {0xFFD83030u, 0xFFE8A040u, 0xFF3A6FD0u, 0xFF2A2226u};
    for (int k = 0; k < 4; ++k) {
        const int cx = in.x + 11 + k * 20;
        c.FillRect(cx - 3, in.y + 2, 7, 2, kMetal);  // the hook
        Guitar(c, cx, in.y + 6 + (k % 2) * 3, kGuitars[k]);
    }
    // The amplifier: a dark box with its grille and knobs.
    const Area amp{in.x + in.w - 30, kGround - 26, 28, 24};
    ToneBox(c, amp, 0xFF2A2A30u, 6);
    c.FillRect(amp.x + 3, amp.y + 7, amp.w - 6, amp.h - 10, 0xFF4A4A52u);
    for (int y = amp.y + 9; y < amp.y + amp.h - 3; y += 3)
        c.FillRect(amp.x + 3, y, amp.w - 6, 1, 0xFF1C1C22u);
    for (int k = 0; k < 4; ++k) c.FillRect(amp.x + 4 + k * 6, amp.y + 3, 2, 2, 0xFFD4A830u);
    // The keyboard on its crossed stand.
    const Area keys{in.x + 2, kGround - 22, 48, 6};
    Stroke(c, keys.x + 8, keys.y + 6, keys.x + 30, kGround - 1, 0, kMetal);
    Stroke(c, keys.x + 30, keys.y + 6, keys.x + 8, kGround - 1, 0, kMetal);
    ToneBox(c, keys, 0xFF2A2A30u, 4);
    c.FillRect(keys.x + 2, keys.y + 2, keys.w - 4, 4, kWhite);
    for (int x = keys.x + 4; x < keys.x + keys.w - 3; x += 4)
        if ((x / 4) % 7 != 2 && (x / 4) % 7 != 6) c.FillRect(x, keys.y + 2, 2, 2, kInk);
    return TopOf({in.x - 4, kWallTop - 3, kWallW, 4});
}

// One hat with its brim on `floor`: a top hat, a bowler or a sun hat by `kind`, in `colour` with a band.
void Hat(Canvas& c, int cx, int floor, int kind, uint32_t colour, uint32_t band) {
    switch (kind % 3) {
        case 0:  // a top hat
            c.FillRect(cx - 5, floor - 14, 10, 12, colour);
            c.FillEllipse(cx, floor - 14, 5, 2, Shade(colour, 140));
            break;
        case 1:  // a bowler
            c.FillEllipse(cx, floor - 5, 6, 7, colour);
            break;
        default:  // a sun hat
            c.FillEllipse(cx, floor - 5, 5, 5, colour);
            break;
    }
    c.FillEllipse(cx, floor - 2, 9, 2, colour);
    c.FillRect(cx - 5, floor - 6, 10, 2, band);
}

// The hat stand: a turned pole on a round foot, in the stand's colour, with hats hung on the tips of its
// pegs and one on its crown; from behind it looks as it does from the front.
BodyTop PaintHatStand(Canvas& c, const ObjectPaint& p) {
    constexpr int kTop = 22;
    c.FillEllipse(kCx, kGround - 3, 18, 5, p.dark);  // the foot
    c.FillEllipse(kCx, kGround - 5, 16, 4, p.colour);
    c.FillRect(kCx - 2, kTop, 5, kGround - 5 - kTop, p.colour);
    c.FillRect(kCx + 1, kTop, 2, kGround - 5 - kTop, p.dark);
    c.FillRect(kCx - 2, kTop, 1, kGround - 5 - kTop, p.light);
    // Pegs out of the pole at two heights, a hat on each tip.
    struct Peg {
        int dx, y, kind;
    };
    constexpr Peg kPegs[] = {{-18, 36, 2}, {18, 40, 1}, {-16, 58, 1}, {17, 62, 2}};
    for (int k = 0; k < 4; ++k) {
        const Peg& g = kPegs[k];
        Stroke(c, kCx, g.y + 6, kCx + g.dx * 3 / 4, g.y + 1, 0, p.dark);
        Hat(c, kCx + g.dx, g.y + 1, g.kind, Goods(k * 3 + 1), Goods(k * 3 + 4));
    }
    Hat(c, kCx, kTop + 2, 0, kInk, 0xFFD83030u);  // the top hat on its crown
    BodyTop top{kTop - 12, kCx - 8, kCx + 8};
    top.ownBack = p.back;
    return top;
}

// The hat wall: a pegboard of hats in rows up the wall, a row of hats on milliner's heads on its board, and
// hat boxes before it.
BodyTop PaintHatWall(Canvas& c, const ObjectPaint& p) {
    const Area in = PaintWallPanel(c, p);
    c.FillRect(in.x, in.y, in.w, 28, 0xFFC8B090u);  // the pegboard
    for (int y = in.y + 3; y < in.y + 28; y += 5)
        for (int x = in.x + 3; x < in.x + in.w - 2; x += 5) c.FillRect(x, y, 1, 1, 0xFF8A7658u);
    for (int r = 0; r < 2; ++r)
        for (int i = 0, cx = in.x + 10 + r * 9; cx + 9 <= in.x + in.w; ++i, cx += 18) {
            c.FillRect(cx - 1, in.y + 1 + r * 13, 2, 2, kInk);  // the peg
            Hat(c, cx, in.y + 13 + r * 13, i + r * 2, Goods(i * 3 + r * 5 + 2), Goods(i * 3 + r * 5 + 6));
        }
    // The heads: pale forms on necks along a board, each wearing a hat.
    constexpr int kBoard = 72;
    constexpr uint32_t kForm = 0xFFF0E2C8u;
    for (int i = 0, cx = in.x + 10; cx + 9 <= in.x + in.w; ++i, cx += 17) {
        c.FillRect(cx - 2, kBoard - 6, 5, 6, Shade(kForm, 200));
        c.FillEllipse(cx, kBoard - 13, 6, 8, kForm);
        c.FillEllipse(cx + 3, kBoard - 12, 2, 5, Shade(kForm, 220));
        Hat(c, cx, kBoard - 16, 1 + i % 2, Goods(i * 5 + 3), Goods(i * 5 + 7));  // bowlers and sun hats
    }
    WallBoard(c, in, kBoard, p);
    // Two round hat boxes on the floor before it, each with a lid and a cord to carry it by.
    constexpr uint32_t kBoxes[] = {0xFF2A3A6Au, 0xFFB02838u};
    for (int k = 0; k < 2; ++k) {
        const int bx = in.x + in.w - 34 + k * 22, y = kGround - 2 - k * 2;
        c.FillEllipse(bx, y, 10, 3, Shade(kBoxes[k], 170));
        c.FillRect(bx - 10, y - 9, 21, 9, kBoxes[k]);
        c.FillRect(bx - 10, y - 9, 21, 3, Shade(kBoxes[k], 160));  // the lid's rim
        c.FillEllipse(bx, y - 9, 10, 3, Shade(kBoxes[k], 300));
        Ring(c, bx, y - 13, 5, 4, 1, kInk);
    }
    return TopOf({in.x - 4, kWallTop - 3, kWallW, 4});
}

struct FamilyPainter {
    const char* family;
    BodyPainter paint;
};
constexpr FamilyPainter kFamilies[] = {
    {"store_boot",
     [](Canvas& c, const ObjectPaint& p) {
         return p.variant == 2   ? PaintShoeCubbies(c, p)
                : p.variant == 3 ? PaintShoeWall(c, p)
                                 : PaintShelf(c, {3, 24, Shoes, nullptr}, p);
     }},
    {"store_hat",
     [](Canvas& c, const ObjectPaint& p) {
         return p.variant == 2   ? PaintShelf(c, {3, 34, Hats, HatOnTop}, p)
                : p.variant == 3 ? PaintHatWall(c, p)
                                 : PaintHatStand(c, p);
     }},
    {"store_book",
     [](Canvas& c, const ObjectPaint& p) {
         return p.variant == 2   ? PaintBookCase(c, {4, 20, Books, nullptr}, p)
                : p.variant == 3 ? PaintBookWall(c, p)
                                 : PaintShelf(c, {4, 20, Books, nullptr}, p);
     }},
    {"store_toy",
     [](Canvas& c, const ObjectPaint& p) {
         return p.variant == 2   ? PaintToyBins(c, p)
                : p.variant == 3 ? PaintToyWall(c, p)
                                 : PaintShelf(c, {3, 36, Toys, TeddyOnTop}, p);
     }},
    {"store_sport",
     [](Canvas& c, const ObjectPaint& p) {
         return p.variant == 2   ? PaintSportsWall(c, p)
                : p.variant == 3 ? PaintSportsCorner(c, p)
                                 : PaintShelf(c, {3, 36, Balls, RacketOnTop}, p);
     }},
    {"store_clock",
     [](Canvas& c, const ObjectPaint& p) {
         switch (p.variant) {
             case 2:
                 return PaintWatchCounter(c, p);
             case 3:
                 return PaintClockTower(c, p);
             default:
                 return PaintShelf(c, {2, 44, Clocks, BigClock}, p);
         }
     }},
    {"music",
     [](Canvas& c, const ObjectPaint& p) {
         return p.variant == 2   ? PaintRecordCrates(c, p)
                : p.variant == 3 ? PaintMusicCorner(c, p)
                                 : PaintShelf(c, {2, 40, Records, Disc}, p);
     }},
    {"outdoor",
     [](Canvas& c, const ObjectPaint& p) {
         return PaintShelf(c, {2, 44, CampingGear, Tent}, p);
     }},
    {"store_diamond", PaintJewelCase},
    {"magazine", PaintMagazineStand},
    {"sunglass", PaintSunglassStand},
    {"suitcase",
     [](Canvas& c, const ObjectPaint& p) {
         return p.variant == 2   ? PaintShelf(c, {2, 30, Suitcases, nullptr}, p)
                : p.variant == 3 ? PaintLuggageWall(c, p)
                                 : PaintLuggage(c, p);
     }},
    {"store_clothes", PaintClothesRack},
    {"store_fashion", PaintFashionRack},
};

}  // namespace

BodyPainter ShelfPainter(std::string_view family) {
    for (const FamilyPainter& f : kFamilies)
        if (family == f.family) return f.paint;
    return nullptr;
}

BodyTop PaintPlainShelf(Canvas& c, const ObjectPaint& p) {
    return PaintShelf(c, {3, 24, Books, nullptr}, p);
}

}  // namespace mkdata::kit
