// The street's path maps and walking paths: a coarse search over the tiles, a fine search over the
// sub-cells, and the list of world points a customer walks.
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/path_finder.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

constexpr uint8_t kBlocked = 1;

// The world points of a sub-cell path after its first cell, appended in order.
void AppendSubCellPath(const Level& level, const std::vector<GridPoint>& cells,
                       std::vector<D3DXVECTOR3>* out) {
    // A fine cell's x is u * n + i and its y is v * n + j. Dividing gives the diagonal cell,
    // mapped back to its tile, and the remainder gives the sub-cell. The first cell, the start, is
    // skipped.
    const int32_t n = g_subCellsPerTile;
    for (size_t k = 1; k < cells.size(); ++k) {
        const TilePos tile = level.PathCellToTile(cells[k].x / n, cells[k].y / n);
        out->push_back(level.SubCellToWorld(tile.x, tile.y, cells[k].x % n, cells[k].y % n));
    }
}

}  // namespace

int32_t Level::BuildPathMaps() {
    FreePathMaps();
    // The coarse map is row-major, x + y * columns. Missing, empty and wall tiles, and tiles
    // holding a device, are blocked.
    street_.tilePathMap.assign(static_cast<size_t>(street_.columns) * static_cast<size_t>(street_.rows), 0);
    for (int32_t x = 0; x < street_.columns; ++x)
        for (int32_t y = 0; y < street_.rows; ++y) {
            const FloorTile* tile = TileAt(x, y);
            const bool blocked =
                !tile || tile->kind_ == kTileNone || tile->kind_ == kTileWall || tile->deviceId_ >= 0;
            street_.tilePathMap[static_cast<size_t>(x + y * street_.columns)] = blocked ? kBlocked : 0;
        }

    street_.subCellPathMap = street_.walkableSubCells;
    const int32_t n = g_subCellsPerTile;
    const int32_t fineWidth = street_.pathGridWidth * n;
    for (const auto& device : street_.placedObjects) {
        const ObjectType* type =
            GetServices().gameData ? GetServices().gameData->GetObjectType(device->typeId_) : nullptr;
        // Decorations and objects whose type is unknown leave the fine map open.
        if (!type || type->IsDecoration()) continue;
        const FloorTile* origin = TileAt(device->tileX_, device->tileY_);
        if (!origin) continue;
        // The outermost ring of the footprint stays walkable: customers stand at an object's edge.
        for (int32_t a = 1; a <= device->width_ * n - 2; ++a)
            for (int32_t b = 1; b <= device->depth_ * n - 2; ++b) {
                // The footprint starts at the origin tile's (u, v) corner of the fine grid.
                // Indexes outside the map are skipped.
                const int64_t index = static_cast<int64_t>(origin->u_ * n + a) +
                                      static_cast<int64_t>(origin->v_ * n + b) * fineWidth;
                if (index >= 0 && static_cast<size_t>(index) < street_.subCellPathMap.size())
                    street_.subCellPathMap[static_cast<size_t>(index)] = kBlocked;
            }
    }
    return 0;
}

int32_t Level::FindPathInTile(int32_t fromX, int32_t fromY, int32_t fromI, int32_t fromJ, int32_t toX,
                              int32_t toY, int32_t toI, int32_t toJ, std::vector<D3DXVECTOR3>* out) {
    // Searches the whole fine map with four-way steps, not only one tile. The shared PathFinder is
    // set up on every call because FindPath sets it up for the coarse map. Returns 1 only for a
    // path of two or more cells.
    if (!out) return 0;
    out->clear();
    if (street_.tilePathMap.empty() || street_.subCellPathMap.empty()) BuildPathMaps();
    const FloorTile* a = TileAt(fromX, fromY);
    const FloorTile* b = TileAt(toX, toY);
    if (!a || !b || street_.subCellPathMap.empty()) return 0;
    const int32_t n = g_subCellsPerTile;
    PathFinder* finder = PathFinder::Instance();
    finder->Setup(PathSettings{.map = street_.subCellPathMap.data(),
                               .mode = PathMode::kFourWay,
                               .width = street_.pathGridWidth * n,
                               .height = street_.pathGridHeight * n,
                               .blockedValue = kBlocked});
    std::vector<GridPoint> cells;
    if (!finder->FindPath(a->u_ * n + fromI, a->v_ * n + fromJ, b->u_ * n + toI, b->v_ * n + toJ, &cells) ||
        cells.size() <= 1)
        return 0;
    AppendSubCellPath(*this, cells, out);
    return 1;
}

