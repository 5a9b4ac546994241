// A placed object's tick: construction, its service slots, stock and restocking, the animations of its
// category, the reload sign, the selection highlight and the novelty that wears off.
#include <algorithm>
#include <cmath>

#include "base/cue_ids.h"
#include "base/frame_timing.h"
#include "base/services.h"
#include "base/utility.h"
#include "game/game_data.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "graphics/anim_texture.h"
#include "graphics/anim_texture_manager.h"
#include "level/level.h"
#include "world/customer.h"
#include "world/placed_object.h"
#include "world/player_action.h"
#include "world/tutorial_queue.h"

namespace {

// Scales dt into the units that the timers, construction, restocking and novelty count in.
constexpr float kTimeRate = 0.04f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kSwayAngleRate = 0.05f;
constexpr float kSwayPhaseRate = 0.02f;
constexpr float kFlashRate = 0.06f;
constexpr float kBlinkRate = 0.08f;
constexpr float kSignRise = 0.08f;
constexpr float kSignFall = 0.12f;
constexpr float kSignSinkFactor = 3.0f;
constexpr float kNoveltyScaleRange = 10.0f;
constexpr float kFramesPerStep = 24.0f;
constexpr float kNegligible = 0.00001f;
// Door phase shown when nobody is being served.
constexpr float kDoorIdlePhase = 0.5f;
constexpr float kDoorOpeningShare = 0.2f;
constexpr float kDoorOpeningMax = 0.6f;
constexpr float kDoorSwing = 1.5f;

// Animation states of the cash desk and of the sections.
constexpr int32_t kAnimIdle = 0;
// Idle variants picked by PickIdleAnimation. GetStateAnimation and GetSectionAnimation index
// sprites by these states.
constexpr int32_t kAnimIdleA = 1;
constexpr int32_t kAnimInUse = 2;
constexpr int32_t kAnimIdleB = 3;

// Adds `step` to a phase that wraps at 1.0 (reached or passed).
void Advance(float& phase, float step) {
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
}

// The phase step of an animation: one per 24 frames of its sprite.
float AnimationStep(AnimTexture* sprite) {
    if (!sprite) return kTimeRate;
    const float cycles = static_cast<float>(sprite->GetFrameCount()) / kFramesPerStep;
    return cycles > kNegligible ? kTimeRate / cycles : kTimeRate;
}

AnimTexture* SpriteOf(int32_t index) {
    AnimTextureManager* animations = GetServices().animations;
    return animations && index >= 0 ? animations->GetAnimTexture(index) : nullptr;
}

// The idle animation to play next: 1, or 3 when the draw gives 0.
int32_t PickIdleAnimation() {
    return RandomInt(2) == 0 ? kAnimIdleB : kAnimIdleA;
}

// The stock shown as a phase 0..1.
float StockPhase(int32_t stock, int32_t stockSize) {
    return std::clamp(static_cast<float>(stock) * (1.0f / static_cast<float>(stockSize)), 0.0f, 1.0f);
}

}  // namespace

// ---- Sprites ----

AnimTexture* PlacedObject::GetStateAnimation() const {
    // The sprite index is kOrientations * state + orientation, so only states 0 to 4 are looked
    // up. For colourable types, a missing plain sprite falls back to the same slot offset by
    // kMaskSlot.
    const ObjectType* type = GetType();
    if (!type || deskAnim_ < 0 || deskAnim_ > 4) return nullptr;
    const int32_t slot = ObjectType::kOrientations * deskAnim_ + orientation_;
    AnimTexture* sprite = SpriteOf(type->sprites_[slot]);
    if (!sprite && type->colourable_) sprite = SpriteOf(type->sprites_[ObjectType::kMaskSlot + slot]);
    return sprite;
}

AnimTexture* PlacedObject::GetSectionAnimation() const {
    const ObjectType* type = GetType();
    if (!type || !type->hasSections_ || sectionAnim_ < 0 || sectionAnim_ >= ObjectType::kSections)
        return nullptr;
    return SpriteOf(type->sectionSprites_[sectionAnim_][orientation_]);
}

