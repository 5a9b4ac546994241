// The application object: construction, accessors, states and the start-up and clean-up sequences.
#include "app/game_app.h"

#include <ctime>

#include "app/app_gui_backend.h"
#include "game/options_record.h"
#include "base/program_paths.h"
#include "base/utility.h"
#include "audio/file_access.h"
#include "audio/sound_cue_table.h"
#include "audio/sound_globals.h"
#include "audio/sound_system.h"
#include "game/data_hooks.h"
#include "game/game.h"
#include "game/settings_file.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/device_cursor_host.h"
#include "graphics/device_quad_renderer.h"
#include "graphics/device_texture_host.h"
#include "graphics/font_manager.h"
#include "graphics/mouse_cursor.h"
#include "graphics/quad_queue.h"
#include "graphics/texture_anim_host.h"
#include "graphics/texture_font_host.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "platform/folder_lock.h"
#include "platform/os.h"
#include "platform/random.h"
#include "render/buffer_managers.h"
#include "render/camera.h"
#include "render/render_hooks.h"
#include "render/state_block_manager.h"
#include "scene3d/material_manager.h"
#include "scene3d/model_manager.h"
#include "base/services.h"
#include "scene3d/scene_defaults.h"

GameApp* g_app = nullptr;

GameApp::GameApp()
    : clock_(g_app ? ownClock_ : GetServices().clock),
      quadQueue_(std::make_unique<QuadQueue>()),
      textures_(std::make_unique<TextureManager>()),
      fonts_(std::make_unique<FontManager>()),
      animTextures_(std::make_unique<AnimTextureManager>()),
      cursor_(std::make_unique<MouseCursor>()),
      gui_(std::make_unique<GuiManager>()),
      vertexBuffers_(std::make_unique<VertexBufferManager>()),
      indexBuffers_(std::make_unique<IndexBufferManager>()),
      camera_(std::make_unique<Camera>(nullptr, nullptr)),
      materials_(std::make_unique<MaterialManager>()),
      models_(std::make_unique<ModelManager>()),
      identityMatrix_(SceneIdentityMatrix()),
      defaultMaterial_(SceneDefaultMaterial()),
      origin_(SceneOrigin()),
      stateBlocks_(std::make_unique<StateBlockManager>()),
      soundSystem_(std::make_unique<SoundSystem>()) {
    // The cue table is built on the sound system, so soundSystem_ must already exist; this is why
    // it is made here rather than in the initializer list.
    cueTable_ = std::make_unique<SoundCueTable>(*soundSystem_);
    // The quad renderer draws through the vertex buffer and state block managers, which are
    // created earlier in the initializer list. It is then attached to the queue so queued quads
    // have somewhere to go.
    quadRenderer_ = std::make_unique<DeviceQuadRenderer>(vertexBuffers_.get(), stateBlocks_.get());
    quadQueue_->SetRenderer(quadRenderer_.get());
    cursorHost_ = std::make_unique<DeviceCursorHost>(quadQueue_.get(), animTextures_.get());
    // The cursor host reads the position through the window. It answers false and leaves *x and *y
    // untouched when there is no window, an output pointer is null, or the window cannot report
    // the position.
    cursorHost_->cursorPos = [this](int32_t* x, int32_t* y) {
        int wx = 0, wy = 0;
        if (!window_ || !x || !y || !window_->GetCursorPos(&wx, &wy)) return false;
        *x = wx;
        *y = wy;
        return true;
    };
    frameTicks_.reserve(40);
    statePanelGroups_.reserve(20);
    // One group is made per state index, from 0 to kStatePanelGroupCount - 1. The vector owns
    // these raw pointers, and the destructor deletes them.
    for (int state = 0; state < kStatePanelGroupCount; ++state) statePanelGroups_.push_back(new StatePanelGroup(state));
    preloadPanels_.reserve(100);
    // The generator is seeded from wall-clock seconds, so two runs started within the same second
    // draw the same numbers.
    SRand(static_cast<uint32_t>(std::time(nullptr)));

    deviceLost_ = 0;
    pauseCount_ = 0;
    pauseStart_ = 0;
    pausedTotal_ = 0;
    state_ = kStateNone;
    nextState_ = kStateNone;
    // The logo state counts this timer down from kLogoTime before the loading state follows.
    stateTimer_ = kLogoTime;
    screenQuadSlot_ = -1;
    clock_.time = GetTickCount();
    // Both times start from the same tick, so the first step's elapsed time is measured from
    // construction.
    lastStepTime_ = clock_.time;

    // 0xFF00FF splits low byte first into {0xFF, 0x00, 0xFF}, which matches the field's default.
    SetColorKey(0xFF00FF);
    clock_.width = kFrameWidth;
    clock_.height = kFrameHeight;
    fullscreen_ = 1;
    adapter_ = deviceIndex_ = mode_ = 0;
    // This default is used only until SetDirect3DFactory replaces it. CreateDirect3D calls
    // whichever factory is set.
    direct3dFactory_ = [] { return Direct3DCreate8(120); };
    // Only the first application becomes g_app. For any later one, FillServices and the global
    // half of WireServices return early, and its clock_ is its own.
    if (!g_app) g_app = this;
    // Per-instance hooks come first, then the shared services, then the resource links.
    // FillServices needs every manager above to exist.
    WireManagerHooks();
    WireServices();
    FillServices();
    InstallResourceLinks();
}

