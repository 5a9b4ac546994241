// Where a scripted player puts what it buys: a floor tile with nothing on it or in front of it, none of its
// eight neighbours taken either, and away from the door, so a row of objects never walls off part of the
// shop.
#pragma once

#include <initializer_list>

#include "level/level.h"
#include "world/floor_tile.h"

namespace shop_plan {

inline bool Taken(const FloorTile* tile) {
    return tile && (tile->deviceId_ >= 0 || !tile->frontDeviceIds_.empty() || tile->entrance_ != 0);
}

inline bool StandsApart(const Level& level, TilePos at) {
    const FloorTile* tile = level.TileAt(at.x, at.y);
    if (!tile || Taken(tile)) return false;
    // The four tiles across the edges, then the four across the corners.
    for (int32_t direction = 0; direction < 4; ++direction) {
        const TilePos n = level.NeighbourCoords(direction, at.x, at.y);
        if (Taken(level.TileAt(n.x, n.y))) return false;
    }
    for (const TilePos n :
         {TilePos{at.x, at.y - 2}, TilePos{at.x, at.y + 2}, TilePos{at.x - 1, at.y}, TilePos{at.x + 1, at.y}})
        if (Taken(level.TileAt(n.x, n.y))) return false;
    return true;
}

}  // namespace shop_plan
