// Input routing: every event goes to the top screen, or to the level when no screen is open; Escape with
// no screen open brings up the in-game menu. Alongside, the hot-key slots follow keys and buttons.
#include <cstdio>
#include <optional>

#include "base/services.h"
#include "game/game.h"
#include "game/screen_factory.h"
#include "game/shell_level.h"
#include "game/shell_screen.h"
#include "gui/gui_hot_key_edit.h"
#include "gui/gui_manager.h"
#include "platform/window.h"

namespace {

// A slot's starting binding: a nonzero `mouse` binds the slot to mouse button `button` (0 left, 1
// middle, 2 right) with `key` 0; otherwise `key` is a virtual-key code.
struct HotKeyDefault {
    uint32_t mouse;
    uint32_t button;
    uint16_t key;
};

// Slots 1..18 in order.
constexpr HotKeyDefault kDefaultHotKeys[kHotKeySlotCount] = {
    {0, 0, 'W'}, {0, 0, 'S'},      {0, 0, 'A'}, {0, 0, 'D'},   {0, 0, '1'},    {0, 0, '2'},
    {0, 0, '3'}, {0, 0, '4'},      {0, 0, '5'}, {0, 0, '6'},   {0, 0, 'N'},    {0, 0, 'M'},
    {1, 0, 0},   {0, 0, VK_SPACE}, {1, 2, 0},   {0, 0, VK_F1}, {0, 0, VK_ADD}, {0, 0, VK_SUBTRACT},
};

// The key code of the top-level hot-key edit `name`; nullopt when there is no such control, 0 when it is
// not a hot-key edit.
std::optional<uint16_t> HotKeyControlCode(const char* name) {
    // Without a GUI manager the control counts as missing, so ResetHotkeys keeps the slot's
    // default.
    const GuiManager* gui = GetServices().gui;
    GuiControl* control = gui ? gui->FindByName(name) : nullptr;
    if (!control) return std::nullopt;
    if (control->GetType() != kGuiTypeHotKeyEdit) return 0;
    return static_cast<GuiHotKeyEdit*>(control)->GetKeyCode();
}

}  // namespace

// An open screen takes every key, Escape included, and its result is returned. Only with no screen
// does Escape open the in-game menu, and it does so even while the level is still starting,
// because that check comes first.
int32_t Game::OnKeyDown(uint16_t key) {
    if (!screens_.empty()) return screens_.back()->OnKeyDown(key);
    if (key == VK_ESCAPE) {
        PushScreen(kScreenInGameMenu, nullptr);
        return 0;
    }
    // Keys wait until the level has finished starting; they reach neither it nor the hot keys.
    if (level_ && level_->GetState() != kLevelRunning) {
        level_->OnInputBeforeStart();
        return 0;
    }
    // The slot is marked held before the level handles the key.
    HandleHotkeyInput(1, 0, key, 0);
    if (level_) level_->OnKeyDown(key);
    return 0;
}

int32_t Game::OnChar(uint8_t character) {
    if (!screens_.empty()) return screens_.back()->OnChar(character);
    if (level_ && level_->GetState() != kLevelRunning) {
        level_->OnInputBeforeStart();
        return 0;
    }
    if (level_) level_->OnChar(character);
    return 0;
}

// Releases skip the starting-level check, so they reach the hot keys and the level even before the
// level runs.
int32_t Game::OnKeyUp(uint16_t key) {
    if (!screens_.empty()) return screens_.back()->OnKeyUp(key);
    HandleHotkeyInput(0, 0, key, 0);
    if (level_) level_->OnKeyUp(key);
    return 0;
}

// Mouse buttons update the hot keys even while a screen is open, unlike keys, and the screen's or
// level's result is dropped. Storing the position makes the next move's delta start from here.
HRESULT Game::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    lastMouseX_ = x;
    lastMouseY_ = y;
    HandleHotkeyInput(1, 1, 0, button);
    if (!screens_.empty())
        screens_.back()->OnMouseDown(x, y, button);
    else if (level_)
        level_->OnMouseDown(x, y, button);
    return 0;
}

