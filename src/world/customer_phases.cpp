// The mood of each phase of a pursuit (searching, heading for the object, queueing, being served), the
// bubble that suggests what the shop lacks, and the weighing of impulse objects on the way.
#include <algorithm>
#include <cmath>

#include "base/services.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/level_scenario.h"
#include "world/customer.h"
#include "world/placed_object.h"

namespace {

// Converts rates into timer time: a timer drops by 0.04 * rate * dt per update.
constexpr float kClockStep = 0.04f;
// At rate * dt = 1, this timer runs out after 2 / 0.04 = 50 updates.
constexpr float kGiveUpTime = 2.0f;
constexpr float kTiny = 0.00001f;
// Below this share of the maximum mood a customer weighs impulses and shows what it would like instead.
constexpr float kRestlessMood = 0.625f;
// How many waits ahead a customer starts looking for something else.
constexpr float kPatienceWaits = 5.0f;
// During service, an impulse adds only half of impulseGain_ * weight * quality per unit time.
constexpr float kImpulseGainScale = 0.5f;
// The hide fade lasts 20% of the service time, capped at 0.6.
constexpr float kHideFadeShare = 0.2f;
constexpr float kHideFadeMax = 0.6f;

// Phrase indexes of a wish's phrase list.
enum PhraseIndex : int32_t {
    kPhraseSearching = 0,
    kPhraseHeading = 1,
    kPhraseQueued = 2,
    kPhraseServed = 3,
};

}  // namespace

bool Customer::IsImpulseWish() const {
    return GroupOfWish(wish_) == WishGroup::kImpulse;
}

// When the level's goals are met, mood stops falling, except in review or free-play mode.
bool Customer::GoalsStopMoodLoss() const {
    const Level* level = Level::Current();
    return !g_reviewMode && !g_freePlayMode && level && level->AreGoalsMet();
}

// Skipped while MoodChangeRuns() is true. The delta is a rate scaled by rate * dt, and mood
// reaching zero is clamped to 0 and makes the customer give up and leave.
void Customer::LoseMood(float delta) {
    if (MoodChangeRuns()) return;
    mood_ += delta * tick_.rate * tick_.dt;
    if (mood_ <= 0.0f) {
        mood_ = 0.0f;
        GiveUpAndLeave();
    }
}

// Picks the phase: no wish or leaving, searching when there is no target, then served, queued or
// heading by the customer's place at the target. A target whose object cannot be found does
// nothing this update.
void Customer::RunWishPhase() {
    if (wish_ == kCategoryNone || wish_ == kWishLeaving) {
        SetGeneralPhrase(0);
        return;
    }
    if (target_ < 0) {
        PhaseSearching();
        return;
    }
    Level* level = Level::Current();
    PlacedObject* object = level ? level->FindDevice(target_) : nullptr;
    if (!object) return;
    if (object->IsInServiceSlot(id_))
        PhaseServed(*object);
    else if (object->IsQueued(id_))
        PhaseQueued(*object);
    else
        PhaseHeading(*object);
}

