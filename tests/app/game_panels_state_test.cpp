// The running game's panels join the application's running state: shown while it runs, hidden after.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_app.h"
#include "game/game_panel_ids.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "loader/panels/control_declaration.h"
#include "loader/panels/stage_panels.h"
#include "platform/os.h"
#include "recording_game.h"

namespace {

// States 6 and 2 alternate, and a return to 6 must show the panels again, so visibility follows
// each state change rather than only the first.
TEST(GamePanelsState, StageFourPanelsShowWithTheRunningStateOnly) {
    os::SetTickHook([] { return 9000u; });
    app_test::RecordingGame game;
    auto app = std::make_unique<GameApp>();
    app->SetGame(&game.game);
    ControlDeclaration d;  // into the application's lists, through the services object
    DeclareStage4Panels(d);
    GuiManager& gui = app->GetGuiManager();
    // The two panels are looked up by the index globals the stage declaration fills in; a null
    // entry means the declaration did not register it.
    GuiControl* panels[] = {gui.GetTopLevel(g_gamePanel02Index), gui.GetTopLevel(g_gamePanel01Index)};
    const struct {
        int state;
        int32_t shown;
    } steps[] = {{6, 1}, {2, 0}, {6, 1}};
    for (const auto& step : steps) {
        app->SetState(step.state);
        for (GuiControl* panel : panels) {
            // A missing panel is reported and skipped, so the other panel is still checked.
            if (!panel) {
                ADD_FAILURE() << "a running-game panel is missing";
                continue;
            }
            EXPECT_EQ(panel->IsVisible(), step.shown) << panel->GetName() << " in state " << step.state;
        }
    }
    // The stage's selection panel stays hidden through all three state changes.
    EXPECT_EQ(gui.FindByName("DevicePanel01")->IsVisible(), 0) << "the level shows the selection panels";
    app.reset();
    // The index and serial globals are set back to -1 so later tests do not find panels this test
    // declared.
    g_gamePanel01Index = g_gamePanel02Index = -1;
    g_tutorButton01Serial = g_tutorButton03Serial = g_tutorPanel01Serial = g_tutorPanel01Button01Serial = -1;
    os::SetTickHook(nullptr);
}

}  // namespace
