// What the game object sees of a screen: its id, fade state, next-action code and the virtual operations
// the screen stack calls each frame and for input.
//
// The screens themselves (MenuPanel and its subclasses) live in the menu layer above and register their
// constructor with the screen factory; the game object never names them.
#pragma once

#include <cstdint>

#include "game/screen_factory.h"
#include "platform/types.h"

class IDirect3DDevice8;

// Fade states of a screen.
enum MenuPanelState : int32_t {
    kMenuOpening = 0,
    kMenuOpen = 1,
    kMenuClosing = 2,
};

class ShellScreen {
public:
    ShellScreen() = default;
    virtual ~ShellScreen() = default;
    ShellScreen(const ShellScreen&) = delete;
    ShellScreen& operator=(const ShellScreen&) = delete;

    virtual int32_t Setup() = 0;
    virtual int32_t Show() = 0;
    virtual int32_t SetBackgroundTexture(int32_t texture) = 0;
    virtual int32_t Update(uint32_t now, IDirect3DDevice8* device) = 0;
    virtual int32_t Render(uint32_t now, IDirect3DDevice8* device) = 0;
    virtual int32_t OnKeyDown(uint16_t key) = 0;
    virtual int32_t OnKeyUp(uint16_t key) = 0;
    virtual int32_t OnChar(uint8_t character) = 0;
    virtual int32_t OnMouseDown(int32_t x, int32_t y, int32_t button) = 0;
    virtual int32_t OnMouseUp(int32_t x, int32_t y, int32_t button) = 0;
    virtual int32_t OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) = 0;
    // The game's player data selected a player, or left none current; the main menu refreshes its play
    // caption. Other screens ignore it.
    virtual void OnCurrentPlayerChanged() {}

    int32_t GetScreenId() const { return screenId_; }
    void SetScreenId(int32_t id) { screenId_ = id; }
    int32_t GetState() const { return state_; }
    void SetState(int32_t state) { state_ = state; }
    int32_t IsClosed() const { return closed_; }
    void SetClosed(int32_t closed) { closed_ = closed; }
    int32_t IsOpaque() const { return opaque_; }
    void SetOpaque(int32_t opaque) { opaque_ = opaque; }
    int32_t GetNextAction() const { return nextAction_; }
    void SetNextAction(int32_t code) { nextAction_ = code; }
    float GetAlpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    int32_t GetCreatePlayerOnOpen() const { return createPlayerOnOpen_; }
    void SetCreatePlayerOnOpen(int32_t value) { createPlayerOnOpen_ = value; }
    int32_t GetBackgroundTexture() const { return backgroundTexture_; }

    // Starts the closing fade with a next-action code.
    void Close(int32_t code) {
        state_ = kMenuClosing;
        nextAction_ = code;
    }

protected:
    int32_t createPlayerOnOpen_ = 0;
    uint32_t lastUpdateTime_ = 0;
    float alpha_ = 0.0f;
    int32_t closed_ = 0;
    int32_t screenId_ = kScreenUnset;
    int32_t state_ = kMenuOpening;
    int32_t backgroundTexture_ = -1;
    int32_t opaque_ = 0;
    int32_t nextAction_ = 0;

private:
    // The constructor SetScreenConstructor registered; null: none.
    static ShellScreen* (*constructor_)(int32_t id);
    friend ShellScreen* ConstructScreen(int32_t id);
    friend void SetScreenConstructor(ShellScreen* (*constructor)(int32_t id));
};
