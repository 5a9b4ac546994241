/*
 * Manages the device side of a mesh. It reserves vertex and index buffer slots in the
 * application's buffer managers, fills them, and recreates them as the device comes and goes, then
 * draws them in one of three modes. Setters release the device buffers when a change affects what
 * they hold, and the next draw recreates and refills them through ReadyVertexBuffer and
 * ReadyIndexBuffer. Reset forgets the slots, so the next InitDeviceObjects reserves new ones.
 */
#include "scene3d/mesh.h"

#include "render/buffer_managers.h"
#include "base/services.h"
#include "scene3d/scene_device.h"

namespace {

constexpr int32_t kAnyApplicationState = -1;

}  // namespace

Mesh::Mesh(MeshColorCallback colorCallback)
    : colorCallback_(colorCallback),
      diffuse_(ColorValueToArgb(SceneDefaultMaterial().Diffuse)),
      specular_(ColorValueToArgb(SceneDefaultMaterial().Specular)) {
    box_.Reset();
}

Mesh::~Mesh() {
    // Called qualified, so only Mesh's own Reset runs here; it clears the slot numbers without
    // calling the buffer managers.
    Mesh::Reset();
}

HRESULT Mesh::Reset() {
    box_.Reset();
    ownsVertexBuffer_ = ownsIndexBuffer_ = 0;
    vertexSlot_ = indexSlot_ = -1;
    positions.clear();
    vertexNormals.clear();
    vertexTexCoords.clear();
    corners.clear();
    faceNormals.clear();
    texCoordPool.clear();
    cornerTexIndices.clear();
    return 0;
}

VertexBuffer* Mesh::GetVertexBuffer() const {
    VertexBufferManager* manager = GetServices().vertexBuffers;
    return manager ? manager->Get(vertexSlot_) : nullptr;
}

IndexBuffer* Mesh::GetIndexBuffer() const {
    IndexBufferManager* manager = GetServices().indexBuffers;
    return manager ? manager->Get(indexSlot_) : nullptr;
}

HRESULT Mesh::CreateVertexBuffer() {
    VertexBufferManager* manager = GetServices().vertexBuffers;
    if (vertexSlot_ != -1 || !manager) return 0;
    // A triangle list has one vertex per corner and the other modes one per position: with 12
    // corners over 6 positions, the triangle list asks for 12 vertices and the others for 6. Empty
    // arrays or counts beyond INT32_MAX reserve nothing.
    size_t n =
        drawMode_ == static_cast<int32_t>(MeshDrawMode::kTriangleList) ? corners.size() : positions.size();
    if (n < 1 || n > INT32_MAX) return 0;
    vertexSlot_ = manager->AddTemporary(static_cast<int>(n), static_cast<int>(Layout()), 1,
                                        kAnyApplicationState, nullptr);
    ownsVertexBuffer_ = 1;
    return 0;
}

HRESULT Mesh::CreateIndexBuffer() {
    IndexBufferManager* manager = GetServices().indexBuffers;
    if (indexSlot_ != -1 || !manager) return 0;
    uint64_t n = 0;
    if (drawMode_ == static_cast<int32_t>(MeshDrawMode::kIndexedTriangles)) n = corners.size();
    // A line list draws the three edges of each triangle with two indices per edge, which is two
    // per corner, so 4 triangles with 12 corners need 24 indices. A triangle list keeps n at 0 and
    // reserves no index buffer.
    if (drawMode_ == static_cast<int32_t>(MeshDrawMode::kLineList)) n = 2 * uint64_t{corners.size()};
    if (n < 1 || n > INT32_MAX) return 0;
    indexSlot_ = manager->AddTemporary(static_cast<int>(n), 1, 1, kAnyApplicationState, nullptr);
    ownsIndexBuffer_ = 1;
    return 0;
}

HRESULT Mesh::InitDeviceObjects() {
    if (vertexSlot_ == -1) CreateVertexBuffer();
    VertexBuffer* vb = GetVertexBuffer();
    // Only the mesh that reserved a buffer fills it; a slot shared through SetVertexBufferSlot is
    // filled by its owner.
    if (ownsVertexBuffer_ && vb && vb->IsCreated()) FillVertexBuffer();
    if (indexSlot_ == -1) CreateIndexBuffer();
    IndexBuffer* ib = GetIndexBuffer();
    if (ownsIndexBuffer_ && ib && ib->IsCreated()) FillIndexBuffer();
    return 0;
}

HRESULT Mesh::RestoreDeviceObjects() {
    return Mesh::InitDeviceObjects();
}

HRESULT Mesh::InvalidateDeviceObjects() {
    // Only the device buffers are released; slots and ownership stay, so the Ready methods can
    // recreate and refill them on the next draw.
    if (VertexBuffer* vb = GetVertexBuffer()) vb->Release();
    if (IndexBuffer* ib = GetIndexBuffer()) ib->Release();
    return 0;
}

VertexBuffer* Mesh::ReadyVertexBuffer() {
    VertexBuffer* vb = GetVertexBuffer();
    if (!vb) return nullptr;
    if (!vb->IsCreated()) {
        vb->Create();
        FillVertexBuffer();
        // A buffer made with an out-of-date count (0) could not be created: the fill has set the count now.
        if (!vb->IsCreated() && SUCCEEDED(vb->Create())) FillVertexBuffer();
    }
    return vb->IsCreated() ? vb : nullptr;
}

IndexBuffer* Mesh::ReadyIndexBuffer() {
    IndexBuffer* ib = GetIndexBuffer();
    if (!ib) return nullptr;
    if (!ib->IsCreated()) {
        ib->Create();
        FillIndexBuffer();
        if (!ib->IsCreated() && SUCCEEDED(ib->Create())) FillIndexBuffer();
    }
    return ib->IsCreated() ? ib : nullptr;
}

