// What the 3D engine reaches of the application besides the shared services (textures, animations, files):
// the buffer managers its meshes keep their slots in, the material and model managers and the camera its
// camera frames drive. The application fills these in when it is created; until then every member is empty
// and the engine works without them (no buffers, default materials).
#pragma once

class Camera;
class IndexBufferManager;
class MaterialManager;
class ModelManager;
class VertexBufferManager;

struct SceneContext {
    VertexBufferManager* vertexBuffers = nullptr;
    IndexBufferManager* indexBuffers = nullptr;
    MaterialManager* materials = nullptr;
    ModelManager* models = nullptr;
    Camera* camera = nullptr;
};

// The context in force.
SceneContext& GetSceneContext();
