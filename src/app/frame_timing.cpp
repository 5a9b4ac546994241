/*
 * Derives each step's frame scale from the millisecond clock and keeps a frame-time history for
 * average and recent frame rates.
 */
#include "app/frame_timing.h"

int32_t StepElapsed(uint32_t time, uint32_t lastStepTime) {
    // Unsigned subtraction cast to signed survives clock wrap-around, and a time before the last
    // step gives 0.
    const int32_t elapsed = static_cast<int32_t>(time - lastStepTime);
    return elapsed < 0 ? 0 : elapsed;
}

float ComputeFrameScale(uint32_t time, uint32_t lastStepTime) {
    float scale = 0.0f;
    // A 40 ms step gives a scale of 1.0, and 100 ms gives 2.5, which is capped to 1.5; with no
    // previous step the scale is 0.
    if (lastStepTime != 0) scale = static_cast<float>(StepElapsed(time, lastStepTime)) / 40.0f;
    if (scale > 1.5f) scale = 1.5f;
    return scale;
}

void FrameRateHistory::Clear() {
    frameCount_ = 0;
    frameTimeTotal_ = 0;
    ticks_.clear();
}

void FrameRateHistory::Record(uint32_t tick) {
    if (!ticks_.empty()) {
        ++frameCount_;
        // The totals cover every frame since Clear, while only ticks_ is trimmed to the last
        // kMaxEntries.
        frameTimeTotal_ += static_cast<int32_t>(tick - ticks_.back());
    }
    ticks_.push_back(tick);
    if (ticks_.size() > kMaxEntries) ticks_.erase(ticks_.begin(), ticks_.end() - kMaxEntries);
}

float FrameRateHistory::GetFps() const {
    if (frameCount_ < 1) return 1000.0f;
    const float mean = static_cast<float>(frameTimeTotal_) / static_cast<float>(frameCount_);
    if (!(mean > 0.00001f)) return 1000.0f;
    return 1000.0f / mean;
}

float FrameRateHistory::GetRecentFps() const {
    if (ticks_.size() < 2) return 1000.0f;
    // Averages over the kept window: ticks 0, 20 and 40 give a 20 ms mean, so 50 fps.
    const float mean =
        static_cast<float>(ticks_.back() - ticks_.front()) / static_cast<float>(ticks_.size() - 1);
    if (!(mean > 0.00001f)) return 1000.0f;
    return 1000.0f / mean;
}

uint32_t MeasureCpuMhzStandIn() {
    return 0;
}
