/*
 * Maps screen ids to a panel class name and an opening sound cue through a fixed table, and builds
 * screen objects through one constructor function registered at run time. FindScreenFactoryEntry
 * searches that table, while ConstructScreen forwards to the constructor held in a static member
 * of ShellScreen. It returns null until SetScreenConstructor has stored a non-null constructor.
 */
#include "game/screen_factory.h"

#include "game/shell_screen.h"


namespace {

// Ids without a row here produce no entry, and two ids (kScreenWinLevel and kScreenWinLevelLast)
// share the WinLevelMenuPanel class and cue.
constexpr ScreenFactoryEntry kScreens[] = {
    {kScreenMainMenu, "MainMenuPanel", kCueNone},
    {kScreenMap, "MapMenuPanel", kCueNone},
    {kScreenInGameMenu, "EndLevelMenuPanel", kCueMenuOpen},
    {kScreenLostDay, "LostDayMenuPanel", kCueEndDayMenu},
    {kScreenLostLevel, "LostLevelMenuPanel", kCueLostLevelMenu},
    {kScreenWinLevel, "WinLevelMenuPanel", kCueWinLevelMenu},
    {kScreenWinGame, "WinGamePanel", kCueMenuWinGameOpen},
    {kScreenWinLevelLast, "WinLevelMenuPanel", kCueWinLevelMenu},
    {kScreenWinTutorialLevel, "WinTutorialLevelMenuPanel", kCueWinLevelMenu},
    {kScreenExitGame, "ExitGameMenuPanel", kCueMenuWarningOpen},
    {kScreenSelectPlayer, "SelectPlayerMenuPanel", kCueMenuOpen},
    {kScreenCreatePlayer, "CreatePlayerMenuPanel", kCueMenuOpen},
    {kScreenDeletePlayer, "DeletePlayerMenuPanel", kCueMenuWarningOpen},
    {kScreenDupName, "DupNameMenuPanel", kCueMenuWarningOpen},
    {kScreenOptions, "OptionsPanel", kCueMenuOpen},
    {kScreenAfterLoading, "AfterLoadingPanel", kCueNone},
    {kScreenHallOfFame, "HallOfFamePanel", kCueNone},
    {kScreenFreePlay, "ReplayMenuPanel", kCueNone},
    {kScreenInfo, "InfoMenuPanel", kCueMenuOpen},
    {kScreenStartLevel, "StartLevelMenuPanel", kCueMenuOpen},
    {kScreenEnableTabs, "EnableTab2And3MenuPanel", kCueMenuOpen},
    {kScreenSkipTutorial, "SkipTutorialLevelMenuPanel", kCueMenuWarningOpen},
    {kScreenStartViewLevel, "StartViewLevelMenuPanel", kCueMenuOpen},
    {kScreenLostDayView, "LostDayViewMenuPanel", kCueEndDayMenu},
    {kScreenViewLevel, "ViewLevelMenuPanel", kCueMenuOpen},
    {kScreenStartFreePlay, "StartFreePlayMenuPanel", kCueMenuOpen},
    {kScreenLostDayFreePlay, "LostDayFreePlayMenuPanel", kCueEndDayMenu},
    {kScreenIdleLoading, "IdleLoadingMenuPanel", kCueNone},
    {kScreenIntro, "IntroPanel", kCueNone},
    {kScreenStartNewFreeShop, "StartNewFreeShopMenuPanel", kCueMenuWarningOpen},
    {kScreenAfterWin, "AfterWinMenuPanel", kCueMenuOpen},
};

}  // namespace

// A linear scan that returns the first row whose id matches, or null.
const ScreenFactoryEntry* FindScreenFactoryEntry(int32_t id) {
    for (const ScreenFactoryEntry& entry : kScreens)
        if (entry.id == id) return &entry;
    return nullptr;
}

// Starts null, so screens cannot be built before a constructor is registered.
ScreenConstructor ShellScreen::constructor_ = nullptr;

ShellScreen* ConstructScreen(int32_t id) {
    // The id is passed on without checking the table, so the registered constructor decides what
    // an unlisted id produces.
    return ShellScreen::constructor_ ? ShellScreen::constructor_(id) : nullptr;
}

void SetScreenConstructor(ScreenConstructor constructor) {
    // Replaces any earlier constructor.
    ShellScreen::constructor_ = constructor;
}
