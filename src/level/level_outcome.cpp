// How a day and a level end, and what the tick announces on the way: the reaction to a change of the
// goals' outcome, the day-end screens, the win timer with its fireworks, the lose timer, the signs of the
// announcement timers, the shop-class change, the idle tip and the new-tabs notice.
#include <algorithm>

#include "base/cue_ids.h"
#include "base/services.h"
#include "base/text_table.h"
#include "base/utility.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/screen_factory.h"
#include "game/stored_sprite_ids.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "level/rising_text_effect.h"
#include "world/customer.h"
#include "world/player_action.h"
#include "world/tutorial_queue.h"

namespace {

// The announcement timers, in the order the level keeps them.
enum SignTimer : int32_t {
    // Each value indexes outcome_.signTimers. Index 0 shows no sign of its own: while it runs,
    // ApplyOutcomeChange starts the goals-met sign at 1.0 instead of 0.01, so that sign waits
    // until after the class-up sign.
    kClassUpHold = 0,
    kClassUpSign = 1,
    kClassDownSign = 2,
    kGoalFailedSign = 3,
    kGoalsMetSign = 4,
};

// A timer set to 0.01 runs out on its next step. At the slowest rate, 0.04 per unit of dt, a step
// of dt 1 takes it below 0.
constexpr float kSignStart = 0.01f;
constexpr float kDelayedGoalsMetSign = 1.0f;
constexpr float kClassUpHoldTime = 1.5f;
constexpr float kSignY = 270.0f;

constexpr int32_t kTextGoalsMetSign = 89;
constexpr int32_t kTextGoalFailedSign = 90;
constexpr int32_t kTextClassUpSign = 87;
constexpr int32_t kTextClassDownSign = 88;
constexpr int32_t kTextIdleTip = 42;

// The win, lose, idle-tip and tab-notice timers move by kSecond * dt. The win timer reaches
// kWinDelay 4.0 after 4.0 / 0.04 = 100 units of dt, and the lose timer reaches 2.0 after 50.
constexpr float kSecond = 0.04f;  // one second of play per step unit
constexpr float kWinDelay = 4.0f;
constexpr float kTutorialWinHold = 3.0f;
constexpr float kLoseDelay = 2.0f;

// The firework timer grows by 0.4 * dt and fires at 1.0, so a burst comes every 2.5 units of dt.
constexpr float kFireworkRate = 0.4f;
constexpr float kFireworkSize = 30.0f;
constexpr float kFireworkSpeed = 0.035f, kFireworkSpeedSpread = 0.01f;
constexpr float kFireworkTint = 0.2f;
// fireworkCount cycles 0, 1, 2, and the salute cue plays only when it is 0. That gives one cue for
// every three fireworks.
constexpr int32_t kFireworksPerCue = 3;

// The tip shows for 5.0 / 0.04 = 125 units of dt and repeats 500 units later. It fades in over 10
// units (0.1 per unit) and out over 6.25 (0.16 per unit).
constexpr float kIdleTipShowTime = 5.0f;
constexpr float kIdleTipRepeatDelay = 20.0f;
constexpr float kIdleTipFadeIn = 0.1f, kIdleTipFadeOut = 0.16f;
constexpr int32_t kIdleTipX = 672, kIdleTipY = 400;
constexpr float kIdleTipScale = 0.6f;

// The shop-class bar and its sparks.
constexpr float kBarX = 638.0f, kBarY = 560.0f, kBarW = 138.0f, kBarH = 30.0f;
const D3DXVECTOR3 kBarCentre(707.0f, 575.0f, 0.0f);
constexpr int32_t kSparkCount = 11;
constexpr float kSparkSize = 35.0f, kSparkSizeSpread = 25.0f;
constexpr float kSparkPhaseSpread = 0.2f, kSparkSpeed = 0.02f, kSparkSpeedSpread = 0.01f;

// Campaign means neither the free-play flag nor the review flag is set.
bool IsCampaign() {
    return !g_freePlayMode && !g_reviewMode;
}

// Levels with an index below the tutorial count get the tutorial win screen.
int32_t WinScreen() {
    return g_currentLevel < g_tutorialLevelCount ? kScreenWinTutorialLevel : kScreenWinLevel;
}

float Rand(float max) {
    return static_cast<float>(RandomFloat(max));
}

// A star of the shop-class sparks.
void AddSpark(Level& level, float x, float y, float r, float g, float b) {
    // life_ starts at a random point up to 0.2 so the eleven sparks do not pulse in step.
    const float size = kSparkSize + Rand(kSparkSizeSpread);
    auto* spark = new Effect(x, y, 0.0f, size, false);
    spark->sprite_ = StarSprite();
    spark->normalBlend_ = 0;
    spark->life_ = Rand(kSparkPhaseSpread);
    spark->lifeStep_ = kSparkSpeed + Rand(kSparkSpeedSpread);
    spark->red_ = r, spark->green_ = g, spark->blue_ = b;
    level.AddEffect(spark);
}

// The sparks zigzag inside the bar, a tenth of its width and a fifth of its height in from the
// edges. x runs 651.8, 662.84 … 762.2 (dx = 11.04). y alternates 566, 584, 566 … (dy = 18).
void AddSparks(Level& level, float r, float g, float b) {
    float x = kBarX + kBarW / 10.0f;
    float y = kBarY + kBarH / 5.0f;
    const float dx = (kBarW - 2.0f * kBarW / 10.0f) / 10.0f;
    const float dy = kBarH - 2.0f * kBarH / 5.0f;
    for (int32_t k = 0; k < kSparkCount; ++k) {
        if (k > 0) {
            x += dx;
            y += k % 2 == 1 ? dy : -dy;
        }
        AddSpark(level, x, y, r, g, b);
    }
}

// Eases a fade toward 1 or 0.
float StepFade(float fade, bool up, float dt) {
    // Clamps the fade to [0, 1], so it settles exactly at either end.
    if (up) return std::min(fade + kIdleTipFadeIn * dt, 1.0f);
    return std::max(fade - kIdleTipFadeOut * dt, 0.0f);
}

}  // namespace

