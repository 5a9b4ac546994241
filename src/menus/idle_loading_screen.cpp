/*
 * Runs the level-loading screen as a step machine, advanced once per frame while the screen is
 * open. Update fades the music against the window's alpha while it opens, calls LoadStep on each
 * open frame, and starts closing once LoadStep fails; once closed, it asks the running level to
 * push its play screen. LoadStep first lights a share of the loading text's letters. Then, by step
 * number, it stops the music and queues the preload (0), loads the queue in sixths over steps 3 to
 * 7 and the rest at 8, refreshes the level background (9), and picks the music's first-start ramp
 * (11).
 */
#include "menus/idle_loading_screen.h"

#include <algorithm>
#include <cstring>

#include "audio/music_scheduler.h"
#include "base/services.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/player_profile.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "graphics/font_manager.h"
#include "gui/gui_control.h"
#include "level/level.h"
#include "menus/featured_customer.h"
#include "menus/front_end_host.h"

namespace {

constexpr int32_t kLoadingTextId = 7;
constexpr int32_t kTitleFont = 3;
// The number of steps over which all letters light. Example with 10 letters: step 5 gives 10 x
// 5/11 = 4.5, so 4 letters; steps 11 and 12 light all 10.
constexpr int32_t kLetterSteps = 11;
constexpr int32_t kChunks = 6;
enum LoadSteps : int32_t {
    kStopAndPrepare = 0,
    kFirstChunk = 3,
    kLastChunk = 7,
    kRest = 8,
    kRefreshBackground = 9,
    kFirstStartRamp = 11,
};

const char* LoadingText() {
    const char* text = GetServiceText(kLoadingTextId);
    return text ? text : "";
}

// The preload queues of the level to come: the player's next campaign level without a running level, else
// the level being played in its mode.
void PreparePreload() {
    if (!GetServices().gameData) return;
    if (!RunningLevel()) {
        PlayerData* players = FrontEndPlayers();
        if (const PlayerProfile* player = players ? players->GetCurrentPlayer() : nullptr)
            GetServices().gameData->PreparePreload(player->levelCounter_, 0);
    } else {
        // With a running level, its own number and mode are preloaded instead of the campaign
        // counter.
        GetServices().gameData->PreparePreload(g_currentLevel, g_freePlayMode ? 1 : 0);
    }
}

}  // namespace

IdleLoadingMenuPanel::IdleLoadingMenuPanel() {
    framed_ = 1;
    dimmed_ = 1;
    screenId_ = kScreenIdleLoading;
    opaque_ = 0;
    const FontManager* fonts = GetServices().fonts;
    const char* text = LoadingText();
    SetSize(fonts ? static_cast<float>(fonts->GetTextWidth(kTitleFont, text)) : 0.0f,
            fonts ? static_cast<float>(fonts->GetTextHeight(kTitleFont, text)) : 0.0f);
    // Counts bytes of the text, one letter control pair per byte.
    letters_ = static_cast<int32_t>(std::strlen(text));
}

int32_t IdleLoadingMenuPanel::LitLetters(int32_t step, int32_t n) {
    const float p = std::clamp(static_cast<float>(step) / kLetterSteps, 0.0f, 1.0f);
    return std::clamp(static_cast<int32_t>(static_cast<float>(n) * p), 0, n);
}

void IdleLoadingMenuPanel::LightLetters(int32_t lit) {
    GuiControl* panel = FirstPanel();
    if (!panel) return;
    for (int32_t i = 0; i < letters_; ++i) {
        const bool on = i < lit;
        // Children from index letters_ come in pairs per letter, unlit then lit; the first
        // letters_ children are left alone.
        if (GuiControl* unlit = panel->GetChild(letters_ + 2 * i)) unlit->SetVisible(on ? 0 : 1);
        if (GuiControl* shown = panel->GetChild(letters_ + 2 * i + 1)) shown->SetVisible(on ? 1 : 0);
    }
}

int32_t IdleLoadingMenuPanel::Setup() {
    if (AttachPanel("IdleLoadingMenuPanel01")) LightLetters(0);
    return 0;
}

void IdleLoadingMenuPanel::LoadUntil(uint32_t target) {
    if (!GetServices().gameData) return;
    // At least one preload step runs even when the target is already reached.
    do {
        GetServices().gameData->PreloadStep();
    } while (GetServices().gameData->GetPreloadDone() < target && GetServices().gameData->GetPreloadDone() < GetServices().gameData->GetPreloadTotal());
}

int32_t IdleLoadingMenuPanel::LoadStep() {
    // Lit before the switch, so step 12, which fails, still lights every letter.
    LightLetters(LitLetters(loadStep_, letters_));
    const uint32_t total = GetServices().gameData ? GetServices().gameData->GetPreloadTotal() : 0;
    switch (loadStep_) {
        case kStopAndPrepare:
            if (GetServices().music) GetServices().music->StopEverything();
            PreparePreload();
            break;
        case kRest:
            LoadUntil(total);
            break;
        case kRefreshBackground:
            if (Level* level = RunningLevel()) level->RefreshBackground();
            break;
        case kFirstStartRamp:
            if (GetServices().music) GetServices().music->UseFirstStartRamp();
            break;
        default:
            // Steps 1, 2 and 10 only light letters. Step 12 fails without advancing loadStep_, so
            // every later call fails too.
            if (loadStep_ >= kLastStep) return E_FAIL;
            if (loadStep_ >= kFirstChunk && loadStep_ <= kLastChunk)
                LoadUntil(total * static_cast<uint32_t>(loadStep_ - kFirstChunk + 1) / kChunks);
            break;
    }
    ++loadStep_;
    return 0;
}

int32_t IdleLoadingMenuPanel::Update(uint32_t now, IDirect3DDevice8* device) {
    MenuPanel::Update(now, device);
    if (state_ == kMenuOpening && GetServices().music) GetServices().music->FadeAgainst(alpha_);
    // LoadStep runs only while fully open; its failure after the last step starts the close.
    if (state_ == kMenuOpen && LoadStep() != 0) state_ = kMenuClosing;
    if (closed_)
        if (Level* level = RunningLevel()) level->PushPlayScreen();
    return 0;
}
