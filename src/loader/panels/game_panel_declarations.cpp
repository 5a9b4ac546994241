/*
 * Builds the running game's two top-level panels from ControlDeclaration records. Each control
 * starts as the record d.Reset hands back, which the helpers fill before a GuiPanel or menu button
 * is built from it and attached to its parent, so the attach order is the child order.
 * DeclareGamePanel02 places the advisor's two text buttons and a small advisor panel holding the
 * hints-on button, keeping their serials in globals. DeclareGamePanel01 adds hidden device and
 * customer selection sub-panels whose image buttons come from the constant tables. Both top-level
 * panels store their index, are preloaded and join the running state's group.
 */
#include "loader/panels/game_panel_declarations.h"

#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/cue_ids.h"
#include "game/game_panel_ids.h"
#include "gui/gui_menu_button.h"
#include "gui/gui_panel.h"
#include "loader/panels/control_declaration.h"
#include "menus/in_game_hud_callbacks.h"

namespace {

using D = ControlDeclaration;
namespace names = game_panel;

constexpr int32_t kTutorFont = 0;
constexpr int32_t kTutorTextRise = 7;
// The three colours fill the normal, pressed and disabled text slots in that order, so the hover
// colour becomes the pressed colour.
constexpr TextColours kTutorColours{0xFFFFFF, 0x0037FF, 0xC6C6C6};
constexpr const char* kTutorButtonImage = "menu_tutor_button01_01.bmp";
constexpr float kTutorSliceCap = 20.0f;
constexpr float kTutorSliceOverhang = 4.0f;
constexpr int32_t kHintsOffText = 85;
constexpr int32_t kContinueText = 41;
constexpr int32_t kHintsOnTooltip = 86;
// Click sound for buttons that play none; DeclarePanelButton also turns kCueNone into this value.
constexpr int32_t kSilent = -1;

// A sub-panel or top-level panel without a picture of its own, hidden, not draggable.
GuiControlDesc& HiddenPanelRecord(D& d, const char* name, const char* image) {
    // Fields left unset keep whatever Reset gives them. Callers may still change the returned
    // record before a control is built from it, as the advisor panel's position is.
    GuiControlDesc& desc = d.Reset(name);
    desc.imageName = image;
    desc.visible = 0;
    desc.cursorId = 0;
    desc.draggable = 0;
    return desc;
}

// A top-level panel of the running game: preloaded and in the running state's group, its index in `index`.
GuiPanel* DeclareGamePanel(D& d, const char* name, int32_t& index) {
    // AddTopLevel must run first because the index it returns is what the preload list and the
    // running state's group take; the same index is written to the caller's global.
    auto* panel = new GuiPanel(&HiddenPanelRecord(d, name, "blank.bmp"));
    index = d.AddTopLevel(panel);
    d.AddPreloadPanel(index);
    d.AddStatePanel(kStateRunning, index);
    return panel;
}

// A tutor button: its control name, row, text id, callback and click sound.
struct TutorButton {
    const char* name;
    int32_t y;
    int32_t textId;
    GuiMouseButtonCallback onMouseDown;
    // Already a resolved sound (through D::CueSound) or kSilent, unlike ImageButton, which carries
    // a cue id.
    int32_t clickSound;
};

// One of the advisor's text buttons: as wide as its text in font 0, its right edge at 684, the text
// centred and raised 7 pixels above the middle.
GuiMenuButton* DeclareTutorButton(D& d, GuiControl* panel, const TutorButton& spec) {
    const char* name = spec.name;
    const int32_t y = spec.y;
    const int32_t textId = spec.textId;
    const GuiMouseButtonCallback onMouseDown = spec.onMouseDown;
    const int32_t clickSound = spec.clickSound;
    const char* text = D::T(textId);
    // The button takes the text's measured width in font 0 at scale 1, truncated. No cap applies,
    // so a longer text gives a wider button that reaches further left.
    const int32_t w = static_cast<int32_t>(static_cast<double>(D::TW(kTutorFont, text)) * 1.0);
    // The text anchor is the middle of the width and 38 / 2 - 7 = 12 from the top; for a text 120
    // wide the anchor is {60, 12}.
    const int32_t anchor[2] = {w / 2, kTutorButtonHeight / 2 - kTutorTextRise};
    GuiControlDesc& desc = d.Reset(name);
    // Right alignment: x = 684 - w, so a text 120 wide gives x = 564 and the button spans 564 to
    // 684.
    desc.x = static_cast<int32_t>(static_cast<double>(kTutorButtonRight) - w);
    desc.y = y;
    desc.width = w;
    desc.height = kTutorButtonHeight;
    desc.text = text;
    desc.fontIndex = kTutorFont;
    desc.imageName = kTutorButtonImage;
    desc.normalColour = kTutorColours.normal;
    desc.pressedColour = kTutorColours.hover;
    desc.disabledColour = kTutorColours.disabled;
    desc.onMouseDown = onMouseDown;
    desc.textOffset = anchor;
    desc.clickSound = clickSound;
    auto* button = ConstructMenuButton(&desc);
    // Scale 1 matches the scale the width was measured at.
    button->SetTextScale(1.0f);
    d.Attach(panel, button);
    const float h = static_cast<float>(kTutorButtonHeight);
    // The slice metrics use the constants 20 and 4, with the button height, 38, passed for both
    // middle values; they are set only after the button is attached.
    button->SetSliceMetrics(kTutorSliceCap, h, h, kTutorSliceOverhang);
    return button;
}

// One image button of a table. clickCue is a cue id that is resolved to a sound only when the
// button is declared.
struct ImageButton {
    const char* name;
    int32_t x, y;
    const char* image;
    GuiMouseButtonCallback onMouseDown;
    int32_t userTag;
    int32_t clickCue;  // kCueNone: silent
    int32_t tooltipId;
    // A hidden button starts invisible; otherwise its visibility stays as Reset leaves it.
    bool hidden;
};

// An image button of the image's size, not animated, its tooltip set before it is attached.
GuiMenuButton* DeclarePanelButton(D& d, GuiControl* parent, const ImageButton& spec) {
    GuiControlDesc& desc = d.Reset(spec.name);
    desc.x = spec.x;
    desc.y = spec.y;
    desc.imageName = spec.image;
    desc.onMouseDown = spec.onMouseDown;
    desc.userTag = spec.userTag;
    desc.clickSound = spec.clickCue == kCueNone ? kSilent : D::CueSound(spec.clickCue);
    if (spec.hidden) desc.visible = 0;
    auto* button = ConstructMenuButton(&desc);
    button->SetAnimated(0);
    // D::L gives the tooltip's line list or null, and with null the button gets no tooltip lines.
    // The pointer vector only borrows the strings of that list.
    if (const std::vector<std::string>* lines = D::L(spec.tooltipId)) {
        std::vector<const char*> copy;
        for (const std::string& line : *lines) copy.push_back(line.c_str());
        button->SetTooltipLines(&copy);
    }
    // Attach's result is returned as the button, so callers can read its serial.
    return d.Attach(parent, button);
}

// The device panel's buttons in child order. The previous and next arrows start hidden, only info
// and move play a click cue, and restock uses the general action callback with its own tag.
constexpr ImageButton kDeviceButtons[] = {
    {names::kDevicePrevious, 102, 490, "menu_prev01.bmp", OnDevicePanelPrev, kPanelTagPrevious, kCueNone, 169,
     true},
    {names::kDeviceNext, 238, 490, "menu_next01.bmp", OnDevicePanelNext, kPanelTagNext, kCueNone, 168, true},
    {names::kDeviceClose, 558, 450, "menu_sel_button05.bmp", OnDevicePanelClose, kPanelTagClose, kCueNone, 60,
     false},
    {names::kDeviceSell, 490, 531, "menu_sel_button02.bmp", OnDevicePanelSell, kPanelTagSell, kCueNone, 61,
     false},
    {names::kDeviceInfo, 545, 531, "menu_sel_button01.bmp", OnDevicePanelInfo, kPanelTagInfo,
     kCueInfoButtonClick, 64, false},
    {names::kDeviceMove, 435, 531, "menu_sel_button03.bmp", OnDevicePanelMove, kPanelTagMove,
     kCueMoveButtonClick, 62, false},
    {names::kDeviceRestock, 380, 531, "menu_sel_button04.bmp", OnDevicePanelAction, kPanelTagRestock,
     kCueNone, 63, false},
};

// The customer panel has only close and info, at the same places and with the same images as the
// device panel's.
constexpr ImageButton kCustomerButtons[] = {
    {names::kCustomerClose, 558, 450, "menu_sel_button05.bmp", OnCustomerPanelClose, kPanelTagClose, kCueNone,
     65, false},
    {names::kCustomerInfo, 545, 531, "menu_sel_button01.bmp", OnCustomerPanelInfo, kPanelTagInfo,
     kCueInfoButtonClick, 66, false},
};

// Each selection panel is a hidden sub-panel of the top-level panel with its buttons attached in
// table order. N comes from the table, so a row added to a table joins the children at that
// position.
template <size_t N>
void DeclareSelectionPanel(D& d, GuiControl* top, const char* name, const ImageButton (&buttons)[N]) {
    GuiControl* panel = d.Attach(top, new GuiPanel(&HiddenPanelRecord(d, name, "blank.bmp")));
    for (const ImageButton& button : buttons) DeclarePanelButton(d, panel, button);
}

}  // namespace

