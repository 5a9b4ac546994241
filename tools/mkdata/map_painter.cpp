#include "mkdata/map_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mkdata {
namespace {

constexpr uint32_t kGrass = 0xFF8DB872u;
constexpr uint32_t kStreet = 0xFFA7A39Cu;
constexpr uint32_t kKerb = 0xFF8A867Fu;
constexpr uint32_t kWater = 0xFF5B9BD0u;
constexpr uint32_t kDeepWater = 0xFF4A86BCu;
constexpr uint32_t kBank = 0xFFCDBF97u;
constexpr uint32_t kTreeTop = 0xFF4F8C3Eu;
constexpr uint32_t kTreeDark = 0xFF3B6F2Eu;
constexpr uint32_t kPaving = 0xFFD9CFB8u;

// The town's street grid: streets every kBlockW across and kBlockH down, kStreetW wide.
constexpr int kBlockW = 100, kBlockH = 80, kStreetW = 12;

// A small fixed generator, so the map is the same picture every run.
struct Dice {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

// A line `radius` thick with round ends.
void Stroke(Canvas& c, int x0, int y0, int x1, int y1, int radius, uint32_t colour) {
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int s = 0; s <= steps; ++s) {
        const int x = x0 + (x1 - x0) * s / steps, y = y0 + (y1 - y0) * s / steps;
        c.FillEllipse(x, y, radius, radius, colour);
    }
}

void Polyline(Canvas& c, const std::vector<Point>& points, int radius, uint32_t colour) {
    for (size_t i = 1; i < points.size(); ++i)
        Stroke(c, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, radius, colour);
}

// A tree seen from above: a shadow, a round top and a light spot.
void Tree(Canvas& c, int x, int y, int r) {
    c.FillEllipse(x + 2, y + 3, r, r, 0x50203010u);
    c.FillEllipse(x, y, r, r, kTreeDark);
    c.FillEllipse(x - 1, y - 1, r - 2, r - 2, kTreeTop);
    c.FillEllipse(x - r / 3, y - r / 3, std::max(r / 3, 1), std::max(r / 3, 1), 0xFF6FAA58u);
}

// A house seen from above: a pitched roof, its ridge along the longer side, one half in shade.
void House(Canvas& c, int x, int y, int w, int h, uint32_t roof) {
    c.FillRect(x + 2, y + 3, w, h, 0x50202020u);
    c.FillRect(x, y, w, h, roof);
    if (w >= h) {
        c.FillRect(x, y + h / 2, w, h - h / 2, Shade(roof, 205));
        c.FillRect(x, y + h / 2 - 1, w, 2, Shade(roof, 150));
    } else {
        c.FillRect(x + w / 2, y, w - w / 2, h, Shade(roof, 205));
        c.FillRect(x + w / 2 - 1, y, 2, h, Shade(roof, 150));
    }
    c.FrameRect(x, y, w, h, 1, Shade(roof, 140));
}

// One block of the grid: houses along its edges round a garden with a tree or two.
void Block(Canvas& c, int x, int y, int w, int h, Dice& dice) {
    static constexpr uint32_t kRoofs[] = {0xFFB5553Fu, 0xFFC4764Au, 0xFF8E5A48u, 0xFF7C8794u,
                                          0xFFA8483Cu, 0xFFCB8E5Au, 0xFF6F6A78u, 0xFFB96A55u};
    c.FillRect(x, y, w, h, 0xFF9FC283u);  // the gardens
    constexpr int kDepth = 24;
    for (int hx = x + 2; hx < x + w - 14;) {
        const int hw = std::min(16 + dice.Below(14), x + w - 2 - hx);
        House(c, hx, y + 2, hw, kDepth, kRoofs[dice.Below(8)]);
        const int bw = std::min(16 + dice.Below(14), x + w - 2 - hx);
        House(c, hx, y + h - kDepth - 2, bw, kDepth, kRoofs[dice.Below(8)]);
        hx += std::min(hw, bw) + 2;
    }
    if (h - 2 * kDepth > 14) Tree(c, x + 12 + dice.Below(std::max(w - 24, 1)), y + h / 2, 6);
}

struct Box {
    int x0, y0, x1, y1;
    bool Touches(int x, int y, int w, int h) const { return x < x1 && x + w > x0 && y < y1 && y + h > y0; }
};

}  // namespace

