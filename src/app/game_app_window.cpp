// The message loop, the window procedure and the application's input operations.
#include "app/game_app.h"
#include "game/game.h"
#include "game/options_record.h"
#include "game/shell_level.h"
#include "platform/gfx/d3d_device.h"

// Frames are drawn only while the window is active or the state is logo, loading or reloading;
// otherwise the loop blocks on GetMessage, so an inactive running game draws nothing until a
// message arrives. The result is the wParam of the message that ended the loop, or 0 without a
// window.
int GameApp::Run() {
    if (!window_) return 0;
    WindowMessage msg;
    // This first peek fills msg before the loop tests it for WM_QUIT.
    window_->PeekMessage(&msg, false);
    while (msg.message != WM_QUIT) {
        if (active_ || state_ == kStateLogo || state_ == kStateLoading || state_ == kStateReloading) {
            if (window_->PeekMessage(&msg, true)) {
                if (msg.message != WM_QUIT) window_->DispatchMessage(msg);
            } else {
                // With no message waiting, msg is reset so that the loop test does not see the
                // message left from an earlier peek. A failed frame destroys the window, and its
                // WM_DESTROY posts the quit message that ends the loop.
                msg.message = WM_NULL;
                if (FAILED(RenderFrame())) window_->Destroy();
                if (quitRequest_) window_->SendMessage(WM_CLOSE, 0, 0);
            }
        } else {
            // A false GetMessage means the loop should stop; if msg does not already say WM_QUIT,
            // it is set to WM_QUIT with wParam 0, so Run returns 0.
            if (window_->GetMessage(&msg)) {
                window_->DispatchMessage(msg);
            } else if (msg.message != WM_QUIT) {
                msg = {WM_QUIT, 0, 0};
            }
        }
    }
    return static_cast<int>(msg.wParam);
}

// Messages that arrive while g_app is null get 0 and no default handling.
LRESULT GameApp::StaticWndProc(const WindowMessage& message) {
    if (!g_app) return 0;
    return g_app->MsgProc(g_app->GetWindow(), message.message, message.wParam, message.lParam);
}

// The mouseInside_ flag pairs with WM_MOUSELEAVE in MsgProc. The system cursor is hidden once on
// entry, then shown again on leave, and only while the custom cursor option is set.
void GameApp::MouseSteps(int64_t lParam) {
    if (!mouseInside_) {
        // Leave tracking is armed by the platform window itself; the cursor hides on entry.
        if (g_options.customCursor_) ShowSystemCursor(0);
    }
    mouseInside_ = 1;
    int x = PointXFromLParam(lParam);
    int y = PointYFromLParam(lParam);
    if (hooks_.setCursorPosition) hooks_.setCursorPosition(x, y);
}

// The active_ flag decides in Run whether frames keep being drawn or the loop waits for messages.
void GameApp::OnActivate(bool active) {
    active_ = active ? 1 : 0;
    if (active) {
        if (hooks_.resumeSounds) hooks_.resumeSounds();
    } else if (hooks_.pauseSounds) {
        hooks_.pauseSounds();
    }
}

// A press or release of the left (0), middle (1) or right (2) button.
void GameApp::OnMouseButton(uint32_t message, int64_t lParam) {
    MouseSteps(lParam);
    // Any message that is not a left or middle one maps to 2. For example, WM_RBUTTONUP gives
    // button 2 with down false.
    const int button = (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)   ? 0
                       : (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP) ? 1
                                                                                : 2;
    const bool down = message == WM_LBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_RBUTTONDOWN;
    const int x = PointXFromLParam(lParam);
    const int y = PointYFromLParam(lParam);
    if (down)
        OnMouseDown(x, y, button);
    else
        OnMouseUp(x, y, button);
}

// The wheel turns the held tool while a level runs.
void GameApp::OnMouseWheel(uint64_t wParam) {
    // Wheel turns are ignored unless a level exists in the running state. A delta of 0 turns
    // nothing.
    ShellLevel* level = state_ == kStateRunning && game_ ? game_->GetLevel() : nullptr;
    if (!level) return;
    const int delta = WheelDeltaFromWParam(wParam);
    if (delta > 0) level->RotateToolClockwise();
    if (delta < 0) level->RotateToolCounterClockwise();
}

