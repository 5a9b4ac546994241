// Pixel operations on one texture in place: filling a rectangle, recolouring towards a hue, and writing the
// texture out as a picture.
#include <cstring>

#include "graphics/texel_fill.h"
#include "graphics/texture.h"

// Fills the rectangle with one colour, clamping `rect` to the texture in place so the caller sees
// the clipped bounds; a null rect fills the whole texture. A rectangle left empty after clamping,
// such as left 10 and right 10, fails with E_FAIL before anything is locked.
HRESULT Texture::FillRect(uint32_t colour, RECT* rect, uint8_t alpha) {
    IDirect3DTexture8* texture = GetD3DTexture();
    if (!texture) return 0;
    LONG texW = static_cast<LONG>(surfaceWidth_), texH = static_cast<LONG>(surfaceHeight_);
    RECT area{0, 0, texW, texH};
    if (rect) {
        if (rect->left < 0) rect->left = 0;
        if (rect->top < 0) rect->top = 0;
        if (rect->right > texW) rect->right = texW;
        if (rect->bottom > texH) rect->bottom = texH;
        if (rect->right <= rect->left || rect->bottom <= rect->top) return E_FAIL;
        area = *rect;
    }
    TextureHost* host = GetTextureHost();
    LockedSurface locked;
    // With a rect only that area is locked, so `locked.bits` points at its top-left texel and the
    // loop below counts from 0; without one the whole level is locked and `area` already covers
    // it.
    if (FAILED(host->LockTexture(texture, 0, rect ? &area : nullptr, &locked))) return E_FAIL;
    // The colour's low byte is red, then green, then blue: 0x00FF8040 gives r 0x40, g 0x80 and b
    // 0xFF.
    BYTE r = static_cast<BYTE>(colour), g = static_cast<BYTE>(colour >> 8),
         b = static_cast<BYTE>(colour >> 16);
    uint8_t texel[4] = {};
    int bytes = TexelBytes(bitsPerPixel_);
    if (bitsPerPixel_ == 32) {
        // The colour is first packed with alpha 0 to compare with the key pixel. A fill in the
        // colour key keeps alpha 0 and stays see-through, and any other colour takes `alpha`.
        uint32_t v = PackARGB(0, r, g, b);
        if (v != keyPixel_) v = PackARGB(alpha, r, g, b);
        std::memcpy(texel, &v, 4);
    } else if (bitsPerPixel_ == 24) {
        texel[0] = r, texel[1] = g, texel[2] = b;
    } else {
        uint16_t v = PackColor16(0, r, g, b, static_cast<int>(surfaceFormat_));
        if (v != static_cast<uint16_t>(keyPixel_))
            v = PackColor16(alpha, r, g, b, static_cast<int>(surfaceFormat_));
        std::memcpy(texel, &v, 2);
    }
    int w = area.right - area.left, h = area.bottom - area.top;
    auto* base = static_cast<uint8_t*>(locked.bits);
    // Rows step by the lock's pitch, not by w times the texel size, since a locked row may be
    // wider than its texels.
    for (int y = 0; y < h; ++y) {
        uint8_t* row = base + static_cast<ptrdiff_t>(y) * locked.pitch;
        for (int x = 0; x < w; ++x) std::memcpy(row + static_cast<ptrdiff_t>(x) * bytes, texel, bytes);
    }
    host->UnlockTexture(texture, 0);
    return 0;
}

// Tints every texel towards the hue of (red, green, blue). Each texel's brightness is remapped to
// a grey, given that hue at the requested saturation and scaled lightness, and blended with the
// original by `t`: 0 keeps the texel and 1 takes the tinted colour. Alpha is passed through
// unchanged.
HRESULT Texture::Recolor(float t, uint8_t red, uint8_t green, uint8_t blue, float saturation,
                         float lightness) {
    IDirect3DTexture8* texture = GetD3DTexture();
    if (!texture || surfaceWidth_ == 0 || surfaceHeight_ == 0) return E_FAIL;
    TextureHost* host = GetTextureHost();
    LockedSurface locked;
    if (FAILED(host->LockTexture(texture, 0, nullptr, &locked))) return E_FAIL;
    int hue = 0, s = 0, l = 0;
    RgbToHsl(red, green, blue, &hue, &s, &l);
    // `saturation` runs 0 to 1, so 0.5 gives 127 on the 0 to 255 scale.
    int newSaturation = static_cast<int>(255.0f * saturation);
    int format = static_cast<int>(surfaceFormat_);
    for (int y = 0; y < static_cast<int>(surfaceHeight_); ++y) {
        for (int x = 0; x < static_cast<int>(surfaceWidth_); ++x) {
            BYTE a, r, g, b;
            ReadSurfacePixel(x, y, locked, format, bitsPerPixel_, &a, &r, &g, &b);
            // The weights add up to 1, so lum stays in 0 to 1.
            double lum = 0.35 * r / 255.0 + 0.45 * g / 255.0 + 0.2 * b / 255.0;
            // The curve lifts dark texels: lum 0 gives 0.25, lum 0.5 gives 0.6875 (grey 175) and
            // lum 1 gives 1.0.
            double curve = 0.25 + lum - 0.25 * lum * lum;
            if (curve < 0.0) curve = 0.0;
            if (curve > 1.0) curve = 1.0;
            int grey = static_cast<int>(255.0 * curve);
            int gh = 0, gs = 0, gl = 0;
            RgbToHsl(grey, grey, grey, &gh, &gs, &gl);
            // The grey's lightness is scaled and then capped at 255, so the value passed on stays
            // in range.
            float newLight = static_cast<float>(gl) * lightness;
            if (newLight > 255.0f) newLight = 255.0f;
            int r1 = 0, g1 = 0, b1 = 0;
            HslToRgb(hue, newSaturation, static_cast<int>(newLight), &r1, &g1, &b1);
            BYTE la, r2, g2, b2;
            LerpColor(t, a, r, g, b, a, static_cast<BYTE>(r1), static_cast<BYTE>(g1), static_cast<BYTE>(b1),
                      &la, &r2, &g2, &b2);
            WriteSurfacePixel(x, y, locked, format, bitsPerPixel_, a, r2, g2, b2);
        }
    }
    host->UnlockTexture(texture, 0);
    return 0;
}

// Copies the top level into an RGBA picture, top row first, and hands it to the host to write. The
// surface is unlocked before the write, so the file work does not hold the lock. Returns 0 whether
// or not anything was written.
HRESULT Texture::SaveAsBitmap(const char* fileName) {
    if (!d3dTexture_ || !fileName) return 0;
    TextureHost* host = GetTextureHost();
    LockedSurface locked;
    if (FAILED(host->LockTexture(d3dTexture_, 0, nullptr, &locked))) return 0;
    TextureImage image;
    image.width = static_cast<int>(surfaceWidth_);
    image.height = static_cast<int>(surfaceHeight_);
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            BYTE a, r, g, b;
            ReadSurfacePixel(x, y, locked, static_cast<int>(surfaceFormat_), bitsPerPixel_, &a, &r, &g, &b);
            uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;  // the alpha is dropped
        }
    }
    host->UnlockTexture(d3dTexture_, 0);
    host->SaveImage(fileName, image);
    return 0;
}
