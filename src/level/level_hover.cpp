// What the mouse points at and what the tools would do: the hover refresh along the painter's order, the
// sell price label, the placement preview pass that flags the tiles and rebuilds the painter's order, the
// shop class and the reach flags.
#include <algorithm>

#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "world/customer.h"
#include "world/customer_calls.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

// Returns null for a negative id, which is how a tool that is not in hand is stored, and also when
// no game data is loaded. Callers treat null as "this tool is not in use".
const ObjectType* KnownType(int32_t typeId) {
    return (typeId >= 0 && GetServices().gameData) ? GetServices().gameData->GetObjectType(typeId) : nullptr;
}

// The footprint of a type turned by a rotation: (width, depth), swapped for an odd rotation.
void TurnedFootprint(const ObjectType& type, int32_t rotation, int32_t* w, int32_t* h) {
    // Any rotation that is not even counts as odd, including negative ones (-1 % 2 is -1).
    // Example: a type 2 wide and 1 deep gives w=1, h=2 at rotations 1 and 3, and stays 2x1 at
    // rotations 0 and 2.
    const bool odd = rotation % 2 != 0;
    *w = odd ? type.depth_ : type.width_;
    *h = odd ? type.width_ : type.depth_;
}

// Null, decorations and any type with zero or more service slots all give false. This is the gate
// used by SetFirstReachFlags and SetSecondReachFlags.
bool IsSelfServiceDevice(const ObjectType* type) {
    return type && !type->IsDecoration() && type->serviceSlots_ < 0;
}

constexpr int32_t kPriceLabelTextId = 1;

}  // namespace

// ---- Hover ----

// Drops a selection that is gone, finds the hovered customer or object along the draw list (the
// front-most wins) and the sell price under the cursor. Returns 0.
int32_t Level::RefreshHover() {
    // Runs whenever no live customer is found, and also when the customer has faded to alpha 0 or
    // below. Clearing previewDone only when a selection really existed makes
    // UpdatePlacementPreview run again once for the lost selection.
    const Customer* selected = FindCustomer(tools_.selectedCustomer);
    if (!selected || CustomerAlpha(*selected) <= 0.0f) {
        if (tools_.selectedCustomer >= 0) tools_.previewDone = 0;
        tools_.selectedCustomer = -1;
        RefreshSelectionPanels();
    }
    // Dropping the device also clears moving, so GetMovingDevice returns null from now on.
    if (!FindDevice(tools_.selectedDevice)) {
        if (tools_.selectedDevice >= 0) tools_.previewDone = 0;
        tools_.moving = 0;
        tools_.selectedDevice = -1;
    }
    // The hit tests below fill these in again. With any build tool in hand no test runs, so all
    // four stay -1.
    tools_.hoverCustomerCandidate = tools_.hoverCandidate = tools_.hoveredDevice = tools_.hoveredCustomer =
        -1;
    tools_.hoverX = tools_.mouseX;
    tools_.hoverY = tools_.mouseY;

    // Occupants are tested first. The object pass runs only if the occupant pass left the hovered
    // customer, the hovered device and the customer candidate all unset.
    if (tools_.wallToolType < 0 && tools_.floorToolType < 0 && tools_.deviceToolType < 0) {
        LevelHoverSteps::RunHoverTests(*this, &FloorTile::HitTestOccupants);
        if (tools_.hoveredCustomer < 0 && tools_.hoveredDevice < 0 && tools_.hoverCustomerCandidate < 0)
            LevelHoverSteps::RunHoverTests(*this, &FloorTile::HitTestObject);
    }

    // A price is read only in sell mode, from the hovered device's type; otherwise it stays 0.
    int32_t price = 0;
    if (tools_.sellTool) {
        const PlacedObject* hovered = FindDevice(tools_.hoveredDevice);
        if (const ObjectType* type = hovered ? hovered->GetType() : nullptr) price = type->price_;
    }
    // The label is rebuilt only when the price changes. Moving between two devices that both cost
    // 150 keeps the existing text, and anything below 1 empties it.
    if (price < 1) {
        tools_.priceLabelValue = 0;
        tools_.priceLabelText.clear();
    } else if (price != tools_.priceLabelValue) {
        tools_.priceLabelValue = price;
        UpdatePriceLabel();
    }
    return 0;
}

void LevelHoverSteps::RunHoverTests(Level& level, int32_t (FloorTile::*test)()) {
    // Calls the given member test on each tile in draw-list order. If any test left a hover
    // candidate, it becomes the hovered device through SetHoveredDevice.
    for (FloorTile* tile : level.street_.drawList) (tile->*test)();
    if (level.tools_.hoverCandidate >= 0) level.SetHoveredDevice(level.tools_.hoverCandidate);
}

