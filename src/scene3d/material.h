// What a frame draws its meshes with: one texture (animated or plain, found or registered by name) and one
// Direct3D material per animation key, with an override that replaces the keys while it is set (the frames'
// material fades).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/d3d_types.h"

class SceneDevice;

class Material {
public:
    // Finds the texture by name (animated first, then plain) and registers a plain one when neither knows it.
    explicit Material(const char* textureName);
    virtual ~Material() = default;
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    // Takes ownership; null is ignored. Returns 0.
    int AddKey(D3DMATERIAL8* key);
    const D3DMATERIAL8* GetKey(int index) const;
    const D3DMATERIAL8* GetKeyAtTime(float t) const;
    int GetKeyCount() const { return static_cast<int>(keys_.size()); }

    // Copies the material into the override; null removes it. Returns 0.
    int SetOverride(const D3DMATERIAL8* material);
    const D3DMATERIAL8* GetOverride() const { return override_.get(); }

    uint32_t GetDiffuseColorAtTime(float t) const;
    uint32_t GetDiffuseColorKey(int index) const;
    uint32_t GetSpecularColorAtTime(float t) const;
    uint32_t GetSpecularColorKey(int index) const;

    HRESULT Apply(float t, SceneDevice* device) const;
    HRESULT ApplyKey(int index, SceneDevice* device) const;
    HRESULT ApplyBlended(float t, SceneDevice* device, float blend) const;
    HRESULT ApplyKeyBlended(int index, SceneDevice* device, float blend) const;

    int32_t GetAnimTexture() const { return animTexture_; }
    int32_t GetTexture() const { return texture_; }
    int32_t GetAnimTextureOverride() const { return animTextureOverride_; }
    void SetAnimTextureOverride(int32_t value) { animTextureOverride_ = value; }
    int32_t GetTextureOverride() const { return textureOverride_; }
    void SetTextureOverride(int32_t value) { textureOverride_ = value; }

private:
    // The override, else the default material without keys, else the key chosen.
    const D3DMATERIAL8* Chosen(const D3DMATERIAL8* key) const;
    void ApplyTexture(float animTime, SceneDevice* device) const;
    HRESULT ApplyMaterial(const D3DMATERIAL8* key, SceneDevice* device, bool blended, float blend) const;
    // The animation time of a key index: k / (n - 1), 0 with fewer than two keys.
    float KeyTime(int index) const;

    std::unique_ptr<D3DMATERIAL8> override_;
    std::vector<std::unique_ptr<D3DMATERIAL8>> keys_;
    int32_t animTexture_ = -1;
    int32_t texture_ = -1;
    int32_t animTextureOverride_ = -1;
    int32_t textureOverride_ = -1;
};
