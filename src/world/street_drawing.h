// The small drawing steps that the floor tiles and the placed objects share: each queues through the
// drawing shortcuts and leaves out a picture whose id stayed -1 (missing from the data). Frame positions are
// kept to 0..1 (NaN reads as 0) and colours read from files to 0..1 before they become 0..255 levels.
#pragma once

#include <cstdint>

class IDirect3DDevice8;

namespace street_draw {

// Draw modes: the normal alpha-blended one and the additive glow.
constexpr int32_t kNormal = 0;
constexpr int32_t kGlow = 3;

struct Rgb {
    int32_t r = 255, g = 255, b = 255;
};
constexpr Rgb kWhite{};

// 0..1; NaN reads as 0.
float Unit(float v);
// A colour level from a 0..1 file value: clamped, times 255, truncated.
int32_t Level255(float v);
Rgb FromUnit(float r, float g, float b);

// The frame size of an animated sprite; false (and 0 x 0) when there is none.
bool FrameSize(int32_t sprite, float* w, float* h);

// A place on the screen: the top-left corner and the size.
struct Box {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};
// A place for a picture fitted into a square: its centre, the half side and the turn in radians.
struct FitBox {
    float cx = 0.0f, cy = 0.0f, size = 0.0f, angle = 0.0f;
};
// The colour and the opacity a picture is drawn with.
struct Paint {
    Rgb colour;
    float alpha = 1.0f;
};

void Sprite(IDirect3DDevice8* device, int32_t mode, const Box& at, int32_t sprite, float t,
            const Paint& paint);
void SpriteFitted(IDirect3DDevice8* device, int32_t mode, const FitBox& at, int32_t sprite, float t,
                  const Paint& paint);
void Picture(IDirect3DDevice8* device, int32_t mode, const Box& at, int32_t texture, const Paint& paint);
void PictureFitted(IDirect3DDevice8* device, int32_t mode, const FitBox& at, int32_t texture,
                   const Paint& paint);

struct Point {
    float x = 0.0f, y = 0.0f;
};

// Where a sprite of frame size (fw, fh) stands on a footprint of w x h tiles whose origin tile is at world
// point (wx, wy): its top-left corner, rounded to whole pixels.
Point FootprintAnchor(float wx, float wy, float fw, float fh, int32_t w, int32_t h);

}  // namespace street_draw
