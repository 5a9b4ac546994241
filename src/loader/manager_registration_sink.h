// Stage 3 of the loader: the registration list forwarded to the application's animated-texture and texture
// managers.
#pragma once

#include "loader/registration_table.h"
#include "platform/types.h"

class AnimTextureManager;
class Texture;
class TextureManager;

// The fill callback of the level background texture: the running level composes its background into it;
// E_FAIL without a texture or a running level.
HRESULT LevelBackgroundTextureCallback(Texture* texture);

class ManagerRegistrationSink : public RegistrationSink {
public:
    ManagerRegistrationSink(AnimTextureManager& animations, TextureManager& textures)
        : animations_(animations), textures_(textures) {}

    int32_t RegisterAnimation(const char* name, int32_t frameCount, int32_t preload, int32_t stateTag,
                              int32_t partKind, int32_t mipLevels, int32_t pow2,
                              int32_t nearest) const override;
    int32_t RegisterTexture(RegistrationKind kind, const char* name, int32_t preload, int32_t stateTag,
                            const char* fileName, int32_t useFile, int32_t mipLevels, int32_t width,
                            int32_t height, TextureFill fill, int32_t pow2, int32_t renderTarget,
                            int32_t nearest) const override;

private:
    AnimTextureManager& animations_;
    TextureManager& textures_;
};
