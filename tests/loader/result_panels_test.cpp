/*
 * Checks the panels that stage five declares: their order against the stage table, the layout
 * records each result panel fills in, and how content is centred on a 600-high screen. SetUp loads
 * the data set's texts, zeroes the shared layout globals and declares the stage-five panels, so
 * every test reads the values this declaration recorded. The parametrized test compares each
 * panel's record with expected numbers and checks named children against the centring offset. The
 * last test calls CentrePanelContent on a small probe panel.
 */
#include "loader/panels/result_panels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/gui_panel.h"
#include "loader/declaration_fixture.h"
#include "loader/panels/control_declaration.h"
#include "loader/panels/stage_panels.h"
#include "menus/result_panel_layout.h"
#include "mkdata/text_files.h"
#include "text_table_bytes.h"

namespace {

class ResultPanelsTest : public services_test::DeclarationFixture {
protected:
    void SetUp() override {
        DeclarationFixture::SetUp();
        // The data set's own texts.
        rig_.world.texts.Load(TextTableBytes(mkdata::BuildTextEntries()));
        // The layout records are globals that outlive a test, so they are cleared here; otherwise
        // a value recorded by an earlier run could satisfy the checks without this declaration
        // writing it.
        g_lostDayLayout = g_lostDayFreePlayLayout = g_lostDayViewLayout = g_winLevelLayout = g_winTutorialLayout = {};
        // Cleared for the same reason, so the check that it is positive proves this declaration
        // set it.
        g_skipTutorialContentHeight = 0;
        ControlDeclaration d;
        DeclareStage5Panels(d);
    }
    // Returns null if either the panel or the named child is missing.
    GuiControl* Child(const char* panel, const char* name) {
        GuiControl* p = gui_.FindByName(panel);
        return p ? p->FindChild(name) : nullptr;
    }
};

// Pairs a panel name with the global record its declaration fills in and the values that record
// should hold.
struct LayoutCase {
    const char* panel;
    const ResultPanelLayout* layout;
    ResultPanelLayout expected;
};

class ResultLayoutTest : public ResultPanelsTest, public ::testing::WithParamInterface<LayoutCase> {};

// The screen is 600 high: the content moves down by trunc((600 - H) / 2), the portrait and quote places
// with it, while the content height stays H.
TEST_P(ResultLayoutTest, TheContentIsRecordedAndCentred) {
    const LayoutCase c = GetParam();
    EXPECT_EQ(c.layout->contentHeight, c.expected.contentHeight);
    EXPECT_EQ(c.layout->pictureTop, c.expected.pictureTop);
    EXPECT_EQ(c.layout->quoteTop, c.expected.quoteTop);
    // Integer division truncates; for the free play case (600 - 380) / 2 = 110, so Label01 sits at
    // 110 and its shadow at 112.
    const int32_t offset = (600 - c.expected.contentHeight) / 2;
    EXPECT_EQ(Child(c.panel, "Label01")->GetY(), offset);
    EXPECT_EQ(Child(c.panel, "Label01_Shadow")->GetY(), offset + 2);
    // The recorded picture top is 25 below Label10 and the quote top 30 below Label11, so the
    // records must move with the centred labels.
    EXPECT_EQ(Child(c.panel, "Label10")->GetY() + 25, c.layout->pictureTop);
    EXPECT_EQ(Child(c.panel, "Label11")->GetY() + 30, c.layout->quoteTop);
    GuiControl* panel = gui_.FindByName(c.panel);
    // The last child is taken as the final button, which ends 60 below its y; for free play that
    // is 110 + 380 = 490.
    GuiControl* last = panel->GetChild(panel->GetChildCount() - 1);
    EXPECT_EQ(last->GetY() + 60, offset + c.expected.contentHeight) << "the last button ends the content";
}

// Titles are one line of font 3 (16 high) under 400 wide: cursor 26. Free play: 26 + 16 + 2 x 20 + 12 + 16,
// the heading 30 and the name 104, a line 16 and two buttons 120: 380; view mode has a third figure.
INSTANTIATE_TEST_SUITE_P(
    Panels, ResultLayoutTest,
    ::testing::Values(LayoutCase{"LostDayFreePlayMenuPanel01", &g_lostDayFreePlayLayout, {380, 245, 280}},
                      LayoutCase{"LostDayViewMenuPanel01", &g_lostDayViewLayout, {400, 255, 290}},
                      // Two-line blocks at 0.7 (11 high each) + 15; the score line's 35 after the group's 5.
                      LayoutCase{"LostDayMenuPanel01", &g_lostDayLayout, {421, 325, 360}},
                      LayoutCase{"WinLevelMenuPanel01", &g_winLevelLayout, {376, 303, 338}},
                      LayoutCase{"WinTutorialLevelMenuPanel01", &g_winTutorialLayout, {376, 303, 338}}),
    [](const ::testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.panel); });

// The names must match the Stage5Panels table exactly and in order; each panel must have children
// and start hidden.
TEST_F(ResultPanelsTest, StageFiveDeclaresEveryPanelWithItsControlsInTheOrderOfTheStage) {
    std::vector<std::string> expected;
    for (const StagePanel& p : Stage5Panels()) expected.push_back(p.name);
    EXPECT_EQ(TopLevelNames(), expected);
    for (int32_t i = 0; i < gui_.GetTopLevelCount(); ++i) {
        EXPECT_GT(gui_.GetTopLevel(i)->GetChildCount(), 0) << TopLevelNames()[static_cast<size_t>(i)];
        EXPECT_EQ(gui_.GetTopLevel(i)->IsVisible(), 0);
    }
    EXPECT_GT(g_skipTutorialContentHeight, 0);
    EXPECT_NE(Child("EndLevelMenuPanel01", "Button02_Review"), nullptr);
    EXPECT_NE(Child("LostDayMenuPanel01", "TextLabelDayCounter"), nullptr);
}

// The probe panel has two children at y 0 and 40. For 451, (600 - 451) / 2 = 74; for 601, -1 / 2 =
// 0; for 603, -3 / 2 = -1 rather than -2, since the division rounds toward zero.
TEST_F(ResultPanelsTest, CentringMovesEveryChildAndRoundsTowardZero) {
    ControlDeclaration d;
    GuiPanel* panel = d.DeclareMenuPanel("Probe");
    for (int32_t y : {0, 40}) {
        GuiControlDesc& desc = d.Reset("Child");
        desc.y = y;
        d.Attach(panel, new GuiPanel(&desc));
    }
    const struct {
        int32_t height;
        int32_t offset;
    } cases[] = {{451, 74}, {601, 0}, {603, -1}, {700, -50}};
    int32_t moved = 0;
    for (const auto& c : cases) {
        // A fresh record for each case, so the picture and quote tops move only by this call's
        // offset.
        ResultPanelLayout layout{.contentHeight = 0, .pictureTop = 10, .quoteTop = 20};
        EXPECT_EQ(CentrePanelContent(panel, c.height, &layout), c.offset) << c.height;
        moved += c.offset;
        EXPECT_EQ(layout.pictureTop, 10 + c.offset);
        EXPECT_EQ(layout.quoteTop, 20 + c.offset);
        // Each call moves the children from where the previous one left them, so the second
        // child's y is 40 plus the running sum: 114, 114, 113, 63.
        EXPECT_EQ(panel->GetChild(1)->GetY(), 40 + moved);
    }
}

}  // namespace
