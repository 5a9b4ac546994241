// One key mesh of a frame: the geometry of a model part at one key, kept in seven arrays, drawn through a
// vertex and an index buffer held in the application's buffer managers (the mesh keeps only their slots,
// which several meshes may share), and asked for its box, its radius and the segment test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3dmath.h"
#include "platform/gfx/d3d_types.h"
#include "scene3d/scene_defaults.h"

class IndexBuffer;
class SceneDevice;
class VertexBuffer;

// Gives the diffuse colour of each vertex written in the unlit layout.
using MeshColorCallback = uint32_t (*)();

enum class MeshDrawMode : int32_t {
    kLineList = 0,         // the three edges of every triangle, indexed
    kTriangleList = 1,     // one vertex per corner, no index buffer
    kIndexedTriangles = 2  // one vertex per position, indexed
};

enum class MeshVertexLayout : int32_t {
    kLit = 0,   // position, normal, u, v (the buffers' layout 0)
    kUnlit = 1  // position, diffuse colour, u, v (layout 1)
};

class Mesh {
public:
    explicit Mesh(MeshColorCallback colorCallback);
    virtual ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    virtual HRESULT InitDeviceObjects();
    virtual HRESULT InvalidateDeviceObjects();
    virtual HRESULT RestoreDeviceObjects();
    virtual HRESULT Draw(uint32_t context, SceneDevice* device);
    virtual HRESULT Reset();
    virtual HRESULT CompleteArrays();
    virtual HRESULT CreateVertexBuffer();
    virtual HRESULT FillVertexBuffer();
    virtual HRESULT CreateIndexBuffer();
    virtual HRESULT FillIndexBuffer();
    // 1 when the segment touches the mesh as a closed solid; the fraction from b towards a goes to tOut.
    virtual int IntersectSegment(const D3DXVECTOR3* a, const D3DXVECTOR3* b, float* tOut) const;
    virtual float GetRadius(const D3DXMATRIX& matrix) const;
    virtual const BoxCorners* ComputeBox();
    virtual const BoxCorners* GetBox() const { return &box_; }

    void SetDrawMode(int32_t mode);
    void SetUnlit(int32_t flag);
    void SetDiffuseColor(uint32_t argb);
    void SetSpecularColor(uint32_t argb);
    int32_t GetDrawMode() const { return drawMode_; }
    int32_t IsUnlit() const { return unlit_; }
    int32_t GetPathKind() const { return pathKind_; }
    uint32_t GetDiffuseColor() const { return diffuse_; }
    uint32_t GetSpecularColor() const { return specular_; }

    int32_t GetVertexBufferSlot() const { return vertexSlot_; }
    int32_t GetIndexBufferSlot() const { return indexSlot_; }
    void SetVertexBufferSlot(int32_t slot) { vertexSlot_ = slot; }
    void SetIndexBufferSlot(int32_t slot) { indexSlot_ = slot; }
    int32_t OwnsVertexBuffer() const { return ownsVertexBuffer_; }
    int32_t OwnsIndexBuffer() const { return ownsIndexBuffer_; }
    void SetOwnsVertexBuffer(int32_t flag) { ownsVertexBuffer_ = flag; }
    void SetOwnsIndexBuffer(int32_t flag) { ownsIndexBuffer_ = flag; }

    // The seven arrays, filled by the model reader.
    std::vector<D3DXVECTOR3> positions;
    std::vector<D3DXVECTOR3> vertexNormals;
    std::vector<float> vertexTexCoords;  // u, v of vertex i at 2i and 2i + 1
    std::vector<int32_t> corners;        // vertex indices, three per triangle
    std::vector<D3DXVECTOR3> faceNormals;
    std::vector<float> texCoordPool;        // pair k at 2k and 2k + 1
    std::vector<int32_t> cornerTexIndices;  // one pool pair per corner

protected:
    VertexBuffer* GetVertexBuffer() const;
    IndexBuffer* GetIndexBuffer() const;
    MeshVertexLayout Layout() const { return unlit_ ? MeshVertexLayout::kUnlit : MeshVertexLayout::kLit; }
    // The vertex buffer with its device buffer made and filled; null when it cannot be made.
    VertexBuffer* ReadyVertexBuffer();
    // The ready vertex buffer, set as the device's stream 0 with its vertex layout; null when it cannot be
    // made.
    VertexBuffer* StreamVertexBuffer(SceneDevice* device);
    // Remembers and clears the lighting state for an unlit mesh, and puts it back.
    DWORD BeginUnlit(SceneDevice* device) const;
    void EndUnlit(SceneDevice* device, DWORD saved) const;
    uint32_t UnlitColor() const;

    MeshColorCallback colorCallback_;
    int32_t ownsVertexBuffer_ = 0;
    int32_t ownsIndexBuffer_ = 0;
    int32_t vertexSlot_ = -1;
    int32_t indexSlot_ = -1;
    int32_t drawMode_ = static_cast<int32_t>(MeshDrawMode::kIndexedTriangles);
    int32_t unlit_ = 0;
    uint32_t diffuse_;
    uint32_t specular_;
    int32_t pathKind_ = 0;
    BoxCorners box_;

private:
    IndexBuffer* ReadyIndexBuffer();
    HRESULT FillTriangleListVertices(uint8_t* out, UINT stride);
    HRESULT FillPositionVertices(uint8_t* out, UINT stride);
    int SplitVerticesByTexCoords();
};
