// A test-only writer of model files: chunks with exact lengths, so tests and fuzz seeds can build any file
// the reader accepts (and damaged ones by hand). The game ships no writer: it loads no model.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/byte_io.h"
#include "platform/d3dmath.h"
#include "scene3d/model_reader.h"

struct ModelMaterialRecord {
    std::string texture;
    float ambient[4] = {1, 1, 1, 1};
    float diffuse[4] = {1, 1, 1, 1};
    float specular[4] = {0, 0, 0, 1};
};

// The seven arrays of a key mesh; each becomes one mesh chunk (count 0 when empty).
struct ModelMeshData {
    std::vector<D3DXVECTOR3> positions;
    std::vector<float> vertexTexCoords;
    std::vector<D3DXVECTOR3> vertexNormals;
    std::vector<int32_t> corners;
    std::vector<float> texCoordPool;
    std::vector<int32_t> cornerTexIndices;
    std::vector<D3DXVECTOR3> faceNormals;
};

class ModelWriter {
public:
    // Opens a chunk; Close patches its length to 4 + the body written since.
    size_t Open(ModelChunk id) { return Open(static_cast<uint32_t>(id)); }
    size_t Open(uint32_t id) {
        w_.U32(id);
        size_t at = w_.Size();
        w_.U32(0);
        return at;
    }
    void Close(size_t at) {
        uint32_t length = static_cast<uint32_t>(w_.Size() - at);
        for (int i = 0; i < 4; ++i) w_.Bytes()[at + i] = static_cast<uint8_t>(length >> (8 * i));
    }

    void Header(int32_t count) {
        size_t c = Open(ModelChunk::kFileHeader);
        w_.I32(count);
        Close(c);
    }
    // A chunk of any id with a body of `bytes` zero bytes, for the reader to skip.
    void Opaque(uint32_t id, size_t bytes = 0) {
        size_t c = Open(id);
        for (size_t i = 0; i < bytes; ++i) w_.U8(0);
        Close(c);
    }
    void End() { Opaque(static_cast<uint32_t>(ModelChunk::kEnd)); }

    void MaterialList(const std::vector<ModelMaterialRecord>& records) {
        size_t c = Open(ModelChunk::kMaterialList);
        w_.I32(static_cast<int32_t>(records.size()));
        for (const ModelMaterialRecord& r : records) {
            Name(r.texture);
            for (const float* colour : {r.ambient, r.diffuse, r.specular})
                for (int i = 0; i < 4; ++i) w_.F32(colour[i]);
        }
        Close(c);
    }

    // Frame head: name and the first three columns of the matrix rows.
    void FrameHead(const std::string& name, const D3DXMATRIX& m) {
        Name(name);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col) w_.F32(m.m[row][col]);
    }
    void MeshFields(int32_t drawMode, int32_t material, const ModelMeshData* mesh, bool complete = false,
                    const float* bounds = nullptr) {
        if (bounds) {
            w_.I32(-1);
            for (int i = 0; i < 4; ++i) w_.F32(bounds[i]);
        }
        w_.I32(drawMode);
        w_.I32(material);
        w_.I32(mesh ? 1 : 0);
        w_.I32(complete ? 1 : 0);
        if (mesh) MeshChunks(*mesh);
    }
    void MeshChunks(const ModelMeshData& m) {
        Vectors(ModelChunk::kPositions, m.positions);
        Floats(ModelChunk::kVertexTexCoords, m.vertexTexCoords);
        Vectors(ModelChunk::kVertexNormals, m.vertexNormals);
        Ints(ModelChunk::kCorners, m.corners);
        Floats(ModelChunk::kTexCoordPool, m.texCoordPool);
        Ints(ModelChunk::kCornerTexIndices, m.cornerTexIndices);
        Vectors(ModelChunk::kFaceNormals, m.faceNormals);
    }
    void Vectors(ModelChunk id, const std::vector<D3DXVECTOR3>& v) {
        size_t c = Open(id);
        w_.I32(static_cast<int32_t>(v.size()));
        for (const D3DXVECTOR3& p : v) w_.F32(p.x), w_.F32(p.y), w_.F32(p.z);
        Close(c);
    }
    void Floats(ModelChunk id, const std::vector<float>& v) {
        size_t c = Open(id);
        w_.I32(static_cast<int32_t>(v.size()));
        for (float f : v) w_.F32(f);
        Close(c);
    }
    void Ints(ModelChunk id, const std::vector<int32_t>& v) {
        size_t c = Open(id);
        w_.I32(static_cast<int32_t>(v.size()));
        for (int32_t i : v) w_.I32(i);
        Close(c);
    }
    void TrackKey(std::initializer_list<uint32_t> values) {
        for (uint32_t v : values) w_.U32(v);
    }
    void Name(const std::string& name) {
        w_.I32(static_cast<int32_t>(name.size()));
        w_.Write(name.data(), name.size());
    }
    void I32(int32_t v) { w_.I32(v); }
    void F32(float v) { w_.F32(v); }

    const std::vector<uint8_t>& Bytes() const { return w_.Bytes(); }
    std::vector<uint8_t>& Bytes() { return w_.Bytes(); }

private:
    ByteWriter w_;
};

// The 8 positions and 12 outward triangles of the cube from -0.5 to 0.5, two triangles per face.
inline ModelMeshData UnitCube() {
    ModelMeshData m;
    for (int i = 0; i < 8; ++i)
        m.positions.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    struct Face {
        int a, b, c, d;
        D3DXVECTOR3 n;
    };
    const Face faces[6] = {{0, 2, 6, 4, {-1, 0, 0}}, {1, 5, 7, 3, {1, 0, 0}},  {0, 4, 5, 1, {0, -1, 0}},
                           {2, 3, 7, 6, {0, 1, 0}},  {0, 1, 3, 2, {0, 0, -1}}, {4, 6, 7, 5, {0, 0, 1}}};
    for (const Face& f : faces) {
        for (int32_t v : {f.a, f.b, f.c, f.a, f.c, f.d}) m.corners.push_back(v);
        m.faceNormals.push_back(f.n);
        m.faceNormals.push_back(f.n);
    }
    return m;
}
