/*
 * Keeps frames to the display's period using an injected microsecond clock and sleeper, so tests
 * can drive it without real time. FrameShown either only watches a presenter that claims vsync, or
 * sleeps through WaitForNextFrame against the schedule in due_ and scheduled_. On distrust,
 * WatchPresenter clears scheduled_ so that sleeping starts from that frame. Restart clears the
 * schedule and the quick-frame count but never the distrust.
 */
#include "platform/frame_pacer.h"

#include <chrono>
#include <thread>

namespace {

int64_t SteadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SleepMicros(int64_t micros) {
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

}  // namespace

FramePacer::FramePacer() : FramePacer(SteadyMicros, SleepMicros) {}

FramePacer::FramePacer(Clock clock, Sleeper sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

void FramePacer::SetRefreshRate(int hz) {
    const int rate = hz > 0 ? hz : kDefaultRefreshHz;
    // Integer division: 60 Hz gives 16666 µs and 144 Hz gives 6944 µs.
    periodMicros_ = 1000000 / rate;
}

void FramePacer::Restart() {
    scheduled_ = false;
    shownBefore_ = false;
    earlyFrames_ = 0;
}

void FramePacer::FrameShown(bool presenterWaits) {
    if (presenterWaits && !presenterDistrusted_) {
        WatchPresenter();
        if (!presenterDistrusted_) return;
    }
    WaitForNextFrame();
}

void FramePacer::WatchPresenter() {
    const int64_t now = clock_();
    const bool early =
        shownBefore_ && (now - lastShown_) * kEarlyShareDenominator < periodMicros_ * kEarlyShareNumerator;
    earlyFrames_ = early ? earlyFrames_ + 1 : 0;
    lastShown_ = now;
    shownBefore_ = true;
    if (earlyFrames_ >= kEarlyFramesToDistrust) {
        presenterDistrusted_ = true;
        // The sleeping starts from this frame.
        scheduled_ = false;
    }
}

void FramePacer::WaitForNextFrame() {
    const int64_t now = clock_();
    if (!scheduled_) {
        // The frame just shown counts as due now.
        due_ = now;
        scheduled_ = true;
    }
    // For example, with a period of 16666 and due_ 0, due_ becomes 16666. At now = 5000 the pacer
    // sleeps 11666 µs.
    due_ += periodMicros_;
    if (now < due_) {
        sleep_(due_ - now);
    } else if (now - due_ >= periodMicros_) {
        // A whole period behind: the lost frames are not rushed through, the schedule starts again.
        due_ = now;
    }
}
