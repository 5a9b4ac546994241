/*
 * Gives a texture object its device texture from one of three sources: a "_fast" cache of raw
 * 0xAARRGGBB pixels, an image file, or a blank surface of the requested size. Load picks the best
 * format the device accepts and derives the key pixel for it. SizeTexture then chooses the surface
 * size and the scaled flags, and the texel-fill functions convert pixels into the locked level.
 * After creation, RefillSurfaceDesc replaces format and size with what the device actually made.
 * The fill callback runs after blank and image-file loads that did not fail, but never after a
 * cache load.
 */
#include "graphics/texture.h"

#include <cstdio>

#include "graphics/texel_fill.h"
#include "platform/byte_io.h"

namespace {

// The formats a texture may take, best first; R5G6B5 when the device accepts none of them.
constexpr uint32_t kTextureFormatOrder[] = {kTexFmtA8R8G8B8, kTexFmtA4R4G4B4, kTexFmtA1R5G5B5,
                                            kTexFmtA8R3G3B2, kTexFmtX8R8G8B8, kTexFmtX1R5G5B5,
                                            kTexFmtX4R4G4B4, kTexFmtR8G8B8};

}  // namespace

// Shared by every unnamed texture; ResetUnknownTextureCounter sets it back to zero.
int Texture::unknownCounter_ = 0;

void ResetUnknownTextureCounter() {
    Texture::unknownCounter_ = 0;
}

// The surface size starts as the requested size, so a blank texture asked for at zero width or
// height never loads.
Texture::Texture(const char* name, int32_t preload, int32_t stateTag, const char* fileName, int32_t useFile,
                 int32_t width, int32_t height, TextureFillCallback fillCallback, int32_t pow2,
                 int32_t renderTarget, int32_t /*ignored*/, int32_t nearest)
    : renderTarget_(renderTarget),
      pow2_(pow2),
      imageWidth_(width),
      imageHeight_(height),
      nearest_(nearest),
      stateTag_(stateTag),
      preload_(preload),
      surfaceWidth_(static_cast<UINT>(width)),
      surfaceHeight_(static_cast<UINT>(height)),
      fillCallback_(fillCallback) {
    if (name) {
        name_ = name;
    } else {
        char generated[100];
        // Pads to three digits, so counter 7 gives "UnknownTexture007"; the counter advances for
        // each unnamed texture.
        std::snprintf(generated, sizeof generated, "UnknownTexture%03i", unknownCounter_++);
        name_ = generated;
    }
    // With useFile the file defaults to the texture's name; without it fileName_ stays empty and
    // Load makes a blank texture.
    if (useFile) fileName_ = fileName ? std::string(fileName) : name_;
}

Texture::~Texture() {
    Texture::Release();
}

HRESULT Texture::SaveFastCache(const char* /*fileName*/) {
    return 0;
}

HRESULT Texture::LoadFastCache(const char* fileName) {
    if (!fileName) return E_FAIL;
    std::vector<uint8_t> bytes;
    // The cache sits beside the image under the image's name plus "_fast"; any read failure sends
    // LoadFile on to the image itself.
    if (!GetTextureHost()->ReadFile(std::string(fileName) + "_fast", &bytes)) return E_FAIL;
    return LoadFastCacheBytes(bytes);
}

