// The game's window on SDL2: an 800 x 600 frame in a window or letterboxed on the whole desktop, its
// events turned into Windows-style messages, its frame shown through SdlPresenter at the display's rate
// (FramePacer sleeps where the presenter does not wait for the display itself, or claims to and does not;
// a headless window never waits).
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/frame_pacer.h"
#include "platform/window.h"

// Kept out of this header so that the program's entry can open the window without SDL's headers.
struct SDL_Window;
class SdlEventTranslator;
class SdlPresenter;

class SdlWindow : public PlatformWindow {
public:
    SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow() override;

    bool Create(const std::string& title, int width, int height, bool fullscreen) override;
    bool SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override { return fullscreen_; }
    bool IsOpen() const override { return window_ != nullptr; }
    void Present(const uint32_t* argb8888, int width, int height, int pitchBytes) override;
    uint32_t* LendFrameMemory(int width, int height, std::function<const uint32_t*()> revoke) override;
    void ReturnFrameMemory() override;
    bool GetCursorPos(int* x, int* y) const override;

    // Ends SDL for the whole program (its system connections included); call it last, after every
    // window is gone.
    static void ShutdownSdl();

    // True when SDL runs without a display (the dummy driver): nothing is drawn.
    bool IsHeadless() const { return headless_; }
    // Set before Create: a headless window presents its frames all the same (into the driver's window
    // surface, never paced), so that a benchmark can time the presenting without a display.
    void SetPresentsWhenHeadless(bool presents) { presentsWhenHeadless_ = presents; }
    // Frames handed to Present while the window was open, drawn or not.
    int PresentCount() const { return presentCount_; }
    SDL_Window* NativeWindow() const { return window_; }
    const SdlEventTranslator& Translator() const { return *translator_; }
    const SdlPresenter& Presenter() const { return *presenter_; }

protected:
    bool PumpPlatformMessages(std::deque<WindowMessage>* out) override;
    bool WaitPlatformEvent() override;
    void ApplyCursorVisible(bool visible) override;
    void CloseNative() override;

private:
    void RefreshWindowSize();
    // Takes the refresh rate of the window's display for the pacing.
    void ReadRefreshRate();
    // Makes the window a borderless one over its whole display.
    void CoverDisplay();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlPresenter> presenter_;
    std::unique_ptr<SdlEventTranslator> translator_;
    FramePacer pacer_;
    bool videoStarted_ = false;
    bool headless_ = false;
    bool presentsWhenHeadless_ = false;
    bool fullscreen_ = false;
    int frameWidth_ = kFrameWidth;
    int frameHeight_ = kFrameHeight;
    int presentCount_ = 0;
};
