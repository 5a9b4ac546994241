// What the mouse points at and what the tools would do: the hover refresh along the painter's order, the
// sell price label, the placement preview pass that flags the tiles and rebuilds the painter's order, the
// shop class and the reach flags.
#include <algorithm>

#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "world/customer.h"
#include "world/customer_calls.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

const ObjectType* KnownType(int32_t typeId) {
    return (typeId >= 0 && GetServices().gameData) ? GetServices().gameData->GetObjectType(typeId) : nullptr;
}

// The footprint of a type turned by a rotation: (width, depth), swapped for an odd rotation.
void TurnedFootprint(const ObjectType& type, int32_t rotation, int32_t* w, int32_t* h) {
    const bool odd = rotation % 2 != 0;
    *w = odd ? type.depth_ : type.width_;
    *h = odd ? type.width_ : type.depth_;
}

bool IsSelfServiceDevice(const ObjectType* type) {
    return type && !type->IsDecoration() && type->serviceSlots_ < 0;
}

constexpr int32_t kPriceLabelTextId = 1;

}  // namespace

// ---- Hover ----

int32_t Level::RefreshHover() {
    const Customer* selected = FindCustomer(selectedCustomer_);
    if (!selected || CustomerAlpha(*selected) <= 0.0f) {
        if (selectedCustomer_ >= 0) previewDone_ = 0;
        selectedCustomer_ = -1;
        RefreshSelectionPanels();
    }
    if (!FindDevice(selectedDevice_)) {
        if (selectedDevice_ >= 0) previewDone_ = 0;
        moving_ = 0;
        selectedDevice_ = -1;
    }
    hoverCustomerCandidate_ = hoverCandidate_ = hoveredDevice_ = hoveredCustomer_ = -1;

    if (wallToolType_ < 0 && floorToolType_ < 0 && deviceToolType_ < 0) {
        RunHoverTests(&FloorTile::HitTestOccupants);
        if (hoveredCustomer_ < 0 && hoveredDevice_ < 0 && hoverCustomerCandidate_ < 0)
            RunHoverTests(&FloorTile::HitTestObject);
    }

    int32_t price = 0;
    if (sellTool_) {
        const PlacedObject* hovered = FindDevice(hoveredDevice_);
        if (const ObjectType* type = hovered ? hovered->GetType() : nullptr) price = type->price_;
    }
    if (price < 1) {
        priceLabelValue_ = 0;
        priceLabelText_.clear();
    } else if (price != priceLabelValue_) {
        priceLabelValue_ = price;
        UpdatePriceLabel();
    }
    return 0;
}

void Level::RunHoverTests(int32_t (FloorTile::*test)()) {
    for (FloorTile* tile : drawList_) (tile->*test)();
    if (hoverCandidate_ >= 0) SetHoveredDevice(hoverCandidate_);
}

int32_t Level::UpdatePriceLabel() {
    priceLabelText_.clear();
    if (priceLabelValue_ < 1) return 0;
    priceLabelText_ = MoneyLine(static_cast<float>(priceLabelValue_), kPriceLabelTextId);
    return 0;
}

PlacedObject* Level::GetMovingDevice() {
    return moving_ ? FindDevice(selectedDevice_) : nullptr;
}

int32_t Level::GetShopClass() const {
    const int32_t count = static_cast<int32_t>(shopClassTable_.size());
    if (count < 2) return 0;
    for (int32_t i = 1; i < count; ++i) {
        const ShopClassThreshold* band = shopClassTable_[static_cast<size_t>(i)].get();
        if (band && shownShopPoints_ < band->threshold) return i - 1;
    }
    return count - 1;
}

// ---- Reach flags ----

int32_t Level::ClearFirstReachFlags(int32_t /*x*/, int32_t /*y*/, int32_t /*rotation*/,
                                    const ObjectType* type) {
    if (!type) return 0;
    for (const auto& tile : tiles_)
        if (tile) tile->reach1_ = 0;
    return 0;
}

