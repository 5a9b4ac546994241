// A frame's radii per key and per time sample, and the segment hit test over its subtree.
#include <cmath>

#include "scene3d/frame.h"
#include "scene3d/scene_defaults.h"

namespace {

// Clamps the index into the list, so index -1 reads entry 0 and index 5 of a 3-entry list reads
// entry 2; an empty list yields 0.
float CachedAt(const std::vector<float>& list, int index) {
    if (list.empty()) return 0.0f;
    int last = static_cast<int>(list.size()) - 1;
    return list[index < 0 ? 0 : (index > last ? last : index)];
}

// Entry trunc(size x t), clamped to the list; t itself is not clamped.
float CachedAtTime(const std::vector<float>& list, float t) {
    if (list.empty()) return 0.0f;
    // The product is formed in double; for 4 entries, t = 0.6 gives position 2.4 and entry 2, t =
    // 1.0 gives position 4 and the last entry 3, and any t <= 0 gives entry 0.
    double position = static_cast<double>(list.size()) * t;
    int index = 0;
    if (position >= static_cast<double>(list.size()))
        index = static_cast<int>(list.size()) - 1;
    else if (position > 0.0)
        index = static_cast<int>(position);
    return CachedAt(list, index);
}

}  // namespace

// A negative minimum means no radius has been recorded yet, so the first call sets it; the maximum
// is replaced whenever it is not already larger.
void Frame::RecordRadius(float r) {
    if (minRadius_ < 0.0f || minRadius_ > r) minRadius_ = r;
    if (!(maxRadius_ > r)) maxRadius_ = r;
}

// Appends one key's four values, keeping the four lists index-aligned, and sets boundsGiven_ so
// ComputeBounds keeps these values instead of recomputing them; only the larger of a and c widens
// the recorded range. Always returns 0.
int Frame::AddKeyBounds(float a, float b, float c, float d) {
    keyRadii_.push_back(a);
    keyMeshRadii_.push_back(b);
    keyRadiusSamples_.push_back(c);
    keyMeshRadiusSamples_.push_back(d);
    boundsGiven_ = 1;
    RecordRadius(a > c ? a : c);
    return 0;
}

int Frame::ComputeBounds() {
    const int n = GetTotalKeyCount();
    // With supplied bounds, only each key's mesh box is refreshed; the cached radii stay as given
    // and the children still compute their own.
    if (boundsGiven_) {
        for (int k = 0; k < n; ++k) meshes_.ComputeBoxKey(k);
        return children_.ComputeBounds();
    }
    keyRadii_.clear();
    keyMeshRadii_.clear();
    keyRadiusSamples_.clear();
    keyMeshRadiusSamples_.clear();
    // Resets the range; -1 marks the minimum as unset so the first key's radius sets it.
    minRadius_ = -1.0f;
    maxRadius_ = 0.0f;
    for (int k = 0; k < n; ++k) {
        // Spreads the keys evenly over 0..1: with n = 5, key 2 samples t = 0.5; a single key
        // samples t = 0.
        const float t = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
        meshes_.ComputeBoxKey(k);
        const D3DXMATRIX* local = matrices_.GetKey(k);
        float own = meshes_.GetRadiusKey(k, *local);
        // Meshes and children are measured through this frame's own key matrix, so a cached radius
        // is in the space that matrix maps into, not in world space.
        float children = children_.GetRadiusKey(k, local);
        float r = own > children ? own : children;
        keyRadii_.push_back(r);
        keyMeshRadii_.push_back(own);
        if (minRadius_ < 0.0f || minRadius_ > r) minRadius_ = r;
        if (r > maxRadius_) maxRadius_ = r;
        // The sample at t comes from the time lookup of each track, which can land on a different
        // key than k; it widens the same min/max range.
        const D3DXMATRIX* localAtT = matrices_.GetKeyAtTime(t);
        float ownAtT = meshes_.GetRadiusAtTime(t, *localAtT);
        float childrenAtT = children_.GetRadiusAtTime(t, localAtT);
        float sample = ownAtT > childrenAtT ? ownAtT : childrenAtT;
        keyRadiusSamples_.push_back(sample);
        keyMeshRadiusSamples_.push_back(ownAtT);
        // The minimum is already set by r on this iteration, so the unset check is not needed
        // here.
        if (minRadius_ > sample) minRadius_ = sample;
        if (sample > maxRadius_) maxRadius_ = sample;
    }
    return children_.ComputeBounds();
}

// Always recomputed from the key matrices and never read from the cache; a null parent is treated
// as identity, and the result is the larger of the own-mesh and children radii.
float Frame::GetRadiusKey(int key, const D3DXMATRIX* parent) const {
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, matrices_.GetKey(key), parent ? parent : &SceneIdentityMatrix());
    float own = meshes_.GetRadiusKey(key, m);
    float children = children_.GetRadiusKey(key, &m);
    return own > children ? own : children;
}

float Frame::GetRadiusAtTime(float t, const D3DXMATRIX* parent) const {
    // With supplied bounds, the cached sample is returned and the parent matrix is ignored.
    if (boundsGiven_) return GetKeyRadiusAtTime(t);
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, matrices_.GetKeyAtTime(t), parent ? parent : &SceneIdentityMatrix());
    float own = meshes_.GetRadiusAtTime(t, m);
    float children = children_.GetRadiusAtTime(t, &m);
    return own > children ? own : children;
}

float Frame::GetKeyRadius(int key) const {
    return CachedAt(keyRadii_, key);
}
float Frame::GetKeyMeshRadius(int key) const {
    return CachedAt(keyMeshRadii_, key);
}
float Frame::GetKeyRadiusAtTime(float t) const {
    return CachedAtTime(keyRadiusSamples_, t);
}
float Frame::GetKeyMeshRadiusAtTime(float t) const {
    return CachedAtTime(keyMeshRadiusSamples_, t);
}

int Frame::RayHit(const D3DXVECTOR3* a, const D3DXVECTOR3* b, const D3DXMATRIX* parent, float t,
                  float* fraction) {
    // Any null argument reports no hit and leaves fraction untouched.
    if (!a || !b || !parent) return 0;
    D3DXMATRIX m, inverse;
    D3DXMatrixMultiply(&m, matrices_.GetKeyAtTime(t), parent);
    // A frame without an inverse (a flattened matrix) has no hit of its own; its children are still asked.
    if (D3DXMatrixInverse(&inverse, nullptr, &m)) {
        // The world-space ends are brought into the frame's space so the mesh test runs in mesh
        // coordinates; the mesh test writes fraction when it hits.
        D3DXVECTOR3 localA = TransformPoint(*a, inverse), localB = TransformPoint(*b, inverse);
        if (meshes_.IntersectSegmentAtTime(&localA, &localB, t, fraction)) return 1;
    }
    // Children receive the original world-space ends together with this frame's combined matrix,
    // so each level inverts its own matrix.
    return children_.RayHit(a, b, &m, t, fraction);
}