// ---- The tick ----

int32_t PlacedObject::Update(uint32_t now, int32_t /*unused*/) {
    // The order matters. RunServiceSlots fills busy and servedCustomer for the animations, and
    // UpdateHighlight's hover result feeds the sign bounce. Sway, flash and the sign run on dt
    // alone. Construction, service, stock and novelty are scaled by speed, which is 0 without a
    // level.
    Level* level = Level::Current();
    const float dt = StepsSince(now, lastUpdateTime_);
    const float speed = level ? level->GetSpeedValue() : 0.0f;
    const ObjectType* type = GetType();

    swayAngle_ += kSwayAngleRate * dt;
    if (swayAngle_ > kTwoPi) swayAngle_ -= kTwoPi;
    swayPhase_ += kSwayPhaseRate * dt;
    if (swayPhase_ > 1.0f) swayPhase_ -= 1.0f;
    if (flash_) {
        flashTimer_ += kFlashRate * dt;
        // At kFlashRate 0.06 the flash ends after about 17 units of dt.
        if (flashTimer_ > 1.0f) flashTimer_ = 0.0f, flash_ = 0;
    }
    UpdateConstruction(type, speed * kTimeRate * dt);

    int32_t busy = 0, servedCustomer = -1;
    RunServiceSlots(level, type, speed, dt, &busy, &servedCustomer);
    if (type && type->stockSize_ > 0) UpdateStock(level, *type, speed * kTimeRate * dt);
    if (type) AnimateByCategory(*type, speed, dt, busy, servedCustomer);

    // The sign fades in while the object is empty and not restocking. It fades out faster (0.12
    // against 0.08).
    if (outOfStock_ && !restocking_)
        signAlpha_ = std::min(signAlpha_ + kSignRise * dt, 1.0f);
    else
        signAlpha_ = std::max(signAlpha_ - kSignFall * dt, 0.0f);
    UpdateSignBounce(dt, UpdateHighlight(level, dt));

    // Novelty wears off only while the object is available. Example: novelty equal to the novelty
    // time gives scale 11, a quarter of it gives sqrt(0.25) * 10 + 1 = 6, and zero gives 1.
    if (!IsUnavailable()) novelty_ = std::max(novelty_ - speed * kTimeRate * dt, 0.0f);
    const float noveltyTime =
        level ? level->GetScenario()->GetNoveltyTime() : LevelScenario::kDefaultNoveltyTime;
    noveltyScale_ = noveltyTime > 0.0f ? std::sqrt(novelty_ / noveltyTime) * kNoveltyScaleRange + 1.0f : 1.0f;
    lastUpdateTime_ = now;
    return 0;
}

// Elapsed time is clamped to buildTime_, so progress ends at exactly 1. A build time of 0 shows
// progress 1.
void PlacedObject::UpdateConstruction(const ObjectType* type, float rate) {
    if (built_ || !type) return;
    buildElapsed_ += rate;
    if (buildElapsed_ >= type->buildTime_) {
        Level::PlayCueAt(kCueEndBuilding, position_);
        flash_ = 1;
        flashTimer_ = 0.0f;
        buildElapsed_ = type->buildTime_;
        MarkBuilt();
    }
    buildProgress_ = type->buildTime_ > 0.0f ? buildElapsed_ / type->buildTime_ : 1.0f;
}

