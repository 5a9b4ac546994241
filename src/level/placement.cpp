// Placement: the footprint and front-row walks, the three tools' tests that flag the preview, and the
// placement operations with their prices, displacements and refunds.
#include <algorithm>

#include "game/formatting.h"
#include "game/game_data.h"
#include "game/level_view.h"
#include "game/object_type.h"
#include "level/level.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

// Directions of the staggered grid.
constexpr int32_t kUpRight = 0;
constexpr int32_t kDownRight = 1;
constexpr int32_t kDownLeft = 2;
constexpr int32_t kUpLeft = 3;

int32_t Rotation(int32_t r) {
    return ((r % 4) + 4) % 4;
}

int32_t WallSide(int32_t side) {
    return ((side % 2) + 2) % 2;
}

// The type's footprint (width, depth) for an orientation.
std::pair<int32_t, int32_t> Footprint(const ObjectType& type, int32_t orientation) {
    if (orientation % 2 != 0) return {type.depth_, type.width_};
    return {type.width_, type.depth_};
}

const ObjectType* TypeOf(int32_t typeId) {
    if (typeId < 0 || !GetServices().gameData) return nullptr;
    return GetServices().gameData->GetObjectType(typeId);
}

}  // namespace

// ---- Walks ----

TilePos Level::StepCoords(TilePos from, int32_t direction, int32_t steps) const {
    for (int32_t k = 0; k < steps; ++k) from = NeighbourCoords(direction, from.x, from.y);
    return from;
}

std::vector<TilePos> Level::FootprintCoords(int32_t x, int32_t y, int32_t w, int32_t d) const {
    std::vector<TilePos> coords;
    for (int32_t a = 0; a < w; ++a) {
        const TilePos row = StepCoords(TilePos{x, y}, kUpLeft, a);
        for (int32_t b = 0; b < d; ++b) coords.push_back(StepCoords(row, kUpRight, b));
    }
    return coords;
}

std::vector<TilePos> Level::FrontRowCoords(int32_t x, int32_t y, int32_t w, int32_t d,
                                           int32_t rotation) const {
    std::vector<TilePos> coords;
    const TilePos origin{x, y};
    switch (Rotation(rotation)) {
        case 3:
            for (int32_t a = 0; a < w; ++a)
                coords.push_back(StepCoords(StepCoords(origin, kUpRight, d), kUpLeft, a));
            break;
        case 2:
            for (int32_t b = 0; b < d; ++b)
                coords.push_back(StepCoords(StepCoords(origin, kUpLeft, w), kUpRight, b));
            break;
        case 1:
            for (int32_t a = 0; a < w; ++a)
                coords.push_back(StepCoords(StepCoords(origin, kUpLeft, a), kDownLeft, 1));
            break;
        default:
            for (int32_t b = 0; b < d; ++b)
                coords.push_back(StepCoords(StepCoords(origin, kUpRight, b), kDownRight, 1));
            break;
    }
    return coords;
}

TilePos Level::FirstFrontCoords(int32_t x, int32_t y, int32_t w, int32_t d, int32_t rotation) const {
    const TilePos origin{x, y};
    switch (Rotation(rotation)) {
        case 3:
            return StepCoords(origin, kUpRight, d);
        case 2:
            return StepCoords(origin, kUpLeft, w);
        case 1:
            return StepCoords(origin, kDownLeft, 1);
        default:
            return StepCoords(origin, kDownRight, 1);
    }
}

// ---- Tests ----

bool Level::FootprintFits(const std::vector<TilePos>& coords, int32_t kind, bool entranceFree) const {
    return std::all_of(coords.begin(), coords.end(), [&](const TilePos& p) {
        const FloorTile* tile = TileAt(p.x, p.y);
        return tile && tile->kind_ == kind && (!entranceFree || tile->entrance_ == 0);
    });
}

