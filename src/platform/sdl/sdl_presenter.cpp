/*
 * Puts each finished 32-bit frame on screen in one of two ways. The first is an accelerated SDL
 * renderer that stretches a streaming texture into the letterbox; the second writes into an SDL
 * surface, either the window's own or one given to CreateForSurface. Create chooses between them:
 * unless the user named a renderer, it checks the system for OpenGL hardware, refuses a renderer
 * whose OpenGL draws in software, and falls back to the window surface, while description_ records
 * what was chosen and why. On the window surface, LendFrameMemory can lend the surface's pixels so
 * a frame drawn there is shown with no copy, and the loan ends through the borrower's callback
 * once it can no longer stand. Present takes every frame and dispatches on kind_.
 */
#include "platform/sdl/sdl_presenter.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/window.h"

namespace {

constexpr int kGlRenderer = 0x1F01;  // GL_RENDERER
using GlGetString = const unsigned char* (*)(unsigned int);

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    // An empty value or "0" counts as unset.
    return value && *value && std::strcmp(value, "0") != 0;
}

// The GL_RENDERER string of the renderer's current OpenGL context; null when it has none.
const char* CurrentGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return nullptr;
    // Only OpenGL renderers have a GL_RENDERER string; any renderer whose name starts with
    // "opengl" qualifies.
    if (std::strncmp(info.name, "opengl", 6) != 0) return nullptr;
    auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return nullptr;
    return reinterpret_cast<const char*>(getString(kGlRenderer));
}

}  // namespace

bool SdlPresenter::IsSoftwareGlRenderer(const char* glRenderer) {
    // A null name, as for a renderer that is not OpenGL, is never judged software.
    if (!glRenderer) return false;
    const std::string_view name(glRenderer);
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (name.find(software) != std::string_view::npos) return true;
    }
    return false;
}

SdlPresenter::GlSystem SdlPresenter::ReadGlSystem() {
    GlSystem system;
    system.forcedSoftware = EnvironmentSet("LIBGL_ALWAYS_SOFTWARE");
    if (const char* gallium = std::getenv("GALLIUM_DRIVER")) system.galliumDriver = gallium;
    // The error_code overloads keep a missing /dev/nvidiactl or /dev/dri from throwing: the check
    // reads false and the loop runs no times.
    std::error_code error;
    system.nvidiaDevice = std::filesystem::exists("/dev/nvidiactl", error);
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) ++system.renderNodes;
    }
    return system;
}

bool SdlPresenter::OnlySoftwareGl(const GlSystem& system) {
    if (system.forcedSoftware) return true;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "swr"}) {
        // A Gallium driver forced to a software one is caught here, compared without regard to
        // case; an unset variable leaves the string empty, which matches none.
        if (SDL_strcasecmp(system.galliumDriver.c_str(), software) == 0) return true;
    }
    // Otherwise hardware OpenGL is expected only with an NVIDIA control device or at least one DRM
    // render node.
    return !system.nvidiaDevice && system.renderNodes == 0;
}

bool SdlPresenter::Create(SDL_Window* window) {
    // Any earlier renderer, texture or loan is released first, so Create can be called again on a
    // new window.
    Destroy();
    if (!window) return false;
    // An SDL renderer named by the user is used as asked.
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // Naming "software" counts as naming none, so the hardware checks still apply.
    const bool rendererNamed = wanted && *wanted && SDL_strcasecmp(wanted, "software") != 0;
    if (!rendererNamed && OnlySoftwareGl(ReadGlSystem()))
        return UseWindowSurface(window, "no graphics hardware for OpenGL");
    // Software OpenGL is refused only when the renderer was SDL's own choice.
    if (CreateRenderer(window, !rendererNamed)) return true;
    // description_ holds CreateRenderer's refusal when it made one; a renderer that failed to be
    // created leaves it empty, since Destroy cleared it.
    return UseWindowSurface(window, description_.empty() ? "no accelerated renderer" : description_.c_str());
}

