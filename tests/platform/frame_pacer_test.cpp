#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock that moves only when the pacer sleeps or the test does a frame's work.
struct FakeTime {
    int64_t now = 1000;
    std::vector<int64_t> sleeps;

    FramePacer MakePacer(int hz) {
        FramePacer pacer([this] { return now; },
                         [this](int64_t micros) {
                             sleeps.push_back(micros);
                             now += micros;
                         });
        pacer.SetRefreshRate(hz);
        return pacer;
    }
};

TEST(FramePacer, PeriodFollowsTheDisplayAndDefaultsToSixtyHertz) {
    FakeTime time;
    const struct {
        int hz;
        int64_t period;
    } cases[] = {{60, 16666}, {75, 13333}, {144, 6944}, {0, 16666}, {-5, 16666}};
    for (const auto& c : cases) EXPECT_EQ(time.MakePacer(c.hz).FramePeriodMicros(), c.period) << c.hz;
}

TEST(FramePacer, FastFramesStartOnePeriodApart) {
    FakeTime time;
    FramePacer pacer = time.MakePacer(50);  // 20 ms
    std::vector<int64_t> starts;
    for (int frame = 0; frame < 5; ++frame) {
        starts.push_back(time.now);
        time.now += 3000;  // the frame's work
        pacer.WaitForNextFrame();
    }
    // The first frame's start is not known to the pacer: it counts as due when it is shown.
    EXPECT_EQ(starts[1] - starts[0], 3000 + 20000);
    for (size_t i = 2; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 20000) << i;
}

TEST(FramePacer, ASlowFrameIsMadeUpByTheNextWithinAPeriod) {
    FakeTime time;
    FramePacer pacer = time.MakePacer(50);
    pacer.WaitForNextFrame();  // frame 0 shown at 1000: frame 1 due at 21000
    time.sleeps.clear();
    time.now += 5000 + 20000;  // frame 1 runs 5 ms past its period
    pacer.WaitForNextFrame();
    EXPECT_TRUE(time.sleeps.empty());
    time.now += 2000;  // frame 2, quick: waits for 61000, its slot
    pacer.WaitForNextFrame();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.now, 61000);
}

TEST(FramePacer, AFrameAWholePeriodLateRestartsTheSchedule) {
    FakeTime time;
    FramePacer pacer = time.MakePacer(50);
    pacer.WaitForNextFrame();
    time.now = 500000;  // a long stall: no burst of unpaced frames follows
    pacer.WaitForNextFrame();
    time.sleeps.clear();
    pacer.WaitForNextFrame();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps[0], 20000);
    pacer.Restart();
    time.sleeps.clear();
    pacer.WaitForNextFrame();
    EXPECT_EQ(time.sleeps, std::vector<int64_t>{20000});
}

// A presenter with working vsync returns each frame at the display's refresh: the pacer never sleeps on
// top of it, also when a few frames come back quickly while the driver's buffers fill.
TEST(FramePacer, LeavesTheWaitingToAVsyncThatWaits) {
    FakeTime time;
    FramePacer pacer = time.MakePacer(60);
    for (int frame = 0; frame < 200; ++frame) {
        const bool bufferFilling = frame % 40 < 3;
        time.now += bufferFilling ? 1000 : 16667;
        pacer.FrameShown(true);
    }
    EXPECT_TRUE(time.sleeps.empty());
    EXPECT_TRUE(pacer.TrustsPresenter());
}

// A driver that accepts vsync and does not wait: after a run of quick frames the pacer sleeps for it, and
// keeps doing so; a presenter without the claim is paced from the first frame.
TEST(FramePacer, SleepsOnceAClaimedVsyncProvesNotToWait) {
    FakeTime time;
    FramePacer pacer = time.MakePacer(50);  // 20 ms
    int frame = 0;
    for (; frame < 100 && pacer.TrustsPresenter(); ++frame) {
        time.now += 2000;  // the frame's work; the present returns at once
        pacer.FrameShown(true);
    }
    EXPECT_FALSE(pacer.TrustsPresenter());
    // The first frame has nothing before it to be quick against.
    EXPECT_EQ(frame, FramePacer::kEarlyFramesToDistrust + 1);
    ASSERT_EQ(time.sleeps.size(), 1u);  // the frame that proved it is paced already
    for (int more = 0; more < 5; ++more) {
        const int64_t start = time.now;
        time.now += 2000;
        pacer.FrameShown(true);
        EXPECT_EQ(time.now - start, 20000) << more;
    }
    pacer.Restart();
    time.now += 2000;
    pacer.FrameShown(true);
    EXPECT_FALSE(pacer.TrustsPresenter());

    FakeTime plain;
    FramePacer noVsync = plain.MakePacer(50);
    plain.now += 2000;
    noVsync.FrameShown(false);
    EXPECT_EQ(plain.sleeps, std::vector<int64_t>{20000});
}

// Quick frames broken up by one frame at the display's pace, or by a restart, start the count again.
TEST(FramePacer, OnlyAnUnbrokenRunOfQuickFramesCounts) {
    FakeTime time;
    FramePacer pacer = time.MakePacer(60);
    for (int round = 0; round < 10; ++round) {
        for (int quick = 0; quick < FramePacer::kEarlyFramesToDistrust - 1; ++quick) {
            time.now += 1000;
            pacer.FrameShown(true);
        }
        if (round % 2 == 0) {
            time.now += 16667;
            pacer.FrameShown(true);
        } else {
            pacer.Restart();
        }
    }
    EXPECT_TRUE(pacer.TrustsPresenter());
    EXPECT_TRUE(time.sleeps.empty());
}

}  // namespace
