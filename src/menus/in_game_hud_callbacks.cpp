/*
 * Routes HUD button presses to member functions of the running level through a member-function
 * pointer, skipping the call when no level runs. Close presses, and the sell press, also reset the
 * pressed button's glow. The hints buttons store the flag on the current player before telling the
 * level. The level's return value is dropped, and every callback returns 0.
 */
#include "menus/in_game_hud_callbacks.h"

#include "game/game.h"
#include "game/settings_file.h"
#include "gui/gui_menu_button.h"
#include "level/level.h"
#include "menus/front_end_host.h"

namespace {

using Command = int32_t (Level::*)();

int32_t Run(Command command) {
    // The level's result is ignored.
    if (Level* level = RunningLevel()) (level->*command)();
    return 0;
}

// The pressed button stops glowing whether or not the level took the press, so that it does not keep
// glowing after its panel changes.
int32_t RunAndResetGlow(Command command, GuiControl* control) {
    Run(command);
    // Controls that are not GuiMenuButton, or null, skip the reset.
    if (auto* button = dynamic_cast<GuiMenuButton*>(control)) button->ResetGlow();
    return 0;
}

int32_t SwitchHints(int32_t on) {
    // The player's flag is stored even when no level is running.
    if (PlayerData* players = FrontEndPlayers()) players->SetCurrentPlayerHints(on);
    return Run(on ? &Level::BeginHintsOn : &Level::BeginHintsOff);
}

}  // namespace

Level* RunningLevel() {
    // Null also when the game's current level is not a Level.
    return g_game ? dynamic_cast<Level*>(g_game->GetLevel()) : nullptr;
}

int32_t OnDevicePanelClose(GuiControl* control, int32_t, int32_t, int32_t) {
    return RunAndResetGlow(&Level::DeselectDevice, control);
}

int32_t OnDevicePanelSell(GuiControl* control, int32_t, int32_t, int32_t) {
    return RunAndResetGlow(&Level::SellSelectedDevice, control);
}

int32_t OnDevicePanelInfo(GuiControl*, int32_t, int32_t, int32_t) {
    return Run(&Level::OpenDeviceInfo);
}

int32_t OnDevicePanelMove(GuiControl*, int32_t, int32_t, int32_t) {
    return Run(&Level::MoveSelectedDevice);
}

int32_t OnDevicePanelAction(GuiControl*, int32_t, int32_t, int32_t) {
    return Run(&Level::RestockSelectedDevice);
}

int32_t OnDevicePanelPrev(GuiControl*, int32_t, int32_t, int32_t) {
    return Run(&Level::SelectPreviousDevice);
}

int32_t OnDevicePanelNext(GuiControl*, int32_t, int32_t, int32_t) {
    return Run(&Level::SelectNextDevice);
}

int32_t OnCustomerPanelClose(GuiControl* control, int32_t, int32_t, int32_t) {
    return RunAndResetGlow(&Level::DeselectCustomer, control);
}

int32_t OnCustomerPanelInfo(GuiControl*, int32_t, int32_t, int32_t) {
    return Run(&Level::OpenCustomerInfo);
}

int32_t OnTutorContinue(GuiControl*, int32_t, int32_t, int32_t) {
    return Run(&Level::ConfirmTutorialStep);
}

int32_t OnHintsOff(GuiControl*, int32_t, int32_t, int32_t) {
    return SwitchHints(0);
}

int32_t OnHintsOn(GuiControl*, int32_t, int32_t, int32_t) {
    return SwitchHints(1);
}
