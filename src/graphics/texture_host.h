// What textures need from the rest of the program: the display device (creation, locking and description
// of textures, its capabilities and accepted formats), the application's colour key and state, and file
// access with image decoding. The application installs its own host; until one is installed the default host
// answers "no device", so every load fails cleanly. Tests install a host of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/utility.h"
#include "platform/types.h"

class IDirect3DTexture8;

// Texture format codes, usage, pool and capability bits as the device numbers them.
enum TextureFormatCode : uint32_t {
    kTexFmtR8G8B8 = 20,
    kTexFmtA8R8G8B8 = 21,
    kTexFmtX8R8G8B8 = 22,
    kTexFmtR5G6B5 = 23,
    kTexFmtX1R5G5B5 = 24,
    kTexFmtA1R5G5B5 = 25,
    kTexFmtA4R4G4B4 = 26,
    kTexFmtA8R3G3B2 = 29,
    kTexFmtX4R4G4B4 = 30,
};
constexpr DWORD kTexUsageRenderTarget = 0x1;
constexpr uint32_t kTexPoolDefault = 0;
constexpr uint32_t kTexPoolManaged = 1;
constexpr uint32_t kTexResourceTexture = 3;
constexpr DWORD kTexCapsSquareOnly = 0x20;
constexpr DWORD kTexCapsNonPow2Conditional = 0x100;

// The members of the device's capability record that size a texture.
struct TextureDeviceCaps {
    DWORD textureCaps = 0;
    DWORD maxTextureWidth = 0;
    DWORD maxTextureHeight = 0;
};

// The description of one level of a device texture.
struct TextureLevelDesc {
    uint32_t format = kTexFmtA8R8G8B8;
    UINT width = 0;
    UINT height = 0;
};

// A rectangle in texels, right and bottom exclusive.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// A decoded picture as textures read it: rows top-down, four bytes a pixel (R, G, B, A).
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool alphaValid = false;  // the picture carries alpha (its own channel or its palette's)
    bool indexed = false;     // the picture stores palette indexes

    bool IsValid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    }
    // Pixel (x, y) from the top-left; alpha 255 when the picture has none. No bounds check.
    void Pixel(int x, int y, BYTE* a, BYTE* r, BYTE* g, BYTE* b) const {
        const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
        *r = p[0];
        *g = p[1];
        *b = p[2];
        *a = alphaValid ? p[3] : 255;
    }
};

// A picture as a load takes it: decoded, or its file bytes whose rows a load converts straight into the
// texture without a decoded copy: an uncompressed 24-bit bitmap's, or a PNG's (decoded a row at a time).
struct TexturePicture {
    std::optional<TextureImage> image;
    std::vector<uint8_t> bitmap;  // the bitmap's file bytes while `image` is empty
    std::vector<uint8_t> png;     // the PNG's file bytes while `image` is empty; its header reads

    bool IsValid() const { return image ? image->IsValid() : Width() > 0; }
    int Width() const;
    int Height() const;
    // The decoded picture, decoding held file bytes on first use; null when there is none (or they do not
    // decode).
    const TextureImage* Decoded();
};

class TextureHost {
public:
    virtual ~TextureHost() = default;

    // ---- Device ----
    virtual bool HasDevice() { return false; }
    virtual TextureDeviceCaps GetCaps() { return {}; }
    // 0 when the device accepts textures of this format with this usage.
    virtual HRESULT CheckDeviceFormat(uint32_t /*format*/, DWORD /*usage*/) { return E_FAIL; }
    virtual HRESULT CreateTexture(UINT /*width*/, UINT /*height*/, UINT /*levels*/, DWORD /*usage*/,
                                  uint32_t /*format*/, uint32_t /*pool*/, IDirect3DTexture8** /*out*/) {
        return E_FAIL;
    }
    // Locks a level whole (null rect) or a part of it.
    virtual HRESULT LockTexture(IDirect3DTexture8* /*texture*/, UINT /*level*/, const RECT* /*rect*/,
                                LockedSurface* /*out*/) {
        return E_FAIL;
    }
    virtual HRESULT UnlockTexture(IDirect3DTexture8* /*texture*/, UINT /*level*/) { return E_FAIL; }
    virtual HRESULT GetLevelDesc(IDirect3DTexture8* /*texture*/, UINT /*level*/, TextureLevelDesc* /*out*/) {
        return E_FAIL;
    }
    virtual UINT GetLevelCount(IDirect3DTexture8* /*texture*/) { return 0; }
    // Drops the one reference a texture object holds.
    virtual void ReleaseTexture(IDirect3DTexture8* /*texture*/) {}

    // ---- Application ----
    virtual void GetColorKey(BYTE* r, BYTE* g, BYTE* b) {
        *r = 255;
        *g = 0;
        *b = 255;
    }
    virtual int GetAppState() { return 0; }
    // Decodes an image found by its name (archive first, then the program folder).
    virtual std::optional<TextureImage> LoadImage(const std::string& /*name*/) { return std::nullopt; }
    // The picture LoadImage gives, or an uncompressed 24-bit bitmap's bytes left undecoded.
    virtual std::optional<TexturePicture> LoadPicture(const std::string& name);
    // The whole file; false when it is missing.
    virtual bool ReadFile(const std::string& /*name*/, std::vector<uint8_t>* /*bytes*/) { return false; }
    // A cheap existence check (served from cached folder listings and the archive directory).
    virtual bool FileExists(const std::string& /*name*/) { return false; }
    // Writes a picture; the type follows the name's extension.
    virtual HRESULT SaveImage(const std::string& /*name*/, const TextureImage& /*image*/) { return E_FAIL; }

private:
    // The one SetTextureHost installed; null while the default answers.
    static TextureHost* installed_;
    friend TextureHost* GetTextureHost();
    friend void SetTextureHost(TextureHost* host);
};

// A decoded picture of the image kit as textures read it (the pixels are moved, not copied).
struct Image;
TextureImage TextureImageFromImage(Image&& image);
// Decodes a file's bytes by the type its name gives; nothing when they do not decode.
std::optional<TextureImage> DecodeTextureImage(const std::vector<uint8_t>& bytes, const std::string& name);

// The installed host; never null. SetTextureHost(nullptr) goes back to the default host.
TextureHost* GetTextureHost();
void SetTextureHost(TextureHost* host);
