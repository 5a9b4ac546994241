// The registry of the game's textures. Everything registers the textures it needs once, by name, and from
// then on refers to a texture by its index here (-1 for none). Names are filed in buckets keyed by the
// upper-cased first letter of the name; lookups ignore case and go through a hash of the whole name, which
// finds the same first registration in constant time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/name_index.h"
#include "graphics/texture.h"

class IDirect3DTexture8;

struct TextureNameBucket {
    char letter = 0;
    std::vector<int32_t> indexes;

    TextureNameBucket() { indexes.reserve(50); }
    virtual ~TextureNameBucket() = default;
};

// How a texture is registered, for callers that name what they set. Defaults: no preload, no state
// tag, the name itself as the file, read from the file at its own size, filtered.
struct TextureOptions {
    int32_t preload = 0;
    int32_t stateTag = -1;
    const char* fileName = nullptr;
    int32_t useFile = 1;
    int32_t width = 0;
    int32_t height = 0;
    TextureFillCallback fillCallback = nullptr;
    int32_t pow2 = 0;
    int32_t renderTarget = 0;
    int32_t mipLevels = 1;  // mip-mapped alpha textures only
    int32_t nearest = 0;
};

class TextureManager {
public:
    TextureManager();
    virtual ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    int32_t AddTexture(const char* name, int32_t preload, int32_t stateTag, const char* fileName,
                       int32_t useFile, int32_t width, int32_t height, TextureFillCallback fillCallback,
                       int32_t pow2, int32_t renderTarget, int32_t ignored, int32_t nearest);
    int32_t AddMipMapTexture(const char* name, int32_t mipLevels, int32_t preload, int32_t stateTag,
                             const char* fileName, int32_t width, int32_t height,
                             TextureFillCallback fillCallback, int32_t nearest);
    int32_t AddMipMapAlphaTexture(const char* name, int32_t mipLevels, int32_t preload, int32_t stateTag,
                                  const char* fileName, int32_t width, int32_t height,
                                  TextureFillCallback fillCallback, int32_t nearest);

    // The same registrations with their settings named.
    int32_t AddTexture(const char* name, const TextureOptions& options) {
        return AddTexture(name, options.preload, options.stateTag, options.fileName, options.useFile,
                          options.width, options.height, options.fillCallback, options.pow2,
                          options.renderTarget, 0, options.nearest);
    }
    int32_t AddMipMapAlphaTexture(const char* name, const TextureOptions& options) {
        return AddMipMapAlphaTexture(name, options.mipLevels, options.preload, options.stateTag,
                                     options.fileName, options.width, options.height, options.fillCallback,
                                     options.nearest);
    }

    int32_t FindTexture(const char* name) const;
    Texture* GetTexture(int32_t index) const;
    Texture* GetTextureByName(const char* name) const { return GetTexture(FindTexture(name)); }
    IDirect3DTexture8* GetD3DTexture(int32_t index) const;
    IDirect3DTexture8* GetD3DTextureByName(const char* name) const;
    int32_t GetCount() const { return static_cast<int32_t>(textures_.size()); }

    HRESULT InvalidateDeviceObjects();
    HRESULT RestoreDeviceObjects();
    void Clear();
    HRESULT UpdateForAppState();
    HRESULT UpdateColorKeys();

    // The buckets in order of first use (for tests and tools).
    const std::vector<std::unique_ptr<TextureNameBucket>>& GetBuckets() const { return buckets_; }

private:
    int32_t Register(std::unique_ptr<Texture> texture);
    const TextureNameBucket* FindBucket(char letter) const;

    std::vector<std::unique_ptr<Texture>> textures_;
    std::vector<std::unique_ptr<TextureNameBucket>> buckets_;
    NameIndex names_;  // the first index of each name, for look-ups
};
