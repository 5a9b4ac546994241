// Keeps the frames to the display's rate: once a frame is shown, waits until the next one is due, so a
// frame never starts before the display can show it. A late frame is not made up for: the next one is
// due a whole period after it.
//
// Where the presenter says it waits for the display's refresh (vsync) the pacer leaves the waiting to it,
// but watches: some drivers accept vsync and then do not wait, and the game would spin. Once frames keep
// coming back well within a period the presenter is no longer trusted and the pacer sleeps as without it.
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
    // Frames in a row shown sooner than the early share (three quarters) of a period after the one before,
    // with the presenter claiming vsync, before the pacer stops trusting it (half a second at 60 Hz: a vsync
    // that does wait never delivers that many quick frames in a row, even while its queue of buffers fills).
    static constexpr int kEarlyFramesToDistrust = 30;
    static constexpr int kEarlyShareNumerator = 3;
    static constexpr int kEarlyShareDenominator = 4;

    // The real clock and sleep.
    FramePacer();
    FramePacer(Clock clock, Sleeper sleep);

    // The display's refresh rate; 0 or less (unknown) means kDefaultRefreshHz.
    void SetRefreshRate(int hz);
    int64_t FramePeriodMicros() const { return periodMicros_; }

    // Called after each frame is shown. `presenterWaits`: the presenter claims to hold each frame until
    // the display's refresh. Without that claim (or once it proved false) sleeps as WaitForNextFrame.
    void FrameShown(bool presenterWaits);
    // Sleeps until the next frame is due, one period after the one before it.
    void WaitForNextFrame();
    // Forgets the schedule (after a pause or a change of display): the frame just shown counts as on time.
    void Restart();
    // False once a presenter's vsync was seen not to wait; stays so for the pacer's life.
    bool TrustsPresenter() const { return !presenterDistrusted_; }

private:
    // Counts quick frames of a presenter that claims vsync.
    void WatchPresenter();

    Clock clock_;
    Sleeper sleep_;
    int64_t periodMicros_ = 1000000 / kDefaultRefreshHz;
    int64_t due_ = 0;
    bool scheduled_ = false;
    int64_t lastShown_ = 0;
    bool shownBefore_ = false;
    int earlyFrames_ = 0;
    bool presenterDistrusted_ = false;
};
