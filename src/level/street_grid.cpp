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
    return y % 2;
}

// True when P lies inside or on the diamond with corners left, top, right, bottom.
bool InsideDiamond(const D3DXVECTOR3& p, float cx, float cy, float halfW, float halfH) {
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

void Level::SetGridSize(int32_t columns, int32_t rows) {
    columns_ = std::clamp(columns, 0, kMaxStreetColumns);
    rows_ = std::clamp(rows, 0, kMaxStreetRows);
}

D3DXVECTOR3 Level::TileToWorld(int32_t x, int32_t y) const {
    return D3DXVECTOR3(static_cast<float>(x) * tileWidth_ +
                           static_cast<float>(RowParity(y)) * halfTileWidth_ + gridOrigin_.x,
                       static_cast<float>(y) * halfTileHeight_ + gridOrigin_.y, gridOrigin_.z);
}

TilePos Level::ScreenToTile(const D3DXVECTOR3& point) const {
    const int32_t c0 =
        static_cast<int32_t>(std::floor((point.x - gridOrigin_.x + halfTileWidth_) / tileWidth_));
    const int32_t r0 = static_cast<int32_t>(std::floor((point.y - gridOrigin_.y) / halfTileHeight_));
    for (int32_t c = c0 - 2; c <= c0 + 2; ++c)
        for (int32_t r = r0 - 1; r <= r0 + 1; ++r) {
            const D3DXVECTOR3 centre = TileToWorld(c, r);
            if (InsideDiamond(point, centre.x, centre.y, halfTileWidth_, halfTileHeight_))
                return TilePos{c, r};
        }
    return TilePos{};
}

SubCell Level::WorldToSubCell(const D3DXVECTOR3& q) const {
    const int32_t n = g_subCellsPerTile;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            const float rx = static_cast<float>(j - i) * halfSubCellWidth_;
            const float ry = -static_cast<float>(i + j) * halfSubCellHeight_;
            if (InsideDiamond(q, rx, ry, halfSubCellWidth_, halfSubCellHeight_)) return SubCell{i, j};
        }
    SubCell best;
    float bestDistance = 0.0f;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            const float dx = q.x - static_cast<float>(j - i) * halfSubCellWidth_;
            const float dy = q.y + static_cast<float>(i + j) * halfSubCellHeight_;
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
    const TilePos tile = ScreenToTile(D3DXVECTOR3(point.x, point.y - halfSubCellHeight_, point.z));
    const D3DXVECTOR3 centre = TileToWorld(tile.x, tile.y);
    const D3DXVECTOR3 fromCorner(point.x - centre.x, point.y - (centre.y + halfTileHeight_),
                                 point.z - centre.z);
    const SubCell cell = WorldToSubCell(fromCorner);
    if (tileX) *tileX = tile.x;
    if (tileY) *tileY = tile.y;
    if (i) *i = cell.i;
    if (j) *j = cell.j;
    return 0;
}

D3DXVECTOR3 Level::SubCellToWorld(int32_t x, int32_t y, int32_t i, int32_t j) const {
    const D3DXVECTOR3 centre = TileToWorld(x, y);
    return D3DXVECTOR3(centre.x + static_cast<float>(j - i) * halfSubCellWidth_,
                       centre.y + halfTileHeight_ - static_cast<float>(i + j) * halfSubCellHeight_, centre.z);
}

