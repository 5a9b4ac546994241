// The type picks the shop logic asks of the catalogue: cheapest, dearest with a reserve, the pick for a
// category and the upgrade steps.
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/level_view.h"
#include "game/object_category.h"

int32_t CheckoutCategoryOf(int32_t category) {
    switch (category) {
        case kCategoryClothes:
        case kCategoryFashion:
            return kCategoryFittingRoom;
        case kCategoryShoes:
            return kCategoryShoeFitting;
        case kCategoryHats:
        case kCategorySunglasses:
        case kCategoryOutdoorGear:
            return kCategoryMirrorFitting;
        default: {
            const WishGroup group = GroupOfWish(category);
            return group == WishGroup::kFitting || group == WishGroup::kDirect ? kCategoryCashDesk : -1;
        }
    }
}

namespace {

bool Available(const ObjectType& t, int32_t category, int32_t level) {
    return t.category_ == category && t.requiredLevel_ <= level;
}

// Sums kept apart from int32 overflow.
float PriceWith(const ObjectType& t, int32_t reserve) {
    return static_cast<float>(static_cast<int64_t>(t.price_) + reserve);
}

int64_t AreaWith(const ObjectType& t, int32_t reserve) {
    return static_cast<int64_t>(t.GetFootprintArea()) + reserve;
}

}  // namespace

int32_t GameData::FindCheapestTypeIndex(int32_t category, int32_t level) const {
    if (!level_) return -1;
    float money = level_->GetMoneySnapshot();
    int32_t freeArea = level_->GetFreeFloorArea();
    int32_t best = -1;
    for (int32_t i = 0; i < GetObjectTypeCount(); ++i) {
        const ObjectType& t = *GetObjectType(i);
        if (!Available(t, category, level)) continue;
        if (!(money >= static_cast<float>(t.price_)) || t.GetFootprintArea() > freeArea) continue;
        if (best < 0 || t.price_ <= GetObjectType(best)->price_) best = i;
    }
    return best;
}

ObjectType* GameData::FindCheapestType(int32_t category, int32_t level) const {
    return GetObjectType(FindCheapestTypeIndex(category, level));
}

void GameData::Reserve(int32_t category, int32_t level, int32_t& price, int32_t& area) const {
    price = 0;
    area = 0;
    int32_t checkout = CheckoutCategoryOf(category);
    if (checkout == kCategoryCashDesk) return;
    if (const ObjectType* t = FindCheapestType(checkout, level)) {
        price = t->price_;
        area = t->GetFootprintArea();
    }
}

int32_t GameData::FindBestTypeIndexWithReserve(int32_t category, int32_t level) const {
    if (!level_) return -1;
    int32_t reservePrice, reserveArea;
    Reserve(category, level, reservePrice, reserveArea);
    float money = level_->GetMoneySnapshot();
    int32_t freeArea = level_->GetFreeFloorArea();
    int32_t best = -1;
    for (int32_t i = 0; i < GetObjectTypeCount(); ++i) {
        const ObjectType& t = *GetObjectType(i);
        if (!Available(t, category, level)) continue;
        if (!(money >= PriceWith(t, reservePrice)) || AreaWith(t, reserveArea) > freeArea) continue;
        if (best < 0 || t.price_ >= GetObjectType(best)->price_) best = i;
    }
    return best;
}

ObjectType* GameData::FindBestTypeWithReserve(int32_t category, int32_t level) const {
    return GetObjectType(FindBestTypeIndexWithReserve(category, level));
}

int32_t GameData::PickTypeIndexForCategory(int32_t category, int32_t level) const {
    if (!level_) return -1;
    float money = level_->GetMoneySnapshot();
    int32_t best = -1;
    if (IsFootprintCategory(category)) {
        int32_t reservePrice, reserveArea;
        Reserve(category, level, reservePrice, reserveArea);
        int32_t freeArea = level_->GetFreeFloorArea();
        for (int32_t i = 0; i < GetObjectTypeCount(); ++i) {
            const ObjectType& t = *GetObjectType(i);
            if (!Available(t, category, level)) continue;
            if (!(money * 0.75f >= PriceWith(t, reservePrice)) || AreaWith(t, reserveArea) > freeArea)
                continue;
            if (best < 0 || t.price_ >= GetObjectType(best)->price_) best = i;
        }
        if (best >= 0) return best;
        for (int32_t i = 0; i < GetObjectTypeCount(); ++i) {
            const ObjectType& t = *GetObjectType(i);
            if (!Available(t, category, level)) continue;
            if (best < 0 || static_cast<int64_t>(t.price_) + reservePrice <= GetObjectType(best)->price_)
                best = i;
        }
        return best;
    }
    for (int32_t i = 0; i < GetObjectTypeCount(); ++i) {
        const ObjectType& t = *GetObjectType(i);
        if (!Available(t, category, level) || !(money >= static_cast<float>(t.price_))) continue;
        if (best < 0 || t.price_ >= GetObjectType(best)->price_) best = i;
    }
    return best;
}

ObjectType* GameData::PickTypeForCategory(int32_t category, int32_t level) const {
    return GetObjectType(PickTypeIndexForCategory(category, level));
}

int32_t GameData::HasTypeForCategory(int32_t category, int32_t level) const {
    for (int32_t i = 0; i < GetObjectTypeCount(); ++i)
        if (Available(*GetObjectType(i), category, level)) return 1;
    return 0;
}

int32_t GameData::FindUpgradeTypes(int32_t typeIndex, int32_t* dearest) const {
    if (dearest) *dearest = -1;
    const ObjectType* base = GetObjectType(typeIndex);
    if (!base) return -1;
    int32_t next = -1, top = -1;
    int64_t nextStep = 0, topStep = 0;
    for (int32_t i = 0; i < GetObjectTypeCount(); ++i) {
        const ObjectType& t = *GetObjectType(i);
        if (t.requiredLevel_ > g_currentLevel || t.category_ != base->category_) continue;
        int64_t d = static_cast<int64_t>(t.price_) - base->price_;
        if (d <= 0) continue;
        if (next < 0 || d < nextStep) next = i, nextStep = d;
        if (top < 0 || d > topStep) top = i, topStep = d;
    }
    if (dearest) *dearest = top;
    return next;
}
