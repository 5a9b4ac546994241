// One tick of a customer: fades and clocks, running mood changes, the wish phase, the icon and phrase, the
// idle, action and walk animations, the sub-cell it stands on, its decision, and its anger and joy.
#include <algorithm>
#include <cmath>

#include "audio/sound_cue_table.h"
#include "base/cue_ids.h"
#include "base/frame_timing.h"
#include "base/services.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "graphics/anim_texture_manager.h"
#include "level/level.h"
#include "world/customer.h"
#include "world/effect_particle.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/player_action.h"

namespace {

// Clock units per frame step at speed value 1. The wander clocks and the impulse search timer each
// move by kClockStep * rate * dt, so at rate 1 and dt 1 they gain 0.04 a tick, and one unit takes
// 25 ticks.
constexpr float kClockStep = 0.04f;
// The loss terms of the mood grow in over the first part of the day.
constexpr float kDayRamp = 20.0f;
constexpr float kWalkAnimSpeed = 0.05f;
constexpr float kWalkSpeed = 1.0f;
constexpr float kOnPoint = 0.00001f;
// A customer whose exit cannot be found this many times in a row fades out where it stands.
constexpr int32_t kMaxExitFailures = 3;
// The base idle and action animation step, and the frames an animation is timed for at that step.
constexpr float kBaseAnimStep = 0.04f;
constexpr float kReferenceFrames = 25.0f;

// The anger a customer shows: a pulse while furious, and an episode whose phase runs on while it is angry
// (ending at kAngryEpisodeEnd) and after it calmed down, while its thunder fades out (ending at
// kCalmedEpisodeEnd).
constexpr float kAngerPulseStep = 0.08f;
constexpr float kAngerPhaseStep = 0.015f;
constexpr float kAngerFadeInStep = 0.2f;
constexpr float kAngerFadeOutStep = 0.1f;
constexpr float kAngryEpisodeEnd = 2.0f;
constexpr float kCalmedEpisodeEnd = 1.0f;
// The particles over the head are stepped this often: a heart while the mood rises; in an anger episode
// one thunder cloud, with the angry voice when it comes before kThunderOnlyPhase, and none from kQuietPhase
// on.
constexpr float kParticleInterval = 1.0f;
constexpr float kThunderOnlyPhase = 0.2f;
constexpr float kQuietPhase = 0.35f;

// Fades move toward their end and stop there.
void FadeUp(float& value, float step) {
    value = std::min(value + step, 1.0f);
}
void FadeDown(float& value, float step) {
    value = std::max(value - step, 0.0f);
}

const AnimTexture* SpriteOfSlot(const CharacterType& type, int32_t slot) {
    const AnimTextureManager* animations = GetServices().animations;
    if (!animations || slot < 0 || slot >= CharacterType::kSpriteSlots) return nullptr;
    return animations->GetAnimTexture(type.sprites_[slot]);
}

}  // namespace

// Runs one tick in a fixed order. BeginTick rebuilds tick_, which the later steps read and write:
// RunMoodChange sets reachedMax and RunMoodsShown reads it. Think runs after the walk and the
// occupancy move, so it decides from the customer's new place. A customer without a type is only
// marked for removal.
int32_t Customer::Update(uint32_t now) {
    drawnThisFrame_ = 0;
    if (!Type()) {
        removeMe_ = 1;
        return 0;
    }
    BeginTick(now);
    // The old tile and sub-cell are taken before any movement, so RunOccupancy can move this id
    // from where it stood to where RunWalk left it.
    const int32_t oldX = tileX_, oldY = tileY_, oldI = subI_, oldJ = subJ_;
    RunFades();
    RunImpulseSearch();
    RunBubbleAndFocus();
    bubbleHovered_ = 0;
    // A customer that finished or gave up keeps no running mood change, so RunMoodChange returns
    // at once.
    if (finished_ || gaveUp_) moodChangeRate_ = moodChangeLeft_ = 0.0f;
    RunMoodChange();
    if (tick_.selected) phrase_ = nullptr;
    // It is cleared before RunWishPhase. RunIcon and the next tick's RunBubbleAndFocus therefore
    // see it set only when RunWishPhase set it again in this tick.
    showBubble_ = 0;
    RunWishPhase();
    // tick_ is rebuilt in BeginTick, so searching holds only when it was set during this tick. Any
    // tick without it restarts the give-up timer.
    if (!tick_.searching) wishGiveUpTimer_ = 0.0f;
    RunIcon();
    if (!tick_.hidden) serviceAlpha_ = std::min(serviceAlpha_ + 0.08f, 1.0f);
    if (IsWalking())
        RunWalk();
    else
        RunIdleAndAction();
    RunOccupancy(oldX, oldY, oldI, oldJ);
    RunTutorialHighlight();
    Think(0);
    RunMoodsShown();
    RunParticles();
    CheckLowMood(mood_, MaximumMood());
    lastUpdateTime_ = now;
    return 0;
}

