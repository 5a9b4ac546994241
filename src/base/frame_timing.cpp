#include "base/frame_timing.h"

int32_t StepElapsed(uint32_t time, uint32_t lastStepTime) {
    const int32_t elapsed = static_cast<int32_t>(time - lastStepTime);
    return elapsed < 0 ? 0 : elapsed;
}

float ComputeFrameScale(uint32_t time, uint32_t lastStepTime) {
    float scale = 0.0f;
    if (lastStepTime != 0) scale = static_cast<float>(StepElapsed(time, lastStepTime)) / 40.0f;
    if (scale > 1.5f) scale = 1.5f;
    return scale;
}

uint32_t MeasureCpuMhzStandIn() {
    return 0;
}
