/*
 * Checks index and time lookup on key tracks. Time maps onto the key count and is clamped to the
 * first and last keys, and an index is clamped the same way. Empty tracks answer an identity
 * matrix or null, and a null key is never added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene3d/frame_track.h"
#include "scene3d/matrix_track.h"
#include "scene3d/scene_defaults.h"

namespace {

struct TimeCase {
    float t;
    int key;
};

// With four keys, the key is t × 4 truncated and clamped to 0 .. 3: 0.24 gives 0.96, so key 0;
// 0.99 gives 3.96, so key 3; 1.0 gives 4, clamped to 3. NaN lands on key 0 and infinity on key 3.
constexpr TimeCase kFourKeyTimes[] = {
    {.t = 0.0f, .key = 0},
    {.t = 0.24f, .key = 0},
    {.t = 0.25f, .key = 1},
    {.t = 0.99f, .key = 3},
    {.t = 1.0f, .key = 3},
    {.t = 7.0f, .key = 3},
    {.t = -2.0f, .key = 0},
    {.t = std::numeric_limits<float>::quiet_NaN(), .key = 0},
    {.t = std::numeric_limits<float>::infinity(), .key = 3},
};

class FourKeyTracks : public ::testing::TestWithParam<TimeCase> {
protected:
    // Key k holds translation x = k and values[0] = k, so either track shows which key came back.
    void SetUp() override {
        for (int k = 0; k < 4; ++k) {
            D3DXMATRIX m;
            D3DXMatrixTranslation(&m, static_cast<float>(k), 0, 0);
            matrices_.Add(m);
            auto* key = new FrameTrackAKey;
            key->values[0] = static_cast<uint32_t>(k);
            frames_.Add(key);
        }
    }
    MatrixTrack matrices_;
    FrameTrackA frames_;
};

TEST_P(FourKeyTracks, TimeSelectsTheKey) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(static_cast<float>(c.key), matrices_.GetKeyAtTime(c.t)->_41) << c.t;
    EXPECT_EQ(static_cast<uint32_t>(c.key), frames_.GetKeyAtTime(c.t)->values[0]) << c.t;
}

INSTANTIATE_TEST_SUITE_P(Times, FourKeyTracks, ::testing::ValuesIn(kFourKeyTimes));

TEST_F(FourKeyTracks, IndexIsClamped) {
    EXPECT_EQ(0.0f, matrices_.GetKey(-5)->_41);
    EXPECT_EQ(3.0f, matrices_.GetKey(99)->_41);
    EXPECT_EQ(2.0f, matrices_.GetKey(2)->_41);
    EXPECT_EQ(0u, frames_.GetKey(-5)->values[0]);
    EXPECT_EQ(3u, frames_.GetKey(99)->values[0]);
}

// Add returns the new key's index, or -1 for a null key, which is then not counted.
TEST(KeyTracks, EmptyTracksAnswerTheirEmptyValue) {
    MatrixTrack matrices;
    EXPECT_EQ(SceneIdentityMatrix(), *matrices.GetKey(3));
    EXPECT_EQ(SceneIdentityMatrix(), *matrices.GetKeyAtTime(0.5f));
    FrameTrackB frames;
    EXPECT_EQ(nullptr, frames.GetKey(0));
    EXPECT_EQ(nullptr, frames.GetKeyAtTime(0.5f));
    EXPECT_EQ(-1, frames.Add(nullptr));
    EXPECT_EQ(0, frames.GetCount());
    EXPECT_EQ(0, frames.Add(new FrameTrackBKey));
    frames.Clear();
    EXPECT_EQ(0, frames.GetCount());
}

}  // namespace
