/*
 * Builds the free-play shop list and the continue-or-new question shown above it. The list page
 * clamps the player's stored slot when it is built, keeps that slot equal to the selected row on
 * each click, and refits the selected shop's description into the right-hand box; Render draws one
 * row per shop from the game data, then the description. The play callback looks for a save file
 * for the player's slot: if one exists it pushes the question, otherwise it closes the page and
 * starts the level at once. The question's two callbacks close it and start the level with restart
 * 0 (continue) or 1 (new shop).
 */
#include "menus/free_play_screens.h"

#include <algorithm>

#include "base/file_source.h"
#include "base/services.h"
#include "base/utility.h"
#include "game/formatting.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/player_profile.h"
#include "game/save_names.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "game/stored_sprite_ids.h"
#include "graphics/font_manager.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "menus/front_end_host.h"
#include "menus/text_area.h"

namespace {

constexpr int32_t kNameFont = 2;
// Only a capacity hint for descriptionLines_; FitText may produce more lines than this.
constexpr size_t kReservedLines = 10;
// The description box on the right.
constexpr float kBoxLeft = 475.0f;
constexpr float kBoxTop = 306.0f;
constexpr float kBoxWidth = 280.0f;
constexpr float kBoxHeight = 184.0f;
// The scale restored before each refit; kDescriptionMaxScale is the upper bound handed to FitText.
constexpr float kDescriptionScale = 0.7f;
constexpr float kDescriptionMaxScale = 0.75f;
constexpr uint32_t kDescriptionColour = RgbText(0, 45, 100);
constexpr uint32_t kSelectedNameColour = RgbText(255, 228, 0);
constexpr int32_t kSelectionTint[3] = {188, 188, 234};
// The question's window.
constexpr float kQuestionWidth = 432.0f;
constexpr float kQuestionHeight = 140.0f;

// Null when the game object or its player data is absent.
PlayerProfile* CurrentPlayer() {
    const PlayerData* players = FrontEndPlayers();
    return players ? players->GetCurrentPlayer() : nullptr;
}

// 0 without game data, so the row loops, RowAt and the play checks below all see an empty list.
int32_t ShopCount() {
    return GetServices().gameData ? GetServices().gameData->GetFreeLevelCount() : 0;
}

float TextWidth(const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? static_cast<float>(fonts->GetTextWidth(kNameFont, text)) : 0.0f;
}

float TextHeight(const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? static_cast<float>(fonts->GetTextHeight(kNameFont, text)) : 0.0f;
}

// Starts the free-play shop of the player's slot at once; the level finds the mode in the flags.
void StartFreePlay(int32_t restart) {
    g_freePlayMode = 1;
    g_reviewMode = 0;
    // 0 continues a saved shop, or starts fresh when no save exists (OnReplayPlay); 1 starts the
    // shop anew (OnFreeShopNew).
    g_freePlayRestart = restart;
    g_game->StartLevel();
}

}  // namespace

// ---- Screen 26 ----

ReplayMenuPanel::ReplayMenuPanel() {
    dimmed_ = 0;
    framed_ = 0;
    screenId_ = kScreenFreePlay;
    opaque_ = 1;
    SetBackgroundTexture(GetServices().sprites.back[4]);
    // Filled by FitDescription below.
    descriptionLines_.reserve(kReservedLines);
    if (PlayerProfile* player = CurrentPlayer()) {
        // A stored slot outside the list (a damaged settings file, fewer shops) is held at its ends.
        selectedShop_ = std::clamp(player->freePlaySlot_, 0, std::max(ShopCount() - 1, 0));
        // The clamped value is written back because OnReplayPlay builds the save path from
        // freePlaySlot_, not selectedShop_. With 4 shops a stored 9 becomes 3. With no shops the
        // range is 0..max(-1,0), so the slot becomes 0.
        player->freePlaySlot_ = selectedShop_;
    }
    // Runs even without a player, in which case shop 0's description is shown.
    FitDescription();
}

