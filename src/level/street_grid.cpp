// The street's staggered grid: tiles and screen points, sub-cells, neighbours, the diagonal grid on which
// footprints and paths are laid out, and the alpha-tested pick of wall tiles.
#include <algorithm>
#include <cmath>

#include "base/services.h"
#include "base/utility.h"
#include "game/stored_sprite_ids.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "level/floor_tile_record.h"
#include "level/level.h"
#include "world/floor_tile.h"

namespace {

// Height of a wall sprite standing on a tile's bottom corner.
constexpr float kWallSpriteHeight = 108.0f;
// The door's two lower edges are closed except this middle sub-cell.
constexpr int32_t kDoorGapSubCell = 2;

// Remainder of y / 2 with the sign of y.
int32_t RowParity(int32_t y) {
    // C++ keeps the dividend's sign, so RowParity(-3) is -1. Callers that test it against 0 treat
    // that as odd, while TileToWorld, which multiplies by it, shifts a negative odd row to the
    // left.
    return y % 2;
}

// True when P lies inside or on the diamond with corners left, top, right, bottom.
bool InsideDiamond(const D3DXVECTOR3& p, float cx, float cy, float halfW, float halfH) {
    // A point is rejected as soon as an edge's cross product with the offset from that edge's
    // start is negative. A point on an edge gives 0 and counts as inside, so neighbouring diamonds
    // both claim their shared edge and the caller's scan order decides.
    const float xs[4] = {cx - halfW, cx, cx + halfW, cx};
    const float ys[4] = {cy, cy - halfH, cy, cy + halfH};
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        const float ex = xs[n] - xs[k], ey = ys[n] - ys[k];
        const float qx = p.x - xs[k], qy = p.y - ys[k];
        if (ex * qy - ey * qx < 0.0f) return false;
    }
    return true;
}

}  // namespace

// The grid size as the layout file gives it; bounded by kMaxStreetColumns x kMaxStreetRows.
void Level::SetGridSize(int32_t columns, int32_t rows) {
    street_.columns = std::clamp(columns, 0, kMaxStreetColumns);
    street_.rows = std::clamp(rows, 0, kMaxStreetRows);
}

// Rows are half a tile apart and odd rows are pushed right by half a tile. With 58 x 36 tiles and
// the origin at (0,0), tile (2,3) is centred at (2*58 + 29, 3*18) = (145, 54).
D3DXVECTOR3 Level::TileToWorld(int32_t x, int32_t y) const {
    return D3DXVECTOR3(static_cast<float>(x) * street_.tileWidth +
                           static_cast<float>(RowParity(y)) * street_.halfTileWidth + street_.gridOrigin.x,
                       static_cast<float>(y) * street_.halfTileHeight + street_.gridOrigin.y,
                       street_.gridOrigin.z);
}

TilePos Level::ScreenToTile(const D3DXVECTOR3& point) const {
    // c0 and r0 are a coarse guess from the unstaggered lattice. The tile is searched among the 5
    // x 3 around that guess, columns outer and rows inner, and the default TilePos comes back when
    // no diamond holds the point.
    const int32_t c0 = static_cast<int32_t>(
        std::floor((point.x - street_.gridOrigin.x + street_.halfTileWidth) / street_.tileWidth));
    const int32_t r0 =
        static_cast<int32_t>(std::floor((point.y - street_.gridOrigin.y) / street_.halfTileHeight));
    for (int32_t c = c0 - 2; c <= c0 + 2; ++c)
        for (int32_t r = r0 - 1; r <= r0 + 1; ++r) {
            const D3DXVECTOR3 centre = TileToWorld(c, r);
            if (InsideDiamond(point, centre.x, centre.y, street_.halfTileWidth, street_.halfTileHeight))
                return TilePos{c, r};
        }
    return TilePos{};
}

