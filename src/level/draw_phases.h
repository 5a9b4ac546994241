// The phases the level's drawing shares: a blink that toggles a flag once per cycle and two wobbles that
// swing between 0 and 1 at a speed drawn afresh at each end. The level's tick moves them.
// Every level start puts them back to these values.
#pragma once

#include <cstdint>

struct DrawPhases {
    float blinkPhase = 0.0f;
    int32_t blinkOn = 0;
    float wobble[2] = {0.0f, 0.0f};
    float wobbleSpeed[2] = {0.08f, 0.08f};
};

extern DrawPhases g_drawPhases;

// One frame step of the phases.
void UpdateDrawPhases(DrawPhases& phases, float dt);
