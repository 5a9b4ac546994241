/*
 * Builds the in-game menu and the level-lost window, and their button callbacks. The in-game
 * menu's Setup picks the visible buttons from the free-play and review flags. The callbacks close
 * a window with a next-action code: exits save a free-play shop first, and restarts clear both
 * flags and restart the level. The options callback pushes the options screen above the menu.
 */
#include "menus/in_game_menu_screens.h"

#include "base/services.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/screen_factory.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "level/level.h"
#include "menus/featured_customer.h"
#include "menus/front_end_host.h"

namespace {

constexpr float kWindowWidth = 432.0f;
constexpr float kMenuShift = 50.0f;
constexpr float kLostLevelDrop = 60.0f;

int32_t FindTexture(const char* name) {
    const TextureManager* textures = GetServices().textures;
    return textures ? textures->FindTexture(name) : -1;
}

void SetShown(GuiControl* control, bool shown) {
    if (control) control->SetVisible(shown ? 1 : 0);
}

// The in-game menu's exits: a free-play shop is kept before the next screen ends the level.
void LeaveLevel(int32_t code) {
    // Nothing happens, not even the save, when the in-game menu is not open.
    MenuPanel* screen = FindMenuScreen(kScreenInGameMenu);
    if (!screen) return;
    // The save happens before Close, while the level is still the running one.
    if (Level* level = RunningLevel()) level->SaveFreePlayShop();
    screen->Close(code);
}

// Restarts the running level as a campaign level, then closes the screen.
void RestartAsCampaign(int32_t id) {
    MenuPanel* screen = FindMenuScreen(id);
    if (!screen) return;
    if (Level* level = RunningLevel()) {
        // Both flags are cleared before Start because the level reads its mode from them.
        g_freePlayMode = 0;
        g_reviewMode = 0;
        level->Start();
    }
    // Closed without a next-action code; the level has already restarted.
    screen->SetState(kMenuClosing);
}

}  // namespace

EndLevelMenuPanel::EndLevelMenuPanel() {
    screenId_ = kScreenInGameMenu;
    framed_ = 1;
    dimmed_ = 1;
    opaque_ = 0;
    SetSize(kWindowWidth, 280.0f);
    // The menu window sits 50 right of and 50 above the default centre.
    centre_.x += kMenuShift;
    centre_.y -= kMenuShift;
    AddDecoration(FindTexture("menu_woman02.bmp"));
}

int32_t EndLevelMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("EndLevelMenuPanel01");
    if (!panel) return 0;
    const bool freePlay = g_freePlayMode != 0;
    // Exactly one of Button01 (campaign) and Button06 (free play) shows.
    SetShown(panel->FindChild("Button01"), !freePlay);
    SetShown(panel->FindChild("Button06"), freePlay);
    GuiControl* resume = panel->FindChild("Button02");
    GuiControl* review = panel->FindChild("Button02_Review");
    const bool viewMode = g_reviewMode != 0;
    // In review mode Button02_Review replaces Button02; whichever shows also becomes the escape
    // target.
    SetShown(viewMode ? resume : review, false);
    GuiControl* shown = viewMode ? review : resume;
    SetEscapeTo(shown);
    SetShown(shown, true);
    return 0;
}

LostLevelMenuPanel::LostLevelMenuPanel() {
    screenId_ = kScreenLostLevel;
    framed_ = 1;
    dimmed_ = 1;
    opaque_ = 0;
    SetSize(kWindowWidth, 270.0f);
    // The lost window sits 60 below the default centre.
    centre_.y += kLostLevelDrop;
    AddDecoration(FindTexture("menu_woman01.bmp"));
}

int32_t LostLevelMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("LostLevelMenuPanel01");
    if (panel) SetEscapeTo(panel->FindChild("Button02"));
    return 0;
}

int32_t OnEndLevelResume(GuiControl*, int32_t, int32_t, int32_t) {
    // Closes with no next-action code, so play resumes.
    CloseMenuScreen(kScreenInGameMenu);
    return 0;
}

int32_t OnEndLevelToMap(GuiControl*, int32_t, int32_t, int32_t) {
    LeaveLevel(kActionMap);
    return 0;
}

int32_t OnEndLevelToFreePlayMenu(GuiControl*, int32_t, int32_t, int32_t) {
    LeaveLevel(kActionFreePlayMenu);
    return 0;
}

int32_t OnEndLevelToMainMenu(GuiControl*, int32_t, int32_t, int32_t) {
    LeaveLevel(kActionMainMenu);
    return 0;
}

int32_t OnEndLevelOptions(GuiControl*, int32_t, int32_t, int32_t) {
    MenuPanel* screen = FindMenuScreen(kScreenInGameMenu);
    // The menu is passed as the screen beneath options and stays open.
    if (screen && g_game) g_game->PushScreen(kScreenOptions, screen);
    return 0;
}

int32_t OnEndLevelRestart(GuiControl*, int32_t, int32_t, int32_t) {
    RestartAsCampaign(kScreenInGameMenu);
    return 0;
}

int32_t OnLostLevelRestart(GuiControl*, int32_t, int32_t, int32_t) {
    RestartAsCampaign(kScreenLostLevel);
    return 0;
}

int32_t OnLostLevelToMap(GuiControl*, int32_t, int32_t, int32_t) {
    // Unlike the in-game menu's exits, this closes without saving a free-play shop.
    CloseMenuScreen(kScreenLostLevel, kActionMap);
    return 0;
}

int32_t OnLostLevelToMainMenu(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenLostLevel, kActionMainMenu);
    return 0;
}

int32_t CloseScreen5Action5(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenUnused5, kActionCloseMapStart);
    return 0;
}

int32_t CloseScreen5(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenUnused5);
    return 0;
}
