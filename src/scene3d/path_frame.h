// A frame whose key mesh is a path: it answers the points and lengths of its key paths (in the mesh's own
// coordinates).
#pragma once

#include <cstdint>

#include "scene3d/frame.h"

class PathMesh;

class PathFrame : public Frame {
public:
    explicit PathFrame(const char* name);

    // The point at fraction s of the key path's length; (0, 0, 0) without a path. Returns out.
    D3DXVECTOR3* GetPointKey(D3DXVECTOR3* out, int key, float s);
    D3DXVECTOR3* GetPointAtTime(D3DXVECTOR3* out, float t, float s);
    // The key path's length truncated toward zero; 0 without a path.
    uint32_t GetLengthKey(int key);
    uint32_t GetLengthAtTime(float t);

private:
    static PathMesh* AsPath(Mesh* mesh);
    static D3DXVECTOR3* PointOf(Mesh* mesh, D3DXVECTOR3* out, float s);
    static uint32_t LengthOf(Mesh* mesh);
};
