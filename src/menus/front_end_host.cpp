/*
 * Holds the single host object and the small lookups the menu screens share: player data, screens
 * on the game object's stack, controls by name, service texts and the login name offered to a new
 * player. Most lookups give null, false, 0 or "" when the game object or the item is absent.
 */
#include "menus/front_end_host.h"

#include "base/services.h"
#include "game/game.h"
#include "game/settings_file.h"
#include "gui/gui_control.h"
#include "gui/gui_edit_box.h"
#include "menus/menu_panel.h"
#include "platform/os.h"
#include "platform/window.h"

FrontEndHost& GetFrontEndHost() {
    // A function-local static, built on first use; every caller gets the same host.
    static FrontEndHost host;
    return host;
}

void SaveFrontEndSettings() {
    if (const FrontEndHost& host = GetFrontEndHost(); host.saveSettings) host.saveSettings();
}

PlayerData* FrontEndPlayers() {
    return g_game ? g_game->GetPlayerData() : nullptr;
}

int32_t FrontEndPlayerCount() {
    const PlayerData* players = FrontEndPlayers();
    return players ? players->GetPlayerCount() : 0;
}

MenuPanel* FindMenuScreen(int32_t id) {
    // Also null when a screen with that id exists but is not a MenuPanel.
    return g_game ? dynamic_cast<MenuPanel*>(g_game->FindScreen(id)) : nullptr;
}

bool CloseMenuScreen(int32_t id, int32_t code) {
    ShellScreen* screen = g_game ? g_game->FindScreen(id) : nullptr;
    if (!screen) return false;
    // A non-negative code closes the screen with that next action; a negative one only sets the
    // closing state.
    if (code >= 0)
        screen->Close(code);
    else
        screen->SetState(kMenuClosing);
    return true;
}

GuiControl* FindScreenControl(int32_t id, const char* name) {
    const MenuPanel* screen = FindMenuScreen(id);
    GuiControl* panel = screen ? screen->FirstPanel() : nullptr;
    return panel ? panel->FindChild(name) : nullptr;
}

const char* TextOrEmpty(int32_t id) {
    const char* text = GetServiceText(id);
    return text ? text : "";
}

std::string OfferedLoginName() {
    const FrontEndHost& host = GetFrontEndHost();
    // The system gives the name in its own encoding; the game's texts are Windows-1252.
    std::string name = host.loginName ? host.loginName() : SystemNameToWindows1252(os::UserName());
    // Cut by byte count, which equals the character count for the single-byte Windows-1252 text.
    if (name.size() > kGuiEditBoxMaxText) name.resize(kGuiEditBoxMaxText);
    return name;
}
