// What a customer does next: the wish list on arrival, wandering between wishes, and the pursuit of a
// wished category from choosing an object through heading for it and queueing to being served.
#include "base/utility.h"
#include "game/character_type.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/level_scenario.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

// Walks to the pursued object that find no way, in a row, before a customer gives up on it at closing.
constexpr int32_t kMaxWayFailures = 3;

float SpeedFactorOf(const Level* level) {
    return level ? level->GetCustomerSpeedFactor() : 1.0f;
}

}  // namespace

int32_t Customer::Think(int32_t entry) {
    if (!Type()) return 0;
    if (entry == 1) {
        ThinkOnArrival();
        return 1;
    }
    switch (GroupOfWish(wish_)) {
        case WishGroup::kNone:
            ThinkWandering();
            break;
        case WishGroup::kTryOn:
        case WishGroup::kFitting:
        case WishGroup::kCheckout:
        case WishGroup::kImpulse:
        case WishGroup::kDirect:
            ThinkPursuit();
            break;
        case WishGroup::kDecor:
        case WishGroup::kLeaving:
            break;
    }
    return 0;
}

void Customer::ThinkOnArrival() {
    const CharacterType& type = *Type();
    Level* level = Level::Current();
    wanderClock_ = 0.0f;
    wanderTime_ = 0.0f;
    const float r = static_cast<float>(RandomFloat(1.0f));
    const float p = SpeedFactorOf(level) * type.firstWanderChance_ * WanderChanceFactor;
    if (p > r) {
        resumeWish_ = wish_;
        previousWish_ = wish_;
        wish_ = kCategoryNone;
        wanderTime_ = static_cast<float>(RandomFloat(type.firstWanderMax_ - type.firstWanderMin_)) +
                      type.firstWanderMin_;
        if (const FloorTile* tile = level ? level->RandomFreeFloorTile() : nullptr)
            WalkTo(tile->x_, tile->y_, -1, -1);
    }
    wishList_.clear();
    wishList_.push_back(type.PickAnyWish());
    const float r2 = static_cast<float>(RandomFloat(1.0f));
    if (SecondWishChanceFactor * type.secondWishChance_ > r2) wishList_.push_back(type.PickAnyWish());
}

void Customer::ThinkWandering() {
    if (IsWalking()) return;
    Level* level = Level::Current();
    if (level && level->IsClockHeldByTutorial()) {
        Wander();
        return;
    }
    if (wanderClock_ >= wanderTime_) {
        previousWish_ = wish_;
        wish_ = resumeWish_;
        if (wish_ > 0) return;
        if (!wishList_.empty()) {
            previousWish_ = wish_;
            wish_ = ChooseNextWish();
        } else {
            FinishAndLeave();
        }
        return;
    }
    if (wanderMoveInterval_ <= 0.0f) {
        wanderMoveClock_ = 0.0f;
        wanderMoveInterval_ = static_cast<float>(RandomFloat(2.0f)) + 1.0f;
        return;
    }
    if (wanderMoveClock_ < wanderMoveInterval_) return;
    const FloorTile* tile = level ? level->RandomFreeFloorTile() : nullptr;
    if (!tile) return;
    WalkTo(tile->x_, tile->y_, -1, -1);
    if (IsWalking()) wanderMoveClock_ = wanderMoveInterval_ = 0.0f;
}

// The shop has closed and nothing of the wished category stands in it: a customer with a paid-for basket
// heads for the cash desk, any other goes home. Searching on would keep the day from ending, since an
// impulse wish or a well-decorated shop costs a searching customer no mood.
void Customer::LeaveAtClosing() {
    if (basketTotal_ > 0 && wish_ != kCategoryCashDesk) {
        previousWish_ = wish_;
        wish_ = kCategoryCashDesk;
        return;
    }
    GiveUpAndLeave();
}

bool Customer::SwitchToQuickerObject() {
    Level* level = Level::Current();
    const int32_t quicker =
        level->FindQuickerDevice(id_, target_, position_.x, position_.y, position_.z, 1.0f * pace_, wish_);
    if (quicker < 0 || quicker == target_ || !level->FindDevice(quicker)) return false;
    SetTarget(quicker);
    return true;
}

void Customer::ThinkPursuit() {
    Level* level = Level::Current();
    if (!level) return;
    if (target_ >= 0) {
        const PlacedObject* object = level->FindDevice(target_);
        const ObjectType* type = object ? object->GetType() : nullptr;
        if (!type || type->category_ != wish_) SetTarget(-1);
    }
    if (target_ < 0) {
        SetTarget(level->FindQuickestDevice(position_.x, position_.y, position_.z, 1.0f * pace_, wish_));
        if (target_ >= 0) return;
        if (level->IsDayOver())
            LeaveAtClosing();
        else
            Wander();
        return;
    }
    PlacedObject* object = level->FindDevice(target_);
    if (!object) return;
    if (object->IsServiceDone(id_)) {
        Complete(*object);
        return;
    }
    if (object->IsInServiceSlot(id_)) {
        const TileSpot spot = object->GetServiceSpot(id_);
        if (IsWalking()) return;
        if (IsAt(spot.tileX, spot.tileY, spot.subX, spot.subY))
            object->BeginService(id_);
        else
            HeadFor(spot);
        return;
    }
    if (object->IsQueued(id_)) {
        const TileSpot spot = object->GetQueueSpot(id_);
        if (IsWalking()) return;
        if (IsAt(spot.tileX, spot.tileY, spot.subX, spot.subY))
            SwitchToQuickerObject();
        else
            HeadFor(spot);
        return;
    }
    const TileSpot front = object->GetFrontCell();
    if (IsWalking()) return;
    if (IsAt(front.tileX, front.tileY, front.subX, front.subY)) {
        if (!SwitchToQuickerObject()) object->JoinQueue(id_);
    } else {
        HeadFor(front);
    }
}

// A walk to a spot of the pursued object. When no way there is found a few times in a row after closing
// time, the customer leaves as one searching in vain does: an impulse wish or a well-decorated shop costs no
// mood on the way, so it would stand and search for a way on every tick, and the day would never end.
void Customer::HeadFor(const TileSpot& spot) {
    WalkTo(spot.tileX, spot.tileY, spot.subX, spot.subY);
    wayToObjectFailures_ = pathGoal_[0] < 0 ? wayToObjectFailures_ + 1 : 0;
    const Level* level = Level::Current();
    if (wayToObjectFailures_ >= kMaxWayFailures && level && level->IsDayOver()) {
        wayToObjectFailures_ = 0;
        LeaveAtClosing();
    }
}
