#include "base/frame_timing.h"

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
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ComputeFrameScale(c.time, c.last), c.scale) << c.time << " after " << c.last;
    }
}

// Unlike the frame scale, a thing's own steps take a clock behind its last update as the far side of the
// wrap: a whole frame's worth.
TEST(FrameTimingTest, StepsSinceALastUpdateAreElapsedOverFortyCappedAndNoneBeforeTheFirst) {
    const struct {
        uint32_t now;
        uint32_t last;
        float steps;
    } cases[] = {
        {1040, 1000, 1.0f},
        {1020, 1000, 0.5f},
        {1060, 1000, 1.5f},
        {1100, 1000, 1.5f} /* capped */,
        {1000, 0, 0.0f} /* never updated */,
        {990, 1000, 1.5f} /* clock behind */,
        {5u, 0xFFFFFFF1u, 0.5f} /* across the u32 wrap */,
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(StepsSince(c.now, c.last), c.steps) << c.now << " after " << c.last;
    }
}

}  // namespace
