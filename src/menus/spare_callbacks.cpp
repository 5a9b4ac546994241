/*
 * Holds control callbacks that close, push or look up screens by id through the global game
 * object, each doing nothing more when that object or the screen is missing. CloseMenuScreen does
 * the closing, with a next action where one is given.
 */
#include "menus/spare_callbacks.h"

#include "base/services.h"
#include "game/game.h"
#include "game/screen_factory.h"
#include "game/shell_screen.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "menus/front_end_host.h"
#include "menus/menu_panel.h"

namespace {

// Null when there is no game object; the callbacks below treat that as nothing to do.
ShellScreen* Find(int32_t id) {
    return g_game ? g_game->FindScreen(id) : nullptr;
}

}  // namespace

int32_t EmptyCallback(GuiControl*, int32_t, int32_t, int32_t) {
    return 0;
}

int32_t CloseScreen21(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenUnused21);
    return 0;
}

int32_t CloseScreen16(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenUnused16);
    return 0;
}

int32_t CloseScreen4Action4(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenUnused4, kActionMainMenu);
    return 0;
}

int32_t CloseScreen2Action2(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenUnused2, kActionMap);
    return 0;
}

int32_t CloseScreen2Action4(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenUnused2, kActionMainMenu);
    return 0;
}

int32_t PushScreen10OverScreen2(GuiControl*, int32_t, int32_t, int32_t) {
    // Screen 2 is passed as the screen to push over, and g_game is non-null here because Find
    // returned a screen.
    if (ShellScreen* screen = Find(kScreenUnused2)) g_game->PushScreen(kScreenWinGame, screen);
    return 0;
}

int32_t FindScreen15(GuiControl*, int32_t, int32_t, int32_t) {
    // The lookup's result is discarded.
    Find(kScreenUnused15);
    return 0;
}

int32_t FindScreen15List(GuiControl*, int32_t, int32_t, int32_t) {
    auto* screen = dynamic_cast<MenuPanel*>(Find(kScreenUnused15));
    GuiManager* gui = GetServices().gui;
    // Needs the screen to be a MenuPanel, a GUI service and at least one panel; the first panel's
    // top-level control is then searched, and the result is discarded.
    if (!screen || !gui || screen->GetGuiPanels().empty()) return 0;
    if (GuiControl* panel = gui->GetTopLevel(screen->GetGuiPanels().front())) panel->FindChild("ListBox01");
    return 0;
}

int32_t CloseScreen15(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenUnused15);
    return 0;
}

int32_t OpenInGameMenu(GuiControl*, int32_t, int32_t, int32_t) {
    // No screen is passed to push over.
    if (g_game) g_game->PushScreen(kScreenInGameMenu, nullptr);
    return 0;
}

int32_t FailCallback(GuiControl*) {
    return E_FAIL;
}
