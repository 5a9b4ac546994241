// Filling the texels of a locked texture level: from a decoded image (with the colour key, optional
// bilinear resampling and optional alpha from a companion image) and from the raw 0xAARRGGBB pixels of a
// "_fast" cache.
#pragma once

#include <cstddef>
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

// A picture's rows of 8-bit channels read in place: pixel x of row y starts at Row(y) + x * step, with red,
// green and blue at their offsets. Lets a load convert a decoded image, or a bitmap's rows still in its file
// bytes, straight into a level.
struct TexelRows {
    int width = 0;
    int height = 0;
    const uint8_t* top = nullptr;
    ptrdiff_t stride = 0;
    int step = 4;
    int red = 0, green = 1, blue = 2;

    const uint8_t* Row(int y) const { return top + stride * y; }
};
// R, G, B, A rows of a decoded image.
TexelRows RowsOf(const TextureImage& image);
// B, G, R rows of a bitmap held in its file bytes.
struct BmpBgrRows;
TexelRows RowsOf(const BmpBgrRows& rows);

// The alpha-companion conversion of an unscaled load into a 32-bit level, a row at a time: the picture's
// colours with alpha from the companion's red channel (255 without a companion and outside its area), the key
// rule as everywhere, the key pixel past the picture. The same texels FillTexelsFromImage gives with
// TexelAlpha::kFromCompanion. False, with nothing written, for a level this does not fit (not 32 bits a
// texel, or a pitch that is no whole number of texels) or rows of a layout it does not know.
bool FillUnscaled32WithCompanion(const TexelTarget& target, const TexelRows& picture,
                                 const TexelRows* companion);

// FillTexelsFromImage for a picture as the host gave it: a bitmap still in its file bytes is converted in
// place where the level allows (unscaled, 32 bits a texel), a held PNG a row at a time as it decodes (the
// same level, its own alpha), either decoded first otherwise. The same texels every way. False when held
// PNG bytes turn out not to decode (the level is then partly written).
bool FillTexelsFromPicture(const TexelTarget& target, TexturePicture& picture, bool scaledX, bool scaledY,
                           TexelAlpha alpha = TexelAlpha::kFromImage, TexturePicture* companion = nullptr);

// Fills `pixels` with little-endian 32-bit values from the reader (zeros past its end).
class ByteReader;
void ReadPixels(ByteReader& reader, std::vector<uint32_t>* pixels);

// The cache's pixels at the level's own size: each value stored in order, converted to the level's depth.
void CopyTexelsFromArgb(const TexelTarget& target, const uint32_t* pixels);

// The cache's pixels (width x height, rows from the top) sampled as a load samples an image, without the
// key rule: the cache holds final colours and alphas.
void FillTexelsFromArgb(const TexelTarget& target, const uint32_t* pixels, int width, int height,
                        bool scaledX, bool scaledY);
