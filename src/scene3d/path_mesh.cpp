/*
 * A polyline mesh. Its positions are written into a temporary vertex buffer, one vertex per point,
 * and drawn as a line strip of n − 1 segments. CreateVertexBuffer takes a slot once.
 * FillVertexBuffer sets counts and layout on it, then writes each vertex as position, then normal
 * or colour, then texture coordinates. Draw streams that buffer between BeginUnlit and EndUnlit.
 * The path length is summed over the segments once and cached, and GetPoint walks the segments to
 * find the point at a fraction of it.
 */
#include "scene3d/path_mesh.h"

#include <cstring>

#include "base/services.h"
#include "platform/gfx/d3d_resources.h"
#include "render/buffer_managers.h"
#include "scene3d/scene_device.h"

namespace {

constexpr int32_t kPathKind = 1;

float Distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    D3DXVECTOR3 d = b - a;
    return D3DXVec3Length(&d);
}

void PutBytes(uint8_t*& out, const void* p, size_t n) {
    std::memcpy(out, p, n);
    out += n;
}

}  // namespace

PathMesh::PathMesh(MeshColorCallback colorCallback) : Mesh(colorCallback) {
    drawMode_ = static_cast<int32_t>(MeshDrawMode::kLineList);
    unlit_ = 0;
    pathKind_ = kPathKind;
}

HRESULT PathMesh::CreateVertexBuffer() {
    VertexBufferManager* manager = GetServices().vertexBuffers;
    // At most one slot is ever taken: once vertexSlot_ is set, further calls return without
    // effect, as they do when there is no manager.
    if (vertexSlot_ != -1 || !manager) return 0;
    drawMode_ = static_cast<int32_t>(MeshDrawMode::kLineList);
    size_t n = positions.size();
    // A path with no points gets no buffer. The count must also fit the int the manager takes.
    if (n < 1 || n > INT32_MAX) return 0;
    vertexSlot_ = manager->AddTemporary(static_cast<int>(n), static_cast<int>(Layout()), 1, -1, nullptr);
    ownsVertexBuffer_ = 1;
    return 0;
}

HRESULT PathMesh::FillVertexBuffer() {
    VertexBuffer* vb = GetVertexBuffer();
    if (!vb) return 0;
    drawMode_ = static_cast<int32_t>(MeshDrawMode::kLineList);
    size_t n = positions.size();
    if (n > INT32_MAX) return E_FAIL;
    // A strip of n points has n − 1 segments. For example, 5 points give 4 lines, while a single
    // point gives 0, so Draw then draws nothing.
    vb->SetPrimitiveCount(n > 0 ? static_cast<int>(n) - 1 : 0);
    vb->SetVertexCount(static_cast<int>(n));
    vb->SetLayout(static_cast<int>(Layout()));
    if (!vb->IsCreated()) return 0;
    IDirect3DVertexBuffer8* d3d = vb->GetD3DBuffer();
    BYTE* data = nullptr;
    // Nothing is written when the D3D buffer holds fewer bytes than n vertices at the buffer's
    // stride, or when the lock fails.
    if (d3d->Length() < uint64_t{n} * vb->GetStride() || FAILED(d3d->Lock(0, 0, &data, 0))) return E_FAIL;
    uint8_t* out = data;
    std::vector<uint32_t> colors;
    for (size_t i = 0; i < n; ++i) {
        const D3DXVECTOR3& p = positions[i];
        PutBytes(out, &p.x, 4), PutBytes(out, &p.y, 4), PutBytes(out, &p.z, 4);
        if (Layout() == MeshVertexLayout::kLit) {
            D3DXVECTOR3 normal;
            // No normal: (0, 0, 0); a too-short one: the direction of the point from the origin.
            if (i < vertexNormals.size()) {
                normal = vertexNormals[i];
                if (!(D3DXVec3Length(&normal) > 0.00001f)) Vec3Normalize(&normal, &p);
            }
            PutBytes(out, &normal.x, 4), PutBytes(out, &normal.y, 4), PutBytes(out, &normal.z, 4);
        } else if (!colorCallback_) {
            PutBytes(out, &diffuse_, 4);
        } else {
            // Points at the same position share one colour. The earliest earlier point with an
            // equal position is found and its colour reused, so the callback runs once per
            // distinct position.
            size_t j = 0;
            while (j < i && !(positions[j] == p)) ++j;
            colors.push_back(j < i ? colors[j] : colorCallback_());
            PutBytes(out, &colors.back(), 4);
        }
        float u = 0, v = 0;
        // Texture coordinates are stored as u, v pairs per vertex. A vertex past the end of the
        // array gets (0, 0).
        if (2 * i + 1 < vertexTexCoords.size()) u = vertexTexCoords[2 * i], v = vertexTexCoords[2 * i + 1];
        PutBytes(out, &u, 4), PutBytes(out, &v, 4);
    }
    d3d->Unlock();
    return 0;
}

HRESULT PathMesh::Draw(uint32_t /*context*/, SceneDevice* device) {
    if (!device) return E_FAIL;
    VertexBuffer* vb = StreamVertexBuffer(device);
    if (!vb) return 0;
    DWORD lighting = BeginUnlit(device);
    // Drawing happens only while the mode is still a line list and there is at least one segment.
    if (drawMode_ == static_cast<int32_t>(MeshDrawMode::kLineList) && vb->GetPrimitiveCount() > 0)
        device->DrawPrimitive(D3DPT_LINESTRIP, 0, static_cast<UINT>(vb->GetPrimitiveCount()));
    EndUnlit(device, lighting);
    return 0;
}

void PathMesh::ComputeLength() {
    length_ = 0.0f;
    // Example: the points (0,0,0), (3,0,0), (3,4,0) give 3 + 4 = 7.
    for (size_t i = 1; i < positions.size(); ++i) length_ += Distance(positions[i - 1], positions[i]);
    // From here on, GetLength returns the cached sum. Changing positions afterwards has no effect
    // on it until ComputeLength runs again.
    lengthKnown_ = 1;
}

float PathMesh::GetLength() {
    if (!lengthKnown_) ComputeLength();
    return length_;
}

D3DXVECTOR3* PathMesh::GetPoint(D3DXVECTOR3* out, float s) {
    if (!out) return out;
    const size_t n = positions.size();
    // With fewer than two points there is no segment to walk. s at or below 0, or NaN, gives the
    // first point, and s of 1 or more gives the last.
    if (n < 2) {
        *out = D3DXVECTOR3(0, 0, 0);
    } else if (!(s > 0.0f)) {
        *out = positions[0];
    } else if (s >= 1.0f) {
        *out = positions[n - 1];
    } else {
        // Example on the path above with s = 0.5: remaining is 3.5. The first segment (3) is
        // passed, leaving 0.5 on the second, so the result is (3, 0.5, 0).
        float remaining = GetLength() * s;
        // Rounding may use up every segment: the path then ends at its last point.
        *out = positions[n - 1];
        for (size_t i = 0; i + 1 < n; ++i) {
            float len = Distance(positions[i], positions[i + 1]);
            if (remaining <= len) {
                // A zero-length segment yields its start point, so len is never used as a divisor
                // when it is 0.
                D3DXVECTOR3 d = positions[i + 1] - positions[i];
                *out = len <= 0.0f ? positions[i]
                                   : positions[i] + D3DXVECTOR3(d.x * remaining / len, d.y * remaining / len,
                                                                d.z * remaining / len);
                break;
            }
            remaining -= len;
        }
    }
    return out;
}
