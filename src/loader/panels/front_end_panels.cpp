/*
 * Declares the front-end panels: the main menu, the player list, the new-player and delete-player
 * dialogs, the name-taken notice, the options window and the choice after a won campaign. Each
 * function creates a hidden top-level menu panel through ControlDeclaration, then declares and
 * attaches its children one by one, so their order in code is their child order. Every control is
 * built from the single creation record that Reset hands out, so a record must be fully filled and
 * turned into a control before the next Reset. The main menu sizes its shadow only after all its
 * other controls exist, and the volume bars take their start position from the global options.
 */
#include "loader/panels/front_end_panels.h"

#include <algorithm>

#include "base/utility.h"
#include "game/options_record.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_label.h"
#include "gui/gui_menu_button.h"
#include "gui/gui_panel.h"
#include "gui/gui_scroll_bar.h"
#include "loader/panels/control_declaration.h"
#include "menus/main_menu_screen.h"
#include "menus/options_screens.h"
#include "menus/player_screens.h"
#include "menus/win_game_screens.h"

namespace {

using D = ControlDeclaration;

// The name entry field and the delete dialog's name label; the main menu's name label is 10 wider.
constexpr int32_t kNameFieldWidth = 250;
// The frame is 32 wider than the 250-pixel name field and both are centred. On an 800-wide screen
// the frame starts at 259 and the field at 275, leaving 16 pixels each side; the field also sits
// 10 lower, at 335 against 325.
constexpr int32_t kNameFrameWidth = 282;
constexpr int32_t kNameFrameHeight = 52;
// The same as the button colours except that the disabled colour is light grey instead of grey.
constexpr TextColours kNameFieldColours{0xFFFFFF, 0x0000FF, 0xC6C6C6};
// The main menu's shadow behind its controls.
constexpr int32_t kShadowStartWidth = 500;
constexpr int32_t kShadowHeight = 526;
constexpr float kShadowOpacity = 0.6f;
// 360 is the widest control that keeps the shadow at its 500-pixel start width; a wider control
// makes the shadow grow in proportion.
constexpr double kShadowPerControl = 500.0 / 360.0;
constexpr int32_t kNameLabelColour = 0x0000FF;
constexpr float kBodyScale = 0.7f;
constexpr float kChangePlayerScale = 0.75f;
// The volume bars.
constexpr int32_t kVolumeBarWidth = 280;
constexpr float kVolumeBarRange = 100.0f;
// The check-box rows of the options window.
constexpr int32_t kOptionsCaptionCap = 326;
constexpr int32_t kOptionsBoxRoom = 74;
constexpr int32_t kOptionsBoxRise = 11;

// The frame picture behind a name field.
void DeclareNameFrame(D& d, GuiControl* panel) {
    d.DeclarePicture(panel, "PanelEdit01",
                     {(D::ScreenWidth() - kNameFrameWidth) / 2, 325, kNameFrameWidth, kNameFrameHeight},
                     "menu_panel_edit01.png");
}

// The record of a name field: empty, font 2, focusable, 250 wide.
GuiControlDesc& NameFieldRecord(D& d, const char* name) {
    // Reset wipes every field of the shared record, so the caller may still add fields, such as a
    // key callback, before building a control from it.
    GuiControlDesc& desc = d.Reset(name);
    desc.x = (D::ScreenWidth() - kNameFieldWidth) / 2;
    desc.y = 335;
    desc.width = kNameFieldWidth;
    desc.text = "";
    desc.fontIndex = 2;
    desc.focusable = 1;
    SetTextColours(desc, kNameFieldColours);
    return desc;
}

// A volume scroll bar: its control name, row, starting volume, callback and whether it stays silent.
struct VolumeBar {
    const char* name;
    int32_t y;
    float volume;
    GuiNotifyCallback onScroll;
    bool silent;
};

// A horizontal volume bar at y, its position from the volume; the scroll callback runs once after it has
// been attached, so the volume in the options and in the sound system follows the bar from the start.
GuiScrollBar* DeclareVolumeBar(D& d, GuiControl* panel, const VolumeBar& spec) {
    const char* name = spec.name;
    const int32_t y = spec.y;
    const float volume = spec.volume;
    const GuiNotifyCallback onScroll = spec.onScroll;
    const bool silent = spec.silent;
    // The scroll bar is built from the record at Attach, so every field below must be set before
    // that call.
    GuiControlDesc& desc = d.Reset(name);
    desc.x = (D::ScreenWidth() - kVolumeBarWidth) / 2;
    desc.y = y;
    desc.prevImage = "button_down02.bmp";
    desc.nextImage = "button_up02.bmp";
    desc.thumbImage = "slider02.bmp";
    desc.trackImage = "bar02.bmp";
    desc.trackHighlightImage = "bar02_p.bmp";
    desc.onScroll = onScroll;
    desc.range = static_cast<int32_t>(kVolumeBarRange);
    // The position lies within the range of 100 set just above; a volume of 0.125 gives 12.5,
    // which rounds up to 13.
    desc.position = VolumeBarPosition(volume);
    desc.vertical = 0;
    // clickSound still holds the default left by Reset, so a sounding bar slides with the click
    // sound; a silent bar gets -1.
    desc.slideSound = silent ? -1 : desc.clickSound;
    auto* bar = d.Attach(panel, new GuiScrollBar(&desc));
    onScroll(bar);
    return bar;
}

}  // namespace

