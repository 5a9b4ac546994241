/*
 * Tests FrameScaler. The 256- and 512-bit paths must produce exactly the pixels of the plain path,
 * selected by 0, for many sizes. Scaling must also keep corner pixels, flat colours and channel
 * ranges. Row pitches are wider than widths, so the scaler must honour the pitch and writes into
 * the padding show up.
 */
#include "platform/sdl/frame_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Fills the whole pitch*height buffer, padding included, from a linear congruential sequence, so
// neighbouring pixels differ and any mix-up of pixels changes the result.
std::vector<uint32_t> Noise(int width, int height, int pitch) {
    std::vector<uint32_t> pixels(static_cast<size_t>(pitch) * height);
    uint32_t state = 12345;
    for (uint32_t& p : pixels) {
        state = state * 1664525u + 1013904223u;
        p = state;
    }
    (void)width;
    return pixels;
}

struct Sizes {
    int width, height, targetWidth, targetHeight;
};

// Every register width gives the plain code's pixels, whatever the sizes (blocks that read past the row's end
// or wider than a register included), and the target's pixels outside the rectangle are left alone.
TEST(FrameScaler, EveryWidthMatchesThePlainCode) {
    const Sizes cases[] = {{800, 600, 1024, 768}, {800, 600, 1280, 960}, {800, 600, 801, 601},
                           {800, 600, 1600, 1200}, {40, 30, 57, 41},    {8, 8, 9, 9},
                           {3, 2, 17, 5},          {1, 1, 4, 3},        {800, 600, 1000, 750}};
    for (const Sizes& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " -> " << c.targetWidth << "x"
                                        << c.targetHeight);
        // The extra 3 and 5 columns per row are padding that the scaler must skip.
        const int sourcePitch = c.width + 3, targetPitch = c.targetWidth + 5;
        const std::vector<uint32_t> source = Noise(c.width, c.height, sourcePitch);
        // 0xDEADBEEF marks pixels the scaler should never write.
        std::vector<uint32_t> plain(static_cast<size_t>(targetPitch) * c.targetHeight, 0xDEADBEEFu);
        FrameScaler scaler;
        scaler.ScaleWithin(0, {source.data(), c.width, c.height, sourcePitch},
                           {plain.data(), c.targetWidth, c.targetHeight, targetPitch});
        for (int y = 0; y < c.targetHeight; ++y)
            for (int x = c.targetWidth; x < targetPitch; ++x)
                ASSERT_EQ(plain[static_cast<size_t>(y) * targetPitch + x], 0xDEADBEEFu);
        // The whole buffer is compared, so the vector paths must also leave the padding untouched.
        for (int bits : {256, 512}) {
            std::vector<uint32_t> vector(plain.size(), 0xDEADBEEFu);
            scaler.ScaleWithin(bits, {source.data(), c.width, c.height, sourcePitch},
                               {vector.data(), c.targetWidth, c.targetHeight, targetPitch});
            EXPECT_EQ(vector, plain) << bits << " bits";
        }
    }
}

// The corners land on the corners unchanged; one colour stays that colour; a step between two columns
// becomes a ramp between them that never leaves their range.
TEST(FrameScaler, KeepsCornersColoursAndRanges) {
    // Four distinct corner colours sit on a flat field. 800x600 to 1024x768 is a non-integer ratio
    // of 1.28.
    constexpr int kWidth = 800, kHeight = 600, kTargetWidth = 1024, kTargetHeight = 768;
    std::vector<uint32_t> source(kWidth * kHeight, 0xFF336699u);
    source[0] = 0xFFFF0000u;
    source[kWidth - 1] = 0xFF0000FFu;
    source[(kHeight - 1) * kWidth] = 0xFFFFFF00u;
    source[kHeight * kWidth - 1] = 0xFF00FF00u;
    std::vector<uint32_t> target(kTargetWidth * kTargetHeight);
    FrameScaler scaler;
    scaler.Scale({source.data(), kWidth, kHeight, kWidth},
                 {target.data(), kTargetWidth, kTargetHeight, kTargetWidth});
    EXPECT_EQ(target[0], 0xFFFF0000u);
    EXPECT_EQ(target[kTargetWidth - 1], 0xFF0000FFu);
    EXPECT_EQ(target[(kTargetHeight - 1) * kTargetWidth], 0xFFFFFF00u);
    EXPECT_EQ(target[kTargetHeight * kTargetWidth - 1], 0xFF00FF00u);
    EXPECT_EQ(target[kTargetHeight / 2 * kTargetWidth + kTargetWidth / 2], 0xFF336699u);

    // Left half is 0x10203040 and right half 0xF0E0D0C0, and every channel of the first is the
    // lower one. Scaled from 16 to 40 wide, each output channel must stay between the two, and the
    // lowest byte must never drop from one column to the next.
    std::vector<uint32_t> step(16 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) step[y * 16 + x] = x < 8 ? 0x10203040u : 0xF0E0D0C0u;
    std::vector<uint32_t> ramp(40 * 4);
    scaler.Scale({step.data(), 16, 4, 16}, {ramp.data(), 40, 4, 40});
    uint32_t before = 0;
    for (int x = 0; x < 40; ++x) {
        const uint32_t p = ramp[x];
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t c = (p >> shift) & 0xFF;
            EXPECT_GE(c, (0x10203040u >> shift) & 0xFF) << x;
            EXPECT_LE(c, (0xF0E0D0C0u >> shift) & 0xFF) << x;
        }
        EXPECT_GE(p & 0xFF, before & 0xFF) << "the ramp rises along the row, at " << x;
        before = p;
    }
}

}  // namespace