int32_t Level::SetFirstReachFlags(int32_t /*x*/, int32_t /*y*/, int32_t /*rotation*/,
                                  const ObjectType* type) {
    if (!IsSelfServiceDevice(type)) return 0;
    for (const auto& tile : tiles_)
        if (tile) tile->reach1_ = 1;
    return 0;
}

int32_t Level::SetSecondReachFlags(int32_t /*x*/, int32_t /*y*/, int32_t /*rotation*/,
                                   const ObjectType* type) {
    if (!IsSelfServiceDevice(type)) return 0;
    for (const auto& tile : tiles_)
        if (tile) tile->reach2_ = 1;
    return 0;
}

// ---- Placement preview ----

int32_t Level::UpdatePlacementPreview() {
    if (previewDone_) return 0;
    previewDone_ = 1;
    ResetPreviewFlags();
    ComputeToolTargets();
    FlagObjectsUnderPreviews();
    BuildPainterOrder();
    return 0;
}

void Level::ResetPreviewFlags() {
    drawList_.clear();
    for (const auto& owned : tiles_) {
        FloorTile* tile = owned.get();
        if (!tile) continue;
        tile->objectFootprint_ = tile->footprintAndFront_ = 0;
        tile->reach1_ = tile->reach2_ = 0;
        tile->placementHighlight_ = 0;
        tile->floorToolCover_ = tile->floorToolDraw_ = 0;
        tile->devicePreviewDraw_ = 0;
        tile->wallLayerDone_ = tile->queued_ = tile->overlayDrawn_ = 0;
        tile->drawDependants_.clear();
        tile->pendingCount_ = 0;
        for (const auto& slot : tile->wallSlots_)
            slot->wallObjectMoving = slot->wallToolCovered = slot->wallToolTarget = 0;
    }
    previewShown_ = 0;
    wallToolTarget_ = floorToolTarget_ = deviceToolTarget_ = 0;
}

void Level::ComputeToolTargets() {
    const D3DXVECTOR3 mouse(static_cast<float>(mouseX_), static_cast<float>(mouseY_), 0.0f);
    if (const ObjectType* type = KnownType(wallToolType_)) {
        cursorPoints_[kWallToolPoint] = mouse;
        wallToolTile_ = PickTile(mouse);
        wallToolTarget_ = CanPlace(wallToolTile_.x, wallToolTile_.y, type);
        if (wallToolTarget_) {
            previewShown_ = 1;
            cursorPoints_[kWallToolPoint] = TileToWorld(wallToolTile_.x, wallToolTile_.y);
        }
    }
    if (const ObjectType* type = KnownType(floorToolType_)) {
        cursorPoints_[kFloorToolPoint] = mouse;
        floorToolTile_ = ScreenToTile(mouse);
        floorToolTarget_ = CanPlaceFloorItem(floorToolTile_.x, floorToolTile_.y, type);
        if (floorToolTarget_) {
            previewShown_ = 1;
            cursorPoints_[kFloorToolPoint] = TileToWorld(floorToolTile_.x, floorToolTile_.y);
        }
    }
    const ObjectType* device = KnownType(deviceToolType_);
    const int32_t slot = ObjectType::kStillSlot + (deviceToolRotation_ & 3);
    if (device && device->sprites_[slot] >= 0) {
        cursorPoints_[kDeviceToolPoint] = mouse;
        TilePos target = ScreenToTile(mouse);
        // A type with a front side stands one tile further back, so its users stand under the cursor.
        if (device->serviceSlots_ >= 0 && deviceToolRotation_ == 1)
            target = NeighbourCoords(0, target.x, target.y);
        if (device->serviceSlots_ >= 0 && deviceToolRotation_ == 0)
            target = NeighbourCoords(3, target.x, target.y);
        deviceToolTile_ = target;
        deviceToolTarget_ = CanPlaceDevice(target.x, target.y, device);
        if (deviceToolTarget_) {
            if (IsSelfServiceDevice(device))
                SetSecondReachFlags(target.x, target.y, deviceToolRotation_, device);
            cursorPoints_[kDeviceToolPoint] = TileToWorld(target.x, target.y);
        }
    }
    const PlacedObject* selected = FindDevice(selectedDevice_);
    const ObjectType* selectedType = selected ? selected->GetType() : nullptr;
    if (selectedType) {
        if (selectedType->IsDecoration()) previewShown_ = 1;
        if (selectedType->serviceSlots_ < 0 && !(moving_ && deviceToolTarget_))
            SetSecondReachFlags(selected->tileX_, selected->tileY_, selected->orientation_, selectedType);
    }
}

