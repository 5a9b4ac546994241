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

}  // namespace
