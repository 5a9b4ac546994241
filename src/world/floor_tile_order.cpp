// The tile side of the painter's order. A tile is appended to the level's draw list (as the anchor of its
// group) once no tile behind it is pending; marking its group's tiles queued then releases their
// dependants at once, depth first. The release runs on an explicit stack of frames so a long chain of
// dependants never deepens the call stack; the order is the one the recursion would give.
#include <vector>

#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

// One group being marked: its cells from (w - 1, h - 1) down to (0, 0), and the next dependant of the
// current cell to release.
struct Frame {
    int32_t u = 0, v = 0, w = 1, h = 1;
    int32_t i = 0, j = 0;
    FloorTile* cell = nullptr;
    size_t next = 0;
    bool cellStarted = false;
};

const ObjectType* TypeOf(int32_t typeId) {
    return (typeId >= 0 && GetServices().gameData) ? GetServices().gameData->GetObjectType(typeId) : nullptr;
}

}  // namespace

void FloorTile::FindDrawGroup(int32_t* originX, int32_t* originY, int32_t* w, int32_t* h) const {
    Level* level = Level::Current();
    *originX = x_;
    *originY = y_;
    *w = *h = 1;
    if (!level) return;
    if (kind_ != kTileWall) {
        if (!devicePreviewDraw_) {
            const PlacedObject* device = footprintAndFront_ ? nullptr : level->FindDevice(deviceId_);
            if (deviceId_ >= 0 && device) {
                *originX = device->tileX_;
                *originY = device->tileY_;
                *w = device->width_;
                *h = device->depth_;
            }
        } else if (const ObjectType* type = TypeOf(level->GetDeviceToolType());
                   type && level->HasDeviceToolTarget()) {
            const TilePos target = level->GetDeviceToolTile();
            const bool odd = level->GetDeviceToolRotation() % 2 != 0;
            *originX = target.x;
            *originY = target.y;
            *w = odd ? type->depth_ : type->width_;
            *h = odd ? type->width_ : type->depth_;
        }
        if (kind_ == kTileDoor && doorAnchor_) {
            *w = doorOrientation_ == 1 ? 2 : 1;
            *h = doorOrientation_ == 1 ? 1 : 2;
        }
        return;
    }
    for (const auto& slot : wallSlots_) {
        if (slot->wallObjectId < 0 || slot->wallObjectMoving) continue;
        const PlacedObject* object = level->FindDevice(slot->wallObjectId);
        if (!object) continue;
        *originX = object->tileX_;
        *originY = object->tileY_;
        if (Level::WallSideOfElement(slot->elementKind) != 0)
            *w = object->width_;
        else
            *h = object->depth_;
    }
    if (!level->HasWallToolTarget()) return;
    for (const auto& slot : wallSlots_) {
        if (!slot->wallToolTarget) continue;
        const ObjectType* type = TypeOf(level->GetWallToolType());
        if (!type) continue;
        const TilePos target = level->GetWallToolTile();
        const bool odd = level->GetWallToolSide() % 2 != 0;
        *originX = target.x;
        *originY = target.y;
        *w = std::max(*w, odd ? type->depth_ : type->width_);
        *h = std::max(*h, odd ? type->width_ : type->depth_);
    }
}

int32_t FloorTile::QueueDrawOrder() {
    Level* level = Level::Current();
    if (!level) return 0;
    std::vector<Frame> stack;
    FloorTile* enter = this;
    for (;;) {
        if (enter) {
            if (!enter->queued_ && enter->pendingCount_ < 1) {
                Frame frame;
                int32_t ox = 0, oy = 0;
                enter->FindDrawGroup(&ox, &oy, &frame.w, &frame.h);
                FloorTile* anchor = level->TileAt(ox, oy);
                if (!anchor) anchor = enter;
                level->AppendDrawTile(anchor);
                frame.u = anchor->u_;
                frame.v = anchor->v_;
                frame.j = frame.h - 1;
                frame.i = frame.w - 1;
                stack.push_back(frame);
            }
            enter = nullptr;
        }
        if (stack.empty()) return 0;
        Frame& top = stack.back();
        while (top.j >= 0 && !enter) {
            if (!top.cellStarted) {
                const TilePos at = level->PathCellToTile(top.u + top.i, top.v + top.j);
                top.cell = level->TileAt(at.x, at.y);
                if (top.cell) top.cell->queued_ = 1;
                top.next = 0;
                top.cellStarted = true;
            }
            if (top.cell && top.next < top.cell->drawDependants_.size()) {
                enter = top.cell->drawDependants_[top.next++];
                --enter->pendingCount_;
                break;
            }
            top.cellStarted = false;
            if (--top.i < 0) {
                top.i = top.w - 1;
                --top.j;
            }
        }
        if (!enter) stack.pop_back();
    }
}