void Level::FlagObjectsUnderPreviews() {
    const PlacedObject* selected = FindDevice(selectedDevice_);
    const ObjectType* selectedType = selected ? selected->GetType() : nullptr;
    const ObjectType* toolType = KnownType(deviceToolType_);
    for (const auto& owned : placedObjects_) {
        PlacedObject& object = *owned;
        object.drawnThisFrame_ = object.signDrawnThisFrame_ = 0;
        const ObjectType* t = object.GetType();
        if (!t) continue;
        if (!t->IsDecoration()) {
            const bool selectedKin =
                selected && selected != &object && selectedType && selectedType->category_ == t->category_;
            const bool toolKin = !selected && toolType && toolType->category_ == t->category_;
            if (t->serviceSlots_ < 0 && (selectedKin || toolKin))
                SetFirstReachFlags(object.tileX_, object.tileY_, object.orientation_, t);
            const int32_t rotation = t->serviceSlots_ >= 0 ? object.orientation_ : -1;
            if (OverlapsDevicePreview(object.tileX_, object.tileY_, object.width_, object.depth_, rotation))
                object.FlagFootprintAndFront();
        } else if (t->IsFloorItem()) {
            if (FootprintHasFloorCoverFlag(object.tileX_, object.tileY_, object.width_, object.depth_))
                object.FlagFootprint();
        } else if (FootprintHasFlaggedWallSlot(object.tileX_, object.tileY_, object.width_, object.depth_,
                                               object.orientation_)) {
            object.FlagFacingWalls();
        }
    }
    if (toolType && deviceToolTarget_)
        ClearFirstReachFlags(deviceToolTile_.x, deviceToolTile_.y, 0, toolType);
    if (selectedType && !(moving_ && deviceToolTarget_))
        ClearFirstReachFlags(selected->tileX_, selected->tileY_, selected->orientation_, selectedType);
}

// ---- Painter's order ----

void Level::BuildPainterOrder() {
    QueueDoorGroups();
    for (int32_t y = 0; y < rows_; ++y)
        for (int32_t x = 0; x < columns_; ++x) {
            FloorTile* tile = TileAt(x, y);
            if (!tile || tile->queued_) continue;
            if (tile->kind_ == kTileWall)
                QueueWallGroup(*tile);
            else
                QueueFloorGroup(*tile);
        }
}

void Level::QueueDoorGroups() {
    for (FloorTile* door : doorTiles_) {
        if (!door || door->queued_) continue;
        FloorTile* anchor = door;
        if (!door->doorAnchor_) {
            const TilePos at = NeighbourCoords(door->doorOrientation_ == 1 ? 1 : 2, door->x_, door->y_);
            if (FloorTile* partner = TileAt(at.x, at.y)) anchor = partner;
        }
        anchor->QueueDrawOrder();
    }
}

