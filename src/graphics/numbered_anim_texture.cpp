/*
 * Loads an animation as one texture per frame, each from its own numbered file registered with the
 * shared texture host. The constructor builds each frame's file name with NumberedFileName,
 * registers it, and keeps only frame 0's host index. TextureIndex then takes frame i as that index
 * plus i, so the host's indices for one animation must follow one another.
 */
#include "graphics/numbered_anim_texture.h"

#include <cstdio>

#include "graphics/anim_texture_host.h"

// The index becomes an at-least-two-digit suffix before the extension: 3 gives "_03", 12 gives
// "_12" and 123 gives "_123". Empty when name is null, when FindImageExtension finds no extension,
// or when the upper-cased name or the result has kNameBufferSize characters or more.
std::string NumberedAnimTexture::NumberedFileName(const char* name, int32_t index) {
    if (!name) return {};
    std::string upper = UpperAscii(name);
    std::string extension;
    size_t at = FindImageExtension(upper, &extension);
    if (at == std::string::npos) return {};
    char suffix[32];
    std::snprintf(suffix, sizeof(suffix), "_%02i", index);
    std::string file = upper.substr(0, at) + suffix + extension;
    if (upper.size() >= kNameBufferSize || file.size() >= kNameBufferSize) return {};
    return file;
}

NumberedAnimTexture::NumberedAnimTexture(const char* name, int32_t frameCount, int32_t preload,
                                         int32_t stateTag, int32_t kind, int32_t mipLevels, int32_t pow2,
                                         int32_t nearest)
    : AnimTexture(NoFrameTable{}, name), frameCount_(frameCount) {
    if (frameCount < 1) return;
    // Zero or negative mip counts become 1 for the mip-mapped kinds.
    if (mipLevels < 1) mipLevels = 1;
    AnimTextureHost* host = GetAnimTextureHost();
    for (int32_t i = 0; i < frameCount; ++i) {
        std::string file = NumberedFileName(name_.c_str(), i);
        // The name is the same on every pass, so a name without an extension stops at frame 0 and
        // registers nothing.
        if (file.empty()) return;
        int32_t index = -1;
        if (kind == kTexturePlain) {
            index = host->AddTexture(file.c_str(), preload, stateTag, pow2, nearest);
        } else if (kind == kTextureMipMap) {
            index = host->AddMipMapTexture(file.c_str(), mipLevels, preload, stateTag, nearest);
        } else if (kind == kTextureMipMapAlpha) {
            index = host->AddMipMapAlphaTexture(file.c_str(), mipLevels, preload, stateTag, nearest);
        }
        // An unknown kind leaves index -1, so firstPart_ becomes -1 and TextureIndex answers -1
        // for every frame.
        if (i == 0) firstPart_ = index;
    }
}

int32_t NumberedAnimTexture::TextureIndex(int32_t frame) const {
    // frame is not range-checked here; the getters pass it through ClampFrameIndex or
    // FrameIndexAtTime, and the loops keep it below frameCount_.
    if (firstPart_ < 0 || frameCount_ < 1) return -1;
    return firstPart_ + frame;
}

Texture* NumberedAnimTexture::GetTexture(int32_t frame) {
    int32_t index = TextureIndex(ClampFrameIndex(frame, frameCount_));
    return index < 0 ? nullptr : GetAnimTextureHost()->GetTexture(index);
}

Texture* NumberedAnimTexture::GetTextureAtTime(float t) {
    int32_t index = TextureIndex(FrameIndexAtTime(t, frameCount_));
    return index < 0 ? nullptr : GetAnimTextureHost()->GetTexture(index);
}

IDirect3DTexture8* NumberedAnimTexture::GetD3DTexture(int32_t frame) {
    int32_t index = TextureIndex(ClampFrameIndex(frame, frameCount_));
    return index < 0 ? nullptr : GetAnimTextureHost()->GetD3DTexture(index);
}

IDirect3DTexture8* NumberedAnimTexture::GetD3DTextureAtTime(float t) {
    int32_t index = TextureIndex(FrameIndexAtTime(t, frameCount_));
    return index < 0 ? nullptr : GetAnimTextureHost()->GetD3DTexture(index);
}

bool NumberedAnimTexture::IsOpaqueAt(float t, int32_t x, int32_t y) {
    Texture* texture = GetTextureAtTime(t);
    return texture && GetAnimTextureHost()->IsOpaqueAt(texture, x, y);
}

bool NumberedAnimTexture::HitTest(float t, float x, float y, float radius) {
    Texture* texture = GetTextureAtTime(t);
    return texture && GetAnimTextureHost()->HitTest(texture, x, y, radius, nullptr);
}

void NumberedAnimTexture::EnsureLoaded() {
    AnimTextureHost* host = GetAnimTextureHost();
    for (int32_t i = 0; i < frameCount_; ++i) {
        int32_t index = TextureIndex(i);
        if (index < 0) return;
        if (Texture* texture = host->GetTexture(index)) host->EnsureLoaded(texture);
    }
}

void NumberedAnimTexture::Release() {
    AnimTextureHost* host = GetAnimTextureHost();
    for (int32_t i = 0; i < frameCount_; ++i) {
        int32_t index = TextureIndex(i);
        if (index < 0) return;
        if (Texture* texture = host->GetTexture(index)) host->Release(texture);
    }
}