// The price label's text from its value: text 1 with the grouped price; empty below 1. Returns 0.
int32_t Level::UpdatePriceLabel() {
    // Clearing first means a value below 1 leaves the text empty instead of keeping the old text.
    tools_.priceLabelText.clear();
    if (tools_.priceLabelValue < 1) return 0;
    tools_.priceLabelText = MoneyLine(static_cast<float>(tools_.priceLabelValue), kPriceLabelTextId);
    return 0;
}

// The selected object while it is being moved, else null.
PlacedObject* Level::GetMovingDevice() {
    // Null both when nothing is being moved and when the selected id no longer finds a device.
    return tools_.moving ? FindDevice(tools_.selectedDevice) : nullptr;
}

// The band of the shown shop points in the shop-class table (0 with fewer than two thresholds).
int32_t Level::GetShopClass() const {
    // Entry 0's threshold is never read, and null entries are skipped. Example: thresholds [_,
    // 100, 250, 500] with 180 shown points: 180 is not below 100 but is below 250, so the result
    // is 1. With 600 points no threshold is passed, so the result is count-1, which is 3.
    const int32_t count = static_cast<int32_t>(cash_.shopClassTable.size());
    if (count < 2) return 0;
    for (int32_t i = 1; i < count; ++i) {
        const ShopClassThreshold* band = cash_.shopClassTable[static_cast<size_t>(i)].get();
        if (band && cash_.shownShopPoints < band->threshold) return i - 1;
    }
    return count - 1;
}

// ---- Reach flags ----

int32_t Level::ClearFirstReachFlags(int32_t /*x*/, int32_t /*y*/, int32_t /*rotation*/,
                                    const ObjectType* type) {
    // The position and rotation are ignored. For any non-null type, reach1_ is cleared on every
    // tile of the street.
    if (!type) return 0;
    for (const auto& tile : street_.tiles)
        if (tile) tile->reach1_ = 0;
    return 0;
}

int32_t Level::SetFirstReachFlags(int32_t /*x*/, int32_t /*y*/, int32_t /*rotation*/,
                                  const ObjectType* type) {
    // Sets reach1_ on every tile, but only for a self-service type; the position is ignored.
    if (!IsSelfServiceDevice(type)) return 0;
    for (const auto& tile : street_.tiles)
        if (tile) tile->reach1_ = 1;
    return 0;
}

int32_t Level::SetSecondReachFlags(int32_t /*x*/, int32_t /*y*/, int32_t /*rotation*/,
                                   const ObjectType* type) {
    // Sets reach2_ on every tile, but only for a self-service type; the position is ignored.
    if (!IsSelfServiceDevice(type)) return 0;
    for (const auto& tile : street_.tiles)
        if (tile) tile->reach2_ = 1;
    return 0;
}

// ---- Placement preview ----

// The tools' targets and validity, the tiles' preview flags and the painter's order. Runs only after
// something cleared the preview-done flag (input, a tool change, a lost selection). Returns 0.
int32_t Level::UpdatePlacementPreview() {
    // The flag is set before the work, so the pass runs once per reset. The steps depend on this
    // order: targets and reach flags are set after the reset; object flagging reads
    // deviceToolTarget; the painter's order reads the tile flags and needs queued_ cleared.
    if (tools_.previewDone) return 0;
    tools_.previewDone = 1;
    LevelHoverSteps::ResetPreviewFlags(*this);
    LevelHoverSteps::ComputeToolTargets(*this);
    LevelHoverSteps::FlagObjectsUnderPreviews(*this);
    LevelHoverSteps::BuildPainterOrder(*this);
    return 0;
}

