// The legibility measure on small drawn frames: a label of four glyphs on a ground, with or without a dark
// rim around some of its glyphs' ink, drawn three times as the legibility tests draw the game's frames (as it
// is, without the label, and with the label in opaque black) and each glyph read as they read the game's.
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
// Text colours (0x00BBGGRR): white, a dark brown, and a sand a shade darker than the parchment (1.3 : 1).
constexpr uint32_t kWhiteText = 0xFFFFFFu;
constexpr uint32_t kDarkText = 0x1A2A3Au;
constexpr uint32_t kSandText = 0x88B8CCu;

// A glyph's ink inside its box: two stems and a bar across their tops, like an n.
bool InkAt(int gx, int gy) {
    return (gy >= 2 && gy <= 7 && (gx == 2 || gx == 4)) || (gy == 2 && gx >= 2 && gx <= 4);
}

struct Label {
    uint32_t ground = kLightWindow;
    uint32_t colour = kWhiteText;
    std::set<int> rimmed = {};  // the glyphs drawn with a rim
    int rimStrength = 255;     // how much of the ground the rim covers, of 255
    float alpha = 1.0f;        // the label's opacity
    int brightness = 255;      // how bright the font's picture is, of 255: the colour is tinted by it
    bool detail = false;       // the ground has a dark one-pixel line every third row and column
    std::set<int> covered = {};  // the glyphs a window is drawn over
};

struct Drawn {
    std::vector<uint32_t> withTexts, withoutTexts, inBlack;
    Frames Frame() const { return {kWidth, kHeight, withTexts.data(), withoutTexts.data(), inBlack.data()}; }
};

uint32_t ToArgb(uint32_t bgr) {
    return 0xFF000000u | (bgr & 0xFFu) << 16 | (bgr & 0xFF00u) | (bgr >> 16 & 0xFFu);
}

// `over` (0xAARRGGBB) laid over `under` at the opacity `alpha`.
uint32_t Over(uint32_t under, uint32_t over, float alpha) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float u = static_cast<float>((under >> shift) & 0xFFu), o = static_cast<float>((over >> shift) & 0xFFu);
        out |= static_cast<uint32_t>(o * alpha + u * (1.0f - alpha) + 0.5f) << shift;
    }
    return out;
}

// The label's four glyphs side by side, as the game's fonts draw them: the ink in the font picture's white
// tinted by the colour, the rim (the ring of pixels around each rimmed glyph's ink) in the picture's black,
// both at the label's opacity; the same in opaque black; and the ground alone.
Drawn Draw(const Label& label) {
    Drawn d;
    d.withoutTexts.assign(kWidth * kHeight, label.ground);
    if (label.detail)
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (x % 3 == 0 || y % 3 == 0) d.withoutTexts[static_cast<size_t>(y) * kWidth + x] = kDarkGround;
    d.withTexts = d.withoutTexts;
    d.inBlack = d.withoutTexts;
    const uint32_t bright = label.colour;
    uint32_t tinted = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        tinted |= (((bright >> shift) & 0xFFu) * static_cast<uint32_t>(label.brightness) / 255u) << shift;
    const float rim = static_cast<float>(label.rimStrength) / 255.0f;
    for (int i = 0; i < kGlyphs; ++i) {
        const int left = kLeft + i * kGlyphWidth;
        for (int gy = 0; gy < kGlyphHeight; ++gy)
            for (int gx = 0; gx < kGlyphWidth; ++gx) {
                const size_t at = static_cast<size_t>(kTop + gy) * kWidth + left + gx;
                bool ring = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) ring = ring || InkAt(gx + dx, gy + dy);
                if (InkAt(gx, gy)) {
                    d.withTexts[at] = Over(d.withTexts[at], ToArgb(tinted), label.alpha);
                    d.inBlack[at] = 0xFF000000u;
                } else if (ring && label.rimmed.count(i) != 0) {
                    d.withTexts[at] = Over(d.withTexts[at], 0xFF000000u, rim * label.alpha);
                    d.inBlack[at] = Over(d.inBlack[at], 0xFF000000u, rim);
                }
            }
        // A window drawn over the glyph, in the ground's colour, whatever the label drew under it.
        if (label.covered.count(i) != 0)
            for (int y = 0; y < kHeight; ++y)
                for (int x = left; x < left + kGlyphWidth; ++x)
                    for (auto* frame : {&d.withTexts, &d.withoutTexts, &d.inBlack})
                        (*frame)[static_cast<size_t>(y) * kWidth + x] = label.ground;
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
    std::set<int> reads;            // the glyphs that must reach 4.5 : 1
    std::set<int> invisible = {};   // the glyphs that change nothing but show in black
};

