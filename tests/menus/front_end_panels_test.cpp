/*
 * Checks the front-end panels that DeclarePanels builds. Each named panel must be found, start
 * hidden and hold its children in the order of its child enum. A few layout and volume numbers
 * must follow from measured widths and stored options. Every check looks controls up by name in
 * the fixture's World() GUI, so a renamed or reordered control fails here first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_scroll_bar.h"
#include "menus/front_end_fixture.h"

namespace front_end_test {
namespace {

using FrontEndPanelsTest = FrontEndFixture;

// One panel's name with its children's names, listed in the index order that the matching child
// enum gives them.
struct PanelOrder {
    const char* panel;
    std::vector<const char*> children;
};

TEST_F(FrontEndPanelsTest, ChildrenStandInTheOrderTheirEnumsName) {
    DeclarePanels();
    const PanelOrder panels[] = {
        {"MainMenuPanel01",
         {"BackShadowPanel", "Label03", "NameLabel01", "Button01", "Button02", "Button03", "Button04",
          "Button06"}},
        {"SelectPlayerMenuPanel01",
         {"Label03_Shadow", "Label03", "PanelListBox01", "ListBox01", "Button03", "Button04", "Button05",
          "Button06"}},
        {"CreatePlayerMenuPanel01",
         {"Label03_Shadow", "Label03", "PanelEdit01", "Edit01", "Button01", "Button02"}},
        {"DeletePlayerMenuPanel01",
         {"Label03_Shadow", "Label03", "PanelEdit01", "Label01", "Button01", "Button02"}},
        {"DupNameMenuPanel01", {"Label03_Shadow", "Label03", "Button01"}},
        {"OptionsPanel01",
         {"Label01_Shadow", "Label01", "Label02", "SoundScrollBar01", "Label03", "MusicScrollBar01",
          "Button04", "Button06", "Button07", "Button05", "Button08", "Button09", "Button01"}},
        {"AfterWinMenuPanel01", {"Label03_Shadow", "Label03", "Button01", "Button02"}},
    };
    // Child counts parallel to panels, entry for entry. Both player dialogs use PlayerDialogChild,
    // so their two name lists must be the same length, six.
    const int32_t counts[] = {
        static_cast<int32_t>(MainMenuChild::kCount),     static_cast<int32_t>(SelectPlayerChild::kCount),
        static_cast<int32_t>(PlayerDialogChild::kCount), static_cast<int32_t>(PlayerDialogChild::kCount),
        static_cast<int32_t>(DupNameChild::kCount),      static_cast<int32_t>(OptionsChild::kCount),
        static_cast<int32_t>(AfterWinChild::kCount)};
    for (size_t p = 0; p < std::size(panels); ++p) {
        GuiControl* panel = World().gui.FindByName(panels[p].panel);
        ASSERT_NE(panel, nullptr) << panels[p].panel;
        EXPECT_EQ(panel->IsVisible(), 0);
        // ASSERT, not EXPECT: the inner loop indexes both the panel and the name list up to this
        // count.
        ASSERT_EQ(panel->GetChildCount(), counts[p]) << panels[p].panel;
        for (int32_t i = 0; i < counts[p]; ++i)
            EXPECT_STREQ(panel->GetChild(i)->GetName(), panels[p].children[static_cast<size_t>(i)]);
    }
    GuiControl* options = World().gui.FindByName("OptionsPanel01");
    // 434 is the check-box row, the same 445 - 11 that the check-box test expects.
    EXPECT_EQ(options->GetChild(static_cast<int32_t>(OptionsChild::kButton08))->GetY(), 434);
}

TEST_F(FrontEndPanelsTest, TheMainMenuShadowFollowsItsWidestControl) {
    // Each pair fits widest × 500 / 360 with the fraction dropped: 360 gives 500, 288 gives 400,
    // and 400 gives 555.5, expected as 555.
    const int32_t cases[][2] = {{360, 500}, {400, 555}, {288, 400}};
    for (const auto& c : cases) EXPECT_EQ(MainMenuShadowWidth(c[0]), c[1]) << c[0];
    DeclarePanels();
    GuiControl* shadow = Control("MainMenuPanel01", "BackShadowPanel");
    // Centred on the 800-pixel-wide screen with integer division.
    EXPECT_EQ(shadow->GetX(), (800 - shadow->GetWidth()) / 2);
}

TEST_F(FrontEndPanelsTest, VolumeBarsStartFromTheOptionsAndSetThemBack) {
    // 0.125 of the bar is 12.5 steps, expected as 13.
    EXPECT_EQ(VolumeBarPosition(0.125f), 13);
    g_options.soundVolume_ = 0.125f;
    DeclarePanels();
    auto* bar = dynamic_cast<GuiScrollBar*>(Control("OptionsPanel01", "SoundScrollBar01"));
    ASSERT_NE(bar, nullptr);
    // Declaring the bar runs its callback, which writes the rounded position back. 13 becomes 0.13
    // in the options and 130 in the sound service, ten volume units per step.
    EXPECT_EQ(bar->GetPosition(), 13);
    EXPECT_FLOAT_EQ(g_options.soundVolume_, 0.13f);
    EXPECT_EQ(World().sound.GetSoundVolume(), 130);
}

TEST_F(FrontEndPanelsTest, CheckBoxesStandRightOfTheirCaption) {
    DeclarePanels();
    GuiControl* caption = Control("OptionsPanel01", "Button05");
    // "Full screen": 110 pixels at 0.7 in single precision is 76.99..., 76 wide; (800 - 76 - 74) / 2 = 325.
    EXPECT_EQ(caption->GetWidth(), 76);
    EXPECT_EQ(caption->GetX(), 325);
    for (const char* box : {"Button08", "Button09"}) {
        // Both boxes sit 20 pixels right of the caption's right edge: 325 + 76 + 20 = 421.
        EXPECT_EQ(Control("OptionsPanel01", box)->GetX(), 325 + 76 + 20);
        EXPECT_EQ(Control("OptionsPanel01", box)->GetY(), 445 - 11);
    }
}

}  // namespace
}  // namespace front_end_test