void LevelHoverSteps::ResetPreviewFlags(Level& level) {
    // The draw list is emptied here and rebuilt by BuildPainterOrder in the same pass.
    level.street_.drawList.clear();
    for (const auto& owned : level.street_.tiles) {
        FloorTile* tile = owned.get();
        if (!tile) continue;
        // queued_ and pendingCount_ must be zeroed too. A stale queued_ makes BuildPainterOrder
        // skip the tile, and RegisterBehind ignores queued tiles.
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
    // These flags are set again only when an aim in ComputeToolTargets succeeds.
    level.tools_.previewShown = 0;
    level.tools_.wallToolTarget = level.tools_.floorToolTarget = level.tools_.deviceToolTarget = 0;
}

int32_t LevelHoverSteps::AimWallTool(Level& level, const ObjectType* type) {
    LevelTools& tools = level.tools_;
    // The wall tool picks its tile with PickTile, while the device and floor tools use
    // ScreenToTile. The CanPlace result is both stored and returned, so the caller can test it in
    // its condition.
    tools.cursorPoints[kWallToolPoint] = tools.MousePoint();
    tools.wallToolTile = level.PickTile(tools.cursorPoints[kWallToolPoint]);
    return tools.wallToolTarget = level.CanPlace(tools.wallToolTile.x, tools.wallToolTile.y, type);
}

int32_t LevelHoverSteps::AimDeviceTool(Level& level, const ObjectType* type) {
    LevelTools& tools = level.tools_;
    tools.cursorPoints[kDeviceToolPoint] = tools.MousePoint();
    TilePos target = level.ScreenToTile(tools.cursorPoints[kDeviceToolPoint]);
    // A type with a front side stands one tile further back, so its users stand under the cursor.
    if (type->serviceSlots_ >= 0 && tools.deviceToolRotation == 1)
        target = level.NeighbourCoords(kUpRight, target.x, target.y);
    // Rotations 2 and 3 keep the cursor tile, and types with negative service slots never shift.
    if (type->serviceSlots_ >= 0 && tools.deviceToolRotation == 0)
        target = level.NeighbourCoords(kUpLeft, target.x, target.y);
    tools.deviceToolTile = target;
    return tools.deviceToolTarget = level.CanPlaceDevice(target.x, target.y, type);
}

int32_t LevelHoverSteps::AimFloorTool(Level& level, const ObjectType* type) {
    LevelTools& tools = level.tools_;
    tools.cursorPoints[kFloorToolPoint] = tools.MousePoint();
    // The floor item's target comes straight from the cursor tile, without any shift.
    tools.floorToolTile = level.ScreenToTile(tools.cursorPoints[kFloorToolPoint]);
    return tools.floorToolTarget =
               level.CanPlaceFloorItem(tools.floorToolTile.x, tools.floorToolTile.y, type);
}

void LevelHoverSteps::ComputeToolTargets(Level& level) {
    // Each of these is null for a tool that is not in hand.
    const ObjectType* wall = KnownType(level.tools_.wallToolType);
    const ObjectType* floor = KnownType(level.tools_.floorToolType);
    const ObjectType* device = KnownType(level.tools_.deviceToolType);
    // Over the HUD a click goes to the HUD, so no tool aims at the street under it (asked with a tool in hand).
    const bool aim = (wall || floor || device) &&
                     !LevelInputSteps::IsPointerOnHud(level, level.tools_.mouseX, level.tools_.mouseY);
    // When an aim succeeds, the stored cursor point moves from the mouse position to the world
    // position of the target tile. A successful device aim does not set previewShown here.
    if (wall && aim && AimWallTool(level, wall)) {
        level.tools_.previewShown = 1;
        level.tools_.cursorPoints[kWallToolPoint] =
            level.TileToWorld(level.tools_.wallToolTile.x, level.tools_.wallToolTile.y);
    }
    if (floor && aim && AimFloorTool(level, floor)) {
        level.tools_.previewShown = 1;
        level.tools_.cursorPoints[kFloorToolPoint] =
            level.TileToWorld(level.tools_.floorToolTile.x, level.tools_.floorToolTile.y);
    }
    // The rotation is masked to 0..3; for example, rotation 5 uses kStillSlot+1. If that rotation
    // has no still sprite (a negative id), the device is not aimed, so deviceToolTarget stays 0.
    const int32_t slot = ObjectType::kStillSlot + (level.tools_.deviceToolRotation & 3);
    if (device && aim && device->sprites_[slot] >= 0 && AimDeviceTool(level, device)) {
        const TilePos target = level.tools_.deviceToolTile;
        if (IsSelfServiceDevice(device))
            level.SetSecondReachFlags(target.x, target.y, level.tools_.deviceToolRotation, device);
        level.tools_.cursorPoints[kDeviceToolPoint] = level.TileToWorld(target.x, target.y);
    }
    // A selected decoration always shows the preview. A selected non-decoration without service
    // slots spreads reach2_, unless it is being moved onto a valid target.
    const PlacedObject* selected = level.FindDevice(level.tools_.selectedDevice);
    const ObjectType* selectedType = selected ? selected->GetType() : nullptr;
    if (selectedType) {
        if (selectedType->IsDecoration()) level.tools_.previewShown = 1;
        if (selectedType->serviceSlots_ < 0 && !(level.tools_.moving && level.tools_.deviceToolTarget))
            level.SetSecondReachFlags(selected->tileX_, selected->tileY_, selected->orientation_,
                                      selectedType);
    }
}

void LevelHoverSteps::FlagObjectsUnderPreviews(Level& level) {
    // Each object's per-frame draw flags are cleared first. Kin means an object of the selected
    // device's category (not the selection itself), or of the tool's category when nothing is
    // selected. Non-decorations are tested against the device preview; floor items against
    // floor-cover flags; other decorations against flagged wall slots.
    const PlacedObject* selected = level.FindDevice(level.tools_.selectedDevice);
    const ObjectType* selectedType = selected ? selected->GetType() : nullptr;
    const ObjectType* toolType = KnownType(level.tools_.deviceToolType);
    for (const auto& owned : level.street_.placedObjects) {
        PlacedObject& object = *owned;
        object.drawnThisFrame_ = object.signDrawnThisFrame_ = 0;
        const ObjectType* t = object.GetType();
        if (!t) continue;
        if (!t->IsDecoration()) {
            const bool selectedKin =
                selected && selected != &object && selectedType && selectedType->category_ == t->category_;
            const bool toolKin = !selected && toolType && toolType->category_ == t->category_;
            if (t->serviceSlots_ < 0 && (selectedKin || toolKin))
                level.SetFirstReachFlags(object.tileX_, object.tileY_, object.orientation_, t);
            // Passing -1 makes the overlap test ignore orientation for types without service
            // slots.
            const int32_t rotation = t->serviceSlots_ >= 0 ? object.orientation_ : -1;
            if (level.OverlapsDevicePreview(object.tileX_, object.tileY_, object.width_, object.depth_,
                                            rotation))
                object.FlagFootprintAndFront();
        } else if (t->IsFloorItem()) {
            if (level.FootprintHasFloorCoverFlag(object.tileX_, object.tileY_, object.width_, object.depth_))
                object.FlagFootprint();
        } else if (level.FootprintHasFlaggedWallSlot(object.tileX_, object.tileY_, object.width_,
                                                     object.depth_, object.orientation_)) {
            object.FlagFacingWalls();
        }
    }
    // These run after the loop. Because ClearFirstReachFlags clears reach1_ on every tile, they
    // undo what kin objects set above whenever a valid tool target exists or the selection is not
    // being moved validly.
    if (toolType && level.tools_.deviceToolTarget)
        level.ClearFirstReachFlags(level.tools_.deviceToolTile.x, level.tools_.deviceToolTile.y, 0, toolType);
    if (selectedType && !(level.tools_.moving && level.tools_.deviceToolTarget))
        level.ClearFirstReachFlags(selected->tileX_, selected->tileY_, selected->orientation_, selectedType);
}

// ---- Painter's order ----

void LevelHoverSteps::BuildPainterOrder(Level& level) {
    // Door pairs are queued before the grid walk. The walk then goes row by row, with x as the
    // inner loop, and skips tiles that are already queued.
    QueueDoorGroups(level);
    for (int32_t y = 0; y < level.street_.rows; ++y)
        for (int32_t x = 0; x < level.street_.columns; ++x) {
            FloorTile* tile = level.TileAt(x, y);
            if (!tile || tile->queued_) continue;
            if (tile->kind_ == kTileWall)
                QueueWallGroup(level, *tile);
            else
                QueueFloorGroup(level, *tile);
        }
}

void LevelHoverSteps::QueueDoorGroups(Level& level) {
    // A door half that is not the anchor queues its partner, one step down-right for orientation 1
    // and down-left otherwise. If the partner tile is missing, the half queues itself.
    for (FloorTile* door : level.street_.doorTiles) {
        if (!door || door->queued_) continue;
        FloorTile* anchor = door;
        if (!door->doorAnchor_) {
            const TilePos at = level.NeighbourCoords(door->doorOrientation_ == 1 ? kDownRight : kDownLeft,
                                                     door->x_, door->y_);
            if (FloorTile* partner = level.TileAt(at.x, at.y)) anchor = partner;
        }
        anchor->QueueDrawOrder();
    }
}

void LevelHoverSteps::QueueFloorGroup(Level& level, FloorTile& tile) {
    FloorTile* anchor = &tile;
    int32_t w = 1, h = 1;
    // A tile already flagged footprintAndFront_ skips the device lookup and groups alone as 1x1.
    // Example: a 2x1 device with its origin at (3,4) makes tile (4,4) anchor on (3,4) with w=2,
    // h=1. If the origin itself is flagged, the tile falls back to 1x1 on itself.
    const PlacedObject* device = tile.footprintAndFront_ ? nullptr : level.FindDevice(tile.deviceId_);
    if (tile.deviceId_ >= 0 && device) {
        if (FloorTile* origin = level.TileAt(device->tileX_, device->tileY_)) anchor = origin;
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
            const TilePos at = level.NeighbourCoords(across ? kDownRight : kDownLeft, tile.x_, tile.y_);
            if (FloorTile* partner = level.TileAt(at.x, at.y)) anchor = partner;
        }
    }
    const ObjectType* tool = KnownType(level.tools_.deviceToolType);
    // A tile drawn as part of the device preview takes the tool's turned footprint and anchors on
    // the tool's target tile, whatever it found above.
    if (tile.devicePreviewDraw_ && level.tools_.deviceToolTarget && tool) {
        TurnedFootprint(*tool, level.tools_.deviceToolRotation, &w, &h);
        if (FloorTile* target = level.TileAt(level.tools_.deviceToolTile.x, level.tools_.deviceToolTile.y))
            anchor = target;
    }
    RegisterBehind(level, *anchor, w, h, true);
    anchor->QueueDrawOrder();
}

