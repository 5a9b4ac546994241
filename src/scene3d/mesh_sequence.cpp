/*
 * Keeps the key meshes of a sequence, each owned through a unique pointer, and forwards box,
 * intersection, radius, draw and device calls to the mesh chosen by key index or by time. Each
 * forwarder turns a missing key into a null, zero or E_FAIL result. Adding a mesh reruns the
 * majority votes, so the draw mode and unlit flag agree across all meshes. It then reapplies the
 * stored material so the new mesh is coloured too. Material colours are sampled along the
 * sequence, with mesh i taking time i / (n - 1).
 */
#include "scene3d/mesh_sequence.h"

#include "scene3d/key_select.h"
#include "scene3d/material_manager.h"
#include "base/services.h"

int MeshSequence::Clear() {
    // Resetting material_ to -1 means the next SetMaterial with any other index recolours every
    // mesh. The unique pointers destroy the meshes.
    material_ = -1;
    meshes_.clear();
    return 0;
}

Mesh* MeshSequence::GetKey(int index) const {
    // A negative key means no mesh; otherwise the key is used directly as a slot in meshes_.
    int k = KeyByIndex(index, meshes_.size());
    return k < 0 ? nullptr : meshes_[k].get();
}

Mesh* MeshSequence::GetKeyAtTime(float t) const {
    int k = KeyAtTime(t, meshes_.size());
    return k < 0 ? nullptr : meshes_[k].get();
}

int MeshSequence::Add(Mesh* mesh) {
    if (!mesh) return -1;
    // The vector's unique pointer takes ownership of the raw pointer.
    meshes_.emplace_back(mesh);
    ChooseDrawMode();
    ChooseUnlit();
    int32_t material = material_;
    // SetMaterial returns early when the index is unchanged, so material_ is cleared first to
    // force the colours onto every mesh, the new one included. With material 3 stored,
    // SetMaterial(3) recolours all meshes. With -1 stored, nothing is recoloured.
    material_ = -1;
    SetMaterial(material);
    return GetCount() - 1;
}

const BoxCorners* MeshSequence::GetBoxAtTime(float t) const {
    const Mesh* m = GetKeyAtTime(t);
    return m ? m->GetBox() : nullptr;
}
const BoxCorners* MeshSequence::GetBoxKey(int index) const {
    const Mesh* m = GetKey(index);
    return m ? m->GetBox() : nullptr;
}
const BoxCorners* MeshSequence::ComputeBoxKey(int index) {
    Mesh* m = GetKey(index);
    return m ? m->ComputeBox() : nullptr;
}

int MeshSequence::IntersectSegmentAtTime(const D3DXVECTOR3* a, const D3DXVECTOR3* b, float t,
                                         float* tOut) const {
    const Mesh* m = GetKeyAtTime(t);
    return m ? m->IntersectSegment(a, b, tOut) : 0;
}
int MeshSequence::IntersectSegmentKey(const D3DXVECTOR3* a, const D3DXVECTOR3* b, int index,
                                      float* tOut) const {
    const Mesh* m = GetKey(index);
    return m ? m->IntersectSegment(a, b, tOut) : 0;
}

float MeshSequence::GetRadiusKey(int index, const D3DXMATRIX& matrix) const {
    const Mesh* m = GetKey(index);
    return m ? m->GetRadius(matrix) : 0.0f;
}
float MeshSequence::GetRadiusAtTime(float t, const D3DXMATRIX& matrix) const {
    const Mesh* m = GetKeyAtTime(t);
    return m ? m->GetRadius(matrix) : 0.0f;
}

HRESULT MeshSequence::DrawKey(int index, uint32_t context, SceneDevice* device) {
    Mesh* m = GetKey(index);
    return m ? m->Draw(context, device) : E_FAIL;
}
HRESULT MeshSequence::DrawAtTime(float t, uint32_t context, SceneDevice* device) {
    Mesh* m = GetKeyAtTime(t);
    return m ? m->Draw(context, device) : E_FAIL;
}

HRESULT MeshSequence::InitDeviceObjects() {
    // Each mesh's result is ignored; the sequence reports 0.
    for (auto& m : meshes_) m->InitDeviceObjects();
    return 0;
}
HRESULT MeshSequence::InvalidateDeviceObjects() {
    for (auto& m : meshes_) m->InvalidateDeviceObjects();
    return 0;
}
HRESULT MeshSequence::RestoreDeviceObjects() {
    for (auto& m : meshes_) m->RestoreDeviceObjects();
    return 0;
}

int MeshSequence::SetDrawMode(int32_t mode) {
    for (auto& m : meshes_) m->SetDrawMode(mode);
    return GetCount();
}

int MeshSequence::SetUnlit(int32_t flag) {
    for (auto& m : meshes_) m->SetUnlit(flag);
    return GetCount();
}

// Counts modes 0 and 1, and any other value as 2. A strict majority of 0 or 1 wins; everything
// else, ties included, goes to 2. With two meshes in mode 0 and two in mode 1, all four are set to
// 2.
int32_t MeshSequence::ChooseDrawMode() {
    int c0 = 0, c1 = 0, c2 = 0;
    for (auto& m : meshes_) {
        int32_t mode = m->GetDrawMode();
        (mode == 0 ? c0 : mode == 1 ? c1 : c2)++;
    }
    if (c0 > c1 && c0 > c2) {
        // Meshes are rewritten only when at least one of them differs from the winner.
        if (c1 > 0 || c2 > 0) SetDrawMode(0);
        return 0;
    }
    if (c1 > c0 && c1 > c2) {
        if (c0 > 0 || c2 > 0) SetDrawMode(1);
        return 1;
    }
    if (c0 > 0 || c1 > 0) SetDrawMode(2);
    return 2;
}

int32_t MeshSequence::ChooseUnlit() {
    int unlit = 0, lit = 0;
    for (auto& m : meshes_) (m->IsUnlit() ? unlit : lit)++;
    // A tie between unlit and lit meshes resolves to lit (0).
    if (unlit > lit) {
        if (lit > 0) SetUnlit(1);
        return 1;
    }
    if (unlit > 0) SetUnlit(0);
    return 0;
}

void MeshSequence::SetMaterial(int32_t index) {
    if (index == material_) return;
    material_ = index;
    const MaterialManager* materials = GetServices().materials;
    MaterialManager fallback;
    // When the services hold no material manager, a default-constructed one is queried in its
    // place.
    if (!materials) materials = &fallback;
    // Spreads the meshes over times 0 to 1. Five meshes give d = 4 and times 0, 0.25, 0.5, 0.75
    // and 1. A single mesh uses d = 1 and time 0, which avoids a division by zero.
    float d = meshes_.size() >= 2 ? static_cast<float>(meshes_.size() - 1) : 1.0f;
    for (size_t i = 0; i < meshes_.size(); ++i) {
        float t = static_cast<float>(i) / d;
        meshes_[i]->SetDiffuseColor(materials->GetDiffuseColorAtTime(index, t));
        meshes_[i]->SetSpecularColor(materials->GetSpecularColorAtTime(index, t));
    }
}
