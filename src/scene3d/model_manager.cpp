/*
 * Loads model files into frame trees and keeps their roots in a frame list, where a model's index
 * is its handle. Load reads the bytes through the file service, LoadFromBytes parses them into a
 * new root, and AddModel computes that root's bounds before the list takes it. Render and update
 * calls look the root up by index and forward to it, returning E_FAIL for an unknown index; the
 * untimed calls are the timed ones at time 0. MeshesEqual compares mesh arrays with tolerances,
 * and the model reader uses it to decide whether a key mesh can share the previous key's buffers.
 */
#include "scene3d/model_manager.h"

#include <cmath>
#include <vector>

#include "base/file_source.h"
#include "base/services.h"
#include "scene3d/frame.h"
#include "scene3d/model_reader.h"

namespace {

// The limit on the Euclidean distance between two vectors. For example, (0, 0, 0) and (0.0005,
// 0.0005, 0.0005) are about 0.00087 apart and count as close.
constexpr float kVectorTolerance = 0.001f;
// The limit on the difference between two single texture-coordinate floats.
constexpr float kTexCoordTolerance = 0.00001f;

bool VectorsClose(const std::vector<D3DXVECTOR3>& a, const std::vector<D3DXVECTOR3>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        D3DXVECTOR3 d = a[i] - b[i];
        // The test is written as !(x <= limit) so that a NaN component makes the arrays differ.
        if (!(D3DXVec3Length(&d) <= kVectorTolerance)) return false;
    }
    return true;
}

bool FloatsClose(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(std::fabs(a[i] - b[i]) <= kTexCoordTolerance)) return false;
    return true;
}

}  // namespace

int ModelManager::Load(const char* fileName) {
    FileSource* files = GetServices().files;
    std::vector<uint8_t> bytes;
    // Returns -1 for a null name, a missing file service, or a file that cannot be read.
    if (!fileName || !files || !files->ReadFileIfPresent(fileName, &bytes)) return -1;
    return LoadFromBytes(fileName, bytes.data(), bytes.size());
}

int ModelManager::LoadFromBytes(const char* fileName, const uint8_t* data, size_t size) {
    auto* root = new Frame(fileName);
    ModelReader reader(data, size, root);
    // Read's outcome is not checked, so whatever it parsed before stopping becomes a model.
    reader.Read();
    return AddModel(root);
}

int ModelManager::AddModel(Frame* root) {
    if (!root) return -1;
    // Bounds are computed before the list takes the root, so a stored model always has them.
    root->ComputeBounds();
    return models_.Add(root);
}

int ModelManager::Clear() {
    return models_.Clear();
}

HRESULT ModelManager::InitDeviceObjects() {
    return models_.InitDeviceObjects();
}
HRESULT ModelManager::InvalidateDeviceObjects() {
    return models_.InvalidateDeviceObjects();
}
HRESULT ModelManager::RestoreDeviceObjects() {
    return models_.RestoreDeviceObjects();
}

HRESULT ModelManager::RenderBlended(int model, uint32_t context, SceneDevice* device,
                                    const D3DXMATRIX* parent, float blend, int pass, int twoSided) {
    // The untimed blended render is the timed one at time 0.
    return RenderAtTimeBlended(model, 0.0f, context, device, parent, blend, pass, twoSided);
}
HRESULT ModelManager::Render(int model, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                             int pass, int twoSided) {
    return RenderAtTime(model, 0.0f, context, device, parent, pass, twoSided);
}
HRESULT ModelManager::RenderAtTimeBlended(int model, float t, uint32_t context, SceneDevice* device,
                                          const D3DXMATRIX* parent, float blend, int pass, int twoSided) {
    Frame* root = GetModel(model);
    return root ? root->RenderAtTimeBlended(t, context, device, parent, blend, pass, twoSided) : E_FAIL;
}
HRESULT ModelManager::RenderKeyBlended(int model, int key, uint32_t context, SceneDevice* device,
                                       const D3DXMATRIX* parent, float blend, int pass, int twoSided) {
    Frame* root = GetModel(model);
    return root ? root->RenderKeyBlended(key, context, device, parent, blend, pass, twoSided) : E_FAIL;
}
HRESULT ModelManager::RenderAtTime(int model, float t, uint32_t context, SceneDevice* device,
                                   const D3DXMATRIX* parent, int pass, int twoSided) {
    Frame* root = GetModel(model);
    return root ? root->RenderAtTime(t, context, device, parent, pass, twoSided) : E_FAIL;
}
HRESULT ModelManager::RenderKey(int model, int key, uint32_t context, SceneDevice* device,
                                const D3DXMATRIX* parent, int pass, int twoSided) {
    Frame* root = GetModel(model);
    return root ? root->RenderKey(key, context, device, parent, pass, twoSided) : E_FAIL;
}
HRESULT ModelManager::Update(int model, uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent) {
    return UpdateAtTime(model, 0.0f, contextA, contextB, parent);
}
HRESULT ModelManager::UpdateAtTime(int model, float t, uint32_t contextA, uint32_t contextB,
                                   const D3DXMATRIX* parent) {
    Frame* root = GetModel(model);
    return root ? root->UpdateAtTime(t, contextA, contextB, parent) : E_FAIL;
}
HRESULT ModelManager::UpdateKey(int model, int key, uint32_t contextA, uint32_t contextB,
                                const D3DXMATRIX* parent) {
    Frame* root = GetModel(model);
    return root ? root->UpdateKey(key, contextA, contextB, parent) : E_FAIL;
}

int ModelManager::MeshesEqual(const Mesh* a, const Mesh* b) {
    // A null on either side, both null included, counts as unequal.
    if (!a || !b) return 0;
    // Vector and float arrays are compared within tolerance, but corner indices and texture
    // indices must match exactly. The checks short-circuit at the first array that differs.
    bool equal =
        VectorsClose(a->positions, b->positions) && VectorsClose(a->vertexNormals, b->vertexNormals) &&
        VectorsClose(a->faceNormals, b->faceNormals) && FloatsClose(a->vertexTexCoords, b->vertexTexCoords) &&
        FloatsClose(a->texCoordPool, b->texCoordPool) && a->corners == b->corners &&
        a->cornerTexIndices == b->cornerTexIndices;
    return equal ? 1 : 0;
}
