// The options window (screen 23: volumes, own cursor, full screen), the quit question (screen 13) and the
// hall of fame (screen 25, which no control of the game opens), with their callbacks.
#pragma once

#include <cstdint>

#include "menus/menu_panel.h"

class GuiControl;

class OptionsPanel : public MenuPanel {
public:
    OptionsPanel();
    int32_t Setup() override;
};

class ExitGameMenuPanel : public MenuPanel {
public:
    ExitGameMenuPanel();
    int32_t Setup() override;
    // The quit picture over the whole screen, then the window.
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;
};

class HallOfFamePanel : public MenuPanel {
public:
    HallOfFamePanel();
    int32_t Setup() override;
};

// Scroll callbacks of the volume bars: the volume is the bar's position / 100.
int32_t OnSoundVolumeScroll(GuiControl* control);
int32_t OnMusicVolumeScroll(GuiControl* control);
int32_t OnCustomCursorToggle(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnCustomCursorOn(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnCustomCursorOff(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnFullScreenToggle(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnFullScreenOn(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnFullScreenOff(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Applies the full-screen choice and closes the window (also on Escape).
int32_t OnOptionsClose(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Wired to nothing: the hints check box the options panel does not have.
int32_t OnHintsOptionToggle(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnHintsOptionOn(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnHintsOptionOff(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnExitGameConfirm(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnExitGameCancel(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Wired to nothing: open and close the hall of fame.
int32_t OnMainMenuHallOfFame(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnHallOfFameClose(GuiControl* control, int32_t button, int32_t x, int32_t y);
