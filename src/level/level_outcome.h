// The level's outcome: the goals-met and goal-failed flags and the timers that follow them, the result
// signs and fireworks, the idle tip and the new-tabs notice. `Level` holds it as `outcome_`;
// level_goals.cpp and level_outcome.cpp do its work.
#pragma once

#include <cstdint>

struct LevelOutcome {
    int32_t goalsMet = 0;
    float goalFailed = 0.0f;  // 1.0 once a goal has failed
    float winTimer = 0.0f;
    float loseTimer = 0.0f;
    float fireworkTimer = 0.0f;
    int32_t fireworkCount = 0;
    float signTimers[6] = {};
    int32_t dayEndScreenAllowed = 1;

    // The reminder that the game stands paused.
    int32_t idleTipsOn = 1;
    float idleTipShowTimer = 0.0f;
    int32_t idleTipSeen = 0;
    float idleTipDelay = 30.0f;
    float idleTipFade = 0.0f;
    float idleTipPulse = 0.0f;
    float idleTipPulseSpeed = 0.08f;

    // The notice of new build-menu items.
    int32_t tabNoticePending = 1;
    float tabNoticeDelay = 0.0f;

    // A handled click restarts the idle tip's delay (shorter once the tip has been seen).
    void ResetIdleTipDelay();
};