void ReplayMenuPanel::FitDescription() {
    descriptionLines_.clear();
    // Missing game data or a missing description is fitted as an empty string, leaving no lines.
    const char* text = GetServices().gameData ? GetServices().gameData->GetFreeLevelAddress(selectedShop_) : nullptr;
    // FitText receives the scale by pointer, and OnMouseDown resets it to kDescriptionScale first,
    // so each shop's fit starts from the same scale.
    FitText(text ? text : "", &descriptionLines_, &descriptionScale_, kNameFont, kBoxWidth, kBoxHeight,
            kDescriptionMaxScale);
}

int32_t ReplayMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("ReplayMenuPanel01");
    if (!panel) return 0;
    // Escape acts as Button01, which is wired to OnReplayBack.
    SetEscapeTo(panel->FindChild("Button01"));
    // Without shops there is nothing to play.
    if (GuiControl* play = panel->FindChild("Button02")) play->SetEnabled(ShopCount() > 0 ? 1 : 0);
    // Returns 0 whether or not the panel was found.
    return 0;
}

ShopNameFit ReplayMenuPanel::FitShopName(float width, float height, int32_t row) {
    const float rowWidth = static_cast<float>(kRowWidth);
    const float rowHeight = static_cast<float>(kRowHeight);
    float scale = 1.0f;
    // Example: a 475 x 40 name scales by 380/475 = 0.8 to 380 x 32. That fits the row's 38 height,
    // so x = 33 and y = row top + 3 (row 2: 180 + 3).
    if (width > rowWidth) {
        scale = rowWidth / width;
        width = rowWidth;
    }
    height *= scale;
    // Example: a 200 x 50 name scales by 38/50 = 0.76. The width used for centring stays 200, so x
    // = (380 - 200)/2 + 33 = 123.
    if (height > rowHeight) {
        scale = rowHeight / height * scale;
        height = rowHeight;
    }
    const float top = static_cast<float>(kRowTop + kRowHeight * row);
    return {(rowWidth - width) / 2.0f + static_cast<float>(kRowLeft), top + (rowHeight - height) / 2.0f,
            scale};
}

int32_t ReplayMenuPanel::RowAt(int32_t x, int32_t y, int32_t count) {
    // The bounds are half-open: x = 413 (33 + 380) is already outside.
    if (x < kRowLeft || x >= kRowLeft + kRowWidth) return -1;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t top = kRowTop + kRowHeight * i;
        // Row i covers y from 104 + 38i up to, but not including, 142 + 38i; for example y = 141
        // is row 0 and y = 142 is row 1.
        if (y >= top && y < top + kRowHeight) return i;
    }
    return -1;
}

int32_t ReplayMenuPanel::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    // The base handler runs first. Any mouse button selects, because `button` is not checked.
    MenuPanel::OnMouseDown(x, y, button);
    PlayerProfile* player = CurrentPlayer();
    if (!player) return 0;
    const int32_t row = RowAt(x, y, ShopCount());
    // Clicks off the rows, or with no shops, change nothing; clicking the selected row again still
    // refits.
    if (row < 0) return 0;
    selectedShop_ = row;
    player->freePlaySlot_ = row;
    descriptionScale_ = kDescriptionScale;
    FitDescription();
    return 0;
}

void ReplayMenuPanel::DrawRow(IDirect3DDevice8* device, int32_t i) const {
    const float top = static_cast<float>(kRowTop + kRowHeight * i);
    uint32_t colour = kWhiteTextColour;
    // Only the selected row gets the tinted highlight. It is drawn even when the name or the fonts
    // are missing below, and the texture is null without a texture manager.
    if (i == selectedShop_) {
        const TextureManager* textures = GetServices().textures;
        DrawTexture(device, 0, static_cast<float>(kRowLeft), top, static_cast<float>(kRowWidth),
                    static_cast<float>(kRowHeight),
                    textures ? textures->GetTexture(GetServices().sprites.menuSelectionLb01) : nullptr, kSelectionTint[0],
                    kSelectionTint[1], kSelectionTint[2], alpha_, 0);
        colour = kSelectedNameColour;
    }
    FontManager* fonts = GetServices().fonts;
    const char* name = GetServices().gameData ? GetServices().gameData->GetFreeLevelName(i) : nullptr;
    if (!fonts || !name) return;
    // The name is measured at scale 1, then fitted and centred in row i.
    const ShopNameFit fit = FitShopName(TextWidth(name), TextHeight(name), i);
    // A black shadow one pixel right and down.
    fonts->DrawText(kNameFont, 0, fit.x + 1.0f, fit.y + 1.0f, name, kBlackTextColour, alpha_, 0, 0,
                    fit.scale);
    fonts->DrawText(kNameFont, 0, fit.x, fit.y, name, colour, alpha_, 0, 0, fit.scale);
}

