// What animated textures and the cursor need of the rest of the program: the application's file access and
// its texture manager (registration of part textures, lookups by index and the few texture operations the
// frame queries call). The application installs its own host, which forwards to GameApp and its
// TextureManager; until one is installed the default host has no files and no textures, so every animated
// texture comes out empty and every lookup answers null. Tests install a host of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

class Texture;
class IDirect3DTexture8;

class AnimTextureHost {
public:
    virtual ~AnimTextureHost() = default;

    // ---- Files (the resource archive first, then the program folder) ----
    // The whole file; false when it does not open.
    virtual bool ReadFile(const char* /*name*/, std::vector<uint8_t>* /*bytes*/) { return false; }

    // ---- Texture manager ----
    // A plain texture loaded from the named file, at the image's own size (TextureManager::AddTexture with
    // no separate file name, useFile 1, width and height 0, no fill callback, no render target).
    virtual int32_t AddTexture(const char* /*name*/, int32_t /*preload*/, int32_t /*stateTag*/,
                               int32_t /*pow2*/, int32_t /*nearest*/) {
        return -1;
    }
    // TextureManager::AddMipMapTexture / AddMipMapAlphaTexture with no separate file name, width and height
    // 0 and no fill callback.
    virtual int32_t AddMipMapTexture(const char* /*name*/, int32_t /*mipLevels*/, int32_t /*preload*/,
                                     int32_t /*stateTag*/, int32_t /*nearest*/) {
        return -1;
    }
    virtual int32_t AddMipMapAlphaTexture(const char* /*name*/, int32_t /*mipLevels*/, int32_t /*preload*/,
                                          int32_t /*stateTag*/, int32_t /*nearest*/) {
        return -1;
    }
    // TextureManager::GetTexture: null for an index that names no texture.
    virtual Texture* GetTexture(int32_t /*index*/) { return nullptr; }
    // TextureManager::GetD3DTexture: loads on first use; null for a bad index or a failed load.
    virtual IDirect3DTexture8* GetD3DTexture(int32_t /*index*/) { return nullptr; }

    // ---- Texture operations ----
    virtual bool IsOpaqueAt(Texture* /*texture*/, int32_t /*x*/, int32_t /*y*/) { return false; }
    // bounds: left, top, right, bottom, or null.
    virtual bool HitTest(Texture* /*texture*/, float /*x*/, float /*y*/, float /*radius*/,
                         const int32_t* /*bounds*/) {
        return false;
    }
    virtual HRESULT EnsureLoaded(Texture* /*texture*/) { return 0; }
    virtual HRESULT Release(Texture* /*texture*/) { return 0; }
    virtual bool IsLoaded(Texture* /*texture*/) { return false; }
    // The size of the device texture (the surface description's Width and Height).
    virtual int32_t GetTextureWidth(Texture* /*texture*/) { return 0; }
    virtual int32_t GetTextureHeight(Texture* /*texture*/) { return 0; }

private:
    // The one SetAnimTextureHost installed; null while the default answers.
    static AnimTextureHost* installed_;
    friend AnimTextureHost* GetAnimTextureHost();
    friend void SetAnimTextureHost(AnimTextureHost* host);
};

// The installed host; never null. SetAnimTextureHost(nullptr) goes back to the default host.
AnimTextureHost* GetAnimTextureHost();
void SetAnimTextureHost(AnimTextureHost* host);
