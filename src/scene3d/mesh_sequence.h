// A frame's key meshes, one per key: picks the mesh of a key index or a time, hands the device, draw and
// query calls to it, keeps the draw mode and the unlit flag of all meshes alike, and bakes the frame's
// material colours into each mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scene3d/mesh.h"

class MeshSequence {
public:
    MeshSequence() = default;
    virtual ~MeshSequence() { Clear(); }
    MeshSequence(const MeshSequence&) = delete;
    MeshSequence& operator=(const MeshSequence&) = delete;

    virtual const BoxCorners* GetBoxAtTime(float t) const;
    virtual const BoxCorners* GetBoxKey(int index) const;
    virtual int IntersectSegmentAtTime(const D3DXVECTOR3* a, const D3DXVECTOR3* b, float t,
                                       float* tOut) const;
    virtual int IntersectSegmentKey(const D3DXVECTOR3* a, const D3DXVECTOR3* b, int index, float* tOut) const;
    virtual HRESULT InitDeviceObjects();
    virtual HRESULT InvalidateDeviceObjects();
    virtual HRESULT RestoreDeviceObjects();
    virtual HRESULT DrawKey(int index, uint32_t context, SceneDevice* device);
    virtual HRESULT DrawAtTime(float t, uint32_t context, SceneDevice* device);
    virtual int Clear();

    int GetCount() const { return static_cast<int>(meshes_.size()); }
    // Takes ownership; -1 for null.
    int Add(Mesh* mesh);
    Mesh* GetKey(int index) const;
    Mesh* GetKeyAtTime(float t) const;

    const BoxCorners* ComputeBoxKey(int index);
    float GetRadiusKey(int index, const D3DXMATRIX& matrix) const;
    float GetRadiusAtTime(float t, const D3DXMATRIX& matrix) const;

    int SetDrawMode(int32_t mode);
    int SetUnlit(int32_t flag);
    int32_t ChooseDrawMode();
    int32_t ChooseUnlit();
    void SetMaterial(int32_t index);
    int32_t GetMaterial() const { return material_; }

private:
    std::vector<std::unique_ptr<Mesh>> meshes_;
    int32_t material_ = -1;
};
