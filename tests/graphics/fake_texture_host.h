// An in-memory stand-in for the device and the files, for texture tests: textures are plain byte levels
// (with a pitch wider than a row, so row addressing is exercised), images and files live in maps, and every
// call the textures make can be counted or made to fail.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/texture_host.h"

// Kept in a namespace of their own: other graphics tests have fakes of similar names.
namespace texture_fakes {

// One mip level: its size, its row pitch in bytes and pitch times height bytes of storage.
struct FakeDeviceLevel {
    UINT width = 0, height = 0;
    int pitch = 0;
    std::vector<uint8_t> bytes;
};

// A device texture's format, its bytes per texel and its levels from largest to smallest.
struct FakeDeviceTexture {
    uint32_t format = 0;
    int bytesPerTexel = 4;
    std::vector<FakeDeviceLevel> levels;
};

// Installs itself as the texture host for its lifetime and owns every device texture it creates
// until that texture is released or the host is destroyed.
class FakeTextureHost : public TextureHost {
public:
    FakeTextureHost() { SetTextureHost(this); }
    ~FakeTextureHost() override {
        // Every operation unlocks what it locked.
        EXPECT_EQ(locked_.size(), 0u);
        SetTextureHost(nullptr);
        // Textures the test never released are freed here.
        for (FakeDeviceTexture* t : live_) delete t;
    }

    // Device texture pointers are addresses of FakeDeviceTexture records.
    static FakeDeviceTexture* Of(IDirect3DTexture8* t) { return reinterpret_cast<FakeDeviceTexture*>(t); }

    bool HasDevice() override { return device; }
    TextureDeviceCaps GetCaps() override { return caps; }
    // Only formats in the formats list are supported.
    HRESULT CheckDeviceFormat(uint32_t format, DWORD) override {
        return std::find(formats.begin(), formats.end(), format) != formats.end() ? 0 : E_FAIL;
    }
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD, uint32_t format, uint32_t,
                          IDirect3DTexture8** out) override {
        // Counted even when creation is made to fail.
        ++createCalls;
        if (failCreate) return E_FAIL;
        auto* t = new FakeDeviceTexture;
        t->format = format;
        // R8G8B8 takes 3 bytes, A8R8G8B8 and X8R8G8B8 take 4, and every other format takes 2.
        t->bytesPerTexel =
            format == kTexFmtR8G8B8 ? 3 : (format == kTexFmtA8R8G8B8 || format == kTexFmtX8R8G8B8 ? 4 : 2);
        UINT w = width, h = height;
        // A count of 0 asks for the whole chain, halving each side but never below 1 until 1 x 1:
        // 4 x 2 gives 4 x 2, 2 x 1 and 1 x 1. A nonzero count stops at that many levels or at 1 x
        // 1, whichever comes first.
        for (UINT i = 0; levels == 0 || i < levels; ++i) {
            FakeDeviceLevel level;
            level.width = w;
            level.height = h;
            // Rows are 8 bytes longer than their texels, so code that assumes pitch equals width
            // times bytes per texel reads the wrong texels.
            level.pitch = static_cast<int>(w) * t->bytesPerTexel + 8;
            level.bytes.assign(static_cast<size_t>(level.pitch) * h, 0);
            t->levels.push_back(std::move(level));
            if (w == 1 && h == 1) break;
            w = std::max(1u, w / 2);
            h = std::max(1u, h / 2);
        }
        live_.insert(t);
        *out = reinterpret_cast<IDirect3DTexture8*>(t);
        return 0;
    }
    HRESULT LockTexture(IDirect3DTexture8* texture, UINT level, const RECT* rect,
                        LockedSurface* out) override {
        ++lockCalls;
        FakeDeviceTexture* t = Of(texture);
        // Fails when locking is switched off, the level does not exist or that level is still
        // locked.
        if (failLock || level >= t->levels.size() || locked_.count({t, level})) return E_FAIL;
        FakeDeviceLevel& l = t->levels[level];
        // A rectangle must lie inside the level and be non-empty, or the lock fails.
        if (rect && (rect->left < 0 || rect->top < 0 || rect->right > static_cast<LONG>(l.width) ||
                     rect->bottom > static_cast<LONG>(l.height) || rect->left >= rect->right ||
                     rect->top >= rect->bottom)) {
            return E_FAIL;
        }
        // bits points at the rectangle's top-left texel: left 2, top 1 on a 4-wide 32-bit level
        // (pitch 24) gives offset 24 + 8 = 32.
        size_t offset = rect ? static_cast<size_t>(rect->top) * l.pitch +
                                   static_cast<size_t>(rect->left) * t->bytesPerTexel
                             : 0;
        out->bits = l.bytes.data() + offset;
        out->pitch = l.pitch;
        locked_.insert({t, level});
        // Records the locked area, which is the whole level when no rectangle was given.
        lastLock = rect ? *rect : RECT{0, 0, static_cast<LONG>(l.width), static_cast<LONG>(l.height)};
        return 0;
    }
    HRESULT UnlockTexture(IDirect3DTexture8* texture, UINT level) override {
        // Unlocking a level that is not locked fails.
        return locked_.erase({Of(texture), level}) ? 0 : E_FAIL;
    }
    HRESULT GetLevelDesc(IDirect3DTexture8* texture, UINT level, TextureLevelDesc* out) override {
        FakeDeviceTexture* t = Of(texture);
        if (level >= t->levels.size()) return E_FAIL;
        *out = TextureLevelDesc{t->format, t->levels[level].width, t->levels[level].height};
        return 0;
    }
    UINT GetLevelCount(IDirect3DTexture8* texture) override {
        return static_cast<UINT>(Of(texture)->levels.size());
    }
    void ReleaseTexture(IDirect3DTexture8* texture) override {
        FakeDeviceTexture* t = Of(texture);
        live_.erase(t);
        // Drops any locks the texture still held, so the destructor's check does not count them.
        for (auto it = locked_.begin(); it != locked_.end();)
            it = it->first == t ? locked_.erase(it) : std::next(it);
        delete t;
    }