void Customer::BeginTick(uint32_t now) {
    Level* level = Level::Current();
    tick_ = Tick{};
    tick_.gate = level && level->IsClockHeldByTutorial() ? 0.0f : 1.0f;
    tick_.oldLevel = GetMoodLevel(mood_, MaximumMood());
    tick_.oldMood = mood_;
    const float clock = level ? level->GetClock() : 0.0f;
    // The loss terms ramp in linearly: at clock 5 dayRamp is 5 / 20 = 0.25, and from clock 20 on
    // it stays at 1.
    const float dayRamp = clock <= kDayRamp ? clock / kDayRamp : 1.0f;
    tick_.spendRamp = (level ? level->GetSpendFactor() : 1.0f) * dayRamp;
    tick_.dt = StepsSince(now, lastUpdateTime_);
    tick_.rate = level ? level->GetSpeedValue() : 0.0f;
    tick_.selected = level && level->GetSelectedCustomerId() == id_;
}

void Customer::RunFades() {
    const float dt = tick_.dt;
    // The presence fade rises only while wish_ is not negative; a customer with a negative wish is
    // faded down in RunLeaving instead.
    if (presenceFade_ < 1.0f && wish_ >= 0) FadeUp(presenceFade_, 0.08f * dt);
    for (int32_t k = 0; k < kItemPictureCount; ++k) {
        if (itemShown_[k])
            FadeUp(itemAlpha_[k], 0.12f * dt);
        else
            FadeDown(itemAlpha_[k], 0.12f * dt);
    }
    wanderClock_ += kClockStep * tick_.rate * dt;
    wanderMoveClock_ += kClockStep * tick_.rate * dt;
}

// Fires once, on the tick the timer crosses from above zero to zero. With 0.02 left and a step of
// 0.04 it ends at -0.02 and is clamped to 0. Because before was 0.02, the target is dropped and
// the wish resumed. On later ticks before is 0, so the method returns early.
void Customer::RunImpulseSearch() {
    const float before = impulseSearchTime_;
    impulseSearchTime_ -= kClockStep * tick_.rate * tick_.dt;
    if (impulseSearchTime_ > 0.0f) return;
    impulseSearchTime_ = 0.0f;
    if (before <= 0.0f) return;
    SetTarget(-1);
    previousWish_ = wish_;
    wish_ = resumeWish_;
    if (wish_ == kWishLeaving) FinishAndLeave();
}

void Customer::RunBubbleAndFocus() {
    const float dt = tick_.dt;
    Level* level = Level::Current();
    if (showBubble_ == 0) {
        FadeDown(bubbleAlpha_, 0.08f * dt);
    } else {
        bubbleAlpha_ += 0.08f * dt;
        // While the bubble stands fully shown, kActionBubbleShown is reported on each tick, not
        // only on the first.
        if (bubbleAlpha_ >= 1.0f) {
            bubbleAlpha_ = 1.0f;
            if (level) level->TryAction(kActionBubbleShown, characterType_, ResolveWantedType());
        }
    }
    bool otherHoldsFocus = false;
    bool sellTool = false;
    if (level) {
        const int32_t hovered = level->GetHoveredCustomerId();
        const int32_t selected = level->GetSelectedCustomerId();
        // True when another customer is hovered or selected, this one is neither, and the level
        // reports customers as not selectable.
        otherHoldsFocus = (hovered >= 0 || selected >= 0) && hovered != id_ && selected != id_ &&
                          level->IsCustomerSelectable() == 0;
        sellTool = level->IsSellToolActive() != 0;
    }
    if (sellTool || otherHoldsFocus)
        FadeDown(calmFade_, 0.08f * dt);
    else
        FadeUp(calmFade_, 0.08f * dt);
}

