// The node of the scene graph a 3D model is built from: a named node with a track of local matrices (one per
// key), a sequence of key meshes, a material index and an owned list of child frames. Every operation works
// on the whole subtree, depth first: the frame does its own share, then hands the call to its children in
// list order. Render and update passes compute each frame's world matrix as its key matrix times the parent
// matrix; frames whose name contains "[T]" draw only in render pass 1, all others only in pass 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3dmath.h"
#include "scene3d/frame_key.h"
#include "scene3d/frame_list.h"
#include "scene3d/matrix_track.h"
#include "scene3d/mesh_sequence.h"

enum class FrameType : int32_t {
    kFrame = 0,
    kPathFrame = 1,
    kGroupFrame = 2,
    kCameraFrame = 3,
    kTrackFrame = 4,
    kTrackFrame2 = 5
};

class Frame {
public:
    // A null name takes the next "UnknownFrame%03i".
    explicit Frame(const char* name);
    virtual ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Device objects of the key meshes, then of the children.
    virtual HRESULT InitDeviceObjects();
    virtual HRESULT InvalidateDeviceObjects();
    virtual HRESULT RestoreDeviceObjects();

    // Render passes: 0, or E_FAIL without a device. The parent matrix must be given.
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
    // Update passes: world matrices only; 0.
    virtual HRESULT Update(uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent);
    virtual HRESULT UpdateAtTime(float t, uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent);
    virtual HRESULT UpdateKey(int key, uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent);
    virtual int Clear();
    // 1 when the segment from b towards a hits a key mesh of the subtree (the first in tree order).
    virtual int RayHit(const D3DXVECTOR3* a, const D3DXVECTOR3* b, const D3DXMATRIX* parent, float t,
                       float* fraction);
    // Moves a sphere from start to target against the boxes of the subtree; 1 when a position was corrected.
    virtual int RayIntersect(D3DXVECTOR3* target, D3DXVECTOR3* start, float radius, const D3DXMATRIX* parent,
                             float t, D3DXVECTOR3* push);
    virtual int GetKeyCount() const;

    // The frame's share of a pass (overridden by the group frames) and its update (camera frames).
    virtual HRESULT RenderPass(const FrameRenderPass& pass, const D3DXMATRIX* parent);
    virtual HRESULT UpdatePass(const FrameKey& key, const FrameUpdateContext& context,
                               const D3DXMATRIX* parent);

    void SetName(const char* name);
    // Names from a model file: any bytes, compared byte for byte.
    void SetName(std::string_view name);
    // Null only after Clear.
    const char* GetName() const { return hasName_ ? name_.c_str() : nullptr; }
    int32_t GetId() const { return id_; }
    FrameType GetType() const { return type_; }
    int32_t GetPassFlag() const { return passFlag_; }
    int32_t GetMaterial() const { return material_; }
    Frame* GetParent() const { return parent_; }
    const D3DXMATRIX& GetWorldMatrix() const { return world_; }
    uint32_t GetTag() const { return tag_; }

    // -1 for null, a frame of a loaded model, or a frame that already has a parent; else its index.
    int AddChild(Frame* child);
    Frame* GetChild(int index) const { return children_.Get(index); }
    FrameList& Children() { return children_; }
    const FrameList& Children() const { return children_; }
    MeshSequence& Meshes() { return meshes_; }
    const MeshSequence& Meshes() const { return meshes_; }
    MatrixTrack& Matrices() { return matrices_; }
    const MatrixTrack& Matrices() const { return matrices_; }

    Frame* FindChild(const char* name);
    Frame* FindChildNamed(std::string_view name);
    Frame* FindChildContaining(const char* text);
    Frame* FindById(int32_t id);
    int FindPositionKey(const char* name, int key, const D3DXMATRIX* parent, D3DXVECTOR3* out);
    int FindPositionAtTime(const char* name, float t, const D3DXMATRIX* parent, D3DXVECTOR3* out);
    int FindPosition(const char* name, const FrameKey& key, const D3DXMATRIX* parent, D3DXVECTOR3* out);

    int GetTotalKeyCount() const;
    const D3DXMATRIX* KeyMatrix(const FrameKey& key) const;

    void SetMaterial(int32_t index);
    void SetMeshDrawMode(int32_t mode);
    void SetOwnMeshDrawMode(int32_t mode);
    void SetMeshUnlit(int32_t flag);
    void SetTag(uint32_t value) { tag_ = value; }
    void SetTagRecursive(uint32_t value);

    int FadeMaterialKey(int key, float f, float r, float g, float b);
    int FadeMaterialAtTime(float t, float f, float r, float g, float b);
    int FadeMaterial(const FrameKey& key, float f, float r, float g, float b);
    int ClearMaterialFade();

    // Bounds (radii per key and per time sample, kept or supplied by the model file).
    int ComputeBounds();
    int AddKeyBounds(float a, float b, float c, float d);
    float GetRadiusKey(int key, const D3DXMATRIX* parent) const;
    float GetRadiusAtTime(float t, const D3DXMATRIX* parent) const;
    float GetKeyRadius(int key) const;
    float GetKeyMeshRadius(int key) const;
    float GetKeyRadiusAtTime(float t) const;
    float GetKeyMeshRadiusAtTime(float t) const;
    const BoxCorners* GetBoxKey(int key) const { return meshes_.GetBoxKey(key); }
    const BoxCorners* GetBoxAtTime(float t) const { return meshes_.GetBoxAtTime(t); }
    float GetMinRadius() const { return minRadius_; }
    float GetMaxRadius() const { return maxRadius_; }
    int32_t BoundsGiven() const { return boundsGiven_; }

protected:
    // World matrix = key matrix times the parent matrix; returns the key matrix.
    const D3DXMATRIX* ComputeWorld(const FrameKey& key, const D3DXMATRIX* parent);
    HRESULT RenderOwnAndChildren(const FrameRenderPass& pass);
    void DrawOwn(const FrameRenderPass& pass);
    bool CorrectAgainstBox(const D3DXMATRIX& m, float t, float radius, D3DXVECTOR3* start,
                           D3DXVECTOR3* target) const;

    FrameType type_ = FrameType::kFrame;
    D3DXMATRIX world_;

private:
    void RecordRadius(float r);

    int32_t passFlag_ = 0;
    int32_t material_ = -1;
    std::vector<float> keyRadii_;
    std::vector<float> keyRadiusSamples_;
    std::vector<float> keyMeshRadii_;
    std::vector<float> keyMeshRadiusSamples_;
    MeshSequence meshes_;
    MatrixTrack matrices_;
    FrameList children_;
    std::string name_;
    bool hasName_ = false;
    int32_t id_;
    Frame* parent_ = nullptr;
    float minRadius_ = 0.0f;
    float maxRadius_ = 0.0f;
    uint32_t tag_ = 0;
    int32_t boundsGiven_ = 0;

private:
    // Every frame's id in making order, and the numbers of frames made without a name.
    static int32_t idCounter_;
    static int32_t unknownCounter_;
};
