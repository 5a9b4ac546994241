// What the customers ask the level: how strongly the shop pulls them, which impulse to feel next, which
// object of a category they reach and get served at soonest, and how far a wanted category is from being
// usable.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/utility.h"
#include "game/character_type.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/player_action.h"

namespace {

constexpr float kDefaultSaturationStep = 120.0f;
constexpr float kLeastSpeed = 0.00001f;
constexpr float kTimeRate = 0.04f;

// Kinds of the progress queries.
constexpr int32_t kProgressNone = -1;
constexpr int32_t kProgressBuilding = 0;
constexpr int32_t kProgressRestocking = 1;

bool ServesNobody(const ObjectType& type) {
    return type.serviceSlots_ < 0;
}

}  // namespace

// How strongly the self-service objects usable from the tile pull a customer of that type.
float Level::TileAttraction(int32_t x, int32_t y, int32_t characterTypeId) {
    const FloorTile* tile = TileAt(x, y);
    const CharacterType* character =
        GetServices().gameData ? GetServices().gameData->GetCharacterType(characterTypeId) : nullptr;
    if (!tile || !character) return 0.0f;
    float total = 0.0f;
    for (const CategoryWeight& entry : character->impulseList_) {
        float sum = 0.0f;
        for (int32_t id : tile->usableObjectIds_) {
            const PlacedObject* device = FindDevice(id);
            if (!device || device->IsUnavailable()) continue;
            const ObjectType* type = device->GetType();
            if (!type || !ServesNobody(*type) || type->category_ != entry.category_) continue;
            sum += device->noveltyScale_ * character->impulseGain_ * entry.weight_ * type->quality_;
        }
        if (sum > 0.0f) total += CategorySaturation(entry.category_) * sum;
    }
    return total;
}

// 1 / n falling to 1 / (n + 1) across band n of the category's statistic; 0 outside the statistics.
float Level::CategorySaturation(int32_t category) const {
    const CategoryStat* stat = GetCategoryStat(category);
    if (!stat) return 0.0f;
    const float step = scenario_.saturationStep_ > 0.0f ? scenario_.saturationStep_ : kDefaultSaturationStep;
    const float n = static_cast<float>(std::max(stat->count, 1));
    const float excess = std::max(stat->value - (n - 1.0f) * step, 0.0f);
    const float t = excess / step;
    return 1.0f / n + (1.0f / (n + 1.0f) - 1.0f / n) * t;
}

// The impulse category the shop offers least for which a self-service type is on offer; 0 when none.
int32_t Level::PickWishCategory(int32_t x, int32_t y, int32_t characterTypeId) {
    const CharacterType* character =
        GetServices().gameData ? GetServices().gameData->GetCharacterType(characterTypeId) : nullptr;
    if (!TileAt(x, y) || !character) return 0;
    const std::vector<CategoryWeight>& impulses = character->impulseList_;
    std::vector<std::pair<int32_t, size_t>> pairs;
    for (size_t i = 0; i < impulses.size(); ++i) {
        const int32_t category = impulses[i].category_;
        if (category >= 0 && category < static_cast<int32_t>(categories_.availableCountsByCategory.size()))
            pairs.emplace_back(category, i);
    }
    const auto comesLater = [&](const std::pair<int32_t, size_t>& a, const std::pair<int32_t, size_t>& b) {
        const int32_t countA = GetAvailableCountOfCategory(a.first);
        const int32_t countB = GetAvailableCountOfCategory(b.first);
        if (countA != countB) return countA > countB;
        return impulses[a.second].weight_ < impulses[b.second].weight_;
    };
    for (size_t pass = 1; pass < pairs.size(); ++pass)
        for (size_t k = 0; k + 1 < pairs.size(); ++k)
            if (comesLater(pairs[k], pairs[k + 1])) std::swap(pairs[k], pairs[k + 1]);
    for (const auto& pair : pairs) {
        const ObjectType* type = GetServices().gameData->PickTypeForCategory(pair.first, g_currentLevel);
        if (type && ServesNobody(*type)) return type->category_;
    }
    return 0;
}

namespace {

// The available object of the category in `devices` reached and served soonest from `from` at `speed`, when
// it beats `best` (a negative best: any); -1 for none.
int32_t ChooseDevice(const Level& level, const std::vector<std::unique_ptr<PlacedObject>>& devices,
                     const D3DXVECTOR3& from, float speed, int32_t category, float best) {
    int32_t result = -1;
    for (const auto& device : devices) {
        if (device->IsUnavailable()) continue;
        const ObjectType* type = device->GetType();
        if (!type || type->category_ != category) continue;
        const TileSpot front = device->GetFrontCell();
        const D3DXVECTOR3 at = level.SubCellToWorld(front.tileX, front.tileY, front.subX, front.subY);
        const float distance = static_cast<float>(Vec3Length(at.x - from.x, at.y - from.y, at.z - from.z));
        const float time = 2.0f * distance / (speed / kTimeRate) + device->GetExpectedWait();
        if (time < best || best < 0.0f) {
            best = time;
            result = device->id_;
        }
    }
    return result;
}

}  // namespace