void GameApp::FillServices() {
    // A second application must not repoint the shared services at its own managers.
    if (g_app != this) return;
    Services& services = GetServices();
    services.textures = textures_.get();
    services.animations = animTextures_.get();
    services.fonts = fonts_.get();
    services.quads = quadQueue_.get();
    services.cursor = cursor_.get();
    services.sound = soundSystem_.get();
    services.cues = cueTable_.get();
    services.gui = gui_.get();
    services.texts = &textTable_;
    services.files = this;
    services.vertexBuffers = vertexBuffers_.get();
    services.indexBuffers = indexBuffers_.get();
    services.materials = materials_.get();
    services.models = models_.get();
    services.camera = camera_.get();
    services.preloadPanels = &preloadPanels_;
    services.statePanelGroups = &statePanelGroups_;
}

void GameApp::WireManagerHooks() {
    hooks_.setCursorPosition = [this](int x, int y) { cursor_->SetPosition(x, y); };
    hooks_.renderCursor = [this](uint32_t time, IDirect3DDevice8* device) { cursor_->Render(time, device); };
    hooks_.renderPanel = [this](int panel, uint32_t time, IDirect3DDevice8* device) {
        // A panel number with no top-level control draws nothing.
        if (GuiControl* control = gui_->GetTopLevel(panel)) control->Render(time, device);
    };
    hooks_.applyDefaultStateBlock = [this] { stateBlocks_->Apply(kStateBlockDefault); };
    hooks_.flushQuads = [this](IDirect3DDevice8*) { return quadQueue_->Flush(); };
    hooks_.endFrameQuads = [this] { quadQueue_->EndFrame(); };
    hooks_.deleteAllQuads = [this] { quadQueue_->DeleteAll(); };
    hooks_.clearCameraKeys = [this] { camera_->ClearKeys(); };
    hooks_.updateCamera = [this](uint32_t time, IDirect3DDevice8* device) { camera_->Update(time, device); };
    // The device restore goes through the parameterless SetupRenderStates overload.
    hooks_.restoreDeviceObjects = [this] { return SetupRenderStates(); };
}

void GameApp::StopSoundsAndMusic() {
    soundSystem_->StopAllSounds();
    soundSystem_->StopAllMusic();
}

void GameApp::ReleaseManagerDeviceObjects() {
    // This only drops device objects before a reset; the managers keep their entries.
    // DeleteManagerObjects below empties them for good.
    textures_->InvalidateDeviceObjects();
    fonts_->InvalidateDeviceObjects();
    gui_->InvalidateDeviceObjects();
    cursor_->InvalidateDeviceObjects();
    vertexBuffers_->ReleaseAll();
    indexBuffers_->ReleaseAll();
    stateBlocks_->Release();
}