TilePos Level::NeighbourCoords(int32_t direction, int32_t x, int32_t y) const {
    const int32_t o = RowParity(y) != 0 ? 1 : 0;
    switch (direction) {
        case 0:
            return TilePos{x + o, y - 1};
        case 1:
            return TilePos{x + o, y + 1};
        case 2:
            return TilePos{x - 1 + o, y + 1};
        case 3:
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
    if (index < 0 || static_cast<size_t>(index) >= tiles_.size()) return nullptr;
    return tiles_[static_cast<size_t>(index)].get();
}

TilePos Level::PathCellToTile(int32_t u, int32_t v) const {
    if (u < 0 || v < 0 || u >= pathGridWidth_ || v >= pathGridHeight_) return TilePos{};
    const size_t index =
        static_cast<size_t>(u) * static_cast<size_t>(pathGridHeight_) + static_cast<size_t>(v);
    return index < pathCells_.size() ? pathCells_[index] : TilePos{};
}

int32_t Level::IsWallElementKind(int32_t kind) {
    return (kind == 0 || kind == 1 || (kind >= 6 && kind <= 9)) ? 1 : 0;
}

int32_t Level::IsPlainWallKind(int32_t kind) {
    return (kind == 0 || kind == 1) ? 1 : 0;
}

int32_t Level::WallSideOfElement(int32_t kind) {
    if (kind == 1 || kind == 7 || kind == 9) return 1;
    if (kind == 0 || kind == 6 || kind == 8) return 0;
    return -1;
}

TilePos Level::PickTile(const D3DXVECTOR3& point) {
    TextureManager* textures = GetServices().textures;
    for (auto it = wallTiles_.rbegin(); it != wallTiles_.rend(); ++it) {
        FloorTile* tile = *it;
        for (const auto& slot : tile->wallSlots_) {
            const int32_t kind = slot->elementKind;
            if (!IsWallElementKind(kind) || !textures) continue;
            Texture* texture = textures->GetTexture(GetServices().sprites.wall[static_cast<size_t>(kind)]);
            if (!texture) continue;
            const D3DXVECTOR3& at = tile->position_;
            const int32_t tx = static_cast<int32_t>(RoundNearest(point.x - (at.x - halfTileWidth_)));
            const int32_t ty =
                static_cast<int32_t>(RoundNearest(point.y - (halfTileHeight_ + at.y - kWallSpriteHeight)));
            if (!texture->IsOpaqueAt(tx, ty)) continue;
            const int32_t side = WallSideOfElement(kind);
            if (side == 0 || side == 1) wallToolSide_ = side;
            return TilePos{tile->x_, tile->y_};
        }
    }
    return TilePos{};
}

// ---- Building the street ----

void Level::ComputeGridOrigin() {
    const FrameClock& screen = GetServices().clock;
    float x = static_cast<float>(screen.width / 2);
    float y = static_cast<float>(screen.height / 2 - 50);
    x = x - (static_cast<float>(columns_) * tileWidth_ + halfTileWidth_) / 2.0f + halfTileWidth_;
    y = y - (static_cast<float>(rows_ - 1) * halfTileHeight_ + tileHeight_) / 2.0f + halfTileHeight_ -
        halfTileHeight_ / 2.0f;
    gridOrigin_ = D3DXVECTOR3(RoundNearest(x), RoundNearest(y), 0.0f);
}

void Level::ComputeDiagonalCells() {
    int32_t minU = 0, maxU = 0, minV = 0, maxV = 0;
    for (const auto& tile : tiles_) {
        tile->u_ = tile->x_ + (RowParity(tile->y_) != 0 ? 1 : 0) + tile->y_ / 2;
        tile->v_ = tile->x_ - tile->y_ / 2;
        minU = std::min(minU, tile->u_);
        maxU = std::max(maxU, tile->u_);
        minV = std::min(minV, tile->v_);
        maxV = std::max(maxV, tile->v_);
    }
    pathGridWidth_ = maxU - minU + 1;
    pathGridHeight_ = maxV - minV + 1;
    pathCells_.assign(static_cast<size_t>(pathGridWidth_) * static_cast<size_t>(pathGridHeight_), TilePos{});
    for (const auto& tile : tiles_) {
        tile->u_ = pathGridWidth_ - 1 - (tile->u_ - minU);
        tile->v_ -= minV;
        if (tile->kind_ == kTileNone) continue;
        pathCells_[static_cast<size_t>(tile->u_) * static_cast<size_t>(pathGridHeight_) +
                   static_cast<size_t>(tile->v_)] = TilePos{tile->x_, tile->y_};
    }
}

void Level::BuildWalkableSubCellMap() {
    const int32_t n = g_subCellsPerTile;
    const int32_t fineWidth = pathGridWidth_ * n;
    walkableSubCells_.assign(static_cast<size_t>(fineWidth) * static_cast<size_t>(pathGridHeight_ * n), 1);
    for (const auto& tile : tiles_) {
        if (tile->kind_ != kTileFloor && tile->kind_ != kTileDoor) continue;
        for (int32_t i = 0; i < n; ++i)
            for (int32_t j = 0; j < n; ++j) {
                uint8_t blocked = 0;
                if (tile->kind_ == kTileDoor)
                    blocked = ((i == 0 && j != kDoorGapSubCell) || (j == 0 && i != kDoorGapSubCell)) ? 1 : 0;
                const int32_t fx = tile->u_ * n + i, fy = tile->v_ * n + j;
                walkableSubCells_[static_cast<size_t>(fx + fy * fineWidth)] = blocked;
            }
    }
}

int32_t Level::BuildStreet() {
    wallTiles_.clear();
    doorTiles_.clear();
    drawList_.clear();
    tiles_.clear();
    FreePathMaps();
    ComputeGridOrigin();
    for (int32_t x = 0; x < columns_; ++x)
        for (int32_t y = 0; y < rows_; ++y) {
            const size_t index = static_cast<size_t>(x * rows_ + y);
            const FloorTileRecord* record =
                index < layoutRecords_.size() ? layoutRecords_[index].get() : nullptr;
            auto tile = std::make_unique<FloorTile>(x, y, record ? record->kind : kTileNone);
            tile->position_ = TileToWorld(x, y);
            if (record) tile->ApplyRecord(*record);
            if (tile->kind_ == kTileDoor) doorTiles_.push_back(tile.get());
            tiles_.push_back(std::move(tile));
        }
    ComputeDiagonalCells();
    for (int32_t y = 0; y < rows_; ++y)
        for (int32_t x = 0; x < columns_; ++x) {
            FloorTile* tile = TileAt(x, y);
            tile->SetupDoor();
            if (tile->kind_ == kTileWall) wallTiles_.push_back(tile);
        }
    BuildWalkableSubCellMap();
    return 0;
}
