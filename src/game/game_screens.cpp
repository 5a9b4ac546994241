// The game object's screen stack: opening screens by id, the frame update and drawing of the open screens
// and the level, and the next-action codes that chain one screen to the next.
#include <algorithm>

#include "audio/sound_cue_table.h"
#include "base/services.h"
#include "game/game.h"
#include "game/screen_factory.h"
#include "game/shell_level.h"
#include "game/shell_screen.h"
#include "game/stored_sprite_ids.h"
#include "graphics/mouse_cursor.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture_manager.h"

namespace {

// Screen centre, where opening cues sound.
constexpr float kCueX = 400.0f;
constexpr float kCueY = 300.0f;

// Where the cursor is now; (0, 0) without one.
void CursorPosition(int32_t* x, int32_t* y) {
    const MouseCursor* cursor = GetServices().cursor;
    *x = cursor ? cursor->GetX() : 0;
    *y = cursor ? cursor->GetY() : 0;
}

// Gives null when there is no texture manager, and DrawTexture gets that pointer as it is.
Texture* TextureAt(int32_t index) {
    const TextureManager* textures = GetServices().textures;
    return textures ? textures->GetTexture(index) : nullptr;
}

}  // namespace

// Index 0 is the bottom of the stack and the last index is the top, the screen that receives
// input; out-of-range indices give null.
ShellScreen* Game::GetScreen(int32_t index) const {
    if (index < 0 || index >= GetScreenCount()) return nullptr;
    return screens_[static_cast<size_t>(index)].get();
}

void Game::OnCurrentPlayerChanged() {
    // By position: a screen may look at the stack while it answers.
    for (int32_t i = 0; i < GetScreenCount(); ++i) screens_[static_cast<size_t>(i)]->OnCurrentPlayerChanged();
}

// Searches from the top, so when two screens share an id the upper one is found.
ShellScreen* Game::FindScreen(int32_t id) const {
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
        if ((*it)->GetScreenId() == id) return it->get();
    return nullptr;
}

// Unknown ids give null with no sound. Otherwise the entry's opening cue, if it has one, plays at
// screen centre before the screen is built; `opener` is not used.
ShellScreen* Game::CreateScreen(int32_t id, ShellScreen* /*opener*/) {
    const ScreenFactoryEntry* entry = FindScreenFactoryEntry(id);
    if (!entry) return nullptr;
    SoundCueTable* cues = GetServices().cues;
    if (entry->openCue != kCueNone && cues) cues->PlayCue(entry->openCue, kCueX, kCueY, 0.0f, -1, -1, 0);
    return ConstructScreen(id);
}

ShellScreen* Game::PushScreen(int32_t id, ShellScreen* opener) {
    return InsertScreen(-1, id, opener);
}

// A position inside the stack inserts before that index, and -1 or any out-of-range value puts the
// screen on top. The screen is shown before it is placed, and from then on the stack owns it.
ShellScreen* Game::InsertScreen(int32_t position, int32_t id, ShellScreen* opener) {
    ShellScreen* screen = CreateScreen(id, opener);
    if (!screen) return nullptr;
    screen->Show();
    std::unique_ptr<ShellScreen> owned(screen);
    if (!screens_.empty() && position >= 0 && position < GetScreenCount())
        screens_.insert(screens_.begin() + position, std::move(owned));
    else
        screens_.push_back(std::move(owned));
    if (level_) {
        // The first screen over a running level puts the level's tools aside.
        if (screens_.size() <= 1) level_->SaveToolState();
        level_->OnMouseMove(-1000, -1000, 0, 0);
    }
    return screen;
}

// The screen is destroyed only once it is out of the vector. Returns false when the stack does not
// own it.
bool Game::RemoveScreen(ShellScreen* screen) {
    auto it = std::find_if(screens_.begin(), screens_.end(),
                           [screen](const std::unique_ptr<ShellScreen>& s) { return s.get() == screen; });
    if (it == screens_.end()) return false;
    std::unique_ptr<ShellScreen> owned = std::move(*it);
    screens_.erase(it);
    owned.reset();
    return true;
}

// Only the topmost screen with that id is closed, and nothing happens without one. Once a screen
// reports itself closed, FrameMove hands its GetNextAction code to OnScreenClosed, and that is how
// one screen chains to the next.
void Game::CloseScreenWith(int32_t id, int32_t code) {
    ShellScreen* screen = FindScreen(id);
    if (screen) screen->Close(code);
}

// The level is built once and kept, but Start runs on every call, including on a level that
// already exists.
void Game::CreateAndStartLevel() {
    if (!level_) level_.reset(ConstructLevel());
    if (level_) level_->Start();
}

HRESULT Game::StartLevel() {
    CreateAndStartLevel();
    return 0;
}

HRESULT Game::DeleteLevel() {
    level_.reset();
    return 0;
}