    // The key defaults to r 255, g 0, b 255.
    void GetColorKey(BYTE* r, BYTE* g, BYTE* b) override { *r = keyR, *g = keyG, *b = keyB; }
    int GetAppState() override { return appState; }
    // Each call is counted and its name logged; unknown names give no image.
    std::optional<TextureImage> LoadImage(const std::string& name) override {
        ++loadImageCalls;
        loadedNames.push_back(name);
        auto it = images.find(name);
        if (it == images.end()) return std::nullopt;
        return it->second;
    }
    bool ReadFile(const std::string& name, std::vector<uint8_t>* bytes) override {
        ++readFileCalls;
        auto it = files.find(name);
        if (it == files.end()) return false;
        *bytes = it->second;
        return true;
    }
    bool FileExists(const std::string& name) override {
        ++fileExistsCalls;
        // A name exists if it is in either map.
        return images.count(name) || files.count(name);
    }
    HRESULT SaveImage(const std::string& name, const TextureImage& image) override {
        // Overwrites any earlier save under the same name.
        saved[name] = image;
        return 0;
    }

    size_t LiveTextures() const { return live_.size(); }
    size_t LockedLevels() const { return locked_.size(); }

    // Texel (x, y) of a level as a 32-, 24- (R, G, B bytes as 0x00RRGGBB) or 16-bit value.
    static uint32_t Texel(IDirect3DTexture8* texture, int x, int y, UINT level = 0) {
        FakeDeviceTexture* t = Of(texture);
        const FakeDeviceLevel& l = t->levels[level];
        const uint8_t* p =
            l.bytes.data() + static_cast<size_t>(y) * l.pitch + static_cast<size_t>(x) * t->bytesPerTexel;
        if (t->bytesPerTexel == 4) {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        // A 24-bit texel reads its first byte as the highest.
        if (t->bytesPerTexel == 3) return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    // Writes level 0 only, in the same layouts that Texel reads.
    static void SetTexel(IDirect3DTexture8* texture, int x, int y, uint32_t value) {
        FakeDeviceTexture* t = Of(texture);
        FakeDeviceLevel& l = t->levels[0];
        uint8_t* p =
            l.bytes.data() + static_cast<size_t>(y) * l.pitch + static_cast<size_t>(x) * t->bytesPerTexel;
        if (t->bytesPerTexel == 4)
            std::memcpy(p, &value, 4);
        else if (t->bytesPerTexel == 3)
            p[0] = static_cast<uint8_t>(value >> 16), p[1] = static_cast<uint8_t>(value >> 8),
            p[2] = static_cast<uint8_t>(value);
        else
            std::memcpy(p, &value, 2);
    }

    bool device = true;
    bool failCreate = false;
    bool failLock = false;
    // Caps start with kTexCapsNonPow2Conditional and two limits of 2048.
    TextureDeviceCaps caps{kTexCapsNonPow2Conditional, 2048, 2048};
    // All formats whose size CreateTexture knows are accepted; removing an entry makes
    // CheckDeviceFormat fail for it.
    std::vector<uint32_t> formats{kTexFmtA8R8G8B8, kTexFmtA4R4G4B4, kTexFmtA1R5G5B5, kTexFmtA8R3G3B2,
                                  kTexFmtX8R8G8B8, kTexFmtX1R5G5B5, kTexFmtX4R4G4B4, kTexFmtR8G8B8};
    BYTE keyR = 255, keyG = 0, keyB = 255;
    int appState = 0;
    std::map<std::string, TextureImage> images;
    std::map<std::string, std::vector<uint8_t>> files;
    std::map<std::string, TextureImage> saved;
    std::vector<std::string> loadedNames;
    int createCalls = 0, lockCalls = 0, loadImageCalls = 0, readFileCalls = 0, fileExistsCalls = 0;
    RECT lastLock;

private:
    // Device textures created and not yet released.
    std::set<FakeDeviceTexture*> live_;
    // (texture, level) pairs locked and not yet unlocked.
    std::set<std::pair<FakeDeviceTexture*, UINT>> locked_;
};

// Channels default to black, fully opaque.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A picture of one colour; alphaValid marks it as carrying alpha.
inline TextureImage SolidImage(int width, int height, Rgba colour, bool alphaValid = false) {
    // Pixels are stored four bytes each, in R, G, B, A order, row after row.
    const uint8_t r = colour.r, g = colour.g, b = colour.b, a = colour.a;
    TextureImage image;
    image.width = width;
    image.height = height;
    image.alphaValid = alphaValid;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r, image.rgba[i + 1] = g, image.rgba[i + 2] = b, image.rgba[i + 3] = a;
    }
    return image;
}

inline void SetImagePixel(TextureImage& image, int x, int y, Rgba colour) {
    // Pixel (x, y) starts at byte (y x width + x) x 4, the layout SolidImage fills.
    uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
}

}  // namespace texture_fakes

using texture_fakes::FakeTextureHost;
using texture_fakes::Rgba;
using texture_fakes::SetImagePixel;
using texture_fakes::SolidImage;
