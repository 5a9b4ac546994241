// Copying pixels from one texture into another on the CPU: clipped copies, tinted copies, scaled copies with
// bilinear sampling and blending, and the deferred composite.
#include <cmath>
#include <cstring>

#include "graphics/texel_fill.h"
#include "graphics/texture.h"

namespace {

struct Argb {
    BYTE a = 0, r = 0, g = 0, b = 0;
};

// A locked area of one texture, addressed from the area's top-left.
struct Area {
    LockedSurface locked;
    uint32_t format = 0;
    int bitsPerPixel = 32;

    // Gives the byte address of texel (x, y): y rows of the lock's pitch, plus x texels of this
    // area's depth; the sums are done in ptrdiff_t.
    uint8_t* At(int x, int y) const {
        return static_cast<uint8_t*>(locked.bits) + static_cast<ptrdiff_t>(y) * locked.pitch +
               static_cast<ptrdiff_t>(x) * TexelBytes(bitsPerPixel);
    }
    Argb Read(int x, int y) const {
        Argb c;
        // Reading splits the stored texel, whatever its format, into separate alpha and colour
        // bytes.
        ReadSurfacePixel(x, y, locked, static_cast<int>(format), bitsPerPixel, &c.a, &c.r, &c.g, &c.b);
        return c;
    }
    void Write(int x, int y, const Argb& c) const {
        WriteSurfacePixel(x, y, locked, static_cast<int>(format), bitsPerPixel, c.a, c.r, c.g, c.b);
    }
    // The value of a colour in this area's format, as the key comparison sees it.
    uint32_t Packed(const Argb& c) const {
        // A 32-bit value keeps alpha, a 24-bit value packs alpha as 0, and 16-bit formats go
        // through the format-specific packer.
        if (bitsPerPixel == 32) return PackARGB(c.a, c.r, c.g, c.b);
        if (bitsPerPixel == 24) return PackRGB(0, c.r, c.g, c.b);
        return PackColor16(c.a, c.r, c.g, c.b, static_cast<int>(format));
    }
    // The raw stored value of a texel.
    uint32_t Raw(int x, int y) const {
        // A 32-bit texel is returned as stored, a 24-bit one as its three bytes packed in stored
        // order, and a 16-bit one as its stored 16 bits.
        const uint8_t* p = At(x, y);
        if (bitsPerPixel == 32) {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        if (bitsPerPixel == 24) return PackRGB(0, p[0], p[1], p[2]);
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
};

// Extents in 64 bits: a caller's rectangle may hold any values.
int64_t Width(const RECT& r) {
    // For example, left -2147483648 and right 2147483647 give 4294967295, which a 32-bit
    // subtraction could not hold.
    return int64_t{r.right} - r.left;
}
int64_t Height(const RECT& r) {
    return int64_t{r.bottom} - r.top;
}

// Truncation toward zero, held to the range of a rectangle edge.
LONG Trunc(double v) {
    // NaN compares unequal to itself, so a NaN becomes 0.
    if (!(v == v)) return 0;
    if (v > 2147483647.0) return 2147483647;
    if (v < -2147483648.0) return -2147483647 - 1;
    return static_cast<LONG>(v);
}

// An edge moved by an amount, held to the range of a rectangle edge.
LONG Moved(LONG edge, int64_t by) {
    int64_t v = int64_t{edge} + by;
    if (v > 2147483647) return 2147483647;
    if (v < -2147483648LL) return -2147483647 - 1;
    return static_cast<LONG>(v);
}

// Holds an index to 0..hi, so that bilinear neighbours never step outside the locked source.
int ClampIndex(int v, int hi) {
    return v < 0 ? 0 : (v > hi ? hi : v);
}

// Locks level 0 of this texture and of the source at the two rectangles; on failure nothing stays locked.

// One side of a copy to lock: the texture, the rectangle (null for all of it) and where the lock goes.
struct LockSide {
    IDirect3DTexture8* texture;
    const RECT* rect;
    Area* area;
};

// The destination is locked first; if the source lock then fails, the destination is unlocked
// before returning, so the caller has nothing to undo.
bool LockPair(TextureHost* host, const LockSide& dst, const LockSide& src) {
    if (FAILED(host->LockTexture(dst.texture, 0, dst.rect, &dst.area->locked))) return false;
    if (FAILED(host->LockTexture(src.texture, 0, src.rect, &src.area->locked))) {
        host->UnlockTexture(dst.texture, 0);
        return false;
    }
    return true;
}

// Clipping of the unscaled copies. Returns false when the area clips to nothing.
// The sizes of the source and the destination of a copy.
struct CopySizes {
    int srcW, srcH, dstW, dstH;
};

// The source rectangle is changed in place. For example, with no rectangle given, a 10-wide source
// and an 8-wide destination at x = -3: sr.left becomes 3 and px becomes 0, the width 7 fits, and
// dr is {0, .., 7}. A given sr.left of -2 instead moves px right by 2.
bool ClipUnscaled(int32_t x, int32_t y, RECT* sr, const CopySizes& sizes, bool given, RECT* dr) {
    const int srcW = sizes.srcW, srcH = sizes.srcH, dstW = sizes.dstW, dstH = sizes.dstH;
    int64_t px = x, py = y;
    if (given) {
        if (sr->left < 0) px -= sr->left, sr->left = 0;
        if (sr->top < 0) py -= sr->top, sr->top = 0;
        if (sr->right > srcW) sr->right = srcW;
        if (sr->bottom > srcH) sr->bottom = srcH;
    }
    if (px < 0) sr->left = Moved(sr->left, -px), px = 0;
    if (py < 0) sr->top = Moved(sr->top, -py), py = 0;
    if (px + Width(*sr) > dstW) sr->right = Moved(sr->left, dstW - px);
    if (py + Height(*sr) > dstH) sr->bottom = Moved(sr->top, dstH - py);
    // Also refuses a start at or past the destination's far edge, where the move of the right edge
    // would have made the width zero or negative.
    if (Width(*sr) <= 0 || Height(*sr) <= 0 || px >= dstW || py >= dstH) return false;
    *dr = RECT{static_cast<LONG>(px), static_cast<LONG>(py), static_cast<LONG>(px + Width(*sr)),
               static_cast<LONG>(py + Height(*sr))};
    return true;
}

// What both unscaled copies begin with: the source rectangle (all of the source when none is given, a given
// one clipped in place) clipped to both textures at (x, y), and both areas locked until the copy goes.
struct UnscaledCopy {
    TextureHost* host = nullptr;
    IDirect3DTexture8* dst = nullptr;
    IDirect3DTexture8* src = nullptr;
    RECT whole{};
    RECT* sr = nullptr;
    Area d, s;

    UnscaledCopy() = default;
    UnscaledCopy(const UnscaledCopy&) = delete;
    UnscaledCopy& operator=(const UnscaledCopy&) = delete;
    // host is set only after both locks succeed, so a copy that failed to open unlocks nothing.
    ~UnscaledCopy() {
        if (!host) return;
        host->UnlockTexture(src, 0);
        host->UnlockTexture(dst, 0);
    }

    // False, with nothing locked, when a texture is missing or the copy clips to nothing.
    bool Open(Texture& dest, int32_t x, int32_t y, Texture* source, RECT* sourceRect) {
        if (!source) return false;
        dst = dest.GetD3DTexture();
        src = source->GetD3DTexture();
        if (!dst || !src) return false;
        const int srcW = static_cast<int>(source->GetTextureWidth()),
                  srcH = static_cast<int>(source->GetTextureHeight());
        whole = RECT{0, 0, srcW, srcH};
        // A given rectangle is clipped in place, so the caller sees the clipped area afterwards.
        sr = sourceRect ? sourceRect : &whole;
        RECT dr;
        if (!ClipUnscaled(x, y, sr,
                          {srcW, srcH, static_cast<int>(dest.GetTextureWidth()),
                           static_cast<int>(dest.GetTextureHeight())},
                          sourceRect != nullptr, &dr))
            return false;
        // Each side is read and written in its own format and depth, so two textures of different
        // formats can be copied between.
        d = Area{{}, dest.GetFormat(), dest.GetBitsPerPixel()};
        s = Area{{}, source->GetFormat(), source->GetBitsPerPixel()};
        TextureHost* locker = GetTextureHost();
        // The source is locked at its clipped rectangle and the destination at dr, so both areas
        // address (0, 0) at the copy's first texel.
        if (!LockPair(locker, {dst, &dr, &d}, {src, sr, &s})) return false;
        host = locker;
        return true;
    }
};

// Clipping of the scaled copies. Returns false when an extent is not positive.
// One side of a scaled copy: its rectangle, whether the caller gave it, and the texture's size.
struct ClipSide {
    RECT* rect;
    bool given;
    int w, h;
};

bool ClipScaled(const ClipSide& src, const ClipSide& dst) {
    RECT* sr = src.rect;
    RECT* dr = dst.rect;
    const bool srcGiven = src.given, dstGiven = dst.given;
    const int srcW = src.w, srcH = src.h, dstW = dst.w, dstH = dst.h;
    // The scales come from the extents before any clipping. A rectangle with a non-positive extent
    // skips clipping and is then refused by the check below.
    if (Width(*sr) > 0 && Height(*sr) > 0 && Width(*dr) > 0 && Height(*dr) > 0) {
        float scaleX = static_cast<float>(Width(*dr)) / static_cast<float>(Width(*sr));
        float scaleY = static_cast<float>(Height(*dr)) / static_cast<float>(Height(*sr));
        if (srcGiven) {
            // For example, with source {-2, .., 10} and destination {0, .., 24}, scaleX is 24 / 12
            // = 2. The destination's left edge then moves right by 4, and the source's left edge
            // becomes 0.
            if (sr->left < 0)
                dr->left = Moved(dr->left, Trunc(-static_cast<double>(sr->left) * scaleX)), sr->left = 0;
            if (sr->top < 0)
                dr->top = Moved(dr->top, Trunc(-static_cast<double>(sr->top) * scaleY)), sr->top = 0;
            if (sr->right > srcW) {
                dr->right =
                    Moved(dr->right, -int64_t{Trunc((static_cast<double>(sr->right) - srcW) * scaleX)});
                sr->right = srcW;
            }
            if (sr->bottom > srcH) {
                dr->bottom =
                    Moved(dr->bottom, -int64_t{Trunc((static_cast<double>(sr->bottom) - srcH) * scaleY)});
                sr->bottom = srcH;
            }
        }
        if (dstGiven) {
            if (dr->left < 0)
                sr->left = Moved(sr->left, Trunc(-static_cast<double>(dr->left) / scaleX)), dr->left = 0;
            if (dr->top < 0)
                sr->top = Moved(sr->top, Trunc(-static_cast<double>(dr->top) / scaleY)), dr->top = 0;
            if (dr->right > dstW) {
                sr->right =
                    Moved(sr->right, -int64_t{Trunc((static_cast<double>(dr->right) - dstW) / scaleX)});
                dr->right = dstW;
            }
            if (dr->bottom > dstH) {
                sr->bottom =
                    Moved(sr->bottom, -int64_t{Trunc((static_cast<double>(dr->bottom) - dstH) / scaleY)});
                dr->bottom = dstH;
            }
        }
    }
    // Rectangles that reach outside either texture after clipping (a source rectangle given past the
    // destination's clipping, say) are refused rather than locked.
    return Width(*sr) > 0 && Height(*sr) > 0 && Width(*dr) > 0 && Height(*dr) > 0 && sr->left >= 0 &&
           sr->top >= 0 && sr->right <= srcW && sr->bottom <= srcH && dr->left >= 0 && dr->top >= 0 &&
           dr->right <= dstW && dr->bottom <= dstH;
}

// The sample of a scaled copy at destination pixel (i, j): a point sample, or bilinear.
// The source of a scaled copy: its locked area and size, the source step per destination pixel and the
// filter.
struct ScaledSource {
    const Area& area;
    int w, h;
    float stepX, stepY;
    bool bilinear;
};

// fx and fy are relative to the locked source area, so (0, 0) is the source rectangle's top-left.
Argb Sample(const ScaledSource& source, int i, int j) {
    const Area& src = source.area;
    const int srcW = source.w, srcH = source.h;
    const float stepX = source.stepX, stepY = source.stepY;
    const bool bilinear = source.bilinear;
    float fx = static_cast<float>(i) * stepX, fy = static_cast<float>(j) * stepY;
    if (!bilinear) {
        // A point sample truncates, then holds to the last column and row.
        int sx = static_cast<int>(fx), sy = static_cast<int>(fy);
        return src.Read(sx < srcW - 1 ? sx : srcW - 1, sy < srcH - 1 ? sy : srcH - 1);
    }
    // For example, with stepX 0.5 and i = 3, fx is 1.5, so texels 1 and 2 are blended with weight
    // 0.5. At a whole fx, floor and ceil are equal and the same texel is read twice.
    float floorX = std::floor(fx), floorY = std::floor(fy);
    int x0 = ClampIndex(static_cast<int>(floorX), srcW - 1),
        x1 = ClampIndex(static_cast<int>(std::ceil(fx)), srcW - 1);
    int y0 = ClampIndex(static_cast<int>(floorY), srcH - 1),
        y1 = ClampIndex(static_cast<int>(std::ceil(fy)), srcH - 1);
    Argb c1 = src.Read(x0, y0), c2 = src.Read(x1, y0), c3 = src.Read(x0, y1), c4 = src.Read(x1, y1), c;
    BlendColor4(fx - floorX, fy - floorY, c1.a, c1.r, c1.g, c1.b, c2.a, c2.r, c2.g, c2.b, c3.a, c3.r, c3.g,
                c3.b, c4.a, c4.r, c4.g, c4.b, &c.a, &c.r, &c.g, &c.b);
    return c;
}

}  // namespace

HRESULT Texture::BlitFrom(int32_t x, int32_t y, Texture* source, RECT* sourceRect, int32_t keyed) {
    UnscaledCopy copy;
    if (!copy.Open(*this, x, y, source, sourceRect)) return E_FAIL;
    const Area &d = copy.d, &s = copy.s;
    const RECT* sr = copy.sr;
    // Two 32-bit textures count as the same format even when their formats differ, so their texels
    // are copied byte for byte.
    bool sameFormat =
        surfaceFormat_ == source->surfaceFormat_ || (bitsPerPixel_ == 32 && source->bitsPerPixel_ == 32);
    int w = Width(*sr), h = Height(*sr);
    for (int j = 0; j < h; ++j) {
        // An unkeyed copy between the same formats moves each whole row with one memcpy.
        if (sameFormat && !keyed) {
            std::memcpy(d.At(0, j), s.At(0, j), static_cast<size_t>(w) * TexelBytes(bitsPerPixel_));
            continue;
        }
        for (int i = 0; i < w; ++i) {
            if (sameFormat) {
                // This branch is reached only for a keyed copy. The stored value is compared with
                // the key pixel, and matching texels leave the destination unchanged.
                if (s.Raw(i, j) == keyPixel_) continue;
                std::memcpy(d.At(i, j), s.At(i, j), TexelBytes(bitsPerPixel_));
                continue;
            }
            Argb c = s.Read(i, j);
            // Across different formats, each colour is converted through Argb, and the key test
            // uses the value packed in the destination's format.
            if (keyed && d.Packed(c) == keyPixel_) continue;
            d.Write(i, j, c);
        }
    }
    return 0;
}

HRESULT Texture::TintBlitFrom(int32_t x, int32_t y, Texture* source, RECT* sourceRect, int32_t keyed,
                              uint32_t tint) {
    UnscaledCopy copy;
    if (!copy.Open(*this, x, y, source, sourceRect)) return E_FAIL;
    const Area &d = copy.d, &s = copy.s;
    const RECT* sr = copy.sr;
    // The tint's low byte scales red, the next byte scales green, and the byte after that scales
    // blue; alpha passes through unchanged.
    uint32_t tr = tint & 0xFFu, tg = (tint >> 8) & 0xFFu, tb = (tint >> 16) & 0xFFu;
    for (int j = 0; j < Height(*sr); ++j) {
        for (int i = 0; i < Width(*sr); ++i) {
            Argb c = s.Read(i, j);
            // For example, red 200 with a tint byte of 128 gives 200 * 128 / 255 = 100, using
            // integer division.
            c.r = static_cast<BYTE>(c.r * tr / 255u);
            c.g = static_cast<BYTE>(c.g * tg / 255u);
            c.b = static_cast<BYTE>(c.b * tb / 255u);
            // The key test runs on the tinted colour, so a tint can make a texel match the key or
            // stop it matching.
            if (keyed && d.Packed(c) == keyPixel_) continue;
            d.Write(i, j, c);
        }
    }
    return 0;
}

namespace {

enum class StretchMode { kBlend, kCopy, kKeyedCopy };

}  // namespace

// Backs both stretch methods: it clips, locks the two rectangles, and fills every destination
// texel from a sample taken at i * step.
static HRESULT Stretch(Texture* self, RECT* destRect, Texture* source, RECT* sourceRect, StretchMode mode,
                       uint32_t keyPixel) {
    if (!source) return E_FAIL;
    IDirect3DTexture8* dst = self->GetD3DTexture();
    IDirect3DTexture8* src = source->GetD3DTexture();
    if (!dst || !src) return E_FAIL;
    int srcW = static_cast<int>(source->GetTextureWidth()),
        srcH = static_cast<int>(source->GetTextureHeight());
    int dstW = static_cast<int>(self->GetTextureWidth()), dstH = static_cast<int>(self->GetTextureHeight());
    RECT wholeSrc{0, 0, srcW, srcH}, wholeDst{0, 0, dstW, dstH};
    RECT* sr = sourceRect ? sourceRect : &wholeSrc;
    RECT* dr = destRect ? destRect : &wholeDst;
    if (!ClipScaled({sr, sourceRect != nullptr, srcW, srcH}, {dr, destRect != nullptr, dstW, dstH}))
        return E_FAIL;
    TextureHost* host = GetTextureHost();
    Area d{{}, self->GetFormat(), self->GetBitsPerPixel()},
        s{{}, source->GetFormat(), source->GetBitsPerPixel()};
    if (!LockPair(host, {dst, dr, &d}, {src, sr, &s})) return E_FAIL;
    int sw = Width(*sr), sh = Height(*sr), dw = Width(*dr), dh = Height(*dr);
    float stepX = static_cast<float>(sw) / static_cast<float>(dw);
    float stepY = static_cast<float>(sh) / static_cast<float>(dh);
    // An equal-size copy and a keyed copy take point samples, so each colour a keyed copy compares
    // with the key is an actual source texel.
    bool bilinear = !(stepX == 1.0f && stepY == 1.0f) && mode != StretchMode::kKeyedCopy;
    const ScaledSource scaled{s, sw, sh, stepX, stepY, bilinear};
    for (int j = 0; j < dh; ++j) {
        for (int i = 0; i < dw; ++i) {
            Argb c = Sample(scaled, i, j);
            if (mode == StretchMode::kCopy) {
                d.Write(i, j, c);
                continue;
            }
            if (mode == StretchMode::kKeyedCopy) {
                if (d.Packed(c) != keyPixel) d.Write(i, j, c);
                continue;
            }
            // A 24-bit destination has no alpha to read, so the sample itself stands in for what
            // lies underneath.
            Argb under = d.bitsPerPixel == 24 ? c : d.Read(i, j);
            float t = static_cast<float>(c.a) / 255.0f;
            float destAlpha = static_cast<float>(under.a) / 255.0f;
            // A fully transparent destination takes the sample as it is, whatever the sample's
            // alpha.
            if (destAlpha < 0.00001f) t = 1.0f;
            if (t <= 0.00001f) continue;  // the destination stays as it is
            Argb out;
            LerpColor(t, under.a, under.r, under.g, under.b, c.a, c.r, c.g, c.b, &out.a, &out.r, &out.g,
                      &out.b);
            // For example, sample alpha 128 over an opaque texel gives t ≈ 0.502 and alpha 128 +
            // 255 * 1 * 0.498 ≈ 255, held to 255 at most.
            int alpha = c.a + static_cast<int>(255.0f * destAlpha * (1.0f - t));
            out.a = static_cast<BYTE>(alpha > 255 ? 255 : alpha);
            d.Write(i, j, out);
        }
    }
    host->UnlockTexture(src, 0);
    host->UnlockTexture(dst, 0);
    return 0;
}

HRESULT Texture::StretchBlitFrom(RECT* destRect, Texture* source, RECT* sourceRect) {
    return Stretch(this, destRect, source, sourceRect, StretchMode::kBlend, keyPixel_);
}

HRESULT Texture::StretchCopyFrom(RECT* destRect, Texture* source, RECT* sourceRect, int32_t keyed) {
    return Stretch(this, destRect, source, sourceRect, keyed ? StretchMode::kKeyedCopy : StretchMode::kCopy,
                   keyPixel_);
}

HRESULT Texture::SetCompositeSource(Texture* source) {
    // Earlier records are dropped, and the source is stored even when loading fails, so
    // RunComposite can still clear it.
    compositeBlits_.clear();
    compositeSource_ = source;
    if (!source) return E_FAIL;
    // Both device textures are made or loaded here, before any blits are recorded.
    return source->GetD3DTexture() && GetD3DTexture() ? 0 : E_FAIL;
}

HRESULT Texture::AddCompositeBlit(int32_t x, int32_t y, const RECT* sourceRect, int32_t keyed) {
    if (!compositeSource_) return E_FAIL;
    LONG srcW = static_cast<LONG>(compositeSource_->surfaceWidth_);
    LONG srcH = static_cast<LONG>(compositeSource_->surfaceHeight_);
    auto record = std::make_unique<BlitRecord>();
    record->keyed = keyed;
    RECT& sr = record->sourceRect;
    // A given rectangle is clamped to the source's current texture size. Nothing is locked until
    // RunComposite.
    if (sourceRect) {
        sr = *sourceRect;
        if (sr.left < 0) sr.left = 0;
        if (sr.top < 0) sr.top = 0;
        if (sr.right > srcW) sr.right = srcW;
        if (sr.bottom > srcH) sr.bottom = srcH;
    } else {
        sr = RECT{0, 0, srcW, srcH};
    }
    // A negative position is moved to 0 without moving the source rectangle.
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    int64_t dstW = surfaceWidth_, dstH = surfaceHeight_;
    // For example, with a 64-wide destination, x = 60 and a 10-wide source rectangle, sr.right
    // becomes sr.left + 4.
    if (x + static_cast<int64_t>(Width(sr)) > dstW) sr.right = static_cast<LONG>(sr.left + dstW - x);
    if (y + static_cast<int64_t>(Height(sr)) > dstH) sr.bottom = static_cast<LONG>(sr.top + dstH - y);
    record->width = Width(sr);
    record->height = Height(sr);
    record->destRect = RECT{x, y, x + record->width, y + record->height};
    // A record with no area is refused and not kept.
    if (record->width <= 0 || record->height <= 0) return E_FAIL;
    compositeBlits_.push_back(std::move(record));
    return 0;
}

HRESULT Texture::RunComposite() {
    // Records with no source are discarded and reported as a failure.
    if (!compositeSource_) {
        compositeBlits_.clear();
        return E_FAIL;
    }
    // With no records, the source is dropped and nothing is locked.
    if (compositeBlits_.empty()) {
        compositeSource_ = nullptr;
        return 0;
    }
    Texture* source = compositeSource_;
    IDirect3DTexture8* src = source->GetD3DTexture();
    IDirect3DTexture8* dst = GetD3DTexture();
    TextureHost* host = GetTextureHost();
    Area d{{}, surfaceFormat_, bitsPerPixel_}, s{{}, source->surfaceFormat_, source->bitsPerPixel_};
    // Both whole textures are locked, since the records may lie anywhere in them; on any failure
    // the pending composite is cleared.
    if (!src || !dst || !LockPair(host, {dst, nullptr, &d}, {src, nullptr, &s})) {
        ClearComposite();
        return E_FAIL;
    }
    bool sameFormat =
        surfaceFormat_ == source->surfaceFormat_ || (bitsPerPixel_ == 32 && source->bitsPerPixel_ == 32);
    LONG srcW = static_cast<LONG>(source->surfaceWidth_), srcH = static_cast<LONG>(source->surfaceHeight_);
    LONG dstW = static_cast<LONG>(surfaceWidth_), dstH = static_cast<LONG>(surfaceHeight_);
    for (const auto& record : compositeBlits_) {
        const RECT& sr = record->sourceRect;
        const RECT& dr = record->destRect;
        // A record made before one of the textures changed size is skipped rather than run out of bounds.
        if (sr.left < 0 || sr.top < 0 || sr.left + record->width > srcW || sr.top + record->height > srcH ||
            dr.left < 0 || dr.top < 0 || dr.left + record->width > dstW || dr.top + record->height > dstH) {
            continue;
        }
        for (int j = 0; j < record->height; ++j) {
            int sy = sr.top + j, dy = dr.top + j;
            // The per-texel rules follow BlitFrom, but with offsets, because the locks start at
            // (0, 0) and not at each record's rectangle.
            if (sameFormat && !record->keyed) {
                std::memcpy(d.At(dr.left, dy), s.At(sr.left, sy),
                            static_cast<size_t>(record->width) * TexelBytes(bitsPerPixel_));
                continue;
            }
            for (int i = 0; i < record->width; ++i) {
                int sx = sr.left + i, dx = dr.left + i;
                if (sameFormat) {
                    if (s.Raw(sx, sy) == keyPixel_) continue;
                    std::memcpy(d.At(dx, dy), s.At(sx, sy), TexelBytes(bitsPerPixel_));
                    continue;
                }
                Argb c = s.Read(sx, sy);
                if (record->keyed && d.Packed(c) == keyPixel_) continue;
                d.Write(dx, dy, c);
            }
        }
    }
    // The pending records and the source are cleared after a run, so each batch runs only once.
    host->UnlockTexture(src, 0);
    ClearComposite();
    host->UnlockTexture(dst, 0);
    return 0;
}
