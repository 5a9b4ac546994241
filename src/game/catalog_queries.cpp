// The type picks the shop logic asks of the catalogue: cheapest, dearest with a reserve, the pick for a
// category and the upgrade steps.
#include <limits>

#include "game/formatting.h"
#include "game/game_data.h"
#include "game/level_view.h"
#include "game/object_category.h"

// Maps a category to the category of the object where its goods are tried on or paid for. Clothes,
// shoes and worn accessories have their own fitting places, the fitting and direct wish groups use
// the cash desk, and anything else gives -1.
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

// A footprint category's pick leaves a quarter of the money over.
constexpr float kPickBudgetShare = 0.75f;

// No floor-area limit: a category whose objects take no floor.
constexpr int64_t kAnyArea = std::numeric_limits<int64_t>::max();

enum class Prefer { kCheapest, kDearest };

// The cheapest or the dearest available type whose price and footprint, each with its reserve added, fit
// the budget and the free area; of equal prices the later one. -1 for none.
int32_t PickWithin(const GameData& data, int32_t category, int32_t level, float budget, int64_t freeArea,
                   int32_t reservePrice, int32_t reserveArea, Prefer prefer) {
    int32_t best = -1;
    for (int32_t i = 0; i < data.GetObjectTypeCount(); ++i) {
        const ObjectType& t = *data.GetObjectType(i);
        if (!Available(t, category, level)) continue;
        // Written as a negated >= so that a NaN budget rejects every type.
        if (!(budget >= PriceWith(t, reservePrice)) || AreaWith(t, reserveArea) > freeArea) continue;
        const int32_t bestPrice = best < 0 ? 0 : data.GetObjectType(best)->price_;
        if (best < 0 || (prefer == Prefer::kCheapest ? t.price_ <= bestPrice : t.price_ >= bestPrice))
            best = i;
    }
    return best;
}

}  // namespace

int32_t GameData::FindCheapestTypeIndex(int32_t category, int32_t level) const {
    if (!level_) return -1;
    // This is the plain cheapest type that the money snapshot and free floor area allow, with
    // nothing reserved.
    return PickWithin(*this, category, level, level_->GetMoneySnapshot(), level_->GetFreeFloorArea(), 0, 0,
                      Prefer::kCheapest);
}

ObjectType* GameData::FindCheapestType(int32_t category, int32_t level) const {
    return GetObjectType(FindCheapestTypeIndex(category, level));
}

void GameData::Reserve(int32_t category, int32_t level, int32_t& price, int32_t& area) const {
    price = 0;
    area = 0;
    int32_t checkout = CheckoutCategoryOf(category);
    // Goods paid at the cash desk reserve nothing. Otherwise the reserve is the price and
    // footprint of the cheapest affordable checkout object, so the pick still leaves that much
    // money and floor free. When no such object exists, both stay 0.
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
    // Example: with money 1000, free area 40 and a reserve of 200 and 10, a type at 900 fails
    // because 1100 > 1000. One at 800 with footprint 30 fits exactly and beats cheaper ones.
    return PickWithin(*this, category, level, level_->GetMoneySnapshot(), level_->GetFreeFloorArea(),
                      reservePrice, reserveArea, Prefer::kDearest);
}

ObjectType* GameData::FindBestTypeWithReserve(int32_t category, int32_t level) const {
    return GetObjectType(FindBestTypeIndexWithReserve(category, level));
}

int32_t GameData::PickTypeIndexForCategory(int32_t category, int32_t level) const {
    if (!level_) return -1;
    float money = level_->GetMoneySnapshot();
    if (IsFootprintCategory(category)) {
        int32_t reservePrice, reserveArea;
        Reserve(category, level, reservePrice, reserveArea);
        // Footprint categories spend at most three quarters of the money: with 1000, price plus
        // reserve must be 750 or less.
        int32_t best = PickWithin(*this, category, level, money * kPickBudgetShare,
                                  level_->GetFreeFloorArea(), reservePrice, reserveArea, Prefer::kDearest);
        if (best >= 0) return best;
        // Nothing fits: the cheapest available, its reserve counted on its own side only.
        for (int32_t i = 0; i < GetObjectTypeCount(); ++i) {
            const ObjectType& t = *GetObjectType(i);
            if (!Available(t, category, level)) continue;
            if (best < 0 || static_cast<int64_t>(t.price_) + reservePrice <= GetObjectType(best)->price_)
                best = i;
        }
        return best;
    }
    // Other categories may use all the money, with no floor-area limit and no reserve.
    return PickWithin(*this, category, level, money, kAnyArea, 0, 0, Prefer::kDearest);
}

ObjectType* GameData::PickTypeForCategory(int32_t category, int32_t level) const {
    return GetObjectType(PickTypeIndexForCategory(category, level));
}

// Only category and level count here; money and floor area play no part.
int32_t GameData::HasTypeForCategory(int32_t category, int32_t level) const {
    for (int32_t i = 0; i < GetObjectTypeCount(); ++i)
        if (Available(*GetObjectType(i), category, level)) return 1;
    return 0;
}

int32_t GameData::FindUpgradeTypes(int32_t typeIndex, int32_t* dearest) const {
    if (dearest) *dearest = -1;
    const ObjectType* base = GetObjectType(typeIndex);
    // An index with no type returns -1 with dearest also -1, and types no dearer than the base are
    // skipped.
    if (!base) return -1;
    int32_t next = -1, top = -1;
    int64_t nextStep = 0, topStep = 0;
    for (int32_t i = 0; i < GetObjectTypeCount(); ++i) {
        const ObjectType& t = *GetObjectType(i);
        // Availability is tested against g_currentLevel, not against a level argument.
        if (t.requiredLevel_ > g_currentLevel || t.category_ != base->category_) continue;
        int64_t d = static_cast<int64_t>(t.price_) - base->price_;
        if (d <= 0) continue;
        // Strict comparisons keep the first of equal steps. Example: base price 100 and
        // same-category prices 150, 300, 120 give next = the 120 type (step 20) and dearest = the
        // 300 type.
        if (next < 0 || d < nextStep) next = i, nextStep = d;
        if (top < 0 || d > topStep) top = i, topStep = d;
    }
    if (dearest) *dearest = top;
    return next;
}