void PaintStreetPlan(Canvas& c, const std::vector<std::pair<int, int>>& points) {
    const int w = c.Width(), h = c.Height();
    Dice dice{20261215u};
    c.Fill(kGrass);

    // What the town keeps free of houses: the river and its harbour, the park, the market square and the
    // boulevard's plaza (in an 800 x 600 picture; the map's panel covers it from y 466).
    const Box harbour{312, 132, 408, 214}, park{418, 58, 532, 198}, market{40, 292, 176, 364},
        plaza{566, 70, 640, 142};
    const auto sx = [w](int x) { return x * w / 800; };
    const auto sy = [h](int y) { return y * h / 600; };
    const Box freeOf[] = {harbour, park, market, plaza};
    // The river's and the boulevard's strips: a block beside one is cut back to its own side.
    const Box strips[] = {{266, 0, 338, 600}, {574, 0, 632, 600}};

    // Streets and blocks.
    for (int y = 0; y < h; y += kBlockH) c.FillRect(0, y, w, kStreetW, kStreet);
    for (int x = 0; x < w; x += kBlockW) c.FillRect(x, 0, kStreetW, h, kStreet);
    for (int by = kStreetW; by < h; by += kBlockH)
        for (int bx = kStreetW; bx < w; bx += kBlockW) {
            int x0 = bx + 3, x1 = bx + kBlockW - kStreetW - 3;
            const int y0 = by + 3, y1 = by + kBlockH - kStreetW - 3;
            for (const Box& strip : strips) {
                const int left = sx(strip.x0), right = sx(strip.x1);
                if (x0 >= right || x1 <= left) continue;
                if (x0 + x1 < left + right)
                    x1 = std::min(x1, left);
                else
                    x0 = std::max(x0, right);
            }
            bool clear = x1 - x0 >= 30;
            for (const Box& box : freeOf)
                clear = clear && !Box{sx(box.x0), sy(box.y0), sx(box.x1), sy(box.y1)}.Touches(x0, y0, x1 - x0,
                                                                                                y1 - y0);
            if (clear) Block(c, x0, y0, x1 - x0, y1 - y0, dice);
        }

    // The park: lawn, a path round a pond, trees along its edge.
    c.FillRect(sx(park.x0), sy(park.y0), sx(park.x1 - park.x0), sy(park.y1 - park.y0), 0xFF7FB464u);
    c.FrameRect(sx(park.x0), sy(park.y0), sx(park.x1 - park.x0), sy(park.y1 - park.y0), 3, 0xFF6A9A50u);
    c.FillEllipse(sx(475), sy(128), sx(40), sy(32), kPaving);
    c.FillEllipse(sx(475), sy(128), sx(34), sy(26), 0xFF7FB464u);
    c.FillEllipse(sx(475), sy(128), sx(18), sy(13), kWater);
    for (int k = 0; k < 9; ++k) {
        Tree(c, sx(428 + 12 * k), sy(70), 7);
        Tree(c, sx(428 + 12 * k), sy(186), 7);
    }
    for (int k = 1; k < 6; ++k) {
        Tree(c, sx(428), sy(70 + 20 * k), 7);
        Tree(c, sx(522), sy(70 + 20 * k), 7);
    }

    // The market square: paving with rows of striped stalls.
    c.FillRect(sx(market.x0), sy(market.y0), sx(market.x1 - market.x0), sy(market.y1 - market.y0), kPaving);
    static constexpr uint32_t kAwnings[] = {0xFFD8483Eu, 0xFF2E86DEu, 0xFF3C9C4Au, 0xFFE0A030u};
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 5; ++k) {
            const int x = sx(52 + 24 * k), y = sy(302 + 32 * row), sw = sx(18), sh = sy(18);
            c.FillRect(x + 2, y + 3, sw, sh, 0x50202020u);
            for (int s = 0; s < sw; s += 4)
                c.FillRect(x + s, y, std::min(2, sw - s), sh, kAwnings[(k + row) % 4]);
            for (int s = 2; s < sw; s += 4) c.FillRect(x + s, y, std::min(2, sw - s), sh, 0xFFF6F0E2u);
        }

    // The boulevard: a wide avenue down the town between rows of trees, round a plaza with a fountain.
    c.FillRect(sx(588), 0, sx(30), h, kStreet);
    c.FillRect(sx(602), 0, sx(2), h, 0xFFE8E4D8u);
    c.FillEllipse(sx(603), sy(106), sx(36), sy(36), kPaving);
    c.FillEllipse(sx(603), sy(106), sx(14), sy(14), 0xFFB8B0A0u);
    c.FillEllipse(sx(603), sy(106), sx(10), sy(10), kWater);
    for (int y = 8; y < 600; y += 18) {
        if (y > 62 && y < 150) continue;
        Tree(c, sx(582), sy(y), 5);
        Tree(c, sx(624), sy(y), 5);
    }

    // The river from the top of the map to the bottom, the harbour basin on its east bank with its piers
    // and boats.
    const std::vector<Point> river{{sx(318), -10}, {sx(312), sy(110)}, {sx(304), sy(240)},
                                   {sx(298), sy(360)}, {sx(290), sy(480)}, {sx(286), h + 10}};
    Polyline(c, river, sx(17), kBank);
    c.FillRect(sx(harbour.x0), sy(harbour.y0), sx(harbour.x1 - harbour.x0), sy(harbour.y1 - harbour.y0),
               kBank);
    Polyline(c, river, sx(13), kWater);
    c.FillRect(sx(harbour.x0), sy(harbour.y0 + 4), sx(harbour.x1 - harbour.x0 - 4),
               sy(harbour.y1 - harbour.y0 - 8), kWater);
    Polyline(c, river, sx(5), kDeepWater);
    // The town's streets cross it on bridges (the harbour's row ends at its quay).
    for (int y = 0; y < h; y += kBlockH) {
        if (y + kStreetW > sy(harbour.y0) && y < sy(harbour.y1)) continue;
        c.FillRect(sx(278), y, sx(50), kStreetW, kStreet);
        c.FillRect(sx(278), y - 1, sx(50), 2, 0xFF6E675Eu);
        c.FillRect(sx(278), y + kStreetW - 1, sx(50), 2, 0xFF6E675Eu);
    }
    for (int k = 0; k < 3; ++k) {
        const int px = sx(340 + 24 * k);
        c.FillRect(px, sy(harbour.y0 + 4), sx(5), sy(38), 0xFF8A6A48u);
        const int bx = px + sx(9), by = sy(harbour.y0 + 12 + 10 * k);
        c.FillEllipse(bx + sx(4), by + sy(10), sx(5), sy(11), k == 1 ? 0xFFE8E8E8u : 0xFFC84A3Au);
        c.FillEllipse(bx + sx(4), by + sy(10), sx(2), sy(5), 0xFF8A6A48u);
    }

    // The road the player follows, from the start through every level's point, with bridge rails where it
    // crosses the river.
    for (size_t i = 1; i < points.size(); ++i) {
        const auto [x0, y0] = points[i - 1];
        const auto [x1, y1] = points[i];
        Stroke(c, x0, y0, x1, y1, 8, 0xFF4E4C4Au);
    }
    for (size_t i = 1; i < points.size(); ++i) {
        const auto [x0, y0] = points[i - 1];
        const auto [x1, y1] = points[i];
        Stroke(c, x0, y0, x1, y1, 6, 0xFF66635Eu);
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 6;
        for (int s = 0; s < steps; s += 2)
            c.Line(x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps, x0 + (x1 - x0) * (s + 1) / steps,
                   y0 + (y1 - y0) * (s + 1) / steps, 0xFFF4F0E0u);
        const bool crossesRiver = std::min(x0, x1) < sx(300) && std::max(x0, x1) > sx(308);
        if (crossesRiver) {
            const double dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
            const double ux = dx / length, uy = dy / length;
            const int mx = sx(302), my = y0 + (y1 - y0) * (mx - x0) / (x1 - x0);
            for (int side : {-10, 10}) {
                const int ox = static_cast<int>(std::lround(-uy * side)), oy = static_cast<int>(std::lround(ux * side));
                const int ax = static_cast<int>(std::lround(ux * 24)), ay = static_cast<int>(std::lround(uy * 24));
                Stroke(c, mx + ox - ax, my + oy - ay, mx + ox + ax, my + oy + ay, 1, 0xFF5A4632u);
            }
        }
    }
    // Every level's point as one still to come: an empty socket, a pale ring round the road's dark. The game
    // lays the gold point of a level done over it, and the pawn's marker over the one to play now.
    for (const auto& [x, y] : points) {
        c.FillEllipse(x, y, 16, 16, 0xFF4E4C4Au);
        c.FillEllipse(x, y, 12, 12, 0xFFB8B4AAu);
        c.FillEllipse(x, y, 7, 7, 0xFF4E4C4Au);
    }
}

}  // namespace mkdata
