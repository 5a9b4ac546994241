/*
 * Tests the game object's own services: a pause clock that leaves paused spans out of the game
 * time handed to screens and level, the single global instance, clean-up, the device hooks, data
 * loading and the centring of the player's name on the main menu. Each test runs on the shared
 * fixture, whose hand-set application clock drives PushPause and PopPause.
 */
#include "game/game.h"

#include <gtest/gtest.h>

#include "data_test_support.h"
#include "game/level_lists.h"
#include "game_shell_test_support.h"
#include "gui/gui_control.h"
#include "gui/gui_control_desc.h"

namespace shell_test {
namespace {

// ---- The game clock ----

struct ClockStep {
    // True calls PushPause, false calls PopPause.
    bool push;
    uint32_t at;
    // Pause depth the call must return, and the depth read back after it.
    int32_t depth;  // depth the call returns
};

struct ClockCase {
    const char* name;
    std::vector<ClockStep> steps;
    std::vector<std::pair<uint32_t, uint32_t>> gameTimes;  // application time -> game time
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class GameClockTest : public GameFixture, public testing::WithParamInterface<ClockCase> {};

// Sets the application clock before each push or pop, then asks for the game time at later
// application times.
TEST_P(GameClockTest, GameTimeLeavesOutPausedSpans) {
    for (const ClockStep& step : GetParam().steps) {
        SetTime(step.at);
        EXPECT_EQ(step.push ? game_->PushPause() : game_->PopPause(), step.depth) << "at " << step.at;
        EXPECT_EQ(game_->GetPauseDepth(), step.depth);
    }
    for (auto [now, expected] : GetParam().gameTimes)
        EXPECT_EQ(game_->GetGameTime(now), expected) << "at " << now;
}

// Nested case: the pause lasts from the outer push at 1000 to the last pop at 3000, 2000 ms, so
// 3500 maps to 1500. Two pauses in a row lose 200 plus 100 ms, so 2000 maps to 1700. While paused,
// the game time stays at the moment of the pause.
INSTANTIATE_TEST_SUITE_P(
    Pauses, GameClockTest,
    testing::Values(
        ClockCase{"nested_pauses_resume_where_they_stopped",
                  {{true, 1000, 1}, {true, 1500, 2}, {false, 2000, 1}, {false, 3000, 0}},
                  {{3500, 1500}, {3001, 1001}}},
        ClockCase{"pop_at_depth_zero_changes_nothing", {{false, 500, 0}, {false, 700, 0}}, {{800, 800}}},
        ClockCase{"paused_frames_see_one_time", {{true, 1000, 1}}, {{1200, 1000}, {5000, 1000}}},
        ClockCase{"two_pauses_in_a_row_add_up",
                  {{true, 100, 1}, {false, 300, 0}, {true, 1000, 1}, {false, 1100, 0}},
                  {{2000, 1700}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

using GameTest = GameFixture;

// A 600 ms pause between 1000 and 1600 makes the frame at 2000 hand 1400 to the screen update, the
// level update and the render.
TEST_F(GameTest, FrameCallsHandTheGameTimeToScreensAndLevel) {
    game_->PushScreen(kScreenOptions, nullptr);
    game_->StartLevel();
    SetTime(1000);
    game_->PushPause();
    SetTime(1600);
    game_->PopPause();
    Log().clear();
    game_->FrameMove(2000, nullptr);
    game_->Render(2000, nullptr);
    EXPECT_EQ(LogWith("update"), std::vector<std::string>{"update 23 at 1400"});
    EXPECT_EQ(LogWith("level update"), std::vector<std::string>{"level update at 1400"});
    EXPECT_EQ(LogWith("render"), std::vector<std::string>{"render 23 at 1400"});
}

// ---- Construction and clean-up ----

TEST_F(GameTest, OnlyTheFirstGameBecomesTheGlobalOne) {
    {
        // A second Game leaves g_game pointing at the first one, even after the second is
        // destroyed.
        Game second;
        EXPECT_EQ(g_game, game_.get());
    }
    EXPECT_EQ(g_game, game_.get());
    game_.reset();
    EXPECT_EQ(g_game, nullptr);
}

// The 300 ms pause from 100 to 400 is counted; the pause pushed again at 400 is still open when
// Cleanup runs.
TEST_F(GameTest, CleanupEmptiesScreensAndLevelButKeepsThePausedTotal) {
    game_->PushScreen(kScreenMainMenu, nullptr);
    game_->PushScreen(kScreenCreatePlayer, nullptr);
    game_->StartLevel();
    SetTime(100);
    game_->PushPause();
    SetTime(400);
    game_->PopPause();
    game_->PushPause();
    game_->SetNameLayoutPending(1);
    game_->PressHotkey(3);
    Log().clear();

    EXPECT_EQ(game_->Cleanup(), 0);
    // Screens are deleted bottom to top before the level.
    EXPECT_EQ(Log(), (std::vector<std::string>{"delete 1", "delete 17", "level delete"}));
    EXPECT_EQ(game_->GetScreenCount(), 0);
    EXPECT_EQ(game_->GetLevel(), nullptr);
    EXPECT_EQ(game_->GetPauseDepth(), 0);
    EXPECT_EQ(game_->GetNameLayoutPending(), 0);
    EXPECT_EQ(game_->IsDataLoaded(), 0);
    EXPECT_EQ(game_->GetHotkey(3).pressed, 0u);
    // The open pause is dropped without adding to the total, so 1000 minus the finished 300 gives
    // 700.
    EXPECT_EQ(game_->GetGameTime(1000), 700u);
    // A second clean-up finds everything empty.
    EXPECT_EQ(game_->Cleanup(), 0);
}

TEST_F(GameTest, DeviceHooksSucceed) {
    EXPECT_EQ(game_->OneTimeInit(), 0);
    EXPECT_EQ(game_->InvalidateDeviceObjects(), 0);
    EXPECT_EQ(game_->RestoreDeviceObjects(), 0);
    EXPECT_EQ(game_->FrameEnd(5, nullptr), 0);
    EXPECT_EQ(game_->ResetFrameClock(), 0);
}

// ---- Data loading ----

TEST_F(GameTest, LoadDataShowsThePressAnyKeyScreenOpenAtOnce) {
    game_->PushScreen(kScreenMainMenu, nullptr);
    Log().clear();
    EXPECT_EQ(game_->LoadData(), 0);
    EXPECT_EQ(game_->IsDataLoaded(), 1);
    ASSERT_EQ(StackIds(), std::vector<int32_t>{kScreenAfterLoading});
    EXPECT_EQ(game_->GetScreen(0)->GetState(), kMenuOpen);
    EXPECT_EQ(game_->GetScreen(0)->GetAlpha(), 1.0f);
    EXPECT_EQ(Log(), std::vector<std::string>{"delete 1"});
}

// The served level list has two names, replacing the stale one, and the game's Cleanup empties the
// holder again.
TEST_F(GameTest, LoadDataRunsTheGameStepsInsideTheDataHolder) {
    DataScope scope;
    scope.ServeFiles({{"level_list.dat", WriteTextListFile({"one", "two"})}});
    scope.data.SetCampaignLayoutNames({"stale"});
    game_->SetGameData(&scope.data);
    game_->PushScreen(kScreenMainMenu, nullptr);
    Log().clear();
    EXPECT_EQ(game_->LoadData(), 0);
    EXPECT_EQ(Log(), std::vector<std::string>{"delete 1"}) << "the game's own clean-up ran";
    EXPECT_EQ(StackIds(), std::vector<int32_t>{kScreenAfterLoading});
    EXPECT_EQ(game_->IsDataLoaded(), 1);
    EXPECT_EQ(scope.data.GetCampaignLevelCount(), 2) << "the data holder read its lists";
    game_->Cleanup();
    EXPECT_EQ(scope.data.GetCampaignLevelCount(), 0) << "the game's clean-up empties the data";
    // Detaches the data holder before the scope that owns it is destroyed.
    game_->SetGameData(nullptr);
}

// ---- The player's name on the main menu ----

struct NameLayoutCase {
    const char* name;
    const char* player;  // null: no current player
    bool withPanel;
    bool withNameLabel;
    std::string shownName;  // text of NameLabel01 afterwards
    // Label03 starts with x -1, so -1 here means the layout did not move it.
    int32_t labelX;         // x of Label03 afterwards (-1: untouched)
    int32_t nameX;
};

void PrintTo(const NameLayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class NameLayoutTest : public GameFixture, public testing::WithParamInterface<NameLayoutCase> {};

// With font 3 seven pixels wide, "Player: " measures 56 and "Ann" 21; the pair is centred on 800
// pixels and the name follows the label.
TEST_P(NameLayoutTest, CentresTheLabelPair) {
    const NameLayoutCase& c = GetParam();
    // Fonts 0 to 2 are one pixel wide a character; the names are laid out in font 3, seven wide.
    for (int font = 0; font < 3; ++font) World().AddFixedFont(1);
    World().AddFixedFont(7);
    GuiControlDesc d("MainMenuPanel01");
    // If the panel is never handed to the GUI, this owner deletes it along with its children.
    auto panel = std::make_unique<GuiControl>(&d);
    d.Reset("Label03");
    d.x = -1;
    d.text = "Player: ";  // 56 pixels
    auto* label = new GuiControl(&d);
    panel->AddChild(label);
    d.Reset("NameLabel01");
    d.x = -1;
    d.text = "old";
    // The name label is kept by this owner unless the case adds it to the panel, so its text and x
    // can be read in every case.
    auto nameLabelOwned = std::make_unique<GuiControl>(&d);
    GuiControl* nameLabel = nameLabelOwned.get();
    if (c.withNameLabel) panel->AddChild(nameLabelOwned.release());
    if (c.withPanel) World().gui.AddTopLevel(panel.release());
    if (c.player) players_.SelectPlayer(players_.AddPlayer(c.player));
    // Text 0 supplies the name shown when there is no current player.
    World().SetTexts({{0, "Guest"}});
    game_->SetNameLayoutPending(1);

    game_->FrameMove(10, nullptr);
    // The pending flag is cleared by the frame in every case, even when no panel or label is
    // found.
    EXPECT_EQ(game_->GetNameLayoutPending(), 0);
    EXPECT_STREQ(nameLabel->GetText(), c.shownName.c_str());
    EXPECT_EQ(label->GetX(), c.labelX);
    EXPECT_EQ(nameLabel->GetX(), c.nameX);
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, NameLayoutTest,
    testing::Values(
        // (800 - (56 + 21)) / 2 = 361.5; the name starts at 417.5.
        NameLayoutCase{"current_player", "Ann", true, true, "Ann", 361, 417},
        // Text 0 stands in: (800 - (56 + 35)) / 2 = 354.5.
        NameLayoutCase{"no_player_shows_text_zero", nullptr, true, true, "Guest", 354, 410},
        NameLayoutCase{"no_panel_only_clears_the_flag", "Ann", false, true, "old", -1, -1},
        NameLayoutCase{"no_name_label", "Ann", true, false, "old", -1, -1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace shell_test
