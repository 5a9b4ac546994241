// The street around the shop: the ground the shop stands on and the pieces a level's scenery sets on it
// (roads and pavements, trees, lamps, benches, bins, fences, a playground and statues).
#pragma once

#include <string_view>

#include "mkdata/canvas.h"

namespace mkdata {

// Where the street's grid lies in the level's 800 x 600 picture: the tile at step a along the up-left axis
// and b along the up-right axis from the shop's front corner has its centre here (the game centres the
// generated street's grid, whose size MakeStreet in layout_files.cpp sets, so; tiles are 58 x 36).
struct StreetPoint {
    int x, y;
};
inline constexpr int kStreetFrontX = 415, kStreetFrontY = 376;
inline constexpr StreetPoint StreetTileCentre(int a, int b) {
    return {kStreetFrontX + 29 * (b - a), kStreetFrontY - 18 * (a + b)};
}

// The level's base picture (800 x 600): a lawn of tile-shaped patches lined up with the street's grid.
void PaintStreetGround(Canvas& c);

// One environment picture, by its name without extension ("env_tree07"): its size is the canvas's.
void PaintEnvironmentPiece(Canvas& c, std::string_view name);

}  // namespace mkdata
