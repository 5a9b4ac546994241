/*
 * Advances the shared blink and wobble phases by a frame's dt; g_drawPhases is the instance the
 * level ticks.
 */
#include "level/draw_phases.h"

#include "base/utility.h"

DrawPhases g_drawPhases;

namespace {

constexpr float kBlinkRate = 0.06f;
constexpr float kWobbleBase = 0.05f;
constexpr float kWobbleSpread = 0.05f;

float WobbleSpeed() {
    return kWobbleBase + static_cast<float>(RandomFloat(kWobbleSpread));
}

}  // namespace

void UpdateDrawPhases(DrawPhases& phases, float dt) {
    // At 0.06 per unit of dt, a dt of 1 toggles blinkOn every 17 calls, since 17 x 0.06 = 1.02.
    phases.blinkPhase += kBlinkRate * dt;
    if (phases.blinkPhase > 1.0f) {
        phases.blinkPhase = 0.0f;
        phases.blinkOn = phases.blinkOn ? 0 : 1;
    }
    for (int k = 0; k < 2; ++k) {
        float& value = phases.wobble[k];
        float& speed = phases.wobbleSpeed[k];
        value += speed * dt;
        // The sign of speed decides which end is tested; each bounce draws a new magnitude of 0.05
        // plus RandomFloat(0.05).
        if (speed > 0.0f) {
            if (value >= 1.0f) {
                value = 1.0f;
                speed = -WobbleSpeed();
            }
        } else if (value <= 0.0f) {
            value = 0.0f;
            speed = WobbleSpeed();
        }
    }
}
