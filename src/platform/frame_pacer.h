// Keeps the frames to the display's rate: once a frame is shown, waits until the next one is due, so a
// frame never starts before the display can show it. A late frame is not made up for: the next one is
// due a whole period after it.
#pragma once

#include <cstdint>
#include <functional>

class FramePacer {
public:
    // Microseconds of a monotonic clock, and a wait of so many microseconds.
    using Clock = std::function<int64_t()>;
    using Sleeper = std::function<void(int64_t)>;

    // The rate assumed when the display does not tell its own.
    static constexpr int kDefaultRefreshHz = 60;

    // The real clock and sleep.
    FramePacer();
    FramePacer(Clock clock, Sleeper sleep);

    // The display's refresh rate; 0 or less (unknown) means kDefaultRefreshHz.
    void SetRefreshRate(int hz);
    int64_t FramePeriodMicros() const { return periodMicros_; }

    // Called after each frame is shown: sleeps until the next frame is due, one period after the one
    // before it.
    void WaitForNextFrame();
    // Forgets the schedule (after a pause): the frame just shown counts as on time.
    void Restart() { scheduled_ = false; }

private:
    Clock clock_;
    Sleeper sleep_;
    int64_t periodMicros_ = 1000000 / kDefaultRefreshHz;
    int64_t due_ = 0;
    bool scheduled_ = false;
};
