/*
 * Tests the seeded generator against fixed sequences, its output range, and the stub that replaces
 * its result.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

namespace {

class RandomTest : public ::testing::Test {
protected:
    // Clears the stub and reseeds with 1, so later tests start from the same generator state.
    void TearDown() override {
        SetRandStubForTest(nullptr);
        SRand(1);
    }
};

TEST_F(RandomTest, SeededSequencesMatchTheClassicGenerator) {
    struct Case {
        uint32_t seed;
        int expected[5];
    };
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {0, {38, 7719, 21238, 2437, 8855}},
        {12345, {7584, 19164, 25795, 22125, 5828}},
    };
    for (const Case& c : cases) {
        SRand(c.seed);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Rand(), c.expected[i]) << "seed " << c.seed << " draw " << i;
    }
}

TEST_F(RandomTest, ValuesStayWithinRangeAndStubOverrides) {
    SRand(99);
    for (int i = 0; i < 100000; ++i) {
        int v = Rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kRandMax);
    }
    SetRandStubForTest([] { return kRandMax; });
    EXPECT_EQ(Rand(), 32767);
    SetRandStubForTest(nullptr);
    SRand(1);
    EXPECT_EQ(Rand(), 41);
}

}  // namespace
