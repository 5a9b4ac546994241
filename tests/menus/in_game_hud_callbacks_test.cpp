// The running game's panel callbacks over the declared panels, a game object and its level.
#include "menus/in_game_hud_callbacks.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/game_data.h"
#include "game/game_panel_ids.h"
#include "game/game_shell_test_support.h"
#include "game/object_type.h"
#include "game/shell_level.h"
#include "gui/gui_menu_button.h"
#include "level/street_test_support.h"
#include "loader/declaration_fixture.h"
#include "loader/panels/control_declaration.h"
#include "loader/panels/game_panel_declarations.h"
#include "world/tutorial_queue.h"

namespace {

namespace names = game_panel;

// Declares both game panels over a game built with the shell's recording screen and level
// constructors. The catalog holds one object type of category 1: one by one in size, with one
// service slot, stock 10 and price 100.
class HudCallbacksTest : public services_test::DeclarationFixture {
protected:
    void SetUp() override {
        DeclarationFixture::SetUp();
        SetScreenConstructor(shell_test::ConstructRecordingScreen);
        SetLevelConstructor(shell_test::ConstructRecordingLevel);
        GetServices().gameData = &data_;
        auto type = std::make_unique<ObjectType>();
        type->category_ = 1;
        type->width_ = type->depth_ = 1;
        type->serviceSlots_ = 1;
        type->stockSize_ = 10;
        type->price_ = 100;
        data_.GetCatalog().objectTypes_.push_back(std::move(type));
        game_ = std::make_unique<Game>();
        game_->SetPlayerData(&players_);
        backend_.AddImageFile("menu_sel_button05.bmp", 40, 30);
        ControlDeclaration d;
        DeclareGamePanel02(d);
        DeclareGamePanel01(d);
    }
    // The game goes while the services still hold the game data. Then the hooks and the global
    // panel indices are reset, so the next test declares from scratch.
    void TearDown() override {
        game_.reset();
        GetServices().gameData = nullptr;
        SetScreenConstructor(nullptr);
        SetLevelConstructor(nullptr);
        g_gamePanel01Index = g_gamePanel02Index = -1;
        DeclarationFixture::TearDown();
    }

    // A running level with one device on a small street, selected.
    Level& StartLevel() {
        game_->StartLevel();
        Level& level = *RunningLevel();
        LayOutStreet(level, {"...", "..."});
        level.SetSelectedDevice(PlaceDevice(level, 0, 0, 0, 1, 1)->id_);
        return level;
    }
    // Puts a tutorial step of the given kind at the head and updates it, at most 20 times, until
    // its text shows; the callbacks are then checked against that pending step.
    void Refuse(Level& level, int32_t kind) {
        auto step = std::make_unique<TutorialStep>();
        step->kind = kind;
        step->SetText("Wait");
        level.GetTutorial().AddStep(std::move(step));
        level.GetTutorial().BeginHeadStep();
        for (int i = 0; i < 20 && !level.GetTutorial().IsTextShown(); ++i) level.GetTutorial().Update(1.0f);
    }
    GuiMenuButton* Button(const char* name) { return dynamic_cast<GuiMenuButton*>(gui_.FindByName(name)); }
    bool ScreenOpen(int32_t id) const { return game_->FindScreen(id) != nullptr; }

    GameData data_;
    PlayerData players_;
    std::unique_ptr<Game> game_;
};

using Callback = int32_t (*)(GuiControl*, int32_t, int32_t, int32_t);
// All twelve callbacks, for the test that runs each of them with no level.
constexpr Callback kAll[] = {OnDevicePanelClose,  OnDevicePanelSell, OnDevicePanelInfo, OnDevicePanelMove,
                             OnDevicePanelAction, OnDevicePanelPrev, OnDevicePanelNext, OnCustomerPanelClose,
                             OnCustomerPanelInfo, OnTutorContinue,   OnHintsOff,        OnHintsOn};

TEST_F(HudCallbacksTest, WithoutARunningLevelNothingHappens) {
    // Each returns 0 with a null control and opens no screen.
    for (Callback callback : kAll) EXPECT_EQ(callback(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(game_->GetScreenCount(), 0);
    EXPECT_EQ(RunningLevel(), nullptr);
}

TEST_F(HudCallbacksTest, ARefusedCloseChangesNothingButTheGlowGoes) {
    Level& level = StartLevel();
    const int32_t selected = level.GetSelectedDeviceId();
    // A step of kind 17 is pending, so close, sell and info below are all turned away.
    Refuse(level, 17);
    GuiMenuButton* close = Button(names::kDeviceClose);
    ASSERT_NE(close, nullptr);
    // The panel is shown so that the mouse move reaches the button and arms its tooltip.
    gui_.GetTopLevel(g_gamePanel01Index)->SetVisible(1);
    gui_.FindByName(names::kDevicePanel)->SetVisible(1);
    close->InitDeviceObjects();
    close->OnMouseMove(close->GetAbsX() + 5, close->GetAbsY() + 5);
    ASSERT_EQ(close->IsTooltipArmed(), 1) << "the mouse rests on the button";

    // The refused close still clears the armed tooltip and its fade, though the selection stays.
    EXPECT_EQ(OnDevicePanelClose(close, 0, 0, 0), 0);
    EXPECT_EQ(level.GetSelectedDeviceId(), selected);
    EXPECT_EQ(close->IsTooltipArmed(), 0);
    EXPECT_FLOAT_EQ(close->GetTooltipFade(), 0.0f);

    // Sell and info are refused too: the device remains and screen 27 does not open.
    OnDevicePanelSell(Button(names::kDeviceSell), 0, 0, 0);
    EXPECT_EQ(level.GetDeviceCount(), 1);
    OnDevicePanelInfo(Button(names::kDeviceInfo), 0, 0, 0);
    EXPECT_FALSE(ScreenOpen(27));
}

TEST_F(HudCallbacksTest, InfoOpensTheInfoScreenAndCloseDeselects) {
    Level& level = StartLevel();
    // With no pending step, info opens screen 27, and close then clears the selection to -1 and
    // hides the device panel.
    OnDevicePanelInfo(Button(names::kDeviceInfo), 0, 0, 0);
    EXPECT_TRUE(ScreenOpen(27));
    OnDevicePanelClose(Button(names::kDeviceClose), 0, 0, 0);
    EXPECT_EQ(level.GetSelectedDeviceId(), -1);
    EXPECT_EQ(gui_.FindByName(names::kDevicePanel)->IsVisible(), 0);
}

TEST_F(HudCallbacksTest, HintsSwitchTheLevelAndTheCurrentPlayer) {
    Level& level = StartLevel();
    OnHintsOff(Button(names::kTutorButton01), 0, 0, 0);
    // With no player the level still switches. With Ann current, each call also sets her hints_,
    // and the control passed, a button or null, makes no difference.
    EXPECT_EQ(level.GetHintsSwitching(), 1) << "no player: the level still switches";
    players_.SelectPlayer(players_.AddPlayer("Ann"));
    OnHintsOff(nullptr, 0, 0, 0);
    EXPECT_EQ(players_.GetCurrentPlayer()->hints_, 0);
    OnHintsOn(Button(names::kTutorPanel01Button01), 0, 0, 0);
    EXPECT_EQ(players_.GetCurrentPlayer()->hints_, 1);
    EXPECT_EQ(level.GetHintsSwitching(), 2);
}

}  // namespace
