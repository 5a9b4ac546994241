/*
 * Passes the animated textures' requests on to the texture manager and to each Texture. A missing
 * manager or texture gives a neutral answer instead: -1 for a registration, null for a lookup,
 * false for a test, and 0 for a load, a release or a size.
 */
#include "graphics/texture_anim_host.h"

#include "graphics/texture_manager.h"

bool TextureAnimHost::ReadFile(const char* name, std::vector<uint8_t>* bytes) {
    // False when the name is null or the application has set no reader; otherwise the reader's own
    // answer.
    return name && readWholeFile && readWholeFile(name, bytes);
}

int32_t TextureAnimHost::AddTexture(const char* name, int32_t preload, int32_t stateTag, int32_t pow2,
                                    int32_t nearest) {
    if (!manager_) return -1;
    // The texture is registered by name alone: no file name, the file flag set, zero size, no fill
    // callback, and not a render target.
    return manager_->AddTexture(name, preload, stateTag, nullptr, 1, 0, 0, nullptr, pow2, 0, 0, nearest);
}

int32_t TextureAnimHost::AddMipMapTexture(const char* name, int32_t mipLevels, int32_t preload,
                                          int32_t stateTag, int32_t nearest) {
    if (!manager_) return -1;
    return manager_->AddMipMapTexture(name, mipLevels, preload, stateTag, nullptr, 0, 0, nullptr, nearest);
}

int32_t TextureAnimHost::AddMipMapAlphaTexture(const char* name, int32_t mipLevels, int32_t preload,
                                               int32_t stateTag, int32_t nearest) {
    if (!manager_) return -1;
    return manager_->AddMipMapAlphaTexture(name, mipLevels, preload, stateTag, nullptr, 0, 0, nullptr,
                                           nearest);
}

Texture* TextureAnimHost::GetTexture(int32_t index) {
    return manager_ ? manager_->GetTexture(index) : nullptr;
}

IDirect3DTexture8* TextureAnimHost::GetD3DTexture(int32_t index) {
    return manager_ ? manager_->GetD3DTexture(index) : nullptr;
}

bool TextureAnimHost::IsOpaqueAt(Texture* texture, int32_t x, int32_t y) {
    return texture && texture->IsOpaqueAt(x, y);
}

bool TextureAnimHost::HitTest(Texture* texture, float x, float y, float radius, const int32_t* bounds) {
    if (!texture) return false;
    if (!bounds) return texture->HitTest(x, y, radius, nullptr);
    // The four ints are read as left, top, right, bottom.
    RECT rect{bounds[0], bounds[1], bounds[2], bounds[3]};
    return texture->HitTest(x, y, radius, &rect);
}

HRESULT TextureAnimHost::EnsureLoaded(Texture* texture) {
    // A null texture counts as a successful load, as it does for Release below.
    return texture ? texture->EnsureLoaded() : 0;
}

HRESULT TextureAnimHost::Release(Texture* texture) {
    return texture ? texture->Release() : 0;
}

bool TextureAnimHost::IsLoaded(Texture* texture) {
    return texture && texture->IsLoaded();
}

int32_t TextureAnimHost::GetTextureWidth(Texture* texture) {
    // This is the device texture's size, which can differ from the image size on a resampled axis.
    return texture ? static_cast<int32_t>(texture->GetTextureWidth()) : 0;
}

int32_t TextureAnimHost::GetTextureHeight(Texture* texture) {
    return texture ? static_cast<int32_t>(texture->GetTextureHeight()) : 0;
}