// Declaration order fixes the panel's children: hints-off button, continue button, then the
// advisor panel with its one button.
GuiPanel* DeclareGamePanel02(D& d) {
    GuiPanel* panel = DeclareGamePanel(d, names::kGamePanel02, g_gamePanel02Index);
    // The hints-off button resolves the tutor-off cue to a sound here; the continue button, 34
    // pixels lower at y 106, plays none.
    g_tutorButton01Serial =
        DeclareTutorButton(d, panel,
                           {names::kTutorButton01, 72, kHintsOffText, OnHintsOff, D::CueSound(kCueTutorOff)})
            ->GetSerial();
    g_tutorButton03Serial =
        DeclareTutorButton(d, panel, {names::kTutorButton03, 106, kContinueText, OnTutorContinue, kSilent})
            ->GetSerial();

    // The position is set on the returned record before the GuiPanel is built from it.
    GuiControlDesc& desc = HiddenPanelRecord(d, names::kTutorPanel01, "menu_tutor_panel01.bmp");
    desc.x = 14;
    desc.y = 14;
    GuiControl* tutorPanel = d.Attach(panel, new GuiPanel(&desc));
    g_tutorPanel01Serial = tutorPanel->GetSerial();
    // The hints-on button sits at 8, 12 inside the advisor panel rather than on the top-level
    // panel, and it carries the hints-on tooltip list.
    g_tutorPanel01Button01Serial =
        DeclarePanelButton(d, tutorPanel,
                           {names::kTutorPanel01Button01, 8, 12, "menu_tutor_button05.bmp", OnHintsOn,
                            kPanelTagHintsOn, kCueTutorOn, kHintsOnTooltip, false})
            ->GetSerial();
    return panel;
}

// The device panel comes before the customer panel in child order; both start hidden.
GuiPanel* DeclareGamePanel01(D& d) {
    GuiPanel* panel = DeclareGamePanel(d, names::kGamePanel01, g_gamePanel01Index);
    DeclareSelectionPanel(d, panel, names::kDevicePanel, kDeviceButtons);
    DeclareSelectionPanel(d, panel, names::kCustomerPanel, kCustomerButtons);
    return panel;
}
