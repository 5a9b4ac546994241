// Writing a mesh's arrays into its vertex and index buffers.
#include <cstring>

#include "platform/gfx/d3d_resources.h"
#include "render/index_buffer.h"
#include "render/vertex_buffer.h"
#include "scene3d/mesh.h"

namespace {

void PutFloats(uint8_t*& out, std::initializer_list<float> values) {
    for (float v : values) {
        std::memcpy(out, &v, 4);
        out += 4;
    }
}

void PutColor(uint8_t*& out, uint32_t argb) {
    std::memcpy(out, &argb, 4);
    out += 4;
}

// Pair k of a float array of pairs, (0, 0) when the index is negative or the pair is not all there.
void PairAt(const std::vector<float>& pairs, int64_t k, float* u, float* v) {
    *u = *v = 0.0f;
    if (k < 0) return;
    uint64_t first = 2 * static_cast<uint64_t>(k);
    if (first + 1 < pairs.size()) *u = pairs[first], *v = pairs[first + 1];
}

// Locks the whole buffer when it holds at least `needed` bytes.
template <class Buffer>
uint8_t* LockAll(Buffer* buffer, uint64_t needed) {
    if (!buffer || buffer->Length() < needed) return nullptr;
    BYTE* data = nullptr;
    if (FAILED(buffer->Lock(0, 0, &data, 0))) return nullptr;
    return data;
}

}  // namespace

// Stores the primitive count, vertex count and layout on the buffer object first, and only then,
// if the device buffer exists, locks it and writes the vertices. A missing or not-yet-created
// buffer returns 0, but the created-check comes after the counts are stored, so those counts are
// already set.
HRESULT Mesh::FillVertexBuffer() {
    VertexBuffer* vb = GetVertexBuffer();
    if (!vb) return 0;
    // In triangle-list mode each corner gets its own vertex, so face normals and per-corner
    // texture coordinates can differ between triangles. The other modes write one vertex per
    // position and draw through the index buffer.
    const bool perCorner = drawMode_ == static_cast<int32_t>(MeshDrawMode::kTriangleList);
    const size_t triangles = corners.size() / 3;
    size_t primitives =
        drawMode_ == static_cast<int32_t>(MeshDrawMode::kLineList) ? 3 * triangles : triangles;
    size_t count = perCorner ? corners.size() : positions.size();
    // Both counts are checked before they are narrowed to int for the buffer setters.
    if (primitives > INT32_MAX || count > INT32_MAX) return E_FAIL;
    vb->SetPrimitiveCount(static_cast<int>(primitives));
    vb->SetVertexCount(static_cast<int>(count));
    vb->SetLayout(static_cast<int>(Layout()));
    if (!vb->IsCreated()) return 0;
    IDirect3DVertexBuffer8* d3d = vb->GetD3DBuffer();
    UINT stride = vb->GetStride();
    // The byte size is computed in 64 bits, and the lock is refused unless the buffer holds at
    // least count × stride bytes.
    uint8_t* out = LockAll(d3d, uint64_t{count} * stride);
    if (!out) return E_FAIL;
    // Both fillers ignore stride and write the fields back to back: 12 bytes of position, then 12
    // of normal or 4 of colour, then 8 of texture coordinates. The layout's stride must match that
    // sum.
    perCorner ? FillTriangleListVertices(out, stride) : FillPositionVertices(out, stride);
    d3d->Unlock();
    return 0;
}

// Writes one vertex per corner. A corner index outside positions gives the zero vector. The normal
// comes from face c / 3, so corner 7 uses face 2, and a missing face normal gives zero.
HRESULT Mesh::FillTriangleListVertices(uint8_t* out, UINT /*stride*/) {
    const size_t p = positions.size();
    for (size_t c = 0; c < corners.size(); ++c) {
        int32_t index = corners[c];
        D3DXVECTOR3 pos = index >= 0 && static_cast<size_t>(index) < p ? positions[index] : D3DXVECTOR3();
        PutFloats(out, {pos.x, pos.y, pos.z});
        if (Layout() == MeshVertexLayout::kLit) {
            D3DXVECTOR3 n = c / 3 < faceNormals.size() ? faceNormals[c / 3] : D3DXVECTOR3();
            PutFloats(out, {n.x, n.y, n.z});
        } else {
            PutColor(out, UnlitColor());
        }
        float u = 0, v = 0;
        // cornerTexIndices[c] picks a pair from texCoordPool. A corner with no texture index, or
        // an index outside the pool, gets (0, 0).
        if (c < cornerTexIndices.size()) PairAt(texCoordPool, cornerTexIndices[c], &u, &v);
        PutFloats(out, {u, v});
    }
    return 0;
}

