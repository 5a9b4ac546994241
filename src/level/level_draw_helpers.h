// Small drawing helpers shared by the level's render, HUD, tooltip and background files: textures and
// sprites by stored id (an id of -1, or one that resolves to nothing, queues nothing), the screen size, the
// frame scale and the conversion of a 0..1 colour component to 0..255.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/services.h"
#include "graphics/anim_texture.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/font_manager.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture_manager.h"

namespace level_draw {

// Draw modes of the drawing shortcuts.
enum DrawMode : int32_t {
    kBlend = 0,
    kBlendPoint = 1,
    kOpaque = 2,
    kAdditive = 3,
};

// Font colours (0x00BBGGRR).
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;

inline Texture* TextureOf(int32_t id) {
    TextureManager* textures = GetServices().textures;
    return id >= 0 && textures ? textures->GetTexture(id) : nullptr;
}

inline AnimTexture* SpriteOf(int32_t id) {
    AnimTextureManager* animations = GetServices().animations;
    return id >= 0 && animations ? animations->GetAnimTexture(id) : nullptr;
}

inline void Tex(IDirect3DDevice8* device, int32_t mode, float x, float y, float w, float h, int32_t id,
                float alpha = 1.0f, int32_t r = 255, int32_t g = 255, int32_t b = 255) {
    if (Texture* texture = TextureOf(id)) DrawTexture(device, mode, x, y, w, h, texture, r, g, b, alpha, 0);
}

inline void Sprite(IDirect3DDevice8* device, int32_t mode, float x, float y, float w, float h, int32_t id,
                   float frame, float alpha = 1.0f, int32_t r = 255, int32_t g = 255, int32_t b = 255) {
    if (id >= 0) DrawSpriteFrame(device, mode, x, y, w, h, id, frame, r, g, b, alpha, 0);
}

inline void TexFitted(IDirect3DDevice8* device, float cx, float cy, float size, float angle, int32_t id,
                      float alpha = 1.0f, int32_t r = 255, int32_t g = 255, int32_t b = 255) {
    if (Texture* texture = TextureOf(id))
        DrawTextureFitted(device, kBlend, cx, cy, size, angle, texture, r, g, b, 0, alpha);
}

// A 0..1 component from a file as 0..255: clamped first, NaN counting as 0.
inline int32_t Channel(float v) {
    if (!(v > 0.0f)) return 0;
    return static_cast<int32_t>(std::min(v, 1.0f) * 255.0f);
}

inline float ScreenWidth() {
    return static_cast<float>(GetServices().clock.width);
}
inline float ScreenHeight() {
    return static_cast<float>(GetServices().clock.height);
}
inline float FrameScale() {
    return GetServices().clock.scale;
}

inline FontManager* Fonts() {
    return GetServices().fonts;
}

// Width and height of a text at a scale; 0 without fonts or text.
inline float TextWidth(int32_t font, const char* text, float scale) {
    FontManager* fonts = Fonts();
    return fonts && text ? static_cast<float>(fonts->GetTextWidth(font, text)) * scale : 0.0f;
}
inline float TextHeight(int32_t font, const char* text, float scale) {
    FontManager* fonts = Fonts();
    return fonts && text ? static_cast<float>(fonts->GetTextHeight(font, text)) * scale : 0.0f;
}

inline void Text(int32_t font, float x, float y, const char* text, uint32_t colour, float alpha,
                 int32_t hAlign, int32_t vAlign, float scale) {
    if (FontManager* fonts = Fonts(); fonts && text)
        fonts->DrawTextUnrounded(font, 0, x, y, text, colour, alpha, hAlign, vAlign, scale);
}

}  // namespace level_draw
