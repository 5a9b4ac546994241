/*
 * Answers the points and lengths of this frame's key meshes when they are paths. Each public query
 * fetches a key mesh from Meshes(), either by key index or by time, and hands it to a shared
 * helper. The helper accepts the mesh only when its path kind matches the one PathMesh sets.
 * Otherwise a point query gives the origin and a length query gives 0.
 */
#include "scene3d/path_frame.h"

#include "scene3d/path_mesh.h"

namespace {

constexpr int32_t kPathKind = 1;

}  // namespace

PathFrame::PathFrame(const char* name) : Frame(name) {
    type_ = FrameType::kPathFrame;
}

PathMesh* PathFrame::AsPath(Mesh* mesh) {
    // A null mesh, or a mesh of another kind, is never cast. This keeps the static_cast to
    // PathMesh limited to meshes that declare themselves paths.
    if (!mesh || mesh->GetPathKind() != kPathKind) return nullptr;
    return static_cast<PathMesh*>(mesh);
}

D3DXVECTOR3* PathFrame::PointOf(Mesh* mesh, D3DXVECTOR3* out, float s) {
    if (!out) return out;
    if (PathMesh* path = AsPath(mesh)) return path->GetPoint(out, s);
    *out = D3DXVECTOR3(0, 0, 0);
    return out;
}

uint32_t PathFrame::LengthOf(Mesh* mesh) {
    PathMesh* path = AsPath(mesh);
    if (!path) return 0;
    float length = path->GetLength();
    // The float length is truncated toward zero, so 12.9 gives 12. A length of 0 or less, NaN, or
    // 2^32 and above gives 0, which keeps the cast to uint32_t in range.
    return length > 0.0f && length < 4294967296.0f ? static_cast<uint32_t>(length) : 0;
}

D3DXVECTOR3* PathFrame::GetPointKey(D3DXVECTOR3* out, int key, float s) {
    return PointOf(Meshes().GetKey(key), out, s);
}
D3DXVECTOR3* PathFrame::GetPointAtTime(D3DXVECTOR3* out, float t, float s) {
    return PointOf(Meshes().GetKeyAtTime(t), out, s);
}
uint32_t PathFrame::GetLengthKey(int key) {
    return LengthOf(Meshes().GetKey(key));
}
uint32_t PathFrame::GetLengthAtTime(float t) {
    return LengthOf(Meshes().GetKeyAtTime(t));
}
