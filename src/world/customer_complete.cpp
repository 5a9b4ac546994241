// What a finished service does for each kind of wish: an item taken to try on or straight into the bag,
// an item tried on and kept or brought back, the basket paid, an impulse object used for a fee.
#include <algorithm>
#include <cmath>

#include "base/utility.h"
#include "game/character_type.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/level_scenario.h"
#include "world/customer.h"
#include "world/placed_object.h"

namespace {

// A try-on item is brought back at most this often, whatever the data says.
constexpr float kMaxRejectChance = 0.75f;
// Free play charges half as much again.
constexpr float kFreePlayPriceFactor = 1.5f;

// Without a current level the day never counts as over, so no closing rule applies.
bool IsDayOver() {
    const Level* level = Level::Current();
    return level && level->IsDayOver();
}

}  // namespace

// The sale price times the character's spend factor, or 1 without a character type, rounded up: a
// price of 10 with spend 1.25 gives ceil(12.5) = 13.
int32_t Customer::PriceOf(const ObjectType& type) const {
    const CharacterType* character = Type();
    const float spend = character ? character->spendFactor_ : 1.0f;
    return static_cast<int32_t>(std::ceil(static_cast<float>(type.salePrice_) * spend));
}

void Customer::Complete(PlacedObject& object) {
    const ObjectType* type = object.GetType();
    const WishGroup group = GroupOfWish(wish_);
    // The group was taken from the old wish, so after a checkout turns the wish to leaving here,
    // the switch below still runs the checkout branch.
    if (group == WishGroup::kCheckout) {
        previousWish_ = wish_;
        wish_ = kWishLeaving;
    }
    ++object.useCount_;
    SetTarget(-1);
    actionPose_ = -1;
    // Stock falls only for types that keep stock and only while some is left, so it never goes
    // below 0.
    if (type && type->stockSize_ > 0 && object.stock_ > 0) --object.stock_;
    switch (group) {
        case WishGroup::kTryOn:
            if (type) CompleteTryOn(*type);
            break;
        case WishGroup::kFitting:
            CompleteFitting();
            break;
        case WishGroup::kCheckout:
            CompleteCheckout();
            break;
        case WishGroup::kImpulse:
            if (type) CompleteImpulse(*type);
            break;
        case WishGroup::kDirect:
            if (type) CompleteDirect(*type);
            break;
        default:
            break;
    }
}

void Customer::CompleteTryOn(const ObjectType& type) {
    const CharacterType& character = *Type();
    Level* level = Level::Current();
    itemPrice_ = PriceOf(type);
    TakeItem();
    previousWish_ = wish_;
    // The wish moves on to the category CheckoutCategoryOf gives for the try-on wish; the code
    // below treats it as the fitting category where the item is tried on.
    wish_ = CheckoutCategoryOf(wish_);

    keepsItem_ = 1;
    const int32_t lowMood = CheckLowMood(mood_, MaximumMood());
    // The chance is capped, so data giving 0.9 after the factor still brings an item back at most
    // three times in four. Rejection also needs the day to be running and the mood above the low
    // third.
    const float reject = std::min(RejectChanceFactor * character.rejectChance_, kMaxRejectChance);
    const float r = static_cast<float>(RandomFloat(1.0f));
    if (r <= reject && !IsDayOver() && lowMood == 0) keepsItem_ = 0;

    const float r2 = static_cast<float>(RandomFloat(1.0f));
    const int32_t fitting = wish_;
    const bool hasFitting = level && level->HasDeviceOfCategory(fitting);
    const bool buyable = GetServices().gameData && GetServices().gameData->FindBestTypeWithReserve(fitting, g_currentLevel);
    // The try-on is skipped when the second draw fails. It is also skipped outside review mode
    // when there is neither a fitting device nor a buyable fitting type, and in review mode
    // whenever no fitting device is placed.
    const bool skip = r2 >= TryOnChanceFactor * character.tryOnChance_ ||
                      (!hasFitting && !g_reviewMode && !buyable) || (g_reviewMode && !hasFitting);
    if (skip) {
        // Not tried on: bought at once, and the next wish follows even after closing.
        keepsItem_ = 0;
        BuyItemOnTrial(false);
    }
    if (wish_ != kWishLeaving)
        wanderMoveClock_ = wanderMoveInterval_ = 1.0f;
    else
        FinishAndLeave();
    UpdateItemDisplay();
}