void GameApp::DeleteManagerObjects() {
    gui_->Clear();
    cursor_->DeleteDeviceObjects();
    animTextures_->Clear();
    fonts_->Clear();
    textures_->Clear();
    vertexBuffers_->DeleteAll();
    indexBuffers_->DeleteAll();
    stateBlocks_->DeleteAll();
}

namespace {

// The sound code reads its files through ours and asks us for the state, the width and random draws.
void WireSoundQueries() {
    // An empty file counts as missing: the reader answers false whenever ReadWholeFile returns no
    // bytes, as well as without an application or an output vector.
    SetSoundFileReader([](const char* name, std::vector<uint8_t>* out) {
        if (!g_app || !out) return false;
        *out = g_app->ReadWholeFile(name);
        return !out->empty();
    });
    SetSoundPathResolver([](const char* name) -> std::string {
        if (!g_app || !name) return {};
        // A loose program file wins over an archived entry of the same name. An empty string means
        // the file is found in neither place.
        if (auto local = ResolveProgramFile(name)) return *local;
        // An archived file is streamed from a temporary copy; the open stream keeps it readable.
        if (g_app->GetDataArchive().IndexOf(name) >= 0) return g_app->ResolvePath(name);
        return {};
    });
    SetSoundRandomInt([](int32_t n) { return static_cast<int32_t>(RandomInt(n)); });
    // Without an application, the sound code sees the running state and the frame width.
    SetSoundAppStateQuery([] { return g_app ? static_cast<int32_t>(g_app->GetState()) : kStateRunning; });
    SetSoundScreenWidthQuery([] { return g_app ? static_cast<int32_t>(g_app->GetWidth()) : kFrameWidth; });
}

// The catalogue and player data read through our files, and the options record moves our cursor and
// copies our display choice.
void WireDataHooks() {
    GetDataHooks().readFile = [](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        if (!g_app) return std::nullopt;
        std::vector<uint8_t> bytes = g_app->ReadWholeFile(name.c_str());
        // As with the sound reader, an empty file is reported as absent.
        if (bytes.empty()) return std::nullopt;
        return bytes;
    };
    GetDataHooks().showSystemCursor = [](int32_t show) {
        if (g_app) g_app->ShowSystemCursor(show);
    };
    // The display choice is left unwritten when no application exists.
    GetServices().displayChoice.get = [](int32_t* fullscreen, int32_t* adapter, int32_t* device, int32_t* mode) {
        if (g_app) g_app->GetDisplayChoice(fullscreen, adapter, device, mode);
    };
}

// The render core asks for the device, its formats, the state, the lost flag, the size and the ears.
void WireRenderHooks() {
    RenderHooks& render = GetRenderHooks();
    render.device = [] { return g_app ? g_app->GetDevice() : nullptr; };
    render.checkDeviceFormat = [](D3DFORMAT format, D3DRESOURCETYPE type, DWORD usage) {
        return g_app && g_app->CheckDeviceFormat(format, type, usage);
    };
    render.applicationState = [] { return g_app ? g_app->GetState() : kStateNone; };
    render.deviceLostThisFrame = [] { return g_app && g_app->IsDeviceLost() != 0; };
    render.backBufferSize = [](int* width, int* height) {
        if (width) *width = g_app ? g_app->GetWidth() : kFrameWidth;
        if (height) *height = g_app ? g_app->GetHeight() : kFrameHeight;
    };
    render.setListenerPosition = [](float x, float y, float z) {
        if (g_app) g_app->GetSoundSystem().SetListenerPosition(x, y, z);
    };
    render.setListenerOrientation = [](float fx, float fy, float fz, float tx, float ty, float tz) {
        if (g_app) g_app->GetSoundSystem().SetListenerOrientation(fx, fy, fz, tx, ty, tz);
    };
}

}  // namespace

