// The running game's two panels as stage 4 declares them: their place in the stage, the globals the
// level reads, the advisor's buttons and the selection panels' buttons.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "audio/sound_cue_table.h"
#include "base/app_state.h"
#include "base/cue_ids.h"
#include "game/game_panel_ids.h"
#include "gui/gui_menu_button.h"
#include "gui/gui_panel.h"
#include "loader/declaration_fixture.h"
#include "loader/panels/control_declaration.h"
#include "loader/panels/game_panel_declarations.h"
#include "loader/panels/stage_panels.h"
#include "menus/in_game_hud_callbacks.h"

namespace {

namespace names = game_panel;

// Fixture built on DeclarationFixture, whose gui_, preload_, texts and state list the declarations
// fill. It adds name lookups and a cue-to-wave helper, so click sounds can be compared as wave
// indices.
class GamePanelsTest : public services_test::DeclarationFixture {
protected:
    // Sets every index and serial global the declarations record back to -1 before the base
    // teardown. A value left by one test then cannot satisfy the next test's checks on those
    // globals.
    void TearDown() override {
        for (int32_t* global : {&g_gamePanel02Index, &g_gamePanel01Index, &g_tutorButton01Serial,
                                &g_tutorButton03Serial, &g_tutorPanel01Serial, &g_tutorPanel01Button01Serial})
            *global = -1;
        DeclarationFixture::TearDown();
    }
    ControlDeclaration MakeDeclaration() {
        return ControlDeclaration();
    }
    // The wave a control's click plays for a cue (every cue of the test table has one variant); -1 for none.
    static int32_t Wave(int32_t cue) {
        // GetCue's result is dereferenced unchecked, so every cue passed in other than kCueNone
        // must exist in the fixture's cue table.
        return cue == kCueNone ? -1 : GetServices().cues->GetCue(cue)->variants[0]->waveIndex;
    }
    GuiControl* Find(const char* name) { return gui_.FindByName(name); }
    // Yields null both when no control has the name and when the control is not a GuiMenuButton,
    // so the tests assert non-null before using it.
    GuiMenuButton* Button(const char* name) { return dynamic_cast<GuiMenuButton*>(Find(name)); }

};

// Stage 4 must append panel 02 and then panel 01 as the last two top-level controls and record
// those indices. With 12 top-level names, last is 11: panel 02 sits at 10 and panel 01 at 11. The
// preload list ends with 10, 11 and the state list ends with (running, 10), (running, 11).
TEST_F(GamePanelsTest, StageFourEndsWithBothPanelsPreloadedInTheRunningStateAndRecordsWhereTheyStand) {
    SetTexts({{7, "ab"}, {41, "Go on"}, {85, "Hints off"}});
    ControlDeclaration d = MakeDeclaration();
    DeclareStage4Panels(d);

    const std::vector<std::string> top = TopLevelNames();
    // Needed before indexing top[last - 1]; with a single top-level name, last - 1 would be -1.
    ASSERT_GE(top.size(), 2u);
    const int32_t last = static_cast<int32_t>(top.size()) - 1;
    EXPECT_EQ(top[static_cast<size_t>(last - 1)], names::kGamePanel02);
    EXPECT_EQ(top[static_cast<size_t>(last)], names::kGamePanel01);
    EXPECT_EQ(g_gamePanel02Index, last - 1);
    EXPECT_EQ(g_gamePanel01Index, last);
    // Only the tails are compared, so whatever other declarations preloaded or attached to states
    // earlier does not affect the result.
    EXPECT_EQ(std::vector<int32_t>(preload_.end() - 2, preload_.end()),
              (std::vector<int32_t>{last - 1, last}));
    const std::vector<std::pair<int32_t, int32_t>> states = States();
    const std::vector<std::pair<int32_t, int32_t>> running(states.end() - 2, states.end());
    EXPECT_EQ(running,
              (std::vector<std::pair<int32_t, int32_t>>{{kStateRunning, last - 1}, {kStateRunning, last}}));

    // The serial globals are checked by lookup rather than by value: each must resolve, under
    // panel 02, to the control with the expected name.
    const struct {
        int32_t serial;
        const char* name;
    } serials[] = {{g_tutorButton01Serial, names::kTutorButton01},
                   {g_tutorButton03Serial, names::kTutorButton03},
                   {g_tutorPanel01Serial, names::kTutorPanel01},
                   {g_tutorPanel01Button01Serial, names::kTutorPanel01Button01}};
    GuiControl* panel02 = gui_.GetTopLevel(g_gamePanel02Index);
    for (const auto& s : serials) {
        GuiControl* found = panel02->FindChildBySerial(s.serial);
        ASSERT_NE(found, nullptr) << s.name;
        EXPECT_STREQ(found->GetName(), s.name);
    }
    for (int32_t index : {g_gamePanel02Index, g_gamePanel01Index}) {
        EXPECT_EQ(gui_.GetTopLevel(index)->IsVisible(), 0);
        EXPECT_STREQ(gui_.GetTopLevel(index)->GetImageName(), "blank.bmp");
    }
}

// Both texts measure 120, so both buttons get x 564 and width 120 and end at 564 + 120 = 684; only
// y, text and cue are checked per button.
TEST_F(GamePanelsTest, TutorButtonsAreAsWideAsTheirTextAndEndAtTheirRightEdge) {
    // Every character but a lower-case letter is 10 wide: both texts are 120 pixels.
    SetTexts({{41, "CONTINUE NOW"}, {85, "HINTS OFF..."}}, {{86, {"Hints on", "again"}}});
    ControlDeclaration d = MakeDeclaration();
    DeclareGamePanel02(d);

    const struct {
        const char* name;
        int32_t y;
        const char* text;
        GuiMouseButtonCallback callback;
        int32_t cue;  // kCueNone: silent
    } buttons[] = {{names::kTutorButton01, 72, "HINTS OFF...", OnHintsOff, kCueTutorOff},
                   {names::kTutorButton03, 106, "CONTINUE NOW", OnTutorContinue, kCueNone}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        GuiMenuButton* button = Button(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetX(), 564);
        EXPECT_EQ(button->GetWidth(), 120);
        EXPECT_EQ(button->GetY(), b.y);
        EXPECT_EQ(button->GetHeight(), 38);
        EXPECT_STREQ(button->GetText(), b.text);
        EXPECT_EQ(button->GetFontIndex(), 0);
        EXPECT_FLOAT_EQ(button->GetTextScale(), 1.0f);
        EXPECT_STREQ(button->GetImageName(), "menu_tutor_button01_01.bmp");
        // The continue button has kCueNone, so it must report -1 as its click sound.
        EXPECT_EQ(button->GetClickSound(), Wave(b.cue));
    }

    GuiControl* tutorPanel = Find(names::kTutorPanel01);
    EXPECT_EQ(tutorPanel->IsVisible(), 0);
    EXPECT_EQ(tutorPanel->GetX(), 14);
    EXPECT_STREQ(tutorPanel->GetImageName(), "menu_tutor_panel01.bmp");
    GuiMenuButton* hintsOn = Button(names::kTutorPanel01Button01);
    ASSERT_NE(hintsOn, nullptr);
    // Ties the hints-on button to the tutor panel itself, not merely to a name that is findable
    // somewhere in the GUI.
    EXPECT_EQ(tutorPanel->FindChild(names::kTutorPanel01Button01), hintsOn);
    EXPECT_EQ(hintsOn->GetUserTag(), kPanelTagHintsOn);
    EXPECT_EQ(hintsOn->GetClickSound(), Wave(kCueTutorOn));
    EXPECT_EQ(hintsOn->IsAnimated(), 0);
    EXPECT_EQ(hintsOn->GetTooltipLines(), (std::vector<std::string>{"Hints on", "again"}));
}

// Panel 01 must hold exactly the device panel and then the customer panel, and the device panel
// exactly seven children. The customer panel's child count is not checked, only its two buttons.
TEST_F(GamePanelsTest, SelectionButtonsCarryTheTagsTheLevelAnswers) {
    SetTexts({}, {{60, {"Close"}}, {61, {"Sell"}}, {64, {"Info"}}, {168, {"Next"}}});
    ControlDeclaration d = MakeDeclaration();
    DeclareGamePanel01(d);

    // Close and Info carry tags 1 and 2 on both panels and sit at the same places, (558, 450) and
    // (545, 531). Previous and Next start hidden and every other button starts visible; a null
    // tooltip means an empty line list.
    const struct {
        const char* name;
        const char* parent;
        int32_t x, y;
        int32_t tag;
        int32_t cue;
        int32_t visible;
        const char* tooltip;
    } buttons[] = {
        {names::kDevicePrevious, names::kDevicePanel, 102, 490, 6, kCueNone, 0, nullptr},
        {names::kDeviceNext, names::kDevicePanel, 238, 490, 7, kCueNone, 0, "Next"},
        {names::kDeviceClose, names::kDevicePanel, 558, 450, 1, kCueNone, 1, "Close"},
        {names::kDeviceSell, names::kDevicePanel, 490, 531, 3, kCueNone, 1, "Sell"},
        {names::kDeviceInfo, names::kDevicePanel, 545, 531, 2, kCueInfoButtonClick, 1, "Info"},
        {names::kDeviceMove, names::kDevicePanel, 435, 531, 4, kCueMoveButtonClick, 1, nullptr},
        {names::kDeviceRestock, names::kDevicePanel, 380, 531, 5, kCueNone, 1, nullptr},
        {names::kCustomerClose, names::kCustomerPanel, 558, 450, 1, kCueNone, 1, nullptr},
        {names::kCustomerInfo, names::kCustomerPanel, 545, 531, 2, kCueInfoButtonClick, 1, nullptr},
    };
    GuiControl* top = gui_.GetTopLevel(g_gamePanel01Index);
    ASSERT_EQ(top->GetChildCount(), 2);
    EXPECT_STREQ(top->GetChild(0)->GetName(), names::kDevicePanel);
    EXPECT_STREQ(top->GetChild(1)->GetName(), names::kCustomerPanel);
    EXPECT_EQ(top->GetChild(0)->GetChildCount(), 7);
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        GuiMenuButton* button = Button(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Find(b.parent)->FindChild(b.name), button);
        EXPECT_EQ(button->GetX(), b.x);
        EXPECT_EQ(button->GetY(), b.y);
        EXPECT_EQ(button->GetUserTag(), b.tag);
        EXPECT_EQ(button->GetClickSound(), Wave(b.cue));
        EXPECT_EQ(button->IsVisible(), b.visible);
        EXPECT_EQ(button->IsAnimated(), 0);
        // Buttons with a tooltip get the single line SetTexts seeded (Close, Sell, Info or Next);
        // the rest get none.
        EXPECT_EQ(button->GetTooltipLines(),
                  b.tooltip ? std::vector<std::string>{b.tooltip} : std::vector<std::string>{});
    }
    for (const char* panel : {names::kDevicePanel, names::kCustomerPanel})
        EXPECT_EQ(Find(panel)->IsVisible(), 0);
}

}  // namespace