// servedCustomer ends as the customer of the last occupied slot. A seated customer counts as busy
// even before service begins. While the tutorial holds the clock, or the type is stocked and the
// shelf is empty, no timer advances.
void PlacedObject::RunServiceSlots(Level* level, const ObjectType* type, float speed, float dt, int32_t* busy,
                                   int32_t* servedCustomer) {
    const bool clockHeld = level && level->IsClockHeldByTutorial();
    const bool emptyShelf = type && type->stockSize_ > 0 && stock_ <= 0;
    for (const auto& slot : slots_) {
        if (const Customer* customer = level ? level->FindCustomer(slot->customerId) : nullptr) {
            *servedCustomer = customer->id_;
            *busy = 1;
            if (slot->inService && !clockHeld) slot->serviceTimer += kTimeRate * customer->pace_ * speed * dt;
        } else if (emptyShelf) {
            continue;
        } else {
            *slot = ServiceSlot{};
        }
        // Only a slot with a negative customer id takes the queue's front customer. RemoveCustomer
        // pulls that customer out of the queue first, so the next customer moves up.
        if (slot->customerId >= 0 || queue_.empty()) continue;
        const int32_t next = queue_.front()->customerId;
        RemoveCustomer(next);
        *slot = ServiceSlot{};
        slot->customerId = next;
        if (Customer* customer = level ? level->FindCustomer(next) : nullptr)
            customer->StartServiceMoodBoost();
        *busy = 1;
    }
}

// This branch runs on every tick while the object is empty and not restocking, sending customers
// away each time. The action is reported the first time, or again whenever the tutorial is waiting
// for it.
void PlacedObject::UpdateStock(Level* level, const ObjectType& type, float rate) {
    if (!restocking_ && stock_ < 1) {
        if (level && (!outOfStock_ || level->GetTutorial().IsExpecting(kActionOutOfStock)))
            level->TryAction(kActionOutOfStock, typeId_, -1);
        outOfStock_ = 1;
        if (g_reviewMode) StartRestock(0, 1);
        SendCustomersAway(level);
    }
    if (!restocking_) return;
    restockElapsed_ += rate;
    const float restockTime = type.restockTime_;
    restockProgress_ = restockTime > 0.0f ? restockElapsed_ / restockTime : 1.0f;
    // Stock refills in proportion to time. Example: a size of 10 at half the restock time shows 5.
    // A restock time of 0 finishes on the first tick.
    if (restockElapsed_ < restockTime) {
        stock_ = static_cast<int32_t>(
            RoundNearest(static_cast<float>(type.stockSize_) * restockElapsed_ / restockTime));
        return;
    }
    Level::PlayCueAt(kCueEndReloading, position_);
    flash_ = 1;
    flashTimer_ = 0.0f;
    outOfStock_ = 0;
    restockElapsed_ = 0.0f;
    restocking_ = 0;
    stock_ = type.stockSize_;
}

// Every served and queued customer loses the object as its target. A queue entry whose customer is gone is
// dropped as well, so the queue is empty afterwards whatever it held.
void PlacedObject::SendCustomersAway(Level* level) {
    for (const auto& slot : slots_) {
        const int32_t id = slot->customerId;
        Customer* customer = level ? level->FindCustomer(id) : nullptr;
        // Slots whose customer no longer exists are left as they are.
        if (!customer) continue;
        customer->SetTarget(-1);
        // The slot is reset only if it still holds this id after SetTarget.
        if (slot->customerId == id) *slot = ServiceSlot{};
    }
    while (!queue_.empty()) {
        const int32_t id = queue_.front()->customerId;
        if (Customer* customer = level ? level->FindCustomer(id) : nullptr) customer->SetTarget(-1);
        // Removing only while the front still holds id keeps a second entry from being dropped.
        // Each pass shrinks the queue, so the loop ends.
        if (!queue_.empty() && queue_.front()->customerId == id) RemoveQueueEntry(0);
    }
}

// ---- Animations ----

