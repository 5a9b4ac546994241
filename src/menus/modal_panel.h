// Opening and closing a modal GUI panel: the application's state switch closes the one left open, and a
// hint pop-up can be shown centred on the screen.
#pragma once

#include <cstdint>

// Releases the device objects of the GUI manager's open modal control, if any, and hides it. Returns 0.
int32_t CloseModalPanel();

// Closes any open modal panel, then shows the control named `panelName` (searched in the whole GUI tree)
// centred on the screen, with its device objects created; its child "HintPanel01", when it is a panel,
// shows the picture `image` (a texture index). E_FAIL when no control has that name, else 0.
int32_t ShowHintPopup(const char* panelName, int32_t image);
