// The application's frame timing: the frame scale of a state step.
#pragma once

#include <cstdint>

// The game's clock runs in steps of 40 ms; one frame counts as 1.5 steps at the most.
inline constexpr float kMsPerStep = 40.0f;
inline constexpr float kMaxFrameSteps = 1.5f;

// The steps since a thing's last update at `last`, 0 before its first one (last 0): the milliseconds
// between, taken as an unsigned difference, over kMsPerStep, at most kMaxFrameSteps.
float StepsSince(uint32_t now, uint32_t last);

// The elapsed milliseconds of a step over kMsPerStep, at most kMaxFrameSteps; 0 on the first step (last
// step time 0). The difference of the two u32 times is taken as a signed number so that a clock behind the
// last step counts as no time.
float ComputeFrameScale(uint32_t time, uint32_t lastStepTime);
// The elapsed milliseconds as the step uses them (negative differences count as 0).
int32_t StepElapsed(uint32_t time, uint32_t lastStepTime);

// The processor clock in MHz from the time-stamp counter against the performance counter over 300 ms.
// There is no portable time-stamp counter to read here, so the stand-in answers 0 without waiting.
uint32_t MeasureCpuMhzStandIn();