void PlacedObject::AnimateByCategory(const ObjectType& type, float speed, float dt, int32_t busy,
                                     int32_t servedCustomer) {
    // One branch runs per category. Seats and flowers use their own rates (0.02 and 0.007, without
    // kTimeRate), and they, like picture stands, stay still until built.
    const float rate = speed * kTimeRate * dt;
    const int32_t category = type.category_;
    if (category == kCategoryCashDesk) {
        AnimateCashDesk(speed, dt, busy);
    } else if (HasAnimatedSection(category)) {
        if (type.stockSize_ > 0)
            animPhase_ = StockPhase(stock_, type.stockSize_);
        else
            Advance(animPhase_, rate);
        AnimateSection(type, speed, dt, busy);
    } else if (category == kCategorySeat || category == kCategoryFlowers) {
        if (!built_) return;
        animPhase_ += speed * (category == kCategorySeat ? 0.02f : 0.007f) * dt;
        if (animPhase_ > 1.0f) animPhase_ -= 1.0f;
    } else if (category == kCategoryPictureStand) {
        if (!built_) return;
        Advance(animPhase_, rate);
        Advance(sectionAnimPhase_, rate);
    } else if (category == kCategoryFittingRoom) {
        // At kBlinkRate 0.08 the light toggles about every 12.5 units of dt. occupantCover_ is
        // reset here and set again by the door.
        blinkTimer_ += kBlinkRate * dt;
        if (blinkTimer_ > 1.0f) {
            blinkTimer_ -= 1.0f;
            blinkOn_ = blinkOn_ ? 0 : 1;
        }
        occupantCover_ = 0.0f;
        AnimateFittingRoomDoor(dt, servedCustomer);
    } else if (type.stockSize_ > 0) {
        animPhase_ = StockPhase(stock_, type.stockSize_);
    } else {
        Advance(animPhase_, rate);
        Advance(sectionAnimPhase_, rate);
    }
}

// Being busy forces the in-use state and restarts it with a cue. In idle, the desk waits out
// deskIdleTime_ and picks an idle variant only once built. Other states play one sprite cycle. At
// the end of the cycle the desk draws a new wait of one plus RandomFloat(2), then goes back to in
// use (with a cue) if busy, or else to idle.
void PlacedObject::AnimateCashDesk(float speed, float dt, int32_t busy) {
    if (busy && deskAnim_ != kAnimInUse) {
        deskAnim_ = kAnimInUse;
        animPhase_ = 0.0f;
        Level::PlayCueAt(kCueCashDesk, position_);
    }
    if (deskAnim_ == kAnimIdle) {
        deskIdleTime_ -= speed * kTimeRate * dt;
        if (deskIdleTime_ < 0.0f && built_) deskAnim_ = PickIdleAnimation();
        return;
    }
    animPhase_ += AnimationStep(GetStateAnimation()) * speed * dt;
    if (animPhase_ < 1.0f) return;
    animPhase_ = 0.0f;
    deskIdleTime_ = static_cast<float>(RandomFloat(2.0f)) + 1.0f;
    if (busy) {
        deskAnim_ = kAnimInUse;
        Level::PlayCueAt(kCueCashDesk, position_);
    } else {
        deskAnim_ = kAnimIdle;
    }
}

// The same state machine as the cash desk, run on the section fields and without cues.
void PlacedObject::AnimateSection(const ObjectType& /*type*/, float speed, float dt, int32_t busy) {
    if (busy && sectionAnim_ != kAnimInUse) {
        sectionAnim_ = kAnimInUse;
        sectionAnimPhase_ = 0.0f;
    }
    if (sectionAnim_ == kAnimIdle) {
        sectionIdleTime_ -= speed * kTimeRate * dt;
        if (sectionIdleTime_ < 0.0f && built_) sectionAnim_ = PickIdleAnimation();
        return;
    }
    sectionAnimPhase_ += AnimationStep(GetSectionAnimation()) * speed * dt;
    if (sectionAnimPhase_ < 1.0f) return;
    sectionAnimPhase_ = 0.0f;
    sectionIdleTime_ = static_cast<float>(RandomFloat(2.0f)) + 1.0f;
    sectionAnim_ = busy ? kAnimInUse : kAnimIdle;
}

