/*
 * Holds materials by index and forwards every apply, key, colour and override call to the material
 * at that index. An index outside 0 .. count - 1 never reaches a material. Apply calls then clear
 * texture stage 0 and set the default material, key and colour lookups answer with the default
 * material, and setters report failure. Clear destroys all materials at once, after which every
 * earlier index is out of range.
 */
#include "scene3d/material_manager.h"

#include "scene3d/scene_defaults.h"
#include "scene3d/scene_device.h"

// A null name is accepted and gives a material without a texture; the new index equals the
// previous count.
int MaterialManager::Add(const char* textureName) {
    materials_.push_back(std::make_unique<Material>(textureName));
    return GetCount() - 1;
}

Material* MaterialManager::GetMaterial(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return materials_[index].get();
}

HRESULT MaterialManager::ApplyNone(SceneDevice* device) {
    // The state is set, yet the result is E_FAIL, which is what every Apply method returns for an
    // index that names no material.
    if (device) {
        device->SetTexture(0, nullptr);
        device->SetMaterial(&SceneDefaultMaterial());
    }
    return E_FAIL;
}

HRESULT MaterialManager::Apply(int index, float t, SceneDevice* device) const {
    const Material* m = GetMaterial(index);
    return m ? m->Apply(t, device) : ApplyNone(device);
}
HRESULT MaterialManager::ApplyKey(int index, int key, SceneDevice* device) const {
    const Material* m = GetMaterial(index);
    return m ? m->ApplyKey(key, device) : ApplyNone(device);
}
HRESULT MaterialManager::ApplyBlended(int index, float t, SceneDevice* device, float blend) const {
    const Material* m = GetMaterial(index);
    return m ? m->ApplyBlended(t, device, blend) : ApplyNone(device);
}
HRESULT MaterialManager::ApplyKeyBlended(int index, int key, SceneDevice* device, float blend) const {
    const Material* m = GetMaterial(index);
    return m ? m->ApplyKeyBlended(key, device, blend) : ApplyNone(device);
}

const D3DMATERIAL8* MaterialManager::GetKey(int index, int key) const {
    const Material* m = GetMaterial(index);
    // A valid index whose material has no keys gives null here, not the default material.
    return m ? m->GetKey(key) : &SceneDefaultMaterial();
}
const D3DMATERIAL8* MaterialManager::GetKeyAtTime(int index, float t) const {
    const Material* m = GetMaterial(index);
    return m ? m->GetKeyAtTime(t) : &SceneDefaultMaterial();
}

uint32_t MaterialManager::GetDiffuseColorAtTime(int index, float t) const {
    const Material* m = GetMaterial(index);
    return m ? m->GetDiffuseColorAtTime(t) : ColorValueToArgb(SceneDefaultMaterial().Diffuse);
}
uint32_t MaterialManager::GetDiffuseColorKey(int index, int key) const {
    const Material* m = GetMaterial(index);
    return m ? m->GetDiffuseColorKey(key) : ColorValueToArgb(SceneDefaultMaterial().Diffuse);
}
uint32_t MaterialManager::GetSpecularColorAtTime(int index, float t) const {
    const Material* m = GetMaterial(index);
    return m ? m->GetSpecularColorAtTime(t) : ColorValueToArgb(SceneDefaultMaterial().Specular);
}
uint32_t MaterialManager::GetSpecularColorKey(int index, int key) const {
    const Material* m = GetMaterial(index);
    return m ? m->GetSpecularColorKey(key) : ColorValueToArgb(SceneDefaultMaterial().Specular);
}

HRESULT MaterialManager::SetOverride(int index, const D3DMATERIAL8* material) {
    Material* m = GetMaterial(index);
    if (!m) return E_FAIL;
    // The material's own result is not passed on; any valid index returns 0.
    m->SetOverride(material);
    return 0;
}

int32_t MaterialManager::SwapAnimTextureOverride(int index, int32_t value) {
    Material* m = GetMaterial(index);
    if (!m) return -1;
    // Returns the previous value so the caller can put it back. Since -1 is also the unset
    // override, a bad index and an unset override both answer -1.
    int32_t old = m->GetAnimTextureOverride();
    m->SetAnimTextureOverride(value);
    return old;
}

int32_t MaterialManager::SwapTextureOverride(int index, int32_t value) {
    Material* m = GetMaterial(index);
    if (!m) return -1;
    int32_t old = m->GetTextureOverride();
    m->SetTextureOverride(value);
    return old;
}

int MaterialManager::Clear() {
    materials_.clear();
    return 0;
}
