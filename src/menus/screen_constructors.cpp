/*
 * Maps a screen id to a new screen object for the game's screen factory. ConstructMenuScreen scans
 * kScreenClasses for the first entry with the id and calls its maker. Ids not in the table get a
 * plain MenuPanel tagged with the id. Every allocation uses nothrow new, so a failed allocation
 * returns null instead of throwing.
 */
#include "menus/screen_constructors.h"

#include <new>

#include "game/screen_factory.h"
#include "menus/briefing_screens.h"
#include "menus/free_play_screens.h"
#include "menus/idle_loading_screen.h"
#include "menus/in_game_menu_screens.h"
#include "menus/info_screen.h"
#include "menus/intro_screen.h"
#include "menus/main_menu_screen.h"
#include "menus/map_screen.h"
#include "menus/options_screens.h"
#include "menus/player_screens.h"
#include "menus/tabs_notice_screen.h"
#include "menus/view_level_screens.h"
#include "menus/result_screens.h"
#include "menus/win_game_screens.h"

namespace {

// One maker per screen type, matching the table's function pointer, which takes no arguments.
template <typename Screen>
ShellScreen* Make() {
    return new (std::nothrow) Screen();
}

// The won-level class takes its id in the constructor, so each id gets its own instantiation to
// keep the maker free of arguments.
template <int32_t Id>
ShellScreen* MakeWinLevel() {
    return new (std::nothrow) WinLevelMenuPanel(Id);
}

struct ScreenClass {
    int32_t id;
    ShellScreen* (*make)();
};

// Searched in order; if an id were listed twice, only its first entry's class would ever be built.
constexpr ScreenClass kScreenClasses[] = {
    {kScreenMainMenu, Make<MainMenuPanel>},
    {kScreenWinGame, Make<WinGamePanel>},
    {kScreenExitGame, Make<ExitGameMenuPanel>},
    {kScreenSelectPlayer, Make<SelectPlayerMenuPanel>},
    {kScreenCreatePlayer, Make<CreatePlayerMenuPanel>},
    {kScreenDeletePlayer, Make<DeletePlayerMenuPanel>},
    {kScreenDupName, Make<DupNameMenuPanel>},
    {kScreenOptions, Make<OptionsPanel>},
    {kScreenAfterLoading, Make<AfterLoadingPanel>},
    {kScreenHallOfFame, Make<HallOfFamePanel>},
    {kScreenIntro, Make<IntroPanel>},
    {kScreenAfterWin, Make<AfterWinMenuPanel>},
    {kScreenMap, Make<MapMenuPanel>},
    {kScreenFreePlay, Make<ReplayMenuPanel>},
    {kScreenStartLevel, Make<StartLevelMenuPanel>},
    {kScreenEnableTabs, Make<EnableTab2And3MenuPanel>},
    {kScreenSkipTutorial, Make<SkipTutorialLevelMenuPanel>},
    {kScreenStartViewLevel, Make<StartViewLevelMenuPanel>},
    {kScreenViewLevel, Make<ViewLevelMenuPanel>},
    {kScreenStartFreePlay, Make<StartFreePlayMenuPanel>},
    {kScreenStartNewFreeShop, Make<StartNewFreeShopMenuPanel>},
    {kScreenInGameMenu, Make<EndLevelMenuPanel>},
    {kScreenLostDay, Make<LostDayMenuPanel>},
    {kScreenLostLevel, Make<LostLevelMenuPanel>},
    {kScreenWinLevel, MakeWinLevel<kScreenWinLevel>},
    {kScreenWinLevelLast, MakeWinLevel<kScreenWinLevelLast>},
    {kScreenWinTutorialLevel, Make<WinTutorialLevelMenuPanel>},
    {kScreenInfo, Make<InfoMenuPanel>},
    {kScreenLostDayView, Make<LostDayViewMenuPanel>},
    {kScreenLostDayFreePlay, Make<LostDayFreePlayMenuPanel>},
    {kScreenIdleLoading, Make<IdleLoadingMenuPanel>},
};

}  // namespace

ShellScreen* ConstructMenuScreen(int32_t id) {
    for (const ScreenClass& entry : kScreenClasses)
        if (entry.id == id) return entry.make();
    // Not built yet: a plain screen carrying the id.
    MenuPanel* screen = new (std::nothrow) MenuPanel();
    // The id is set only when the allocation succeeded; on failure null is returned.
    if (screen) screen->SetScreenId(id);
    return screen;
}