VertexBuffer* Mesh::StreamVertexBuffer(SceneDevice* device) {
    VertexBuffer* vb = ReadyVertexBuffer();
    if (!vb) return nullptr;
    device->SetVertexShader(vb->GetFvf());
    device->SetStreamSource(0, vb->GetD3DBuffer(), vb->GetStride());
    return vb;
}

DWORD Mesh::BeginUnlit(SceneDevice* device) const {
    DWORD saved = 0;
    if (!unlit_) return saved;
    device->GetRenderState(D3DRS_LIGHTING, &saved);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    return saved;
}

void Mesh::EndUnlit(SceneDevice* device, DWORD saved) const {
    if (unlit_) device->SetRenderState(D3DRS_LIGHTING, saved);
}

HRESULT Mesh::Draw(uint32_t /*context*/, SceneDevice* device) {
    if (!device) return E_FAIL;
    VertexBuffer* vb = StreamVertexBuffer(device);
    // A mesh whose vertex buffer cannot be made is skipped and still returns 0; only a null device
    // gives E_FAIL.
    if (!vb) return 0;
    DWORD lighting = BeginUnlit(device);
    auto primitives = static_cast<UINT>(vb->GetPrimitiveCount());
    auto vertices = static_cast<UINT>(vb->GetVertexCount());
    switch (static_cast<MeshDrawMode>(drawMode_)) {
        case MeshDrawMode::kIndexedTriangles:
        case MeshDrawMode::kLineList:
            if (IndexBuffer* ib = ReadyIndexBuffer()) {
                device->SetIndices(ib->GetD3DBuffer(), 0);
                D3DPRIMITIVETYPE type = drawMode_ == static_cast<int32_t>(MeshDrawMode::kLineList)
                                            ? D3DPT_LINELIST
                                            : D3DPT_TRIANGLELIST;
                // Indexed modes draw nothing without a ready index buffer, and the counts come
                // from the vertex buffer's own figures.
                device->DrawIndexedPrimitive(type, 0, vertices, 0, primitives);
            }
            break;
        case MeshDrawMode::kTriangleList:
            device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, primitives);
            break;
        default:
            break;
    }
    EndUnlit(device, lighting);
    return 0;
}

void Mesh::SetDrawMode(int32_t mode) {
    if (mode == drawMode_) return;
    // A mesh with a nonzero path kind is only drawn as a line list. Any other requested mode
    // becomes 0, and the request is dropped when the mode already is 0. For example, with path
    // kind 1 and mode 2, asking for 1 switches to 0.
    if (pathKind_ != 0) {
        if (drawMode_ == 0) return;
        mode = 0;
    }
    drawMode_ = mode;
    InvalidateDeviceObjects();
}

void Mesh::SetUnlit(int32_t flag) {
    if (flag == unlit_) return;
    unlit_ = flag;
    InvalidateDeviceObjects();
}

void Mesh::SetDiffuseColor(uint32_t argb) {
    if (argb == diffuse_) return;
    diffuse_ = argb;
    // The colour lands in the vertex data only for an unlit mesh without a colour callback, so
    // only then are the buffers released.
    if (unlit_ && !colorCallback_) InvalidateDeviceObjects();
}

void Mesh::SetSpecularColor(uint32_t argb) {
    if (argb == specular_) return;
    specular_ = argb;
    if (unlit_ && !colorCallback_) InvalidateDeviceObjects();
}

uint32_t Mesh::UnlitColor() const {
    return colorCallback_ ? colorCallback_() : diffuse_;
}

float Mesh::GetRadius(const D3DXMATRIX& matrix) const {
    // The radius is the largest distance from the origin of any position after the matrix is
    // applied; a mesh without positions gives 0.
    float largest = 0.0f;
    for (const D3DXVECTOR3& p : positions) {
        D3DXVECTOR3 q = TransformPoint(p, matrix);
        float len = D3DXVec3Length(&q);
        if (len > largest) largest = len;
    }
    return largest;
}

const BoxCorners* Mesh::ComputeBox() {
    box_.Reset();
    if (positions.empty()) return &box_;
    D3DXVECTOR3 lo = positions[0], hi = positions[0];
    for (const D3DXVECTOR3& p : positions) {
        // Since lo and hi both start at the first position, a value below lo cannot also be above
        // hi, so the else is enough.
        if (p.x < lo.x)
            lo.x = p.x;
        else if (p.x > hi.x)
            hi.x = p.x;
        if (p.y < lo.y)
            lo.y = p.y;
        else if (p.y > hi.y)
            hi.y = p.y;
        if (p.z < lo.z)
            lo.z = p.z;
        else if (p.z > hi.z)
            hi.z = p.z;
    }
    // Corners 0 to 3 lie on the low y face and 4 to 7 on the high y face. Each face goes round in
    // the (x, z) order (lo, lo), (lo, hi), (hi, hi), (hi, lo).
    D3DXVECTOR3* c = box_.corners;
    c[0] = D3DXVECTOR3(lo.x, lo.y, lo.z);
    c[1] = D3DXVECTOR3(lo.x, lo.y, hi.z);
    c[2] = D3DXVECTOR3(hi.x, lo.y, hi.z);
    c[3] = D3DXVECTOR3(hi.x, lo.y, lo.z);
    c[4] = D3DXVECTOR3(lo.x, hi.y, lo.z);
    c[5] = D3DXVECTOR3(lo.x, hi.y, hi.z);
    c[6] = D3DXVECTOR3(hi.x, hi.y, hi.z);
    c[7] = D3DXVECTOR3(hi.x, hi.y, lo.z);
    return &box_;
}
