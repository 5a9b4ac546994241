// Row sampling for the triangle path of the rasterizer: the texture coordinates of a run of pixels are
// evaluated two at a time in double precision, in exactly the order the per-pixel path uses, and the texels
// are fetched and mixed four pixels at a time. Results equal Rasterizer::Sample bit for bit.
#pragma once

#include <cstdint>

#include "platform/gfx/d3d_resources.h"

namespace raster {

// Screen-space plane of one attribute: value = base + dx * x + dy * y, evaluated in that order.
struct Plane {
    double base = 0, dx = 0, dy = 0;
    double At(double x, double y) const { return base + dx * x + dy * y; }
};

// Texture coordinates of a triangle in texel units. With perspective, u and v are divided by q at each
// pixel (q == 0 leaves them as they are).
struct TexturePlanes {
    Plane u, v, q;
    bool perspective = false;
};

// The most pixels SampleRowClamped works on at once; `out` needs room for that many plus three.
constexpr int kSampleChunk = 256;

// Whether a level can be sampled by SampleRowClamped: 32-bit texels, a sane size and pitch.
bool CanSampleRow(const GfxTextureLevel& level);

// A run of pixels of one row: x .. x + n - 1 of row y.
struct SampleRun {
    int64_t x, y;
    int n;
};

// Samples a run of pixels (n <= kSampleChunk) from a 32-bit level with clamped addressing, point or
// bilinear. Texels are read as they are stored; an X8R8G8B8 caller ORs in the alpha afterwards. Up to three
// texels past n may be written.
void SampleRowClamped(const GfxTextureLevel& level, const TexturePlanes& planes, bool linear,
                      const SampleRun& run, uint32_t* out);

}  // namespace raster
