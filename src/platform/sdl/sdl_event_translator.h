// Turns SDL events into the Windows-style messages the game handles.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

#include "platform/window.h"

// The virtual-key code of an SDL key; 0 for keys the game's keyboard has no code for. Letters and digits
// follow the keyboard layout, punctuation the key's place, the keypad the Num Lock state.
uint16_t VirtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod);

class SdlEventTranslator {
public:
    // The window's size in SDL's coordinates, from which mouse positions are mapped back to the frame.
    void SetWindowSize(int width, int height);
    // After the window changed its size or place under a pointer that stayed put: the pointer now stands
    // elsewhere in the frame, so a motion to there is held back like any other (nothing while the pointer
    // is outside `window`).
    void FollowPointer(SDL_Window* window);
    // Where the pointer stands in the frame of `window` (outside the frame when it is outside the window).
    void PointerInFrame(SDL_Window* window, int* x, int* y) const;
    const LetterboxRect& Letterbox() const { return letterbox_; }

    // Appends the messages of one event to `out`. `mods` is the keyboard's modifier state for the mouse
    // messages' key flags. Mouse motion is held back so that a run of motions makes one WM_MOUSEMOVE.
    void Translate(const SDL_Event& event, uint16_t mods, std::deque<WindowMessage>* out);
    // Appends the motion held back, if any; call it once the events waiting have all been translated.
    void Flush(std::deque<WindowMessage>* out);

    // The last mouse position seen, in frame coordinates.
    int LastX() const { return lastX_; }
    int LastY() const { return lastY_; }

private:
    void TranslateKey(const SDL_KeyboardEvent& key, std::deque<WindowMessage>* out);
    void TranslateButton(const SDL_MouseButtonEvent& button, uint16_t mods, std::deque<WindowMessage>* out);
    void TranslateWindowEvent(const SDL_WindowEvent& window, std::deque<WindowMessage>* out);
    uint32_t MouseKeyFlags(uint16_t mods) const;
    void EmitMouse(uint32_t message, uint64_t wParam, std::deque<WindowMessage>* out);

    LetterboxRect letterbox_;
    uint32_t buttons_ = 0;  // MK_ flags of the buttons held
    bool motionPending_ = false;
    WindowMessage motion_;
    bool leaveArmed_ = false;  // a mouse message went out since the last leave
    int lastX_ = 0;
    int lastY_ = 0;
};