// moodChangeLeft_ runs toward zero against the mood. With rate -0.5 and 2 left, each step of dt 1
// adds -0.5 to what is left and +0.5 to the mood, so after 4 steps the mood has risen by 2 and
// both are cleared. A positive rate starts from a negative amount and lowers the mood the same
// way. The last step is not trimmed at zero.
void Customer::RunMoodChange() {
    if (moodChangeLeft_ == 0.0f) return;
    const float step = tick_.dt * moodChangeRate_;
    moodChangeLeft_ += step;
    mood_ -= step;
    if ((moodChangeRate_ > 0.0f && moodChangeLeft_ >= 0.0f) ||
        (moodChangeRate_ < 0.0f && moodChangeLeft_ <= 0.0f))
        moodChangeRate_ = moodChangeLeft_ = 0.0f;
    // At zero mood the customer gives up and leaves.
    if (mood_ <= 0.0f) {
        mood_ = 0.0f;
        GiveUpAndLeave();
    }
    const float maximum = MaximumMood();
    if (mood_ >= maximum) {
        tick_.reachedMax = true;
        mood_ = maximum;
    }
}

void Customer::RunIcon() {
    const float dt = tick_.dt;
    if (!finished_ && !gaveUp_) {
        FadeUp(overlayAlpha_, 0.16f * dt);
        // Icon priority: the bubble's category first, then waiting, then anger once the mood ratio
        // is at most 0.225.
        icon_ = kIconNothing;
        if (showBubble_)
            icon_ = bubbleCategory_;
        else if (tick_.waiting)
            icon_ = kIconWaiting;
        else if (MoodRatio() <= 0.225f)
            icon_ = kIconAngry;
    } else if (gaveUp_) {
        FadeDown(overlayAlpha_, 0.08f * dt);
        SetGeneralPhrase(2);
    } else {
        overlayAlpha_ -= 0.08f * dt;
        if (overlayAlpha_ < 0.0f) {
            overlayAlpha_ = 0.0f;
            // The mood goes back to maximum, and tick_.oldMood with it, so RunMoodsShown sees no
            // rise and spawns no heart for this reset. overlayAlpha_ drops below zero again on
            // each following tick, so the reset repeats.
            mood_ = tick_.oldMood = MaximumMood();
        }
        icon_ = kIconNothing;
        SetGeneralPhrase(1);
    }
    if (icon_ == 0) icon_ = kIconNothing;
    if (!tick_.selected) return;
    thoughtShown_ = 0;
    thought_ = nullptr;
    const CharacterType& type = *Type();
    // Shifts the icon by 3 so that values from -3 up index the table. A lower value wraps to a
    // huge size_t and fails the bound check, leaving no thought.
    const size_t index = static_cast<size_t>(icon_ + 3);
    if (index < type.thoughts_.size()) {
        thought_ = type.thoughts_[index].c_str();
        thoughtShown_ = icon_ != kIconNothing ? 1 : 0;
    }
}

void Customer::NewIdleChoice() {
    const int32_t previous = idleAnim_;
    // The game's generator never gives the same quarter more than 15 times running over its whole period,
    // so the bound changes no choice it makes; it only stops a generator that always repeats.
    constexpr int32_t kMaxIdleDraws = 32;
    int32_t draws = 0;
    do {
        // A negative choice means a turn on the spot; any other choice picks a stand animation,
        // whose step comes from its slot.
        idleAnim_ = RandomInt(4) - 1;
    } while (idleAnim_ == previous && ++draws < kMaxIdleDraws);
    idleClock_ = 0.0f;
    idleAnimStep_ = kBaseAnimStep;
    if (idleAnim_ < 0) {
        idleTurnTime_ = static_cast<float>(RandomFloat(0.3f)) + 0.5f;
        turnStep_ = RandomInt(2);
        if (turnStep_ == 0) turnStep_ = -1;
    } else {
        idleAnimStep_ = AnimStepOfSlot(*Type(), CharacterType::kStandSlot + 4 * idleAnim_ + direction_);
    }
}

void Customer::RunIdleAndAction() {
    const float dt = tick_.dt;
    if (actionPose_ < 0) {
        idleClock_ += tick_.rate * idleAnimStep_ * dt;
        if (idleAnim_ < 0) {
            if (idleClock_ >= idleTurnTime_ && idleTurnTime_ > 0.0f) {
                direction_ += turnStep_;
                if (direction_ < 0) direction_ = 3;
                if (direction_ > 3) direction_ = 0;
                NewIdleChoice();
            }
        } else if (idleClock_ > 1.0f) {
            idleClock_ = 1.0f;
            NewIdleChoice();
        }
    } else {
        actionAnimPhase_ += tick_.rate * actionAnimStep_ * dt;
        if (actionAnimPhase_ >= 2.0f) actionAnimPhase_ -= 2.0f;
    }
    if (wish_ < 0) RunLeaving();
}

