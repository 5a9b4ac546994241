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

// A place on the screen: the top-left corner and the size.
struct Rect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};
// A place for a picture fitted into a square: its centre, the half side and the turn in radians.
struct Fit {
    float cx = 0.0f, cy = 0.0f, size = 0.0f, angle = 0.0f;
};
// The opacity and the colour (0..255 levels) a picture is drawn with.
struct Look {
    float alpha = 1.0f;
    int32_t r = 255, g = 255, b = 255;
};

inline void Tex(IDirect3DDevice8* device, int32_t mode, const Rect& at, int32_t id, const Look& look = {}) {
    if (Texture* texture = TextureOf(id))
        DrawTexture(device, mode, at.x, at.y, at.w, at.h, texture, look.r, look.g, look.b, look.alpha, 0);
}

inline void Sprite(IDirect3DDevice8* device, int32_t mode, const Rect& at, int32_t id, float frame,
                   const Look& look = {}) {
    if (id >= 0)
        DrawSpriteFrame(device, mode, at.x, at.y, at.w, at.h, id, frame, look.r, look.g, look.b, look.alpha,
                        0);
}

inline void TexFitted(IDirect3DDevice8* device, const Fit& at, int32_t id, const Look& look = {}) {
    if (Texture* texture = TextureOf(id))
        DrawTextureFitted(device, kBlend, at.cx, at.cy, at.size, at.angle, texture, look.r, look.g, look.b, 0,
                          look.alpha);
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

// How a text is drawn: colour (0x00BBGGRR), opacity, alignments and scale.
struct TextStyle {
    uint32_t colour = kWhite;
    float alpha = 1.0f;
    int32_t hAlign = 0;
    int32_t vAlign = 0;
    float scale = 1.0f;
};

inline void Text(int32_t font, float x, float y, const char* text, const TextStyle& style) {
    if (FontManager* fonts = Fonts(); fonts && text)
        fonts->DrawTextUnrounded(font, 0, x, y, text, style.colour, style.alpha, style.hAlign, style.vAlign,
                                 style.scale);
}

}  // namespace level_draw
