// The legibility measure on small drawn frames: a label of four glyphs on a ground, with or without a dark
// rim around some of its glyphs' ink, each glyph read as the legibility tests read the game's.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "legibility_measure.h"

namespace {

using legibility::Frames;
using legibility::GlyphBox;

constexpr int kWidth = 40, kHeight = 14;
constexpr int kGlyphs = 4;
constexpr int kGlyphWidth = 7, kGlyphHeight = 10, kLeft = 4, kTop = 2;
// The framed window's light parchment, pure white and a dark street (0xAARRGGBB).
constexpr uint32_t kLightWindow = 0xFFE8DCB4u;
constexpr uint32_t kWhiteWindow = 0xFFFFFFFFu;
constexpr uint32_t kDarkGround = 0xFF302820u;
// Text colours (0x00BBGGRR).
constexpr uint32_t kWhiteText = 0xFFFFFFu;
constexpr uint32_t kDarkText = 0x1A2A3Au;

// A glyph's ink inside its box: two stems and a bar across their tops, like an n.
bool InkAt(int gx, int gy) {
    return (gy >= 2 && gy <= 7 && (gx == 2 || gx == 4)) || (gy == 2 && gx >= 2 && gx <= 4);
}

struct Label {
    uint32_t ground = kLightWindow;
    uint32_t colour = kWhiteText;
    std::set<int> rimmed;      // the glyphs drawn with a rim
    int rimStrength = 255;     // how much of the ground the rim covers, of 255
};

struct Drawn {
    std::vector<uint32_t> withTexts, withoutTexts;
    Frames Frame() const { return {kWidth, kHeight, withTexts.data(), withoutTexts.data()}; }
};

uint32_t ToArgb(uint32_t bgr) {
    return 0xFF000000u | (bgr & 0xFFu) << 16 | (bgr & 0xFF00u) | (bgr >> 16 & 0xFFu);
}

// The ground with the rim's black over it at the given strength.
uint32_t Darkened(uint32_t argb, int strength) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c = static_cast<int>((argb >> shift) & 0xFFu);
        out |= static_cast<uint32_t>(c * (255 - strength) / 255) << shift;
    }
    return out;
}

// The label's four glyphs side by side: the rim is the ring of pixels around each rimmed glyph's ink.
Drawn Draw(const Label& label) {
    Drawn d;
    d.withoutTexts.assign(kWidth * kHeight, label.ground);
    d.withTexts = d.withoutTexts;
    for (int i = 0; i < kGlyphs; ++i) {
        const int left = kLeft + i * kGlyphWidth;
        for (int gy = 0; gy < kGlyphHeight; ++gy)
            for (int gx = 0; gx < kGlyphWidth; ++gx) {
                uint32_t& pixel = d.withTexts[static_cast<size_t>(kTop + gy) * kWidth + left + gx];
                bool ring = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) ring = ring || InkAt(gx + dx, gy + dy);
                if (InkAt(gx, gy))
                    pixel = ToArgb(label.colour);
                else if (ring && label.rimmed.count(i) != 0)
                    pixel = Darkened(pixel, label.rimStrength);
            }
    }
    return d;
}

GlyphBox Box(int i, uint32_t colour) {
    return {static_cast<float>(kLeft + i * kGlyphWidth), static_cast<float>(kTop),
            static_cast<float>(kGlyphWidth), static_cast<float>(kGlyphHeight), colour};
}

struct Case {
    const char* name;
    Label label;
    std::set<int> reads;  // the glyphs that must reach 4.5 : 1
};

TEST(LegibilityMeasureTest, AGlyphIsCreditedOnlyWithTheRimDrawnAroundItsInk) {
    const std::set<int> all = {0, 1, 2, 3};
    const std::vector<Case> cases = {
        {"a white label without a rim on the light window", {kLightWindow, kWhiteText, {}}, {}},
        {"the same label with its rim drawn", {kLightWindow, kWhiteText, all}, all},
        {"a dark label on the light window, without a rim", {kLightWindow, kDarkText, {}}, all},
        {"a white label whose rim is drawn around its first two glyphs",
         {kLightWindow, kWhiteText, {0, 1}}, {0, 1}},
        {"a white label on a white window, without a rim", {kWhiteWindow, kWhiteText, {}}, {}},
        {"a white label on a dark ground, without a rim", {kDarkGround, kWhiteText, {}}, all},
        // A rim thinner than a pixel shows as its black mixed into the ground beside the ink.
        {"a white label whose rim is thinner than a pixel", {kLightWindow, kWhiteText, all, 110}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn drawn = Draw(c.label);
        for (int i = 0; i < kGlyphs; ++i) {
            const auto reading = legibility::Reached(drawn.Frame(), Box(i, c.label.colour));
            ASSERT_TRUE(reading.has_value());
            EXPECT_EQ(reading->contrast >= legibility::kBodyContrast, c.reads.count(i) != 0)
                << "glyph " << i << " reads at " << reading->contrast << " : 1";
        }
    }
}

// The rim seen is the one drawn: near black where the label's rim is drawn, the ground's own where not, and
// none at all where the glyph shows no ink (white drawn on white).
TEST(LegibilityMeasureTest, TheRimSeenIsTheDarkRingAroundTheInk) {
    const Drawn partly = Draw({kLightWindow, kWhiteText, {0}});
    const auto rimmed = legibility::RimSeen(partly.Frame(), Box(0, kWhiteText));
    ASSERT_TRUE(rimmed.has_value());
    EXPECT_LT(*rimmed, 0.01);
    const auto bare = legibility::RimSeen(partly.Frame(), Box(1, kWhiteText));
    ASSERT_TRUE(bare.has_value());
    EXPECT_NEAR(*bare, legibility::LuminanceArgb(kLightWindow), 1e-9);
    const Drawn unseen = Draw({kWhiteWindow, kWhiteText, {}});
    EXPECT_FALSE(legibility::RimSeen(unseen.Frame(), Box(0, kWhiteText)).has_value());
}

}  // namespace
