// Shows the game's 32-bit frame in an SDL window, letterboxed. Two ways, chosen by what they cost:
// - a renderer with real graphics hardware behind it: the frame goes up as a streaming texture and the
//   renderer scales it (in step with the display when it offers vsync);
// - otherwise (no accelerated renderer, or only a software OpenGL driver, which would spend several
//   cores scaling one picture) the frame is copied or scaled straight into the window's own surface,
//   and OpenGL is not loaded at all.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdl/frame_scaler.h"

class SdlPresenter {
public:
    enum class Kind { kNone, kRenderer, kSurface };

    SdlPresenter() = default;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;
    ~SdlPresenter() { Destroy(); }

    // Picks the cheaper way for the window (see above); a renderer named in SDL_RENDER_DRIVER is used as
    // named. False when neither can be made; Present then does nothing.
    bool Create(SDL_Window* window);
    // Draws into a surface instead (pictures of what the window would show), as the window surface way.
    bool CreateForSurface(SDL_Surface* surface);
    void Destroy();
    bool IsActive() const { return kind_ != Kind::kNone; }
    // True when no graphics hardware takes part (the surface way).
    bool IsSoftware() const { return kind_ == Kind::kSurface; }
    // True when presenting waits for the display's refresh by itself.
    bool HasVsync() const { return vsync_; }
    Kind GetKind() const { return kind_; }
    // A line for the log: the way chosen and why.
    const std::string& Description() const { return description_; }

    // Uploads the frame (ARGB, `pitchBytes` per row) and shows it scaled into the window with black bars.
    bool Present(const uint32_t* argb8888, int width, int height, int pitchBytes);

    // The window surface's pixels when frames of this size fill it exactly in its own layout, rows packed:
    // the frame is then drawn there and shown without a copy (see PlatformWindow::LendFrameMemory). One
    // loan at a time; `revoke` runs before the surface goes away (the window resized, Destroy) and returns
    // where the frame was moved.
    uint32_t* LendFrameMemory(int width, int height, std::function<const uint32_t*()> revoke);
    // Ends the loan without revoking it.
    void ForgetFrameMemoryLoan();

    // True for the names OpenGL drivers give themselves when they draw on the processor.
    static bool IsSoftwareGlRenderer(const char* glRenderer);

    // What the system tells of its OpenGL without loading it.
    struct GlSystem {
        bool forcedSoftware = false;  // LIBGL_ALWAYS_SOFTWARE
        std::string galliumDriver{};  // GALLIUM_DRIVER, the Mesa driver asked for by name
        bool nvidiaDevice = false;    // /dev/nvidiactl: the vendor's own driver
        int renderNodes = 0;          // /dev/dri/renderD*: graphics hardware that draws
    };
    static GlSystem ReadGlSystem();
    // True when OpenGL could only draw on the processor here: Mesa is told to, or no device that draws
    // exists (a display-only device, /dev/dri/card* alone, leaves Mesa to draw in software).
    static bool OnlySoftwareGl(const GlSystem& system);

private:
    // An accelerated renderer; with `refuseSoftwareGl`, none when OpenGL turns out to draw in software.
    bool CreateRenderer(SDL_Window* window, bool refuseSoftwareGl);
    bool UseWindowSurface(SDL_Window* window, const char* why);
    // Ends the loan, the frame moved out by the borrower; returns where it went (null without a loan).
    const uint32_t* RevokeLoan();
    bool PresentThroughRenderer(const uint32_t* argb8888, int width, int height, int pitchBytes);
    bool PresentIntoSurface(SDL_Surface* target, const uint32_t* argb8888, int width, int height,
                            int pitchBytes);

    Kind kind_ = Kind::kNone;
    SDL_Window* window_ = nullptr;    // the surface way into a window
    SDL_Surface* surface_ = nullptr;  // the surface way into a given surface
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool vsync_ = false;
    // The target last drawn into by the surface way; its bars are painted when it changes.
    const void* paintedPixels_ = nullptr;
    int paintedWidth_ = 0;
    int paintedHeight_ = 0;
    FrameScaler scaler_;  // the surface way's enlarging
    // The window surface's pixels while they are lent to draw the frame in, and how to take them back.
    uint32_t* lent_ = nullptr;
    std::function<const uint32_t*()> revoke_;
    std::string description_;
};