HRESULT Game::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    lastMouseX_ = x;
    lastMouseY_ = y;
    HandleHotkeyInput(0, 1, 0, button);
    if (!screens_.empty())
        screens_.back()->OnMouseUp(x, y, button);
    else if (level_)
        level_->OnMouseUp(x, y, button);
    return 0;
}

// Deltas are measured from the position the last mouse event stored: going from (100, 50) to (110,
// 45) gives dx 10 and dy -5.
HRESULT Game::OnMouseMove(int32_t x, int32_t y) {
    const int32_t dx = x - lastMouseX_;
    const int32_t dy = y - lastMouseY_;
    lastMouseX_ = x;
    lastMouseY_ = y;
    if (!screens_.empty())
        screens_.back()->OnMouseMove(x, y, dx, dy);
    else if (level_)
        level_->OnMouseMove(x, y, dx, dy);
    return 0;
}

// Slots outside 0..17 are ignored, and 0 is still returned.
HRESULT Game::PressHotkey(int32_t slot) {
    if (slot >= 0 && slot < kHotKeySlotCount) hotKeys_[static_cast<size_t>(slot)].pressed = 1;
    return 0;
}

HRESULT Game::ReleaseHotkey(int32_t slot) {
    if (slot >= 0 && slot < kHotKeySlotCount) hotKeys_[static_cast<size_t>(slot)].pressed = 0;
    return 0;
}

// Mouse events match slots bound to a mouse button with the same button number, and key events
// match key-bound slots with the same code. Only the lowest matching slot changes, so a second
// slot bound to the same input never does. The result is E_FAIL when nothing matches.
HRESULT Game::HandleHotkeyInput(int32_t pressed, int32_t mouse, uint16_t key, int32_t button) {
    for (int32_t slot = 0; slot < kHotKeySlotCount; ++slot) {
        const HotKeySlot& s = hotKeys_[static_cast<size_t>(slot)];
        const bool match = mouse ? (s.mouse != 0 && static_cast<int32_t>(s.button) == button)
                                 : (s.mouse == 0 && s.key == key);
        if (!match) continue;
        return pressed ? PressHotkey(slot) : ReleaseHotkey(slot);
    }
    return E_FAIL;
}

// Defaults come first, then each top-level hot-key edit named HotKey01..HotKey18 overrides its
// slot. A slot without such a control keeps its default, and a control of another type binds its
// slot to key code 0.
HRESULT Game::ResetHotkeys() {
    for (int32_t slot = 0; slot < kHotKeySlotCount; ++slot) {
        HotKeySlot& s = hotKeys_[static_cast<size_t>(slot)];
        const HotKeyDefault& d = kDefaultHotKeys[slot];
        s.pressed = 0;
        s.mouse = d.mouse;
        s.button = d.button;
        s.key = d.key;
    }
    char name[100];
    for (int32_t slot = 0; slot < kHotKeySlotCount; ++slot) {
        std::snprintf(name, sizeof name, "HotKey%02i", slot + 1);
        const std::optional<uint16_t> found = HotKeyControlCode(name);
        if (!found) continue;
        const uint16_t code = *found;
        HotKeySlot& s = hotKeys_[static_cast<size_t>(slot)];
        if (code == kHotKeyLeftButton || code == kHotKeyMiddleButton || code == kHotKeyRightButton) {
            s.mouse = 1;
            // The three button codes are consecutive, so kHotKeyRightButton gives 0xFF02 - 0xFF00
            // = 2, the right button.
            s.button = static_cast<uint32_t>(code - kHotKeyLeftButton);
            s.key = 0;
        } else {
            s.mouse = 0;
            s.key = code;
        }
    }
    for (int32_t slot = 0; slot < kHotKeySlotCount; ++slot) ReleaseHotkey(slot);
    return 0;
}