void Customer::PhaseSearching() {
    const CharacterType& type = *Type();
    Level* level = Level::Current();
    tick_.searching = true;
    actionPose_ = -1;
    SetPhrase(wish_, kPhraseSearching);
    showBubble_ = 1;
    bubbleCategory_ = wish_;

    // wasBuyable lets the code below detect the change from buyable to unbuyable.
    const int32_t wasBuyable = wishBuyable_;
    wishBuyable_ = 1;
    // Impulse wishes use f = 0, so the drain term drops out and only tile attraction counts.
    const float f = IsImpulseWish() ? 0.0f : 1.0f;
    const float attraction = level ? level->TileAttraction(tileX_, tileY_, characterType_) : 0.0f;
    const auto searchDelta = [&](float factor) {
        return (attraction - f * type.moodDrain_ * factor * type.searchMoodLoss_ * tick_.spendRamp) *
               tick_.gate;
    };
    float delta = searchDelta(SearchMoodLossFactor);
    // With nothing of the category placed, the normal factor applies, and the wish stays buyable
    // only if a type with reserve is found for the level. With something placed, the flagged
    // factor applies.
    if (!level || !level->HasPlacedObjectOfCategory(wish_)) {
        if (!GetServices().gameData || !GetServices().gameData->FindBestTypeWithReserve(wish_, g_currentLevel)) wishBuyable_ = 0;
    } else {
        delta = searchDelta(FlaggedSearchMoodLossFactor);
    }
    // Losing buyability makes the customer angry and starts the 2.0 give-up timer. Buyability that
    // returns clears that timer.
    if (wasBuyable == 1 && wishBuyable_ == 0) {
        angry_ = 1;
        wishGiveUpTimer_ = kGiveUpTime;
    }
    if (wishBuyable_ == 1) wishGiveUpTimer_ = 0.0f;
    // Clamping to at most zero means attraction can slow mood loss here but never raise mood.
    delta = std::min(delta, 0.0f);
    if (GoalsStopMoodLoss()) delta = 0.0f;
    LoseMood(delta);

    // When the timer runs out, the wish is abandoned and dropNextWish_ is set.
    if (wishGiveUpTimer_ > 0.0f) {
        wishGiveUpTimer_ -= kClockStep * tick_.rate * tick_.dt;
        if (wishGiveUpTimer_ <= 0.0f) {
            wishGiveUpTimer_ = 0.0f;
            dropNextWish_ = 1;
            AbandonWish();
        }
    }
}

void Customer::WeighAndLoseMood(PlacedObject& object, float d) {
    d = std::min(d, 0.0f);
    // raw keeps the loss before the gate, so the weighing still runs when the gate is zero.
    float raw = d;
    d *= tick_.gate;
    if (GoalsStopMoodLoss()) d = raw = 0.0f;
    const float m = std::max(std::fabs(d), std::fabs(raw));
    if (m > kTiny) {
        const float ratio = MoodRatio();
        // The customer's remaining time. For example, mood 10 and m 0.02 give 10 / (0.02 / 0.04) =
        // 20.
        const float timeLeft = mood_ / (m / kClockStep);
        const float wait = object.GetWaitFor(id_);
        const ObjectType* type = object.GetType();
        // Impulses are weighed only while the target is not itself an impulse. They are forced
        // when mood would run out before the wait ends.
        if (type && GroupOfWish(type->category_) != WishGroup::kImpulse)
            ConsiderImpulse(timeLeft <= wait ? 1 : 0);
        // A suggestion bubble is picked when mood lasts no more than five waits or sits below
        // 62.5% of the maximum. For example, wait 4 and timeLeft 15 pass because 15 <= 20.
        if (timeLeft <= kPatienceWaits * wait || ratio < kRestlessMood) {
            Level* level = Level::Current();
            bubbleCategory_ = level ? level->PickWishCategory(tileX_, tileY_, characterType_) : 0;
            // Category 0 means no suggestion; review mode never shows the bubble.
            if (bubbleCategory_ != 0 && !g_reviewMode) showBubble_ = 1;
        }
    }
    LoseMood(d);
}

void Customer::PhaseHeading(PlacedObject& object) {
    const CharacterType& type = *Type();
    Level* level = Level::Current();
    actionPose_ = -1;
    SetPhrase(wish_, kPhraseHeading);
    impulseSearchTime_ = 0.0f;
    // An unavailable object clears the target, but this update still weighs against it.
    if (object.IsUnavailable()) SetTarget(-1);
    const float f = IsImpulseWish() ? 0.0f : 1.0f;
    const float d = level->TileAttraction(tileX_, tileY_, characterType_) -
                    f * type.moodDrain_ * WalkMoodLossFactor * type.walkMoodLoss_ * tick_.spendRamp;
    WeighAndLoseMood(object, d);
}

