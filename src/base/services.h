// The managers the game, the level and the screens reach every frame, in one place.
//
// The application owns them; it fills this object when it is created and clears it when it is cleaned up.
// Code above the managers' own layers calls them directly through it (GetServices().textures->...).
// Tests point the members at real managers built over fake devices and files, and reset it afterwards.
#pragma once

#include <cstdint>

class AnimTextureManager;
class Camera;
class FileSource;
class FontManager;
class GuiManager;
class IndexBufferManager;
class MaterialManager;
class ModelManager;
class MouseCursor;
class QuadQueue;
class SoundCueTable;
class SoundSystem;
class TextTable;
class TextureManager;
class VertexBufferManager;

// The application's clock as the current frame sees it.
struct FrameClock {
    uint32_t time = 0;    // application time in milliseconds (reset spans left out)
    float scale = 0.0f;   // elapsed time of the frame / 40, capped at 1.5; 0 on the first frame
    int32_t width = 800;  // screen size
    int32_t height = 600;
};

struct Services {
    TextureManager* textures = nullptr;
    AnimTextureManager* animations = nullptr;
    FontManager* fonts = nullptr;
    QuadQueue* quads = nullptr;
    MouseCursor* cursor = nullptr;
    SoundSystem* sound = nullptr;
    SoundCueTable* cues = nullptr;
    GuiManager* gui = nullptr;
    TextTable* texts = nullptr;
    // Archive-first file access; never null (the program folder alone while nothing else is set).
    FileSource* files = nullptr;
    FrameClock clock;
    // The 3D engine's: the buffer managers its meshes keep their slots in, its material and model managers,
    // and the camera its camera frames drive. Without them it makes no buffers and uses default materials.
    VertexBufferManager* vertexBuffers = nullptr;
    IndexBufferManager* indexBuffers = nullptr;
    MaterialManager* materials = nullptr;
    ModelManager* models = nullptr;
    Camera* camera = nullptr;
};

// The process-wide services. Members are null until the application (or a test) sets them, except files.
Services& GetServices();
// Puts every member back to its empty value.
void ResetServices();

// Text `id` of the text table, or null when there is none (no table, or no such id).
const char* GetServiceText(int32_t id);
