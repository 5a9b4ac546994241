/*
 * Checks that the span kernels give the same pixels as Rasterizer::ShadePixel for each stage and
 * blend set-up in kSpanCases, with the span width limited to 128, 256 and 512 bits in turn. Each
 * round draws texels, destination pixels and a vertex colour from a seeded generator. It shades
 * every pixel alone to get the expectation, then runs one raster::Span over the destination in
 * place and compares. TearDown allows wide spans again, because the width limit set in the test
 * would otherwise carry into later tests.
 */
#include "platform/gfx/raster_spans.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// One set-up under test; when withTexture is false the kernels get a null texel pointer and the
// expectation uses opaque white texels.
struct SpanCase {
    const char* name;
    DWORD alphaOp;
    bool blend;
    DWORD srcBlend, destBlend;
    bool withTexture;
    bool cutOut = false;  // texel alphas in runs of clear, solid or anything, as sprites have them
};

const SpanCase kSpanCases[] = {
    {"AlphaBlendModulate", D3DTOP_MODULATE, true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, true},
    {"AdditiveTextureAlpha", D3DTOP_SELECTARG2, true, D3DBLEND_SRCALPHA, D3DBLEND_ONE, true},
    {"OpaqueModulate", D3DTOP_MODULATE, false, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, true},
    {"AlphaBlendConstant", D3DTOP_MODULATE, true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, false},
    {"AdditiveConstant", D3DTOP_SELECTARG2, true, D3DBLEND_SRCALPHA, D3DBLEND_ONE, false},
    {"OpaqueConstant", D3DTOP_MODULATE, false, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, false},
    {"AlphaBlendCutOut", D3DTOP_MODULATE, true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, true, true},
    {"AdditiveCutOut", D3DTOP_SELECTARG2, true, D3DBLEND_SRCALPHA, D3DBLEND_ONE, true, true},
};

class SpanKernels : public ::testing::TestWithParam<std::tuple<SpanCase, int>> {
protected:
    void TearDown() override { raster::AllowWideSpans(true); }
};

// The vector span kernels, four or (where the processor has them) eight or sixteen pixels at a time, give
// exactly what the per-pixel shader gives, for any texel, colour and destination.
TEST_P(SpanKernels, MatchThePerPixelShader) {
    const SpanCase& c = std::get<0>(GetParam());
    raster::LimitSpanWidth(std::get<1>(GetParam()));
    PixelSetup s;
    s.colorOp = D3DTOP_MODULATE, s.colorArg1 = D3DTA_CURRENT, s.colorArg2 = D3DTA_TEXTURE;
    s.alphaOp = c.alphaOp, s.alphaArg1 = D3DTA_CURRENT, s.alphaArg2 = D3DTA_TEXTURE;
    s.alphaTest = true, s.alphaFunc = D3DCMP_ALWAYS;
    s.blend = c.blend, s.srcBlend = c.srcBlend, s.destBlend = c.destBlend;
    // Both classifications must land outside kOther; otherwise the set-up is not one the span
    // kernels take, and the comparison would test nothing.
    ASSERT_NE(raster::AlphaKind::kOther, raster::ClassifyStage(s));
    ASSERT_NE(raster::BlendKind::kOther, raster::ClassifyBlend(s));
    // A fixed seed gives every run and every width the same data, so a failure can be reproduced.
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    for (int round = 0; round < 200; ++round) {
        // Lengths cycle from 1 to 37 pixels (round 36 gives 37), covering spans shorter than a
        // vector, exact multiples and leftover tails.
        const int n = 1 + round % 37;
        std::vector<uint32_t> texels(n), dest(n), expected(n);
        // Untinted, faded (white with an alpha), or any colour.
        uint32_t colour = round % 4 == 0 ? 0xFFFFFFFFu : round % 4 == 1 ? (next() | 0x00FFFFFFu) : next();
        uint32_t runAlpha = 0;
        int runLeft = 0;
        for (int i = 0; i < n; ++i) {
            texels[i] = c.withTexture ? next() : 0xFFFFFFFFu;
            if (c.cutOut) {
                // When a run ends, a new one of 1 to 40 texels starts, with alpha clear, solid or
                // a random top byte.
                if (runLeft-- <= 0) {
                    const uint32_t pick = next() >> 24;
                    runLeft = 1 + static_cast<int>(pick % 40);
                    runAlpha = pick % 3 == 0 ? 0u : pick % 3 == 1 ? 0xFF000000u : next() & 0xFF000000u;
                }
                texels[i] = (texels[i] & 0x00FFFFFFu) | runAlpha;
            }
            dest[i] = next();
            // The expectation is taken before Span overwrites dest, since the kernel blends into
            // the same buffer.
            ASSERT_TRUE(Rasterizer::ShadePixel(s, colour, texels[i], dest[i], &expected[i]));
        }
        raster::Span(raster::PrepareSpan(colour, raster::ClassifyStage(s), raster::ClassifyBlend(s)),
                     dest.data(), c.withTexture ? texels.data() : nullptr, n, 0);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(expected[i], dest[i]) << std::hex << "texel " << texels[i] << " colour " << colour;
    }
}

// Each test is named by its case and width, e.g. AlphaBlendModulate128.
INSTANTIATE_TEST_SUITE_P(SetUps, SpanKernels,
                         ::testing::Combine(::testing::ValuesIn(kSpanCases),
                                            ::testing::Values(128, 256, 512)),
                         [](const auto& testInfo) {
                             return std::string(std::get<0>(testInfo.param).name) +
                                    std::to_string(std::get<1>(testInfo.param));
                         });

}  // namespace
