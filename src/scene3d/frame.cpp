/*
 * Carries out the scene-graph node's own work and then hands each recursive call to its FrameList
 * of children. Naming sets the pass flag from the "[T]" tag, and AddChild rejects frames that
 * already have a parent or that the model manager knows. Position search multiplies key matrices
 * down the tree. Material fades write overrides through the MaterialManager service, and
 * device-object calls go to the key meshes first.
 */
#include "scene3d/frame.h"

#include <cstdio>
#include <cstring>

#include "scene3d/material_manager.h"
#include "scene3d/model_manager.h"
#include "base/services.h"
#include "scene3d/scene_defaults.h"

namespace {

// A frame whose name contains this tag gets pass flag 1, which also marks it for material fades.
constexpr const char* kSecondPassTag = "[T]";

float Clamp01(float f) {
    // The negated test also turns NaN, not just negatives, into 0.
    if (!(f >= 0.0f)) return 0.0f;
    return f >= 1.0f ? 1.0f : f;
}

void FadeColor(D3DCOLORVALUE* c, float f, float r, float g, float b) {
    // Moves each channel toward the target by the fraction f; red 0.8 toward 0 at f = 0.25 gives
    // 0.6. Alpha is left alone.
    c->r = c->r + (r - c->r) * f;
    c->g = c->g + (g - c->g) * f;
    c->b = c->b + (b - c->b) * f;
}

}  // namespace

int32_t Frame::idCounter_ = 0;
int32_t Frame::unknownCounter_ = 0;

// The id comes from a counter that only grows, so ids are not reused while the program runs.
Frame::Frame(const char* name) : world_(SceneIdentityMatrix()), id_(idCounter_++) {
    SetName(name);
}

Frame::~Frame() {
    Frame::Clear();
}

void Frame::SetName(const char* name) {
    if (name) {
        SetName(std::string_view(name));
        return;
    }
    char buffer[100];
    // The counter is padded to three digits, as in "UnknownFrame007", and simply grows longer past
    // 999.
    std::snprintf(buffer, sizeof buffer, "UnknownFrame%03i", unknownCounter_++);
    SetName(std::string_view(buffer));
}

void Frame::SetName(std::string_view name) {
    name_.assign(name);
    hasName_ = true;
    // Every rename computes the pass flag again.
    passFlag_ = name_.find(kSecondPassTag) != std::string::npos ? 1 : 0;
}

// After Clear, GetName returns null and name searches skip this frame. The matrix track is not
// cleared here.
int Frame::Clear() {
    keyRadii_.clear();
    keyRadiusSamples_.clear();
    keyMeshRadii_.clear();
    keyMeshRadiusSamples_.clear();
    name_.clear();
    hasName_ = false;
    meshes_.Clear();
    children_.Clear();
    return 0;
}

int Frame::AddChild(Frame* child) {
    if (!child || child->parent_) return -1;
    const ModelManager* models = GetServices().models;
    // A frame whose id the model manager finds is rejected.
    if (models && models->FindFrameById(child->id_)) return -1;
    // The parent link is set before the insert, and the index returned by Add is passed back.
    child->parent_ = this;
    return children_.Add(child);
}

Frame* Frame::FindChild(const char* name) {
    return name ? FindChildNamed(name) : nullptr;
}

Frame* Frame::FindChildNamed(std::string_view name) {
    if (name.empty()) return nullptr;
    // The search includes this frame itself, so FindChild can return the frame it was called on.
    if (hasName_ && name_ == name) return this;
    return children_.FindChildNamed(name);
}

Frame* Frame::FindChildContaining(const char* text) {
    if (!text || !*text) return nullptr;
    // This is a substring match, so the first frame in depth-first order whose name holds the text
    // wins.
    if (hasName_ && name_.find(text) != std::string::npos) return this;
    return children_.FindChildContaining(text);
}

Frame* Frame::FindById(int32_t id) {
    if (id == id_) return this;
    return children_.FindById(id);
}

int Frame::FindPositionKey(const char* name, int key, const D3DXMATRIX* parent, D3DXVECTOR3* out) {
    return FindPosition(name, FrameKey::Index(key), parent, out);
}

int Frame::FindPositionAtTime(const char* name, float t, const D3DXMATRIX* parent, D3DXVECTOR3* out) {
    return FindPosition(name, FrameKey::Time(t), parent, out);
}