void Customer::RunLeaving() {
    Level* level = Level::Current();
    const FloorTile* tile = level ? level->TileAt(tileX_, tileY_) : nullptr;
    const bool onDoor = tile && tile->kind_ == kTileDoor;
    // Without a door, or when no way out is found, the customer fades out where it stands instead of
    // searching again on every tick.
    const bool noDoor = !level || level->GetDoorTiles().empty();
    if (onDoor || noDoor || exitSearchFailures_ >= kMaxExitFailures) {
        presenceFade_ -= 0.08f * tick_.dt;
        if (presenceFade_ <= 0.0f) {
            presenceFade_ = 0.0f;
            removeMe_ = 1;
        }
        return;
    }
    WalkOut();
    // A search counts as failed when the goal is left at -1, as PlanWalk leaves it when it finds
    // no path; any way found resets the count.
    exitSearchFailures_ = pathGoal_[0] < 0 ? exitSearchFailures_ + 1 : 0;
}

void Customer::RunWalk() {
    const float dt = tick_.dt;
    walkPhase_ += kWalkAnimSpeed * pace_ * tick_.rate * dt;
    if (walkPhase_ >= 1.0f) walkPhase_ -= 1.0f;
    float step = kWalkSpeed * pace_ * tick_.rate * dt;
    D3DXVECTOR3 at = position_;
    // Spends the step along the path. With step 1.0 and the next point 0.4 away, that point is
    // reached and popped with 0.6 left. If the point after it is 2.0 away, the customer moves 0.6
    // toward it and stops. Points within kOnPoint are popped without using any of the step.
    while (step > 0.0f && !path_.empty()) {
        const D3DXVECTOR3 d = path_.front() - at;
        const float length = static_cast<float>(Vec3Length(d.x, d.y, d.z));
        // Facing follows the signs of the move: x and y both non-negative face 1; x non-negative
        // with y negative face 0; x negative with y non-negative face 2; both negative face 3.
        if (d.x >= 0.0f)
            direction_ = d.y >= 0.0f ? 1 : 0;
        else
            direction_ = d.y >= 0.0f ? 2 : 3;
        if (length <= kOnPoint || length <= step) {
            if (length > kOnPoint) step -= length;
            at = path_.front();
            path_.erase(path_.begin());
            continue;
        }
        at += d * (step / length);
        break;
    }
    SetPosition(at);
}

void Customer::RunOccupancy(int32_t oldX, int32_t oldY, int32_t oldI, int32_t oldJ) {
    MoveOccupancy(oldX, oldY, oldI, oldJ);
    Level* level = Level::Current();
    const FloorTile* tile = level ? level->TileAt(tileX_, tileY_) : nullptr;
    if (tile && tile->placementHighlight_ != 0)
        FadeDown(coverFade_, 0.12f * tick_.dt);
    else
        FadeUp(coverFade_, 0.12f * tick_.dt);
}

void Customer::RunTutorialHighlight() {
    Level* level = Level::Current();
    tutorialWantsCustomer_ = level ? level->IsTutorialWaitingForCustomer(characterType_) : 0;
    tutorialWantsItem_ = level ? level->IsTutorialWaitingForItem(id_, characterType_) : 0;
    if (!tick_.selected && !tutorialWantsCustomer_ && !tutorialWantsItem_) {
        highlightPulse_ = 0.0f;
        return;
    }
    // The pulse bounces between 0 and 1, and its step flips sign at each end. With no reason to
    // show, the pulse rests at 0 and keeps its last step.
    highlightPulse_ += tick_.dt * highlightPulseStep_;
    if (highlightPulse_ >= 1.0f) {
        highlightPulse_ = 1.0f;
        if (highlightPulseStep_ > 0.0f) highlightPulseStep_ = -highlightPulseStep_;
    } else if (highlightPulse_ <= 0.0f) {
        highlightPulse_ = 0.0f;
        if (highlightPulseStep_ < 0.0f) highlightPulseStep_ = -highlightPulseStep_;
    }
}

float Customer::AnimStepOfSlot(const CharacterType& type, int32_t slot) {
    AnimTexture* animation = const_cast<AnimTexture*>(SpriteOfSlot(type, slot));
    const int32_t frames = animation ? animation->GetFrameCount() : 0;
    // Example: 50 frames give 0.04 / (50 / 25) = 0.02, so the idle clock takes 50 ticks to reach
    // 1, one tick per frame as at 25 frames. A missing sprite or zero frames leave the step at
    // 0.04.
    return frames > 0 ? kBaseAnimStep / (static_cast<float>(frames) / kReferenceFrames) : kBaseAnimStep;
}

void Customer::PlayVoiceCue(int32_t maleCue, int32_t femaleCue) const {
    SoundCueTable* cues = GetServices().cues;
    if (!cues) return;
    cues->PlayCue(female_ ? femaleCue : maleCue, position_.x, position_.y, position_.z, 0, voice_, 0);
}