TEST(LegibilityMeasureTest, AGlyphReadsByWhatItsTextDrew) {
    const std::set<int> all = {0, 1, 2, 3};
    Label rimmedWhite{kWhiteWindow, kWhiteText, all};
    Label darkFading{kLightWindow, kDarkText, {}};
    darkFading.alpha = 0.5f;
    Label dimFont{kDarkGround, kWhiteText, {}};
    dimFont.brightness = 85;
    Label onDetail{kLightWindow, kWhiteText, {}};
    onDetail.detail = true;
    Label rimmedOnDetail = onDetail;
    rimmedOnDetail.rimmed = all;
    Label thinRim{kLightWindow, kWhiteText, all, 110};
    const std::vector<Case> cases = {
        {"a white label without a rim on the light window", {kLightWindow, kWhiteText, {}}, {}},
        {"the same label with its rim drawn", {kLightWindow, kWhiteText, all}, all},
        {"a dark label on the light window, without a rim", {kLightWindow, kDarkText, {}}, all},
        {"a white label whose rim is drawn around its first two glyphs",
         {kLightWindow, kWhiteText, {0, 1}}, {0, 1}},
        {"a white label on a white window, without a rim, is invisible", {kWhiteWindow, kWhiteText, {}}, {}, all},
        {"a white label on a white window with its rim drawn", rimmedWhite, all},
        {"a white label on a dark ground, without a rim", {kDarkGround, kWhiteText, {}}, all},
        // A rim thinner than a pixel shows as its black mixed into the ground beside the ink.
        {"a white label whose rim is thinner than a pixel", thinRim, {}},
        {"a label a shade darker than the parchment", {kLightWindow, kSandText, {}}, {}},
        {"the dark label at half opacity", darkFading, {}},
        {"the white label on a dark ground from a font picture a third as bright", dimFont, {}},
        // The dark lines under the label are the ground's, not a rim the label drew.
        {"a white label without a rim on a ground with dark one-pixel lines", onDetail, {}},
        {"the same label with its rim drawn", rimmedOnDetail, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn drawn = Draw(c.label);
        for (int i = 0; i < kGlyphs; ++i) {
            legibility::Seen seen = legibility::Seen::kOffScreen;
            const auto reading = legibility::Reached(drawn.Frame(), Box(i, c.label.colour), &seen);
            ASSERT_TRUE(reading.has_value());
            EXPECT_EQ(seen, legibility::Seen::kMeasured);
            EXPECT_EQ(reading->contrast >= legibility::kBodyContrast, c.reads.count(i) != 0)
                << "glyph " << i << " reads at " << reading->contrast << " : 1";
            EXPECT_EQ(reading->invisible, c.invisible.count(i) != 0) << "glyph " << i;
        }
    }
}

// A glyph under a window drawn over it changes nothing, even in black: it is covered, not measured, while the
// glyphs beside it are.
TEST(LegibilityMeasureTest, AGlyphUnderAWindowIsCoveredNotMeasured) {
    Label label{kLightWindow, kDarkText, {}};
    label.covered = {2};
    const Drawn drawn = Draw(label);
    for (int i = 0; i < kGlyphs; ++i) {
        SCOPED_TRACE(i);
        legibility::Seen seen = legibility::Seen::kOffScreen;
        const auto reading = legibility::Reached(drawn.Frame(), Box(i, kDarkText), &seen);
        EXPECT_EQ(seen, i == 2 ? legibility::Seen::kCovered : legibility::Seen::kMeasured);
        EXPECT_EQ(reading.has_value(), i != 2);
    }
}

// The rim seen is the one the label drew: near black where its rim is drawn, none where it is not, not even
// where the ground under it has dark lines of its own.
TEST(LegibilityMeasureTest, TheRimSeenIsTheDarkRingTheLabelDrew) {
    const Drawn partly = Draw({kLightWindow, kWhiteText, {0}});
    const auto rimmed = legibility::RimSeen(partly.Frame(), Box(0, kWhiteText));
    ASSERT_TRUE(rimmed.has_value());
    EXPECT_LT(*rimmed, 0.01);
    EXPECT_FALSE(legibility::RimSeen(partly.Frame(), Box(1, kWhiteText)).has_value());
    Label onDetail{kLightWindow, kWhiteText, {}};
    onDetail.detail = true;
    const Drawn detailed = Draw(onDetail);
    EXPECT_FALSE(legibility::RimSeen(detailed.Frame(), Box(0, kWhiteText)).has_value());
}

// A letter's height is the rows its ink shows in, at whatever strength it is drawn.
TEST(LegibilityMeasureTest, ALettersHeightIsTheRowsItsInkShowsIn) {
    Label faint{kLightWindow, kDarkText, {}};
    faint.alpha = 0.3f;
    for (const Label& label :
         {Label{kLightWindow, kWhiteText, {0, 1, 2, 3}}, Label{kWhiteWindow, kWhiteText, {}}, faint})
        EXPECT_EQ(legibility::InkRows(Draw(label).Frame(), Box(0, label.colour)), 6);
}

}  // namespace