void Customer::PhaseQueued(PlacedObject& object) {
    const CharacterType& type = *Type();
    Level* level = Level::Current();
    tick_.waiting = true;
    actionPose_ = -1;
    SetPhrase(wish_, kPhraseQueued);
    impulseSearchTime_ = 0.0f;
    const float f = IsImpulseWish() ? 0.0f : 1.0f;
    // Queueing for an impulse does not count as waiting.
    if (IsImpulseWish()) tick_.waiting = false;
    float d = level->TileAttraction(tileX_, tileY_, characterType_) -
              QueueMoodLossFactor * f * type.queueMoodLoss_ * tick_.spendRamp * type.moodDrain_;
    // A queue that costs no mood does not count as waiting either.
    if (d >= 0.0f) {
        d = 0.0f;
        tick_.waiting = false;
    }
    WeighAndLoseMood(object, d);
}

void Customer::PhaseServed(PlacedObject& object) {
    const CharacterType& character = *Type();
    // Clears every itemShown_ entry; the customer faces the object only when not walking.
    std::fill(std::begin(itemShown_), std::end(itemShown_), 0);
    if (!IsWalking()) direction_ = object.GetUserFacing();
    SetPhrase(wish_, kPhraseServed);
    impulseSearchTime_ = 0.0f;
    float elapsed = 0.0f, total = 0.0f;
    object.GetServiceProgress(id_, &elapsed, &total);
    const ObjectType* type = object.GetType();
    // Nothing further happens until service time has passed.
    if (!(elapsed > 0.0f) || !type) return;
    // The action pose is set once, at the first served update, and its animation phase starts from
    // zero.
    if (actionPose_ < 0) {
        actionPose_ = type->customerAction_;
        actionAnimPhase_ = 0.0f;
        actionAnimStep_ = AnimStepOfSlot(character, GetAnimSlot());
    }
    if (IsImpulseWish()) {
        mood_ += character.impulseGain_ * impulseWeight_ * type->quality_ * kImpulseGainScale * tick_.rate *
                 tick_.dt;
        const float maximum = MaximumMood();
        // The gain is capped at the maximum mood, and reaching it sets reachedMax.
        if (mood_ >= maximum) {
            tick_.reachedMax = true;
            mood_ = maximum;
        }
        impulseAbsent_ = 0;
    }
    if (type->hidesUser_) {
        tick_.hidden = true;
        // The customer fades out over the first fade span and back in over the last one, and stays
        // hidden in between. For example, total 2 gives fade 0.4: elapsed 0.1 gives 0.75, elapsed
        // 1 gives 0, and elapsed 1.8 gives (1.8 - 2 + 0.4) / 0.4 = 0.5.
        const float fade = std::min(kHideFadeShare * total, kHideFadeMax);
        if (!(fade > 0.0f))
            serviceAlpha_ = 0.0f;
        else if (elapsed < fade)
            serviceAlpha_ = (fade - elapsed) / fade;
        else if (elapsed <= total - fade)
            serviceAlpha_ = 0.0f;
        else
            serviceAlpha_ = (elapsed - total + fade) / fade;
    }
}

// Runs only while impulseUsed_ is clear, and without force only below 62.5% mood. A placed impulse
// is preferred. A missing impulse is taken only when no usable impulse device is placed, and only
// once per impulseAbsent_. The result is always 0.
int32_t Customer::ConsiderImpulse(int32_t force) {
    const CharacterType* character = Type();
    Level* level = Level::Current();
    if (impulseUsed_ || !character || !level || !GetServices().gameData) return 0;
    if (!force && MoodRatio() >= kRestlessMood) return 0;
    const PlacedImpulse placed = BestPlacedImpulse(*character, *level);
    if (placed.entry) {
        TakeImpulse(placed.entry->category_, placed.entry->weight_, placed.device);
        return 0;
    }
    if (placed.anyPlaced || impulseAbsent_) return 0;
    const ObjectType* winnerType = nullptr;
    const CategoryWeight* winner = BestMissingImpulse(*character, &winnerType);
    if (!winner) return 0;
    impulseAbsent_ = 1;
    TakeImpulse(winnerType->category_, winner->weight_, -1);
    impulseSearchTime_ = ImpulseSearchTime;
    return 0;
}

