/*
 * Tests label sizing and drawing. With no width given, the width is maxChars glyph advances, cut
 * to what fits in the largest texture width, and the text is trimmed to match. The height always
 * comes from the font's line. A second group checks which font and colour combinations get a black
 * shadow and which state block each draw uses. A last test covers how presses are handled.
 */
#include "gui/gui_label.h"

#include <gtest/gtest.h>

#include "fake_gui_backend.h"

namespace {

struct AutoWidthCase {
    const char* name;
    int32_t descWidth;
    int32_t maxChars;
    int32_t advance;
    uint32_t maxTextureWidth;
    int32_t width;
    int32_t keptMaxChars;
    const char* drawn;
};

class GuiLabelWidthTest : public GuiFixture, public ::testing::WithParamInterface<AutoWidthCase> {};

TEST_P(GuiLabelWidthTest, AutoWidthFollowsTheFontAndTheLargestTexture) {
    const AutoWidthCase& c = GetParam();
    backend.maxAdvance = c.advance;
    backend.maxTextureWidth = c.maxTextureWidth;
    GuiControlDesc d = Desc("Label01", 0, 0, c.descWidth, 99);
    d.maxChars = c.maxChars;
    d.text = "ABCDEFGHIJKL";
    auto* label = new GuiLabel(&d);
    manager.AddTopLevel(label);
    Prepare();
    EXPECT_EQ(label->GetWidth(), c.width);
    EXPECT_EQ(label->GetHeight(), 16);  // always the font's line height
    EXPECT_EQ(label->GetMaxChars(), c.keptMaxChars);
    label->Render(0, FakeGuiBackend::Device());
    auto texts = backend.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.drawn);
    EXPECT_STREQ(label->GetText(), c.drawn);  // the cut is kept
}

// Worked widths: ten glyphs of 12 make 120. A 100-pixel texture limit allows 100 / 12 = 8 glyphs,
// giving 96 and maxChars 8. A maxChars of 0 acts as 10. With no advance, four characters give 10.
// A desc width of 200 is kept and the text isn't cut.
INSTANTIATE_TEST_SUITE_P(
    Widths, GuiLabelWidthTest,
    ::testing::Values(AutoWidthCase{"TenGlyphs", 0, 10, 12, 2048, 120, 10, "ABCDEFGHIJ"},
                      AutoWidthCase{"CutByTextureWidth", 0, 10, 12, 100, 96, 8, "ABCDEFGH"},
                      AutoWidthCase{"ZeroMaxCharsMeansTen", 0, 0, 12, 2048, 120, 10, "ABCDEFGHIJ"},
                      AutoWidthCase{"NoAdvance", 0, 4, 0, 2048, 10, 4, "ABCD"},
                      AutoWidthCase{"FixedWidthNeverCuts", 200, 4, 12, 100, 200, 4, "ABCDEFGHIJKL"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct ShadowCase {
    const char* name;
    int32_t font;
    int32_t colour;
    bool enabled;
    std::vector<int32_t> colours;
    std::vector<int32_t> blocks;
};

class GuiLabelShadowTest : public GuiFixture, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(GuiLabelShadowTest, ShadowOnlyInFontTwoAndNotInTheBrownColour) {
    const ShadowCase& c = GetParam();
    GuiControlDesc d = Desc("Label", 10, 10, 100, 0);
    d.fontIndex = c.font;
    d.normalColour = c.colour;
    d.disabledColour = 0x123456;
    d.enabled = c.enabled ? 1 : 0;
    d.text = "x";
    auto* label = new GuiLabel(&d);
    manager.AddTopLevel(label);
    Prepare();
    label->Render(0, FakeGuiBackend::Device());
    std::vector<int32_t> colours;
    std::vector<int32_t> blocks;
    for (const GuiDrawCall& t : backend.Texts()) {
        colours.push_back(t.colour);
        blocks.push_back(t.stateBlock);
    }
    EXPECT_EQ(colours, c.colours);
    EXPECT_EQ(blocks, c.blocks);
}

// In font 2 a shadow in colour 0 is drawn first, except for 0x642D00 while enabled. When disabled
// the shadow returns and the text takes the disabled colour. Font 5 draws with state block 3 and
// no shadow.
INSTANTIATE_TEST_SUITE_P(
    Fonts, GuiLabelShadowTest,
    ::testing::Values(ShadowCase{"FontTwo", 2, 0xFF, true, {0, 0xFF}, {0, 0}},
                      ShadowCase{"FontTwoBrown", 2, 0x642D00, true, {0x642D00}, {0}},
                      ShadowCase{"FontTwoBrownDisabled", 2, 0x642D00, false, {0, 0x123456}, {0, 0}},
                      ShadowCase{"FontFiveAdditive", 5, 0xFF, true, {0xFF}, {3}},
                      ShadowCase{"FontOne", 1, 0xFF, true, {0xFF}, {0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GuiLabelShadowTest, LabelActsOnThePressWithoutSoundOrCapture) {
    GuiControlDesc d = Desc("Label", 0, 0, 50, 0);
    auto* label = new GuiLabel(&d);
    manager.AddTopLevel(label);
    Prepare();
    EXPECT_EQ(manager.OnMouseDown(5, 5, 0), label);
    EXPECT_EQ(manager.GetPressedId(), -1);
    // The label doesn't capture, so a release outside finds no taker and logs no up. Its click is
    // logged on the press, ahead of down.
    EXPECT_EQ(manager.OnMouseUp(300, 300, 0), nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"click:Label", "down:Label"}));
    EXPECT_TRUE(backend.sounds.empty());
    EXPECT_EQ(label->GetMouseState(), kGuiMouseHover);
    // Moving away is what clears the hover that the press left behind.
    manager.OnMouseMove(300, 300);
    EXPECT_EQ(manager.GetHoveredId(), -1);
}

}  // namespace
