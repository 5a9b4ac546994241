#include "mkdata/street_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mkdata/paint_kit.h"

namespace mkdata {
namespace {

bool Starts(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The number at the end of a piece's name ("env_tree07" gives 7), 1 when there is none.
int NumberOf(std::string_view name) {
    size_t at = name.size();
    while (at > 0 && name[at - 1] >= '0' && name[at - 1] <= '9') --at;
    return at < name.size() ? std::max(1, std::atoi(std::string(name.substr(at)).c_str())) : 1;
}

// A light mottle that varies by a whole-number seed, so neighbouring patches differ a little.
uint32_t Mottle(uint32_t colour, int seed) {
    const int k = (seed * 2654435761u) >> 28;  // 0..15
    return Shade(colour, 236 + k * 3);
}

void GroundShadow(Canvas& c, int cx, int cy, int rx) {
    c.FillEllipse(cx, cy, rx, std::max(2, rx / 3), 0x50000000u);
}

// A tile-shaped road or pavement piece (58 x 36).
void PaintRoadTile(Canvas& c, int number) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kTransparent);
    switch (number) {
        case 3:  // paving slabs: four to a tile
            c.FillDiamond(0, 0, w, h, 0xFFB9B3A6u);
            c.Line(w / 4, h / 4, w * 3 / 4, h * 3 / 4, 0x40000000u);
            c.Line(w / 4, h * 3 / 4, w * 3 / 4, h / 4, 0x40000000u);
            break;
        case 4:  // grass
        case 5:
            c.FillDiamond(0, 0, w, h, number == 4 ? 0xFF5E9E4Au : 0xFF68A852u);
            if (number == 5)
                for (int k = 0; k < 5; ++k)
                    c.FillEllipse(w / 3 + (k * 7) % (w / 3), h / 3 + (k * 5) % (h / 3), 1, 1,
                                  k % 2 ? 0xFFF2E05Au : 0xFFF07AA0u);
            break;
        default: {  // asphalt; 2 with the lane line along the road, which runs up-right past the shop's door
            c.FillDiamond(0, 0, w, h, 0xFF55585Eu);
            if (number == 2) {
                const double dx = 29.0, dy = -18.0, len = std::sqrt(dx * dx + dy * dy);
                const int x0 = w / 2 + static_cast<int>(dx / len * 7), y0 = h / 2 + static_cast<int>(dy / len * 7);
                const int x1 = w / 2 - static_cast<int>(dx / len * 7), y1 = h / 2 - static_cast<int>(dy / len * 7);
                for (int t = -1; t <= 1; ++t) c.Line(x0, y0 + t, x1, y1 + t, 0xFFE8E2C8u);
            }
            break;
        }
    }
}

// A tree (64 x 96) whose trunk stands at the picture's bottom middle: round, a fir, autumn or in blossom.
void PaintTree(Canvas& c, int number) {
    const int w = c.Width(), h = c.Height(), cx = w / 2;
    c.Fill(kTransparent);
    GroundShadow(c, cx, h - 5, w / 3);
    const uint32_t trunk = 0xFF6A4424u;
    switch (number % 4) {
        case 1: {  // a fir: three stacked triangles
            c.FillRect(cx - 3, h - 20, 6, 16, trunk);
            const uint32_t needles = Mottle(0xFF2F6B3Cu, number);
            for (int k = 0; k < 3; ++k) {
                const int top = 8 + k * 20, bottom = top + 38;
                const int half = 14 + k * 6;
                c.FillTriangle({cx, top}, {cx - half, bottom}, {cx + half, bottom}, needles);
                c.FillTriangle({cx, top + 4}, {cx - half / 2, bottom - 6}, {cx, bottom - 6}, Shade(needles, 130));
            }
            break;
        }
        default: {  // a round crown: green, autumn orange or pink blossom
            static constexpr uint32_t kCrowns[] = {0xFF3F8F3Fu, 0, 0xFFD9822Bu, 0xFFE7A1C0u};
            const uint32_t crown = Mottle(kCrowns[number % 4], number);
            c.FillRect(cx - 4, h / 2, 8, h / 2 - 4, trunk);
            c.Line(cx, h / 2 + 10, cx - 10, h / 2 - 2, trunk);
            c.FillEllipse(cx - 10, h / 2 - 14, 18, 16, Shade(crown, 85));
            c.FillEllipse(cx + 10, h / 2 - 12, 18, 16, Shade(crown, 90));
            c.FillEllipse(cx, h / 2 - 26, 22, 20, crown);
            c.FillEllipse(cx - 6, h / 2 - 32, 10, 8, Shade(crown, 125));
            break;
        }
    }
}

// A street lamp (32 x 96): an iron post with a lit lantern.
void PaintLamp(Canvas& c, int number) {
    const int w = c.Width(), h = c.Height(), cx = w / 2;
    c.Fill(kTransparent);
    GroundShadow(c, cx, h - 4, 8);
    constexpr uint32_t kIron = 0xFF2C3440u;
    c.FillRect(cx - 5, h - 10, 10, 7, kIron);
    c.FillRect(cx - 2, 20, 4, h - 26, kIron);
    if (number % 2 == 0) {  // a crook over the street
        c.FillRect(cx - 2, 14, 12, 3, kIron);
        c.FillEllipse(cx + 9, 22, 5, 5, 0xFFFFE9A0u);
    } else {
        c.FillRect(cx - 7, 6, 14, 3, kIron);
        c.FillRect(cx - 6, 9, 12, 11, 0xFFFFE9A0u);
        c.FrameRect(cx - 6, 9, 12, 11, 1, kIron);
        c.FillTriangle({cx - 8, 6}, {cx + 8, 6}, {cx, 1}, kIron);
    }
}

// A park bench (64 x 64) along one of the grid's two axes: slats, a backrest and iron legs.
void PaintBench(Canvas& c, int number) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kTransparent);
    const bool rising = number % 2 == 1;  // runs up to the right
    const auto at = [&](double t, double lift) {
        const double x = 10 + t * (w - 20);
        const double y = rising ? h - 18 - t * (h - 30) * 0.55 : h - 18 - (1 - t) * (h - 30) * 0.55;
        return Point{static_cast<int>(x), static_cast<int>(y - lift)};
    };
    const uint32_t wood = number <= 4 ? 0xFFA0703Bu : 0xFF5E7FA0u, iron = 0xFF2C3440u;
    GroundShadow(c, w / 2, h - 14, w / 3);
    for (double t : {0.08, 0.92}) {
        const Point p = at(t, 0);
        c.FillRect(p.x - 1, p.y - 12, 3, 13, iron);
    }
    for (int k = 0; k < 3; ++k) {  // the seat's slats, then the backrest's
        const Point a = at(0.0, 12 + k * 2), b = at(1.0, 12 + k * 2);
        c.Line(a.x, a.y, b.x, b.y, k == 1 ? Shade(wood, 140) : wood);
    }
    for (int k = 0; k < 3; ++k) {
        const Point a = at(0.0, 20 + k * 4), b = at(1.0, 20 + k * 4);
        c.Line(a.x, a.y, b.x, b.y, wood);
        c.Line(a.x, a.y + 1, b.x, b.y + 1, wood);
    }
}

