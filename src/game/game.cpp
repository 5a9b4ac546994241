#include "game/game.h"

#include "game/game_host.h"
#include "game/screen_factory.h"
#include "game/shell_level.h"
#include "game/shell_screen.h"

Game* g_game = nullptr;

namespace {

// Font of the main menu's name labels.
constexpr int32_t kNameFont = 3;

}  // namespace

Game::Game() {
    screens_.reserve(10);
    if (!g_game) g_game = this;
    ResetHotkeys();
}

Game::~Game() {
    Cleanup();
    if (g_game == this) g_game = nullptr;
}

uint32_t Game::GetGameTime(uint32_t now) const {
    const uint32_t base = pauseDepth_ > 0 ? pauseStart_ : now;
    return base - pausedTotal_;
}

int32_t Game::PushPause() {
    if (pauseDepth_ == 0) pauseStart_ = GetGameShellHost()->GetTime();
    ++pauseDepth_;
    return pauseDepth_;
}

int32_t Game::PopPause() {
    if (pauseDepth_ > 0) {
        --pauseDepth_;
        if (pauseDepth_ == 0) pausedTotal_ += GetGameShellHost()->GetTime() - pauseStart_;
    }
    return pauseDepth_;
}

HRESULT Game::Cleanup() {
    if (dataLink_) dataLink_->Cleanup();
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
    GameLoadSteps steps;
    steps.cleanupGame = [this] { Cleanup(); };
    steps.pushLoadedScreen = [this] { PushLoadedScreen(); };
    steps.fillLevelRecords = [] { GetGameShellHost()->FillLevelRecords(); };
    if (dataLink_) return dataLink_->LoadData(steps);
    steps.cleanupGame();
    steps.pushLoadedScreen();
    steps.fillLevelRecords();
    return 0;
}

HRESULT Game::LayoutMainMenuName() {
    nameLayoutPending_ = 0;
    GameShellHost* host = GetGameShellHost();
    GuiControl* panel = host->FindTopLevel("MainMenuPanel01");
    if (!panel) return 0;
    GuiControl* label = host->FindChild(panel, "Label03");
    GuiControl* nameLabel = host->FindChild(panel, "NameLabel01");
    if (!label || !nameLabel) return 0;
    const char* name = host->GetCurrentPlayerName();
    if (!name) name = host->GetText(0);
    host->SetControlText(nameLabel, name);
    const char* labelText = host->GetControlText(label);
    const char* nameText = host->GetControlText(nameLabel);
    const float w1 = host->GetTextWidth(kNameFont, labelText ? labelText : "");
    const float w2 = host->GetTextWidth(kNameFont, nameText ? nameText : "");
    const float x = (800.0f - (w1 + w2)) / 2.0f;
    host->SetControlX(label, static_cast<int32_t>(x));
    host->SetControlX(nameLabel, static_cast<int32_t>(x + w1));
    return 0;
}
