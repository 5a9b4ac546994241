/*
 * Drives the game object's screen stack through the recording screens and level of the shared
 * fixture and checks the results in the shared log. The factory test walks every id from -1 to 40
 * and checks which ones make a screen and which opening cue each one plays. The parameterised
 * next-action cases close a screen with a code, run one frame and compare the resulting stack. The
 * frame tests cover updates, deletions, hover refresh and the level's tool state. The cover cases
 * check which layers Render draws under opaque screens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/stored_sprite_ids.h"
#include "game_shell_test_support.h"

namespace shell_test {
namespace {

using ScreensTest = GameFixture;

// ---- The factory ----

TEST_F(ScreensTest, FactoryOpensTheKnownIdsWithTheirCues) {
    // Opening cue expected for each id that plays one; an id that makes a screen but is absent
    // here must play nothing.
    const std::map<int32_t, int32_t> cues = {{6, 46},  {7, 42},  {8, 43},  {9, 44},  {10, 63}, {11, 44},
                                             {12, 44}, {13, 47}, {14, 46}, {17, 46}, {18, 47}, {19, 47},
                                             {23, 46}, {27, 46}, {28, 46}, {29, 46}, {30, 47}, {31, 46},
                                             {32, 42}, {33, 46}, {34, 46}, {35, 42}, {38, 47}, {39, 46}};
    // Used only in a failure message; the silent ids are found by being absent from the cue table.
    const std::vector<int32_t> silent = {1, 3, 24, 25, 26, 36, 37};
    // Ids for which PushScreen returns null and leaves the stack and the cues unchanged.
    const std::vector<int32_t> nothing = {-1, 0, 2, 4, 5, 15, 16, 20, 21, 22, 40};
    for (int32_t id = -1; id <= 40; ++id) {
        SCOPED_TRACE("screen " + std::to_string(id));
        // Drains the cues left by earlier iterations so that each id sees only its own.
        World().TakeCues();
        const int32_t before = game_->GetScreenCount();
        ShellScreen* screen = game_->PushScreen(id, nullptr);
        // Every id outside the nothing list must produce a screen, including the silent ones.
        const bool creates = std::find(nothing.begin(), nothing.end(), id) == nothing.end();
        ASSERT_EQ(screen != nullptr, creates);
        EXPECT_EQ(game_->GetScreenCount(), before + (creates ? 1 : 0));
        const std::vector<PlayedCue> played = World().TakeCues();
        if (!creates) {
            EXPECT_TRUE(played.empty());
            continue;
        }
        EXPECT_EQ(screen->GetScreenId(), id);
        // A new screen always goes on top, at index count - 1.
        EXPECT_EQ(game_->GetScreen(game_->GetScreenCount() - 1), screen);
        auto cue = cues.find(id);
        if (cue == cues.end()) {
            EXPECT_TRUE(played.empty()) << "silent screens: " << silent.size();
            continue;
        }
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].cue, cue->second);
        // Opening cues sound at the screen's centre, with their own loop setting (none here).
        EXPECT_EQ(played[0].x, 400.0f);
        EXPECT_EQ(played[0].y, 300.0f);
        EXPECT_EQ(played[0].z, 0.0f);
        EXPECT_FALSE(played[0].looping);
    }
}

// Checks that a screen for a known id starts out opening and that pushing it stops a looping sound
// already playing.
TEST_F(ScreensTest, PlainScreensCarryTheirIdUntilTheMenusArrive) {
    MenuPanel::Register();
    const int32_t looping = World().StartLoopingSound();
    ASSERT_TRUE(World().IsPlaying(looping));
    ShellScreen* screen = game_->PushScreen(kScreenWinLevelLast, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetScreenId(), kScreenWinLevelLast);
    EXPECT_EQ(screen->GetState(), kMenuOpening);
    EXPECT_FALSE(World().IsPlaying(looping)) << "a new menu screen stops the looping sounds";
}

// With main menu twice on the stack, the upper copy is found.
TEST_F(ScreensTest, FindScreenTakesTheTopmostAndInsertPlacesByPosition) {
    game_->PushScreen(kScreenMainMenu, nullptr);
    game_->PushScreen(kScreenOptions, nullptr);
    ShellScreen* upper = game_->PushScreen(kScreenMainMenu, nullptr);
    EXPECT_EQ(game_->FindScreen(kScreenMainMenu), upper);
    EXPECT_EQ(game_->FindScreen(kScreenMap), nullptr);

    // Traced from the stack 1, 23, 1: map at 0 gives 3, 1, 23, 1; info at 2 gives 3, 1, 27, 23, 1;
    // positions 99 and -3 both go on top, appending 37 and then 25.
    game_->InsertScreen(0, kScreenMap, nullptr);
    game_->InsertScreen(2, kScreenInfo, nullptr);
    game_->InsertScreen(99, kScreenIntro, nullptr);
    game_->InsertScreen(-3, kScreenHallOfFame, nullptr);
    EXPECT_EQ(StackIds(), (std::vector<int32_t>{3, 1, 27, 23, 1, 37, 25}));
    // Id 22 is in the factory's nothing list, so an insert makes no screen and returns null.
    EXPECT_EQ(game_->InsertScreen(0, 22, nullptr), nullptr);
}

// ---- Next-action codes ----

struct ActionCase {
    const char* name;
    // Players added before the screens are pushed; zero leaves the game without a player profile.
    int32_t players;
    // Starts a level before any screen is pushed.
    bool levelFirst;
    std::vector<int32_t> below;  // screens under the closing one
    int32_t closing;             // id of the screen that closes
    // Next-action code handed to Close on the closing screen.
    int32_t code;
    std::vector<int32_t> after;  // the stack after one frame
    int32_t levelsMade;          // levels created by the frame
    int32_t flagOnMainMenu;      // create-player-on-open of screen 1 afterwards, -1: no screen 1
    int32_t closingTarget = 0;   // a screen the code closes, 0 none
    // Next action the closed target must carry once the code has closed it.
    int32_t targetCode = 0;
};

// Makes gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

class NextActionTest : public GameFixture, public testing::WithParamInterface<ActionCase> {};

// Pushes the screens below, pushes the closing screen on top and closes it with the code, then
// clears the log so that one frame shows only what the code caused.
TEST_P(NextActionTest, ActsOnTheCodeOfTheClosedScreen) {
    const ActionCase& c = GetParam();
    AddPlayers(c.players);
    if (c.levelFirst) game_->StartLevel();
    for (int32_t id : c.below) game_->PushScreen(id, nullptr);
    game_->PushScreen(c.closing, nullptr)->Close(c.code);
    Log().clear();

    game_->FrameMove(100, nullptr);
    EXPECT_EQ(StackIds(), c.after);
    EXPECT_EQ(static_cast<int32_t>(LogWith("level new").size()), c.levelsMade);
    // The closed screen is deleted exactly once within the same frame.
    EXPECT_EQ(LogWith("delete " + std::to_string(c.closing)).size(), 1u);
    ShellScreen* menu = game_->FindScreen(kScreenMainMenu);
    // -1 stands for no main menu on the stack, keeping it apart from the flag values 0 and 1.
    EXPECT_EQ(menu ? menu->GetCreatePlayerOnOpen() : -1, c.flagOnMainMenu);
    if (c.closingTarget) {
        ShellScreen* target = game_->FindScreen(c.closingTarget);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->GetState(), kMenuClosing);
        EXPECT_EQ(target->GetNextAction(), c.targetCode);
    }
}

// Example: main_menu_without_profile closes screen 23 with code 4 and no players, leaving main
// menu 1 with create-player 17 above it; with one player only 1 remains. Code 11 with one player
// leaves the flag at 1 instead of pushing 17.
INSTANTIATE_TEST_SUITE_P(
    Codes, NextActionTest,
    testing::Values(ActionCase{"intro", 1, false, {}, 1, 1, {37}, 0, -1},
                    ActionCase{"map", 1, false, {}, 6, 2, {3}, 0, -1},
                    ActionCase{"code_3_does_nothing", 1, false, {}, 23, 3, {}, 0, -1},
                    ActionCase{"main_menu_with_profile", 1, false, {}, 23, 4, {1}, 0, 0},
                    ActionCase{"main_menu_without_profile", 0, false, {}, 23, 4, {1, 17}, 0, 0},
                    ActionCase{"close_map_to_start", 1, false, {3}, 28, 5, {3}, 0, -1, 3, 6},
                    ActionCase{"start_from_map", 1, false, {}, 3, 6, {}, 1, -1},
                    ActionCase{"start_from_free_play", 1, false, {}, 26, 6, {}, 1, -1},
                    ActionCase{"start_needs_map_or_free_play", 1, false, {}, 28, 6, {}, 0, -1},
                    ActionCase{"start_keeps_a_running_level", 1, true, {}, 3, 6, {}, 0, -1},
                    ActionCase{"play_screen_of_the_level", 1, true, {}, 7, 7, {28}, 0, -1},
                    ActionCase{"play_screen_needs_a_level", 1, false, {}, 7, 7, {}, 0, -1},
                    ActionCase{"free_play_menu", 1, false, {}, 1, 8, {26}, 0, -1},
                    ActionCase{"continue_free_shop", 1, false, {26}, 38, 9, {26}, 0, -1, 26, 6},
                    ActionCase{"new_free_shop", 1, false, {26}, 38, 10, {26}, 0, -1, 26, 6},
                    ActionCase{"main_menu_asks_for_player_later", 1, false, {}, 10, 11, {1}, 0, 1},
                    ActionCase{"main_menu_asks_for_player_now", 0, false, {}, 10, 11, {1, 17}, 0, 0},
                    ActionCase{"campaign_won", 1, false, {}, 9, 12, {10}, 0, -1},
                    ActionCase{"won_back_to_menu", 1, false, {10}, 39, 13, {10}, 0, -1, 10, 4},
                    ActionCase{"won_to_new_player", 1, false, {10}, 39, 14, {10}, 0, -1, 10, 11},
                    ActionCase{"closing_a_missing_screen", 1, false, {}, 39, 14, {}, 0, -1},
                    ActionCase{"unknown_code", 1, false, {}, 23, 99, {}, 0, -1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- The frame update ----

TEST_F(ScreensTest, TwoScreensClosingInOneFrameAreHandledBottomFirst) {
    // Both screens close in the same frame: map with the intro code and options with the free-play
    // menu code.
    game_->PushScreen(kScreenMap, nullptr)->Close(kActionIntro);
    game_->PushScreen(kScreenOptions, nullptr)->Close(kActionFreePlayMenu);
    Log().clear();
    game_->FrameMove(50, nullptr);
    EXPECT_EQ(StackIds(), (std::vector<int32_t>{kScreenIntro, kScreenFreePlay}));
    // The two closing screens are updated first, and the screens their codes open are updated in
    // the same frame at the same time.
    EXPECT_EQ(LogWith("update"), (std::vector<std::string>{"update 3 at 50", "update 23 at 50",
                                                           "update 37 at 50", "update 26 at 50"}));
    EXPECT_EQ(LogWith("delete"), (std::vector<std::string>{"delete 3", "delete 23"}));
}

TEST_F(ScreensTest, HoverIsRefreshedBelowTheClosedScreen) {
    // Cursor at 30, 40 while the game's last mouse position is 10, 10, so the refresh carries the
    // deltas 20 and 30.
    World().cursor.SetPosition(30, 40);
    game_->OnMouseMove(10, 10);
    // A closed bottom screen: the refresh goes through the game's own mouse move to the new top.
    game_->PushScreen(kScreenMainMenu, nullptr)->Close(0);
    game_->PushScreen(kScreenOptions, nullptr);
    game_->PushScreen(kScreenInfo, nullptr);
    Log().clear();
    game_->FrameMove(10, nullptr);
    // Only the new top screen 27 hears the move; the options screen under it does not.
    EXPECT_EQ(LogWith("27 mouse move"), std::vector<std::string>{"27 mouse move 30 40 20 30"});
    EXPECT_TRUE(LogWith("23 mouse move").empty());
    EXPECT_EQ(game_->GetLastMouseX(), 30);

    // A closed upper screen: the screen directly below it is told, without movement.
    game_->GetScreen(0)->Close(0);
    Log().clear();
    game_->FrameMove(20, nullptr);
    // The deltas are zero because the last mouse position was already updated to 30, 40 by the
    // first frame.
    EXPECT_EQ(LogWith("27 mouse move"), std::vector<std::string>{"27 mouse move 30 40 0 0"});
}

// Checks that idle loading screen 36 is the only one updated: the closed options screen above it
// stays on the stack, yet Render still draws all three screens bottom to top.
TEST_F(ScreensTest, IdleLoadingScreenIsTheOnlyOneUpdatedButAllAreDrawn) {
    game_->PushScreen(kScreenMainMenu, nullptr);
    game_->PushScreen(kScreenIdleLoading, nullptr);
    game_->PushScreen(kScreenOptions, nullptr)->Close(0);
    Log().clear();
    game_->FrameMove(10, nullptr);
    game_->Render(10, nullptr);
    EXPECT_EQ(LogWith("update"), std::vector<std::string>{"update 36 at 10"});
    EXPECT_EQ(StackIds(), (std::vector<int32_t>{1, 36, 23}));
    EXPECT_EQ(LogWith("render"),
              (std::vector<std::string>{"render 1 at 10", "render 36 at 10", "render 23 at 10"}));
}

// Checks that the level's tool state is saved when the first screen opens over it and restored
// only when the last one closes.
TEST_F(ScreensTest, ToolStateIsSavedByTheFirstScreenAndRestoredWhenTheLastCloses) {
    game_->StartLevel();
    Log().clear();
    game_->PushScreen(kScreenOptions, nullptr);
    game_->PushScreen(kScreenCreatePlayer, nullptr);
    // Only the first push saves tools, but each push sends the level a move to -1000, -1000 with
    // zero deltas.
    EXPECT_EQ(LogWith("level"),
              (std::vector<std::string>{"level save tools", "level mouse move -1000 -1000 0 0",
                                        "level mouse move -1000 -1000 0 0"}));
    Log().clear();
    game_->FindScreen(kScreenCreatePlayer)->Close(0);
    game_->FrameMove(10, nullptr);
    // One screen is still open, so the tools stay saved.
    EXPECT_TRUE(LogWith("level restore").empty());
    game_->FindScreen(kScreenOptions)->Close(0);
    game_->FrameMove(20, nullptr);
    EXPECT_EQ(LogWith("level restore").size(), 1u);
    EXPECT_EQ(game_->GetScreenCount(), 0);
}

// A second StartLevel reuses the existing level and starts it again without making another one.
TEST_F(ScreensTest, StartLevelMakesOneLevelAndStartsItAgain) {
    game_->StartLevel();
    game_->StartLevel();
    EXPECT_EQ(Log(), (std::vector<std::string>{"level new", "level start", "level start"}));
    EXPECT_EQ(game_->DeleteLevel(), 0);
    EXPECT_EQ(game_->GetLevel(), nullptr);
    // With the constructor returning null, StartLevel still reports 0 but leaves no level.
    g_makeLevels = false;
    EXPECT_EQ(game_->StartLevel(), 0);
    EXPECT_EQ(game_->GetLevel(), nullptr);
}

// ---- Drawing: the opaque cover ----

struct ScreenLook {
    int32_t id;
    // Value handed to SetOpaque; 1 makes the screen hide what lies below.
    int32_t opaque;
    // Value handed to SetState; going by the case names, 0 is fading in, 1 is open and 2 is fading
    // out.
    int32_t state;
};

struct CoverCase {
    const char* name;
    bool level;
    std::vector<ScreenLook> stack;
    std::vector<std::string> drawn;  // renders of the level and the screens, in order
    // Number of textured quads drawn for the background picture, 0 or 1.
    size_t backgroundQuads;
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class CoverTest : public GameFixture, public testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, OpenOpaqueScreensHideWhatLiesBelow) {
    const CoverCase& c = GetParam();
    // The global background texture is changed for the test and put back after Render, before any
    // assertion can return early.
    const int32_t savedBackground = g_backgroundTexture;
    World().AddPicture("other.png", 8, 8);
    World().AddPicture("back.png", 800, 600);
    g_backgroundTexture = 1;
    // A dummy int stands behind the device pointer, so Render receives a pointer that is not null.
    int device = 0;
    if (c.level) game_->StartLevel();
    for (const ScreenLook& look : c.stack) {
        ShellScreen* screen = game_->PushScreen(look.id, nullptr);
        screen->SetOpaque(look.opaque);
        screen->SetState(look.state);
    }
    Log().clear();
    game_->Render(70, reinterpret_cast<IDirect3DDevice8*>(&device));
    g_backgroundTexture = savedBackground;
    std::vector<std::string> drawn = LogWith("render");
    // Moves the level's render entries in front of the screen renders, since the level is drawn
    // under every screen.
    for (const std::string& e : LogWith("level render")) drawn.insert(drawn.begin(), e);
    EXPECT_EQ(drawn, c.drawn);
    const std::vector<TexturedQuad> quads = World().Quads();
    ASSERT_EQ(quads.size(), c.backgroundQuads);
    if (c.backgroundQuads) {
        const TexturedQuad& q = quads[0];
        EXPECT_EQ(q.texture, World().textures.GetD3DTexture(1));
        EXPECT_EQ(q.stateBlock, 1);
        // The quad spans 800 by 600 pixels shifted by half a pixel: -0.5 to 799.5 and 599.5.
        EXPECT_EQ(q.vertices[0].x, -0.5f);
        EXPECT_EQ(q.vertices[3].x, 799.5f);
        EXPECT_EQ(q.vertices[3].y, 599.5f);
        EXPECT_EQ(q.vertices[0].colour, 0xFFFFFFFFu);
    }
}

// Only open opaque screens cover what lies below: in two_open_opaque_screens_only_upper the level
// background and screen 1 are hidden by open opaque screen 3. An opaque screen that is fading in
// or out covers nothing, so the level or background under it is still drawn.
INSTANTIATE_TEST_SUITE_P(
    Render, CoverTest,
    testing::Values(
        CoverCase{"background_without_level", false, {}, {}, 1},
        CoverCase{"level_under_a_window", true, {{23, 0, 1}}, {"level render at 70", "render 23 at 70"}, 0},
        CoverCase{"two_open_opaque_screens_only_upper",
                  false,
                  {{1, 1, 1}, {3, 1, 1}, {17, 0, 0}},
                  {"render 3 at 70", "render 17 at 70"},
                  0},
        CoverCase{"opaque_fading_in_covers_nothing",
                  true,
                  {{1, 0, 1}, {3, 1, 0}},
                  {"level render at 70", "render 1 at 70", "render 3 at 70"},
                  0},
        CoverCase{"opaque_fading_out_covers_nothing", false, {{3, 1, 2}}, {"render 3 at 70"}, 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace shell_test
