// The drawing shortcuts through which screens, the level, the shop objects and the menu buttons queue their
// sprites: each turns a texture or an animation frame, a place, a colour and an opacity into one quad for
// the frame's quad queue. They reach the textures, the animated textures and the quad queue through the
// services object; without an animation manager no frame is found, and without a queue quads are dropped.
//
// A texture that is not loaded yet is loaded on the way. Each answers 0, or E_FAIL when there is nothing to
// draw with (no texture, no device texture, no such animation, or no device for the rotated ones). flags:
// 1 mirrors the texture left to right, 2 top to bottom; state block 3 (additive) scales the colour by the
// opacity.
#pragma once

#include <cstdint>

#include "platform/types.h"

class IDirect3DDevice8;
class Texture;

HRESULT DrawTextureRect(IDirect3DDevice8* device, int32_t stateBlock, float x, float y, float w, float h,
                        Texture* texture, const int32_t* rect, int32_t r, int32_t g, int32_t b, float alpha,
                        int32_t flags);
HRESULT DrawTexture(IDirect3DDevice8* device, int32_t stateBlock, float x, float y, float w, float h,
                    Texture* texture, int32_t r, int32_t g, int32_t b, float alpha, int32_t flags);
HRESULT DrawSpriteFrame(IDirect3DDevice8* device, int32_t stateBlock, float x, float y, float w, float h,
                        int32_t sprite, float t, int32_t r, int32_t g, int32_t b, float alpha, int32_t flags);
HRESULT DrawTexturePartial(IDirect3DDevice8* device, int32_t stateBlock, float fu, float fv, float x, float y,
                           float w, float h, Texture* texture, int32_t r, int32_t g, int32_t b, float alpha);
HRESULT DrawTextureSection(IDirect3DDevice8* device, int32_t stateBlock, float fu0, float fv0, float fu1,
                           float fv1, float x, float y, float w, float h, Texture* texture, int32_t r,
                           int32_t g, int32_t b, float alpha);
HRESULT DrawTextureRemainder(IDirect3DDevice8* device, int32_t stateBlock, float fu, float fv, float x,
                             float y, float w, float h, Texture* texture, int32_t r, int32_t g, int32_t b,
                             float alpha);
HRESULT DrawTextureRectRotated(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                               float halfWidth, float halfHeight, float angle, Texture* texture,
                               const int32_t* rect, int32_t r, int32_t g, int32_t b, int32_t flags,
                               float alpha);
HRESULT DrawSpriteFrameRotated(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                               float halfWidth, float halfHeight, float angle, int32_t sprite, float t,
                               int32_t r, int32_t g, int32_t b, int32_t flags, float alpha);
HRESULT DrawSpriteFrameFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy, float size,
                              float angle, int32_t sprite, float t, int32_t r, int32_t g, int32_t b,
                              int32_t flags, float alpha);
HRESULT DrawSpriteFrameIndexFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                                   float size, float angle, int32_t sprite, int32_t frame, int32_t r,
                                   int32_t g, int32_t b, int32_t flags, float alpha);
HRESULT DrawTextureFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy, float size,
                          float angle, Texture* texture, int32_t r, int32_t g, int32_t b, int32_t flags,
                          float alpha);