// Writes one vertex per position, in position order, which is what the index buffer's corner
// values refer to.
HRESULT Mesh::FillPositionVertices(uint8_t* out, UINT /*stride*/) {
    std::vector<uint32_t> colors;
    for (size_t i = 0; i < positions.size(); ++i) {
        const D3DXVECTOR3& pos = positions[i];
        PutFloats(out, {pos.x, pos.y, pos.z});
        if (Layout() == MeshVertexLayout::kLit) {
            D3DXVECTOR3 n = i < vertexNormals.size() ? vertexNormals[i] : D3DXVECTOR3();
            PutFloats(out, {n.x, n.y, n.z});
        } else if (!colorCallback_) {
            PutColor(out, diffuse_);
        } else {
            // All vertices at one position share the colour of the first of them.
            size_t j = 0;
            while (j < i && !(positions[j] == pos)) ++j;
            // colors gets one entry per vertex in this branch, so colors[j] is the colour of
            // vertex j. For positions A, B, A the third vertex reuses vertex 0's colour and the
            // callback runs twice. The search is quadratic in the vertex count.
            colors.push_back(j < i ? colors[j] : colorCallback_());
            PutColor(out, colors.back());
        }
        float u = 0, v = 0;
        // vertexTexCoords holds one (u, v) pair per position; a position past the end of the array
        // gets (0, 0).
        if (2 * i + 1 < vertexTexCoords.size()) u = vertexTexCoords[2 * i], v = vertexTexCoords[2 * i + 1];
        PutFloats(out, {u, v});
    }
    return 0;
}

// Triangle lists write no indices because their vertices are already per corner. Line lists write
// two indices per corner, and other modes write the corners as they are.
HRESULT Mesh::FillIndexBuffer() {
    if (drawMode_ == static_cast<int32_t>(MeshDrawMode::kTriangleList)) return 0;
    IndexBuffer* ib = GetIndexBuffer();
    if (!ib) return 0;
    const bool lines = drawMode_ == static_cast<int32_t>(MeshDrawMode::kLineList);
    // Each triangle (a, b, c) becomes the edges a-b, b-c, c-a, so 3 corners give 6 indices.
    uint64_t count = lines ? 2 * uint64_t{corners.size()} : corners.size();
    if (count > INT32_MAX) return E_FAIL;
    ib->SetIndexCount(static_cast<int>(count));
    if (!ib->IsCreated()) return 0;
    IDirect3DIndexBuffer8* d3d = ib->GetD3DBuffer();
    // The width is 4 bytes for 32-bit buffers and 2 bytes otherwise. It sets both the size the
    // lock requires and how far each write advances.
    const uint64_t width = ib->Is32Bit() ? 4 : 2;
    uint8_t* out = LockAll(d3d, count * width);
    if (!out) return E_FAIL;
    auto put = [&](int32_t index) {
        if (width == 4) {
            std::memcpy(out, &index, 4);
        } else {
            // With 16-bit indices only the low 16 bits of the corner value are written.
            auto low = static_cast<uint16_t>(index);
            std::memcpy(out, &low, 2);
        }
        out += width;
    };
    if (lines) {
        for (size_t t = 0; t + 2 < corners.size(); t += 3) {
            int32_t a = corners[t], b = corners[t + 1], c = corners[t + 2];
            for (int32_t i : {a, b, b, c, c, a}) put(i);
        }
    } else {
        for (int32_t i : corners) put(i);
    }
    d3d->Unlock();
    return 0;
}
