/*
 * Drives the front-end screens through the fixture's Game. Action codes passed to OnScreenClosed
 * push screens, and button callbacks and key presses change the player list, the options and the
 * stack. Settle and Step advance fades until closing screens leave. Most checks read the stack as
 * screen ids through StackIds, bottom first, and read controls by panel and child name, so most
 * tests first declare the panels that the screens fill. Each Game here is handed the fixture's
 * players_ with SetPlayerData; tests that rebuild the game give it the same list again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/save_names.h"
#include "game/settings_file.h"
#include "gui/gui_panel.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_select_list.h"
#include "menus/front_end_fixture.h"
#include "menus/intro_screen.h"
#include "menus/main_menu_screen.h"
#include "menus/options_screens.h"
#include "menus/player_screens.h"
#include "menus/text_area.h"
#include "menus/win_game_screens.h"
#include "platform/window.h"
#include "temp_folder.h"

namespace front_end_test {
namespace {

using FrontEndTest = FrontEndFixture;
using Ids = std::vector<int32_t>;

// One action code: whether a player exists, the screen ids it should leave on the stack (bottom
// first), and the create-player flag expected when the bottom screen is 1.
struct ActionCase {
    int32_t code;
    bool players;
    Ids stack;
    int32_t createPlayerOnOpen;
};

TEST_F(FrontEndTest, NextActionCodesOpenTheirScreensWithAndWithoutPlayers) {
    const ActionCase cases[] = {
        {1, true, {37}, 0},      {2, true, {3}, 0},   {3, true, {}, 0},  {4, true, {1}, 0},
        {4, false, {1, 17}, 0},  {5, true, {}, 0},    {6, true, {}, 0},  {7, true, {}, 0},
        {8, true, {26}, 0},      {9, true, {}, 0},    {10, true, {}, 0}, {11, true, {1}, 1},
        {11, false, {1, 17}, 0}, {12, true, {10}, 0}, {13, true, {}, 0}, {14, true, {}, 0},
    };
    // Each case starts a new game with an empty stack and a fresh player list, so every code is
    // judged alone. Codes 4 and 11 differ by player: without one, 17 is stacked over 1 and the
    // flag stays 0.
    for (const ActionCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.players ? " with players" : " without"));
        // The old game goes before the list it points at is replaced.
        game_.reset();
        players_ = PlayerData();
        if (c.players) AddPlayers(1, 0);
        game_ = std::make_unique<Game>();
        game_->SetPlayerData(&players_);
        game_->OnScreenClosed(c.code, nullptr);
        EXPECT_EQ(StackIds(), c.stack);
        // The flag is checked only when 1 is at the bottom; an empty expected stack means the code
        // opened nothing.
        if (!c.stack.empty() && c.stack[0] == 1) {
            EXPECT_EQ(game_->GetScreen(0)->GetCreatePlayerOnOpen(), c.createPlayerOnOpen);
        }
    }
}

TEST_F(FrontEndTest, CampaignWonChainsToTheMainMenuOrANewPlayer) {
    AddPlayers(1, 0);
    DeclarePanels();
    // One choice on the after-win screen: its callback, the next action it must leave on screen
    // 39, the stack once screen 10 is gone, and the create-player flag on the bottom screen.
    struct Case {
        GuiMouseButtonCallback choice;
        int32_t afterWinCode;
        Ids finalStack;
        int32_t createPlayerOnOpen;
    };
    for (const Case& c : {Case{OnAfterWinMainMenu, 13, {1}, 0}, Case{OnAfterWinNewPlayer, 14, {1}, 1}}) {
        game_->OnScreenClosed(kActionWinGame, nullptr);
        auto* won = dynamic_cast<WinGamePanel*>(game_->GetScreen(0));
        ASSERT_NE(won, nullptr);
        // Settled first, so the ignored click that follows is one made during the reveal.
        Settle();
        won->OnMouseDown(1, 1, 0);
        EXPECT_EQ(StackIds(), Ids{10}) << "a click during the reveal does nothing";
        // 130 steps bring the reveal to exactly 1.0; a click then stacks 39 over 10.
        for (int i = 0; i < 130; ++i) Step();
        EXPECT_EQ(won->GetReveal(), 1.0f);
        won->OnMouseDown(1, 1, 0);
        EXPECT_EQ(StackIds(), (Ids{10, 39}));
        Settle();
        c.choice(nullptr, 0, 0, 0);
        EXPECT_EQ(game_->FindScreen(39)->GetNextAction(), c.afterWinCode);
        // Up to 60 steps for screen 10 to close and the chosen action to rebuild the stack.
        for (int i = 0; i < 60 && game_->FindScreen(10); ++i) Step();
        EXPECT_EQ(StackIds(), c.finalStack);
        EXPECT_EQ(game_->GetScreen(0)->GetCreatePlayerOnOpen(), c.createPlayerOnOpen);
        // A fresh game for the next choice, given the same one-player list.
        game_.reset();
        game_ = std::make_unique<Game>();
        game_->SetPlayerData(&players_);
    }
}

TEST_F(FrontEndTest, CampaignWonTextsAreHeldWholeAndFitted) {
    // 400 characters ending in one 'b'. Joining the wrapped lines back must give the title
    // unchanged, so no character is dropped at a break or at the end. The scale under 0.75 shows
    // that the title was shrunk to fit.
    const std::string title = std::string(399, 'a') + "b";
    World().SetTexts({{247, title}, {248, "Thanks"}});
    WinGamePanel won;
    std::string joined;
    for (const std::string& line : won.GetTitle().Lines()) joined += line;
    EXPECT_EQ(joined, title);
    EXPECT_LT(won.GetTitle().Scale(), 0.75f);
    EXPECT_EQ(won.GetBottomLine().Lines().size(), 1u);
    // Texts 247 and 248 are the only ones set, so the story has nothing to lay out.
    EXPECT_TRUE(won.GetStory().Lines().empty()) << "no story list: no lines";
    AfterWinMenuPanel after;
    // 165 plus one line of 16 pixels at 0.7: 11.2, rounded to 11, so 176.
    EXPECT_EQ(after.GetHeight(), 165.0f + RoundNearest(16.0f * 0.7f))
        << "no text list: one line and the base";
}

// A caption's measured width, with the width and scale FitPlayCaption should give it.
struct CaptionCase {
    int32_t measured;
    int32_t width;
    float scale;
};

TEST(PlayCaption, IsAtLeast250AndAtMost400Wide) {
    // Widths below 250 are raised to 250 at full scale and widths up to 400 are kept. Wider ones
    // are capped at 400, with the scale shrunk by 400 / measured, so 800 gives 0.5.
    const CaptionCase cases[] = {
        {120, 250, 1.0f}, {250, 250, 1.0f}, {300, 300, 1.0f}, {400, 400, 1.0f}, {800, 400, 0.5f}};
    for (const CaptionCase& c : cases) {
        const PlayCaptionFit fit = FitPlayCaption(c.measured);
        EXPECT_EQ(fit.width, c.width) << c.measured;
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.measured;
    }
}

TEST_F(FrontEndTest, MainMenuCentresItsPlayCaptionAndEscapeAsksToQuit) {
    AddPlayers(1, 0);
    DeclarePanels();
    Open(kScreenMainMenu);
    GuiControl* play = Control("MainMenuPanel01", "Button02");
    EXPECT_STREQ(play->GetText(), "Play");
    // Play gets the 250 minimum; (800 - 250) / 2 = 275 centres it.
    EXPECT_EQ(play->GetWidth(), 250);
    EXPECT_EQ(play->GetX(), 275);
    // The campaign complete: the caption follows the selection of the player.
    for (int32_t& done : players_.GetPlayer(0)->done_) done = 1;
    players_.SelectPlayer(0);
    EXPECT_STREQ(play->GetText(), "Play again");
    // Escape leaves the menu open and stacks 13 over it.
    game_->OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(StackIds(), (Ids{1, 13}));
}

// Whether one player exists, its level counter, and the action that Play must leave on the closing
// main menu.
struct PlayCase {
    int32_t players;
    int32_t counter;
    int32_t action;
};

TEST_F(FrontEndTest, PlayOpensTheIntroForANewPlayerElseTheMap) {
    // A player at counter 0 gets the intro; a later counter, or no player at all, goes to the map.
    const PlayCase cases[] = {{1, 0, kActionIntro}, {1, 2, kActionMap}, {0, 0, kActionMap}};
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, counter " + std::to_string(c.counter));
        players_ = PlayerData();
        if (c.players) AddPlayers(1, 0);
        if (c.players) players_.GetPlayer(0)->levelCounter_ = c.counter;
        OnMainMenuPlay(nullptr, 0, 0, 0);  // without the main menu: nothing
        ShellScreen* menu = game_->PushScreen(kScreenMainMenu, nullptr);
        OnMainMenuPlay(nullptr, 0, 0, 0);
        // Play does not open the next screen itself: it sets the menu closing and stores the
        // action as its next one.
        EXPECT_EQ(menu->GetState(), kMenuClosing);
        EXPECT_EQ(menu->GetNextAction(), c.action);
    }
}

TEST_F(FrontEndTest, StartUpScreenMovesOnByInputOnceOpenOrAfterTenSeconds) {
    DeclarePanels();
    auto* start = dynamic_cast<AfterLoadingPanel*>(game_->PushScreen(kScreenAfterLoading, nullptr));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->OnKeyDown('A'), E_FAIL);
    EXPECT_EQ(start->OnMouseDown(1, 1, 0), E_FAIL);
    EXPECT_EQ(StackIds(), Ids{24}) << "input while fading in does nothing";
    Settle();
    game_->OnChar('x');
    EXPECT_EQ(StackIds(), (Ids{24, 1, 17})) << "no player yet: the new-player dialog opens over the menu";

    // Second half: a fresh game with one player, where the screen is left alone and must close by
    // itself.
    game_.reset();
    game_ = std::make_unique<Game>();
    game_->SetPlayerData(&players_);
    AddPlayers(1, 0);
    start = dynamic_cast<AfterLoadingPanel*>(Open(kScreenAfterLoading));
    int steps = 0;
    // Counts steps until the state leaves kMenuOpen; the 400 cap ends the loop if it never does.
    while (start->GetState() == kMenuOpen && steps < 400) {
        Step();
        ++steps;
    }
    // About 250 steps for the ten seconds in the test's name, give or take one. With a player,
    // only 1 is stacked over the screen.
    EXPECT_NEAR(steps, 250, 1);
    EXPECT_EQ(StackIds(), (Ids{24, 1}));
}

TEST_F(FrontEndTest, CreatingAPlayerFromTheListReturnsToTheMainMenuInOneConfirmation) {
    DeclarePanels();
    Open(kScreenMainMenu);
    Open(kScreenSelectPlayer);
    EXPECT_EQ(Control("SelectPlayerMenuPanel01", "Button05")->IsEnabled(), 0)
        << "an empty list cannot delete";
    // Button04 opens the create dialog over the list.
    Click("SelectPlayerMenuPanel01", "Button04");
    Settle();
    ASSERT_EQ(StackIds(), (Ids{1, 14, 17}));
    GuiControl* edit = Control("CreatePlayerMenuPanel01", "Edit01");
    EXPECT_STREQ(edit->GetText(), "alice") << "the login name is offered";
    edit->SetText("Bob");
    // One confirmation adds the player and makes it current, sets both the dialog and the list
    // closing, and refreshes the main menu's name label, all before any step.
    Click("CreatePlayerMenuPanel01", "Button01");
    EXPECT_EQ(players_.GetPlayerCount(), 1);
    EXPECT_EQ(players_.GetCurrentPlayerIndex(), 0);
    EXPECT_EQ(game_->FindScreen(14)->GetState(), kMenuClosing);
    EXPECT_EQ(game_->FindScreen(17)->GetState(), kMenuClosing);
    EXPECT_STREQ(Control("MainMenuPanel01", "NameLabel01")->GetText(), "Bob");
    Settle();
    EXPECT_EQ(StackIds(), Ids{1});

    // The same name again: the notice over the dialog, nothing changed; Escape closes only the notice.
    Open(kScreenCreatePlayer);
    Control("CreatePlayerMenuPanel01", "Edit01")->SetText("Bob");
    Click("CreatePlayerMenuPanel01", "Button01");
    Settle();
    EXPECT_EQ(StackIds(), (Ids{1, 17, 19}));
    EXPECT_EQ(players_.GetPlayerCount(), 1);
    game_->OnKeyDown(VK_ESCAPE);
    Settle();
    EXPECT_EQ(StackIds(), (Ids{1, 17}));

    // Names differing in case are two players; Enter in the field acts as the button.
    Control("CreatePlayerMenuPanel01", "Edit01")->SetText("bob");
    OnCreatePlayerEditKey(Control("CreatePlayerMenuPanel01", "Edit01"), VK_RETURN);
    ASSERT_EQ(players_.GetPlayerCount(), 2);
    EXPECT_EQ(NameOf(1), "bob");
    EXPECT_EQ(players_.GetCurrentPlayerIndex(), 1);
    // The save paths keep the case, so Bob's and bob's paths differ for the same second argument.
    EXPECT_NE(CampaignSavePath("Bob", 0), CampaignSavePath("bob", 0));
}

TEST_F(FrontEndTest, AnEmptyNameIsNeverAccepted) {
    DeclarePanels();
    Open(kScreenMainMenu);
    loginName = "";
    Open(kScreenCreatePlayer);
    GuiControl* edit = Control("CreatePlayerMenuPanel01", "Edit01");
    EXPECT_STREQ(edit->GetText(), "Shopkeeper") << "without a login name the default name is offered";
    edit->SetText("");
    // One Step refreshes the confirm button's enabled state from the emptied field.
    Step();
    EXPECT_EQ(Control("CreatePlayerMenuPanel01", "Button01")->IsEnabled(), 0);
    // Both Enter and the confirm callback are called directly, past the disabled button, and
    // neither adds a player for the empty name.
    OnCreatePlayerEditKey(edit, VK_RETURN);
    OnCreatePlayerConfirm(nullptr, 0, 0, 0);
    EXPECT_EQ(players_.GetPlayerCount(), 0);
    // Cancelling with no player creates the default one.
    game_->OnKeyDown(VK_ESCAPE);
    ASSERT_EQ(players_.GetPlayerCount(), 1);
    EXPECT_EQ(NameOf(0), "Player");
    EXPECT_EQ(players_.GetCurrentPlayerIndex(), 0);
}

TEST_F(FrontEndTest, TheOfferedLoginNameIsCutToTheEditBox) {
    // 255 copies of one byte; the offered name is cut to 99 bytes.
    loginName = std::string(255, '\xE9');
    EXPECT_EQ(OfferedLoginName().size(), 99u);
}

TEST_F(FrontEndTest, DeletingKeepsTheCurrentPlayerOrFallsBackToTheFirst) {
    // A temporary program folder with a saves directory, so save files can be put and checked on
    // disk.
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "/saves");
    scope_.UseProgramFolder(folder.Path());
    DeclarePanels();
    for (const char* name : {"Bob", "bob", "Cy"}) players_.AddPlayer(name);
    // Cy, the last of three, is current; only the two Bob names get save files.
    players_.SelectPlayer(2);
    for (const char* name : {"Bob", "bob"}) folder.Put(CampaignSavePath(name, 0), "x");
    os::ForgetListings();
    Open(kScreenMainMenu);
    Open(kScreenSelectPlayer);
    auto* list = dynamic_cast<GuiSelectList*>(Control("SelectPlayerMenuPanel01", "ListBox01"));
    ASSERT_EQ(list->GetItemCount(), 3);
    // The list opens on the current player's row.
    EXPECT_EQ(list->GetSelection(), 2);

    // A player listed above the current one: the same person stays current; Bob's save stays.
    list->SetSelection(1);
    Click("SelectPlayerMenuPanel01", "Button05");
    Settle();
    EXPECT_STREQ(Control("DeletePlayerMenuPanel01", "Label01")->GetText(), "bob");
    Click("DeletePlayerMenuPanel01", "Button01");
    ASSERT_EQ(players_.GetPlayerCount(), 2);
    // Removing row 1 shifts Cy from index 2 to 1, yet Cy stays current.
    EXPECT_EQ(NameOf(players_.GetCurrentPlayerIndex()), "Cy");
    // Only the deleted player's save goes; the name differing only in case keeps its own.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/" + CampaignSavePath("bob", 0)));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/" + CampaignSavePath("Bob", 0)));

    // The current player: the first becomes current; then the last one leaves an empty list.
    Settle();
    Click("SelectPlayerMenuPanel01", "Button05");
    Settle();
    Click("DeletePlayerMenuPanel01", "Button01");
    EXPECT_EQ(players_.GetCurrentPlayerIndex(), 0);
    EXPECT_EQ(NameOf(0), "Bob");
    Settle();
    Click("SelectPlayerMenuPanel01", "Button05");
    Settle();
    Click("DeletePlayerMenuPanel01", "Button01");
    Settle();
    EXPECT_EQ(players_.GetPlayerCount(), 0);
    // -1 marks no current player.
    EXPECT_EQ(players_.GetCurrentPlayerIndex(), -1);
    // Button03 and Button05 are disabled with no rows, while Button06, which closes the list
    // below, stays enabled.
    EXPECT_EQ(Control("SelectPlayerMenuPanel01", "Button03")->IsEnabled(), 0);
    EXPECT_EQ(Control("SelectPlayerMenuPanel01", "Button05")->IsEnabled(), 0);
    EXPECT_EQ(Control("SelectPlayerMenuPanel01", "Button06")->IsEnabled(), 1);
    OnDeletePlayerConfirm(nullptr, 0, 0, 0);  // no screen 18, no row: nothing
    // Closing the list with no player creates the default one.
    Click("SelectPlayerMenuPanel01", "Button06");
    ASSERT_EQ(players_.GetPlayerCount(), 1);
    EXPECT_EQ(NameOf(0), "Player");
}

// A player made, or deleted, on the players' screens is in settings.dat at once, written as the game
// writes it at its close: a crash straight afterwards keeps the change.
TEST_F(FrontEndTest, CreatingAndDeletingAPlayerWritesTheSettingsFileAtOnce) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "/saves");
    scope_.UseProgramFolder(folder.Path());
    // Saving goes through this hook, so each create or delete in the front end rewrites
    // settings.dat in the temporary program folder.
    GetFrontEndHost().saveSettings = [this] { players_.SaveSettings(&g_options); };
    players_.ReadSettings(nullptr, 0, nullptr);  // as a first start leaves them: the hall of fame seeded
    // The players settings.dat names, the current one marked with a star.
    const auto stored = [&] {
        // A file that cannot be read back yields a marker string, so the mismatch shows in the
        // failure.
        const std::string bytes = folder.Get("settings.dat");
        PlayerData read;
        if (!read.ReadSettings(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), nullptr))
            return std::string("(no file that reads back)");
        std::string names;
        for (int32_t i = 0; i < read.GetPlayerCount(); ++i)
            names += read.GetPlayer(i)->name_ + (i == read.GetCurrentPlayerIndex() ? "* " : " ");
        return names;
    };
    DeclarePanels();
    Open(kScreenMainMenu);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string stored;
    };
    // The steps run in order on one player list, so each expected string builds on the one before.
    // The Settle at the start of each later step lets the previous dialogs leave the stack first.
    const Step kSteps[] = {
        {"cancelling with no player makes the default one",
         [&] {
             Open(kScreenCreatePlayer);
             game_->OnKeyDown(VK_ESCAPE);
         },
         "Player* "},
        {"a player made with the button",
         [&] {
             Open(kScreenSelectPlayer);
             Click("SelectPlayerMenuPanel01", "Button04");
             Settle();
             Control("CreatePlayerMenuPanel01", "Edit01")->SetText("Bob");
             Click("CreatePlayerMenuPanel01", "Button01");
         },
         "Player Bob* "},
        {"a player made with Enter",
         [&] {
             Settle();
             Open(kScreenCreatePlayer);
             Control("CreatePlayerMenuPanel01", "Edit01")->SetText("Cy");
             OnCreatePlayerEditKey(Control("CreatePlayerMenuPanel01", "Edit01"), VK_RETURN);
         },
         "Player Bob Cy* "},
        {"the current player deleted",
         [&] {
             Settle();
             Open(kScreenSelectPlayer);
             Click("SelectPlayerMenuPanel01", "Button05");
             Settle();
             // Cy, the current one, goes and the first player, Player, becomes current.
             Click("DeletePlayerMenuPanel01", "Button01");
         },
         "Player* Bob "},
    };
    for (const Step& step : kSteps) {
        step.act();
        EXPECT_EQ(stored(), step.stored) << step.what;
    }
}

TEST_F(FrontEndTest, OptionsSetVolumesAtOnceAndTheDisplayOnClose) {
    DeclarePanels();
    // 500 and 250, at ten units per bar step, match bar positions 50 and 25.
    EXPECT_EQ(World().sound.GetSoundVolume(), 500) << "the declaration ran the bars' callbacks";
    EXPECT_EQ(World().sound.GetMusicVolume(), 250);
    Open(kScreenMainMenu);
    Open(kScreenOptions);
    auto* bar = dynamic_cast<GuiScrollBar*>(Control("OptionsPanel01", "SoundScrollBar01"));
    // SetPosition runs the callback too: 37 becomes 0.37 in the options and 370 in the service at
    // once, with no close needed.
    bar->SetPosition(37);
    EXPECT_FLOAT_EQ(g_options.soundVolume_, 0.37f);
    EXPECT_EQ(World().sound.GetSoundVolume(), 370);

    // The own cursor: the caption clicked twice comes back to the start.
    EXPECT_EQ(Control("OptionsPanel01", "Button07")->IsVisible(), 1);
    // Each click on Button04 flips customCursor_, swaps which of Button06 and Button07 shows, and
    // adds one cursor call, recorded in click order.
    Click("OptionsPanel01", "Button04");
    EXPECT_EQ(g_options.customCursor_, 0);
    EXPECT_EQ(Control("OptionsPanel01", "Button06")->IsVisible(), 1);
    Click("OptionsPanel01", "Button04");
    EXPECT_EQ(g_options.customCursor_, 1);
    EXPECT_EQ(cursorCalls, (std::vector<bool>{true, false}));

    // Full screen on, then off: closing keeps the window.
    Click("OptionsPanel01", "Button05");
    EXPECT_EQ(g_options.fullscreen_, 1);
    EXPECT_EQ(Control("OptionsPanel01", "Button09")->IsVisible(), 1);
    Click("OptionsPanel01", "Button05");
    EXPECT_EQ(g_options.fullscreen_, 0);
    EXPECT_TRUE(fullscreenCalls.empty()) << "the display changes on close only";
    game_->OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(fullscreenCalls, std::vector<int32_t>{0});
    EXPECT_EQ(game_->FindScreen(kScreenOptions)->GetNextAction(), 0);
}

TEST_F(FrontEndTest, OptionsWithoutAStoredChoiceKeepTheRunningMode) {
    DeclarePanels();
    // fullscreen_ -1 means no stored choice: the shown box follows runsFullscreen, and closing
    // with Button01 requests that running mode, 1.
    runsFullscreen = 1;
    g_options.fullscreen_ = -1;
    Open(kScreenOptions);
    EXPECT_EQ(Control("OptionsPanel01", "Button09")->IsVisible(), 1);
    Click("OptionsPanel01", "Button01");
    EXPECT_EQ(fullscreenCalls, std::vector<int32_t>{1});
}

TEST_F(FrontEndTest, ClosingOptionsOverTheInGameMenuLeavesTheLevelRunning) {
    DeclarePanels();
    // A level is started first; closing options over the in-game menu must go back to that menu
    // and keep the level.
    game_->StartLevel();
    Open(kScreenInGameMenu);
    Open(kScreenOptions);
    Click("OptionsPanel01", "Button01");
    Settle();
    EXPECT_EQ(StackIds(), Ids{kScreenInGameMenu});
    EXPECT_NE(game_->GetLevel(), nullptr);
}

TEST_F(FrontEndTest, QuitAsksTheApplicationAndEscapeCancels) {
    // The quit panel belongs to a later stage: the callbacks are called as its buttons would.
    Open(kScreenMainMenu);
    OnExitGameConfirm(nullptr, 0, 0, 0);
    EXPECT_TRUE(quits.empty()) << "no quit screen open";
    Open(kScreenExitGame);
    // With the quit screen open, confirm asks the application to quit with 1 but leaves the screen
    // open; cancel then closes it back to the main menu.
    OnExitGameConfirm(nullptr, 0, 0, 0);
    EXPECT_EQ(quits, std::vector<int32_t>{1});
    EXPECT_EQ(game_->FindScreen(kScreenExitGame)->GetState(), kMenuOpen);
    OnExitGameCancel(nullptr, 0, 0, 0);
    Settle();
    EXPECT_EQ(StackIds(), Ids{1});
    // With a panel, Escape is its cancel button.
    ControlDeclaration d;
    GuiPanel* panel = d.DeclareMenuPanel("ExitGameMenuPanel01");
    // Button02 is wired to the cancel callback, which Escape then triggers, setting the screen
    // closing.
    d.DeclareStandardButton(
        panel, {.name = "Button02", .text = "Stay", .cap = 200, .onMouseDown = OnExitGameCancel});
    Open(kScreenExitGame);
    game_->OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(game_->FindScreen(kScreenExitGame)->GetState(), kMenuClosing);
}

TEST_F(FrontEndTest, HallOfFameFillsItsRowsWhenItHasAPanel) {
    AddPlayers(1, 0);
    players_.GetHallOfFame().Seed();
    players_.InsertHallOfFameScore("Player 1", 123456, 1);
    EXPECT_NE(Open(kScreenHallOfFame), nullptr) << "no panel is declared for it: it opens empty";
    ControlDeclaration d;
    GuiPanel* panel = d.DeclareMenuPanel("HallOfFamePanel01");
    // Two rows of name and score labels, empty until the pushed screen fills them.
    for (const char* name : {"HFName00", "HFScore00", "HFName01", "HFScore01"})
        d.DeclareBodyLabel(panel, {.name = name, .text = "", .cap = 100});
    // Format 2 groups thousands with commas, as 123,456 shows.
    g_numberFormat = 2;
    game_->PushScreen(kScreenHallOfFame, nullptr);
    // The inserted score lands in row 0, and that row's colour differs from row 1's.
    EXPECT_STREQ(Control("HallOfFamePanel01", "HFName00")->GetText(), "1.\x7FPlayer 1");
    EXPECT_STREQ(Control("HallOfFamePanel01", "HFScore00")->GetText(), "123,456");
    EXPECT_EQ(Control("HallOfFamePanel01", "HFName00")->GetBaseTextColour(), 0x00E4FF);
    EXPECT_EQ(Control("HallOfFamePanel01", "HFName01")->GetBaseTextColour(), 0xFFFFFF);
}

TEST_F(FrontEndTest, IntroPulsesWithinItsRangeAndLeadsToTheMapOnceOpen) {
    World().SetTexts({{25, "A whole street of empty shops"}, {29, "Click to start"}});
    auto* intro = dynamic_cast<IntroPanel*>(game_->PushScreen(kScreenIntro, nullptr));
    ASSERT_NE(intro, nullptr);
    // Texts 25 and 29 are the only ones set, so area 1 has no text and area 4 has one line.
    EXPECT_TRUE(intro->GetArea(1).Lines().empty());
    EXPECT_FLOAT_EQ(intro->GetArea(1).Scale(), 0.75f) << "a missing text keeps the largest scale";
    EXPECT_EQ(intro->GetArea(4).Lines().size(), 1u);
    EXPECT_EQ(intro->OnKeyDown('A'), E_FAIL) << "the intro cannot be skipped while it fades in";
    // An uneven clock: every seventh update jumps by 500 and the rest by 40, and the pulse must
    // stay within 0 to 1 through both.
    uint32_t t = 1000;
    for (int i = 0; i < 200; ++i) {
        intro->Update(t += (i % 7 == 0 ? 500 : 40), nullptr);
        ASSERT_GE(intro->GetPulse(), 0.0f);
        ASSERT_LE(intro->GetPulse(), 1.0f);
    }
    // Once open, a mouse release returns 0 and sets the map as the next action; the screen then
    // refuses input while it fades out.
    EXPECT_EQ(intro->OnMouseUp(1, 1, 0), 0);
    EXPECT_EQ(intro->GetNextAction(), kActionMap);
    EXPECT_EQ(intro->OnMouseDown(1, 1, 0), E_FAIL) << "input during the fade-out is refused";
}

TEST(TextAreaLayout, OneLineIsCentredAndSeveralSpreadOverTheBox) {
    ServicesWorld world;
    world.AddFixedFont(kAdvance);
    TextArea one;
    // With the fixed font, the numbers fit four 10-pixel glyphs and 16-pixel lines in a box read
    // as x, y, width, height: 100 + (200 - 40) / 2 = 180 and 50 + (40 - 16) / 2 = 62.
    one.SetLines({"abcd"}, 1.0f, 0, {100, 50, 200, 40});
    const std::vector<PlacedLine> single = one.Layout();
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].x, 180.0f);
    EXPECT_EQ(single[0].y, 62.0f);
    TextArea three;
    three.SetLines({"a", "b", "c"}, 1.0f, 0, {0, 0, 100, 100});
    const std::vector<PlacedLine> spread = three.Layout();
    // 52 free pixels: 40 % between the lines (10.4 each), the rest above and below.
    EXPECT_EQ(spread[0].y, 16.0f);
    EXPECT_EQ(spread[1].y, 42.0f);
    EXPECT_EQ(spread[2].y, 68.0f);
    // Packed, the 48-pixel block gets (100 - 48) / 2 = 26 above it.
    EXPECT_EQ(three.Layout(false)[0].y, 26.0f) << "packed: the block alone is centred";
}

}  // namespace
}  // namespace front_end_test
