// Shows the game's 32-bit frame in an SDL window: a streaming texture drawn letterboxed into the window.
#pragma once

#include <SDL.h>

#include <cstdint>

class SdlPresenter {
public:
    SdlPresenter() = default;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;
    ~SdlPresenter() { Destroy(); }

    // Makes a renderer for the window, accelerated when possible, else in software. False when neither
    // can be made; Present then does nothing.
    bool Create(SDL_Window* window);
    // Draws into a surface in software instead (pictures of what the window would show).
    bool CreateForSurface(SDL_Surface* surface);
    void Destroy();
    bool IsActive() const { return renderer_ != nullptr; }
    bool IsSoftware() const { return software_; }

    // Uploads the frame (ARGB, `pitchBytes` per row) and shows it scaled into the window with black bars.
    bool Present(const uint32_t* argb8888, int width, int height, int pitchBytes);

private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool software_ = false;
};
