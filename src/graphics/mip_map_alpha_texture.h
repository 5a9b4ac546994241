// A mip-mapped texture that takes the transparency of each level from a grey-scale companion image ("_a"
// after the level number): the companion's red channel becomes the alpha. PNG levels carry their own alpha
// and read no companion.
#pragma once

#include "graphics/mip_map_texture.h"

class MipMapAlphaTexture : public MipMapTexture {
public:
    MipMapAlphaTexture(const char* name, int32_t mipLevels, int32_t preload, int32_t stateTag,
                       const char* fileName, int32_t width, int32_t height, TextureFillCallback fillCallback,
                       int32_t nearest);
    ~MipMapAlphaTexture() override = default;

    HRESULT Load() override;
};
