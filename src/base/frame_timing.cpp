/*
 * Turns millisecond timestamps into frame scales in steps of kMsPerStep, each capped at
 * kMaxFrameSteps.
 */
#include "base/frame_timing.h"

int32_t StepElapsed(uint32_t time, uint32_t lastStepTime) {
    // Example: last 4294967290 and time 10 wrap to +16 ms; time 100 after last 140 gives -40,
    // clamped to 0.
    const int32_t elapsed = static_cast<int32_t>(time - lastStepTime);
    return elapsed < 0 ? 0 : elapsed;
}

float ComputeFrameScale(uint32_t time, uint32_t lastStepTime) {
    float scale = 0.0f;
    if (lastStepTime != 0) scale = static_cast<float>(StepElapsed(time, lastStepTime)) / kMsPerStep;
    if (scale > kMaxFrameSteps) scale = kMaxFrameSteps;
    return scale;
}

float StepsSince(uint32_t now, uint32_t last) {
    if (last == 0) return 0.0f;
    const float steps = static_cast<float>(now - last) / kMsPerStep;
    return steps > kMaxFrameSteps ? kMaxFrameSteps : steps;
}

uint32_t MeasureCpuMhzStandIn() {
    return 0;
}
