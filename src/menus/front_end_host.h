// What the front-end screens ask of the application beyond the services object: ending the run, the
// display mode, the system cursor, writing the settings file and the login name offered for a new player:
// the window, files and the operating system, so a host interface that the tests replace. The application fills it
// in when it starts and empties it when it goes; while a member is empty the request is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class GuiControl;
class MenuPanel;
class PlayerData;

struct FrontEndHost {
    std::function<void(int32_t flag)> requestQuit;
    // Switches between windowed and fullscreen when the flag differs from the current mode.
    std::function<void(int32_t fullscreen)> setFullscreen;
    std::function<void(bool show)> showSystemCursor;
    // Writes settings.dat (after a running free-play shop has been saved).
    std::function<void()> saveSettings;
    // The login name of the user; the system's own when empty.
    std::function<std::string()> loginName;
};

FrontEndHost& GetFrontEndHost();
// Writes settings.dat through the host; nothing without one.
void SaveFrontEndSettings();

// The player profiles the game object holds; null without a game or player data.
PlayerData* FrontEndPlayers();
int32_t FrontEndPlayerCount();
// The screen with that id on the game object's stack, as a menu screen; null when it is not open.
MenuPanel* FindMenuScreen(int32_t id);
// Closes screen `id` when it is open, with next-action `code`; a negative code leaves the next action as it
// is. False when it is not open.
bool CloseMenuScreen(int32_t id, int32_t code = -1);
// The control named `name` in the first panel of screen `id`; null when any of them is missing.
GuiControl* FindScreenControl(int32_t id, const char* name);
// Text `id` of the text table, or "" when there is none.
const char* TextOrEmpty(int32_t id);
// The login name offered in the new-player field, cut to what the edit box keeps.
std::string OfferedLoginName();
