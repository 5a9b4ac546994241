// What the 3D engine reaches of the application: the texture managers its materials register with, the buffer
// managers its meshes keep their slots in, the material and model managers, the camera its camera frames
// drive, and the archive-first file reader of the model loader. The application fills these in when it is
// created; until then every member is empty and the engine works without them (no textures, no buffers).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class AnimTextureManager;
class Camera;
class IndexBufferManager;
class MaterialManager;
class ModelManager;
class TextureManager;
class VertexBufferManager;

struct SceneContext {
    TextureManager* textures = nullptr;
    AnimTextureManager* animTextures = nullptr;
    VertexBufferManager* vertexBuffers = nullptr;
    IndexBufferManager* indexBuffers = nullptr;
    MaterialManager* materials = nullptr;
    ModelManager* models = nullptr;
    Camera* camera = nullptr;
    // Whole contents of a file by name (archive first, then the program folder); false when it is found
    // nowhere.
    std::function<bool(const char* name, std::vector<uint8_t>* bytes)> readFile;
};

// The context in force.
SceneContext& GetSceneContext();
