// The application's frame timing: the frame scale of a state step and the frame-rate history.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The elapsed milliseconds of a step over 40, at most 1.5; 0 on the first step (last step time 0). The
// difference of the two u32 times is taken as a signed number so that a clock behind the last step
// counts as no time.
float ComputeFrameScale(uint32_t time, uint32_t lastStepTime);
// The elapsed milliseconds as the step uses them (negative differences count as 0).
int32_t StepElapsed(uint32_t time, uint32_t lastStepTime);

// Tick counts of the last 41 frames, and the count and total of every frame interval of the run.
class FrameRateHistory {
public:
    static constexpr size_t kMaxEntries = 41;

    FrameRateHistory() { ticks_.reserve(40); }

    void Clear();
    void Record(uint32_t tick);
    // 1000 / the mean interval over the run; 1000 without frames or with a mean of at most 0.00001 ms.
    float GetFps() const;
    // 1000 / the mean interval over the history; 1000 with fewer than two entries.
    float GetRecentFps() const;

    int32_t GetFrameCount() const { return frameCount_; }
    int32_t GetFrameTimeTotal() const { return frameTimeTotal_; }
    const std::vector<uint32_t>& GetTicks() const { return ticks_; }

private:
    int32_t frameCount_ = 0;
    int32_t frameTimeTotal_ = 0;
    std::vector<uint32_t> ticks_;
};

// The processor clock in MHz from the time-stamp counter against the performance counter over 300 ms.
// There is no portable time-stamp counter to read here, so the stand-in answers 0 without waiting.
uint32_t MeasureCpuMhzStandIn();
