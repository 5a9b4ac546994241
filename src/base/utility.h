// Small functions every part of the game uses: the allocator, colour packing for the 16-bit texture
// formats, power-of-two sizes, 3-float vector helpers, rounding, random numbers, the program folder, pixel
// access on a locked surface, colour blends and RGB <-> HSL conversions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/d3dmath.h"
#include "platform/types.h"

// Zeroed block of `size` bytes (a zero size gives a distinct valid block); null when memory runs out.
// Aligned for any type.
void* MemAlloc(size_t size);
// Releases a block from MemAlloc. Null, a second release and a pointer that never came from MemAlloc
// are ignored.
void MemFree(void* block);
// Number of MemAlloc blocks not yet released.
size_t MemLiveBlocks();

// Colours are 0xAARRGGBB; formats are Direct3D format codes (23 R5G6B5 ... 30 X4R4G4B4).
WORD PackColor16(BYTE a, BYTE r, BYTE g, BYTE b, int format);
void UnpackColor16(WORD pixel, BYTE* a, BYTE* r, BYTE* g, BYTE* b, int format);
DWORD PackRGB(BYTE a, BYTE r, BYTE g, BYTE b);
DWORD PackARGB(BYTE a, BYTE r, BYTE g, BYTE b);
void UnpackRGB(DWORD color, BYTE* a, BYTE* r, BYTE* g, BYTE* b);
void UnpackARGB(DWORD color, BYTE* a, BYTE* r, BYTE* g, BYTE* b);
int BitsPerPixel(int format);

int NextPowerOfTwo(int n);
int NearestPowerOfTwo(int n);

double Vec3Length(float x, float y, float z);
D3DXVECTOR3* Vec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* in);
double Vec3Dot(float x1, float y1, float z1, float x2, float y2, float z2);
D3DXVECTOR3* Vec3Cross(D3DXVECTOR3* out, float x1, float y1, float z1, float x2, float y2, float z2);

// The nearer of floor(x) and ceil(x); halves go up (2.5 -> 3, -2.5 -> -2).
float RoundNearest(float x);
// Rand() / 32767.0 * max: 0 to max inclusive.
double RandomFloat(float max);
// 0 .. n - 1 for n >= 1; 0 for n below 1. Takes one draw either way.
int RandomInt(int n);

// Writes the program folder (no trailing separator) with a terminating zero, cut to fit the buffer.
// Returns the folder's full length, or 0 when there is no buffer.
int GetProgramFolder(char* buffer, int size);
std::string GetProgramFolder();

struct LockedSurface {
    int pitch = 0;
    void* bits = nullptr;
};

void ReadSurfacePixel(int x, int y, const LockedSurface& surface, int format, int bitsPerPixel, BYTE* a,
                      BYTE* r, BYTE* g, BYTE* b);
void WriteSurfacePixel(int x, int y, const LockedSurface& surface, int format, int bitsPerPixel, BYTE a,
                       BYTE r, BYTE g, BYTE b);

void LerpColor(float t, BYTE a1, BYTE r1, BYTE g1, BYTE b1, BYTE a2, BYTE r2, BYTE g2, BYTE b2, BYTE* a,
               BYTE* r, BYTE* g, BYTE* b);
// Corners (0, 0), (1, 0), (0, 1), (1, 1) in that order.
void BlendColor4(float u, float v, BYTE a1, BYTE r1, BYTE g1, BYTE b1, BYTE a2, BYTE r2, BYTE g2, BYTE b2,
                 BYTE a3, BYTE r3, BYTE g3, BYTE b3, BYTE a4, BYTE r4, BYTE g4, BYTE b4, BYTE* a, BYTE* r,
                 BYTE* g, BYTE* b);
void ScaleBrightness(float t, BYTE a, BYTE r, BYTE g, BYTE b, BYTE* outA, BYTE* outR, BYTE* outG, BYTE* outB,
                     int limit);

// Hue, saturation and lightness on a 0..255 scale.
void RgbToHsl(int r, int g, int b, int* h, int* s, int* l);
void HslToRgb(int h, int s, int l, int* r, int* g, int* b);
float HueToChannel(float m1, float m2, float hue);

// The eight corners of a bounding box.
struct BoxCorners {
    D3DXVECTOR3 corners[8];

    BoxCorners() { Reset(); }
    explicit BoxCorners(int /*unused*/) {}
    void Reset();
};
