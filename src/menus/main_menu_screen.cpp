/*
 * Runs the two opening front-end screens. The start-up screen grows a timer on each update while
 * open. Its first line fades out over the first unit of the timer and its second fades in over the
 * next. At the limit, or on any key, character or click, it closes and pushes the main menu, plus
 * the new-player screen when there is no player. The main menu attaches its GUI panel and fits and
 * centres the play caption for the current player. Its button callbacks find the menu on the
 * screen stack, then push a screen over it or close it toward the next action.
 */
#include "menus/main_menu_screen.h"

#include <algorithm>
#include <cstring>

#include "base/services.h"
#include "game/game.h"
#include "game/player_profile.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "game/stored_sprite_ids.h"
#include "graphics/font_manager.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "menus/front_end_host.h"
#include "menus/text_area.h"

namespace {

constexpr float kFullWidth = 800.0f;
constexpr float kFullHeight = 600.0f;
// The start-up screen: its timer grows by this per 40 ms and moves on at the limit.
constexpr float kTimerStep = 0.04f;
// With a step of 0.04 per 40 ms, the limit of 10 is reached after 250 steps, about 10 seconds.
constexpr float kTimerLimit = 10.0f;
constexpr int32_t kFirstTextId = 7;
constexpr int32_t kSecondTextId = 8;
constexpr int32_t kStartupFont = 3;
constexpr float kTextY = 550.0f;
// The shadow sits 2 pixels right of and 2 pixels below the text, at 40% of the text's opacity.
constexpr float kShadowY = 552.0f;
constexpr float kShadowDx = 2.0f;
constexpr float kShadowOpacity = 0.4f;
// A wider second line is scaled down until it is exactly this wide.
constexpr float kSecondTextMaxWidth = 450.0f;
// The play caption.
constexpr int32_t kPlayTextId = 116;
constexpr int32_t kPlayAgainTextId = 254;
constexpr int32_t kPlayMinWidth = 250;
constexpr int32_t kPlayMaxWidth = 400;

const char* kBackground = "back01.jpg";
const char* kLoadingPicture = "loading.jpg";

int32_t FindTexture(const char* name) {
    const TextureManager* textures = GetServices().textures;
    // -1 without a texture manager, the same value a missing texture gives, so the constructor's
    // fallback also covers it.
    return textures ? textures->FindTexture(name) : -1;
}

float Width(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? static_cast<float>(fonts->GetTextWidth(font, text)) : 0.0f;
}

void Draw(float x, float y, const char* text, uint32_t colour, float alpha, float scale) {
    if (FontManager* fonts = GetServices().fonts)
        fonts->DrawText(kStartupFont, 0, x, y, text, colour, alpha, 0, 0, scale);
}

int32_t ScreenWidth() {
    return GetServices().clock.width;
}

// Screen 1 when it is on the stack.
MenuPanel* MainMenu() {
    return FindMenuScreen(kScreenMainMenu);
}

}  // namespace

// ---- Start-up screen ----

AfterLoadingPanel::AfterLoadingPanel() {
    framed_ = 0;
    dimmed_ = 0;
    screenId_ = kScreenAfterLoading;
    const int32_t loading = FindTexture(kLoadingPicture);
    // The loading picture when it is found, otherwise the menu background.
    SetBackgroundTexture(loading >= 0 ? loading : FindTexture(kBackground));
    opaque_ = 1;
    // After the picture: it is always stretched over the whole screen.
    width_ = kFullWidth;
    height_ = kFullHeight;
}

int32_t AfterLoadingPanel::Setup() {
    AttachPanel("AfterLoadingPanel01");
    return 0;
}

int32_t AfterLoadingPanel::MoveOn() {
    // Marked closing first, so TakeInput refuses further input and Update stops growing the timer.
    state_ = kMenuClosing;
    // The new-player screen is pushed only when the main menu push succeeded and the front end has
    // no players.
    if (g_game && g_game->PushScreen(kScreenMainMenu, this) && FrontEndPlayerCount() <= 0)
        g_game->PushScreen(kScreenCreatePlayer, this);
    return 0;
}

int32_t AfterLoadingPanel::Update(uint32_t now, IDirect3DDevice8* device) {
    const float dt = MenuStepFactor(now, lastUpdateTime_);
    if (state_ == kMenuOpen) {
        timer_ += kTimerStep * dt;
        if (timer_ >= kTimerLimit) MoveOn();
    }
    return MenuPanel::Update(now, device);
}

int32_t AfterLoadingPanel::TakeInput() {
    if (state_ != kMenuOpen) return E_FAIL;
    return MoveOn();
}

int32_t AfterLoadingPanel::OnKeyDown(uint16_t /*key*/) {
    return TakeInput();
}

int32_t AfterLoadingPanel::OnChar(uint8_t /*character*/) {
    return TakeInput();
}

int32_t AfterLoadingPanel::OnMouseDown(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/) {
    return TakeInput();
}

int32_t AfterLoadingPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    const int32_t result = MenuPanel::Render(now, device);
    const float first = std::max(0.0f, 1.0f - timer_) * alpha_;
    if (first > 0.0f) DrawFirstText(first);
    // The second line fades in while the timer runs from 1 to 2 and stays full after that; at a
    // timer of 1.5 it is at half.
    const float second = std::min(1.0f, std::max(0.0f, timer_ - 1.0f)) * alpha_;
    if (second > 0.0f) DrawSecondText(second);
    return result;
}