// FrameMove calls this while the closing screen is still in the stack, so `size() < 2` gives the
// level its tools back when at most that one screen remains. The map-start and win-game codes open
// nothing themselves: they close another screen with a new code, which comes back here when that
// screen is removed.
HRESULT Game::OnScreenClosed(int32_t code, ShellScreen* closingScreen) {
    switch (code) {
        case kActionIntro:
            PushScreen(kScreenIntro, closingScreen);
            break;
        case kActionMap:
            PushScreen(kScreenMap, closingScreen);
            break;
        case kActionMainMenu:
            if (PushScreen(kScreenMainMenu, closingScreen) && GetPlayerCount() < 1)
                PushScreen(kScreenCreatePlayer, closingScreen);
            break;
        case kActionCloseMapStart:
            CloseScreenWith(kScreenMap, kActionStartLevel);
            break;
        case kActionStartLevel:
            // A level starts only when the map or free-play screen closes with this code and no
            // level exists yet.
            if (closingScreen && !level_ &&
                (closingScreen->GetScreenId() == kScreenMap ||
                 closingScreen->GetScreenId() == kScreenFreePlay))
                CreateAndStartLevel();
            break;
        case kActionFreePlayMenu:
            PushScreen(kScreenFreePlay, closingScreen);
            break;
        case kActionContinueFreeShop:
        case kActionNewFreeShop:
            CloseScreenWith(kScreenFreePlay, kActionStartLevel);
            break;
        case kActionMainMenuCreatePlayer:
            // The menu keeps its create-player flag only when players exist; with none, the
            // create-player screen goes on top at once and the flag is cleared.
            if (ShellScreen* menu = PushScreen(kScreenMainMenu, closingScreen)) {
                menu->SetCreatePlayerOnOpen(1);
                if (GetPlayerCount() < 1) {
                    PushScreen(kScreenCreatePlayer, closingScreen);
                    menu->SetCreatePlayerOnOpen(0);
                }
            }
            break;
        case kActionWinGame:
            PushScreen(kScreenWinGame, closingScreen);
            break;
        case kActionWinGameToMenu:
            CloseScreenWith(kScreenWinGame, kActionMainMenu);
            break;
        case kActionWinGameToCreate:
            CloseScreenWith(kScreenWinGame, kActionMainMenuCreatePlayer);
            break;
        case kActionNone:
        case kActionPlayScreen:
        default:  // unknown codes do nothing here either
            break;
    }
    // Nothing will be left open over the level: give it its tools back.
    if (level_ && screens_.size() < 2) level_->RestoreToolState();
    return 0;
}

// Screens are updated bottom to top. A closed screen is handled and removed without advancing `i`,
// so the screen that slides into its place is still visited this frame. While idle loading, the
// other screens are not updated but are still checked for closing. The level updates after the
// screens, even under open ones.
HRESULT Game::FrameMove(uint32_t now, IDirect3DDevice8* device) {
    const uint32_t t = GetGameTime(now);
    // While the idle-loading screen is open it alone is updated.
    const bool idleLoading = FindScreen(kScreenIdleLoading) != nullptr;
    size_t i = 0;
    while (i < screens_.size()) {
        ShellScreen* screen = screens_[i].get();
        if (!idleLoading || screen->GetScreenId() == kScreenIdleLoading) screen->Update(t, device);
        if (!screen->IsClosed()) {
            ++i;
            continue;
        }
        const int32_t code = screen->GetNextAction();
        OnScreenClosed(code, screen);
        RemoveScreen(screen);
        if (code == kActionPlayScreen && level_) level_->PushPlayScreen();
        // Refresh the hover state of whatever now lies under the cursor.
        int32_t x = 0, y = 0;
        CursorPosition(&x, &y);
        // The screen below the removed one gets a zero-delta move. When the bottom screen was
        // removed, Game::OnMouseMove routes the move to the new top or to the level and also
        // stores the position.
        if (i > 0 && i - 1 < screens_.size())
            screens_[i - 1]->OnMouseMove(x, y, 0, 0);
        else
            OnMouseMove(x, y);
    }
    if (level_) level_->Update(t, device);
    if (nameLayoutPending_) LayoutMainMenuName();
    return 0;
}

// With the stack [opaque open A, translucent B], the cover is 0: neither the level nor the
// background is drawn, and then A and B are. With no cover, the level is drawn, or the stretched
// background when there is no level.
HRESULT Game::Render(uint32_t now, IDirect3DDevice8* device) {
    const uint32_t t = GetGameTime(now);
    // The highest fully open opaque screen hides everything below it.
    int32_t cover = -1;
    for (int32_t k = GetScreenCount() - 1; k >= 0; --k) {
        const ShellScreen* screen = screens_[static_cast<size_t>(k)].get();
        if (screen->IsOpaque() && screen->GetState() == kMenuOpen) {
            cover = k;
            break;
        }
    }
    if (cover < 0) {
        if (level_) {
            level_->Render(t, device);
        } else {
            const FrameClock& clock = GetServices().clock;
            DrawTexture(device, 1, 0.0f, 0.0f, static_cast<float>(clock.width),
                        static_cast<float>(clock.height), TextureAt(g_backgroundTexture), 255, 255, 255, 1.0f,
                        0);
        }
    }
    for (int32_t k = cover < 0 ? 0 : cover; k < GetScreenCount(); ++k)
        screens_[static_cast<size_t>(k)]->Render(t, device);
    return 0;
}
