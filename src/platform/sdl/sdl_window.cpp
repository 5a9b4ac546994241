#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/sdl_event_translator.h"
#include "platform/sdl/sdl_presenter.h"

SdlWindow::SdlWindow()
    : presenter_(std::make_unique<SdlPresenter>()), translator_(std::make_unique<SdlEventTranslator>()) {}

SdlWindow::~SdlWindow() {
    CloseNative();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::ShutdownSdl() {
    SDL_Quit();
}

bool SdlWindow::Create(const std::string& title, int width, int height, bool fullscreen) {
    if (window_ || width <= 0 || height <= 0) return false;
    // Closing the window is the game's business (WM_CLOSE), not a request to quit SDL.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The first click on an inactive window activates it and is also a click, as on Windows.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        videoStarted_ = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    headless_ = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);

    const std::string utf8Title = Windows1252ToUtf8(title);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) return false;
    frameWidth_ = width;
    frameHeight_ = height;
    fullscreen_ = fullscreen;
    if (!headless_) presenter_->Create(window_);
    RefreshWindowSize();
    SDL_StartTextInput();
    SDL_ShowCursor(IsCursorShown() ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

bool SdlWindow::SetFullscreen(bool fullscreen) {
    if (!window_) return false;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    if (!fullscreen) SDL_SetWindowSize(window_, frameWidth_, frameHeight_);
    fullscreen_ = fullscreen;
    RefreshWindowSize();
    return true;
}

void SdlWindow::RefreshWindowSize() {
    int w = frameWidth_;
    int h = frameHeight_;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    translator_->SetWindowSize(w, h);
}

void SdlWindow::Present(const uint32_t* argb8888, int width, int height, int pitchBytes) {
    if (!window_) return;
    ++presentCount_;
    if (headless_) return;
    presenter_->Present(argb8888, width, height, pitchBytes);
}

bool SdlWindow::GetCursorPos(int* x, int* y) const {
    if (!window_ || !x || !y) return false;
    int globalX = 0;
    int globalY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    int windowX = 0;
    int windowY = 0;
    SDL_GetWindowPosition(window_, &windowX, &windowY);
    WindowToFrame(translator_->Letterbox(), globalX - windowX, globalY - windowY, x, y);
    return true;
}

bool SdlWindow::PumpPlatformMessages(std::deque<WindowMessage>* out) {
    if (!window_) return false;
    const size_t before = out->size();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        translator_->Translate(event, static_cast<uint16_t>(SDL_GetModState()), out);
    }
    translator_->Flush(out);
    return out->size() > before;
}

bool SdlWindow::WaitPlatformEvent() {
    if (!window_) return false;
    return SDL_WaitEvent(nullptr) == 1;
}

void SdlWindow::ApplyCursorVisible(bool visible) {
    if (window_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::CloseNative() {
    presenter_->Destroy();
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    window_ = nullptr;
}
