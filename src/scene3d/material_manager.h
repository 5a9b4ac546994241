// The application's list of materials, addressed by index. Every lookup with an index that names no material
// falls back on the default material.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scene3d/material.h"

class MaterialManager {
public:
    MaterialManager() = default;
    virtual ~MaterialManager() { Clear(); }
    MaterialManager(const MaterialManager&) = delete;
    MaterialManager& operator=(const MaterialManager&) = delete;

    // Creates a material for the texture name (or none); returns its index.
    int Add(const char* textureName);
    Material* GetMaterial(int index) const;
    int GetCount() const { return static_cast<int>(materials_.size()); }

    HRESULT Apply(int index, float t, SceneDevice* device) const;
    HRESULT ApplyKey(int index, int key, SceneDevice* device) const;
    HRESULT ApplyBlended(int index, float t, SceneDevice* device, float blend) const;
    HRESULT ApplyKeyBlended(int index, int key, SceneDevice* device, float blend) const;
    // No texture on stage 0 and the default material; E_FAIL in every case.
    static HRESULT ApplyNone(SceneDevice* device);

    // The material's key (null for a material without keys); the default material for a bad index.
    const D3DMATERIAL8* GetKey(int index, int key) const;
    const D3DMATERIAL8* GetKeyAtTime(int index, float t) const;

    uint32_t GetDiffuseColorAtTime(int index, float t) const;
    uint32_t GetDiffuseColorKey(int index, int key) const;
    uint32_t GetSpecularColorAtTime(int index, float t) const;
    uint32_t GetSpecularColorKey(int index, int key) const;

    // 0, or E_FAIL for an index that names no material.
    HRESULT SetOverride(int index, const D3DMATERIAL8* material);
    // The old override value; -1 for a bad index.
    int32_t SwapAnimTextureOverride(int index, int32_t value);
    int32_t SwapTextureOverride(int index, int32_t value);

    int Clear();

private:
    std::vector<std::unique_ptr<Material>> materials_;
};