int32_t Level::CanPlaceDevice(int32_t x, int32_t y, const ObjectType* type) {
    blockingList_.clear();
    if (!type) return 0;
    const auto [w, d] = Footprint(*type, deviceToolRotation_);
    if (y + 1 < d) return 0;
    const std::vector<TilePos> footprint = FootprintCoords(x, y, w, d);
    if (!FootprintFits(footprint, kTileFloor, true)) return 0;
    std::vector<TilePos> front;
    if (type->serviceSlots_ >= 0) front = FrontRowCoords(x, y, w, d, deviceToolRotation_);
    if (!FootprintFits(front, kTileFloor, true)) return 0;
    for (const TilePos& p : footprint) {
        FloorTile* tile = TileAt(p.x, p.y);
        tile->placementHighlight_ = 1;
        tile->devicePreviewDraw_ = 1;
        if (tile->deviceId_ >= 0) blockingList_.push_back(tile->deviceId_);
    }
    for (const TilePos& p : front) {
        FloorTile* tile = TileAt(p.x, p.y);
        tile->placementHighlight_ = 1;
        if (tile->deviceId_ >= 0) blockingList_.push_back(tile->deviceId_);
    }
    return 1;
}

int32_t Level::CanPlaceFloorItem(int32_t x, int32_t y, const ObjectType* type) {
    blockingList_.clear();
    if (!type) return 0;
    const auto [w, d] = Footprint(*type, floorToolRotation_);
    if (y + 1 < d) return 0;
    const std::vector<TilePos> footprint = FootprintCoords(x, y, w, d);
    if (!FootprintFits(footprint, kTileFloor, false)) return 0;
    if (type->floorObject_ == 0) return 1;
    for (const TilePos& p : footprint) {
        FloorTile* tile = TileAt(p.x, p.y);
        tile->floorToolCover_ = 1;
        tile->floorToolDraw_ = 1;
        if (tile->floorObjectId_ >= 0) blockingList_.push_back(tile->floorObjectId_);
    }
    return 1;
}

int32_t Level::CanPlace(int32_t x, int32_t y, const ObjectType* type) {
    blockingList_.clear();
    if (!type) return 0;
    const int32_t side = WallSide(wallToolSide_);
    const auto [w, d] = Footprint(*type, side);
    if (y + 1 < d) return 0;
    const bool covering = type->wallCovering_ != 0;
    const auto fits = [&](const TileWallElement& slot) {
        return WallSideOfElement(slot.elementKind) == side &&
               (covering ? IsWallElementKind(slot.elementKind) : IsPlainWallKind(slot.elementKind)) != 0;
    };
    const std::vector<TilePos> footprint = FootprintCoords(x, y, w, d);
    if (!FootprintFits(footprint, kTileWall, false)) return 0;
    for (const TilePos& p : footprint) {
        const FloorTile* tile = TileAt(p.x, p.y);
        if (std::none_of(tile->wallSlots_.begin(), tile->wallSlots_.end(),
                         [&](const auto& s) { return fits(*s); }))
            return 0;
    }
    if (covering) return 1;
    for (const TilePos& p : footprint) {
        FloorTile* tile = TileAt(p.x, p.y);
        const auto slot = std::find_if(tile->wallSlots_.begin(), tile->wallSlots_.end(),
                                       [&](const auto& s) { return fits(*s); });
        (*slot)->wallToolCovered = 1;
        (*slot)->wallToolTarget = 1;
        if ((*slot)->wallObjectId >= 0) blockingList_.push_back((*slot)->wallObjectId);
    }
    return 1;
}

int32_t Level::OverlapsDevicePreview(int32_t x, int32_t y, int32_t w, int32_t d, int32_t rotation) const {
    std::vector<TilePos> coords = FootprintCoords(x, y, w, d);
    if (rotation >= 0) {
        const std::vector<TilePos> front = FrontRowCoords(x, y, w, d, rotation);
        coords.insert(coords.end(), front.begin(), front.end());
    }
    return std::any_of(coords.begin(), coords.end(),
                       [&](const TilePos& p) {
                           const FloorTile* tile = TileAt(p.x, p.y);
                           return tile && tile->placementHighlight_ != 0;
                       })
               ? 1
               : 0;
}

int32_t Level::FootprintHasFloorCoverFlag(int32_t x, int32_t y, int32_t w, int32_t d) const {
    for (const TilePos& p : FootprintCoords(x, y, w, d))
        if (const FloorTile* tile = TileAt(p.x, p.y); tile && tile->floorToolCover_ != 0) return 1;
    return 0;
}

int32_t Level::FootprintHasFlaggedWallSlot(int32_t x, int32_t y, int32_t w, int32_t d, int32_t side) const {
    for (const TilePos& p : FootprintCoords(x, y, w, d)) {
        const FloorTile* tile = TileAt(p.x, p.y);
        if (!tile) continue;
        for (const auto& slot : tile->wallSlots_)
            if (WallSideOfElement(slot->elementKind) == WallSide(side) && slot->wallToolCovered != 0)
                return 1;
    }
    return 0;
}

