/*
 * Connects menu buttons to the application's frame scale and to the level the game object runs,
 * and animation bars to the animated-texture manager and the quad queue. Level calls are made only
 * when a running level exists, so without one a hint answers 0 and tooltips and spotlights are
 * dropped. Bar frames go to the queue as newly allocated quads on the bar's own vertex buffer.
 */
#include "app/app_gui_links.h"

#include "app/game_app.h"
#include "game/game.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/quad_queue.h"
#include "graphics/texture.h"
#include "gui/gui_control.h"
#include "level/level.h"
#include "menus/in_game_hud_callbacks.h"

float AppMenuButtonLink::GetFrameScale() {
    return app_.GetFrameScale();
}

bool AppMenuButtonLink::HasLevel() {
    return g_game != nullptr && g_game->GetLevel() != nullptr;
}

int32_t AppMenuButtonLink::IsPanelButtonHinted(int32_t userTag) {
    const Level* level = RunningLevel();
    return level ? level->IsPanelButtonHinted(userTag) : 0;
}

void AppMenuButtonLink::AddTooltipRequest(const MenuButtonTooltip& tooltip) {
    // The tooltip's colour channels are converted to int32_t for the level, and the last argument
    // is passed as nullptr.
    if (Level* level = RunningLevel())
        level->AddTooltipRequest(tooltip.lines, tooltip.font, tooltip.x, tooltip.y, tooltip.opacity,
                                 tooltip.scale, static_cast<int32_t>(tooltip.red),
                                 static_cast<int32_t>(tooltip.green), static_cast<int32_t>(tooltip.blue),
                                 tooltip.secondScale, tooltip.panelFlag, tooltip.layer, nullptr);
}

void AppMenuButtonLink::QueueSpotlightIfTutorial(float x, float y, float radius, float blink) {
    if (Level* level = RunningLevel()) level->QueueSpotlightIfTutorial(SpotlightCircle{x, y, radius, blink});
}

int32_t AppAnimBarLink::FindAnimTexture(const char* name) {
    return animations_.FindAnimTexture(name);
}

int32_t AppAnimBarLink::AddAnimTexture(const char* name, int32_t frameCount, int32_t preload,
                                       int32_t stateTag) {
    // The four trailing values are the same for every bar registration.
    return animations_.AddAnimTexture(name, frameCount, preload, stateTag, 2, 1, 0, 0);
}

Texture* AppAnimBarLink::GetFrameTexture(int32_t anim, int32_t frame, int32_t* rect) {
    return animations_.GetFrameTexture(anim, frame, rect);
}

Texture* AppAnimBarLink::GetFrameTextureAtTime(int32_t anim, float t) {
    // The frame rectangle is filled into a local array and then dropped; only the texture is
    // returned.
    int32_t rect[4] = {0, 0, 0, 0};
    return animations_.GetFrameTextureAtTime(anim, t, rect);
}

float AppAnimBarLink::PixelToU(Texture* texture, int32_t x) {
    return texture ? texture->PixelToU(x) : 0.0f;
}

float AppAnimBarLink::PixelToV(Texture* texture, int32_t y) {
    return texture ? texture->PixelToV(y) : 0.0f;
}

void AppAnimBarLink::ReleaseTexture(Texture* texture) {
    if (texture) texture->Release();
}

void AppAnimBarLink::LoadTexture(Texture* texture) {
    if (texture) texture->Load();
}

bool AppAnimBarLink::QueueFrameAtTime(int32_t anim, float t, IDirect3DVertexBuffer8* buffer) {
    IDirect3DTexture8* texture = animations_.GetD3DTextureAtTime(anim, t);
    // Nothing is queued, and false is returned, when the animation has no texture at that time or
    // no buffer was given.
    if (!texture || !buffer) return false;
    auto* quad = new TexturedQuad;
    quad->texture = texture;
    quad->vertexBuffer = buffer;
    quad->stateBlock = kGuiStateBlockPoint;
    quads_.QueueQuad(quad);
    return true;
}
