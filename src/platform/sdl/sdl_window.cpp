#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/sdl_event_translator.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_presenter.h"

namespace {

// The bounds of the display the window is on (the first display before there is a window); empty when
// SDL cannot tell.
SDL_Rect DisplayBounds(SDL_Window* window) {
    int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (index < 0) index = 0;
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(index, &bounds) != 0) bounds = {0, 0, 0, 0};
    return bounds;
}

}  // namespace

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
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int windowWidth = width;
    int windowHeight = height;
    const SDL_Rect bounds = DisplayBounds(nullptr);
    if (fullscreen && bounds.w > 0 && bounds.h > 0) {
        // Made as a borderless window over the whole display before it asks for the whole screen (see
        // CoverDisplay).
        flags |= SDL_WINDOW_BORDERLESS;
        x = bounds.x;
        y = bounds.y;
        windowWidth = bounds.w;
        windowHeight = bounds.h;
    }
    window_ = SDL_CreateWindow(utf8Title.c_str(), x, y, windowWidth, windowHeight, flags);
    if (!window_) return false;
    SetMessageBoxParent(window_);
    frameWidth_ = width;
    frameHeight_ = height;
    fullscreen_ = fullscreen;
    if (fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!headless_) {
        presenter_->Create(window_);
        SDL_Log("Presenting the frame through the %s", presenter_->Description().c_str());
    } else if (presentsWhenHeadless_) {
        presenter_->Create(window_);
    }
    ReadRefreshRate();
    RefreshWindowSize();
    SDL_StartTextInput();
    SDL_ShowCursor(IsCursorShown() ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

bool SdlWindow::SetFullscreen(bool fullscreen) {
    if (!window_) return false;
    if (fullscreen) {
        CoverDisplay();
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    } else {
        if (SDL_SetWindowFullscreen(window_, 0) != 0) return false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, frameWidth_, frameHeight_);
        int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0) display = 0;
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    fullscreen_ = fullscreen;
    RefreshWindowSize();
    ReadRefreshRate();
    return true;
}

void SdlWindow::ReadRefreshRate() {
    // The display's own mode: the window never changes it (fullscreen covers the desktop as it is).
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    SDL_DisplayMode mode{};
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    pacer_.SetRefreshRate(hz);
    pacer_.Restart();
}

void SdlWindow::CoverDisplay() {
    // SDL takes the display's size for the window as soon as it asks for the whole screen, whether or not
    // the window system grants it; with no window manager to grant it (a bare X server) the window would
    // stay at its old size while the picture and the mouse were scaled for the whole display. A borderless
    // window moved over the display is the same size either way.
    const SDL_Rect bounds = DisplayBounds(window_);
    if (bounds.w <= 0 || bounds.h <= 0) return;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
}

void SdlWindow::RefreshWindowSize() {
    int w = frameWidth_;
    int h = frameHeight_;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    translator_->SetWindowSize(w, h);
    translator_->FollowPointer(window_);
}

void SdlWindow::Present(const uint32_t* argb8888, int width, int height, int pitchBytes) {
    if (!window_) return;
    ++presentCount_;
    if (headless_) {
        if (presentsWhenHeadless_) presenter_->Present(argb8888, width, height, pitchBytes);
        return;
    }
    presenter_->Present(argb8888, width, height, pitchBytes);
    // Without vsync nothing else would hold the next frame back until the display can show it.
    const bool trusted = pacer_.TrustsPresenter();
    pacer_.FrameShown(presenter_->HasVsync());
    if (trusted && !pacer_.TrustsPresenter())
        SDL_Log("The renderer's vsync does not wait for the display; frames are paced by sleeping");
}

uint32_t* SdlWindow::LendFrameMemory(int width, int height, std::function<const uint32_t*()> revoke) {
    // A headless window that shows nothing keeps its surface to itself.
    if (!window_ || (headless_ && !presentsWhenHeadless_)) return nullptr;
    return presenter_->LendFrameMemory(width, height, std::move(revoke));
}

void SdlWindow::ReturnFrameMemory() {
    presenter_->ForgetFrameMemoryLoan();
}

bool SdlWindow::GetCursorPos(int* x, int* y) const {
    if (!window_ || !x || !y) return false;
    translator_->PointerInFrame(window_, x, y);
    return true;
}

bool SdlWindow::PumpPlatformMessages(std::deque<WindowMessage>* out) {
    if (!window_) return false;
    const size_t before = out->size();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Moved onto another display: its rate paces the frames from now on.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
            ReadRefreshRate();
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
        ForgetMessageBoxParent(window_);
        SDL_DestroyWindow(window_);
    }
    window_ = nullptr;
}
