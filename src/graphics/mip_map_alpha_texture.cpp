/*
 * Built exactly as a MipMapTexture, then marked with the alpha variant's kind; Load reads its
 * levels through LoadLevels with the flag set.
 */
#include "graphics/mip_map_alpha_texture.h"

MipMapAlphaTexture::MipMapAlphaTexture(const char* name, int32_t mipLevels, int32_t preload, int32_t stateTag,
                                       const char* fileName, int32_t width, int32_t height,
                                       TextureFillCallback fillCallback, int32_t nearest)
    : MipMapTexture(name, mipLevels, preload, stateTag, fileName, width, height, fillCallback, nearest) {
    kind_ = kTextureMipMapAlpha;
}

HRESULT MipMapAlphaTexture::Load() {
    return LoadLevels(true);
}
