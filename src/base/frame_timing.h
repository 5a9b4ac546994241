// The application's frame timing: the frame scale of a state step.
#pragma once

#include <cstdint>

// The elapsed milliseconds of a step over 40, at most 1.5; 0 on the first step (last step time 0). The
// difference of the two u32 times is taken as a signed number so that a clock behind the last step
// counts as no time.
float ComputeFrameScale(uint32_t time, uint32_t lastStepTime);
// The elapsed milliseconds as the step uses them (negative differences count as 0).
int32_t StepElapsed(uint32_t time, uint32_t lastStepTime);

// The processor clock in MHz from the time-stamp counter against the performance counter over 300 ms.
// There is no portable time-stamp counter to read here, so the stand-in answers 0 without waiting.
uint32_t MeasureCpuMhzStandIn();
