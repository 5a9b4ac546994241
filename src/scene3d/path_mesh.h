// A mesh that is a polyline: its positions are the points of a path, drawn as a line strip without index
// buffer; it answers the length of the path and the point at a fraction of that length.
#pragma once

#include "scene3d/mesh.h"

class PathMesh : public Mesh {
public:
    explicit PathMesh(MeshColorCallback colorCallback);

    HRESULT Draw(uint32_t context, SceneDevice* device) override;
    HRESULT CompleteArrays() override { return 0; }
    HRESULT CreateVertexBuffer() override;
    HRESULT FillVertexBuffer() override;
    HRESULT CreateIndexBuffer() override { return 0; }
    HRESULT FillIndexBuffer() override { return 0; }

    // Computed on the first request and kept.
    float GetLength();
    void ComputeLength();
    // The point at the fraction s of the length.
    D3DXVECTOR3* GetPoint(D3DXVECTOR3* out, float s);

private:
    int32_t lengthKnown_ = 0;
    float length_ = 0.0f;
};
