/*
 * Screen 10 fits its three text areas in the constructor: the story keeps the lines of list 246,
 * while the title and bottom line are fitted from single texts. Update moves reveal_ up to 1, and
 * only after that fades the bottom line in and steps its pulse. Render draws the story packed, the
 * title spread, and the bottom line glowing once its alpha is above 0. Any key or mouse input on
 * the open screen after the reveal pushes screen 39. Screen 39 scales list 250 to at most 400
 * pixels per line and sizes its window to fit. Setup places the label and both buttons from the
 * window's top.
 */
#include "menus/win_game_screens.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/services.h"
#include "base/text_table.h"
#include "base/utility.h"
#include "game/game.h"
#include "game/screen_factory.h"
#include "graphics/font_manager.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "menus/front_end_host.h"

namespace {

constexpr int32_t kStoryListId = 246;
constexpr int32_t kTitleTextId = 247;
constexpr int32_t kBottomTextId = 248;
constexpr int32_t kAfterWinListId = 250;
constexpr int32_t kStoryFont = 2;
constexpr int32_t kBottomFont = 3;
constexpr float kStoryMaxScale = 0.75f;
// The fields are left, top, width and height, as in TextBox.
constexpr TextBox kStoryBox{482, 26, 271, 182};
constexpr TextBox kTitleBox{53, 457, 673, 81};
constexpr TextBox kBottomBox{53, 542, 673, 26};
// The reveal takes 125 steps of 40 ms; the bottom line then fades in.
constexpr float kRevealStep = 0.008f;
// The bottom line goes from 0 to full in about 12.5 steps of dt 1, clamped at 1.
constexpr float kBottomFadeStep = 0.08f;
// The after-win window.
constexpr float kAfterWinStartScale = 0.7f;
// The widest after-win line is limited to 400 pixels at the text scale.
constexpr float kAfterWinMaxLine = 400.0f;
constexpr int32_t kAfterWinBaseHeight = 165;
constexpr int32_t kTextTopGap = 50;
constexpr int32_t kFirstButtonGap = 60;
constexpr int32_t kSecondButtonGap = 115;

const std::vector<std::string>* TextList(int32_t id) {
    const TextTable* texts = GetServices().texts;
    return texts ? texts->GetTextStrings(id) : nullptr;
}

float Width(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? static_cast<float>(fonts->GetTextWidth(font, text)) : 0.0f;
}

float HeightOfW(int32_t font) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? static_cast<float>(fonts->GetTextHeight(font, "W")) : 0.0f;
}

int32_t ListSize(const std::vector<std::string>* lines) {
    return lines ? static_cast<int32_t>(lines->size()) : 0;
}

void SetY(GuiControl* panel, const char* name, int32_t y) {
    if (GuiControl* control = panel->FindChild(name)) control->SetY(y);
}

}  // namespace

// ---- Campaign won ----

WinGamePanel::WinGamePanel() {
    framed_ = 0;
    dimmed_ = 0;
    screenId_ = kScreenWinGame;
    const TextureManager* textures = GetServices().textures;
    // With no texture service the background is -1.
    SetBackgroundTexture(textures ? textures->FindTexture("back07.jpg") : -1);
    opaque_ = 1;
    FitStory();
    title_.Fit(GetServiceText(kTitleTextId), kStoryFont, kTitleBox, kStoryMaxScale);
    bottomLine_.Fit(GetServiceText(kBottomTextId), kBottomFont, kBottomBox, kStoryMaxScale);
}

// The story keeps its own line breaks and shrinks until it fits its box.
void WinGamePanel::FitStory() {
    // Width example: a 400-pixel line at 0.75 is 300, which is at least 271, so the scale becomes
    // 271 / 300 × 0.75 ≈ 0.6775, and later lines are measured at that scale. Height example: 10
    // lines of height 30 at that scale are 203.25 high, at least 182, so the scale is multiplied
    // again by 182 / 203.25.
    float scale = kStoryMaxScale;
    std::vector<std::string> lines;
    if (const std::vector<std::string>* entries = TextList(kStoryListId)) {
        for (const std::string& entry : *entries) {
            const float w = Width(kStoryFont, entry.c_str()) * scale;
            // The scale only ever shrinks, so the widest line decides it.
            if (w >= kStoryBox.w) scale = kStoryBox.w / w * scale;
            lines.push_back(entry);
        }
    }
    const float h = HeightOfW(kStoryFont) * static_cast<float>(lines.size()) * scale;
    if (h >= kStoryBox.h) scale = kStoryBox.h / h * scale;
    story_.SetLines(std::move(lines), scale, kStoryFont, kStoryBox);
}

int32_t WinGamePanel::Update(uint32_t now, IDirect3DDevice8* device) {
    const float dt = MenuStepFactor(now, lastUpdateTime_);
    reveal_ += kRevealStep * dt;
    // Only once reveal_ is held at 1 do the bottom fade and the pulse advance.
    if (reveal_ >= 1.0f) {
        reveal_ = 1.0f;
        bottomAlpha_ += kBottomFadeStep * dt;
        if (bottomAlpha_ > 1.0f) bottomAlpha_ = 1.0f;
        StepPulse(&pulse_, &pulseSpeed_, dt);
    }
    // The base update runs after this panel's own steps.
    return MenuPanel::Update(now, device);
}

