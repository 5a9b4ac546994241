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

// Shades n pixels: texels (or opaque white when null, each OR-ed with orMask) times one colour, then blended
// into dst, with exactly the arithmetic of Rasterizer::ShadePixel.
void Span(uint32_t* dst, const uint32_t* texels, int n, uint32_t orMask, uint32_t colour, AlphaKind ak,
          BlendKind bk);

}  // namespace raster