int Frame::FindPosition(const char* name, const FrameKey& key, const D3DXMATRIX* parent, D3DXVECTOR3* out) {
    if (!name || !*name || !out) return 0;
    // A null parent counts as identity.
    const D3DXMATRIX& p = parent ? *parent : SceneIdentityMatrix();
    D3DXMATRIX m;
    // The key matrix times the parent matrix becomes the parent matrix of the children, so a match
    // deep in the tree gets every ancestor's key transform.
    D3DXMatrixMultiply(&m, KeyMatrix(key), &p);
    if (hasName_ && name_ == name) {
        *out = TransformPoint(SceneOrigin(), m);
        return 1;
    }
    return children_.FindPosition(name, key, &m, out);
}

const D3DXMATRIX* Frame::KeyMatrix(const FrameKey& key) const {
    return key.atTime ? matrices_.GetKeyAtTime(key.t) : matrices_.GetKey(key.index);
}

int Frame::GetKeyCount() const {
    int meshes = meshes_.GetCount(), matrices = matrices_.GetCount();
    // The larger track sets the count; 3 key meshes and 10 matrices give 10 keys.
    return meshes > matrices ? meshes : matrices;
}

int Frame::GetTotalKeyCount() const {
    int own = GetKeyCount(), children = children_.GetTotalKeyCount();
    // For a subtree, the count is the largest count of the frame and its children, not their sum.
    return own > children ? own : children;
}

void Frame::SetMaterial(int32_t index) {
    // A negative index leaves the frame's own material unchanged but is still passed to its
    // meshes.
    if (index >= 0) material_ = index;
    meshes_.SetMaterial(index);
}

void Frame::SetMeshDrawMode(int32_t mode) {
    meshes_.SetDrawMode(mode);
    children_.SetMeshDrawMode(mode);
}

// Unlike SetMeshDrawMode, this one leaves the children alone.
void Frame::SetOwnMeshDrawMode(int32_t mode) {
    meshes_.SetDrawMode(mode);
}

void Frame::SetMeshUnlit(int32_t flag) {
    meshes_.SetUnlit(flag);
    children_.SetMeshUnlit(flag);
}

void Frame::SetTagRecursive(uint32_t value) {
    tag_ = value;
    children_.SetTagRecursive(value);
}

HRESULT Frame::InitDeviceObjects() {
    meshes_.InitDeviceObjects();
    return children_.InitDeviceObjects();
}

HRESULT Frame::InvalidateDeviceObjects() {
    meshes_.InvalidateDeviceObjects();
    return children_.InvalidateDeviceObjects();
}

HRESULT Frame::RestoreDeviceObjects() {
    meshes_.RestoreDeviceObjects();
    return children_.RestoreDeviceObjects();
}

int Frame::FadeMaterialKey(int key, float f, float r, float g, float b) {
    return FadeMaterial(FrameKey::Index(key), f, r, g, b);
}

int Frame::FadeMaterialAtTime(float t, float f, float r, float g, float b) {
    return FadeMaterial(FrameKey::Time(t), f, r, g, b);
}

int Frame::FadeMaterial(const FrameKey& key, float f, float r, float g, float b) {
    f = Clamp01(f);
    MaterialManager* materials = GetServices().materials;
    // Only "[T]" frames whose material the manager knows are faded; all others just pass the call
    // on.
    if (passFlag_ == 1 && materials && materials->GetMaterial(material_)) {
        const D3DMATERIAL8* source =
            key.atTime ? materials->GetKeyAtTime(material_, key.t) : materials->GetKey(material_, key.index);
        // With no keyed material, the fade starts from the scene default material.
        D3DMATERIAL8 m = source ? *source : SceneDefaultMaterial();
        for (D3DCOLORVALUE* c : {&m.Diffuse, &m.Ambient, &m.Specular, &m.Emissive}) FadeColor(c, f, r, g, b);
        // The override replaces the material for the frame's material index; each fade starts
        // again from the keyed source, not from the last override.
        materials->SetOverride(material_, &m);
    }
    return children_.FadeMaterial(key, f, r, g, b);
}

int Frame::ClearMaterialFade() {
    MaterialManager* materials = GetServices().materials;
    // A null override puts the keyed material back.
    if (passFlag_ == 1 && materials) materials->SetOverride(material_, nullptr);
    return children_.ClearMaterialFade();
}
