// The game object's drawing shortcuts: each forwards to the function of the same name in
// graphics/sprite_drawing.h, so that screens, the level and the shop objects can draw through g_game.
#include "game/game.h"
#include "graphics/sprite_drawing.h"

// The arguments go across in the same order, alpha before flags, and the drawing function's result
// is returned unchanged. The game object's own state is neither read nor changed.
HRESULT Game::DrawTextureRect(IDirect3DDevice8* device, int32_t stateBlock, float x, float y, float w,
                              float h, Texture* texture, const int32_t* rect, int32_t r, int32_t g, int32_t b,
                              float alpha, int32_t flags) {
    return ::DrawTextureRect(device, stateBlock, x, y, w, h, texture, rect, r, g, b, alpha, flags);
}

// Takes the same parameters as DrawTextureRect except the source rectangle, still with alpha
// before flags.
HRESULT Game::DrawTexture(IDirect3DDevice8* device, int32_t stateBlock, float x, float y, float w, float h,
                          Texture* texture, int32_t r, int32_t g, int32_t b, float alpha, int32_t flags) {
    return ::DrawTexture(device, stateBlock, x, y, w, h, texture, r, g, b, alpha, flags);
}

// sprite and t are handed on unchanged; the game object does no frame lookup of its own.
HRESULT Game::DrawSpriteFrame(IDirect3DDevice8* device, int32_t stateBlock, float x, float y, float w,
                              float h, int32_t sprite, float t, int32_t r, int32_t g, int32_t b, float alpha,
                              int32_t flags) {
    return ::DrawSpriteFrame(device, stateBlock, x, y, w, h, sprite, t, r, g, b, alpha, flags);
}

// fu and fv come ahead of the position and size, and this shortcut takes no flags.
HRESULT Game::DrawTexturePartial(IDirect3DDevice8* device, int32_t stateBlock, float fu, float fv, float x,
                                 float y, float w, float h, Texture* texture, int32_t r, int32_t g, int32_t b,
                                 float alpha) {
    return ::DrawTexturePartial(device, stateBlock, fu, fv, x, y, w, h, texture, r, g, b, alpha);
}

// Two u,v pairs come before the position and size; like the partial and remainder shortcuts, it
// takes no flags.
HRESULT Game::DrawTextureSection(IDirect3DDevice8* device, int32_t stateBlock, float fu0, float fv0,
                                 float fu1, float fv1, float x, float y, float w, float h, Texture* texture,
                                 int32_t r, int32_t g, int32_t b, float alpha) {
    return ::DrawTextureSection(device, stateBlock, fu0, fv0, fu1, fv1, x, y, w, h, texture, r, g, b, alpha);
}

// Its parameter list matches DrawTexturePartial's exactly, so the compiler cannot catch one of the
// two being called in place of the other.
HRESULT Game::DrawTextureRemainder(IDirect3DDevice8* device, int32_t stateBlock, float fu, float fv, float x,
                                   float y, float w, float h, Texture* texture, int32_t r, int32_t g,
                                   int32_t b, float alpha) {
    return ::DrawTextureRemainder(device, stateBlock, fu, fv, x, y, w, h, texture, r, g, b, alpha);
}

// The rotated and fitted shortcuts take flags before alpha, the reverse of DrawTextureRect.
// Callers moving between them must swap the last two arguments, because int and float convert into
// each other implicitly.
HRESULT Game::DrawTextureRectRotated(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                                     float halfWidth, float halfHeight, float angle, Texture* texture,
                                     const int32_t* rect, int32_t r, int32_t g, int32_t b, int32_t flags,
                                     float alpha) {
    return ::DrawTextureRectRotated(device, stateBlock, cx, cy, halfWidth, halfHeight, angle, texture, rect,
                                    r, g, b, flags, alpha);
}

// Takes a half width and a half height, where the unrotated shortcuts take w and h.
HRESULT Game::DrawSpriteFrameRotated(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                                     float halfWidth, float halfHeight, float angle, int32_t sprite, float t,
                                     int32_t r, int32_t g, int32_t b, int32_t flags, float alpha) {
    return ::DrawSpriteFrameRotated(device, stateBlock, cx, cy, halfWidth, halfHeight, angle, sprite, t, r, g,
                                    b, flags, alpha);
}

// One size replaces the two half extents, and the frame is still chosen through the time t.
HRESULT Game::DrawSpriteFrameFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                                    float size, float angle, int32_t sprite, float t, int32_t r, int32_t g,
                                    int32_t b, int32_t flags, float alpha) {
    return ::DrawSpriteFrameFitted(device, stateBlock, cx, cy, size, angle, sprite, t, r, g, b, flags, alpha);
}

// Like DrawSpriteFrameFitted, but with an integer frame index in place of the time t.
HRESULT Game::DrawSpriteFrameIndexFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                                         float size, float angle, int32_t sprite, int32_t frame, int32_t r,
                                         int32_t g, int32_t b, int32_t flags, float alpha) {
    return ::DrawSpriteFrameIndexFitted(device, stateBlock, cx, cy, size, angle, sprite, frame, r, g, b,
                                        flags, alpha);
}

// Takes a texture pointer in place of a sprite and frame, with flags before alpha like the other
// fitted shortcuts.
HRESULT Game::DrawTextureFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy, float size,
                                float angle, Texture* texture, int32_t r, int32_t g, int32_t b, int32_t flags,
                                float alpha) {
    return ::DrawTextureFitted(device, stateBlock, cx, cy, size, angle, texture, r, g, b, flags, alpha);
}
