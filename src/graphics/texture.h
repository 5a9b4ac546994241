// A texture of the game: one device texture known by a name, with everything needed to build it again (the
// image file or, for a blank texture, a size; the sizing flags; a fill callback). Creating a Texture loads
// nothing: the device texture is made on first use and can be released and made again at any time, which is
// how textures survive a lost or reset device.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/blit_record.h"
#include "graphics/texture_host.h"
#include "graphics/texture_kind.h"

class IDirect3DTexture8;
class Texture;
struct TexelTarget;

// Draws into a freshly created texture; 0 on success, negative on failure.
using TextureFillCallback = HRESULT (*)(Texture* texture);

class Texture {
public:
    Texture(const char* name, int32_t preload, int32_t stateTag, const char* fileName, int32_t useFile,
            int32_t width, int32_t height, TextureFillCallback fillCallback, int32_t pow2,
            int32_t renderTarget, int32_t ignored, int32_t nearest);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // ---- Loading ----
    virtual HRESULT SaveFastCache(const char* fileName);
    virtual HRESULT LoadFastCache(const char* fileName);
    virtual HRESULT EnsureLoaded();
    virtual HRESULT Load();
    virtual HRESULT Release();
    virtual HRESULT Reload();

    // The held device texture, loading it first when none is held; null when loading failed.
    IDirect3DTexture8* GetD3DTexture();
    HRESULT UpdateColorKey();
    HRESULT Resize(int32_t width, int32_t height);

    // ---- Queries and hit tests ----
    bool IsLoaded() const { return d3dTexture_ != nullptr; }
    int32_t GetWidth() const { return imageWidth_; }
    int32_t GetHeight() const { return imageHeight_; }
    // The size the image takes in the texture: the image size on an unscaled axis, the texture size on a
    // resampled one.
    int32_t GetUsedWidth() const { return scaledX_ ? static_cast<int32_t>(surfaceWidth_) : imageWidth_; }
    int32_t GetUsedHeight() const { return scaledY_ ? static_cast<int32_t>(surfaceHeight_) : imageHeight_; }
    int32_t GetBitsPerPixel() const { return bitsPerPixel_; }
    uint32_t GetColorKey() const { return colorKey_; }
    float PixelToU(int32_t x) const;
    float PixelToV(int32_t y) const;
    bool IsOpaqueAt(int32_t x, int32_t y);
    bool HitTest(float x, float y, float radius, const RECT* bounds);

    // ---- Blits and the deferred composite ----
    HRESULT BlitFrom(int32_t x, int32_t y, Texture* source, RECT* sourceRect, int32_t keyed);
    HRESULT TintBlitFrom(int32_t x, int32_t y, Texture* source, RECT* sourceRect, int32_t keyed,
                         uint32_t tint);
    HRESULT StretchBlitFrom(RECT* destRect, Texture* source, RECT* sourceRect);
    HRESULT StretchCopyFrom(RECT* destRect, Texture* source, RECT* sourceRect, int32_t keyed);
    HRESULT SetCompositeSource(Texture* source);
    HRESULT AddCompositeBlit(int32_t x, int32_t y, const RECT* sourceRect, int32_t keyed);
    HRESULT RunComposite();
    bool HasCompositeSource() const { return compositeSource_ != nullptr; }

    // ---- Fill, recolour and export ----
    HRESULT FillRect(uint32_t colour, RECT* rect, uint8_t alpha);
    HRESULT Recolor(float t, uint8_t red, uint8_t green, uint8_t blue, float saturation, float lightness);
    HRESULT SaveAsBitmap(const char* fileName);

    // ---- Settings ----
    const std::string& GetName() const { return name_; }
    // Null for a blank texture.
    const char* GetFileName() const { return fileName_ ? fileName_->c_str() : nullptr; }
    int32_t GetStateTag() const { return stateTag_; }
    int32_t GetPreload() const { return preload_; }
    // kTexturePlain, kTextureMipMap or kTextureMipMapAlpha.
    int32_t GetKind() const { return kind_; }
    int32_t GetPow2() const { return pow2_; }
    int32_t IsNearest() const { return nearest_; }
    int32_t IsRenderTarget() const { return renderTarget_; }
    bool IsScaledX() const { return scaledX_ != 0; }
    bool IsScaledY() const { return scaledY_ != 0; }
    uint32_t GetKeyPixel() const { return keyPixel_; }
    uint32_t GetFormat() const { return surfaceFormat_; }
    UINT GetTextureWidth() const { return surfaceWidth_; }
    UINT GetTextureHeight() const { return surfaceHeight_; }
    TextureFillCallback GetFillCallback() const { return fillCallback_; }
    size_t GetCompositeBlitCount() const { return compositeBlits_.size(); }

protected:
    // Picks the format (first accepted of the preference order) and sets bits per pixel and the key pixel.
    void ChooseFormat(DWORD usage);
    // Sizes the texture from a width and height by the device's rules and sets the scaled flags.
    void SizeTexture(int32_t width, int32_t height);
    void RefillSurfaceDesc();
    // Locks level `level` of the device texture into `target`, a `width` x `height` level in the texture's
    // format, depth and key pixel; the lock's result.
    HRESULT LockLevel(UINT level, UINT width, UINT height, TexelTarget* target);
    // Runs the fill callback when the result so far is a success.
    HRESULT FinishLoad(HRESULT result);
    // Loads the one-level texture from its "_fast" cache bytes; E_FAIL for a cache that is rejected.
    HRESULT LoadFastCacheBytes(const std::vector<uint8_t>& bytes);
    void ClearComposite();

    int32_t renderTarget_ = 0;
    IDirect3DTexture8* d3dTexture_ = nullptr;
    uint32_t keyPixel_ = 0;
    uint32_t colorKey_ = 0;
    int32_t bitsPerPixel_ = 0;
    int32_t pow2_ = 0;
    Texture* compositeSource_ = nullptr;
    std::vector<std::unique_ptr<BlitRecord>> compositeBlits_;
    int32_t kind_ = kTexturePlain;
    int32_t imageWidth_ = 0;
    int32_t imageHeight_ = 0;
    int32_t scaledX_ = 0;
    int32_t scaledY_ = 0;
    int32_t nearest_ = 0;
    std::string name_;
    std::optional<std::string> fileName_;
    int32_t stateTag_ = 0;
    int32_t preload_ = 0;
    uint32_t surfaceFormat_ = kTexFmtA8R8G8B8;
    UINT surfaceWidth_ = 0;
    UINT surfaceHeight_ = 0;
    TextureFillCallback fillCallback_ = nullptr;
    // The image file was missing at the last load: later loads look it up again only when it exists.
    bool fileMissing_ = false;

private:
    // Load's two ways, after the format is chosen: a blank texture of the given size, or the file's image
    // (through its cache when there is one).
    HRESULT LoadBlank(TextureHost* host, DWORD usage, uint32_t pool);
    HRESULT LoadFile(TextureHost* host, DWORD usage, uint32_t pool);

    // Numbers the textures made without a name.
    static int unknownCounter_;
    friend void ResetUnknownTextureCounter();
};

// Counter behind the "UnknownTexture%03i" names of textures made without a name.
void ResetUnknownTextureCounter();
