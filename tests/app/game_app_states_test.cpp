/*
 * Drives GameApp::SetState and StepState without a device, using three group panels, a
 * RecordingGame and a fake clock. SetState shows only the panel registered for the new state and
 * centres the panels for states 1 and 3. It also reports each change to the music hook. On entry,
 * state 3 clears g_reloadStage and state 6 gives back one game pause. A change also closes the
 * open modal panel. StepState turns elapsed time into a frame scale capped at 1.5.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "game/options_record.h"
#include "app/reloader.h"
#include "recording_game.h"
#include "gui/gui_control_desc.h"
#include "gui/gui_manager.h"
#include "gui/gui_panel.h"
#include "platform/os.h"

namespace {

// An application with a group panel for states 1, 3 and 6, a fake game and a fake clock; no device.
class AppStatesTest : public ::testing::Test {
protected:
    // Each panel is 200 x 100 at (7, 9). Centring on the 800 x 600 window gives x = (800 - 200) /
    // 2 = 300 and y = (600 - 100) / 2 = 250.
    void SetUp() override {
        os::SetTickHook([this] { return tick_; });
        app_ = std::make_unique<GameApp>();
        app_->SetGame(&game_.game);
        app_->Hooks().musicStateChange = [this](int from, int to) {
            music_.push_back(std::to_string(from) + ">" + std::to_string(to));
        };
        for (int state : {1, 3, 6}) {
            GuiControlDesc desc;
            desc.Reset(names_[panels_.size()]);
            desc.width = 200;
            desc.height = 100;
            desc.x = 7;
            desc.y = 9;
            auto* panel = new GuiPanel(&desc);
            const int index = app_->GetGuiManager().AddTopLevel(panel);
            app_->AddStatePanel(state, index);
            panels_.push_back(panel);
        }
    }
    void TearDown() override {
        app_.reset();
        os::SetTickHook(nullptr);
        // g_reloadStage is global and a test sets it, so it is reset here.
        g_reloadStage = 0;
    }

    uint32_t tick_ = 9000;
    RecordingGame game_;
    std::unique_ptr<GameApp> app_;
    std::vector<GuiControl*> panels_;
    std::vector<std::string> music_;
    const char* names_[3] = {"LoadingPanel01", "LoadingPanel02", "GamePanel01"};
};

TEST_F(AppStatesTest, EachStateShowsItsGroupCentredExceptTheRunningOne) {
    const struct {
        int state;
        int shown;  // index into panels_, -1 none
        int x, y;
    } cases[] = {{1, 0, 300, 250}, {3, 1, 300, 250}, {6, 2, 7, 9}, {2, -1, 0, 0}};
    for (const auto& c : cases) {
        app_->SetState(c.state);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panels_[i]->IsVisible(), i == c.shown ? 1 : 0) << "state " << c.state << " panel " << i;
        }
        if (c.shown >= 0) {
            EXPECT_EQ(panels_[c.shown]->GetX(), c.x) << "state " << c.state;
            EXPECT_EQ(panels_[c.shown]->GetY(), c.y) << "state " << c.state;
        }
    }
    EXPECT_EQ(music_, (std::vector<std::string>{"-1>1", "1>3", "3>6", "6>2"}));
    app_->SetState(-4);
    EXPECT_EQ(app_->GetState(), 2) << "a negative state does nothing";
}

TEST_F(AppStatesTest, EntryActionsResetTheReloaderAndGiveOneGamePauseBack) {
    g_reloadStage = 5;
    app_->SetState(3);
    EXPECT_EQ(g_reloadStage, 0);

    // Each entry into state 6 takes one pause off the game, and the depth does not go below zero.
    game_.SetPauseDepth(2);
    app_->SetState(6);
    EXPECT_EQ(game_.PauseDepth(), 1);
    app_->SetState(6);
    EXPECT_EQ(game_.PauseDepth(), 0);
    app_->SetState(6);
    EXPECT_EQ(game_.PauseDepth(), 0) << "no pause left to give back";
}

TEST_F(AppStatesTest, AStateChangeClosesTheModalPanel) {
    GuiControlDesc desc;
    desc.Reset("Modal01");
    auto* modal = new GuiModalPanel(&desc);
    app_->GetGuiManager().AddTopLevel(modal);
    modal->SetVisible(1);
    app_->GetGuiManager().SetModal(modal->GetSerial());
    ASSERT_EQ(app_->GetGuiManager().GetModalControl(), modal);
    app_->SetState(1);
    EXPECT_EQ(modal->IsVisible(), 0);
}

TEST_F(AppStatesTest, TheFirstStepAfterAChangeCoversNoTime) {
    app_->SetState(6);
    tick_ += 5;
    // After SetState, a 5 ms step gives 5 / 40 = 0.125. A later 105 ms step would be 2.6 frames,
    // but it is capped at 1.5.
    app_->StepState(app_->GetTime() + 5, nullptr);
    EXPECT_FLOAT_EQ(app_->GetFrameScale(), 5.0f / 40.0f);
    tick_ += 100;
    app_->StepState(app_->GetTime() + 105, nullptr);
    EXPECT_FLOAT_EQ(app_->GetFrameScale(), 1.5f) << "100 ms counts as 1.5 frames, not 2.5";
}

}  // namespace