void LevelHoverSteps::QueueWallGroup(Level& level, FloorTile& tile) {
    // Only the first slot holding a wall object that is not being moved is examined; the loop
    // breaks after it. That object's origin becomes the anchor.
    FloorTile* anchor = &tile;
    int32_t w = 1, h = 1;
    bool grouped = false;
    for (const auto& slot : tile.wallSlots_) {
        if (slot->wallObjectId < 0 || slot->wallObjectMoving) continue;
        if (const PlacedObject* object = level.FindDevice(slot->wallObjectId)) {
            grouped = true;
            if (FloorTile* origin = level.TileAt(object->tileX_, object->tileY_)) anchor = origin;
        }
        break;
    }
    const ObjectType* tool = KnownType(level.tools_.wallToolType);
    // If the wall tool targets a slot of the anchor, the group grows to the tool's footprint
    // turned by wallToolSide and moves to the tool's tile.
    if (level.tools_.wallToolTarget && tool) {
        bool targeted = false;
        for (const auto& slot : anchor->wallSlots_) targeted = targeted || slot->wallToolTarget != 0;
        if (targeted) {
            int32_t tw = 1, th = 1;
            TurnedFootprint(*tool, level.tools_.wallToolSide, &tw, &th);
            w = std::max(w, tw);
            h = std::max(h, th);
            if (FloorTile* target = level.TileAt(level.tools_.wallToolTile.x, level.tools_.wallToolTile.y))
                anchor = target;
            grouped = true;
        }
    }
    // Each object on the anchor's slots widens w when its element lies on a nonzero wall side, and
    // widens h when it lies on side 0.
    if (grouped) {
        for (const auto& slot : anchor->wallSlots_) {
            if (slot->wallObjectId < 0 || slot->wallObjectMoving) continue;
            const PlacedObject* object = level.FindDevice(slot->wallObjectId);
            if (!object) continue;
            if (level.WallSideOfElement(slot->elementKind) != 0)
                w = std::max(w, object->width_);
            else
                h = std::max(h, object->depth_);
        }
    }
    RegisterBehind(level, *anchor, w, h, false);
    anchor->QueueDrawOrder();
}

void LevelHoverSteps::RegisterBehind(Level& level, FloorTile& anchor, int32_t w, int32_t h, bool floorGroup) {
    // Each accepted, unqueued neighbour records the anchor as its dependant and raises the
    // anchor's pending count. Example: w=2, h=1 checks cells (u+2,v), (u+2,v+1), (u+1,v+1) and
    // (u,v+1). Floor groups also wait for a side-1 wall or a door at (u-1,v+h), and for a door at
    // (u+w,v-1).
    const int32_t u = anchor.u_, v = anchor.v_;
    const auto waitFor = [&](int32_t cu, int32_t cv, auto accept) {
        const TilePos at = level.PathCellToTile(cu, cv);
        FloorTile* behind = level.TileAt(at.x, at.y);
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
        return std::any_of(t.wallSlots_.begin(), t.wallSlots_.end(),
                           [](const auto& slot) { return Level::WallSideOfElement(slot->elementKind) == 1; });
    };
    const auto door = [](const FloorTile& t) { return t.kind_ == kTileDoor; };
    waitFor(u - 1, v + h, sideOneWall);
    waitFor(u - 1, v + h, door);
    waitFor(u + w, v - 1, door);
}
