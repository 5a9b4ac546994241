/*
 * Tests ComputeFrameScale and FrameRateHistory. The scale is elapsed milliseconds divided by 40,
 * capped at 1.5. It is zero when the last time is 0 or the clock has gone back. The history keeps
 * only the last 41 ticks but counts every interval.
 */
#include "app/frame_timing.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimingTest, FrameScaleIsElapsedOverFortyCappedAtOneAndAHalf) {
    const struct {
        uint32_t time;
        uint32_t last;
        float scale;
    } cases[] = {
        {1040, 1000, 1.0f},
        {1020, 1000, 0.5f},
        {1100, 1000, 1.5f} /* 100 ms: 1.5, not 2.5 */,
        {1000, 0, 0.0f} /* the very first step */,
        {990, 1000, 0.0f} /* clock behind: no time */,
        {5u, 0xFFFFFFF1u, 0.5f} /* across the u32 wrap */,
    };
    // The wrap case holds because unsigned 5 - 0xFFFFFFF1 is 20, and 20 / 40 = 0.5.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ComputeFrameScale(c.time, c.last), c.scale) << c.time << " after " << c.last;
    }
}

TEST(FrameTimingTest, HistoryKeepsFortyOneTicksAndCountsEveryInterval) {
    FrameRateHistory history;
    // An empty history answers 1000 for both rates.
    EXPECT_FLOAT_EQ(history.GetFps(), 1000.0f);
    EXPECT_FLOAT_EQ(history.GetRecentFps(), 1000.0f);
    // There are 100 ticks 20 ms apart. Ticks 59 to 99 remain, the first at 1000 + 20*59. The
    // counts still cover 99 intervals totalling 1980 ms, so both rates are 1000 / 20 = 50.
    for (uint32_t i = 0; i < 100; ++i) history.Record(1000 + 20 * i);
    EXPECT_EQ(history.GetTicks().size(), 41u);
    EXPECT_EQ(history.GetTicks().front(), 1000u + 20 * 59);
    EXPECT_EQ(history.GetFrameCount(), 99);
    EXPECT_EQ(history.GetFrameTimeTotal(), 99 * 20);
    EXPECT_FLOAT_EQ(history.GetFps(), 50.0f);
    EXPECT_FLOAT_EQ(history.GetRecentFps(), 50.0f);

    FrameRateHistory still;
    still.Record(500);
    still.Record(500);
    EXPECT_FLOAT_EQ(still.GetFps(), 1000.0f) << "a mean interval of 0 answers 1000";
    EXPECT_FLOAT_EQ(still.GetRecentFps(), 1000.0f);
}

}  // namespace