bool SdlPresenter::CreateRenderer(SDL_Window* window, bool refuseSoftwareGl) {
    // The hint is read when textures are created, so the frame's texture, made later, is scaled
    // linearly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) return false;
    const char* glRenderer = CurrentGlRenderer(renderer_);
    if (refuseSoftwareGl && IsSoftwareGlRenderer(glRenderer)) {
        // glRenderer is not null here, since IsSoftwareGlRenderer gave true.
        description_ = std::string("OpenGL draws in software (") + glRenderer + ")";
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Vsync is read back from what SDL granted, which may differ from the request; without it, the
    // description says frames are paced by sleeping.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    kind_ = Kind::kRenderer;
    description_ = std::string("renderer ") + (info.name ? info.name : "?");
    if (glRenderer) description_ += std::string(" on ") + glRenderer;
    description_ += vsync_ ? ", vsync" : ", paced by sleeping";
    return true;
}

bool SdlPresenter::UseWindowSurface(SDL_Window* window, const char* why) {
    // Without this SDL would back the window surface with an OpenGL texture of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const std::string reason = why;
    // On failure, kind_ stays kNone and window_ stays null, and the description records both
    // reasons.
    if (!SDL_GetWindowSurface(window)) {
        description_ = "none: " + reason + ", and no window surface (" + SDL_GetError() + ")";
        return false;
    }
    window_ = window;
    kind_ = Kind::kSurface;
    description_ = "window surface, paced by sleeping: " + reason;
    return true;
}

bool SdlPresenter::CreateForSurface(SDL_Surface* surface) {
    Destroy();
    if (!surface) return false;
    // The surface is borrowed: Destroy forgets it and never frees it.
    surface_ = surface;
    kind_ = Kind::kSurface;
    description_ = "surface";
    return true;
}

void SdlPresenter::Destroy() {
    // The loan is revoked first, while the window is still known, so the borrower moves its frame
    // out before the presenter forgets the window.
    RevokeLoan();
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    paintedPixels_ = nullptr;
    paintedWidth_ = paintedHeight_ = 0;
    kind_ = Kind::kNone;
    vsync_ = false;
    description_.clear();
}

uint32_t* SdlPresenter::LendFrameMemory(int width, int height, std::function<const uint32_t*()> revoke) {
    // Only the window-surface path lends, one loan at a time, and only with a callback to end it.
    if (kind_ != Kind::kSurface || !window_ || lent_ || width <= 0 || height <= 0 || !revoke) return nullptr;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    // The surface must match the frame exactly and be packed with no padding. An 800 x 600 frame
    // needs an 800 x 600 surface with a 3200-byte pitch, unlocked and in a 32-bit RGB layout.
    if (!target || target->w != width || target->h != height || target->pitch != width * 4 ||
        SDL_MUSTLOCK(target) || !target->pixels)
        return nullptr;
    const Uint32 format = target->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    lent_ = static_cast<uint32_t*>(target->pixels);
    revoke_ = std::move(revoke);
    // The frame fills the surface: no bars to paint.
    paintedPixels_ = target->pixels;
    paintedWidth_ = target->w;
    paintedHeight_ = target->h;
    return lent_;
}

void SdlPresenter::ForgetFrameMemoryLoan() {
    lent_ = nullptr;
    revoke_ = nullptr;
}

const uint32_t* SdlPresenter::RevokeLoan() {
    if (!lent_) return nullptr;
    // The callback is taken and the loan cleared before calling it, so a callback that calls back
    // into the presenter finds no loan. It returns where the frame now lives, or null.
    auto revoke = std::move(revoke_);
    ForgetFrameMemoryLoan();
    return revoke ? revoke() : nullptr;
}

bool SdlPresenter::Present(const uint32_t* argb8888, int width, int height, int pitchBytes) {
    // Rejects a null frame, an empty size or a pitch shorter than a row.
    if (!argb8888 || width <= 0 || height <= 0 || pitchBytes < width * 4) return false;
    if (lent_) {
        if (argb8888 == lent_ && width == paintedWidth_ && height == paintedHeight_) {
            // Drawn in the window surface itself. SDL refuses the update once the window has changed
            // size (the surface is then made again at the next SDL_GetWindowSurface, and this memory freed):
            // the frame then moves out before that, and is shown the usual way.
            const SDL_Rect all{0, 0, width, height};
            if (SDL_UpdateWindowSurfaceRects(window_, &all, 1) == 0) return true;
        }
        // A frame drawn in the lent memory must move out before that memory is given up. Any other
        // frame ends the loan too, and is shown from where it is.
        const bool moved = argb8888 == lent_;
        const uint32_t* movedTo = RevokeLoan();
        if (moved) {
            if (!movedTo) return false;
            argb8888 = movedTo;
        }
    }
    switch (kind_) {
        case Kind::kRenderer:
            return PresentThroughRenderer(argb8888, width, height, pitchBytes);
        case Kind::kSurface:
            if (surface_) return PresentIntoSurface(surface_, argb8888, width, height, pitchBytes);
            if (window_) {
                SDL_Surface* target = SDL_GetWindowSurface(window_);
                // Read before PresentIntoSurface, which paints the bars of a new or resized
                // surface and records it. In that case the whole surface is updated; otherwise
                // only the letterbox is.
                const bool barsToShow = target && (target->pixels != paintedPixels_ ||
                                                   target->w != paintedWidth_ || target->h != paintedHeight_);
                if (!target || !PresentIntoSurface(target, argb8888, width, height, pitchBytes)) return false;
                if (barsToShow) return SDL_UpdateWindowSurface(window_) == 0;
                const LetterboxRect box = ComputeLetterbox(target->w, target->h);
                const SDL_Rect shown{box.x, box.y, box.width, box.height};
                return SDL_UpdateWindowSurfaceRects(window_, &shown, 1) == 0;
            }
            return false;
        case Kind::kNone:
            break;
    }
    return false;
}

bool SdlPresenter::PresentThroughRenderer(const uint32_t* argb8888, int width, int height, int pitchBytes) {
    // The texture is remade only when the frame size changes; on failure its size is zeroed so the
    // next frame tries again.
    if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                     height);
        if (!texture_) {
            textureWidth_ = textureHeight_ = 0;
            return false;
        }
        textureWidth_ = width;
        textureHeight_ = height;
    }
    if (SDL_UpdateTexture(texture_, nullptr, argb8888, pitchBytes) != 0) return false;
    int outputWidth = 0;
    int outputHeight = 0;
    // The output size is in pixels, which can differ from the window's size.
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return false;
    const LetterboxRect box = ComputeLetterbox(outputWidth, outputHeight);
    const SDL_Rect dest{box.x, box.y, box.width, box.height};
    // Clearing to black on every frame gives the bars around the letterbox.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
    return true;
}

