// An animated texture that takes one whole image per frame from numbered files ("run.png" with frame 3 is
// "RUN_03.PNG"). It has no frame table and no rectangles; frame i is texture first + i of the texture
// manager.
#pragma once

#include "graphics/anim_texture.h"

class NumberedAnimTexture : public AnimTexture {
public:
    // kind kTexturePlain: plain textures (with pow2 and nearest); kTextureMipMap: mip-mapped textures and
    // kTextureMipMapAlpha: mip-mapped alpha textures (with mipLevels, at least 1); other: none.
    NumberedAnimTexture(const char* name, int32_t frameCount, int32_t preload, int32_t stateTag, int32_t kind,
                        int32_t mipLevels, int32_t pow2, int32_t nearest);

    bool IsOpaqueAt(float t, int32_t x, int32_t y) override;
    bool HitTest(float t, float x, float y, float radius) override;
    IDirect3DTexture8* GetD3DTexture(int32_t frame) override;
    IDirect3DTexture8* GetD3DTextureAtTime(float t) override;
    Texture* GetTexture(int32_t frame) override;
    Texture* GetTextureAtTime(float t) override;
    void EnsureLoaded() override;
    void Release() override;
    int32_t GetFrameCount() override { return frameCount_; }

    // The file of frame i ("run.png", 3 gives "RUN_03.PNG"); empty without a known extension.
    static std::string NumberedFileName(const char* name, int32_t index);

private:
    // Texture-manager index of a frame; -1 when there is none.
    int32_t TextureIndex(int32_t frame) const;

    int32_t frameCount_ = 0;
};