// q is measured from the tile's bottom corner. Sub-cell (i, j) is centred at ((j - i) *
// halfSubCellWidth, -(i + j) * halfSubCellHeight), so raising i steps up-left, raising j steps
// up-right, and (0,0) sits on the corner itself. A point outside every diamond takes the nearest
// centre.
SubCell Level::WorldToSubCell(const D3DXVECTOR3& q) const {
    const int32_t n = g_subCellsPerTile;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            const float rx = static_cast<float>(j - i) * street_.halfSubCellWidth;
            const float ry = -static_cast<float>(i + j) * street_.halfSubCellHeight;
            if (InsideDiamond(q, rx, ry, street_.halfSubCellWidth, street_.halfSubCellHeight))
                return SubCell{i, j};
        }
    SubCell best;
    float bestDistance = 0.0f;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            const float dx = q.x - static_cast<float>(j - i) * street_.halfSubCellWidth;
            const float dy = q.y + static_cast<float>(i + j) * street_.halfSubCellHeight;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if ((i == 0 && j == 0) || distance <= bestDistance) {
                best = SubCell{i, j};
                bestDistance = distance;
            }
        }
    return best;
}

int32_t Level::WorldToTileAndSubCell(const D3DXVECTOR3& point, int32_t* tileX, int32_t* tileY, int32_t* i,
                                     int32_t* j) const {
    // The sub-cells cover the tile's diamond moved down by half a sub-cell height, because (0,0)
    // is centred on the bottom corner. Lifting the point by that much makes the tile pick agree
    // with that lattice.
    const TilePos tile = ScreenToTile(D3DXVECTOR3(point.x, point.y - street_.halfSubCellHeight, point.z));
    const D3DXVECTOR3 centre = TileToWorld(tile.x, tile.y);
    const D3DXVECTOR3 fromCorner(point.x - centre.x, point.y - (centre.y + street_.halfTileHeight),
                                 point.z - centre.z);
    const SubCell cell = WorldToSubCell(fromCorner);
    if (tileX) *tileX = tile.x;
    if (tileY) *tileY = tile.y;
    if (i) *i = cell.i;
    if (j) *j = cell.j;
    return 0;
}

// Inverse of WorldToSubCell: (0,0) lands on the tile's bottom corner, and (n-1, n-1) sits (n-1)
// sub-cell heights above it.
D3DXVECTOR3 Level::SubCellToWorld(int32_t x, int32_t y, int32_t i, int32_t j) const {
    const D3DXVECTOR3 centre = TileToWorld(x, y);
    return D3DXVECTOR3(
        centre.x + static_cast<float>(j - i) * street_.halfSubCellWidth,
        centre.y + street_.halfTileHeight - static_cast<float>(i + j) * street_.halfSubCellHeight, centre.z);
}

// Odd rows sit half a tile to the right, so their diagonal neighbours are columns x and x+1, while
// even rows reach x-1 and x. From (3,4) up-right is (3,3); from (3,5) it is (4,4).
TilePos Level::NeighbourCoords(int32_t direction, int32_t x, int32_t y) const {
    const int32_t o = RowParity(y) != 0 ? 1 : 0;
    switch (direction) {
        case kUpRight:
            return TilePos{x + o, y - 1};
        case kDownRight:
            return TilePos{x + o, y + 1};
        case kDownLeft:
            return TilePos{x - 1 + o, y + 1};
        case kUpLeft:
            return TilePos{x - 1 + o, y - 1};
        default:
            return TilePos{x, y};
    }
}

int32_t Level::NeighbourDirection(int32_t ax, int32_t ay, int32_t bx, int32_t by) const {
    for (int32_t direction = 0; direction < 4; ++direction)
        if (NeighbourCoords(direction, ax, ay) == TilePos{bx, by}) return direction;
    return 0;
}

FloorTile* Level::TileAt(int32_t x, int32_t y) const {
    const int32_t index = TileIndex(x, y);
    if (index < 0 || static_cast<size_t>(index) >= street_.tiles.size()) return nullptr;
    return street_.tiles[static_cast<size_t>(index)].get();
}

TilePos Level::PathCellToTile(int32_t u, int32_t v) const {
    if (u < 0 || v < 0 || u >= street_.pathGridWidth || v >= street_.pathGridHeight) return TilePos{};
    const size_t index =
        static_cast<size_t>(u) * static_cast<size_t>(street_.pathGridHeight) + static_cast<size_t>(v);
    return index < street_.pathCells.size() ? street_.pathCells[index] : TilePos{};
}

