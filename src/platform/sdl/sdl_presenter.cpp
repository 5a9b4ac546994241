#include "platform/sdl/sdl_presenter.h"

#include "platform/window.h"

bool SdlPresenter::Create(SDL_Window* window) {
    Destroy();
    if (!window) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    software_ = false;
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software_ = renderer_ != nullptr;
    }
    return renderer_ != nullptr;
}

bool SdlPresenter::CreateForSurface(SDL_Surface* surface) {
    Destroy();
    if (!surface) return false;
    renderer_ = SDL_CreateSoftwareRenderer(surface);
    software_ = renderer_ != nullptr;
    return renderer_ != nullptr;
}

void SdlPresenter::Destroy() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    software_ = false;
}

bool SdlPresenter::Present(const uint32_t* argb8888, int width, int height, int pitchBytes) {
    if (!renderer_ || !argb8888 || width <= 0 || height <= 0 || pitchBytes < width * 4) return false;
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
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return false;
    const LetterboxRect box = ComputeLetterbox(outputWidth, outputHeight);
    const SDL_Rect dest{box.x, box.y, box.width, box.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
    return true;
}
