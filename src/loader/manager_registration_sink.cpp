/*
 * Forwards the loader's registration requests to the animated-texture and texture managers,
 * turning each request's fill kind into a callback.
 */
#include "loader/manager_registration_sink.h"

#include "game/game.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/texture_manager.h"
#include "level/level.h"

HRESULT LevelBackgroundTextureCallback(Texture* texture) {
    if (!texture || !g_game || !g_game->GetLevel()) return E_FAIL;
    // A level of any other type fails the cast and gives E_FAIL.
    auto* level = dynamic_cast<Level*>(g_game->GetLevel());
    return level ? level->RenderBackgroundTexture(texture) : E_FAIL;
}

namespace {

TextureFillCallback FillFor(TextureFill fill) {
    // Only the level background fill has a callback; every other fill passes null.
    return fill == TextureFill::LevelBackground ? &LevelBackgroundTextureCallback : nullptr;
}

}  // namespace

int32_t ManagerRegistrationSink::RegisterAnimation(const AnimationRequest& a) const {
    return animations_.AddAnimTexture(a.name, a.frameCount, a.preload, a.stateTag, a.partKind, a.mipLevels,
                                      a.pow2, a.nearest);
}

int32_t ManagerRegistrationSink::RegisterTexture(const TextureRequest& t) const {
    if (t.kind == RegistrationKind::PlainTexture) {
        return textures_.AddTexture(t.name, t.preload, t.stateTag, t.fileName, t.useFile, t.width, t.height,
                                    FillFor(t.fill), t.pow2, t.renderTarget, 0, t.nearest);
    }
    // Every kind other than PlainTexture takes the mip-map alpha path, which receives no useFile,
    // pow2 or render-target values.
    return textures_.AddMipMapAlphaTexture(t.name, t.mipLevels, t.preload, t.stateTag, t.fileName, t.width,
                                           t.height, FillFor(t.fill), t.nearest);
}