int32_t Level::IsWallElementKind(int32_t kind) {
    return (IsPlainWallKind(kind) || (kind >= kFirstWallPiece && kind <= kLastWallPiece)) ? 1 : 0;
}

int32_t Level::IsPlainWallKind(int32_t kind) {
    return (kind == kPlainWallSide0 || kind == kPlainWallSide1) ? 1 : 0;
}

int32_t Level::WallSideOfElement(int32_t kind) {
    return IsWallElementKind(kind) ? kind % 2 : -1;
}

// The wall tile whose wall sprite is opaque under the point; may set the wall tool side.
TilePos Level::PickTile(const D3DXVECTOR3& point) {
    // Wall tiles are tried from the last pushed, and BuildStreet pushes them in row order, so
    // higher row numbers are tested first; within a tile the first opaque slot decides.
    TextureManager* textures = GetServices().textures;
    for (auto it = street_.wallTiles.rbegin(); it != street_.wallTiles.rend(); ++it) {
        FloorTile* tile = *it;
        for (const auto& slot : tile->wallSlots_) {
            const int32_t kind = slot->elementKind;
            if (!IsWallElementKind(kind) || !textures) continue;
            Texture* texture = textures->GetTexture(GetServices().sprites.wall[static_cast<size_t>(kind)]);
            if (!texture) continue;
            const D3DXVECTOR3& at = tile->position_;
            // The sprite's left edge is half a tile left of the tile centre, and its top is
            // kWallSpriteHeight above the bottom corner. For a tile at (100, 200) with half sizes
            // 29 and 18, point (110, 150) gives tx = 39 and ty = 150 - 110 = 40.
            const int32_t tx = static_cast<int32_t>(RoundNearest(point.x - (at.x - street_.halfTileWidth)));
            const int32_t ty = static_cast<int32_t>(
                RoundNearest(point.y - (street_.halfTileHeight + at.y - kWallSpriteHeight)));
            if (!texture->IsOpaqueAt(tx, ty)) continue;
            const int32_t side = WallSideOfElement(kind);
            if (side == 0 || side == 1) tools_.wallToolSide = side;
            return TilePos{tile->x_, tile->y_};
        }
    }
    return TilePos{};
}

// ---- Building the street ----

void LevelStreet::DeriveCellSizes() {
    // With 58 x 36 tiles the halves are 29 and 18; the sub-cell sizes divide each of these by
    // g_subCellsPerTile.
    const auto n = static_cast<float>(g_subCellsPerTile);
    halfTileWidth = tileWidth / 2.0f;
    halfTileHeight = tileHeight / 2.0f;
    subCellWidth = tileWidth / n;
    subCellHeight = tileHeight / n;
    halfSubCellWidth = halfTileWidth / n;
    halfSubCellHeight = halfTileHeight / n;
}

void LevelStreet::ComputeGridOrigin() {
    const FrameClock& screen = GetServices().clock;
    // Centres the grid's box 50 pixels above the screen middle, then lifts y a further quarter
    // tile. The box is columns * tileWidth + halfTileWidth wide, as odd rows stick out. For a
    // screen height of 600 with 11 rows of 36-pixel tiles: 300 - 50 - 108 + 18 - 9 = 151.
    float x = static_cast<float>(screen.width / 2);
    float y = static_cast<float>(screen.height / 2 - 50);
    x = x - (static_cast<float>(columns) * tileWidth + halfTileWidth) / 2.0f + halfTileWidth;
    y = y - (static_cast<float>(rows - 1) * halfTileHeight + tileHeight) / 2.0f + halfTileHeight -
        halfTileHeight / 2.0f;
    gridOrigin = D3DXVECTOR3(RoundNearest(x), RoundNearest(y), 0.0f);
}

