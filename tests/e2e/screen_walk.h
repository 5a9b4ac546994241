// The screens the whole-game text tests open one after another: the front end's over the main menu, and
// those that open over a running street.
#pragma once

#include <cstdint>

#include "game/game.h"
#include "game/screen_factory.h"
#include "menus/menu_panel.h"

namespace e2e {

// Frames for a screen's opening or closing fade (40 ms each; the fade takes 13), so that each screen is
// seen as a player sees it once it is open, not while the screen under it still shows through.
inline constexpr int kOpenFrames = 16;
// Frames more for a result screen to reveal its figures one by one (50) and for the stars of each reveal
// to burn out.
inline constexpr int kRevealFrames = 80;

struct ScreenCase {
    int32_t id;
    const char* name;
};

// The front end's screens, each opened over the main menu.
inline constexpr ScreenCase kFrontEndScreens[] = {
    {kScreenMainMenu, "main_menu"},
    {kScreenExitGame, "exit_game"},           {kScreenSelectPlayer, "select_player"},
    {kScreenCreatePlayer, "create_player"},   {kScreenDeletePlayer, "delete_player"},
    {kScreenDupName, "duplicate_name"},       {kScreenOptions, "options"},
    {kScreenAfterLoading, "after_loading"},   {kScreenHallOfFame, "hall_of_fame"},
    {kScreenFreePlay, "free_play"},           {kScreenInfo, "info"},
    {kScreenIntro, "intro"},                  {kScreenAfterWin, "after_win"},
    {kScreenWinGame, "win_game"},             {kScreenIdleLoading, "idle_loading"},
};

// The screens over a running street.
inline constexpr ScreenCase kStreetScreens[] = {
    {kScreenStartLevel, "start_level"},
    {kScreenInGameMenu, "in_game_menu"},
    {kScreenLostDay, "lost_day"},
    {kScreenLostLevel, "lost_level"},
    {kScreenWinLevel, "win_level"},
    {kScreenWinLevelLast, "win_level_last"},
    {kScreenWinTutorialLevel, "win_tutorial_level"},
    {kScreenEnableTabs, "enable_tabs"},
    {kScreenSkipTutorial, "skip_tutorial"},
    {kScreenStartViewLevel, "start_view_level"},
    {kScreenLostDayView, "lost_day_view"},
    {kScreenViewLevel, "view_level"},
    {kScreenStartFreePlay, "start_free_play"},
    {kScreenLostDayFreePlay, "lost_day_free_play"},
    {kScreenStartNewFreeShop, "start_new_free_shop"},
};

// How much larger a framed window is than its screen's size.
inline constexpr float kWindowGrowth = 68.0f;

// The framed window of the screen on top, if it has one, in screen pixels.
struct WindowRect {
    bool framed = false;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};
inline WindowRect TopWindow(const Game& game) {
    WindowRect r;
    const int32_t n = game.GetScreenCount();
    const auto* top = n > 0 ? dynamic_cast<const MenuPanel*>(game.GetScreen(n - 1)) : nullptr;
    if (!top || !top->IsFramed()) return r;
    r.framed = true;
    r.w = top->GetWidth() + kWindowGrowth;
    r.h = top->GetHeight() + kWindowGrowth;
    r.x = top->GetCentre().x + top->GetOffset().x - r.w / 2.0f;
    r.y = top->GetCentre().y + top->GetOffset().y - r.h / 2.0f;
    return r;
}

}  // namespace e2e
