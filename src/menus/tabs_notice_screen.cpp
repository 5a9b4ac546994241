/*
 * The notice panel fits stored text 174 into lines and a scale once, in Setup, and Render then
 * draws those lines centred in a fixed box on every frame, so Render has nothing to draw until
 * Setup has run. The check box is a pair of controls, Button03 (ticked) and Button04 (clear),
 * which Setup and SetNoticeFlag show in opposite states. The free callbacks find the screen by its
 * id rather than through the control they receive. They then either close it or set the pair
 * through SetNoticeFlag, which also writes the current player's tabsNotice_ flag.
 */
#include "menus/tabs_notice_screen.h"

#include "base/services.h"
#include "base/utility.h"
#include "game/formatting.h"
#include "game/player_profile.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "graphics/font_manager.h"
#include "gui/gui_control.h"
#include "menus/front_end_host.h"
#include "menus/text_area.h"

namespace {

constexpr float kWindowWidth = 490.0f;
constexpr float kWindowHeight = 330.0f;
constexpr int32_t kNoticeTextId = 174;
constexpr int32_t kTextFont = 2;
// The text's fixed box on the screen.
constexpr float kBoxLeft = 321.0f;
constexpr float kBoxTop = 195.0f;
constexpr float kBoxWidth = 320.0f;
constexpr float kBoxHeight = 150.0f;
constexpr float kMaxScale = 0.75f;
constexpr size_t kReservedLines = 10;

// Ticks or clears the box and writes the current player's flag.
void SetNoticeFlag(int32_t on) {
    // If the screen is not open, nothing changes, not even the player's flag.
    MenuPanel* notice = FindMenuScreen(kScreenEnableTabs);
    if (!notice) return;
    const PlayerData* players = FrontEndPlayers();
    // With no player data or no current player, the flag is not stored, but the box is still
    // redrawn.
    if (PlayerProfile* player = players ? players->GetCurrentPlayer() : nullptr) player->tabsNotice_ = on;
    if (GuiControl* ticked = notice->FindInPanel("Button03")) ticked->SetVisible(on);
    // The clear control gets the inverse as 0 or 1, so any non-zero value shows only the ticked
    // control.
    if (GuiControl* clear = notice->FindInPanel("Button04")) clear->SetVisible(on ? 0 : 1);
}

}  // namespace

EnableTab2And3MenuPanel::EnableTab2And3MenuPanel() {
    screenId_ = kScreenEnableTabs;
    SetSize(kWindowWidth, kWindowHeight);
    textLines_.reserve(kReservedLines);
}

int32_t EnableTab2And3MenuPanel::Setup() {
    GuiControl* panel = AttachPanel("EnableTab2And3MenuPanel01");
    if (!panel) return 0;
    SetEscapeTo(panel->FindChild("Button01"));
    // The box starts ticked: the flag that let the notice appear.
    if (GuiControl* ticked = panel->FindChild("Button03")) ticked->SetVisible(1);
    // This shows the pair as SetNoticeFlag(1) would, but it writes no player flag.
    if (GuiControl* clear = panel->FindChild("Button04")) clear->SetVisible(0);
    // Lines from an earlier Setup are dropped before the text is fitted again.
    textLines_.clear();
    FitText(TextOrEmpty(kNoticeTextId), &textLines_, &textScale_, kTextFont, kBoxWidth, kBoxHeight,
            kMaxScale);
    return 0;
}

int32_t EnableTab2And3MenuPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    // Without a device nothing is drawn, not even the base panel, and E_FAIL is returned.
    if (!device) return E_FAIL;
    MenuPanel::Render(now, device);
    FontManager* fonts = GetServices().fonts;
    if (!fonts) return 0;
    const float lh = static_cast<float>(fonts->GetTextHeight(kTextFont, "W")) * textScale_;
    // The block is centred vertically in the box: for example, 3 lines at a line height of 20
    // start at (150 - 60) / 2 + 195 = 240.
    float y = RoundNearest((kBoxHeight - static_cast<float>(textLines_.size()) * lh) / 2.0f + kBoxTop);
    for (const std::string& line : textLines_) {
        const float w = static_cast<float>(fonts->GetTextWidth(kTextFont, line.c_str()));
        // Each line is centred horizontally: a 200-pixel line at scale 0.75 is 150 wide, giving
        // (320 - 150) / 2 + 321 = 406.
        const float x = RoundNearest((kBoxWidth - w * textScale_) / 2.0f) + kBoxLeft;
        fonts->DrawTextUnrounded(kTextFont, 0, x, y, line.c_str(), kStoryTextColour, alpha_, 0, 0,
                                 textScale_);
        // Rounding after each step keeps every line on whole pixels.
        y = RoundNearest(y + lh);
    }
    return 0;
}

int32_t OnTabsNoticeClose(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenEnableTabs);
    return 0;
}

int32_t OnTabsNoticeCheckOff(GuiControl*, int32_t, int32_t, int32_t) {
    SetNoticeFlag(0);
    return 0;
}

int32_t OnTabsNoticeCheckOn(GuiControl*, int32_t, int32_t, int32_t) {
    SetNoticeFlag(1);
    return 0;
}

int32_t OnTabsNoticeCheckToggle(GuiControl*, int32_t, int32_t, int32_t) {
    const MenuPanel* notice = FindMenuScreen(kScreenEnableTabs);
    if (!notice) return 0;
    const GuiControl* ticked = notice->FindInPanel("Button03");
    const GuiControl* clear = notice->FindInPanel("Button04");
    // Whichever state is visible is flipped; if neither control is found and visible, nothing
    // changes.
    if (ticked && ticked->IsVisible())
        SetNoticeFlag(0);
    else if (clear && clear->IsVisible())
        SetNoticeFlag(1);
    return 0;
}
