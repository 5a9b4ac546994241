// Questions about a texture: texture coordinates of image pixels and the pixel-exact hit tests.
#include <cmath>
#include <cstring>

#include "graphics/texel_fill.h"
#include "graphics/texture.h"

float Texture::PixelToU(int32_t x) const {
    if (surfaceWidth_ == 0) return 0.0f;
    if (scaledX_) return imageWidth_ != 0 ? static_cast<float>(static_cast<double>(x) / imageWidth_) : 0.0f;
    return static_cast<float>(static_cast<double>(x) / surfaceWidth_);
}

// Same as PixelToU, for rows: with scaledY_ y is divided by the image height, otherwise by the
// surface height, and a zero height gives 0.
float Texture::PixelToV(int32_t y) const {
    if (surfaceHeight_ == 0) return 0.0f;
    if (scaledY_) return imageHeight_ != 0 ? static_cast<float>(static_cast<double>(y) / imageHeight_) : 0.0f;
    return static_cast<float>(static_cast<double>(y) / surfaceHeight_);
}

namespace {

// Alpha of a texel at a depth of 32 or 16 bits.
BYTE TexelAlphaAt(const uint8_t* p, int bitsPerPixel, uint32_t format) {
    BYTE a, r, g, b;
    // memcpy reads the texel without assuming the locked bits are aligned. Any depth other than 32
    // is read as two bytes and decoded by the surface format.
    if (bitsPerPixel == 32) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        UnpackARGB(v, &a, &r, &g, &b);
    } else {
        uint16_t v;
        std::memcpy(&v, p, 2);
        UnpackColor16(v, &a, &r, &g, &b, static_cast<int>(format));
    }
    return a;
}

// A bounds edge mapped into texels, truncated and held to the range of a rectangle edge.
LONG EdgeToTexel(float v) {
    // Only NaN compares unequal to itself, so NaN maps to 0. The two bounds checks below run
    // before the cast, because converting an out-of-range float to LONG is undefined.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return 2147483647;
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<LONG>(v);
}

// A texel coordinate from a float, held within a billion either way.
long long TexelIndex(float v) {
    // Holding the value to a billion keeps the cast defined and leaves room for the Limit calls
    // and the x1 - x0 widths that follow.
    if (v < -1e9f) return -1000000000LL;
    if (v > 1e9f) return 1000000000LL;
    return static_cast<long long>(v);
}

// Holds v to [lo, hi].
void Limit(long long& v, long long lo, long long hi) {
    // Both ends are inclusive: a value at or past hi becomes hi.
    if (v < lo) v = lo;
    if (v >= hi) v = hi;
}

// True when any texel of the locked w x h rectangle has some alpha.
bool AnyOpaqueTexel(const LockedSurface& locked, long long w, long long h, int bitsPerPixel,
                    uint32_t format) {
    // Rows are stepped by the lock's pitch, not by w * bytes, because a locked row can be longer
    // than the texels it holds. Indexes are relative to the locked rectangle's top-left texel.
    const int bytes = TexelBytes(bitsPerPixel);
    const auto* base = static_cast<const uint8_t*>(locked.bits);
    for (long long j = 0; j < h; ++j) {
        const uint8_t* row = base + static_cast<ptrdiff_t>(j) * locked.pitch;
        for (long long i = 0; i < w; ++i)
            if (TexelAlphaAt(row + i * bytes, bitsPerPixel, format) > 0) return true;
    }
    return false;
}

}  // namespace