int32_t MainMenuShadowWidth(int32_t widest) {
    // The width goes through float and then double before the division ratio, and is truncated
    // toward zero. A widest control of 400 gives 400 × 500 / 360 = 555.55, so 555; a widest of 0
    // gives 0.
    return static_cast<int32_t>(static_cast<double>(static_cast<float>(widest)) * kShadowPerControl);
}

int32_t VolumeBarPosition(float volume) {
    return static_cast<int32_t>(RoundNearest(volume * kVolumeBarRange));
}

GuiPanel* DeclareMainMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("MainMenuPanel01");
    const int32_t sw = D::ScreenWidth();

    // The shadow is declared first so it stands behind the other children; its 500-pixel width and
    // x are only starting values, replaced once the widest control is known.
    GuiControlDesc& shadowDesc = d.Reset("BackShadowPanel");
    shadowDesc.x = (sw - kShadowStartWidth) / 2;
    shadowDesc.y = 70;
    shadowDesc.width = kShadowStartWidth;
    shadowDesc.height = kShadowHeight;
    shadowDesc.imageName = "menu_black_shadow01.png";
    shadowDesc.draggable = 0;
    shadowDesc.cursorId = 0;
    auto* shadow = d.Attach(panel, new GuiPanel(&shadowDesc));
    shadow->SetOpacity(kShadowOpacity);

    const char* playerText = D::T(114);
    GuiControlDesc& labelDesc = d.Reset("Label03");
    // The player label is not fitted: its width is the full text width at scale 1, so a long text
    // is never shrunk.
    labelDesc.width = D::TW(kTitleFont, playerText);
    labelDesc.x = D::Centred(labelDesc.width);
    labelDesc.y = 140;
    labelDesc.text = playerText;
    labelDesc.fontIndex = kTitleFont;
    SetTextColours(labelDesc, kWhiteText);
    auto* label = d.Attach(panel, new GuiLabel(&labelDesc));
    label->SetTextScale(1.0f);

    GuiControlDesc& nameDesc = d.Reset("NameLabel01");
    // The name label is 260 wide and shares row 140 with the player label, centred on its own
    // width.
    nameDesc.width = kNameFieldWidth + 10;
    nameDesc.x = (sw - nameDesc.width) / 2;
    nameDesc.y = 140;
    nameDesc.text = "";
    nameDesc.fontIndex = kTitleFont;
    nameDesc.hAlign = 0;
    // With red in the lowest byte, 0x0000FF is pure red, used for both the normal and the disabled
    // state; the hover colour stays white.
    SetTextColours(nameDesc, ColourPair(kNameLabelColour, kNameLabelColour));
    auto* nameLabel = d.Attach(panel, new GuiLabel(&nameDesc));
    nameLabel->SetTextScale(1.0f);

    // These seven controls give the widths the shadow follows; the shadow itself is left out so
    // that it cannot feed its own size.
    const GuiControl* controls[] = {
        label,
        nameLabel,
        d.DeclareTextOnlyButton(panel, {.name = "Button01",
                                        .text = D::T(115),
                                        .y = 180,
                                        .startScale = kChangePlayerScale,
                                        .onMouseDown = OnMainMenuSelectPlayer}),
        d.DeclareLargeButton(
            panel,
            {.name = "Button02", .text = D::T(116), .y = 215, .cap = 400, .onMouseDown = OnMainMenuPlay}),
        d.DeclareStandardButton(
            panel,
            {.name = "Button03", .text = D::T(117), .y = 300, .cap = 400, .onMouseDown = OnMainMenuFreePlay}),
        d.DeclareStandardButton(
            panel,
            {.name = "Button04", .text = D::T(118), .y = 355, .cap = 400, .onMouseDown = OnMainMenuOptions}),
        d.DeclareStandardButton(
            panel,
            {.name = "Button06", .text = D::T(120), .y = 410, .cap = 400, .onMouseDown = OnMainMenuExit}),
    };
    // The shadow follows the widest control, centred again.
    int32_t widest = 0;
    for (const GuiControl* control : controls) widest = std::max(widest, control->GetWidth());
    shadow->SetWidth(MainMenuShadowWidth(widest));
    // The shadow is centred again on its new width: on an 800-wide screen with a widest control of
    // 400, the width is 555 and x is (800 − 555) / 2 = 122.
    shadow->SetX((sw - shadow->GetWidth()) / 2);
    return panel;
}

GuiPanel* DeclareSelectPlayerMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("SelectPlayerMenuPanel01");
    const int32_t sw = D::ScreenWidth();
    d.DeclareTitle(panel, {.name = "Label03", .text = D::T(124), .y = 81, .cap = 280});

    // The list-box frame is 302 wide and stands one pixel left of centre; the 276-wide list sits
    // inside it, 14 pixels lower and 13 pixels in from each side.
    d.DeclarePicture(panel, "PanelListBox01", {(sw - 302) / 2 - 1, 122, 302, 174}, "menu_list_box01.png");

    d.DeclareList(panel, "ListBox01", {(sw - 276) / 2, 136, 276, 150}, 1.0f);

    // The four buttons are 55 pixels apart and use the same 280-pixel cap as the title.
    d.DeclareStandardButton(
        panel,
        {.name = "Button03", .text = D::T(125), .y = 303, .cap = 280, .onMouseDown = OnSelectPlayerConfirm});
    d.DeclareStandardButton(
        panel,
        {.name = "Button04", .text = D::T(126), .y = 358, .cap = 280, .onMouseDown = OnSelectPlayerNew});
    d.DeclareStandardButton(
        panel,
        {.name = "Button05", .text = D::T(127), .y = 413, .cap = 280, .onMouseDown = OnSelectPlayerDelete});
    d.DeclareStandardButton(
        panel,
        {.name = "Button06", .text = D::T(128), .y = 468, .cap = 280, .onMouseDown = OnSelectPlayerClose});
    return panel;
}

GuiPanel* DeclareCreatePlayerMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("CreatePlayerMenuPanel01");
    d.DeclareTitle(panel, {.name = "Label03", .text = D::T(121), .y = 280, .cap = 400});
    DeclareNameFrame(d, panel);
    GuiControlDesc& desc = NameFieldRecord(d, "Edit01");
    // The key callback has to be in the record before the edit box is built from it on the next
    // line.
    desc.onKeyDown = OnCreatePlayerEditKey;
    d.Attach(panel, new GuiEditBox(&desc))->SetTextScale(1.0f);
    d.DeclareButtonPair(
        panel, {.name = "Button01", .text = D::T(123), .y = 385, .onMouseDown = OnCreatePlayerConfirm},
        {.name = "Button02", .text = D::T(122), .y = 385, .onMouseDown = OnCreatePlayerCancel});
    return panel;
}

GuiPanel* DeclareDeletePlayerMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("DeletePlayerMenuPanel01");
    d.DeclareTitle(panel, {.name = "Label03", .text = D::T(129), .y = 280, .cap = 400});
    DeclareNameFrame(d, panel);
    // The delete dialog reuses the name-field record but builds a label from it, so it has no key
    // callback and only shows a name.
    d.Attach(panel, new GuiLabel(&NameFieldRecord(d, "Label01")))->SetTextScale(1.0f);
    d.DeclareButtonPair(
        panel, {.name = "Button01", .text = D::T(130), .y = 385, .onMouseDown = OnDeletePlayerConfirm},
        {.name = "Button02", .text = D::T(131), .y = 385, .onMouseDown = OnDeletePlayerCancel});
    return panel;
}

GuiPanel* DeclareDupNameMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("DupNameMenuPanel01");
    d.DeclareTitle(panel, {.name = "Label03", .text = D::T(132), .y = 310, .cap = 340});
    d.DeclareStandardButton(
        panel, {.name = "Button01", .text = D::T(133), .y = 355, .cap = 340, .onMouseDown = OnDupNameClose});
    return panel;
}

GuiPanel* DeclareOptionsPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("OptionsPanel01");
    d.DeclareTitle(panel, {.name = "Label01", .text = D::T(108), .y = 180, .cap = 400});
    d.DeclareBodyLabel(
        panel, {.name = "Label02", .text = D::T(109), .y = 235, .cap = 400, .startScale = kBodyScale});
    // Only the music bar is silent; the sound bar keeps the click sound while sliding.
    DeclareVolumeBar(d, panel, {"SoundScrollBar01", 260, g_options.soundVolume_, OnSoundVolumeScroll, false});
    d.DeclareBodyLabel(
        panel, {.name = "Label03", .text = D::T(110), .y = 305, .cap = 400, .startScale = kBodyScale});
    DeclareVolumeBar(d, panel, {"MusicScrollBar01", 330, g_options.musicVolume_, OnMusicVolumeScroll, true});
    // The caption's x comes from the check-box row, (SW − w − 74) / 2, so the caption and its
    // boxes are centred together; the boxes stand 20 pixels after the caption's end and 11 pixels
    // above it.
    const CheckBoxRowSpec cursorRow{.caption = {.name = "Button04",
                                                .text = D::T(111),
                                                .y = 393,
                                                .cap = kOptionsCaptionCap,
                                                .onMouseDown = OnCustomCursorToggle},
                                    .room = kOptionsBoxRoom,
                                    .boxRise = kOptionsBoxRise};
    // The caption is attached first, then each box in list order, which gives the Button04,
    // Button06, Button07 order of the options enum.
    d.DeclareCheckBoxRow(panel, cursorRow,
                         {{"Button06", "check_box01.bmp", OnCustomCursorOn},
                          {"Button07", "check_box02.bmp", OnCustomCursorOff}});
    const CheckBoxRowSpec screenRow{.caption = {.name = "Button05",
                                                .text = D::T(112),
                                                .y = 445,
                                                .cap = kOptionsCaptionCap,
                                                .onMouseDown = OnFullScreenToggle},
                                    .room = kOptionsBoxRoom,
                                    .boxRise = kOptionsBoxRise};
    d.DeclareCheckBoxRow(
        panel, screenRow,
        {{"Button08", "check_box01.bmp", OnFullScreenOn}, {"Button09", "check_box02.bmp", OnFullScreenOff}});
    d.DeclareStandardButton(
        panel, {.name = "Button01", .text = D::T(113), .y = 490, .cap = 400, .onMouseDown = OnOptionsClose});
    return panel;
}

GuiPanel* DeclareAfterWinMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("AfterWinMenuPanel01");
    d.DeclareTitle(panel, {.name = "Label03", .text = D::T(249), .y = 81, .cap = 400});
    // Both buttons are declared at one place; the screen moves them when it opens.
    d.DeclareStandardButton(
        panel,
        {.name = "Button01", .text = D::T(251), .y = 350, .cap = 400, .onMouseDown = OnAfterWinNewPlayer});
    d.DeclareStandardButton(
        panel,
        {.name = "Button02", .text = D::T(252), .y = 350, .cap = 400, .onMouseDown = OnAfterWinMainMenu});
    return panel;
}