void Level::QueueFloorGroup(FloorTile& tile) {
    FloorTile* anchor = &tile;
    int32_t w = 1, h = 1;
    const PlacedObject* device = tile.footprintAndFront_ ? nullptr : FindDevice(tile.deviceId_);
    if (tile.deviceId_ >= 0 && device) {
        if (FloorTile* origin = TileAt(device->tileX_, device->tileY_)) anchor = origin;
        if (!anchor->footprintAndFront_) {
            w = device->width_;
            h = device->depth_;
        } else {
            anchor = &tile;
        }
    } else if (tile.kind_ == kTileDoor) {
        const bool across = tile.doorOrientation_ == 1;
        w = across ? 2 : 1;
        h = across ? 1 : 2;
        if (!tile.doorAnchor_) {
            const TilePos at = NeighbourCoords(across ? 1 : 2, tile.x_, tile.y_);
            if (FloorTile* partner = TileAt(at.x, at.y)) anchor = partner;
        }
    }
    const ObjectType* tool = KnownType(deviceToolType_);
    if (tile.devicePreviewDraw_ && deviceToolTarget_ && tool) {
        TurnedFootprint(*tool, deviceToolRotation_, &w, &h);
        if (FloorTile* target = TileAt(deviceToolTile_.x, deviceToolTile_.y)) anchor = target;
    }
    RegisterBehind(*anchor, w, h, true);
    anchor->QueueDrawOrder();
}

void Level::QueueWallGroup(FloorTile& tile) {
    FloorTile* anchor = &tile;
    int32_t w = 1, h = 1;
    bool grouped = false;
    for (const auto& slot : tile.wallSlots_) {
        if (slot->wallObjectId < 0 || slot->wallObjectMoving) continue;
        if (const PlacedObject* object = FindDevice(slot->wallObjectId)) {
            grouped = true;
            if (FloorTile* origin = TileAt(object->tileX_, object->tileY_)) anchor = origin;
        }
        break;
    }
    const ObjectType* tool = KnownType(wallToolType_);
    if (wallToolTarget_ && tool) {
        bool targeted = false;
        for (const auto& slot : anchor->wallSlots_) targeted = targeted || slot->wallToolTarget != 0;
        if (targeted) {
            int32_t tw = 1, th = 1;
            TurnedFootprint(*tool, wallToolSide_, &tw, &th);
            w = std::max(w, tw);
            h = std::max(h, th);
            if (FloorTile* target = TileAt(wallToolTile_.x, wallToolTile_.y)) anchor = target;
            grouped = true;
        }
    }
    if (grouped) {
        for (const auto& slot : anchor->wallSlots_) {
            if (slot->wallObjectId < 0 || slot->wallObjectMoving) continue;
            const PlacedObject* object = FindDevice(slot->wallObjectId);
            if (!object) continue;
            if (WallSideOfElement(slot->elementKind) != 0)
                w = std::max(w, object->width_);
            else
                h = std::max(h, object->depth_);
        }
    }
    RegisterBehind(*anchor, w, h, false);
    anchor->QueueDrawOrder();
}

void Level::RegisterBehind(FloorTile& anchor, int32_t w, int32_t h, bool floorGroup) {
    const int32_t u = anchor.u_, v = anchor.v_;
    const auto waitFor = [&](int32_t cu, int32_t cv, auto accept) {
        const TilePos at = PathCellToTile(cu, cv);
        FloorTile* behind = TileAt(at.x, at.y);
        if (!behind || behind->queued_ || !accept(*behind)) return;
        behind->AddDrawDependant(&anchor);
        ++anchor.pendingCount_;
    };
    const auto any = [](const FloorTile&) { return true; };
    for (int32_t j = 0; j <= h; ++j) waitFor(u + w, v + j, any);
    for (int32_t i = w - 1; i >= 0; --i) waitFor(u + i, v + h, any);
    if (!floorGroup) return;
    const auto sideOneWall = [](const FloorTile& t) {
        if (t.kind_ != kTileWall) return false;
        return std::any_of(t.wallSlots_.begin(), t.wallSlots_.end(), [](const auto& slot) {
            return slot->elementKind == 1 || slot->elementKind == 7 || slot->elementKind == 9;
        });
    };
    const auto door = [](const FloorTile& t) { return t.kind_ == kTileDoor; };
    waitFor(u - 1, v + h, sideOneWall);
    waitFor(u - 1, v + h, door);
    waitFor(u + w, v - 1, door);
}
