// The panels of the front-end screens as loader stage 4 declares them: the main menu, the player list,
// the new-player and delete-player dialogs, the name-taken notice, the options window and the choice after
// the won campaign. Each enum gives the panel's children in declaration order, which is their child order.
#pragma once

#include <cstdint>

class ControlDeclaration;
class GuiPanel;

enum class MainMenuChild : int32_t {
    kBackShadowPanel,
    kLabel03,
    kNameLabel01,
    kButton01,
    kButton02,
    kButton03,
    kButton04,
    kButton06,
    kCount
};

enum class SelectPlayerChild : int32_t {
    kLabel03Shadow,
    kLabel03,
    kPanelListBox01,
    kListBox01,
    kButton03,
    kButton04,
    kButton05,
    kButton06,
    kCount
};

// The new-player and the delete-player dialogs share one layout; the third control is the name field
// (Edit01) or the name label (Label01).
enum class PlayerDialogChild : int32_t {
    kLabel03Shadow,
    kLabel03,
    kPanelEdit01,
    kName,
    kButton01,
    kButton02,
    kCount
};

enum class DupNameChild : int32_t { kLabel03Shadow, kLabel03, kButton01, kCount };

enum class OptionsChild : int32_t {
    kLabel01Shadow,
    kLabel01,
    kLabel02,
    kSoundScrollBar01,
    kLabel03,
    kMusicScrollBar01,
    kButton04,
    kButton06,
    kButton07,
    kButton05,
    kButton08,
    kButton09,
    kButton01,
    kCount
};

enum class AfterWinChild : int32_t { kLabel03Shadow, kLabel03, kButton01, kButton02, kCount };

GuiPanel* DeclareMainMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareSelectPlayerMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareCreatePlayerMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareDeletePlayerMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareDupNameMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareOptionsPanel01(ControlDeclaration& d);
GuiPanel* DeclareAfterWinMenuPanel01(ControlDeclaration& d);

// The main menu's shadow width from its widest control: trunc(widest x 500 / 360).
int32_t MainMenuShadowWidth(int32_t widest);
// A volume bar's position: the volume x 100, a half rounding up.
int32_t VolumeBarPosition(float volume);
