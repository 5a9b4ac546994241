#include "loader/manager_registration_sink.h"

#include "game/game.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/texture_manager.h"
#include "level/level.h"

HRESULT LevelBackgroundTextureCallback(Texture* texture) {
    if (!texture || !g_game || !g_game->GetLevel()) return E_FAIL;
    auto* level = dynamic_cast<Level*>(g_game->GetLevel());
    return level ? level->RenderBackgroundTexture(texture) : E_FAIL;
}

namespace {

TextureFillCallback FillFor(TextureFill fill) {
    return fill == TextureFill::LevelBackground ? &LevelBackgroundTextureCallback : nullptr;
}

}  // namespace

int32_t ManagerRegistrationSink::RegisterAnimation(const char* name, int32_t frameCount, int32_t preload,
                                                   int32_t stateTag, int32_t partKind, int32_t mipLevels,
                                                   int32_t pow2, int32_t nearest) const {
    return animations_.AddAnimTexture(name, frameCount, preload, stateTag, partKind, mipLevels, pow2,
                                      nearest);
}

int32_t ManagerRegistrationSink::RegisterTexture(RegistrationKind kind, const char* name, int32_t preload,
                                                 int32_t stateTag, const char* fileName, int32_t useFile,
                                                 int32_t mipLevels, int32_t width, int32_t height,
                                                 TextureFill fill, int32_t pow2, int32_t renderTarget,
                                                 int32_t nearest) const {
    if (kind == RegistrationKind::PlainTexture) {
        return textures_.AddTexture(name, preload, stateTag, fileName, useFile, width, height, FillFor(fill),
                                    pow2, renderTarget, 0, nearest);
    }
    return textures_.AddMipMapAlphaTexture(name, mipLevels, preload, stateTag, fileName, width, height,
                                           FillFor(fill), nearest);
}