// Does nothing while there is no game object.
void LevelOutcomeSteps::PushResultScreen(int32_t screen) {
    if (g_game) g_game->PushScreen(screen, nullptr);
}

// The sign is centred across the screen width at y 270. The cue always plays; the rising text is
// added only when the table gives a non-empty string.
void LevelOutcomeSteps::ShowSign(Level& level, int32_t cue, int32_t textId, float r, float g, float b) {
    const auto x = static_cast<float>(GetServices().clock.width) / 2.0f;
    level.PlayCueAt(cue, D3DXVECTOR3(x, kSignY, 0.0f));
    const char* text = GetServiceText(textId);
    if (text && *text) level.AddEffect(new RisingTextEffect(x, kSignY, 0.0f, text, 1.0f, r, g, b));
}

// The outcome steps of the tick, in its order. ApplyOutcomeChange takes the flags as they stood before
// UpdateGoals and answers 1 when either changed.
int32_t Level::ApplyOutcomeChange(int32_t goalsMetBefore, int32_t goalFailedBefore, int32_t dayOverNow) {
    // The goals-met change is tested first. If both flags changed, this call returns before
    // starting the goal-failed sign. Only a change to met, in a campaign day that is not over,
    // starts the celebration. Resetting fireworkCount makes the first firework play the cue.
    if (outcome_.goalsMet != goalsMetBefore) {
        if (IsCampaign() && !dayOverNow && outcome_.goalsMet) {
            // A lesson with steps left is not being won yet: its input goes on, and a step may wait for the
            // object in hand to be put down; dropped, nothing could answer that step, and the lesson stuck.
            if (advice_.tutorial->GetStepCount() == 0) ResetPlacement();
            outcome_.fireworkCount = 0;
            outcome_.fireworkTimer = 0.0f;
            // If the class-up hold is still running, the goals-met sign is delayed to 1.0, which
            // is 25 units of dt at its rate 0.04, so the two signs do not overlap.
            outcome_.signTimers[kGoalsMetSign] =
                outcome_.signTimers[kClassUpHold] > 0.0f ? kDelayedGoalsMetSign : kSignStart;
        }
        return 1;
    }
    if (static_cast<int32_t>(outcome_.goalFailed) != goalFailedBefore) {
        if (IsCampaign() && !dayOverNow) outcome_.signTimers[kGoalFailedSign] = kSignStart;
        return 1;
    }
    return 0;
}

