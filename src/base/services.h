// The managers the game, the level and the screens reach every frame, in one place.
//
// The application owns them; it fills this object when it is created and clears it when it is cleaned up.
// Code above the managers' own layers calls them directly through it (GetServices().textures->...).
// Tests point the members at real managers built over fake devices and files, and reset it afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/file_source.h"
#include "base/stored_sprite_ids.h"

class AnimTextureManager;
class Camera;
class FontManager;
class GameData;
class GuiManager;
class IndexBufferManager;
class MaterialManager;
class ModelManager;
class MouseCursor;
class MusicScheduler;
class QuadQueue;
class SoundCueTable;
class SoundSystem;
class StatePanelGroup;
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

// What the sound code asks the application: whole files, a real path for streamed music, random draws, the
// application state and the screen width. Empty members fall back to the plain program-folder reader and
// resolver (looking in `programFolder` once a test sets it), the classic C generator seeded with 1
// (`fallbackRandState`), "running" and 800. Set through the audio layer's setters (audio/file_access.h,
// audio/sound_globals.h).
struct SoundHooks {
    bool (*readFile)(const char* name, std::vector<uint8_t>* out) = nullptr;
    std::string (*resolvePath)(const char* name) = nullptr;
    int32_t (*randomInt)(int32_t n) = nullptr;
    int32_t (*appState)() = nullptr;
    int32_t (*screenWidth)() = nullptr;
    bool programFolderSet = false;
    std::string programFolder;
    uint32_t fallbackRandState = 1;
};

// The application's current display choice (fullscreen, adapter, device, mode), for the options screen.
struct DisplayChoiceSource {
    void (*get)(int32_t* fullscreen, int32_t* adapter, int32_t* device, int32_t* mode) = nullptr;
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
    FileSource* files = &FileSource::programFolder;
    FrameClock clock;
    // The 3D engine's: the buffer managers its meshes keep their slots in, its material and model managers,
    // and the camera its camera frames drive. Without them it makes no buffers and uses default materials.
    VertexBufferManager* vertexBuffers = nullptr;
    IndexBufferManager* indexBuffers = nullptr;
    MaterialManager* materials = nullptr;
    ModelManager* models = nullptr;
    Camera* camera = nullptr;
    // The game data (catalogue, levels, texts of the shop) and the music scheduler, both owned by the
    // application's runtime.
    GameData* gameData = nullptr;
    MusicScheduler* music = nullptr;
    // The application's panel lists, which the panel declarations fill: the top-level panels the loading
    // preloads, and the groups of panels shown per application state (group i serves state i,
    // base/state_panel_group.h). Without them a declaration's panels are in no list.
    std::vector<int>* preloadPanels = nullptr;
    std::vector<StatePanelGroup*>* statePanelGroups = nullptr;
    // The sprite and texture ids the loader's registration list stores; all -1 until it runs.
    StoredSpriteIds sprites;
    SoundHooks soundHooks;
    DisplayChoiceSource displayChoice;
};

// The process-wide services. Members are null until the application (or a test) sets them, except files;
// the object itself never moves, so a reference into it stays good for the whole run.
Services& GetServices();
// Puts every member back to its empty value.
void ResetServices();

// Text `id` of the text table, or null when there is none (no table, or no such id).
const char* GetServiceText(int32_t id);