// The curtain swings open while the customer steps in, stays shut during the service and swings open again
// while the customer steps out; each swing sounds once.
void PlacedObject::AnimateFittingRoomDoor(float /*dt*/, int32_t servedCustomer) {
    // Example: total 2 gives opening 0.4, with closing from 1.6. At elapsed 0.1 the share is 0.75,
    // the raw phase is 1.125, reflected to 0.875, and the cover is 0.25. At 0.3 the share is 0.25,
    // the phase 0.375 and the cover 0.75. During opening the phase rises from 0.5 to 1, then falls
    // to 0.
    float elapsed = 0.0f, total = 0.0f;
    if (servedCustomer >= 0) GetServiceProgress(servedCustomer, &elapsed, &total);
    if (servedCustomer < 0 || !(elapsed > 0.0f)) {
        animPhase_ = kDoorIdlePhase;
        return;
    }
    const float opening = std::min(kDoorOpeningShare * total, kDoorOpeningMax);
    const float closing = total - opening;
    const auto swing = [this](float share, float threshold, int32_t cue) {
        const float previous = animPhase_;
        animPhase_ = share * kDoorSwing;
        occupantCover_ = 1.0f - share;
        bool reflected = false;
        if (animPhase_ >= 1.0f) {
            animPhase_ = 1.0f - (animPhase_ - 1.0f);
            reflected = true;
        }
        // While opening, previous starts at the idle 0.5 and the first swing reflects, so the cue
        // fires then. While closing, previous is 0 only on the first tick after the shut middle.
        if (previous <= threshold && (animPhase_ > threshold || reflected)) Level::PlayCueAt(cue, position_);
    };
    if (elapsed < opening) {
        swing((opening - elapsed) / opening, kDoorIdlePhase, kCueFittingOpen);
    } else if (elapsed >= closing) {
        swing((elapsed - closing) / (total - closing), 0.0f, kCueFittingClose);
    } else {
        animPhase_ = 0.0f;
        occupantCover_ = 1.0f;
    }
}

// ---- Highlight and the reload sign ----

// Returns whether the object counts as hovered (the selected object does too).
int32_t PlacedObject::UpdateHighlight(Level* level, float dt) {
    // Selection counts as hovered and pulses unless the sell tool is active. A hint pulses without
    // hovering.
    int32_t hovered = level && level->GetHoveredDeviceId() >= 0 && level->GetHoveredDeviceId() == id_ ? 1 : 0;
    bool pulse = false;
    if (level && level->GetSelectedDeviceId() == id_ && !level->IsSellToolActive()) {
        pulse = true;
        hovered = 1;
    }
    hinted_ = level ? level->IsDeviceHinted(id_, typeId_) : 0;
    if (hinted_) pulse = true;
    if (!pulse) {
        highlight_ = 0.0f;
        return hovered;
    }
    // The highlight bounces between 0 and 1, flipping the sign of highlightSpeed_ at each end. The
    // magnitude of the speed is whatever is stored.
    highlight_ += dt * highlightSpeed_;
    if (highlight_ >= 1.0f) {
        highlight_ = 1.0f;
        if (highlightSpeed_ > 0.0f) highlightSpeed_ = -highlightSpeed_;
    } else if (highlight_ <= 0.0f) {
        highlight_ = 0.0f;
        if (highlightSpeed_ < 0.0f) highlightSpeed_ = -highlightSpeed_;
    }
    return hovered;
}

void PlacedObject::UpdateSignBounce(float dt, int32_t hovered) {
    // Until the sign is fully shown, the speed is forced negative and the bounce sinks three times
    // as fast, down to 0.
    if (signAlpha_ < 1.0f) {
        signBounceSpeed_ = -std::fabs(signBounceSpeed_);
        signBounce_ = std::max(signBounce_ + signBounceSpeed_ * kSignSinkFactor * dt, 0.0f);
        return;
    }
    if (hovered) {
        signBounce_ = 0.0f;
        return;
    }
    // The reload cue plays, and g_playerActed is cleared, only at the top of each rise, once per
    // bounce.
    signBounce_ += dt * signBounceSpeed_;
    if (signBounce_ >= 1.0f) {
        signBounce_ = 1.0f;
        if (signBounceSpeed_ > 0.0f) {
            signBounceSpeed_ = -signBounceSpeed_;
            g_playerActed = 0;
            Level::PlayCueAt(kCueObjectReload1, position_);
        }
    } else if (signBounce_ <= 0.0f) {
        signBounce_ = 0.0f;
        if (signBounceSpeed_ < 0.0f) signBounceSpeed_ = -signBounceSpeed_;
    }
}