// The day end after the clock moved: at most one result screen per day. Returns 0.
int32_t Level::CheckDayEnd() {
    // The clock is clamped to dayEnd. The screen then waits until the street is empty and the
    // shop-open fade is done. Clearing dayEndScreenAllowed stops a second push on later ticks;
    // BeginNextDay sets it back to 1.
    if (day_.clock < day_.dayEnd) return 0;
    day_.clock = day_.dayEnd;
    if (!street_.customers.empty() || hud_.shopOpenFade > 0.0f || !outcome_.dayEndScreenAllowed) return 0;
    if (g_freePlayMode)
        LevelOutcomeSteps::PushResultScreen(kScreenLostDayFreePlay);
    else if (g_reviewMode)
        LevelOutcomeSteps::PushResultScreen(kScreenLostDayView);
    else
        LevelOutcomeSteps::PushResultScreen(outcome_.goalsMet ? WinScreen() : kScreenLostLevel);
    outcome_.dayEndScreenAllowed = 0;
    return 0;
}

// RandomInt(3) + 1 fireworks are launched. Each has a size s in [30, 60) and is kept s away from
// every screen edge. For example, with height 600 and s = 40, y falls in [40, 560).
void LevelOutcomeSteps::LaunchFireworks(Level& level) {
    const Services& services = GetServices();
    const auto width = static_cast<float>(services.clock.width);
    const auto height = static_cast<float>(services.clock.height);
    const int32_t n = RandomInt(3) + 1;
    for (int32_t i = 0; i < n; ++i) {
        const float s = kFireworkSize + Rand(kFireworkSize);
        const float y = s + Rand(height - 2.0f * s);
        const float x = s + Rand(width - 2.0f * s);
        if (level.outcome_.fireworkCount == 0) level.PlayCueAt(kCueMapMenuSalute, D3DXVECTOR3(x, y, 0.0f));
        if (++level.outcome_.fireworkCount >= kFireworksPerCue) level.outcome_.fireworkCount = 0;
        auto* firework = new Effect(x, y, 0.0f, s, false);
        firework->sprite_ = GetServices().sprites.effectSalute01;
        firework->life_ = 0.0f;
        firework->lifeStep_ = kFireworkSpeed + Rand(kFireworkSpeedSpread);
        firework->TintAsSalute(kFireworkTint);
        level.AddEffect(firework);
    }
}

int32_t Level::UpdateWinAndLoseTimers(float dt) {
    // Once a result screen has been pushed (allowed = 0), both timers freeze.
    if (!outcome_.dayEndScreenAllowed) return 0;
    const bool tutorialDone = advice_.tutorial->GetStepCount() == 0;
    if (outcome_.goalsMet) {
        outcome_.fireworkTimer += kFireworkRate * dt;
        if (outcome_.fireworkTimer >= 1.0f) {
            outcome_.fireworkTimer = 0.0f;
            if (IsCampaign()) LevelOutcomeSteps::LaunchFireworks(*this);
        }
        outcome_.winTimer += kSecond * dt;
        // While tutorial steps remain, the win timer is capped at 3.0. It never reaches 4.0, so
        // the win screen waits until the lesson is finished. Outside a campaign the timer still
        // grows, but no screen is pushed.
        if (!tutorialDone) {
            if (outcome_.winTimer >= kTutorialWinHold) outcome_.winTimer = kTutorialWinHold;
        } else if (outcome_.winTimer >= kWinDelay && IsCampaign()) {
            LevelOutcomeSteps::PushResultScreen(WinScreen());
            outcome_.dayEndScreenAllowed = 0;
        }
    }
    // goalFailed is a float flag; any non-zero value counts as failed. The lose timer only runs
    // once no tutorial steps remain.
    if (outcome_.goalFailed != 0.0f && tutorialDone) {
        outcome_.loseTimer += kSecond * dt;
        if (outcome_.loseTimer >= kLoseDelay && IsCampaign()) {
            LevelOutcomeSteps::PushResultScreen(kScreenLostLevel);
            outcome_.dayEndScreenAllowed = 0;
        }
    }
    return 0;
}