bool SdlPresenter::PresentIntoSurface(SDL_Surface* target, const uint32_t* argb8888, int width, int height,
                                      int pitchBytes) {
    // The frame's alpha is never shown, so where the target is 32-bit RGB the frame is read in the
    // target's own format and copying (or linear scaling) needs no conversion.
    const Uint32 targetFormat = target->format->format;
    const bool sameLayout =
        targetFormat == SDL_PIXELFORMAT_RGB888 || targetFormat == SDL_PIXELFORMAT_ARGB8888;
    // The frame's memory is wrapped, not copied, and is only read as the blit's source.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb8888), width, height, 32, pitchBytes,
                                           sameLayout ? targetFormat : Uint32{SDL_PIXELFORMAT_ARGB8888});
    if (!source) return false;
    // With no blending, alpha is copied rather than mixed into the target.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    const LetterboxRect box = ComputeLetterbox(target->w, target->h);
    SDL_Rect dest{box.x, box.y, box.width, box.height};
    if (paintedPixels_ != target->pixels || paintedWidth_ != target->w || paintedHeight_ != target->h) {
        // A new or resized target: the bars are painted once.
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        paintedPixels_ = target->pixels;
        paintedWidth_ = target->w;
        paintedHeight_ = target->h;
    }
    int result = 0;
    // A frame that fits the box exactly is copied as it stands.
    if (box.width == width && box.height == height) {
        result = SDL_BlitSurface(source, nullptr, target, &dest);
    } else if (sameLayout && box.width > width && target->pitch % 4 == 0 && pitchBytes % 4 == 0) {
        // Enlarged smoothly; made smaller (a window below 800 x 600) by picking pixels, which keeps the
        // frame's edges on the box's edges.
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
            SDL_FreeSurface(source);
            return false;
        }
        // Pitches are in pixels here: a box at x 40, y 10 on a 1000-pixel pitch starts 10040
        // pixels in.
        const int targetPitch = target->pitch / 4;
        scaler_.Scale(
            {argb8888, width, height, pitchBytes / 4},
            {static_cast<uint32_t*>(target->pixels) + static_cast<ptrdiff_t>(box.y) * targetPitch + box.x,
             box.width, box.height, targetPitch});
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    } else {
        // Any other case, such as shrinking or a different layout, is left to SDL's scaled blit,
        // which converts the format.
        result = SDL_BlitScaled(source, nullptr, target, &dest);
    }
    SDL_FreeSurface(source);
    return result == 0;
}