void Customer::CompleteFitting() {
    const bool dayOver = IsDayOver();
    // A fitting that did not follow a try-on wish, or one finished after closing, always ends with
    // the item bought.
    if (keepsItem_ == 0 && !(GroupOfWish(previousWish_) == WishGroup::kTryOn && !dayOver)) keepsItem_ = 1;
    if (keepsItem_ == 1) {
        BuyItemOnTrial(dayOver);
    } else {
        // A rejected item sends the customer back to the try-on wish with no price, and the item
        // state at 1 returns to 0.
        wish_ = previousWish_;
        itemPrice_ = 0;
        SettleItemOnTrial(0);
    }
    AfterCompletedWish();
}

void Customer::CompleteCheckout() {
    Level* level = Level::Current();
    // Two items when a second item state is set, else one.
    const int32_t items = secondItem_ != 0 ? 2 : 1;
    if (g_freePlayMode)
        basketTotal_ =
            static_cast<int32_t>(std::ceil(static_cast<float>(basketTotal_) * kFreePlayPriceFactor));
    // The day's takings grow even without a level; the level adds only the sales count and the
    // rising money text.
    g_dayTakings += static_cast<float>(basketTotal_);
    if (level) {
        level->AddSalesCount(items);
        level->EarnMoney(static_cast<float>(basketTotal_), 0.0f, GetMoneyTextPosition(), true, true, 0, 0);
    }
    FinishAndLeave();
    UpdateItemDisplay();
}

void Customer::CompleteImpulse(const ObjectType& type) {
    Level* level = Level::Current();
    impulseSearchTime_ = 0.0f;
    impulseUsed_ = 1;
    int32_t fee = PriceOf(type);
    if (g_freePlayMode) fee = static_cast<int32_t>(std::ceil(static_cast<float>(fee) * kFreePlayPriceFactor));
    g_dayTakings += static_cast<float>(fee);
    if (level) level->EarnMoney(static_cast<float>(fee), 0.0f, GetMoneyTextPosition(), true, true, 0, 0);
    // The used category is saved before the wish returns to the resume wish, so the list check
    // below compares against the impulse just used.
    const int32_t used = wish_;
    previousWish_ = wish_;
    wish_ = resumeWish_;
    // An impulse category that came from the wish list itself is used up like any wish: left there, the
    // customer would come back to it after every use and never leave, and the day would never end.
    if (!wishList_.empty() && wishList_.front() == used) {
        wishList_.erase(wishList_.begin());
        // A resume wish equal to the used-up category is cleared so it is not pursued again.
        if (wish_ == used) wish_ = kCategoryNone;
    }
    AfterCompletedWish();
}

void Customer::CompleteDirect(const ObjectType& type) {
    itemPrice_ = PriceOf(type);
    TakeItem();
    previousWish_ = wish_;
    wish_ = CheckoutCategoryOf(wish_);
    keepsItem_ = 0;
    AcceptItemOnTrial();
    // A direct item is accepted at once with no fitting. The next wish is chosen only while the
    // list still holds one; otherwise the wish stays at the checkout category.
    DropCompletedWish();
    if (!wishList_.empty()) {
        previousWish_ = wish_;
        wish_ = ChooseNextWish();
    }
    if (wish_ != kWishLeaving)
        wanderMoveClock_ = wanderMoveInterval_ = 1.0f;
    else
        FinishAndLeave();
    UpdateItemDisplay();
}

void Customer::AfterCompletedWish() {
    const CharacterType* character = Type();
    Level* level = Level::Current();
    if (wish_ != kWishLeaving && character) {
        wanderMoveClock_ = wanderMoveInterval_ = 1.0f;
        const float r = static_cast<float>(RandomFloat(1.0f));
        const float speed = level ? level->GetCustomerSpeedFactor() : 1.0f;
        // Wander chance: with speed 1, chance 0.2 and factor 1, p = 0.2, so a draw below 0.2
        // starts a stroll of wanderMin plus a random share of the span. The wish is kept in
        // resumeWish_ for the return.
        const float p = speed * character->wanderChance_ * WanderChanceFactor;
        if (p > r && !IsDayOver()) {
            wanderClock_ = 0.0f;
            wanderTime_ = static_cast<float>(RandomFloat(character->wanderMax_ - character->wanderMin_)) +
                          character->wanderMin_;
            resumeWish_ = wish_;
            previousWish_ = wish_;
            wish_ = kCategoryNone;
            Wander();
        }
    }
    // A wander sets the wish to none, so only a customer already on the way out finishes here.
    if (wish_ == kWishLeaving) FinishAndLeave();
    UpdateItemDisplay();
}