int32_t Level::UpdateIdleTip(float dt) {
    // Any speed other than paused, or a running tutorial, switches the tip off and clears its
    // timers. Nothing in this function switches it back on.
    if (day_.speedMode != kSpeedPaused || advice_.tutorial->GetStepCount() > 0) {
        outcome_.idleTipsOn = 0;
        outcome_.idleTipShowTimer = 0.0f;
        outcome_.idleTipDelay = 0.0f;
        outcome_.idleTipSeen = 1;
    }
    // The show timer starts only on the tick the delay crosses from positive to 0 or below, so a
    // delay already at 0 starts nothing. The starting delay of 30 shows the tip after 750 units of
    // dt.
    const float delayBefore = outcome_.idleTipDelay;
    outcome_.idleTipDelay -= kSecond * dt;
    if (outcome_.idleTipDelay <= 0.0f && delayBefore > 0.0f) {
        outcome_.idleTipDelay = 0.0f;
        if (outcome_.idleTipsOn) outcome_.idleTipShowTimer = kIdleTipShowTime;
    }
    // While the tip shows, the delay is held at 0. When showing ends with tips on, the tip is
    // marked seen and the 20-second repeat delay is armed.
    if (outcome_.idleTipShowTimer > 0.0f) {
        outcome_.idleTipDelay = 0.0f;
        outcome_.idleTipShowTimer -= kSecond * dt;
        if (outcome_.idleTipShowTimer <= 0.0f) {
            outcome_.idleTipShowTimer = 0.0f;
            if (outcome_.idleTipsOn) {
                outcome_.idleTipSeen = 1;
                outcome_.idleTipDelay = kIdleTipRepeatDelay;
            }
        }
    }
    // The fade rises only while the tip is both showing and switched on; otherwise it falls toward
    // 0.
    outcome_.idleTipFade =
        StepFade(outcome_.idleTipFade, outcome_.idleTipShowTimer > 0.0f && outcome_.idleTipsOn, dt);
    // No text table gives null lines to the tooltip request.
    if (outcome_.idleTipFade <= 0.0f) return 0;
    TextTable* texts = GetServices().texts;
    AddTooltipRequest(texts ? texts->GetTextStrings(kTextIdleTip) : nullptr, 0, kIdleTipX, kIdleTipY,
                      outcome_.idleTipFade, kIdleTipScale, 255, 255, 255, -1.0f, 0, -1, nullptr);
    // The pulse bounces between 0 and 1 by flipping its speed at each end. At 0.08 per unit, each
    // half-swing takes 12.5 units of dt.
    outcome_.idleTipPulse += dt * outcome_.idleTipPulseSpeed;
    if (outcome_.idleTipPulse >= 1.0f && outcome_.idleTipPulseSpeed > 0.0f) {
        outcome_.idleTipPulse = 1.0f;
        outcome_.idleTipPulseSpeed = -outcome_.idleTipPulseSpeed;
    } else if (outcome_.idleTipPulse <= 0.0f && outcome_.idleTipPulseSpeed < 0.0f) {
        outcome_.idleTipPulse = 0.0f;
        outcome_.idleTipPulseSpeed = -outcome_.idleTipPulseSpeed;
    }
    return 0;
}