// A litter bin (64 x 64): a green drum with a lid.
void PaintBin(Canvas& c) {
    const int w = c.Width(), h = c.Height(), cx = w / 2;
    c.Fill(kTransparent);
    GroundShadow(c, cx, h - 6, 14);
    constexpr uint32_t kDrum = 0xFF2F6B4Au;
    c.FillRect(cx - 11, h - 38, 22, 32, kDrum);
    c.FillEllipse(cx, h - 6, 11, 4, kDrum);
    for (int x = cx - 7; x <= cx + 7; x += 7) c.FillRect(x, h - 34, 2, 26, Shade(kDrum, 130));
    c.FillEllipse(cx, h - 38, 13, 5, 0xFF3A3F46u);
}

// A short picket fence (64 x 64) along one of the grid's axes.
void PaintFence(Canvas& c, int number) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kTransparent);
    const bool rising = number % 2 == 1;
    const uint32_t wood = number <= 2 ? 0xFFF2ECE0u : 0xFF8B6B3Bu;
    const auto baseY = [&](int x) {
        const double t = static_cast<double>(x - 6) / (w - 12);
        return static_cast<int>(rising ? h - 10 - t * 28 : h - 38 + t * 28);
    };
    for (int x = 6; x <= w - 8; x += 7) c.FillRect(x, baseY(x) - 22, 4, 22, wood);
    for (int lift : {8, 16}) c.Line(6, baseY(6) - lift, w - 6, baseY(w - 6) - lift, Shade(wood, 140));
}

