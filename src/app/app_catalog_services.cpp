/*
 * Adapts the catalogue records' service calls onto the animated-texture, texture and font managers
 * held by reference, and sprite drawing onto the game object in g_game. Lookups by an index with
 * no entry answer 0 or do nothing rather than failing, so callers need no null checks of their
 * own. The data link copies the game's three load steps into the game data's own step record and
 * lets the game data run its loading and cleanup.
 */
#include "app/app_catalog_services.h"

#include "game/game_data.h"
#include "graphics/anim_texture.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/font_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"

int32_t AppCatalogServices::FindAnimTexture(const char* name) {
    return animations_.FindAnimTexture(name);
}
int32_t AppCatalogServices::FindTexture(const char* name) {
    return textures_.FindTexture(name);
}

// An unknown sprite index gives a width of 0; the height below follows the same rule.
int32_t AppCatalogServices::GetAnimFrameWidth(int32_t sprite) {
    const AnimTexture* animation = animations_.GetAnimTexture(sprite);
    return animation ? animation->GetFrameWidth() : 0;
}

int32_t AppCatalogServices::GetAnimFrameHeight(int32_t sprite) {
    const AnimTexture* animation = animations_.GetAnimTexture(sprite);
    return animation ? animation->GetFrameHeight() : 0;
}

// Collapses the hit test to 1 or 0, and a missing animation counts as a miss.
int32_t AppCatalogServices::AnimHitTest(int32_t sprite, float t, float x, float y, float radius) {
    AnimTexture* animation = animations_.GetAnimTexture(sprite);
    return animation && animation->HitTest(t, x, y, radius) ? 1 : 0;
}

HRESULT AppCatalogServices::DrawSpriteFrame(void* device, int32_t stateBlock, float x, float y, float w,
                                            float h, int32_t sprite, float t, int32_t r, int32_t g, int32_t b,
                                            float alpha, int32_t flags) {
    // Fails with E_FAIL while no game object exists, so drawing before the game is created draws
    // nothing.
    if (!g_game) return E_FAIL;
    return g_game->DrawSpriteFrame(static_cast<IDirect3DDevice8*>(device), stateBlock, x, y, w, h, sprite, t,
                                   r, g, b, alpha, flags);
}

float AppCatalogServices::GetTextWidth(int32_t font, const char* text) {
    return static_cast<float>(fonts_.GetTextWidth(font, text));
}

float AppCatalogServices::GetTextHeight(int32_t font, const char* text) {
    return static_cast<float>(fonts_.GetTextHeight(font, text));
}

void AppCatalogServices::EnsureAnimLoaded(int32_t sprite) {
    if (AnimTexture* animation = animations_.GetAnimTexture(sprite)) animation->EnsureLoaded();
}

void AppCatalogServices::EnsureTextureLoaded(int32_t texture) {
    if (Texture* t = textures_.GetTexture(texture)) t->EnsureLoaded();
}

HRESULT AppDataLink::LoadData(const GameLoadSteps& steps) {
    GameData::LoadSteps dataSteps;
    dataSteps.cleanupGame = steps.cleanupGame;
    dataSteps.pushLoadedScreen = steps.pushLoadedScreen;
    dataSteps.fillLevelRecords = steps.fillLevelRecords;
    return data_.LoadData(dataSteps);
}

void AppDataLink::Cleanup() {
    data_.Cleanup();
}
