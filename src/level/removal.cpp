// Removal of placed objects with their refunds, the rule that keeps the last cash desk, and the four
// daily-cost sums.
#include <cmath>

#include "base/services.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

constexpr int32_t kTextLastCashDesk = 47;
constexpr float kWarningLift = 10.0f;
constexpr float kMoneyCap = 999999.0f;
constexpr float kDailyCostShare = 0.2f;
constexpr float kDailyCostPerFloorTile = 2.0f;
constexpr float kTakingsKept = 0.5f;
constexpr float kDailyCostAllowance = 200.0f;

}  // namespace

int32_t LevelPlacementSteps::RemoveObject(Level& level, int32_t id, bool showTexts, int32_t* pointsTally,
                                          RemovalKind kind) {
    // An unknown id, including one already removed, returns 0 and changes nothing. This is why
    // repeated ids in a removal list refund once.
    const int32_t index = level.DeviceIndexOf(id);
    if (index < 0) return 0;
    const ObjectType* type = level.street_.placedObjects[static_cast<size_t>(index)]->GetType();
    // Applies only to device removals. The count includes this desk, so a count of 1 or less means
    // it is the only one. The warning appears at the mouse, lifted 10 up, and nothing is removed.
    if (kind == RemovalKind::Device && type && type->category_ == kCategoryCashDesk &&
        level.CountCheckoutDevices() <= 1) {
        const D3DXVECTOR3 at(static_cast<float>(level.tools_.mouseX),
                             static_cast<float>(level.tools_.mouseY) - kWarningLift, 0.0f);
        level.SpawnFadingText(at, GetServiceText(kTextLastCashDesk), kWarningTextStyle);
        return 0;
    }
    // Ownership leaves the vector before the erase, so the object lives on for the refund and tile
    // cleanup. The erase shifts later indices, which is why the id map is freed.
    std::unique_ptr<PlacedObject> object = std::move(level.street_.placedObjects[static_cast<size_t>(index)]);
    level.street_.placedObjects.erase(level.street_.placedObjects.begin() + index);
    level.FreeDeviceIdMap();
    if (kind == RemovalKind::Device) level.FreePathMaps();

    int32_t refund = 0;
    if (type) {
        // Only what this object added comes off: an object still under construction added nothing.
        const int32_t points = static_cast<int32_t>(object->GetShopPointsAdded());
        if (pointsTally) *pointsTally -= points;
        refund = type->price_;
        D3DXVECTOR3 anchor;
        object->GetAnchor(&anchor);
        // The money text gets the points as a negative change, and only when showTexts is set.
        level.EarnMoney(static_cast<float>(refund), 0.0f, anchor, false, showTexts, -points, 0);
        level.SubtractShopPoints(static_cast<float>(points));
    }
    // A tile is cleared only where it still holds this id. A tile already handed to a new object,
    // as PlaceDevice does before removing, keeps the new id.
    for (const TilePos& p :
         level.FootprintCoords(object->tileX_, object->tileY_, object->width_, object->depth_)) {
        FloorTile* tile = level.TileAt(p.x, p.y);
        if (!tile) continue;
        switch (kind) {
            case RemovalKind::Device:
                if (tile->deviceId_ == id) tile->deviceId_ = -1;
                break;
            case RemovalKind::FloorObject:
                if (tile->floorObjectId_ == id) tile->floorObjectId_ = -1;
                break;
            case RemovalKind::WallObject:
                for (const auto& slot : tile->wallSlots_)
                    if (slot->wallObjectId == id) slot->wallObjectId = -1;
                break;
        }
    }
    // Destroyed only after the tiles were read through its position and size.
    object.reset();
    if (kind == RemovalKind::Device) level.street_.objectsChanged = 1;
    return refund;
}

// The refund (the type's price), or 0 when nothing was removed. `pointsTally` may be null.
int32_t Level::RemoveDevice(int32_t id, bool showTexts, int32_t* pointsTally) {
    return LevelPlacementSteps::RemoveObject(*this, id, showTexts, pointsTally, RemovalKind::Device);
}

int32_t Level::RemoveFloorObject(int32_t id, bool showTexts, int32_t* pointsTally) {
    return LevelPlacementSteps::RemoveObject(*this, id, showTexts, pointsTally, RemovalKind::FloorObject);
}

int32_t Level::RemoveWallObject(int32_t id, bool showTexts, int32_t* pointsTally) {
    return LevelPlacementSteps::RemoveObject(*this, id, showTexts, pointsTally, RemovalKind::WallObject);
}

