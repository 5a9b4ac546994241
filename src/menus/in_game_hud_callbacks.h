// The mouse-down callbacks of the running game's panels: the device and customer selection panels and
// the advisor's buttons. Each hands the press to the running level, whose tutorial decides whether the
// action happens; without a running level the level's part is skipped. All return 0.
#pragma once

#include <cstdint>

class GuiControl;
class Level;

// The level the game object runs, or null.
Level* RunningLevel();

int32_t OnDevicePanelClose(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnDevicePanelSell(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnDevicePanelInfo(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnDevicePanelMove(GuiControl* control, int32_t button, int32_t x, int32_t y);
// The restock button.
int32_t OnDevicePanelAction(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnDevicePanelPrev(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnDevicePanelNext(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnCustomerPanelClose(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnCustomerPanelInfo(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnTutorContinue(GuiControl* control, int32_t button, int32_t x, int32_t y);
// The current player's hints flag goes off (on), then the level's hints fade out (in). The flag reaches
// settings.dat with the next settings save.
int32_t OnHintsOff(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnHintsOn(GuiControl* control, int32_t button, int32_t x, int32_t y);