void LevelStreet::ComputeDiagonalCells() {
    int32_t minU = 0, maxU = 0, minV = 0, maxV = 0;
    for (const auto& tile : tiles) {
        // u and v put the staggered tiles on a square lattice: an up-right step keeps u and adds 1
        // to v, and a down-right step adds 1 to u. Tile (3,4) gets (5,1) and (3,3) gets (5,2). The
        // bounds start at 0, so 0 is always inside the range.
        tile->u_ = tile->x_ + (RowParity(tile->y_) != 0 ? 1 : 0) + tile->y_ / 2;
        tile->v_ = tile->x_ - tile->y_ / 2;
        minU = std::min(minU, tile->u_);
        maxU = std::max(maxU, tile->u_);
        minV = std::min(minV, tile->v_);
        maxV = std::max(maxV, tile->v_);
    }
    pathGridWidth = maxU - minU + 1;
    pathGridHeight = maxV - minV + 1;
    pathCells.assign(static_cast<size_t>(pathGridWidth) * static_cast<size_t>(pathGridHeight), TilePos{});
    for (const auto& tile : tiles) {
        // u is mirrored so the largest raw u becomes 0, and v is shifted to start at 0. kTileNone
        // tiles still get u and v but no pathCells entry.
        tile->u_ = pathGridWidth - 1 - (tile->u_ - minU);
        tile->v_ -= minV;
        if (tile->kind_ == kTileNone) continue;
        pathCells[static_cast<size_t>(tile->u_) * static_cast<size_t>(pathGridHeight) +
                  static_cast<size_t>(tile->v_)] = TilePos{tile->x_, tile->y_};
    }
}

void LevelStreet::BuildWalkableSubCellMap() {
    const int32_t n = g_subCellsPerTile;
    const int32_t fineWidth = pathGridWidth * n;
    // Every sub-cell starts blocked, and only floor and door tiles open theirs; the index is
    // v-major, unlike pathCells. A door keeps its i = 0 and j = 0 edges closed except at
    // kDoorGapSubCell, so (0,1) stays blocked while (0,2) opens.
    walkableSubCells.assign(static_cast<size_t>(fineWidth) * static_cast<size_t>(pathGridHeight * n), 1);
    for (const auto& tile : tiles) {
        if (tile->kind_ != kTileFloor && tile->kind_ != kTileDoor) continue;
        for (int32_t i = 0; i < n; ++i)
            for (int32_t j = 0; j < n; ++j) {
                uint8_t blocked = 0;
                if (tile->kind_ == kTileDoor)
                    blocked = ((i == 0 && j != kDoorGapSubCell) || (j == 0 && i != kDoorGapSubCell)) ? 1 : 0;
                const int32_t fx = tile->u_ * n + i, fy = tile->v_ * n + j;
                walkableSubCells[static_cast<size_t>(fx + fy * fineWidth)] = blocked;
            }
    }
}

// Makes the street from the layout records: the tiles (x outer, y inner; kind 0 without a record),
// the door list, the grid origin, the diagonal cells and the path cell table, door pairing and the
// wall list (rows in order), and the walkable sub-cell map. Returns 0.
int32_t Level::BuildStreet() {
    // The wall and door lists hold raw pointers into tiles, so they are emptied along with it. The
    // origin is computed before the tiles because TileToWorld reads it.
    street_.wallTiles.clear();
    street_.doorTiles.clear();
    street_.drawList.clear();
    street_.tiles.clear();
    FreePathMaps();
    street_.ComputeGridOrigin();
    for (int32_t x = 0; x < street_.columns; ++x)
        for (int32_t y = 0; y < street_.rows; ++y) {
            const size_t index = static_cast<size_t>(x * street_.rows + y);
            const FloorTileRecord* record =
                index < street_.layoutRecords.size() ? street_.layoutRecords[index].get() : nullptr;
            auto tile = std::make_unique<FloorTile>(x, y, record ? record->kind : kTileNone);
            tile->position_ = TileToWorld(x, y);
            if (record) tile->ApplyRecord(*record);
            if (tile->kind_ == kTileDoor) street_.doorTiles.push_back(tile.get());
            street_.tiles.push_back(std::move(tile));
        }
    // The walkable map comes last because it reads each tile's u and v and the path grid size that
    // are set here.
    street_.ComputeDiagonalCells();
    for (int32_t y = 0; y < street_.rows; ++y)
        for (int32_t x = 0; x < street_.columns; ++x) {
            FloorTile* tile = TileAt(x, y);
            tile->SetupDoor();
            if (tile->kind_ == kTileWall) street_.wallTiles.push_back(tile);
        }
    street_.BuildWalkableSubCellMap();
    return 0;
}
