// Small whole model files for the reader tests and the fuzz seeds.
#pragma once

#include "scene3d/model_writer.h"

// One scene with the given materials and one mesh frame holding `mesh` (or none).
inline std::vector<uint8_t> OneFrameModel(const std::string& name, const ModelMeshData* mesh,
                                          int32_t drawMode = 2, int32_t material = 0,
                                          const std::vector<ModelMaterialRecord>& materials = {}) {
    ModelWriter w;
    w.Header(1);
    size_t scene = w.Open(ModelChunk::kScene);
    w.MaterialList(materials);
    w.I32(1);
    size_t frame = w.Open(ModelChunk::kMeshFrame);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    w.FrameHead(name, identity);
    w.MeshFields(drawMode, material, mesh);
    w.I32(0);
    w.Close(frame);
    w.Close(scene);
    return w.Bytes();
}
