// Questions about the tiles around a footprint: whether a sprite standing on it covers a highlighted
// placement, and whether the tiles behind it are already in the painter's order.
#include <cmath>

#include "level/level.h"
#include "level/tile_size.h"
#include "world/floor_tile.h"

namespace {

// Direction 0 runs along a footprint's depth, direction 3 along its width.
constexpr int32_t kAlongDepth = kUpRight;
constexpr int32_t kAlongWidth = kUpLeft;

struct SpriteRect {
    float left, top, right, bottom;
    bool Holds(float px, float py) const { return px >= left && px <= right && py >= top && py <= bottom; }
};

}  // namespace

// 1 when a tile under the sprite rectangle (sx, sy, sw, sh) of an object or customer standing on the
// footprint (x, y, w, d) has its placement highlight set: the renderers then draw it see-through.
int32_t Level::IsSpriteOverFootprint(int32_t x, int32_t y, int32_t w, int32_t d, int32_t sx, int32_t sy,
                                     int32_t sw, int32_t sh) const {
    if (street_.frameHasNoHighlight) return 0;
    const float ownHeight = static_cast<float>(w - 1) * kHalfTileHeight + kTileHeight +
                            static_cast<float>(d - 1) * kHalfTileHeight;
    int32_t extra = static_cast<int32_t>(std::ceil((static_cast<float>(sh) - ownHeight) / kHalfTileHeight));
    if (extra < 0) extra = 0;
    const SpriteRect rect{static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sx + sw),
                          static_cast<float>(sy + sh)};
    const TilePos topLeft = ScreenToTile(D3DXVECTOR3(rect.left, rect.top, 0.0f));
    const TilePos topRight = ScreenToTile(D3DXVECTOR3(rect.right, rect.top, 0.0f));
    const auto underSprite = [&](const TilePos& p) {
        if (p == topLeft || p == topRight) return true;
        const FloorTile* tile = TileAt(p.x, p.y);
        if (!tile) return false;
        const float cx = tile->position_.x, cy = tile->position_.y;
        return rect.Holds(cx - kHalfTileWidth, cy) || rect.Holds(cx, cy - kHalfTileHeight) ||
               rect.Holds(cx + kHalfTileWidth, cy) || rect.Holds(cx, cy + kHalfTileHeight);
    };
    const auto highlighted = [&](const TilePos& p) {
        const FloorTile* tile = TileAt(p.x, p.y);
        return tile != nullptr && tile->placementHighlight_ != 0;
    };
    // One row of a pass: `count` tiles from `start` in direction `step`, then on while under the sprite
    // (past the street only the two corner tiles can be, so the walk ends).
    const auto rowHits = [&](TilePos p, int32_t count, int32_t step) {
        for (int32_t k = 0; k < count; ++k) {
            if (highlighted(p)) return true;
            p = NeighbourCoords(step, p.x, p.y);
        }
        while (underSprite(p)) {
            if (highlighted(p)) return true;
            p = NeighbourCoords(step, p.x, p.y);
        }
        return false;
    };
    TilePos start{x, y};
    for (int32_t a = 0; a < w + extra; ++a) {
        if (rowHits(start, d, kAlongDepth)) return 1;
        start = NeighbourCoords(kAlongWidth, start.x, start.y);
    }
    start = TilePos{x, y};
    for (int32_t a = 0; a < d; ++a) {
        if (rowHits(start, w, kAlongWidth)) return 1;
        start = NeighbourCoords(kAlongDepth, start.x, start.y);
    }
    return 0;
}

// 1 for a one-tile footprint; otherwise 1 unless a tile just past the footprint's far edges exists and
// is not queued in the painter's order yet.
int32_t Level::AreTilesBehindFootprintQueued(int32_t x, int32_t y, int32_t w, int32_t d) const {
    if (w <= 1 && d <= 1) return 1;
    const auto waiting = [&](TilePos p) {
        const FloorTile* tile = TileAt(p.x, p.y);
        return tile != nullptr && tile->queued_ == 0;
    };
    // One step past the end of each row (direction 0) ...
    TilePos row{x, y};
    for (int32_t a = 0; a < w; ++a) {
        TilePos p = row;
        for (int32_t k = 0; k < d; ++k) p = NeighbourCoords(kAlongDepth, p.x, p.y);
        if (waiting(p)) return 0;
        row = NeighbourCoords(kAlongWidth, row.x, row.y);
    }
    // ... and past the end of each column (direction 3).
    TilePos column{x, y};
    for (int32_t a = 0; a < d; ++a) {
        TilePos p = column;
        for (int32_t k = 0; k < w; ++k) p = NeighbourCoords(kAlongWidth, p.x, p.y);
        if (waiting(p)) return 0;
        column = NeighbourCoords(kAlongDepth, column.x, column.y);
    }
    return 1;
}

// Adds the object id to the usable objects of every tile (ids below 0 do nothing).
void Level::NotifyTilesOfDevice(int32_t id) {
    if (id < 0) return;
    for (const auto& tile : street_.tiles) tile->AddObjectId(id);
}