int32_t WinGamePanel::Render(uint32_t now, IDirect3DDevice8* device) {
    MenuPanel::Render(now, device);
    // The story is packed (spread false), so its lines stand exactly one line height apart.
    story_.Draw(kStoryTextColour, alpha_, 0.0f, 0.0f, false);
    title_.Draw(kStoryTextColour, alpha_);
    // The bottom line's opacity is its own fade times the panel's alpha.
    if (bottomAlpha_ > 0.0f) bottomLine_.DrawGlowing(bottomAlpha_ * alpha_, pulse_);
    return 0;
}

int32_t WinGamePanel::TakeInput() {
    // E_FAIL is returned while the screen is not open, whatever the reveal.
    if (state_ != kMenuOpen) return E_FAIL;
    // Before the reveal is complete input is taken and ignored.
    if (reveal_ >= 1.0f && g_game) g_game->PushScreen(kScreenAfterWin, this);
    return 0;
}

int32_t WinGamePanel::OnKeyDown(uint16_t) {
    return TakeInput();
}

int32_t WinGamePanel::OnKeyUp(uint16_t) {
    return TakeInput();
}

int32_t WinGamePanel::OnChar(uint8_t) {
    return TakeInput();
}

int32_t WinGamePanel::OnMouseDown(int32_t, int32_t, int32_t) {
    return TakeInput();
}

int32_t WinGamePanel::OnMouseUp(int32_t, int32_t, int32_t) {
    return TakeInput();
}

// ---- After the win ----

AfterWinMenuPanel::AfterWinMenuPanel() {
    screenId_ = kScreenAfterWin;
    textScale_ = kAfterWinStartScale;
    const std::vector<std::string>* lines = TextList(kAfterWinListId);
    if (lines) {
        for (const std::string& line : *lines) {
            const float w = Width(kStoryFont, line.c_str()) * textScale_;
            // This uses the same shrink-only rule as the story's width pass.
            if (w >= kAfterWinMaxLine) textScale_ = kAfterWinMaxLine / w * textScale_;
        }
    }
    // The height counts the list lines plus one: 4 lines, a W height of 30 and scale 0.7 give 5 ×
    // 30 × 0.7 = 105, and a window 105 + 165 = 270 high.
    const float text = HeightOfW(kStoryFont) * static_cast<float>(ListSize(lines) + 1) * textScale_;
    SetSize(432.0f, RoundNearest(text) + static_cast<float>(kAfterWinBaseHeight));
}

int32_t AfterWinMenuPanel::LineStep() const {
    return static_cast<int32_t>(RoundNearest(HeightOfW(kStoryFont) * textScale_));
}

int32_t AfterWinMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("AfterWinMenuPanel01");
    if (!panel) return 0;
    // The window's top edge: centre y 300 with height 270 gives 165.
    const int32_t top = static_cast<int32_t>(std::floor(centre_.y - height_ / 2.0f));
    const int32_t lh = LineStep();
    SetY(panel, "Label03_Shadow", top + 2);
    SetY(panel, "Label03", top);
    // With a line step of 21, the text starts at 165 + 10 + 50 = 225 (integer halving).
    textTop_ = top + lh / 2 + kTextTopGap;
    const int32_t n = ListSize(TextList(kAfterWinListId));
    // The buttons sit n + 1 line steps below the top: with 4 lines and a step of 21, at 165 + 105
    // + 60 = 330 and at 385.
    SetY(panel, "Button01", top + lh * (n + 1) + kFirstButtonGap);
    SetY(panel, "Button02", top + lh * (n + 1) + kSecondButtonGap);
    SetEscapeTo(panel->FindChild("Button02"));
    return 0;
}

int32_t AfterWinMenuPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    const int32_t result = MenuPanel::Render(now, device);
    const std::vector<std::string>* lines = TextList(kAfterWinListId);
    FontManager* fonts = GetServices().fonts;
    // With no list or no fonts, only the base panel is drawn and its result returned.
    if (!lines || !fonts) return result;
    const int32_t lh = LineStep();
    for (size_t i = 0; i < lines->size(); ++i)
        fonts->DrawTextUnrounded(kStoryFont, 0, centre_.x,
                                 static_cast<float>(textTop_ + lh * static_cast<int32_t>(i)),
                                 (*lines)[i].c_str(), kStoryTextColour, alpha_, 1, 0, textScale_);
    return result;
}

int32_t OnAfterWinNewPlayer(GuiControl*, int32_t, int32_t, int32_t) {
    if (MenuPanel* screen = FindMenuScreen(kScreenAfterWin)) screen->Close(kActionWinGameToCreate);
    return 0;
}

int32_t OnAfterWinMainMenu(GuiControl*, int32_t, int32_t, int32_t) {
    if (MenuPanel* screen = FindMenuScreen(kScreenAfterWin)) screen->Close(kActionWinGameToMenu);
    return 0;
}

int32_t OnWinGameToMainMenu(GuiControl*, int32_t, int32_t, int32_t) {
    MenuPanel* screen = FindMenuScreen(kScreenWinGame);
    if (!screen) return 0;
    screen->SetState(kMenuClosing);
    // If screen kScreenUnused2 is open it is closed with the main-menu action; otherwise that
    // action is recorded on the campaign-won screen.
    if (ShellScreen* unused = g_game->FindScreen(kScreenUnused2))
        unused->Close(kActionMainMenu);
    else
        screen->SetNextAction(kActionMainMenu);
    // The settings are saved on both paths.
    SaveFrontEndSettings();
    return 0;
}