// worth is the service time over pace times the value, per clock step. cost is the walking loss
// plus the expected wait, times the drain. A candidate needs a margin above both 0 and the best so
// far, and cost * ImpulseCostFactor <= worth. With pace 0, worth is 0, so no candidate can reach a
// positive margin.
Customer::PlacedImpulse Customer::BestPlacedImpulse(const CharacterType& character, Level& level) const {
    const bool paced = pace_ > 0.0f;
    const float gain = character.impulseGain_;
    PlacedImpulse best;
    float bestMargin = 0.0f;
    for (const CategoryWeight& entry : character.impulseList_) {
        if (GroupOfWish(entry.category_) != WishGroup::kImpulse) continue;
        const int32_t id =
            level.FindQuickestDevice(position_.x, position_.y, position_.z, 1.0f * pace_, entry.category_);
        const PlacedObject* object = level.FindDevice(id);
        const ObjectType* type = object ? object->GetType() : nullptr;
        // Unavailable devices and types with negative serviceSlots_ are skipped. Any device that
        // passes sets anyPlaced, even when it is not chosen.
        if (!object || object->IsUnavailable() || !type || type->serviceSlots_ < 0) continue;
        best.anyPlaced = true;
        const float value = gain * entry.weight_ * type->quality_;
        const float worth = paced ? (type->serviceTime_ / pace_) * value / kClockStep : 0.0f;
        const TileSpot front = object->GetFrontCell();
        const D3DXVECTOR3 to = level.SubCellToWorld(front.tileX, front.tileY, front.subX, front.subY);
        const float distance =
            static_cast<float>(Vec3Length(to.x - position_.x, to.y - position_.y, to.z - position_.z));
        const float walkSpeed = 1.0f * pace_ / kClockStep;
        const float walk =
            (paced ? distance * (WalkMoodLossFactor * character.walkMoodLoss_ * tick_.spendRamp) / walkSpeed
                   : 0.0f) +
            object->GetExpectedWait();
        const float cost = walk * character.moodDrain_ / kClockStep;
        const float margin = worth - cost;
        if (margin > bestMargin && cost * ImpulseCostFactor <= worth) {
            bestMargin = margin;
            best.entry = &entry;
            best.device = id;
        }
    }
    return best;
}

// Weighs the type the game data picks for each impulse category at this level and keeps the
// highest worth. With pace 0 no winner is found. winnerType is written only when a winner is
// found.
const CategoryWeight* Customer::BestMissingImpulse(const CharacterType& character,
                                                   const ObjectType** winnerType) const {
    const bool paced = pace_ > 0.0f;
    const float gain = character.impulseGain_;
    GameData* data = GetServices().gameData;
    const CategoryWeight* winner = nullptr;
    float bestWorth = 0.0f;
    for (const CategoryWeight& entry : character.impulseList_) {
        if (GroupOfWish(entry.category_) != WishGroup::kImpulse) continue;
        const ObjectType* type =
            data->GetObjectType(data->PickTypeIndexForCategory(entry.category_, g_currentLevel));
        if (!type || type->serviceSlots_ < 0) continue;
        if (g_reviewMode && type->placedCount_ == 0) continue;
        const float worth =
            paced ? (type->serviceTime_ / pace_) * (gain * entry.weight_ * type->quality_) / kClockStep
                  : 0.0f;
        if (worth > bestWorth) {
            bestWorth = worth;
            winner = &entry;
            *winnerType = type;
        }
    }
    return winner;
}

// The current wish is kept in resumeWish_ and previousWish_ before the switch. A device of -1
// leaves the customer with no target.
void Customer::TakeImpulse(int32_t category, float weight, int32_t device) {
    resumeWish_ = wish_;
    previousWish_ = wish_;
    wish_ = category;
    SetTarget(device);
    impulseWeight_ = weight;
}
