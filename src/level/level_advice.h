// The player's guidance: the advisor's box and its hints, the tutorial queue, the spotlights and the focus
// circle, and the tool highlights the guidance asks for. `Level` holds it as `advice_`; level_advisor.cpp
// and level_advisor_animation.cpp do its work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/level_records.h"
#include "platform/d3dmath.h"

class AdvisorHint;
class IDirect3DDevice8;
class TutorialQueue;

// The advisor figure beside the hint box.
struct AdvisorBox {
    float talkLevel = 0.0f, phase = 0.0f, phaseSpeed = 0.0f;
    int32_t animation = -1, lastAnimation = -1;
    float idleTimer = 0.0f;
    int32_t dayPartBand = -1;
    int32_t hintPurgePending = 1;
    int32_t hintWord = 0;
};

struct LevelAdvice {
    AdvisorBox advisor;
    // The copy of the hint last put on display, valid while it still describes the hint box.
    std::unique_ptr<AdvisorHint> shownHint;
    int32_t shownHintValid = 0;
    std::unique_ptr<AdvisorHint> currentHint;
    std::vector<std::unique_ptr<AdvisorHint>> hints;  // the pending hints, by priority
    std::vector<std::string> hintTextLines;
    float hintTextScale = 1.0f;
    int32_t hintsOn = 1;
    float hintsFade = 0.0f;
    int32_t hintsSwitching = 0;
    float hint12Timer = 45.0f;
    float rotateHintTimer = 60.0f;

    std::unique_ptr<TutorialQueue> tutorial;
    int32_t tutorialStepCount = 0;

    std::vector<SpotlightCircle> spotlights;
    float focusCircleAlpha = 0.0f;
    D3DXVECTOR3 focusCircleCentre{0.0f, 0.0f, 0.0f};
    float focusCircleRadius = 0.0f;
    float focusPulse = 0.0f, focusPulseSpeed = 0.025f, focusAngle = 0.0f;

    int32_t highlightFloorObjects = 0, highlightWallObjects = 0, highlightWallCoverings = 0;
    int32_t highlightFloorCoverings = 0, highlightDevices = 0;
    float highlightPulse = 0.0f, highlightPulseSpeed = 0.04f;

    void StartAdvisorAnimation(int32_t animation);
    // The hint the advisor's box shows, null while it is silent.
    const AdvisorHint* HintBoxHint() const;
    void UpdateFocusCircle();
    void DrawSpotlightPointers(IDirect3DDevice8* device);
    void UpdateFocusPulse(float dt);
};
