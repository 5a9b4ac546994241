// The library of loaded 3D models: each model is a tree of frames whose root the manager owns, addressed by
// its index. The manager loads models from model files, computes a model's bounds when it is added, hands
// render and update passes to a model by index, finds frames by name or id across all models, and follows
// the device with the application's other managers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scene3d/frame_list.h"

class Frame;
class Mesh;

class ModelManager {
public:
    ModelManager() = default;
    virtual ~ModelManager() { Clear(); }
    ModelManager(const ModelManager&) = delete;
    ModelManager& operator=(const ModelManager&) = delete;

    // Reads the model file into a new model; its index, or -1 when the file does not exist.
    virtual int Load(const char* fileName);
    virtual HRESULT RenderBlended(int model, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                                  float blend, int pass, int twoSided);
    virtual HRESULT Render(int model, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                           int pass, int twoSided);
    virtual HRESULT RenderAtTimeBlended(int model, float t, uint32_t context, SceneDevice* device,
                                        const D3DXMATRIX* parent, float blend, int pass, int twoSided);
    virtual HRESULT RenderKeyBlended(int model, int key, uint32_t context, SceneDevice* device,
                                     const D3DXMATRIX* parent, float blend, int pass, int twoSided);
    virtual HRESULT RenderAtTime(int model, float t, uint32_t context, SceneDevice* device,
                                 const D3DXMATRIX* parent, int pass, int twoSided);
    virtual HRESULT RenderKey(int model, int key, uint32_t context, SceneDevice* device,
                              const D3DXMATRIX* parent, int pass, int twoSided);
    virtual HRESULT Update(int model, uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent);
    virtual HRESULT UpdateAtTime(int model, float t, uint32_t contextA, uint32_t contextB,
                                 const D3DXMATRIX* parent);
    virtual HRESULT UpdateKey(int model, int key, uint32_t contextA, uint32_t contextB,
                              const D3DXMATRIX* parent);

    // Reads a model file held in memory; the root is named after the file. Adds the model, also a partial
    // one, and returns its index.
    int LoadFromBytes(const char* fileName, const uint8_t* data, size_t size);

    int Clear();
    HRESULT InitDeviceObjects();
    HRESULT InvalidateDeviceObjects();
    HRESULT RestoreDeviceObjects();

    // Computes the root's bounds and appends it; -1 for null.
    int AddModel(Frame* root);
    Frame* GetModel(int index) const { return models_.Get(index); }
    int GetCount() const { return models_.GetCount(); }
    int IndexOf(const char* name) const { return models_.IndexOf(name); }
    Frame* FindFrame(const char* name) const { return models_.FindChild(name); }
    Frame* FindFrameContaining(const char* text) const { return models_.FindChildContaining(text); }
    Frame* FindFrameById(int32_t id) const { return models_.FindById(id); }

    // 1 when both meshes exist and hold the same data (vectors within 0.001, texture coordinates within
    // 1e-5, indices exactly).
    static int MeshesEqual(const Mesh* a, const Mesh* b);

private:
    FrameList models_;
};
