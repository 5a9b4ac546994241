// Span kernels shared by the rectangle and triangle paths of the rasterizer: the stage and blend set-ups
// that have a fast path, and one span of pixels shaded with them.
#pragma once

#include <cstdint>

#include "platform/gfx/rasterizer.h"

namespace raster {

enum class BlendKind { kOpaque, kAlpha, kAdd, kOther };
enum class AlphaKind { kModulate, kTexture, kOther };

// Colour = diffuse x texture with alpha = diffuse.a x texture.a (kModulate) or texture.a (kTexture).
AlphaKind ClassifyStage(const PixelSetup& s);
// Unblended, source-alpha over inverse source-alpha, or source-alpha plus destination, with an alpha test
// that lets every pixel through.
BlendKind ClassifyBlend(const PixelSetup& s);

// A span shader worked out once for a quad or a triangle: the colour, the set-up kinds, and the kernel
// that shades eight pixels at a time where the processor has AVX2 (null where it does not).
struct SpanShader {
    using WideKernel = int (*)(uint32_t* dst, const uint32_t* texels, int n, uint32_t orMask,
                               const uint16_t* colour16);
    uint32_t colour = 0xFFFFFFFFu;
    AlphaKind ak = AlphaKind::kModulate;
    BlendKind bk = BlendKind::kOpaque;
    bool white = true;         // the modulation changes nothing and is skipped
    uint32_t alphaLane = 255;  // what alpha is multiplied by
    WideKernel wide = nullptr;
    alignas(32) uint16_t colour16[16] = {};  // B, G, R, alpha lanes, four times over
};
SpanShader PrepareSpan(uint32_t colour, AlphaKind ak, BlendKind bk);

// Shades n pixels: texels (or opaque white when null, each OR-ed with orMask) times one colour, then blended
// into dst, with exactly the arithmetic of Rasterizer::ShadePixel.
void Span(const SpanShader& shader, uint32_t* dst, const uint32_t* texels, int n, uint32_t orMask);
inline void Span(uint32_t* dst, const uint32_t* texels, int n, uint32_t orMask, uint32_t colour, AlphaKind ak,
                 BlendKind bk) {
    Span(PrepareSpan(colour, ak, bk), dst, texels, n, orMask);
}

// The eight-at-a-time kernel for a textured span with these kinds: shades the first pixels of a span (a
// multiple of eight) and returns how many. Null when the wide kernels are not in use.
SpanShader::WideKernel ChooseWideKernel(bool white, BlendKind bk);
// One row of a bilinear sprite: texel rows `top` and `bottom` mixed by wy (0-256), columns colMin to colMax
// into `mixed` (one 64-bit word of four 16-bit channels each), then the n pixels from columns col0[i] and
// col1[i] with the weights (256 - wx four times, then wx four times, 16 bytes a pixel) into `out`.
struct FilterRowJob {
    const uint32_t* top;
    const uint32_t* bottom;
    int colMin, colMax;
    uint32_t orMask;
    uint32_t wy;
    uint64_t* mixed;
    const uint16_t* col0;
    const uint16_t* col1;
    const void* weights;
    int n;
    uint32_t* out;
};
using FilterRowKernel = void (*)(const FilterRowJob& job);
void FilterRow(const FilterRowJob& job);
// The same row in 256-bit registers where the wide kernels are in use; null where they are not.
FilterRowKernel ChooseWideFilterRow();

// Whether the wide kernels run: the processor has them and they are allowed (tests compare both ways).
bool WideSpansInUse();
void AllowWideSpans(bool allowed);

}  // namespace raster