void ReplayMenuPanel::DrawDescription() const {
    FontManager* fonts = GetServices().fonts;
    if (!fonts) return;
    // The line height is the height of "W" at the description scale.
    const float h = TextHeight("W") * descriptionScale_;
    // Centres the block vertically in the box. Example: 4 lines of h = 21 (30 x 0.7) give 84; (184
    // - 84)/2 + 306 = 356.
    float y = RoundNearest((kBoxHeight - static_cast<float>(descriptionLines_.size()) * h) / 2.0f + kBoxTop);
    for (const std::string& line : descriptionLines_) {
        const float x =
            RoundNearest((kBoxWidth - TextWidth(line.c_str()) * descriptionScale_) / 2.0f) + kBoxLeft;
        fonts->DrawTextUnrounded(kNameFont, 0, x, y, line.c_str(), kDescriptionColour, alpha_, 0, 0,
                                 descriptionScale_);
        // Rounding after each step keeps every line's y on the RoundNearest grid.
        y = RoundNearest(y + h);
    }
}

int32_t ReplayMenuPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    // Fails before the base panel draws anything.
    if (!device) return E_FAIL;
    MenuPanel::Render(now, device);
    // ShopCount is read again on every iteration.
    for (int32_t i = 0; i < ShopCount(); ++i) DrawRow(device, i);
    DrawDescription();
    return 0;
}

// ---- Screen 38 ----

StartNewFreeShopMenuPanel::StartNewFreeShopMenuPanel() {
    screenId_ = kScreenStartNewFreeShop;
    SetSize(kQuestionWidth, kQuestionHeight);
}

int32_t StartNewFreeShopMenuPanel::Setup() {
    if (GuiControl* panel = AttachPanel("StartNewFreeShopMenuPanel01"))
        SetEscapeTo(panel->FindChild("Button01"));
    return 0;
}

// ---- Callbacks ----

int32_t OnReplayBack(GuiControl*, int32_t, int32_t, int32_t) {
    // The list page closes with the main-menu action.
    if (MenuPanel* page = FindMenuScreen(kScreenFreePlay)) page->Close(kActionMainMenu);
    return 0;
}

int32_t OnReplayPlay(GuiControl* control, int32_t, int32_t, int32_t) {
    MenuPanel* page = FindMenuScreen(kScreenFreePlay);
    const PlayerProfile* player = CurrentPlayer();
    // Without a shop, a player or the page, play does nothing.
    if (!control || !page || !player || ShopCount() <= 0) return 0;
    // The save path depends on the player's name and stored slot.
    const std::string saved = FreePlaySavePath(player->name_, player->freePlaySlot_);
    FileSource* files = GetServices().files;
    // Without a file source, the save is treated as absent and a fresh shop starts.
    if (files && files->FileExists(saved.c_str())) {
        // A saved shop: continue it or start anew.
        g_game->PushScreen(kScreenStartNewFreeShop, page);
        return 0;
    }
    // The page is closed before the level starts.
    page->Close(kActionStartLevel);
    StartFreePlay(0);
    return 0;
}

int32_t OnFreeShopContinue(GuiControl*, int32_t, int32_t, int32_t) {
    MenuPanel* question = FindMenuScreen(kScreenStartNewFreeShop);
    if (!question) return 0;
    // Only the question is closed here, with the continue action.
    question->Close(kActionContinueFreeShop);
    StartFreePlay(0);
    return 0;
}

int32_t OnFreeShopNew(GuiControl*, int32_t, int32_t, int32_t) {
    MenuPanel* question = FindMenuScreen(kScreenStartNewFreeShop);
    if (!question) return 0;
    // Only the question is closed here, with the new-shop action; restart 1 tells the level to
    // start the shop anew.
    question->Close(kActionNewFreeShop);
    StartFreePlay(1);
    return 0;
}
