// Removal of placed objects with their refunds, the rule that keeps the last cash desk, and the four
// daily-cost sums.
#include <cmath>

#include "base/services.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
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

int32_t Level::RemoveObject(int32_t id, bool showTexts, int32_t* pointsTally, RemovalKind kind) {
    const int32_t index = DeviceIndexOf(id);
    if (index < 0) return 0;
    const ObjectType* type = placedObjects_[static_cast<size_t>(index)]->GetType();
    if (kind == RemovalKind::Device && type && type->category_ == kCategoryCashDesk &&
        CountCheckoutDevices() <= 1) {
        const D3DXVECTOR3 at(static_cast<float>(mouseX_), static_cast<float>(mouseY_) - kWarningLift, 0.0f);
        SpawnFadingText(at, GetServiceText(kTextLastCashDesk), kWarningTextStyle);
        return 0;
    }
    std::unique_ptr<PlacedObject> object = std::move(placedObjects_[static_cast<size_t>(index)]);
    placedObjects_.erase(placedObjects_.begin() + index);
    FreeDeviceIdMap();
    if (kind == RemovalKind::Device) FreePathMaps();

    int32_t refund = 0;
    if (type) {
        // Only what this object added comes off: an object still under construction added nothing.
        const int32_t points = static_cast<int32_t>(object->GetShopPointsAdded());
        if (pointsTally) *pointsTally -= points;
        refund = type->price_;
        D3DXVECTOR3 anchor;
        object->GetAnchor(&anchor);
        EarnMoney(static_cast<float>(refund), 0.0f, anchor, false, showTexts, -points, 0);
        SubtractShopPoints(static_cast<float>(points));
    }
    for (const TilePos& p : FootprintCoords(object->tileX_, object->tileY_, object->width_, object->depth_)) {
        FloorTile* tile = TileAt(p.x, p.y);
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
    object.reset();
    if (kind == RemovalKind::Device) objectsChanged_ = 1;
    return refund;
}

int32_t Level::RemoveDevice(int32_t id, bool showTexts, int32_t* pointsTally) {
    return RemoveObject(id, showTexts, pointsTally, RemovalKind::Device);
}

int32_t Level::RemoveFloorObject(int32_t id, bool showTexts, int32_t* pointsTally) {
    return RemoveObject(id, showTexts, pointsTally, RemovalKind::FloorObject);
}

int32_t Level::RemoveWallObject(int32_t id, bool showTexts, int32_t* pointsTally) {
    return RemoveObject(id, showTexts, pointsTally, RemovalKind::WallObject);
}

int32_t Level::CountCheckoutDevices() const {
    int32_t count = 0;
    for (const auto& object : placedObjects_)
        if (const ObjectType* type = object->GetType(); type && type->category_ == kCategoryCashDesk) ++count;
    return count;
}

int32_t Level::HasUnbuiltWallSlot() const {
    for (const auto& tile : tiles_)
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

float PriceSum(const std::vector<std::unique_ptr<PlacedObject>>& objects, CostGroup group) {
    float sum = 0.0f;
    for (const auto& object : objects)
        if (const ObjectType* type = object->GetType(); type && GroupOf(type->category_) == group)
            sum += static_cast<float>(type->price_);
    return sum;
}

}  // namespace

int32_t Level::DailyCostFootprintObjects() const {
    return static_cast<int32_t>(std::ceil(kDailyCostShare * PriceSum(placedObjects_, CostGroup::Footprint)));
}

int32_t Level::DailyCostCellUseObjects() const {
    return static_cast<int32_t>(std::ceil(kDailyCostShare * PriceSum(placedObjects_, CostGroup::CellUse)));
}

int32_t Level::DailyCostOtherObjects() const {
    float sum = PriceSum(placedObjects_, CostGroup::Other);
    for (const auto& tile : tiles_) sum += static_cast<float>(tile->GetInstalledValue());
    return static_cast<int32_t>(std::ceil(kDailyCostShare * sum));
}

int32_t Level::DailyCostFloorTiles() const {
    int32_t floorTiles = 0;
    for (const auto& tile : tiles_)
        if (tile->kind_ == kTileFloor) ++floorTiles;
    return static_cast<int32_t>(std::ceil(kDailyCostPerFloorTile * static_cast<float>(floorTiles)));
}

int32_t Level::DailyCostTotal() {
    dailyCostParts_[0] = DailyCostFootprintObjects();
    dailyCostParts_[1] = DailyCostCellUseObjects();
    dailyCostParts_[2] = DailyCostOtherObjects();
    dailyCostParts_[3] = DailyCostFloorTiles();
    const float cap = (1.0f - kTakingsKept) * g_dayTakings - kDailyCostAllowance;
    int32_t total = 0;
    for (const int32_t part : dailyCostParts_) total += part;
    // Scaled down to the cap; nothing to scale without costs, and a cap at or below 0 waives them.
    if (total > 0 && static_cast<float>(total) >= cap) {
        for (int32_t& part : dailyCostParts_) {
            const float scaled = std::ceil(static_cast<float>(part) * cap / static_cast<float>(total));
            part = scaled > 0.0f ? static_cast<int32_t>(scaled) : 0;
        }
    }
    int32_t sum = 0;
    for (const int32_t part : dailyCostParts_) sum += part;
    return sum;
}

int32_t Level::DeductDailyCosts() {
    int32_t sum = 0;
    for (const int32_t part : dailyCostParts_) sum += part;
    money_ -= static_cast<float>(sum);
    if (money_ >= kMoneyCap) money_ = kMoneyCap;
    SettleMoneyStep();
    return 0;
}
