// libFuzzer entry for the model file reader: the file is served from memory through the engine's file hook
// and loaded into a model manager with its buffer and material managers, then drawn nowhere but bounded,
// updated and cleared.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/file_source.h"
#include "base/services.h"
#include "render/buffer_managers.h"
#include "scene3d/frame.h"
#include "scene3d/material_manager.h"
#include "scene3d/model_manager.h"

namespace {

// Every name reads as the fuzzer's input.
class MemoryFile : public FileSource {
public:
    MemoryFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool ReadFileIfPresent(const char*, std::vector<uint8_t>* bytes) override {
        bytes->assign(data_, data_ + size_);
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VertexBufferManager vertexBuffers;
    IndexBufferManager indexBuffers;
    MaterialManager materials;
    ModelManager models;
    ResetServices();
    Services& context = GetServices();
    context.vertexBuffers = &vertexBuffers;
    context.indexBuffers = &indexBuffers;
    context.materials = &materials;
    context.models = &models;
    MemoryFile file(data, size);
    GetServices().files = &file;
    int index = models.Load("fuzz.x");
    if (Frame* root = models.GetModel(index)) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        models.UpdateKey(index, 1, 0, 0, &identity);
        D3DXVECTOR3 a(5, 5, 5), b(-5, -5, -5), push;
        float fraction = 0;
        root->RayHit(&a, &b, &identity, 0.5f, &fraction);
        root->RayIntersect(&a, &b, 1.0f, &identity, 0.5f, &push);
    }
    models.Clear();
    materials.Clear();
    ResetServices();
    return 0;
}