void GameApp::WireServices() {
    // These three hooks are set for every application, before the early return below, so a second
    // application still pauses, resumes and updates its own sound system.
    hooks_.pauseSounds = [this] {
        soundSystem_->PauseAllSounds();
        soundSystem_->PauseAllMusic();
    };
    hooks_.resumeSounds = [this] {
        soundSystem_->ResumeAllSounds();
        soundSystem_->ResumeAllMusic();
    };
    hooks_.updateSound = [this] { soundSystem_->Update(); };
    // The global callbacks below capture g_app, not this, so only the first application installs
    // them.
    if (g_app != this) return;
    WireSoundQueries();
    SetMouseCursorHost(cursorHost_.get());
    WireDataHooks();
    WireRenderHooks();
}

int32_t GameApp::PlayCue(int32_t cue, float x, float y, float z, int32_t loop, int32_t tag, int32_t strict) {
    return cueTable_->PlayCue(cue, x, y, z, loop, tag, strict);
}

int32_t GameApp::GetCueSoundId(int32_t cue, int32_t tag, int32_t strict) const {
    return cueTable_->GetCueSoundId(cue, tag, strict);
}

HRESULT GameApp::CreateDirect3D() {
    // The factory runs only while d3d_ is null, so later calls reuse the first object. A missing
    // factory, or one returning null, yields E_FAIL.
    if (!d3d_) d3d_ = direct3dFactory_ ? direct3dFactory_() : nullptr;
    return d3d_ ? S_OK : E_FAIL;
}

GameApp::~GameApp() {
    // Device objects are released first, while the managers and hosts they belong to still exist.
    Cleanup3DEnvironment(0);
    for (StatePanelGroup* group : statePanelGroups_) delete group;
    statePanelGroups_.clear();
    textTable_.Clear();
    // The window's handler is cleared so no further message reaches this object while it is torn
    // down.
    if (window_) window_->SetMessageHandler(nullptr);
    // The renderer is detached before the queue deletes its quads, so nothing is drawn during
    // teardown.
    quadQueue_->SetRenderer(nullptr);
    // Whatever the managers still hold goes while their hosts are in place.
    gui_->Clear();
    animTextures_->Clear();
    fonts_->Clear();
    textures_->Clear();
    quadQueue_->DeleteAll();
    RemoveResourceLinks();
    // Only the application that installed the global callbacks resets them. g_app is cleared last,
    // so the callbacks that test it see null afterwards.
    if (g_app == this) {
        SetSoundFileReader(nullptr);
        SetSoundPathResolver(nullptr);
        SetSoundRandomInt(nullptr);
        SetSoundAppStateQuery(nullptr);
        SetSoundScreenWidthQuery(nullptr);
        ResetDataHooks();
        SetMouseCursorHost(nullptr);
        GetRenderHooks() = RenderHooks{};
        GetServices().displayChoice.get = nullptr;
        ResetServices();
        g_app = nullptr;
    }
}

HRESULT GameApp::SetColorKey(DWORD colour) {
    // The bytes are stored blue, green, red from the low end. For example, 0x123456 gives {0x56,
    // 0x34, 0x12}.
    colorKey_[0] = static_cast<uint8_t>(colour);
    colorKey_[1] = static_cast<uint8_t>(colour >> 8);
    colorKey_[2] = static_cast<uint8_t>(colour >> 16);
    return S_OK;
}

// Duplicates are accepted, and the list keeps the order in which panels were added.
HRESULT GameApp::AddPreloadPanel(int panel) {
    preloadPanels_.push_back(panel);
    return S_OK;
}

int GameApp::GetPreloadPanel(int i) const {
    // An index outside 0 to count - 1 answers -1 instead of reading past the list.
    if (i < 0 || i >= GetPreloadPanelCount()) return -1;
    return preloadPanels_[static_cast<size_t>(i)];
}

HRESULT GameApp::AddStatePanel(int state, int panel) {
    // The shared helper decides whether the state and panel are accepted; a refusal becomes
    // E_FAIL.
    return ::AddStatePanel(statePanelGroups_, state, panel) ? S_OK : E_FAIL;
}

int GameApp::GetCurrentPlayerIndex() const {
    // The index is -1 when there is no game object or the game has no player data.
    const PlayerData* players = game_ ? game_->GetPlayerData() : nullptr;
    return players ? players->GetCurrentPlayerIndex() : -1;
}
