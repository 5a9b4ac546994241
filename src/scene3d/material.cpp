/*
 * Turns a texture name and a list of per-key Direct3D materials into device state. The constructor
 * resolves the name to an animated or a plain texture index. Each Apply variant sets texture stage
 * 0 and then a material, for a time or for a key index. Chosen decides which material reaches the
 * device: the override, the key or the default. The blended variants scale that material before
 * setting it.
 */
#include "scene3d/material.h"

#include <cstring>

#include "base/services.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/texture_manager.h"
#include "scene3d/key_select.h"
#include "scene3d/scene_defaults.h"
#include "scene3d/scene_device.h"

namespace {

constexpr const char* kAlphaTextureTag = "[B]";

// Returns the index already registered under the name, else registers it. Names containing the
// alpha tag get a mipmapped alpha texture and all others a plain one. Without a texture manager
// the result is -1.
int32_t RegisterTexture(TextureManager* textures, const char* name) {
    if (!textures) return -1;
    int32_t found = textures->FindTexture(name);
    if (found != -1) return found;
    if (std::strstr(name, kAlphaTextureTag))
        return textures->AddMipMapAlphaTexture(name, 1, 0, -1, nullptr, 0, 0, nullptr, 0);
    return textures->AddTexture(name, 0, -1, nullptr, 1, 0, 0, nullptr, 1, 0, 0, 0);
}

// Multiplies every channel of all four colours, alpha included, and the power by f. For f = 0.5, a
// diffuse of (1, 0.8, 0.6, 1) becomes (0.5, 0.4, 0.3, 0.5) and a power of 20 becomes 10.
D3DMATERIAL8 Scaled(const D3DMATERIAL8& m, float f) {
    D3DMATERIAL8 out = m;
    for (D3DCOLORVALUE* c : {&out.Diffuse, &out.Ambient, &out.Specular, &out.Emissive}) {
        c->r *= f, c->g *= f, c->b *= f, c->a *= f;
    }
    out.Power *= f;
    return out;
}

}  // namespace

Material::Material(const char* textureName) {
    // With no name, both texture indices stay -1.
    if (!textureName) return;
    const Services& services = GetServices();
    if (services.animations) animTexture_ = services.animations->FindAnimTexture(textureName);
    // A plain texture is looked up only when no animated one was found, which includes the case of
    // no animation manager.
    if (animTexture_ == -1) texture_ = RegisterTexture(services.textures, textureName);
}

int Material::AddKey(D3DMATERIAL8* key) {
    if (key) keys_.emplace_back(key);
    return 0;
}

const D3DMATERIAL8* Material::GetKey(int index) const {
    int k = KeyByIndex(index, keys_.size());
    return k < 0 ? nullptr : keys_[k].get();
}

const D3DMATERIAL8* Material::GetKeyAtTime(float t) const {
    int k = KeyAtTime(t, keys_.size());
    return k < 0 ? nullptr : keys_[k].get();
}

int Material::SetOverride(const D3DMATERIAL8* material) {
    if (!material) {
        override_.reset();
        return 0;
    }
    if (!override_) override_ = std::make_unique<D3DMATERIAL8>();
    *override_ = *material;
    return 0;
}

const D3DMATERIAL8* Material::Chosen(const D3DMATERIAL8* key) const {
    if (override_) return override_.get();
    if (keys_.empty() || !key) return &SceneDefaultMaterial();
    return key;
}

uint32_t Material::GetDiffuseColorAtTime(float t) const {
    return ColorValueToArgb(Chosen(GetKeyAtTime(t))->Diffuse);
}
uint32_t Material::GetDiffuseColorKey(int index) const {
    return ColorValueToArgb(Chosen(GetKey(index))->Diffuse);
}
uint32_t Material::GetSpecularColorAtTime(float t) const {
    return ColorValueToArgb(Chosen(GetKeyAtTime(t))->Specular);
}
uint32_t Material::GetSpecularColorKey(int index) const {
    return ColorValueToArgb(Chosen(GetKey(index))->Specular);
}

float Material::KeyTime(int index) const {
    int n = GetKeyCount();
    // With 5 keys, index 3 gives 3 / 4 = 0.75, and index 9 clamps to 4 and gives 1.0. Key indices
    // thus map onto the same 0 .. 1 range the animated texture is sampled in.
    if (n < 2) return 0.0f;
    int k = KeyByIndex(index, keys_.size());
    return static_cast<float>(k) / static_cast<float>(n - 1);
}

void Material::ApplyTexture(float animTime, SceneDevice* device) const {
    const Services& services = GetServices();
    // Each override wins over its base index while it is 0 or more, and a chosen animated texture
    // takes precedence over any plain one.
    int32_t anim = animTextureOverride_ >= 0 ? animTextureOverride_ : animTexture_;
    IDirect3DTexture8* texture = nullptr;
    if (anim >= 0) {
        if (services.animations) texture = services.animations->GetD3DTextureAtTime(anim, animTime);
    } else {
        int32_t plain = textureOverride_ >= 0 ? textureOverride_ : texture_;
        if (services.textures) texture = services.textures->GetD3DTexture(plain);
    }
    // Stage 0 is set even when no texture was found, with null.
    device->SetTexture(0, texture);
}

HRESULT Material::ApplyMaterial(const D3DMATERIAL8* key, SceneDevice* device, bool blended,
                                float blend) const {
    const D3DMATERIAL8* chosen = Chosen(key);
    // The default material is never scaled, and an unblended call sends the chosen material
    // unchanged; an override is scaled like a key.
    if (!blended || chosen == &SceneDefaultMaterial()) return device->SetMaterial(chosen);
    // Blend is clamped to 0 .. 1, with not-a-number treated as 0.
    if (!(blend >= 0.0f)) blend = 0.0f;
    if (blend > 1.0f) blend = 1.0f;
    D3DMATERIAL8 scaled = Scaled(*chosen, blend);
    return device->SetMaterial(&scaled);
}

HRESULT Material::Apply(float t, SceneDevice* device) const {
    // A null device sets nothing and returns 0.
    if (!device) return 0;
    ApplyTexture(t, device);
    // Apply uses t both for the texture animation and for picking the key, while ApplyKey derives
    // the texture time from the index through KeyTime.
    return ApplyMaterial(GetKeyAtTime(t), device, false, 1.0f);
}

HRESULT Material::ApplyKey(int index, SceneDevice* device) const {
    if (!device) return 0;
    ApplyTexture(KeyTime(index), device);
    return ApplyMaterial(GetKey(index), device, false, 1.0f);
}

HRESULT Material::ApplyBlended(float t, SceneDevice* device, float blend) const {
    if (!device) return 0;
    ApplyTexture(t, device);
    return ApplyMaterial(GetKeyAtTime(t), device, true, blend);
}

HRESULT Material::ApplyKeyBlended(int index, SceneDevice* device, float blend) const {
    if (!device) return 0;
    ApplyTexture(KeyTime(index), device);
    return ApplyMaterial(GetKey(index), device, true, blend);
}
