// Filling the texels of a locked texture level: from a decoded image (with the colour key, optional
// bilinear resampling and optional alpha from a companion image) and from the raw 0xAARRGGBB pixels of a
// "_fast" cache.
#pragma once

#include <cstdint>
#include <vector>

#include "base/utility.h"
#include "graphics/texture_host.h"

// A locked level: rows at the locked pitch, the level's size, its format and depth, and the key pixel.
struct TexelTarget {
    LockedSurface locked;
    int width = 0;
    int height = 0;
    uint32_t format = kTexFmtA8R8G8B8;
    int bitsPerPixel = 32;
    uint32_t keyPixel = 0;
};

enum class TexelAlpha {
    kFromImage,      // the image's own alpha (255 when it has none)
    kFromCompanion,  // the red channel of a companion image; 255 without one and outside its area
};

// Bytes a texel takes at a depth: 4 at 32 bits, 3 at 24, 2 at any other depth.
int TexelBytes(int bitsPerPixel);

// The pixel conversion of a load. A texel whose colour packs to the key pixel is stored as the key pixel;
// texels outside the image take the key pixel (zero bytes at 24 bits). Resampling is bilinear across an axis
// whose scaled flag is set.
void FillTexelsFromImage(const TexelTarget& target, const TextureImage& image, bool scaledX, bool scaledY,
                         TexelAlpha alpha = TexelAlpha::kFromImage, const TextureImage* companion = nullptr);

// Fills `pixels` with little-endian 32-bit values from the reader (zeros past its end).
class ByteReader;
void ReadPixels(ByteReader& reader, std::vector<uint32_t>* pixels);

// The cache's pixels at the level's own size: each value stored in order, converted to the level's depth.
void CopyTexelsFromArgb(const TexelTarget& target, const uint32_t* pixels);

// The cache's pixels (width x height, rows from the top) sampled as a load samples an image, without the
// key rule: the cache holds final colours and alphas.
void FillTexelsFromArgb(const TexelTarget& target, const uint32_t* pixels, int width, int height,
                        bool scaledX, bool scaledY);
