/*
 * Provides the drawing helpers shared by floor tiles and placed objects. It clamps file values to
 * 0..1 and turns them into 0..255 colour levels. It looks up sprite frame sizes through the
 * animation service. It passes sprite and texture draws on with a Paint's colour and alpha, and
 * places a sprite over a tile footprint. Lookups give nothing when an id is negative or the
 * service is absent, and the draw is then left out.
 */
#include "world/street_drawing.h"

#include <cmath>

#include "base/services.h"
#include "base/utility.h"
#include "graphics/anim_texture.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture_manager.h"
#include "level/tile_size.h"

namespace street_draw {

namespace {

::Texture* TextureOf(int32_t id) {
    // Null for a negative id or when no texture manager is registered, so callers need only one
    // check.
    TextureManager* textures = GetServices().textures;
    return (id >= 0 && textures) ? textures->GetTexture(id) : nullptr;
}

}  // namespace

float Unit(float v) {
    // The negated test also catches NaN, so Unit(NaN) = 0, Unit(-0.2) = 0 and Unit(1.7) = 1.
    if (!(v >= 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

int32_t Level255(float v) {
    // The cast truncates: 0.5 gives 127.5 and then 127, while 1.0 gives 255.
    return static_cast<int32_t>(Unit(v) * 255.0f);
}

Rgb FromUnit(float r, float g, float b) {
    return Rgb{Level255(r), Level255(g), Level255(b)};
}

bool FrameSize(int32_t sprite, float* w, float* h) {
    *w = *h = 0.0f;
    AnimTextureManager* animations = GetServices().animations;
    AnimTexture* animation = (sprite >= 0 && animations) ? animations->GetAnimTexture(sprite) : nullptr;
    if (!animation) return false;
    *w = static_cast<float>(animation->GetFrameWidth());
    *h = static_cast<float>(animation->GetFrameHeight());
    return true;
}

void Sprite(IDirect3DDevice8* device, int32_t mode, const Box& at, int32_t sprite, float t,
            const Paint& paint) {
    if (sprite < 0) return;
    const Rgb& c = paint.colour;
    // The frame position t is clamped, so the frame position handed on stays in 0..1.
    DrawSpriteFrame(device, mode, at.x, at.y, at.w, at.h, sprite, Unit(t), c.r, c.g, c.b, paint.alpha, 0);
}

void SpriteFitted(IDirect3DDevice8* device, int32_t mode, const FitBox& at, int32_t sprite, float t,
                  const Paint& paint) {
    if (sprite < 0) return;
    const Rgb& c = paint.colour;
    // The fitted draw takes the trailing 0 before the alpha, the reverse of the DrawSpriteFrame
    // call above.
    DrawSpriteFrameFitted(device, mode, at.cx, at.cy, at.size, at.angle, sprite, Unit(t), c.r, c.g, c.b, 0,
                          paint.alpha);
}

void Picture(IDirect3DDevice8* device, int32_t mode, const Box& at, int32_t texture, const Paint& paint) {
    const Rgb& c = paint.colour;
    // A texture that cannot be found draws nothing and reports nothing.
    if (::Texture* t = TextureOf(texture))
        DrawTexture(device, mode, at.x, at.y, at.w, at.h, t, c.r, c.g, c.b, paint.alpha, 0);
}

void PictureFitted(IDirect3DDevice8* device, int32_t mode, const FitBox& at, int32_t texture,
                   const Paint& paint) {
    const Rgb& c = paint.colour;
    if (::Texture* t = TextureOf(texture))
        DrawTextureFitted(device, mode, at.cx, at.cy, at.size, at.angle, t, c.r, c.g, c.b, 0, paint.alpha);
}

Point FootprintAnchor(float wx, float wy, float fw, float fh, int32_t w, int32_t h) {
    // A deeper-than-wide footprint is anchored from its origin tile (for example w=1, h=3 gives wx
    // - kHalfTileWidth). Otherwise the sprite's right edge is used (for example w=2, h=1 gives wx
    // - fw + kHalfTileWidth). The top is always wy - fh + kHalfTileHeight.
    const float left = h > w ? wx - kHalfTileWidth * static_cast<float>(w)
                             : wx - fw + kHalfTileWidth * static_cast<float>(h);
    return Point{RoundNearest(left), RoundNearest(wy - fh + kHalfTileHeight)};
}

}  // namespace street_draw