// A playground (64 x 64): a slide and a swing frame on a patch of sand.
void PaintPlayground(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kTransparent);
    c.FillDiamond(2, h - 30, w - 4, 28, 0xFFE3CF94u);
    c.Line(12, h - 16, 20, h - 46, 0xFFD23C3Cu);  // the swing frame
    c.Line(34, h - 16, 26, h - 46, 0xFFD23C3Cu);
    c.FillRect(18, h - 47, 11, 3, 0xFFD23C3Cu);
    c.Line(23, h - 44, 23, h - 26, 0xFF404040u);
    c.FillRect(20, h - 26, 7, 2, 0xFF2E86DEu);
    c.FillRect(44, h - 44, 3, 28, 0xFF2E86DEu);  // the slide
    c.FillTriangle({46, h - 44}, {58, h - 14}, {52, h - 14}, 0xFFF2C454u);
}

// A statue on a plinth (64 x 80): a figure, a bust or a column, in stone or bronze.
void PaintStatue(Canvas& c, int number) {
    const int w = c.Width(), h = c.Height(), cx = w / 2;
    c.Fill(kTransparent);
    GroundShadow(c, cx, h - 5, 20);
    const uint32_t stone = number % 3 == 0 ? 0xFFB08D57u : 0xFFC4C4CCu;  // bronze or stone
    c.FillRect(cx - 16, h - 26, 32, 22, 0xFF9A9AA2u);  // the plinth
    c.FillRect(cx - 18, h - 28, 36, 4, 0xFFB6B6BEu);
    switch (number % 3) {
        case 1:  // a standing figure
            c.FillRect(cx - 4, h - 46, 3, 18, stone);
            c.FillRect(cx + 1, h - 46, 3, 18, stone);
            c.FillRect(cx - 7, h - 66, 14, 22, stone);
            c.Line(cx + 7, h - 64, cx + 14, h - 76, stone);
            c.FillEllipse(cx, h - 72, 6, 6, stone);
            break;
        case 2:  // a bust
            c.FillEllipse(cx, h - 34, 13, 7, stone);
            c.FillEllipse(cx, h - 48, 9, 11, stone);
            break;
        default:  // a fluted column with a ball on top
            c.FillRect(cx - 6, h - 62, 12, 34, stone);
            for (int x = cx - 4; x <= cx + 2; x += 3) c.FillRect(x, h - 60, 1, 30, Shade(stone, 130));
            c.FillEllipse(cx, h - 66, 8, 8, stone);
            break;
    }
}

}  // namespace

void PaintStreetGround(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Grid coordinates in which tile centres lie on even numbers and tile edges on odd ones.
            const double u = (x - kStreetFrontX) / 29.0 + (y - kStreetFrontY) / 18.0;
            const double v = (x - kStreetFrontX) / 29.0 - (y - kStreetFrontY) / 18.0;
            const int tu = static_cast<int>(std::floor((u + 1) / 2)), tv = static_cast<int>(std::floor((v + 1) / 2));
            uint32_t colour = Mottle(0xFF5E9E4Au, tu * 31 + tv * 17);
            const double eu = std::abs(u - (2 * tu - 1)), ev = std::abs(v - (2 * tv - 1));
            if (eu < 0.05 || ev < 0.05 || std::abs(eu - 2) < 0.05 || std::abs(ev - 2) < 0.05)
                colour = Shade(colour, 215);
            c.Set(x, y, colour);
        }
}

void PaintEnvironmentPiece(Canvas& c, std::string_view name) {
    const int number = NumberOf(name);
    if (Starts(name, "env_road")) return PaintRoadTile(c, number);
    if (Starts(name, "env_tree")) return PaintTree(c, number);
    if (Starts(name, "env_lamp")) return PaintLamp(c, number);
    if (Starts(name, "env_bench")) return PaintBench(c, number);
    if (Starts(name, "env_bin")) return PaintBin(c);
    if (Starts(name, "env_fence")) return PaintFence(c, number);
    if (Starts(name, "env_playground")) return PaintPlayground(c);
    if (Starts(name, "env_statue")) return PaintStatue(c, number);
    // The shadow and anything else: a soft dark patch on the ground.
    c.Fill(kTransparent);
    GroundShadow(c, c.Width() / 2, c.Height() - 10, c.Width() / 3);
}

}  // namespace mkdata
