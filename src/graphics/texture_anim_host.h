// The animated textures' host over the texture manager: part textures are registered in it and looked up
// by index, and the frame queries reach the Texture operations directly. The application supplies its file
// reader.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics/anim_texture_host.h"

class TextureManager;

class TextureAnimHost : public AnimTextureHost {
public:
    explicit TextureAnimHost(TextureManager* manager) : manager_(manager) {}

    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override;
    int32_t AddTexture(const char* name, int32_t preload, int32_t stateTag, int32_t pow2,
                       int32_t nearest) override;
    int32_t AddMipMapTexture(const char* name, int32_t mipLevels, int32_t preload, int32_t stateTag,
                             int32_t nearest) override;
    int32_t AddMipMapAlphaTexture(const char* name, int32_t mipLevels, int32_t preload, int32_t stateTag,
                                  int32_t nearest) override;
    Texture* GetTexture(int32_t index) override;
    IDirect3DTexture8* GetD3DTexture(int32_t index) override;
    bool IsOpaqueAt(Texture* texture, int32_t x, int32_t y) override;
    bool HitTest(Texture* texture, float x, float y, float radius, const int32_t* bounds) override;
    HRESULT EnsureLoaded(Texture* texture) override;
    HRESULT Release(Texture* texture) override;
    bool IsLoaded(Texture* texture) override;
    int32_t GetTextureWidth(Texture* texture) override;
    int32_t GetTextureHeight(Texture* texture) override;

    // GameApp's whole-file reader (the archive first, then the program folder).
    std::function<bool(const std::string& name, std::vector<uint8_t>* bytes)> readWholeFile;

private:
    TextureManager* manager_;
};
