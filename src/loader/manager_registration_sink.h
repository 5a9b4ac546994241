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

    int32_t RegisterAnimation(const AnimationRequest& a) const override;
    int32_t RegisterTexture(const TextureRequest& t) const override;

private:
    AnimTextureManager& animations_;
    TextureManager& textures_;
};
