#include "menus/player_screens.h"

#include <string>

#include "base/services.h"
#include "game/game.h"
#include "game/player_profile.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "gui/gui_select_list.h"
#include "menus/front_end_host.h"
#include "platform/window.h"

namespace {

constexpr int32_t kDefaultPlayerTextId = 11;
constexpr int32_t kDefaultLoginTextId = 34;
// The lower windows stand this far below the screen centre, the figure on their top edge.
constexpr float kLowWindowDrop = 60.0f;
const char* kWindowFigure = "menu_woman01.bmp";

// The framed, dimmed, see-through window every profile screen opens in.
void SetUpWindow(MenuPanel* screen, float width, float height, bool low) {
    screen->SetSize(width, height);
    if (!low) return;
    D3DXVECTOR3 centre = screen->GetCentre();
    centre.y += kLowWindowDrop;
    screen->SetCentre(centre);
    const TextureManager* textures = GetServices().textures;
    screen->AddDecoration(textures ? textures->FindTexture(kWindowFigure) : -1);
}

GuiSelectList* PlayerList() {
    return dynamic_cast<GuiSelectList*>(FindScreenControl(kScreenSelectPlayer, "ListBox01"));
}

int32_t SelectedRow() {
    const GuiSelectList* list = PlayerList();
    return list ? list->GetSelection() : -1;
}

void SetEnabled(GuiControl* panel, const char* name, bool enabled) {
    if (GuiControl* control = panel ? panel->FindChild(name) : nullptr) control->SetEnabled(enabled ? 1 : 0);
}

void LayoutMainMenuName() {
    if (g_game) g_game->LayoutMainMenuName();
}

// Adds a player, makes it current and shows it on the main menu and in the list. The settings file is
// written at once: kept only in memory until a level ends or the game closes, the new player would be lost
// to a crash.
void AddAndSelect(PlayerData* players, const char* name) {
    players->SelectPlayer(players->AddPlayer(name));
    LayoutMainMenuName();
    RefreshPlayerList();
    SaveFrontEndSettings();
}

// The players' names in list order, the current one selected; Select and Delete only with players. False
// when the panel has no list.
bool FillPlayerList(GuiControl* panel) {
    auto* list = panel ? dynamic_cast<GuiSelectList*>(panel->FindChild("ListBox01")) : nullptr;
    if (!list) return false;
    list->Clear();
    const PlayerData* players = FrontEndPlayers();
    const int32_t n = players ? players->GetPlayerCount() : 0;
    for (int32_t i = 0; i < n; ++i) list->AddItem(players->GetPlayer(i)->name_.c_str());
    SetEnabled(panel, "Button03", n > 0);
    SetEnabled(panel, "Button05", n > 0);
    list->SetSelection(n > 0 ? players->GetCurrentPlayerIndex() : -1);
    if (n > 0) list->ScrollToSelection();
    return true;
}

}  // namespace

// ---- Screens ----

SelectPlayerMenuPanel::SelectPlayerMenuPanel() {
    screenId_ = kScreenSelectPlayer;
    SetUpWindow(this, 312.0f, 425.0f, false);
}

int32_t SelectPlayerMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("SelectPlayerMenuPanel01");
    if (!panel || !panel->FindChild("ListBox01")) return 0;
    SetEscapeTo(panel->FindChild("Button06"));
    // Setup runs before the screen is on the stack, so the list is filled here and not by the refresh.
    FillPlayerList(panel);
    return 0;
}

CreatePlayerMenuPanel::CreatePlayerMenuPanel() {
    screenId_ = kScreenCreatePlayer;
    SetUpWindow(this, 432.0f, 155.0f, true);
}

int32_t CreatePlayerMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("CreatePlayerMenuPanel01");
    if (!panel) return 0;
    GuiControl* cancel = panel->FindChild("Button02");
    SetEscapeTo(cancel);
    if (cancel) cancel->SetEnabled(1);
    SetEnabled(panel, "Button01", true);
    if (GuiControl* edit = panel->FindChild("Edit01")) {
        const std::string login = OfferedLoginName();
        edit->SetText(login.empty() ? GetServiceText(kDefaultLoginTextId) : login.c_str());
    }
    return 0;
}

int32_t CreatePlayerMenuPanel::Show() {
    MenuPanel::Show();
    if (GuiManager* gui = GetServices().gui) gui->FocusNext(1);
    return 0;
}

int32_t CreatePlayerMenuPanel::Update(uint32_t now, IDirect3DDevice8* device) {
    MenuPanel::Update(now, device);
    GuiControl* edit = FindInPanel("Edit01");
    const char* name = edit ? edit->GetText() : nullptr;
    // Only a name a player can have is offered for confirmation (never an empty one).
    SetEnabled(FirstPanel(), "Button01", name && IsPlayerName(name));
    return 0;
}

DeletePlayerMenuPanel::DeletePlayerMenuPanel() {
    screenId_ = kScreenDeletePlayer;
    SetUpWindow(this, 432.0f, 155.0f, true);
}

int32_t DeletePlayerMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("DeletePlayerMenuPanel01");
    if (!panel) return 0;
    SetEscapeTo(panel->FindChild("Button02"));
    const GuiSelectList* list = PlayerList();
    const char* name = list ? list->GetItem(list->GetSelection()) : nullptr;
    if (GuiControl* label = panel->FindChild("Label01")) label->SetText(name ? name : "");
    return 0;
}