// Counts every placed object in the cash-desk category, whatever kind of removal asks.
int32_t Level::CountCheckoutDevices() const {
    int32_t count = 0;
    for (const auto& object : street_.placedObjects)
        if (const ObjectType* type = object->GetType(); type && type->category_ == kCategoryCashDesk) ++count;
    return count;
}

int32_t Level::HasUnbuiltWallSlot() const {
    for (const auto& tile : street_.tiles)
        if (tile->HasUnbuiltElement()) return 1;
    return 0;
}

// ---- Daily costs (nothing charges them) ----

namespace {

enum class CostGroup { Footprint, CellUse, Other };

CostGroup GroupOf(int32_t category) {
    if (IsFootprintCategory(category)) return CostGroup::Footprint;
    if (IsCellUseCategory(category)) return CostGroup::CellUse;
    return CostGroup::Other;
}

}  // namespace

namespace {

// Objects without a type are skipped. Each one counts its type's full price.
float PriceSum(const std::vector<std::unique_ptr<PlacedObject>>& objects, CostGroup group) {
    float sum = 0.0f;
    for (const auto& object : objects)
        if (const ObjectType* type = object->GetType(); type && GroupOf(type->category_) == group)
            sum += static_cast<float>(type->price_);
    return sum;
}

}  // namespace

// A fifth of the price sum, rounded up: prices 30 and 45 give 0.2 * 75 = 15, while a sum of 76
// gives 15.2, which becomes 16.
int32_t Level::DailyCostFootprintObjects() const {
    return static_cast<int32_t>(
        std::ceil(kDailyCostShare * PriceSum(street_.placedObjects, CostGroup::Footprint)));
}

int32_t Level::DailyCostCellUseObjects() const {
    return static_cast<int32_t>(
        std::ceil(kDailyCostShare * PriceSum(street_.placedObjects, CostGroup::CellUse)));
}

int32_t Level::DailyCostOtherObjects() const {
    float sum = PriceSum(street_.placedObjects, CostGroup::Other);
    // This group also counts the installed value of every tile.
    for (const auto& tile : street_.tiles) sum += static_cast<float>(tile->GetInstalledValue());
    return static_cast<int32_t>(std::ceil(kDailyCostShare * sum));
}

int32_t Level::DailyCostFloorTiles() const {
    int32_t floorTiles = 0;
    for (const auto& tile : street_.tiles)
        if (tile->kind_ == kTileFloor) ++floorTiles;
    // Two per floor tile of any use: 40 floor tiles cost 80.
    return static_cast<int32_t>(std::ceil(kDailyCostPerFloorTile * static_cast<float>(floorTiles)));
}

int32_t Level::DailyCostTotal() {
    cash_.dailyCostParts[0] = DailyCostFootprintObjects();
    cash_.dailyCostParts[1] = DailyCostCellUseObjects();
    cash_.dailyCostParts[2] = DailyCostOtherObjects();
    cash_.dailyCostParts[3] = DailyCostFloorTiles();
    // Half the day's takings minus 200: takings of 1000 give a cap of 300, and takings of 400 or
    // less give 0 or below.
    const float cap = (1.0f - kTakingsKept) * g_dayTakings - kDailyCostAllowance;
    int32_t total = 0;
    for (const int32_t part : cash_.dailyCostParts) total += part;
    // Scaled down to the cap; nothing to scale without costs, and a cap at or below 0 waives them.
    if (total > 0 && static_cast<float>(total) >= cap) {
        for (int32_t& part : cash_.dailyCostParts) {
            // Parts 100, 50, 30 and 20 (total 200) under a cap of 150 become 75, 38, 23 and 15,
            // which sum to 151. Rounding up can leave the sum just over the cap.
            const float scaled = std::ceil(static_cast<float>(part) * cap / static_cast<float>(total));
            part = scaled > 0.0f ? static_cast<int32_t>(scaled) : 0;
        }
    }
    int32_t sum = 0;
    for (const int32_t part : cash_.dailyCostParts) sum += part;
    return sum;
}

int32_t Level::DeductDailyCosts() {
    int32_t sum = 0;
    // Sums the parts stored by the last DailyCostTotal call, so that call must come first for
    // current figures.
    for (const int32_t part : cash_.dailyCostParts) sum += part;
    cash_.money -= static_cast<float>(sum);
    // Only the top is capped at 999999; a balance pushed below zero stays as it is.
    if (cash_.money >= kMoneyCap) cash_.money = kMoneyCap;
    cash_.SettleMoneyStep();
    return 0;
}