LRESULT GameApp::MsgProc(PlatformWindow* window, uint32_t message, uint64_t wParam, int64_t lParam) {
    if (!window) window = window_.get();
    switch (message) {
        case WM_DESTROY:
            // The save argument of 1 writes the settings back. The quit message posted after it
            // ends Run.
            Cleanup3DEnvironment(1);
            if (window) window->PostQuitMessage(0);
            return 0;
        case WM_ACTIVATE:
            OnActivate(LoWord(wParam) != 0);
            return 0;
        case WM_PAINT:
            // While windowed, the last frame is presented again. The message then falls through to
            // default handling.
            if (device_ && !fullscreen_) device_->Present(nullptr, nullptr, nullptr, nullptr);
            break;
        case WM_KEYDOWN:
            // In the running state, Tab never reaches the game.
            if (wParam == VK_TAB && state_ == kStateRunning) return 0;
            OnKeyDown(LoWord(wParam));
            return 0;
        case WM_KEYUP:
            OnKeyUp(LoWord(wParam));
            return 0;
        case WM_CHAR:
            // Only the low byte of the character code is passed on.
            OnChar(LoByte(wParam));
            return 0;
        case WM_MOUSEMOVE:
            MouseSteps(lParam);
            OnMouseMove(PointXFromLParam(lParam), PointYFromLParam(lParam));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
        case WM_RBUTTONUP:
            OnMouseButton(message, lParam);
            return 0;
        case WM_MOUSEWHEEL:
            OnMouseWheel(wParam);
            return 0;
        case WM_POWERBROADCAST:
            // Returning 1 answers the suspend query and the resume notice. Every other power event
            // gets default handling.
            if (wParam == PBT_APMQUERYSUSPEND || wParam == PBT_APMRESUMESUSPEND) return 1;
            break;
        case WM_MOUSELEAVE:
            if (mouseInside_ && g_options.customCursor_) ShowSystemCursor(1);
            mouseInside_ = 0;
            return 0;
        default:
            break;
    }
    // Without a window, unhandled messages return 0.
    return window ? window->DefWindowProc({message, wParam, lParam}) : 0;
}

// Each input call reaches the game only in the running state with a game present; otherwise it
// returns 0.
int GameApp::OnMouseMove(int x, int y) {
    return state_ == kStateRunning && game_ ? game_->OnMouseMove(x, y) : 0;
}
int GameApp::OnMouseDown(int x, int y, int button) {
    return state_ == kStateRunning && game_ ? game_->OnMouseDown(x, y, button) : 0;
}
int GameApp::OnMouseUp(int x, int y, int button) {
    return state_ == kStateRunning && game_ ? game_->OnMouseUp(x, y, button) : 0;
}
int GameApp::OnKeyDown(uint16_t key) {
    return state_ == kStateRunning && game_ ? game_->OnKeyDown(key) : 0;
}
int GameApp::OnKeyUp(uint16_t key) {
    return state_ == kStateRunning && game_ ? game_->OnKeyUp(key) : 0;
}
int GameApp::OnChar(uint8_t character) {
    return state_ == kStateRunning && game_ ? game_->OnChar(character) : 0;
}

// The system keeps a display counter, and the cursor is visible while it is 0 or above. The loops
// step it until it crosses that line. For example, a show from -3 steps to -2, -1 and 0, then
// stops and returns 0.
int GameApp::ShowSystemCursor(int show) {
    int counter;
    if (window_) {
        if (show) {
            do counter = window_->ShowCursor(true);
            while (counter < 0);
        } else {
            do counter = window_->ShowCursor(false);
            while (counter >= 0);
        }
        systemCursorCounter_ = counter;
        return counter;
    }
    // No window yet: keep the counter here; the window takes it over when it is made.
    if (show) {
        do counter = ++systemCursorCounter_;
        while (counter < 0);
    } else {
        do counter = --systemCursorCounter_;
        while (counter >= 0);
    }
    return counter;
}

void GameApp::ReadWindowState() {
    // The client rectangle is taken from the clock's width and height, not read from the window.
    clientRect_ = {0, 0, clock_.width, clock_.height};
}

void GameApp::ApplyFullscreenStyle() {
    // The style always becomes fullscreen, while the window itself follows fullscreen_.
    windowStyle_ = kFullscreenStyle;
    // On this platform the window covers the screen exactly while the device is fullscreen.
    if (window_) window_->SetFullscreen(fullscreen_ != 0);
    ReadWindowState();
}

HRESULT GameApp::SetWindowedStyle() {
    // While fullscreen_ is set, this does nothing.
    if (fullscreen_) return S_OK;
    windowStyle_ = kWindowedStyle;
    if (window_) window_->SetFullscreen(false);
    ReadWindowState();
    return S_OK;
}