void AfterLoadingPanel::DrawFirstText(float alpha) const {
    const char* text = GetServiceText(kFirstTextId);
    if (!text) return;
    // Integer halving centres the line on the screen width, rounding down.
    const float start =
        static_cast<float>((ScreenWidth() - static_cast<int32_t>(Width(kStartupFont, text))) / 2);
    // One character at a time: the whole shadow first, then the white letters over it.
    char letter[2] = {0, 0};
    for (bool shadow : {true, false}) {
        float x = start;
        for (const char* p = text; *p; ++p) {
            letter[0] = *p;
            // Letters are placed by adding up their own widths from the centred start, and each
            // starts on a whole pixel.
            const float left = static_cast<float>(static_cast<int32_t>(x));
            if (shadow)
                Draw(left + kShadowDx, kShadowY, letter, kBlackTextColour, alpha * kShadowOpacity, 1.0f);
            else
                Draw(left, kTextY, letter, kWhiteTextColour, alpha, 1.0f);
            x += Width(kStartupFont, letter);
        }
    }
}

void AfterLoadingPanel::DrawSecondText(float alpha) const {
    const char* text = GetServiceText(kSecondTextId);
    if (!text) return;
    float scale = 1.0f;
    float w = Width(kStartupFont, text);
    // Example: a 600-pixel line gets scale 0.75 and is centred as if it were 450 wide.
    if (w > kSecondTextMaxWidth) {
        scale = kSecondTextMaxWidth / w;
        w = kSecondTextMaxWidth;
    }
    const float x = static_cast<float>((ScreenWidth() - static_cast<int32_t>(w)) / 2);
    Draw(x + kShadowDx, kShadowY, text, kBlackTextColour, alpha * kShadowOpacity, scale);
    Draw(x, kTextY, text, kWhiteTextColour, alpha, scale);
}

// ---- Main menu ----

PlayCaptionFit FitPlayCaption(int32_t textWidth) {
    // Example: a width of 500 gives 400 at scale 0.8; 300 stays 300 at scale 1; 200 widens the
    // button to 250 with the text unscaled.
    PlayCaptionFit fit{textWidth, 1.0f};
    if (fit.width >= kPlayMaxWidth) {
        fit.scale = static_cast<float>(kPlayMaxWidth) / static_cast<float>(fit.width);
        fit.width = kPlayMaxWidth;
    }
    if (fit.width <= kPlayMinWidth) fit.width = kPlayMinWidth;
    return fit;
}

MainMenuPanel::MainMenuPanel() {
    framed_ = 0;
    dimmed_ = 0;
    SetBackgroundTexture(g_backgroundTexture);
    opaque_ = 1;
    width_ = kFullWidth;
    height_ = kFullHeight;
    screenId_ = kScreenMainMenu;
}

int32_t MainMenuPanel::Setup() {
    // Without the panel, the caption and the escape target are left unset.
    if (!AttachPanel("MainMenuPanel01")) return 0;
    UpdatePlayCaption();
    // Escape asks whether to quit.
    SetEscapeTo(FindInPanel("Button06"));
    return 0;
}

void MainMenuPanel::UpdatePlayCaption() {
    GuiControl* button = FindInPanel("Button02");
    if (!button) return;
    const PlayerData* players = FrontEndPlayers();
    PlayerProfile* player = players ? players->GetCurrentPlayer() : nullptr;
    // A result of 1 from SyncLevelLists picks the play-again caption; with no current player the
    // plain caption stays.
    const int32_t id = player && player->SyncLevelLists() == 1 ? kPlayAgainTextId : kPlayTextId;
    const char* caption = GetServiceText(id);
    const FontManager* fonts = GetServices().fonts;
    const PlayCaptionFit fit =
        FitPlayCaption(fonts ? fonts->GetTextWidth(button->GetFontIndex(), caption) : 0);
    button->SetText(caption);
    button->SetTextScale(fit.scale);
    button->SetWidth(fit.width);
    // Centred on the screen width with integer halving.
    button->SetX((ScreenWidth() - fit.width) / 2);
}

int32_t OnMainMenuSelectPlayer(GuiControl*, int32_t, int32_t, int32_t) {
    // Nothing happens when the main menu is not on the screen stack.
    if (MenuPanel* menu = MainMenu()) g_game->PushScreen(kScreenSelectPlayer, menu);
    return 0;
}

int32_t OnMainMenuPlay(GuiControl*, int32_t, int32_t, int32_t) {
    MenuPanel* menu = MainMenu();
    if (!menu) return 0;
    // Close records the map action first. For a current player whose level counter is 0 or below,
    // the intro action is then set after it. Without a current player the map stays.
    menu->Close(kActionMap);
    // A player who has not started the campaign sees the intro first.
    const PlayerData* players = FrontEndPlayers();
    const PlayerProfile* player = players ? players->GetCurrentPlayer() : nullptr;
    if (player && player->levelCounter_ <= 0) menu->SetNextAction(kActionIntro);
    return 0;
}

int32_t OnMainMenuFreePlay(GuiControl*, int32_t, int32_t, int32_t) {
    // Free play closes the menu with its own action instead of pushing a screen over it.
    if (MenuPanel* menu = MainMenu()) menu->Close(kActionFreePlayMenu);
    return 0;
}

int32_t OnMainMenuOptions(GuiControl*, int32_t, int32_t, int32_t) {
    if (MenuPanel* menu = MainMenu()) g_game->PushScreen(kScreenOptions, menu);
    return 0;
}

int32_t OnMainMenuExit(GuiControl*, int32_t, int32_t, int32_t) {
    if (MenuPanel* menu = MainMenu()) g_game->PushScreen(kScreenExitGame, menu);
    return 0;
}

int32_t FindMainMenu(GuiControl*, int32_t, int32_t, int32_t) {
    MainMenu();
    return 0;
}