DupNameMenuPanel::DupNameMenuPanel() {
    screenId_ = kScreenDupName;
    SetUpWindow(this, 372.0f, 100.0f, true);
}

int32_t DupNameMenuPanel::Setup() {
    if (AttachPanel("DupNameMenuPanel01")) SetEscapeTo(FindInPanel("Button01"));
    return 0;
}

// ---- The list and the default player ----

void RefreshPlayerList() {
    MenuPanel* screen = FindMenuScreen(kScreenSelectPlayer);
    GuiControl* panel = screen ? screen->FirstPanel() : nullptr;
    if (!FillPlayerList(panel)) return;
    if (GuiControl* close = panel->FindChild("Button06")) {
        screen->SetEscapeControl(close->GetSerial());
        close->SetEnabled(1);
    }
}

int32_t EnsureDefaultPlayer() {
    PlayerData* players = FrontEndPlayers();
    if (!players || players->GetPlayerCount() > 0) return 0;
    const char* name = GetServiceText(kDefaultPlayerTextId);
    if (!name || !*name || players->PlayerNameExists(name)) return 0;
    AddAndSelect(players, name);
    OnSelectPlayerConfirm(nullptr, 0, 0, 0);
    return 0;
}

// ---- Callbacks ----

int32_t OnSelectPlayerConfirm(GuiControl*, int32_t, int32_t, int32_t) {
    if (!FindMenuScreen(kScreenSelectPlayer)) return 0;
    const int32_t row = SelectedRow();
    PlayerData* players = FrontEndPlayers();
    if (row >= 0 && players) {
        players->SelectPlayer(row);
        LayoutMainMenuName();
    }
    CloseMenuScreen(kScreenSelectPlayer);
    return 0;
}

int32_t OnSelectPlayerNew(GuiControl*, int32_t, int32_t, int32_t) {
    if (MenuPanel* menu = FindMenuScreen(kScreenMainMenu)) g_game->PushScreen(kScreenCreatePlayer, menu);
    return 0;
}

int32_t OnSelectPlayerDelete(GuiControl*, int32_t, int32_t, int32_t) {
    if (MenuPanel* menu = FindMenuScreen(kScreenMainMenu)) g_game->PushScreen(kScreenDeletePlayer, menu);
    return 0;
}

int32_t OnSelectPlayerClose(GuiControl*, int32_t, int32_t, int32_t) {
    if (!FindMenuScreen(kScreenSelectPlayer)) return 0;
    if (FrontEndPlayerCount() <= 0) EnsureDefaultPlayer();
    CloseMenuScreen(kScreenSelectPlayer);
    return 0;
}

int32_t OnCreatePlayerConfirm(GuiControl* control, int32_t, int32_t, int32_t) {
    if (!FindMenuScreen(kScreenCreatePlayer)) return 0;
    const GuiManager* gui = GetServices().gui;
    const GuiControl* panel = gui ? gui->FindByName("CreatePlayerMenuPanel01") : nullptr;
    const GuiControl* edit = panel ? panel->FindChild("Edit01") : nullptr;
    const char* typed = edit ? edit->GetText() : nullptr;
    PlayerData* players = FrontEndPlayers();
    if (!typed || !IsPlayerName(typed) || !players) return 0;
    // The name is copied: the edit box may change while the screens below react.
    const std::string name = typed;
    if (players->PlayerNameExists(name.c_str())) {
        g_game->PushScreen(kScreenDupName, FindMenuScreen(kScreenCreatePlayer));
        return 0;
    }
    AddAndSelect(players, name.c_str());
    CloseMenuScreen(kScreenCreatePlayer);
    // The list closes too: one confirmation returns to the main menu with the new player.
    OnSelectPlayerConfirm(control, 0, 0, 0);
    return 0;
}

int32_t OnCreatePlayerEditKey(GuiControl* control, uint16_t key) {
    if (key == VK_RETURN) OnCreatePlayerConfirm(control, 0, 0, 0);
    return 0;
}

int32_t OnCreatePlayerCancel(GuiControl*, int32_t, int32_t, int32_t) {
    if (!FindMenuScreen(kScreenCreatePlayer)) return 0;
    if (FrontEndPlayerCount() <= 0) EnsureDefaultPlayer();
    CloseMenuScreen(kScreenCreatePlayer);
    return 0;
}

int32_t OnDeletePlayerConfirm(GuiControl*, int32_t, int32_t, int32_t) {
    PlayerData* players = FrontEndPlayers();
    if (!FindMenuScreen(kScreenDeletePlayer) || !players) return 0;
    const int32_t row = SelectedRow();
    if (row < 0) return 0;
    const int32_t current = players->GetCurrentPlayerIndex();
    players->DeletePlayer(row);
    if (row == current)
        players->SelectPlayer(0);
    else if (row < current)
        players->SelectPlayer(current - 1);
    // Written at once, as a new player is: a crash must not bring the deleted one back.
    SaveFrontEndSettings();
    LayoutMainMenuName();
    RefreshPlayerList();
    CloseMenuScreen(kScreenDeletePlayer);
    return 0;
}

int32_t OnDeletePlayerCancel(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenDeletePlayer);
    return 0;
}

int32_t OnDupNameClose(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenDupName);
    return 0;
}
