// The player profile screens: the list of players (screen 14), the new-player name entry (17), the delete
// question (18) and the notice that a name is taken (19), with the callbacks of their buttons. They stack
// over the main menu and change the profiles the game object holds; leaving the list or the name entry
// with no profile at all creates a default one.
#pragma once

#include <cstdint>

#include "menus/menu_panel.h"

class GuiControl;

class SelectPlayerMenuPanel : public MenuPanel {
public:
    SelectPlayerMenuPanel();
    int32_t Setup() override;
};

class CreatePlayerMenuPanel : public MenuPanel {
public:
    CreatePlayerMenuPanel();
    int32_t Setup() override;
    int32_t Show() override;
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
};

class DeletePlayerMenuPanel : public MenuPanel {
public:
    DeletePlayerMenuPanel();
    int32_t Setup() override;
};

class DupNameMenuPanel : public MenuPanel {
public:
    DupNameMenuPanel();
    int32_t Setup() override;
};

// Fills screen 14's list with the players and selects the current one; nothing when screen 14 is not open.
void RefreshPlayerList();
// With no player at all: adds the default player (text 11), selects it and closes screen 14. Returns 0.
int32_t EnsureDefaultPlayer();

int32_t OnSelectPlayerConfirm(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnSelectPlayerNew(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnSelectPlayerDelete(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnSelectPlayerClose(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnCreatePlayerConfirm(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnCreatePlayerCancel(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Enter in the name field acts as the create button.
int32_t OnCreatePlayerEditKey(GuiControl* control, uint16_t key);
int32_t OnDeletePlayerConfirm(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnDeletePlayerCancel(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnDupNameClose(GuiControl* control, int32_t button, int32_t x, int32_t y);
