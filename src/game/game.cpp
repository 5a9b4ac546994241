/*
 * Runs the top-level game object: the screen stack, the level, the players and a game clock that
 * stands still during nested pauses. LoadData hands GameData three steps (clear the game, push the
 * after-loading screen, fill the players' level records) and runs them itself when no GameData is
 * attached. LayoutMainMenuName fills in and centres the main menu's player-name labels.
 */
#include "game/game.h"

#include "base/services.h"
#include "game/game_data.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "game/shell_level.h"
#include "game/shell_screen.h"
#include "graphics/font_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"

Game* g_game = nullptr;

namespace {

// Font of the main menu's name labels.
constexpr int32_t kNameFont = 3;
// Text shown for the name when there is no current player.
constexpr int32_t kNoPlayerText = 0;

float TextWidth(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? static_cast<float>(fonts->GetTextWidth(font, text)) : 0.0f;
}

}  // namespace

Game::Game() {
    screens_.reserve(10);
    // Only the first Game registers in g_game; the destructor clears it only while it still points
    // here.
    if (!g_game) g_game = this;
    ResetHotkeys();
}

Game::~Game() {
    Cleanup();
    if (g_game == this) g_game = nullptr;
}

uint32_t Game::GetGameTime(uint32_t now) const {
    // Game time leaves out all finished pauses and stands still during the current one; paused at
    // 1000 with 300 already paused, a call at 2000 gives 700.
    const uint32_t base = pauseDepth_ > 0 ? pauseStart_ : now;
    return base - pausedTotal_;
}

// Only the outermost pause records its start; PopPause adds the paused span once the depth returns
// to zero and ignores pops at zero.
int32_t Game::PushPause() {
    if (pauseDepth_ == 0) pauseStart_ = GetServices().clock.time;
    ++pauseDepth_;
    return pauseDepth_;
}

int32_t Game::PopPause() {
    if (pauseDepth_ > 0) {
        --pauseDepth_;
        if (pauseDepth_ == 0) pausedTotal_ += GetServices().clock.time - pauseStart_;
    }
    return pauseDepth_;
}

HRESULT Game::Cleanup() {
    if (data_) data_->Cleanup();
    // Bottom first; a screen's destructor may still look at the stack, so take each off before it goes.
    while (!screens_.empty()) {
        std::unique_ptr<ShellScreen> screen = std::move(screens_.front());
        screens_.erase(screens_.begin());
        screen.reset();
    }
    level_.reset();
    pauseDepth_ = 0;
    nameLayoutPending_ = 0;
    dataLoaded_ = 0;
    ResetHotkeys();
    return 0;
}

void Game::PushLoadedScreen() {
    dataLoaded_ = 1;
    ShellScreen* screen = PushScreen(kScreenAfterLoading, nullptr);
    if (screen) {
        screen->SetAlpha(1.0f);
        screen->SetState(kMenuOpen);
    }
}

HRESULT Game::LoadData() {
    GameData::LoadSteps steps;
    steps.cleanupGame = [this] { Cleanup(); };
    steps.pushLoadedScreen = [this] { PushLoadedScreen(); };
    steps.fillLevelRecords = [this] {
        if (players_) players_->FillLevelRecords();
    };
    // Without GameData the steps still run, in the order cleanup, loaded screen, level records.
    if (data_) return data_->LoadData(steps);
    steps.cleanupGame();
    steps.pushLoadedScreen();
    steps.fillLevelRecords();
    return 0;
}

HRESULT Game::LayoutMainMenuName() {
    nameLayoutPending_ = 0;
    const GuiManager* gui = GetServices().gui;
    GuiControl* panel = gui ? gui->FindByName("MainMenuPanel01") : nullptr;
    if (!panel) return 0;
    GuiControl* label = panel->FindChild("Label03");
    GuiControl* nameLabel = panel->FindChild("NameLabel01");
    if (!label || !nameLabel) return 0;
    const PlayerProfile* player = players_ ? players_->GetCurrentPlayer() : nullptr;
    nameLabel->SetText(player ? player->name_.c_str() : GetServiceText(kNoPlayerText));
    const char* labelText = label->GetText();
    const char* nameText = nameLabel->GetText();
    const float w1 = TextWidth(kNameFont, labelText ? labelText : "");
    const float w2 = TextWidth(kNameFont, nameText ? nameText : "");
    // Centres label and name together on an 800-wide screen: widths 100 and 60 give x = 320, with
    // the name at 420.
    const float x = (800.0f - (w1 + w2)) / 2.0f;
    label->SetX(static_cast<int32_t>(x));
    nameLabel->SetX(static_cast<int32_t>(x + w1));
    return 0;
}

int32_t Game::GetPlayerCount() const {
    return players_ ? players_->GetPlayerCount() : 0;
}
