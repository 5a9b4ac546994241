// One-pixel lines: where their pixels land, and that far-off or invalid end points draw nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/gfx/rasterizer.h"

namespace {

// The target is 16 x 16, with the clip rectangle covering all of it, so only the target's own
// bounds cut lines.
constexpr int kSize = 16;
constexpr uint32_t kInk = 0xFF00FF00u;

struct LineCase {
    const char* name;
    float x0, y0, x1, y1;
    int drawn;  // pixels of ink in the target afterwards
};

// "LastPixelLeftOut" runs from x 2 to 6 and inks 4 pixels (2 to 5), because the end pixel is not
// drawn. "PartlyOutside" runs from -8 to 8 and keeps x 0 to 7. Far-off, NaN and infinite end
// points must ink nothing.
const LineCase kLineCases[] = {
    {"AcrossTheTarget", 0, 3, 16, 3, 16},
    {"LastPixelLeftOut", 2, 3, 6, 3, 4},
    {"HalvesRoundUp", 1.5f, 2.5f, 5.5f, 2.5f, 4},
    {"PartlyOutside", -8, 5, 8, 5, 8},
    {"ShorterThanHalfAPixel", 4, 4, 4.25f, 4, 0},
    {"FarRightOfTheTarget", 3.0e9f, 5, 3.0e9f + 512, 5, 0},
    {"FarLeftOfTheTarget", -3.0e9f, 5, -3.0e9f + 512, 5, 0},
    {"FarBelowTheTarget", 5, 4.0e9f, 5, 4.0e9f + 512, 0},
    {"NotANumber", std::numeric_limits<float>::quiet_NaN(), 5, 8, 5, 0},
    {"Infinite", -std::numeric_limits<float>::infinity(), 5, 8, 5, 0},
};

class RasterLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(RasterLineTest, DrawsOnlyItsPixelsInsideTheTarget) {
    const LineCase& c = GetParam();
    std::vector<uint32_t> pixels(kSize * kSize, 0);
    RasterTarget target{.pixels = pixels.data(),
                        .width = kSize,
                        .height = kSize,
                        .pitch = kSize,
                        .clipX0 = 0,
                        .clipY0 = 0,
                        .clipX1 = kSize,
                        .clipY1 = kSize};
    PixelSetup setup;
    RasterVertex a{.x = c.x0, .y = c.y0, .color = kInk}, b{.x = c.x1, .y = c.y1, .color = kInk};
    Rasterizer::DrawLine(target, setup, a, b);
    int drawn = 0;
    // The target starts at zero, so every ink pixel came from the line.
    for (uint32_t p : pixels) drawn += p == kInk ? 1 : 0;
    EXPECT_EQ(drawn, c.drawn);
    if (c.drawn > 0 && c.y0 == c.y1) {
        // A horizontal line sits on the row its y rounds to, halves going up.
        const int row = static_cast<int>(std::floor(c.y0)) + (c.y0 - std::floor(c.y0) >= 0.5f ? 1 : 0);
        // This removes the ink found on the expected row; anything left over was drawn on another
        // row.
        for (int x = 0; x < kSize; ++x) drawn -= pixels[row * kSize + x] == kInk ? 1 : 0;
        EXPECT_EQ(drawn, 0) << "ink off row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, RasterLineTest, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& testInfo) { return testInfo.param.name; });

}  // namespace
