// Span kernels shared by the rectangle and triangle paths of the rasterizer: the stage and blend set-ups
// that have a fast path, and one span of pixels shaded with them.
#pragma once

#include <cstddef>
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

struct SpanShader;
// A block of `rows` rows of n textured pixels each (every pixel, tails included): texel row r starts at
// texels + r * texelPitch, destination row r at dst + r * dstPitch (pitches in pixels); each texel is OR-ed
// with orMask as it is read.
struct SpanRows {
    uint32_t* dst;
    ptrdiff_t dstPitch;
    const uint32_t* texels;
    ptrdiff_t texelPitch;
    int n, rows;
    uint32_t orMask;
};
// A wide kernel shades a whole block of rows.
using WideKernel = void (*)(const SpanShader& shader, const SpanRows& block);

// A span shader worked out once for a quad or a triangle: the colour, the set-up kinds, and the kernel
// that shades eight (AVX2) or sixteen (AVX-512BW) pixels at a time where the processor has them (null where
// it has neither).
struct SpanShader {
    uint32_t colour = 0xFFFFFFFFu;
    AlphaKind ak = AlphaKind::kModulate;
    BlendKind bk = BlendKind::kOpaque;
    bool white = true;         // the modulation changes nothing and is skipped
    bool alphaOnly = false;    // the modulation changes the alpha alone (a white colour that fades)
    uint32_t alphaLane = 255;  // what alpha is multiplied by
    uint32_t colourEven = 0;   // blue and red in the two 16-bit halves of a 32-bit word
    uint32_t colourOdd = 0;    // green and the alpha lane likewise
    WideKernel wide = nullptr;
    alignas(32) uint16_t colour16[16] = {};  // B, G, R, alpha lanes, four times over
};
SpanShader PrepareSpan(uint32_t colour, AlphaKind ak, BlendKind bk);

// Shades n pixels: texels (or opaque white when null, each OR-ed with orMask) times one colour, then blended
// into dst, with exactly the arithmetic of Rasterizer::ShadePixel.
void Span(const SpanShader& shader, uint32_t* dst, const uint32_t* texels, int n, uint32_t orMask);

// Shades a block of textured rows (see WideKernel) with the span kernels; the wide kernel does the whole
// block in one call where it is in use.
void SpanBlock(const SpanShader& shader, const SpanRows& block);

// The widest kernel in use for a textured span with these kinds. Null when the wide kernels are not in use
// or the set-up is a plain copy.
WideKernel ChooseWideKernel(bool white, bool alphaOnly, BlendKind bk);
// One row of a bilinear sprite: texel rows `top` and `bottom` mixed by wy (0-256), columns colMin to colMax
// into slots 0 .. colMax - colMin of `mixed` (one 64-bit word of four 16-bit channels each), column colMin
// once more into the slot after them (the column a wrapped row's last pixels mix with), then the n pixels
// each from the two adjacent slots pair[i] and pair[i] + 1, with the weights (the first slot's four times,
// then the second's four times, 16 bytes a pixel), into `out`.
struct FilterRowJob {
    const uint32_t* top;
    const uint32_t* bottom;
    int colMin, colMax;
    uint32_t orMask;
    uint32_t wy;
    uint64_t* mixed;
    const uint16_t* pair;
    const void* weights;
    int n;
    uint32_t* out;
    // For the 512-bit row, per block of eight pixels: the first slot of the sixteen the block's pairs lie in
    // (-1 where they spread wider), and each pixel's first slot counted from there; and per pixel its two
    // weights, each four times over.
    const int32_t* blockBase = nullptr;
    const uint8_t* blockSlot = nullptr;
    const uint64_t* firstWeight = nullptr;
    const uint64_t* secondWeight = nullptr;
    // The pixels are blended, so a clear one changes nothing: the 512-bit row may leave a block whose slots
    // are all clear as zero without mixing it.
    bool clearIsNothing = false;
};
using FilterRowKernel = void (*)(const FilterRowJob& job);
void FilterRow(const FilterRowJob& job);
// The same row in 256-bit (or 512-bit) registers where the wide kernels are in use; null where they are not.
// The 512-bit row needs the job's block fields.
FilterRowKernel ChooseWideFilterRow();
void FilterRowWidest(const FilterRowJob& job);

// Sprites drawn at their picture's size but shifted by a fraction of a pixel: every pixel of a row mixes
// texels i and i + 1 of two texel rows with the same weights, so each texel row is mixed across once, for the
// two rows of pixels that use it, and the two mixed rows are mixed down per pixel row. The per-channel sums
// are those of the bilinear row: the mixed-across row holds t_i (256 - wx) + t_(i+1) wx (at most 255 x 256,
// sixteen bits), the mixed-down pixel (top (256 - wy) + bottom wy + 32768) >> 16. 512-bit registers only.
//
// A mixed-across row: per block of sixteen pixels, 64 bytes of the blue and red sums, then 64 of the green
// and alpha sums. `texels` holds n + 1 texels, each OR-ed with orMask as it is read.
constexpr int kMixedBlockBytes = 128;
void MixAcrossWidest(const uint32_t* texels, int n, uint32_t orMask, uint32_t wx, void* mixedRow);
// With clearIsNothing (the pixels are blended, so a clear one changes nothing), blocks mixed from clear
// texels alone come out as zero without being worked out.
void MixDownWidest(const void* top, const void* bottom, int n, uint32_t wy, bool clearIsNothing,
                   uint32_t* out);

// The sixteen-at-a-time kernels of processors with AVX-512BW, chosen by ChooseWideKernel where allowed.
bool CpuHasAvx512();
WideKernel ChooseWidestKernel(bool white, bool alphaOnly, BlendKind bk);

// Whether the wide kernels run: the processor has them and they are allowed (tests compare every width).
bool WideSpansInUse();
void AllowWideSpans(bool allowed);
// The widest registers the span kernels may use: 128, 256 or 512 bits (the processor permitting).
void LimitSpanWidth(int bits);

}  // namespace raster