// ---- Placing ----

int32_t Level::TakeOverMovedDevice(PlacedObject& placed, std::vector<int32_t>& removals) {
    if (!moving_ || selectedDevice_ < 0) return 0;
    if (PlacedObject* moved = FindDevice(selectedDevice_)) {
        placed.CopyStateFrom(moved);
        removals.push_back(moved->id_);
        selectedDevice_ = placed.id_;
    }
    return 0;
}

int32_t Level::PlaceDevice(int32_t x, int32_t y, int32_t typeId) {
    const ObjectType* type = TypeOf(typeId);
    if (!type) return -1;
    auto object = std::make_unique<PlacedObject>(
        x, y, typeId, deviceToolRotation_,
        PlacementColour{GetPlacementColorR(), GetPlacementColorG(), GetPlacementColorB()});
    if (IsUnlockTriggerCategory(type->category_)) CelebrateNewCatalogItems();
    PlacedObject& placed = *object;
    const int32_t id = placed.id_;
    AppendDevice(std::move(object));
    FreePathMaps();

    std::vector<int32_t> removals;
    removals.reserve(10);
    TakeOverMovedDevice(placed, removals);
    const auto displace = [&](FloorTile& tile) {
        if (tile.deviceId_ >= 0) removals.push_back(tile.deviceId_);
        removals.insert(removals.end(), tile.frontDeviceIds_.begin(), tile.frontDeviceIds_.end());
        tile.frontDeviceIds_.clear();
    };
    for (const TilePos& p : FootprintCoords(x, y, placed.width_, placed.depth_))
        if (FloorTile* tile = TileAt(p.x, p.y)) {
            displace(*tile);
            tile->deviceId_ = id;
        }
    if (type->serviceSlots_ >= 0)
        for (const TilePos& p : FrontRowCoords(x, y, placed.width_, placed.depth_, placed.orientation_))
            if (FloorTile* tile = TileAt(p.x, p.y)) displace(*tile);

    int32_t tally = 0;
    int32_t refund = 0;
    for (const int32_t removed : removals) refund += RemoveDevice(removed, false, &tally);
    objectsChanged_ = 1;
    tally += type->shopPoints_;
    D3DXVECTOR3 anchor;
    placed.GetAnchor(&anchor);
    SpendMoney(static_cast<float>(type->price_), 0.0f, anchor, refund, tally, 0);
    return id;
}

int32_t Level::PlaceFloorCovering(int32_t x, int32_t y, int32_t typeId, const ObjectType& type) {
    FloorTile* tile = TileAt(x, y);
    if (!tile) return -1;
    FloorCovering& covering = tile->floorCovering_;
    if (FloorCoveringFamily(typeId) == FloorCoveringFamily(covering.typeId)) {
        covering.r = GetPlacementColorR(), covering.g = GetPlacementColorG(),
        covering.b = GetPlacementColorB();
        return -1;
    }
    D3DXVECTOR3 anchor;
    tile->GetFloorAnchor(&anchor);
    int32_t tally = 0, refund = 0;
    if (const ObjectType* old = TypeOf(covering.typeId)) {
        tally = -old->shopPoints_;
        refund = old->price_;
        SubtractShopPoints(static_cast<float>(old->shopPoints_));
        EarnMoney(static_cast<float>(old->price_), 0.0f, anchor, false, false, tally, 1);
    }
    covering = FloorCovering{typeId, GetPlacementColorR(), GetPlacementColorG(), GetPlacementColorB()};
    tally += type.shopPoints_;
    SpendMoney(static_cast<float>(type.price_), 0.0f, anchor, refund, tally, 1);
    AddShopPoints(static_cast<float>(type.shopPoints_));
    return -2;
}

