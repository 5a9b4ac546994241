#include "menus/menu_panel.h"

#include <new>

#include "audio/sound_system.h"
#include "base/services.h"
#include "game/game.h"
#include "game/screen_factory.h"
#include "graphics/mouse_cursor.h"
#include "graphics/texture_manager.h"
#include "platform/window.h"

namespace {

// Fade step per 40 ms.
constexpr float kFadeStep = 0.08f;

}  // namespace

MenuPanel::MenuPanel() {
    if (SoundSystem* sound = GetServices().sound) sound->StopLoopingSounds();
}

MenuPanel::~MenuPanel() = default;

int32_t MenuPanel::Show() {
    Setup();
    return 0;
}

int32_t MenuPanel::SetBackgroundTexture(int32_t texture) {
    backgroundTexture_ = texture;
    const TextureManager* textures = GetServices().textures;
    if (!textures || !textures->GetTexture(texture)) backgroundTexture_ = -1;
    return 0;
}

int32_t MenuPanel::Update(uint32_t now, IDirect3DDevice8* /*device*/) {
    float dt = 0.0f;
    if (lastUpdateTime_ != 0) {
        dt = static_cast<float>(now - lastUpdateTime_) / 40.0f;
        if (dt > 1.5f) dt = 1.5f;
    }
    if (state_ == kMenuOpening) {
        alpha_ += kFadeStep * dt;
        if (alpha_ >= 1.0f) {
            alpha_ = 1.0f;
            state_ = kMenuOpen;
            const MouseCursor* cursor = GetServices().cursor;
            OnMouseMove(cursor ? cursor->GetX() : 0, cursor ? cursor->GetY() : 0, 0, 0);
            // Screens that lead away from a level end it once they are fully shown.
            if (g_game &&
                (screenId_ == kScreenWinGame || screenId_ == kScreenMap || screenId_ == kScreenFreePlay ||
                 screenId_ == kScreenUnused2 || screenId_ == kScreenMainMenu))
                g_game->DeleteLevel();
            if (createPlayerOnOpen_) {
                if (g_game) g_game->PushScreen(kScreenCreatePlayer, this);
                createPlayerOnOpen_ = 0;
            }
        }
    } else if (state_ == kMenuOpen) {
        alpha_ = 1.0f;
    } else if (state_ == kMenuClosing) {
        alpha_ -= kFadeStep * dt;
        if (alpha_ <= 0.0f) {
            alpha_ = 0.0f;
            closed_ = 1;
        }
    }
    lastUpdateTime_ = now;
    return 0;
}

int32_t MenuPanel::Render(uint32_t /*now*/, IDirect3DDevice8* device) {
    return device ? 0 : E_FAIL;
}

int32_t MenuPanel::OnKeyDown(uint16_t key) {
    if (state_ != kMenuOpen) return E_FAIL;
    // Without an Escape control, Escape closes the screen with the code it already has.
    if (key == VK_ESCAPE && escapeControl_ < 0) state_ = kMenuClosing;
    return 0;
}

int32_t MenuPanel::OnKeyUp(uint16_t /*key*/) {
    return state_ != kMenuOpen ? E_FAIL : 0;
}

int32_t MenuPanel::OnChar(uint8_t /*character*/) {
    return state_ != kMenuOpen ? E_FAIL : 0;
}

int32_t MenuPanel::OnMouseDown(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/) {
    return state_ != kMenuOpen ? E_FAIL : 0;
}

int32_t MenuPanel::OnMouseUp(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/) {
    return state_ != kMenuOpen ? E_FAIL : 0;
}

int32_t MenuPanel::OnMouseMove(int32_t /*x*/, int32_t /*y*/, int32_t /*dx*/, int32_t /*dy*/) {
    return state_ != kMenuOpen ? E_FAIL : 0;
}

void MenuPanel::Register() {
    SetScreenConstructor([](int32_t id) -> ShellScreen* {
        MenuPanel* screen = new (std::nothrow) MenuPanel();
        if (screen) screen->SetScreenId(id);
        return screen;
    });
}
