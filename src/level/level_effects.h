// The level's two effect lists (the second drawn after the first) and the looks of its texts.
// `Level` holds the lists as `fx_`; level_effects.cpp does their work.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "level/effect.h"

class IDirect3DDevice8;

// How a warning or refusal text looks and moves (`Level::SpawnFadingText`).
struct FadingTextStyle {
    float fadeRate = -0.02f;  // life step per frame step; negative: the text rises while it fades
    float scale = 0.8f;
    TextColour colour;
    bool blink = false;
    TextColour blinkColour;
};
// The refusals' style: red, rising, not blinking.
extern const FadingTextStyle kWarningTextStyle;

// The up to three lines of a money, points and score text (`Level::SpawnMultiLineText`); a null or empty
// line is left out.
struct MultiLineTextSpec {
    const char* lines[3] = {nullptr, nullptr, nullptr};
    bool negative[3] = {false, false, false};  // the line shows its negative icon
    float scale = 0.6f;
    float fadeRate = -0.02f;
    TextColour colours[3];
};

struct LevelEffects {
    std::vector<std::unique_ptr<Effect>> effects;
    std::vector<std::unique_ptr<Effect>> secondEffects;
};

// Updates every effect of the list, then deletes the finished ones. Returns 0.
int32_t UpdateEffectList(std::vector<std::unique_ptr<Effect>>& list, uint32_t now, IDirect3DDevice8* device);