int32_t Level::PlaceFloorItem(int32_t x, int32_t y, int32_t typeId) {
    const ObjectType* type = TypeOf(typeId);
    if (!type) return -1;
    if (type->floorObject_ == 0) return PlaceFloorCovering(x, y, typeId, *type);

    auto object = std::make_unique<PlacedObject>(
        x, y, typeId, floorToolRotation_,
        PlacementColour{GetPlacementColorR(), GetPlacementColorG(), GetPlacementColorB()});
    PlacedObject& placed = *object;
    const int32_t id = placed.id_;
    AppendDevice(std::move(object));
    std::vector<int32_t> removals;
    removals.reserve(10);
    TakeOverMovedDevice(placed, removals);
    for (const TilePos& p : FootprintCoords(x, y, placed.width_, placed.depth_))
        if (FloorTile* tile = TileAt(p.x, p.y)) {
            if (tile->floorObjectId_ >= 0) removals.push_back(tile->floorObjectId_);
            tile->floorObjectId_ = id;
        }
    int32_t tally = type->shopPoints_;
    int32_t refund = 0;
    for (const int32_t removed : removals) refund += RemoveFloorObject(removed, false, &tally);
    D3DXVECTOR3 anchor;
    placed.GetAnchor(&anchor);
    SpendMoney(static_cast<float>(type->price_), 0.0f, anchor, refund, tally, 0);
    return id;
}

int32_t Level::PlaceWallCovering(FloorTile& tile, int32_t typeId, const ObjectType& type) {
    const int32_t side = WallSide(wallToolSide_);
    std::vector<int32_t> onSide;
    int32_t toPaper = 0;
    for (size_t i = 0; i < tile.wallSlots_.size(); ++i)
        if (WallSideOfElement(tile.wallSlots_[i]->elementKind) == side) {
            onSide.push_back(static_cast<int32_t>(i));
            if (tile.wallSlots_[i]->coveringType != typeId) ++toPaper;
        }
    // The whole side is papered or none of it: the money must cover every slot's price.
    if (toPaper > 0 && money_ < static_cast<float>(toPaper) * static_cast<float>(type.price_)) return -1;

    int32_t result = -1, tally = 0, refund = 0;
    for (const int32_t i : onSide) {
        TileWallElement& slot = *tile.wallSlots_[static_cast<size_t>(i)];
        if (slot.coveringType == typeId) {
            slot.coveringR = GetPlacementColorR(), slot.coveringG = GetPlacementColorG(),
            slot.coveringB = GetPlacementColorB();
            continue;
        }
        result = -2;
        D3DXVECTOR3 anchor;
        tile.GetElementAnchor(&anchor, i);
        if (const ObjectType* old = TypeOf(slot.coveringType)) {
            tally -= old->shopPoints_;
            refund += old->price_;
            SubtractShopPoints(static_cast<float>(old->shopPoints_));
            EarnMoney(static_cast<float>(old->price_), 0.0f, anchor, false, false, tally, 1);
        }
        slot.coveringType = typeId;
        slot.coveringR = GetPlacementColorR(), slot.coveringG = GetPlacementColorG(),
        slot.coveringB = GetPlacementColorB();
        tally += type.shopPoints_;
        SpendMoney(static_cast<float>(type.price_), 0.0f, anchor, refund, tally, 1);
        AddShopPoints(static_cast<float>(type.shopPoints_));
    }
    return result;
}

int32_t Level::PlaceWallItem(int32_t x, int32_t y, int32_t typeId) {
    const ObjectType* type = TypeOf(typeId);
    if (!type) return -1;
    if (type->wallCovering_ != 0) {
        FloorTile* tile = TileAt(x, y);
        return tile ? PlaceWallCovering(*tile, typeId, *type) : -1;
    }
    const int32_t side = WallSide(wallToolSide_);
    auto object = std::make_unique<PlacedObject>(
        x, y, typeId, side,
        PlacementColour{GetPlacementColorR(), GetPlacementColorG(), GetPlacementColorB()});
    PlacedObject& placed = *object;
    const int32_t id = placed.id_;
    AppendDevice(std::move(object));
    std::vector<int32_t> removals;
    removals.reserve(10);
    TakeOverMovedDevice(placed, removals);
    for (const TilePos& p : FootprintCoords(x, y, placed.width_, placed.depth_))
        if (FloorTile* tile = TileAt(p.x, p.y))
            for (const auto& slot : tile->wallSlots_)
                if (WallSideOfElement(slot->elementKind) == side) {
                    if (slot->wallObjectId >= 0) removals.push_back(slot->wallObjectId);
                    slot->wallObjectId = id;
                }
    int32_t tally = type->shopPoints_;
    int32_t refund = 0;
    for (const int32_t removed : removals) refund += RemoveWallObject(removed, false, &tally);
    D3DXVECTOR3 anchor;
    placed.GetAnchor(&anchor);
    SpendMoney(static_cast<float>(type->price_), 0.0f, anchor, refund, tally, 0);
    return id;
}