int32_t Level::FindPath(int32_t fromX, int32_t fromY, int32_t fromI, int32_t fromJ, int32_t toX, int32_t toY,
                        int32_t toI, int32_t toJ, std::vector<D3DXVECTOR3>* out) {
    if (!out) return 0;
    out->clear();
    if (street_.tilePathMap.empty() || street_.subCellPathMap.empty()) BuildPathMaps();
    const FloorTile* a = TileAt(fromX, fromY);
    // A start on a door tile always uses the fine search, which keeps to the door's closed edges.
    if (a && a->kind_ == kTileDoor)
        return FindPathInTile(fromX, fromY, fromI, fromJ, toX, toY, toI, toJ, out);

    PathFinder* finder = PathFinder::Instance();
    finder->Setup(PathSettings{.map = street_.tilePathMap.empty() ? nullptr : street_.tilePathMap.data(),
                               .mode = PathMode::kStaggered,
                               .width = street_.columns,
                               .height = street_.rows,
                               .blockedValue = kBlocked});
    std::vector<GridPoint> tiles;
    // When the coarse search fails but both tiles exist, the fine search is tried. It can pass
    // tiles that hold a device, since their footprint rings stay open.
    if (!finder->FindPath(fromX, fromY, toX, toY, &tiles)) {
        if (!a || !TileAt(toX, toY)) return 0;
        return FindPathInTile(fromX, fromY, fromI, fromJ, toX, toY, toI, toJ, out);
    }
    if (tiles.size() < 2) return 0;  // already on the goal tile

    const size_t last = tiles.size() - 1;
    // Each intermediate tile is walked at the start's sub-cell, so the walker keeps the same
    // offset within every tile.
    for (size_t k = 1; k < last; ++k) out->push_back(SubCellToWorld(tiles[k].x, tiles[k].y, fromI, fromJ));
    const GridPoint goal = tiles[last];
    if (fromI == toI && fromJ == toJ) {
        out->push_back(SubCellToWorld(goal.x, goal.y, fromI, fromJ));
        return 1;
    }
    // Enter the last tile on the sub-cell of the edge it is entered through.
    const int32_t n = g_subCellsPerTile;
    int32_t entryI = fromI, entryJ = fromJ;
    // j = 0 lies along a tile's lower-left edge, i = n - 1 its upper-left, j = n - 1 its
    // upper-right and i = 0 its lower-right, so each direction picks the edge it crosses. From
    // (1,1) to (0,1), an up-right entry gives (1,0), (0,0), (0,1); an up-left entry gives (0,1) at
    // once.
    switch (NeighbourDirection(tiles[last - 1].x, tiles[last - 1].y, goal.x, goal.y)) {
        case kUpRight:
            entryJ = 0;
            break;
        case kDownRight:
            entryI = n - 1;
            break;
        case kDownLeft:
            entryJ = n - 1;
            break;
        case kUpLeft:
            entryI = 0;
            break;
        default:
            break;
    }
    out->push_back(SubCellToWorld(goal.x, goal.y, entryI, entryJ));
    // The remaining moves go along i first and then along j, adding at most two points after the
    // entry point.
    if (entryI != toI) out->push_back(SubCellToWorld(goal.x, goal.y, toI, entryJ));
    if (entryJ != toJ) out->push_back(SubCellToWorld(goal.x, goal.y, toI, toJ));
    return 1;
}