bool Texture::IsOpaqueAt(int32_t x, int32_t y) {
    IDirect3DTexture8* texture = GetD3DTexture();
    if (!texture) return false;
    int64_t tx = x, ty = y;
    // The image pixel is scaled to a texel in integer arithmetic. For example, with a surface 256
    // wide and an image 200 wide, x = 150 gives 256 * 150 / 200 = 192.
    if (scaledX_ && imageWidth_ > 0) tx = static_cast<int64_t>(surfaceWidth_) * x / imageWidth_;
    if (scaledY_ && imageHeight_ > 0) ty = static_cast<int64_t>(surfaceHeight_) * y / imageHeight_;
    // A texel outside the surface is never opaque. Only the one texel is then locked.
    if (tx < 0 || ty < 0 || tx >= surfaceWidth_ || ty >= surfaceHeight_) return false;
    RECT rect{static_cast<LONG>(tx), static_cast<LONG>(ty), static_cast<LONG>(tx + 1),
              static_cast<LONG>(ty + 1)};
    TextureHost* host = GetTextureHost();
    LockedSurface locked;
    if (FAILED(host->LockTexture(texture, 0, &rect, &locked))) return false;
    const auto* p = static_cast<const uint8_t*>(locked.bits);
    bool opaque;
    // At 24 bits there is no alpha, so a texel counts as opaque unless its packed colour equals
    // keyPixel_.
    if (bitsPerPixel_ == 24) {
        opaque = PackRGB(0, p[0], p[1], p[2]) != keyPixel_;
    } else {
        opaque = TexelAlphaAt(p, bitsPerPixel_, surfaceFormat_) > 0;
    }
    // The texture is unlocked before returning, whichever branch decided the answer.
    host->UnlockTexture(texture, 0);
    return opaque;
}

bool Texture::HitTest(float x, float y, float radius, const RECT* bounds) {
    IDirect3DTexture8* texture = GetD3DTexture();
    if (!texture) return false;
    // The circle is tested as its bounding square. When an axis is scaled, the centre, the radius
    // and the bounds edges on that axis are all moved into texel space.
    float px = x, py = y, rx = radius, ry = radius;
    RECT box = bounds ? *bounds : RECT{};
    float texW = static_cast<float>(surfaceWidth_), texH = static_cast<float>(surfaceHeight_);
    if (scaledX_ && imageWidth_ > 0) {
        float imageW = static_cast<float>(imageWidth_);
        px = texW * x / imageW;
        rx = texW * radius / imageW;
        box.left = EdgeToTexel(texW * static_cast<float>(box.left) / imageW);
        box.right = EdgeToTexel(texW * static_cast<float>(box.right) / imageW);
    }
    if (scaledY_ && imageHeight_ > 0) {
        float imageH = static_cast<float>(imageHeight_);
        py = texH * y / imageH;
        ry = texH * radius / imageH;
        box.top = EdgeToTexel(texH * static_cast<float>(box.top) / imageH);
        box.bottom = EdgeToTexel(texH * static_cast<float>(box.bottom) / imageH);
    }
    // The comparisons fail for NaN, which answers false.
    if (!(-rx <= px && px < texW + rx && -ry <= py && py < texH + ry)) return false;
    // floor and ceil widen the square to whole texels. For example, px = 10.3 and rx = 2 give x0 =
    // 8 and x1 = 13, which is five columns.
    long long x0 = TexelIndex(std::floor(px - rx)), y0 = TexelIndex(std::floor(py - ry));
    long long x1 = TexelIndex(std::ceil(px + rx)), y1 = TexelIndex(std::ceil(py + ry));
    // The bounds are applied first and the surface limits after, so the tested window never leaves
    // the surface even when the bounds do.
    if (bounds) {
        Limit(x0, box.left, box.right);
        Limit(x1, box.left, box.right);
        Limit(y0, box.top, box.bottom);
        Limit(y1, box.top, box.bottom);
    }
    Limit(x0, 0, surfaceWidth_);
    Limit(x1, 0, surfaceWidth_);
    Limit(y0, 0, surfaceHeight_);
    Limit(y1, 0, surfaceHeight_);
    // A window that is empty after clamping is a miss, and so is a failed lock below.
    if (x0 >= x1 || y0 >= y1) return false;
    RECT rect{static_cast<LONG>(x0), static_cast<LONG>(y0), static_cast<LONG>(x1), static_cast<LONG>(y1)};
    TextureHost* host = GetTextureHost();
    LockedSurface locked;
    if (FAILED(host->LockTexture(texture, 0, &rect, &locked))) return false;
    // A texture without alpha is opaque everywhere.
    const bool hit =
        bitsPerPixel_ == 24 || AnyOpaqueTexel(locked, x1 - x0, y1 - y0, bitsPerPixel_, surfaceFormat_);
    host->UnlockTexture(texture, 0);
    return hit;
}