int32_t Level::UpdateTabNotice(float dt) {
    // The notice counts down only while it is pending and its delay is positive. With the default
    // delay of 0, it stays pending and is never pushed.
    if (!outcome_.tabNoticePending || outcome_.tabNoticeDelay <= 0.0f) return 0;
    outcome_.tabNoticeDelay -= kSecond * dt;
    if (outcome_.tabNoticeDelay <= 0.0f) {
        outcome_.tabNoticePending = 0;
        LevelOutcomeSteps::PushResultScreen(kScreenEnableTabs);
    }
    return 0;
}

// Timers are stepped in this order, each at its own rate. A positive timer that drops below 0 is
// clamped to 0 and fires its sign once. The class-up hold fires nothing.
int32_t Level::UpdateAnnouncementTimers(float dt) {
    struct Step {
        SignTimer timer;
        float rate;
    };
    static constexpr Step kOrder[] = {{kGoalsMetSign, 0.04f},
                                      {kGoalFailedSign, 0.12f},
                                      {kClassUpHold, 0.04f},
                                      {kClassUpSign, 0.06f},
                                      {kClassDownSign, 0.06f}};
    for (const Step& step : kOrder) {
        float& timer = outcome_.signTimers[step.timer];
        if (timer <= 0.0f) continue;
        timer -= step.rate * dt;
        if (timer >= 0.0f) continue;
        timer = 0.0f;
        switch (step.timer) {
            case kGoalsMetSign:
                // The goals-reached action is tried before the sign appears.
                TryAction(kActionGoalsReached, -1, -1);
                LevelOutcomeSteps::ShowSign(*this, kCueGoalCompleteSign, kTextGoalsMetSign, 1.0f, 1.0f, 1.0f);
                break;
            case kGoalFailedSign:
                LevelOutcomeSteps::ShowSign(*this, kCueLostGoalSign, kTextGoalFailedSign, 1.0f, 0.5f, 0.0f);
                break;
            case kClassUpSign:
                LevelOutcomeSteps::ShowSign(*this, kCueIncShopClassSign, kTextClassUpSign, 1.0f, 1.0f, 1.0f);
                break;
            case kClassDownSign:
                LevelOutcomeSteps::ShowSign(*this, kCueDecShopClassSign, kTextClassDownSign, 1.0f, 0.5f,
                                            0.0f);
                break;
            default:
                break;
        }
    }
    return 0;
}

// The shop-class change between the shown shop points before and after this tick's easing.
int32_t Level::ApplyShopClassChange(float shownBefore, float shownAfter) {
    // Only a crossing of the target counts; a tick that stays on one side does nothing. For
    // example, with target 10, going from 9.8 to 10.2 is a class-up, and from 10 to 9.9 is a
    // class-down.
    const float target = cash_.shopPointsTarget;
    if (shownBefore < target && shownAfter >= target) {
        // Every customer on the street gets mood change +1. The cue plays at the bar centre. The
        // class-up sign and hold start only if they are not already running. The hold lasts 1.5 /
        // 0.04 = 37.5 units of dt.
        for (const auto& customer : street_.customers) StartCustomerMoodChange(*customer, 1);
        PlayCueAt(kCueIncShopClassSalute, kBarCentre);
        if (outcome_.signTimers[kClassUpSign] <= 0.0f) outcome_.signTimers[kClassUpSign] = kSignStart;
        if (outcome_.signTimers[kClassUpHold] <= 0.0f) outcome_.signTimers[kClassUpHold] = kClassUpHoldTime;
        AddSparks(*this, 1.0f, 1.0f, 1.0f);
    } else if (shownBefore >= target && shownAfter < target) {
        // The class-down branch mirrors the class-up one with −1 and orange sparks (1, 0.5, 0),
        // and starts no hold.
        for (const auto& customer : street_.customers) StartCustomerMoodChange(*customer, -1);
        PlayCueAt(kCueDecShopClassSalute, kBarCentre);
        if (outcome_.signTimers[kClassDownSign] <= 0.0f) outcome_.signTimers[kClassDownSign] = kSignStart;
        AddSparks(*this, 1.0f, 0.5f, 0.0f);
    }
    return 0;
}