// The available object of the category reached and served soonest from (x, y, z) at `speed`; -1 none.
int32_t Level::FindQuickestDevice(float x, float y, float z, float speed, int32_t category) {
    if (!(speed > kLeastSpeed)) return -1;
    return ChooseDevice(*this, street_.placedObjects, D3DXVECTOR3(x, y, z), speed, category, -1.0f);
}

// An object that beats the customer's current one, or -1 to stay.
int32_t Level::FindQuickerDevice(int32_t customerId, int32_t currentId, float x, float y, float z,
                                 float speed, int32_t category) {
    if (!(speed > kLeastSpeed)) return -1;
    float best = -1.0f;
    if (const PlacedObject* current = FindDevice(currentId))
        best = current->HasFreeServiceSlot() ? 0.0f : current->GetWaitFor(customerId);
    return ChooseDevice(*this, street_.placedObjects, D3DXVECTOR3(x, y, z), speed, category, best);
}

// The category's object nearest to becoming usable: kind -1 nothing, 0 being built, 1 being restocked.
int32_t Level::FindCategoryProgress(int32_t category, int32_t* kind, float* progress, int32_t* needsRestock) {
    int32_t foundKind = kProgressNone;
    float foundProgress = 0.0f;
    int32_t restock = 0;
    float best = -1.0f;
    for (const auto& device : street_.placedObjects) {
        const ObjectType* type = device->GetType();
        if (!type || type->category_ != category) continue;
        if (!device->built_) {
            const float remaining = std::max(type->buildTime_ - device->buildElapsed_, 0.0f);
            if (remaining < best || best < 0.0f) {
                best = remaining;
                foundKind = kProgressBuilding;
                foundProgress = device->buildProgress_;
            }
        } else if (type->stockSize_ < 1 || !device->restocking_) {
            // Usable now, or waiting for a restock nobody started: what was found before does not count.
            foundKind = kProgressNone;
            foundProgress = 0.0f;
            restock = type->stockSize_ >= 1 && device->stock_ < 1 ? 1 : 0;
            break;
        } else {
            const float remaining = std::max(type->restockTime_ - device->restockElapsed_, 0.0f);
            if (remaining < best || best < 0.0f) {
                best = remaining;
                foundKind = kProgressRestocking;
                foundProgress = device->restockProgress_;
            }
        }
    }
    if (kind) *kind = foundKind;
    if (progress) *progress = foundProgress;
    if (needsRestock) *needsRestock = restock;
    return 0;
}

// The same among the unbuilt objects registered on the tile.
int32_t Level::FindCategoryProgressAt(int32_t x, int32_t y, int32_t /*typeId*/, int32_t category,
                                      int32_t* kind, float* progress) {
    int32_t foundKind = kProgressNone;
    float foundProgress = 0.0f;
    float best = -1.0f;
    if (const FloorTile* tile = TileAt(x, y))
        for (int32_t id : tile->usableObjectIds_) {
            const PlacedObject* device = FindDevice(id);
            const ObjectType* type = device ? device->GetType() : nullptr;
            if (!type || type->category_ != category || device->built_) continue;
            const float remaining = std::max(type->buildTime_ - device->buildElapsed_, 0.0f);
            if (remaining < best || best < 0.0f) {
                best = remaining;
                foundKind = kProgressBuilding;
                foundProgress = device->buildProgress_;
            }
        }
    if (kind) *kind = foundKind;
    if (progress) *progress = foundProgress;
    return 0;
}

// Restocks every empty object of the category that the tutorial allows. Returns 0.
int32_t Level::RestockEmptyOfCategory(int32_t category) {
    for (size_t i = 0; i < street_.placedObjects.size(); ++i) {
        PlacedObject& device = *street_.placedObjects[i];
        const ObjectType* type = device.GetType();
        if (!type || type->category_ != category || type->stockSize_ <= 0 || device.restocking_ ||
            device.stock_ >= 1)
            continue;
        bool allowed = true;
        if (!IsTutorialExpecting(kActionOutOfStock) && !IsTutorialExpecting(kActionRestock))
            TryAction(kActionRestock, device.typeId_, -1);
        else
            allowed = TryAction(kActionRestock, device.typeId_, -1) != 0;
        if (allowed) device.StartRestock(0, 1);
    }
    return 0;
}

int32_t Level::HasCategoryAtTile(int32_t /*x*/, int32_t /*y*/, int32_t category) const {
    return HasPlacedObjectOfCategory(category);
}

int32_t Level::IsHighScoreTargetReached() const {
    return cash_.highScoreCheckArmed && cash_.shownScore >= cash_.highScoreTarget ? 1 : 0;
}