void Customer::SpawnParticle(int32_t kind) {
    const AnimTexture* sprite = SpriteOfSlot(*Type(), GetAnimSlot());
    if (!sprite) return;
    const float w = static_cast<float>(sprite->GetFrameWidth());
    const float h = static_cast<float>(sprite->GetFrameHeight());
    if (kind == EffectParticle::kHeart)
        particles_.push_back(std::make_unique<EffectParticle>(kind, w, h / 2.0f));
    else
        particles_.push_back(std::make_unique<EffectParticle>(kind, w / 2.0f, h / 10.0f));
}

void Customer::RunMoodsShown() {
    const float dt = tick_.dt;
    const int32_t newLevel = GetMoodLevel(mood_, MaximumMood());
    // A move to a higher mood level than at the start of the tick starts an anger episode.
    // Reaching kMoodAngry also makes the customer furious, which keeps the pulse restarting.
    if (newLevel > tick_.oldLevel) angry_ = 1;
    furious_ = 0;
    if (newLevel == kMoodAngry) furious_ = angry_ = 1;
    const bool rose = tick_.reachedMax || mood_ > tick_.oldMood;
    // Any rise of the mood, including a clamp at the maximum, clears both flags at once.
    if (rose) furious_ = angry_ = 0;

    StepAngerPulse(dt);
    StepAngerEpisode(dt);
    for (const auto& particle : particles_)
        if (particle->kind_ == EffectParticle::kThunder) particle->alpha_ = angerAlpha_;

    if (happyCuePending_) {
        happyCuePending_ = 0;
        PlayVoiceCue(kCueCustomerHappyMale, kCueCustomerHappyFemale);
    }

    particleClock_ += dt;
    // Particles come only once the accumulated steps pass kParticleInterval. At dt 1 the clock
    // reads 1 after one tick and returns, then 2 after the next and emits, so particles come every
    // second tick.
    if (particleClock_ <= kParticleInterval) return;
    particleClock_ = 0.0f;
    EmitMoodParticles(rose);
}

void Customer::StepAngerPulse(float dt) {
    angerPulse_ += dt * angerPulseStep_;
    if (angerPulse_ >= 1.0f) {
        angerPulse_ = 1.0f;
        angerPulseStep_ = -kAngerPulseStep;
    } else if (angerPulse_ <= 0.0f) {
        angerPulse_ = 0.0f;
        angerPulseStep_ = furious_ ? kAngerPulseStep : 0.0f;
    }
}

void Customer::StepAngerEpisode(float dt) {
    const auto endEpisode = [this] {
        angerPhase_ = 0.0f;
        angerAlpha_ = 1.0f;
        angry_ = 0;
    };
    // After calming, the episode ends on the phase or on the thunder fading, whichever comes
    // first. From phase 0.5 the phase needs 34 steps to pass 1, but the alpha falls from 1 to 0 in
    // 10 steps of 0.1, so the fade ends it.
    if (angry_ == 0 && angerPhase_ > 0.0f) {
        angerPhase_ += kAngerPhaseStep * dt;
        if (angerPhase_ > kCalmedEpisodeEnd) endEpisode();
        angerAlpha_ -= kAngerFadeOutStep * dt;
        if (angerAlpha_ <= 0.0f) endEpisode();
    } else if (angry_ == 1) {
        FadeUp(angerAlpha_, kAngerFadeInStep * dt);
        angerPhase_ += kAngerPhaseStep * dt;
        if (angerPhase_ > kAngryEpisodeEnd) endEpisode();
    }
}

void Customer::EmitMoodParticles(bool rose) {
    if (rose) {
        SpawnParticle(EffectParticle::kHeart);
    } else if (angry_ == 0 || angerPhase_ >= kQuietPhase) {
        // The count is reset outside an episode and in its quiet part, so the next episode again
        // starts with the voice and one cloud.
        angerParticleCount_ = 0;
    } else if (angerPhase_ >= kThunderOnlyPhase) {
        if (angerParticleCount_ == 0) SpawnParticle(EffectParticle::kThunder);
        ++angerParticleCount_;
    } else {
        if (angerParticleCount_ == 0) {
            PlayVoiceCue(kCueCustomerAngryMale, kCueCustomerAngryFemale);
            SpawnParticle(EffectParticle::kThunder);
        }
        ++angerParticleCount_;
    }
}

void Customer::RunParticles() {
    for (size_t k = 0; k < particles_.size();) {
        particles_[k]->Update(tick_.dt);
        if (particles_[k]->finished_)
            particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(k));
        else
            ++k;
    }
}
