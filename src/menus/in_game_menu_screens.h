// The two small windows over a running level: the in-game menu (screen 6: resume, the map or the free-play
// screen, the main menu, the options) and the level-lost menu (screen 8: restart, the map, the main menu).
#pragma once

#include <cstdint>

#include "menus/menu_panel.h"

class GuiControl;

class EndLevelMenuPanel : public MenuPanel {
public:
    EndLevelMenuPanel();
    int32_t Setup() override;
};

class LostLevelMenuPanel : public MenuPanel {
public:
    LostLevelMenuPanel();
    int32_t Setup() override;
};

int32_t OnEndLevelResume(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnEndLevelToMap(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnEndLevelToFreePlayMenu(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnEndLevelToMainMenu(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnEndLevelOptions(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnEndLevelRestart(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnLostLevelRestart(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnLostLevelToMap(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnLostLevelToMainMenu(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Wired to nothing: screen 5 has no class, so they never find a screen.
int32_t CloseScreen5Action5(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t CloseScreen5(GuiControl* control, int32_t button, int32_t x, int32_t y);
