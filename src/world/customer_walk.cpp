// A customer's walking plans and its place on the street's tiles and sub-cells.
#include <cmath>
#include <cstdlib>

#include "base/utility.h"
#include "level/level.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

// Closer than this to a point counts as standing on it.
constexpr float kOnPoint = 0.00001f;

float Distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return static_cast<float>(Vec3Length(a.x - b.x, a.y - b.y, a.z - b.z));
}

// The edge line of [low, high] nearer to v; the far edge wins a tie.
int32_t NearerEdge(int32_t v, int32_t low, int32_t high) {
    // With low 8 and high 15, v 13 gives 15 (distance 2 against 5) and v 10 gives 8.
    return std::abs(v - low) < std::abs(v - high) ? low : high;
}

}  // namespace

int32_t Customer::WalkTo(int32_t x, int32_t y, int32_t i, int32_t j) {
    return PlanWalk(x, y, i, j, false);
}

int32_t Customer::WalkWithinSubCells(int32_t x, int32_t y, int32_t i, int32_t j) {
    return PlanWalk(x, y, i, j, true);
}

// A negative i or j picks a random sub-cell. The goal is stored before the search and set to -1 on
// failure; HeadFor and RunLeaving read that as no way found. Inside the current tile the walk is
// two straight legs, first along i at the current j, then along j.
int32_t Customer::PlanWalk(int32_t x, int32_t y, int32_t i, int32_t j, bool subCellSearch) {
    const int32_t n = g_subCellsPerTile;
    if (i < 0) i = RandomInt(n);
    if (j < 0) j = RandomInt(n);
    pathGoal_[0] = x, pathGoal_[1] = y, pathGoal_[2] = i, pathGoal_[3] = j;
    path_.clear();
    Level* level = Level::Current();
    if (level) {
        if (x != tileX_ || y != tileY_) {
            if (subCellSearch)
                level->FindPathInTile(tileX_, tileY_, subI_, subJ_, x, y, i, j, &path_);
            else
                level->FindPath(tileX_, tileY_, subI_, subJ_, x, y, i, j, &path_);
        } else {
            if (i != subI_) path_.push_back(level->SubCellToWorld(x, y, i, subJ_));
            if (j != subJ_) path_.push_back(level->SubCellToWorld(x, y, i, j));
        }
    }
    if (path_.empty()) {
        pathGoal_[0] = pathGoal_[1] = pathGoal_[2] = pathGoal_[3] = -1;
        // With no way found, the customer steps back to the centre of its own sub-cell if it
        // stands off it.
        WalkBackToSubCellCentre();
    }
    return 0;
}

void Customer::WalkBackToSubCellCentre() {
    Level* level = Level::Current();
    if (!level) return;
    const D3DXVECTOR3 centre = level->SubCellToWorld(tileX_, tileY_, subI_, subJ_);
    if (Distance(position_, centre) > kOnPoint) path_.push_back(centre);
}

int32_t Customer::ReplanPath() {
    if (path_.empty()) return 0;
    // A customer still shopping drops its walk and returns to its sub-cell centre; one that
    // finished or gave up walks again toward the same goal.
    if (!finished_ && !gaveUp_) {
        pathGoal_[0] = pathGoal_[1] = pathGoal_[2] = pathGoal_[3] = -1;
        path_.clear();
        WalkBackToSubCellCentre();
        return 0;
    }
    path_.clear();
    WalkTo(pathGoal_[0], pathGoal_[1], pathGoal_[2], pathGoal_[3]);
    return 0;
}

int32_t Customer::SetPosition(const D3DXVECTOR3& point) {
    position_ = point;
    if (Level* level = Level::Current())
        level->WorldToTileAndSubCell(point, &tileX_, &tileY_, &subI_, &subJ_);
    return 0;
}

bool Customer::IsAt(int32_t x, int32_t y, int32_t i, int32_t j) const {
    return tileX_ == x && tileY_ == y && subI_ == i && subJ_ == j;
}

void Customer::MoveOccupancy(int32_t oldX, int32_t oldY, int32_t oldI, int32_t oldJ) {
    if (IsAt(oldX, oldY, oldI, oldJ)) return;
    Level* level = Level::Current();
    if (!level) return;
    // The old sub-cell is left even when the new place has no tile, so no id stays behind.
    if (FloorTile* old = level->TileAt(oldX, oldY)) old->RemoveOccupant(id_, oldI, oldJ);
    if (FloorTile* now = level->TileAt(tileX_, tileY_)) now->AddOccupant(id_, subI_, subJ_);
}

// Moves a customer that stands on a device's tiles onto the footprint's border: each path-cell
// axis snaps to the nearer of the footprint's first and last sub-cell lines. With 4 sub-cells per
// tile, an origin at u 2 and width 2 give the range 8 to 15, so u 13 goes to 15, which is tile 3,
// sub-cell 3. Think, ReplanPath and MoveOccupancy then run from the new place.
int32_t Customer::LeaveObjectFootprint() {
    const int32_t oldX = tileX_, oldY = tileY_, oldI = subI_, oldJ = subJ_;
    Level* level = Level::Current();
    const FloorTile* tile = level ? level->TileAt(tileX_, tileY_) : nullptr;
    const PlacedObject* object = tile && tile->deviceId_ >= 0 ? level->FindDevice(tile->deviceId_) : nullptr;
    const FloorTile* origin = object ? level->TileAt(object->tileX_, object->tileY_) : nullptr;
    if (origin) {
        const int32_t n = g_subCellsPerTile;
        const int32_t lowU = origin->u_ * n, lowV = origin->v_ * n;
        const int32_t u = NearerEdge(tile->u_ * n + subI_, lowU, lowU + object->width_ * n - 1);
        const int32_t v = NearerEdge(tile->v_ * n + subJ_, lowV, lowV + object->depth_ * n - 1);
        const TilePos moved = level->PathCellToTile(u / n, v / n);
        tileX_ = moved.x;
        tileY_ = moved.y;
        subI_ = u % n;
        subJ_ = v % n;
        // The position jumps to the new sub-cell's centre only when the snap moved the customer.
        if (!IsAt(oldX, oldY, oldI, oldJ)) position_ = level->SubCellToWorld(tileX_, tileY_, subI_, subJ_);
    }
    Think(0);
    ReplanPath();
    MoveOccupancy(oldX, oldY, oldI, oldJ);
    return 0;
}
