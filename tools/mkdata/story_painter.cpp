#include "mkdata/story_painter.h"

#include <algorithm>
#include <cstdint>

#include "mkdata/paint_kit.h"

namespace mkdata {
namespace {

constexpr uint32_t kInk = 0xFF1E2E4Cu;  // outlines and the dark band
constexpr uint32_t kCardRim = 0xFF7FA6D9u;
// The "Go!" sign's board: near black, so the sign's small light letters stand out.
constexpr uint32_t kSignBoard = 0xFF0E1018u;
constexpr int kPavementTop = 440, kRoadTop = 470;

// A light card with a soft shadow, a little larger than the text box it carries. A card over the dark band
// ends above `bottom`, so that the band does not cut off its lower rim.
void Card(Canvas& c, const Area& box, int bottom = 1 << 20) {
    constexpr int kMargin = 6;
    const int x = box.x - kMargin, y = box.y - kMargin, w = box.w + 2 * kMargin;
    const int h = std::min(box.h + 2 * kMargin, bottom - y);
    c.FillRect(x + 4, y + 5, w, std::min(h, bottom - y - 5), 0x40000000u);
    c.FillRect(x, y, w, h, kCardRim);
    c.FillRect(x + 2, y + 2, w - 4, h - 4, kLightPanel);
}

// A thick line, for arms and poles.
void ThickLine(Canvas& c, int x0, int y0, int x1, int y1, int thickness, uint32_t colour) {
    for (int d = -thickness / 2; d <= thickness / 2; ++d) {
        c.Line(x0 + d, y0, x1 + d, y1, colour);
        c.Line(x0, y0 + d, x1, y1 + d, colour);
    }
}

struct Shop {
    int x, w;
    uint32_t wall, awning;
};

// One shop: a facade with a cornice, a striped awning, a window with a glint and a door. An empty shop's
// window is bare glass; an open one's is lit and full of goods on shelves.
void PaintShop(Canvas& c, const Shop& s, bool open) {
    constexpr int kTop = 235;
    const int bottom = kPavementTop;
    c.FillRect(s.x, kTop, s.w, bottom - kTop, s.wall);
    c.FillRect(s.x - 3, kTop - 8, s.w + 6, 12, Shade(s.wall, 150));  // the cornice
    c.FillRect(s.x, kTop + 4, s.w, 3, Shade(s.wall, 120));
    // The awning: stripes of its colour and white, a little wider than the shop below it.
    const int awningTop = kTop + 30, awningBottom = kTop + 56;
    for (int x = s.x - 6, k = 0; x < s.x + s.w + 6; x += 12, ++k) {
        const uint32_t stripe = k % 2 == 0 ? s.awning : 0xFFF8F4EAu;
        const int right = std::min(x + 12, s.x + s.w + 6);
        c.FillTriangle({x, awningTop}, {right, awningTop}, {right + 3, awningBottom}, stripe);
        c.FillTriangle({x, awningTop}, {right + 3, awningBottom}, {x + 3, awningBottom}, stripe);
    }
    for (int x = s.x - 3; x < s.x + s.w + 9; x += 12)
        c.FillEllipse(x + 6, awningBottom, 6, 4, s.awning);  // its scalloped edge
    // The window, empty: pale glass with two light streaks.
    const int winX = s.x + 10, winY = awningBottom + 12, winW = s.w * 58 / 100, winH = bottom - winY - 22;
    c.FillRect(winX - 3, winY - 3, winW + 6, winH + 6, Shade(s.wall, 130));
    if (open) {
        c.Gradient(winX, winY, winW, winH, 0xFFFFF1B8u, 0xFFF2C96Au);
        static constexpr uint32_t kGoods[] = {0xFFD23C3Cu, 0xFF2E86DEu, 0xFF3C8C4Au, 0xFF8E44ADu, 0xFFE07A2Eu};
        for (int y = winY + 22, row = 0; y < winY + winH - 4; y += 26, ++row) {
            c.FillRect(winX + 4, y, winW - 8, 3, 0xFF8A5A30u);  // a shelf
            for (int x = winX + 8, k = row; x + 9 < winX + winW - 6; x += 13, ++k)
                c.FillRect(x, y - 14 + (k % 3) * 2, 9, 14 - (k % 3) * 2, kGoods[k % 5]);
        }
    } else {
        c.Gradient(winX, winY, winW, winH, 0xFFDDEBF3u, 0xFFB7CCDAu);
    }
    for (int k = 0; k < 2; ++k) {
        const int x0 = winX + 10 + k * 16;
        c.FillTriangle({x0, winY + winH - 6}, {x0 + 8, winY + winH - 6}, {x0 + 34, winY + 6}, 0x70FFFFFFu);
        c.FillTriangle({x0, winY + winH - 6}, {x0 + 34, winY + 6}, {x0 + 26, winY + 6}, 0x70FFFFFFu);
    }
    c.FillRect(winX - 6, winY + winH + 3, winW + 12, 5, Shade(s.wall, 150));  // the sill
    // The door, with its knob and a small window.
    const int doorX = winX + winW + 12, doorW = s.x + s.w - 10 - doorX, doorY = winY + 4;
    c.FillRect(doorX - 3, doorY - 3, doorW + 6, bottom - doorY + 3, Shade(s.wall, 130));
    c.FillRect(doorX, doorY, doorW, bottom - doorY, 0xFF6A4424u);
    c.FillRect(doorX + 5, doorY + 8, doorW - 10, 30, open ? 0xFFFFE9A0u : 0xFFB7CCDAu);
    c.FillEllipse(doorX + doorW - 7, doorY + (bottom - doorY) / 2 + 10, 3, 3, 0xFFE6C15Au);
}

}  // namespace

// The shopkeeper, standing with her feet at (cx, feet) and pointing up to her left with her right arm.
void PaintShopkeeper(Canvas& c, int cx, int feet) {
    constexpr uint32_t kSkin = 0xFFF0C8A0u, kHair = 0xFF6B3A1Eu, kDress = 0xFFC0506Eu, kShoes = 0xFF2A2A2Au;
    c.FillEllipse(cx, feet + 2, 42, 7, 0x40000000u);  // her shadow
    c.FillRect(cx - 14, feet - 58, 9, 56, kSkin);     // legs
    c.FillRect(cx + 5, feet - 58, 9, 56, kSkin);
    c.FillRect(cx - 17, feet - 6, 14, 7, kShoes);
    c.FillRect(cx + 4, feet - 6, 14, 7, kShoes);
    c.FillTriangle({cx, feet - 170}, {cx - 44, feet - 52}, {cx + 44, feet - 52}, kDress);  // the dress
    c.FillRect(cx - 20, feet - 172, 40, 60, kDress);
    c.FillRect(cx - 20, feet - 120, 40, 5, Shade(kDress, 140));  // a belt
    // The left arm hangs; the right one points up at the shops.
    ThickLine(c, cx - 20, feet - 166, cx - 34, feet - 100, 9, kDress);
    c.FillEllipse(cx - 35, feet - 96, 6, 6, kSkin);
    ThickLine(c, cx + 18, feet - 164, cx + 62, feet - 190, 9, kDress);
    ThickLine(c, cx + 60, feet - 189, cx + 82, feet - 203, 6, kSkin);
    c.FillEllipse(cx + 84, feet - 204, 5, 5, kSkin);
    // The head: hair behind, the face, hair over the brow, eyes and a smile.
    const int hy = feet - 196;
    c.FillEllipse(cx, hy + 6, 27, 34, kHair);
    c.FillRect(cx - 27, hy + 6, 54, 42, kHair);
    c.FillRect(cx - 7, hy + 18, 14, 14, kSkin);  // the neck
    c.FillEllipse(cx, hy, 21, 25, kSkin);
    c.FillEllipse(cx, hy - 18, 23, 11, kHair);
    c.FillEllipse(cx - 8, hy - 2, 3, 3, kInk);
    c.FillEllipse(cx + 8, hy - 2, 3, 3, kInk);
    c.Line(cx - 8, hy + 10, cx - 3, hy + 13, 0xFF9A3A3Au);
    c.Line(cx - 3, hy + 13, cx + 3, hy + 13, 0xFF9A3A3Au);
    c.Line(cx + 3, hy + 13, cx + 8, hy + 10, 0xFF9A3A3Au);
}

void PaintStandingShopkeeper(Canvas& c) {
    c.Fill(kTransparent);
    PaintShopkeeper(c, c.Width() / 2 - 10, c.Height() - 16);
}

namespace {

// A street lamp on the pavement whose arm carries the "Go!" sign on two short chains.
void PaintSignPole(Canvas& c) {
    const Area& sign = kIntroGoSign;
    const int poleX = sign.x + sign.w + 16, armY = sign.y - 14;
    constexpr uint32_t kIron = 0xFF2C3440u;
    ThickLine(c, poleX, armY - 10, poleX, kPavementTop + 14, 6, kIron);
    c.FillRect(poleX - 8, kPavementTop + 8, 17, 8, kIron);
    ThickLine(c, sign.x + 4, armY, poleX, armY, 4, kIron);
    c.FillEllipse(poleX, armY - 16, 9, 8, 0xFFF2D27Au);  // the lamp
    c.FillRect(poleX - 10, armY - 26, 21, 5, kIron);
    for (int x : {sign.x + 14, sign.x + sign.w - 14}) c.Line(x, armY, x, sign.y, kIron);
    c.FillRect(sign.x, sign.y, sign.w, sign.h, kSignBoard);
    c.FrameRect(sign.x, sign.y, sign.w, sign.h, 2, kCardRim);
}

// A customer walking by with a shopping bag: a figure of the game's customers, larger.
void PaintCustomer(Canvas& c, int cx, int feet, uint32_t clothes, uint32_t hair, uint32_t bag, bool dress) {
    constexpr uint32_t kSkin = 0xFFF0C8A0u;
    c.FillEllipse(cx, feet + 2, 20, 4, 0x40000000u);
    c.FillRect(cx - 8, feet - 34, 6, 34, 0xFF303030u);
    c.FillRect(cx + 2, feet - 34, 6, 34, 0xFF303030u);
    if (dress)
        c.FillTriangle({cx, feet - 92}, {cx - 20, feet - 30}, {cx + 20, feet - 30}, clothes);
    else
        c.FillRect(cx - 13, feet - 86, 26, 54, clothes);
    c.FillEllipse(cx, feet - 100, 11, 12, kSkin);
    c.FillEllipse(cx, feet - 108, 12, 6, hair);
    c.FillRect(cx - 5, feet - 102, 2, 2, kInk);  // eyes
    c.FillRect(cx + 3, feet - 102, 2, 2, kInk);
    // The bag at the hand, with its handles.
    c.FrameRect(cx + 13, feet - 58, 10, 9, 2, Shade(bag, 140));
    c.FillRect(cx + 10, feet - 50, 17, 20, bag);
    c.FillRect(cx + 10, feet - 43, 17, 4, kLightPanel);
}

// A firework burst: rays from its middle in its colour, and a bright core.
void PaintBurst(Canvas& c, int cx, int cy, int r, uint32_t colour) {
    for (int k = 0; k < 16; ++k) {
        static constexpr int kDx[16] = {100, 92, 71, 38, 0, -38, -71, -92, -100, -92, -71, -38, 0, 38, 71, 92};
        const int dx = kDx[k], dy = kDx[(k + 12) % 16];
        c.Line(cx + dx * r / 300, cy + dy * r / 300, cx + dx * r / 100, cy + dy * r / 100, colour);
        c.FillEllipse(cx + dx * r / 100, cy + dy * r / 100, 2, 2, colour);
    }
    c.FillEllipse(cx, cy, 3, 3, 0xFFFFFFF0u);
}

// The roofs of the town behind the street, in one colour.
void TownBehind(Canvas& c, uint32_t colour) {
    for (int x = 150, k = 0; x < c.Width(); x += 70, ++k) c.FillRect(x, 160 + (k * 37) % 50, 62, 100, colour);
}

// The pavement with its joints and kerb, then the road down to `roadBottom`.
void PavementAndRoad(Canvas& c, int roadBottom) {
    const int w = c.Width();
    c.FillRect(0, kPavementTop, w, kRoadTop - kPavementTop, 0xFFC8C2B4u);
    for (int x = 0; x < w; x += 40) c.FillRect(x, kPavementTop, 1, kRoadTop - kPavementTop, 0x30000000u);
    c.FillRect(0, kRoadTop - 4, w, 4, 0xFF9A9488u);
    c.FillRect(0, kRoadTop, w, roadBottom - kRoadTop, 0xFF55585Eu);
}

// The dark band along the bottom for a screen's white line.
void DarkBand(Canvas& c, int top) {
    c.FillRect(0, top, c.Width(), c.Height() - top, kInk);
    c.FillRect(0, top, c.Width(), 3, kCardRim);
}

// The five lit shops of the won campaign and the main menu.
constexpr Shop kOpenShops[] = {{30, 146, 0xFFB5523Bu, 0xFFD23C3Cu},
                               {182, 146, 0xFF2E8B8Bu, 0xFF1F6F9Fu},
                               {334, 150, 0xFFD9A441u, 0xFF3C8C4Au},
                               {490, 150, 0xFF7D4E8Cu, 0xFFE07A2Eu},
                               {646, 154, 0xFF3F6FB5u, 0xFFD23C3Cu}};

}  // namespace

void PaintIntroStory(Canvas& c) {
    const int w = c.Width();
    // The sky, a few clouds and the roofs of the town behind.
    c.Gradient(0, 0, w, kPavementTop, 0xFFAFCFEAu, 0xFFF2EAD6u);
    for (const Point& cloud : {Point{90, 60}, Point{470, 40}, Point{610, 120}, Point{300, 190}}) {
        c.FillEllipse(cloud.x, cloud.y, 46, 16, 0xC0FFFFFFu);
        c.FillEllipse(cloud.x + 26, cloud.y - 10, 28, 14, 0xC0FFFFFFu);
    }
    TownBehind(c, 0xFFC9D3DCu);
    // The four empty shops.
    const Shop shops[] = {{182, 146, 0xFFB5523Bu, 0xFFD23C3Cu},
                          {334, 150, 0xFF2E8B8Bu, 0xFF1F6F9Fu},
                          {490, 150, 0xFFD9A441u, 0xFF3C8C4Au},
                          {646, 154, 0xFF7D4E8Cu, 0xFFE07A2Eu}};
    for (const Shop& s : shops) PaintShop(c, s, false);
    // The pavement, the kerb and the road with its middle line.
    PavementAndRoad(c, kIntroDarkBandTop);
    for (int x = 10; x < w; x += 60) c.FillRect(x, 508, 34, 4, 0xFFE8E2C8u);
    PaintSignPole(c);
    PaintShopkeeper(c, 96, 462);
    // The cards the story is written on, over everything.
    Card(c, kIntroFirstLine);
    Card(c, kIntroColumn);
    Card(c, kIntroLastLine, kIntroDarkBandTop - 1);
    DarkBand(c, kIntroDarkBandTop);  // for the white "click" line
}


void PaintWonStory(Canvas& c) {
    const int w = c.Width();
    // A dusk sky with fireworks over the roofs of the town.
    c.Gradient(0, 0, w, kPavementTop, 0xFF2B3A67u, 0xFFF3B27Au);
    PaintBurst(c, 120, 90, 60, 0xFFFFD24Au);
    PaintBurst(c, 300, 60, 45, 0xFFFF6B8Au);
    PaintBurst(c, 230, 170, 38, 0xFF7CE0F0u);
    PaintBurst(c, 420, 120, 30, 0xFFB8F27Au);
    TownBehind(c, 0xFF6E6A86u);
    for (const Shop& s : kOpenShops) PaintShop(c, s, true);
    // Bunting along the shops' tops.
    static constexpr uint32_t kFlags[] = {0xFFD23C3Cu, 0xFFFFD24Au, 0xFF2E86DEu, 0xFF3C8C4Au};
    c.Line(0, 222, w, 222, 0xFF404040u);
    for (int x = 4, k = 0; x + 14 < w; x += 22, ++k)
        c.FillTriangle({x, 223}, {x + 14, 223}, {x + 7, 238}, kFlags[k % 4]);
    PavementAndRoad(c, kWonDarkBandTop);
    // Customers on the pavement with what they bought.
    PaintCustomer(c, 150, 462, 0xFF8E44ADu, 0xFF6B3A1Eu, 0xFFC0392Bu, true);
    PaintCustomer(c, 300, 458, 0xFF2E86DEu, 0xFF202020u, 0xFF16A085u, false);
    PaintCustomer(c, 470, 464, 0xFFE07A2Eu, 0xFFD9A441u, 0xFFC0392Bu, true);
    PaintCustomer(c, 640, 460, 0xFF3C8C4Au, 0xFF6B3A1Eu, 0xFF16A085u, false);
    Card(c, kWonStory);
    Card(c, kWonTitle, kWonDarkBandTop - 1);
    DarkBand(c, kWonDarkBandTop);
}

void PaintNightStreet(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Gradient(0, 0, w, kPavementTop, 0xFF0B1430u, 0xFF2A2F55u);
    for (int k = 0; k < 60; ++k) {  // stars, scattered by a fixed rule
        const int x = (k * 137 + 29) % w, y = (k * 71 + 13) % 200;
        c.FillRect(x, y, k % 7 == 0 ? 2 : 1, k % 7 == 0 ? 2 : 1, 0xC0FFFFF0u);
    }
    c.FillEllipse(680, 80, 30, 30, 0xFFF4ECC8u);  // the moon
    c.FillEllipse(694, 70, 26, 26, 0xFF141C3Cu);
    TownBehind(c, 0xFF222846u);
    // The same shops as by day, the first one reaching the left edge so the sky ends at their cornices.
    const Shop shops[] = {{3, 170, 0xFFB5523Bu, 0xFFD23C3Cu},
                          {176, 150, 0xFF2E8B8Bu, 0xFF1F6F9Fu},
                          {326, 158, 0xFFD9A441u, 0xFF3C8C4Au},
                          {484, 158, 0xFF7D4E8Cu, 0xFFE07A2Eu},
                          {642, 155, 0xFF3F6FB5u, 0xFFD23C3Cu}};
    for (const Shop& s : shops) PaintShop(c, s, true);
    PavementAndRoad(c, h);
    for (int x = 10; x < w; x += 60) c.FillRect(x, 528, 34, 4, 0xFFE8E2C8u);
    // Night falls over the street: everything below the sky dims, and the lamps throw pools of light. They
    // stand near the edges, clear of the title's logo and the main menu's buttons in the middle and of the
    // free-play card and its heading on the right: a lamp in the middle touched the logo and peeked out
    // between the buttons, and one on the right between the card and its heading.
    for (int y = 224; y < h; ++y)
        for (int x = 0; x < w; ++x) c.Blend(x, y, 0xB00B1430u);
    for (int x : {60, w - 60}) {
        c.FillEllipse(x, kRoadTop - 6, 60, 12, 0x28FFE9A0u);
        c.FillRect(x - 2, 300, 4, kRoadTop - 300, 0xFF1A1E2Cu);
        c.FillEllipse(x, 296, 8, 7, 0xFFFFE9A0u);
    }
}

}  // namespace mkdata