HRESULT Texture::LoadFastCacheBytes(const std::vector<uint8_t>& bytes) {
    TextureHost* host = GetTextureHost();
    ByteReader reader(bytes);
    // Layout: image width, image height, two ignored values, then width*height pixels; a 3x2 cache
    // needs 24 pixel bytes after the 16-byte header.
    int32_t width = reader.I32();
    int32_t height = reader.I32();
    reader.I32();  // texture width and height: computed again from the image size
    reader.I32();
    // A cache whose pixels the file cannot hold is not used; the image file is read instead.
    if (reader.Overrun() || width <= 0 || height <= 0 ||
        !reader.CanHold(static_cast<uint64_t>(width) * static_cast<uint64_t>(height), 4)) {
        return E_FAIL;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    ReadPixels(reader, &pixels);

    imageWidth_ = width;
    imageHeight_ = height;
    DWORD usage = renderTarget_ ? kTexUsageRenderTarget : 0;
    uint32_t pool = renderTarget_ ? kTexPoolDefault : kTexPoolManaged;
    // Uses the format and key pixel from Load's ChooseFormat; only size and scaled flags come from
    // the cache.
    SizeTexture(width, height);
    IDirect3DTexture8* created = nullptr;
    HRESULT hr = host->CreateTexture(surfaceWidth_, surfaceHeight_, 1, usage, surfaceFormat_, pool, &created);
    // A call that reports success but yields no texture still fails, as E_FAIL.
    if (FAILED(hr) || !created) return FAILED(hr) ? hr : E_FAIL;
    d3dTexture_ = created;
    TexelTarget target;
    hr = LockLevel(0, surfaceWidth_, surfaceHeight_, &target);
    if (FAILED(hr)) {
        // The texture is dropped on a failed lock, so GetD3DTexture and EnsureLoaded will try the
        // whole load again.
        RefillSurfaceDesc();
        host->ReleaseTexture(d3dTexture_);
        d3dTexture_ = nullptr;
        return hr;
    }
    // At the exact size rows are copied as stored; otherwise pixels are sampled and texels past
    // the picture take the key pixel.
    if (surfaceWidth_ == static_cast<UINT>(width) && surfaceHeight_ == static_cast<UINT>(height)) {
        CopyTexelsFromArgb(target, pixels.data());
    } else {
        FillTexelsFromArgb(target, pixels.data(), width, height, scaledX_ != 0, scaledY_ != 0);
    }
    host->UnlockTexture(d3dTexture_, 0);
    RefillSurfaceDesc();
    return 0;
}

// Carries format, depth and key pixel so the fill functions pack for this level; the whole level
// is locked.
HRESULT Texture::LockLevel(UINT level, UINT width, UINT height, TexelTarget* target) {
    target->width = static_cast<int>(width);
    target->height = static_cast<int>(height);
    target->format = surfaceFormat_;
    target->bitsPerPixel = bitsPerPixel_;
    target->keyPixel = keyPixel_;
    return GetTextureHost()->LockTexture(d3dTexture_, level, nullptr, &target->locked);
}

HRESULT Texture::EnsureLoaded() {
    // Reports success whatever Load returns.
    if (!d3dTexture_) Load();
    return 0;
}

void Texture::ChooseFormat(DWORD usage) {
    TextureHost* host = GetTextureHost();
    uint32_t chosen = kTexFmtR5G6B5;
    // The first accepted format wins; the key pixel is recomputed because its packing depends on
    // depth and format.
    for (uint32_t format : kTextureFormatOrder) {
        if (SUCCEEDED(host->CheckDeviceFormat(format, usage))) {
            chosen = format;
            break;
        }
    }
    surfaceFormat_ = chosen;
    bitsPerPixel_ = BitsPerPixel(static_cast<int>(chosen));
    UpdateColorKey();
}

// Odd sizes grow by one, then round to powers of two unless pow2 is off and the device allows
// non-power sizes at 32 bits. Square-only devices take the larger side; the result is clamped to
// the device maximum and raised to at least 32.
void Texture::SizeTexture(int32_t width, int32_t height) {
    TextureDeviceCaps caps = GetTextureHost()->GetCaps();
    int64_t w = width, h = height;
    if (w % 2 != 0) ++w;
    if (h % 2 != 0) ++h;
    if (pow2_) {
        w = nearest_ ? NearestPowerOfTwo(static_cast<int>(w)) : NextPowerOfTwo(static_cast<int>(w));
        h = nearest_ ? NearestPowerOfTwo(static_cast<int>(h)) : NextPowerOfTwo(static_cast<int>(h));
    } else if (!(caps.textureCaps & kTexCapsNonPow2Conditional) || bitsPerPixel_ != 32) {
        w = NextPowerOfTwo(static_cast<int>(w));
        h = NextPowerOfTwo(static_cast<int>(h));
    }
    if (caps.textureCaps & kTexCapsSquareOnly) w = h = (w > h ? w : h);
    if (w > static_cast<int64_t>(caps.maxTextureWidth)) w = caps.maxTextureWidth;
    if (h > static_cast<int64_t>(caps.maxTextureHeight)) h = caps.maxTextureHeight;
    if (w < 32) w = 32;
    if (h < 32) h = 32;
    surfaceWidth_ = static_cast<UINT>(w);
    surfaceHeight_ = static_cast<UINT>(h);
    // Scaled only when the size changed and either nearest_ is set or the picture is larger than
    // the surface. Example: width 20 on a device allowing non-power sizes stays 20, is raised to
    // 32, and is not scaled, so the picture sits top-left with key pixels beyond. With a maximum
    // of 2048, width 3000 is scaled.
    scaledX_ = (width != w && (nearest_ || width > w)) ? 1 : 0;
    scaledY_ = (height != h && (nearest_ || height > h)) ? 1 : 0;
}

void Texture::RefillSurfaceDesc() {
    TextureLevelDesc desc;
    // Without a texture or a description, the previous values stay.
    if (d3dTexture_ && SUCCEEDED(GetTextureHost()->GetLevelDesc(d3dTexture_, 0, &desc))) {
        surfaceFormat_ = desc.format;
        surfaceWidth_ = desc.width;
        surfaceHeight_ = desc.height;
    }
}

HRESULT Texture::FinishLoad(HRESULT result) {
    // The callback's result replaces a non-negative result; a failure skips it.
    if (result >= 0 && fillCallback_) return fillCallback_(this);
    return result;
}

HRESULT Texture::Load() {
    if (d3dTexture_) Release();
    TextureHost* host = GetTextureHost();
    // Without a device nothing is chosen and the callback does not run.
    if (!host->HasDevice()) return E_FAIL;
    const DWORD usage = renderTarget_ ? kTexUsageRenderTarget : 0;
    const uint32_t pool = renderTarget_ ? kTexPoolDefault : kTexPoolManaged;
    ChooseFormat(usage);
    // Cleared here so a blank load, which SizeTexture may never reach, keeps no stale scaling.
    scaledX_ = scaledY_ = 0;
    return fileName_ ? LoadFile(host, usage, pool) : LoadBlank(host, usage, pool);
}

HRESULT Texture::LoadBlank(TextureHost* host, DWORD usage, uint32_t pool) {
    // Checks the current surface size before SizeTexture recomputes it; the texture is left
    // unfilled for the callback.
    if (surfaceWidth_ == 0 || surfaceHeight_ == 0) return E_FAIL;
    SizeTexture(imageWidth_, imageHeight_);
    IDirect3DTexture8* created = nullptr;
    HRESULT hr = host->CreateTexture(surfaceWidth_, surfaceHeight_, 1, usage, surfaceFormat_, pool, &created);
    if (FAILED(hr) || !created) return FAILED(hr) ? hr : E_FAIL;
    d3dTexture_ = created;
    RefillSurfaceDesc();
    return FinishLoad(0);
}

HRESULT Texture::LoadFile(TextureHost* host, DWORD usage, uint32_t pool) {
    const std::string& file = *fileName_;
    // A file found missing before is looked up again only once it (or its cache) exists.
    if (fileMissing_ && !host->FileExists(file) && !host->FileExists(file + "_fast")) return FinishLoad(0);
    // A usable cache takes precedence and returns without running the callback.
    if (LoadFastCache(file.c_str()) >= 0) {
        fileMissing_ = false;
        return 0;
    }
    std::optional<TextureImage> image = host->LoadImage(file);
    if (!image || !image->IsValid()) {
        // Only a file that is truly absent is marked missing; one that exists but fails to decode
        // is retried on every load.
        fileMissing_ = !host->FileExists(file);
        return FinishLoad(0);
    }
    fileMissing_ = false;
    // A zero requested size takes the image's own.
    if (imageWidth_ == 0) imageWidth_ = image->width;
    if (imageHeight_ == 0) imageHeight_ = image->height;
    SizeTexture(imageWidth_, imageHeight_);

    HRESULT result = 0;
    IDirect3DTexture8* created = nullptr;
    HRESULT hr = host->CreateTexture(surfaceWidth_, surfaceHeight_, 1, usage, surfaceFormat_, pool, &created);
    if (FAILED(hr) || !created) {
        result = FAILED(hr) ? hr : E_FAIL;
    } else {
        d3dTexture_ = created;
        TexelTarget target;
        hr = LockLevel(0, surfaceWidth_, surfaceHeight_, &target);
        if (FAILED(hr)) {
            result = hr;  // the texture stays, unfilled
        } else {
            FillTexelsFromImage(target, *image, scaledX_ != 0, scaledY_ != 0);
            host->UnlockTexture(d3dTexture_, 0);
        }
        RefillSurfaceDesc();
    }
    // The decoded pixels are freed before the callback runs.
    image.reset();
    SaveFastCache(file.c_str());
    return FinishLoad(result);
}

void Texture::ClearComposite() {
    compositeBlits_.clear();
    compositeSource_ = nullptr;
}

HRESULT Texture::Release() {
    // Called with no texture, this only clears the composite state.
    ClearComposite();
    if (d3dTexture_) {
        GetTextureHost()->ReleaseTexture(d3dTexture_);
        d3dTexture_ = nullptr;
    }
    return 0;
}

HRESULT Texture::Reload() {
    // A texture never loaded, or already released, stays unloaded.
    if (!d3dTexture_) return 0;
    Release();
    return Load();
}

IDirect3DTexture8* Texture::GetD3DTexture() {
    // Loads on first use; null when the load fails.
    if (!d3dTexture_) Load();
    return d3dTexture_;
}

HRESULT Texture::UpdateColorKey() {
    BYTE r = 255, g = 0, b = 255;
    GetTextureHost()->GetColorKey(&r, &g, &b);
    // Packed as 0x00BBGGRR, so r=255, g=0, b=255 gives 0xFF00FF; the 255, 0, 255 defaults remain
    // if the host leaves them.
    colorKey_ =
        static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u + static_cast<uint32_t>(b) * 65536u;
    if (bitsPerPixel_ == 32) {
        keyPixel_ = PackARGB(0, r, g, b);
    } else if (bitsPerPixel_ == 24) {
        keyPixel_ = PackRGB(0, r, g, b);
    } else {
        // At 16 bits only the low half is kept, matching the 16-bit texels the fill writes.
        keyPixel_ = PackColor16(0, r, g, b, static_cast<int>(surfaceFormat_)) & 0xFFFFu;
    }
    return 0;
}

HRESULT Texture::Resize(int32_t width, int32_t height) {
    // File textures keep their size; others drop their texture and size the next load from the new
    // values.
    if (fileName_) return 0;
    Release();
    imageWidth_ = width;
    imageHeight_ = height;
    return 0;
}
