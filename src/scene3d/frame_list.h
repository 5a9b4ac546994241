// The owning list of frames that holds a frame's children and the model manager's model roots. It hands every
// tree operation to each frame in list order, which is how frame operations reach the whole tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/d3dmath.h"
#include "platform/types.h"
#include "scene3d/frame_key.h"

// Only pointers to these types appear here, so forward declarations suffice.
class Frame;
class SceneDevice;

// Copying is disabled because the list solely owns its frames; the device, render, update, clear
// and segment operations are virtual.
class FrameList {
public:
    FrameList();
    // The virtual destructor destroys the frames through Clear.
    virtual ~FrameList();
    FrameList(const FrameList&) = delete;
    FrameList& operator=(const FrameList&) = delete;

    // Each forwards to every frame and returns 0.
    virtual HRESULT InitDeviceObjects();
    virtual HRESULT InvalidateDeviceObjects();
    virtual HRESULT RestoreDeviceObjects();
    // RenderBlended and Render are the at-time variants with t = 0.
    virtual HRESULT RenderBlended(uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                                  float blend, int pass, int twoSided);
    virtual HRESULT Render(uint32_t context, SceneDevice* device, const D3DXMATRIX* parent, int pass,
                           int twoSided);
    virtual HRESULT RenderAtTimeBlended(float t, uint32_t context, SceneDevice* device,
                                        const D3DXMATRIX* parent, float blend, int pass, int twoSided);
    virtual HRESULT RenderKeyBlended(int key, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                                     float blend, int pass, int twoSided);
    virtual HRESULT RenderAtTime(float t, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                                 int pass, int twoSided);
    virtual HRESULT RenderKey(int key, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                              int pass, int twoSided);
    // Update is UpdateAtTime with t = 0; the two context values are passed down the tree
    // unchanged.
    virtual HRESULT Update(uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent);
    virtual HRESULT UpdateAtTime(float t, uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent);
    virtual HRESULT UpdateKey(int key, uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent);
    // Destroys every frame and leaves the list empty.
    virtual int Clear();
    // target and start are read and written; push is optional and, when given, keeps the search
    // going after the first correction.
    virtual int RayIntersect(D3DXVECTOR3* target, D3DXVECTOR3* start, float radius, const D3DXMATRIX* parent,
                             float t, D3DXVECTOR3* push);
    // Stops at the first frame in list order that reports a hit.
    virtual int RayHit(const D3DXVECTOR3* a, const D3DXVECTOR3* b, const D3DXMATRIX* parent, float t,
                       float* fraction);

    // The pass handed to each frame's render operation of the same variant.
    HRESULT RenderPass(const FrameRenderPass& pass, const D3DXMATRIX* parent);
    // Calls UpdateAtTime or UpdateKey, whichever the key's kind selects.
    HRESULT UpdatePass(const FrameKey& key, const FrameUpdateContext& context, const D3DXMATRIX* parent);

    int ComputeBounds();
    int FadeMaterial(const FrameKey& key, float f, float r, float g, float b);
    int FadeMaterialKey(int key, float f, float r, float g, float b);
    int FadeMaterialAtTime(float t, float f, float r, float g, float b);
    int ClearMaterialFade();
    int SetMeshDrawMode(int32_t mode);
    int SetMeshUnlit(int32_t flag);
    int SetTagRecursive(uint32_t value);
    // The largest key count of any frame; 0 when empty.
    int GetTotalKeyCount() const;
    float GetRadiusKey(int key, const D3DXMATRIX* parent) const;
    float GetRadiusAtTime(float t, const D3DXMATRIX* parent) const;

    // Each search walks the frames' subtrees in list order and returns the first match, or null.
    Frame* FindChild(const char* name) const;
    Frame* FindChildNamed(std::string_view name) const;
    Frame* FindChildContaining(const char* text) const;
    Frame* FindById(int32_t id) const;
    int FindPositionKey(const char* name, int key, const D3DXMATRIX* parent, D3DXVECTOR3* out) const;
    int FindPositionAtTime(const char* name, float t, const D3DXMATRIX* parent, D3DXVECTOR3* out) const;
    int FindPosition(const char* name, const FrameKey& key, const D3DXMATRIX* parent, D3DXVECTOR3* out) const;
    // Among the frames of the list only (not their subtrees).
    int IndexOf(const char* name) const;

    // Takes ownership; -1 for null.
    int Add(Frame* frame);
    // A non-owning pointer, or null when the index is out of range.
    Frame* Get(int index) const;
    int GetCount() const { return static_cast<int>(frames_.size()); }

private:
    // Sole owner of the frames; the order here is the order every forwarded operation uses.
    std::vector<std::unique_ptr<Frame>> frames_;
};
