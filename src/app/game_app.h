// The application object: owns the window, the display device, the application clock and state, the
// resource archives and the text table, and the services every other part of the game reaches through
// g_app. Exactly one exists; main constructs it before the game object.
//
// Its work is split by topic: game_app.cpp (construction, wiring of the services), game_app_startup.cpp
// (states, start-up, clean-up, device objects), game_app_display.cpp (adapters, devices, modes),
// game_app_window.cpp (message loop and window procedure), game_app_frame.cpp (one frame and device loss),
// game_app_files.cpp and game_app_image.cpp (files, ini values, texts, images).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_service_hooks.h"
#include "app/display_info.h"
#include "base/app_state.h"
#include "base/state_panel_group.h"
#include "base/file_source.h"
#include "base/resource_archive.h"
#include "base/services.h"
#include "base/text_table.h"
#include "platform/game_name.h"
#include "platform/gfx/d3d_types.h"
#include "platform/types.h"
#include "platform/window.h"

namespace os {
class FolderLock;
}  // namespace os
class AnimTextureManager;
class AppGuiBackend;
class Camera;
class MaterialManager;
class ModelManager;
class DeviceCursorHost;
class DeviceQuadRenderer;
class DeviceTextureHost;
class FontManager;
class Game;
class GuiManager;
class GuiSelectList;
class IDirect3D8;
class IDirect3DDevice8;
class IndexBufferManager;
class MouseCursor;
class QuadQueue;
class SoundCueTable;
class SoundSystem;
class StateBlockManager;
class TextureAnimHost;
class TextureFontHost;
class TextureManager;
class VertexBufferManager;
struct Image;

using LRESULT = int64_t;

struct ClientRect {
    LONG left = 0, top = 0, right = 0, bottom = 0;
};

// Window styles the application gives its window.
constexpr DWORD kWindowedStyle = 0x90CA0000;    // popup, visible, caption, system menu, minimise box
constexpr DWORD kFullscreenStyle = 0x90000000;  // popup, visible


class GameApp : public FileSource {
public:
    GameApp();
    virtual ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // ---- Virtual operations, in their fixed order ----
    virtual void Cleanup3DEnvironment(int save);
    virtual bool FindDefaultMode(DisplayChoice& out);
    virtual bool ValidateStoredMode(DisplayChoice& out);
    virtual bool ConfirmMode(const D3DDISPLAYMODE& mode);
    virtual bool ConfirmDevice(const D3DCAPS8& caps, DWORD behavior, D3DFORMAT format);
    virtual HRESULT OneTimeSceneInit();
    virtual HRESULT FinalCleanup();
    virtual HRESULT RestoreDeviceObjects();
    virtual HRESULT InvalidateDeviceObjects();
    virtual HRESULT RecreateDeviceObjects();
    virtual HRESULT InitGame();
    virtual HRESULT FinalCleanupGame();
    virtual HRESULT RestoreGameStates();
    virtual HRESULT InvalidateGame();
    virtual HRESULT RestoreGame();
    virtual int OnMouseMove(int x, int y);
    virtual int OnMouseDown(int x, int y, int button);
    virtual int OnMouseUp(int x, int y, int button);
    virtual int OnKeyDown(uint16_t key);
    virtual int OnKeyUp(uint16_t key);
    virtual int OnChar(uint8_t character);
    virtual HRESULT PreFrame();
    virtual HRESULT Render();
    virtual HRESULT PostPresent();
    virtual HRESULT PreFrameGame(uint32_t time, IDirect3DDevice8* device);
    virtual HRESULT RenderGame(uint32_t time, IDirect3DDevice8* device);
    virtual HRESULT StepState(uint32_t time, IDirect3DDevice8* device);
    virtual HRESULT FrameEndGame(uint32_t time, IDirect3DDevice8* device);
    virtual HRESULT PostPresentGame(uint32_t time, IDirect3DDevice8* device);
    virtual DWORD GetClearColor();
    virtual HRESULT SetColorKey(DWORD colour);
    virtual HRESULT Create();
    virtual int Run();
    virtual LRESULT MsgProc(PlatformWindow* window, uint32_t message, uint64_t wParam, int64_t lParam);

    // ---- Wiring (main and tests) ----
    void SetGame(Game* game) { game_ = game; }
    Game* GetGame() const { return game_; }
    AppServiceHooks& Hooks() { return hooks_; }
    // Makes the enumeration object; the default makes the software device's.
    void SetDirect3DFactory(std::function<IDirect3D8*()> factory) { direct3dFactory_ = std::move(factory); }
    // Makes the platform window; without one Create fails.
    void SetWindowFactory(std::function<std::unique_ptr<PlatformWindow>()> factory) {
        windowFactory_ = std::move(factory);
    }

    // ---- Managers ----
    TextureManager& GetTextureManager() { return *textures_; }
    QuadQueue& GetQuadQueue() { return *quadQueue_; }
    MouseCursor& GetCursor() { return *cursor_; }
    GuiManager& GetGuiManager() { return *gui_; }
    AnimTextureManager& GetAnimTextureManager() { return *animTextures_; }
    FontManager& GetFontManager() { return *fonts_; }
    StateBlockManager& GetStateBlocks() { return *stateBlocks_; }
    Camera& GetCamera() { return *camera_; }
    MaterialManager& GetMaterialManager() { return *materials_; }
    ModelManager& GetModelManager() { return *models_; }
    // The 3D engine's fixed values: set by the constructor, never changed.
    const D3DXMATRIX& GetIdentityMatrix() const { return identityMatrix_; }
    const D3DMATERIAL8& GetDefaultMaterial() const { return defaultMaterial_; }
    const D3DXVECTOR3& GetOrigin() const { return origin_; }
    VertexBufferManager& GetVertexBuffers() { return *vertexBuffers_; }
    IndexBufferManager& GetIndexBuffers() { return *indexBuffers_; }

    // ---- Sound ----
    SoundSystem& GetSoundSystem() { return *soundSystem_; }
    SoundCueTable& GetCueTable() { return *cueTable_; }
    int32_t PlayCue(int32_t cue, float x, float y, float z, int32_t loop, int32_t tag, int32_t strict);
    int32_t GetCueSoundId(int32_t cue, int32_t tag, int32_t strict) const;

    // ---- Accessors ----
    int GetState() const { return state_; }
    int GetWidth() const { return clock_.width; }
    int GetHeight() const { return clock_.height; }
    uint32_t GetTime() const { return clock_.time; }
    float GetFrameScale() const { return clock_.scale; }
    int GetPauseCount() const { return pauseCount_; }
    // The game object's current player (-1 without a game, its player data or a current player).
    int GetCurrentPlayerIndex() const;
    const D3DCAPS8* GetDeviceCaps() const { return &caps_; }
    HRESULT GetDisplayChoice(int* fullscreen, int* adapter, int* device, int* mode) const;
    int IsDeviceLost() const { return deviceLost_; }
    void RequestQuit(int flag) { quitRequest_ = flag; }
    HRESULT AddPreloadPanel(int panel);
    int GetPreloadPanelCount() const { return static_cast<int>(preloadPanels_.size()); }
    int GetPreloadPanel(int i) const;
    HRESULT AddStatePanel(int state, int panel);
    const uint8_t* GetColorKey() const { return colorKey_; }
    int GetActive() const { return active_; }
    int GetMouseInside() const { return mouseInside_; }
    int GetNextState() const { return nextState_; }
    IDirect3D8* GetDirect3D() const { return d3d_; }
    IDirect3DDevice8* GetDevice() const { return device_; }
    PlatformWindow* GetWindow() const { return window_.get(); }
    const std::vector<AdapterInfo*>& GetAdapters() const { return adapters_; }
    const D3DPRESENT_PARAMETERS& GetPresentParameters() const { return presentParams_; }
    const D3DSURFACE_DESC& GetBackBufferDesc() const { return backBufferDesc_; }
    DWORD GetWindowStyle() const { return windowStyle_; }
    const ClientRect& GetClientRect() const { return clientRect_; }
    const char* GetTitle() const { return title_.c_str(); }

    // ---- Clock and states ----
    void Pause();
    void Resume();
    void SetState(int state);
    // Frames per second over the whole run and over the last 41 frames; 1000 when there is too little.
    float GetFps() const;
    float GetRecentFps() const;
    // The render states and the four state blocks with a light of the given colour (loader and reloader).
    HRESULT SetupRenderStates(float r, float g, float b);
    int IsStartupFailed() const { return startupFailed_; }

    // ---- The managers' share of the service hooks the runtime wires ----
    // Stops and deletes every sound, then every music stream.
    void StopSoundsAndMusic();
    // The device objects of the textures, fonts, GUI, cursor, vertex and index buffers and state blocks go
    // before a reset; the quad slots are left to the releaseQuadSlots hook.
    void ReleaseManagerDeviceObjects();
    // The managers' final release at shut-down.
    void DeleteManagerObjects();

    // ---- Display ----
    HRESULT EnumerateDevices();
    // An adapter's modes that ConfirmMode accepts, refresh rates merged, sorted by width, height and format;
    // and the formats among them, the desktop's first.
    void ListAdapterModes(UINT adapter, D3DFORMAT desktopFormat, std::vector<D3DDISPLAYMODE>* modes,
                          std::vector<D3DFORMAT>* formats);
    // The strongest vertex processing ConfirmDevice accepts for the format; false when none.
    bool ChooseVertexProcessing(const D3DCAPS8& caps, D3DFORMAT format, DWORD* behavior);
    // One device type of an adapter with its usable modes; null when it has none.
    DeviceInfo* EnumerateDevice(UINT adapter, D3DDEVTYPE type, const char* name, D3DFORMAT desktopFormat,
                                const std::vector<D3DDISPLAYMODE>& modes,
                                const std::vector<D3DFORMAT>& formats);
    bool FindDepthStencilFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT format, D3DFORMAT* depthFormat);
    bool CanRenderWindowed(int adapter, int device) const;
    // Takes the stored choice when it names a usable 800 x 600 mode, else the default one.
    void ChooseDisplay();
    HRESULT Initialize3DEnvironment();
    bool CheckDeviceFormat(D3DFORMAT checkFormat, D3DRESOURCETYPE resourceType, DWORD usage) const;
    HRESULT SetFullscreen(int flag);
    HRESULT ReleaseDevice();
    // The device-and-mode picker (no screen uses it): one line per device of every adapter, one line per
    // mode of a device numbered across all adapters, the adapter, device and mode of such a pick, and the
    // change of display to it (fullscreen) or to any choice.
    HRESULT FillDeviceList(GuiSelectList* list);
    HRESULT FillModeList(int flatDevice, GuiSelectList* list);
    HRESULT ResolveDisplayChoice(int* adapter, int* device, int* mode, int flatDevice, int modeIndex) const;
    HRESULT SelectDisplayMode(int flatDevice, int modeIndex);
    HRESULT ChangeDisplayMode(const DisplayChoice& choice);
    // Makes the enumeration object through the factory; E_FAIL when none comes.
    HRESULT CreateDirect3D();

    // ---- Window ----
    static LRESULT StaticWndProc(const WindowMessage& message);
    int ShowSystemCursor(int show);
    HRESULT SetWindowedStyle();
    HRESULT RenderFrame();

    // ---- Files: the archives first, then the program folder x-

    // A stream on the named file. "rb" without the whole-file flag may be a stream on an archive entry,
    // which does not end where the entry ends; any mode with "w" writes to the program folder. Close it
    // with CloseFile.
    FILE* OpenFile(const char* name, const char* mode, int wholeFile);
    HRESULT CloseFile(FILE* stream);
    // The file's bytes; empty when the file is missing or empty.
    std::vector<uint8_t> ReadWholeFile(const char* name, uint32_t* outSize = nullptr);
    // Looks the file up once, archives first: true when it exists (even empty), with its bytes in *bytes;
    // false with *bytes emptied when it is missing.
    bool ReadFileIfPresent(const char* name, std::vector<uint8_t>* bytes) override;
    int FileExists(const char* name) override;
    // A real path for the file: a temporary copy of an archive entry (gone at the next
    // ReleaseArchiveTemps), else the program-folder path.
    std::string ResolvePath(const char* name);
    HRESULT ReleaseArchiveTemps();
    HRESULT OpenDataArchive(const char* name);
    ResourceArchive& GetDataArchive() { return mainArchive_; }
    // The value of a key of an ini file (the file may be archived); "" when missing. The returned buffer
    // is shared and overwritten by the next call.
    const char* ReadIniString(const char* file, const char* section, const char* key);
    HRESULT WriteIniValue(const char* file, const char* section, const char* key, const char* value);
    // Decodes an image file by the type its name tells; null when it cannot be read or does not decode.
    std::unique_ptr<Image> LoadImage(const char* name);
    // Writes a picture as the type its name tells (never PNG); 0, or E_FAIL when it cannot be written.
    HRESULT SaveImage(const char* name, const Image* image);

    // ---- Texts ----

    // Loads the text table; a missing file leaves it empty. Returns 0.
    HRESULT LoadTextTable(const char* name);
    const char* GetText(int id) const { return textTable_.GetText(id); }
    const std::vector<std::string>* GetTextStrings(int id) const { return textTable_.GetTextStrings(id); }
    TextTable& GetTextTable() { return textTable_; }

private:
    void FreeEnumeration();
    void WireServices();
    // Points the services object at our managers (the first application only).
    void FillServices();
    void WireManagerHooks();
    // The hosts through which textures, animations, fonts and controls reach
    // the managers (game_app_links.cpp).
    void InstallResourceLinks();
    void RemoveResourceLinks();
    void ShowStatePanels(int state);
    // The music of a state change when no music scheduling is wired.
    void MusicFallback(int oldState, int state);
    HRESULT SetupRenderStates();
    // Both versions' steps: the sprite states with their ambient colour, the camera, a white material, the
    // one directional light, and the state blocks recorded last.
    HRESULT ApplyRenderStates(DWORD ambient, const D3DCOLORVALUE& lightColour,
                              const D3DVECTOR& lightDirection);
    const ModeInfo* ChosenMode() const;
    const DeviceInfo* ChosenDevice() const;
    void ApplyFullscreenStyle();
    void ReadWindowState();
    void ReadBackBufferDesc();
    void ClearTarget();
    // The device creation's steps: the present parameters for a mode, the window as the device's
    // presenter, and the reference device's nearest mode to try when the hardware device failed (false when
    // the first adapter has no reference device).
    void FillPresentParams(const AdapterInfo& adapter, const DeviceInfo& device, const ModeInfo& mode);
    void PresentIntoWindow();
    bool ChooseReferenceFallback(UINT width, UINT height, D3DFORMAT format);
    // Resets the device with the present parameters and reads its capabilities and back buffer again; the
    // reset's failure.
    HRESULT ResetDevice();
    void StartReload();
    void MouseSteps(int64_t lParam);
    // The window procedure's answers to activation, a mouse button and the wheel.
    void OnActivate(bool active);
    void OnMouseButton(uint32_t message, int64_t lParam);
    void OnMouseWheel(uint64_t wParam);

    // Frame timing. The total runs over the whole run in milliseconds: 32 bits would overflow after 24 days
    // of a game left running.
    int64_t frameCount_ = 0;
    int64_t frameTimeTotal_ = 0;
    std::vector<uint32_t> frameTicks_;
    int mouseInside_ = 0;
    int active_ = 1;

    std::vector<StatePanelGroup*> statePanelGroups_;
    TextTable textTable_;

    int deviceLost_ = 0;
    // Application time, frame scale and screen size: the services' clock for the first application,
    // a clock of its own for any other.
    FrameClock ownClock_;
    FrameClock& clock_;
    uint32_t lastStepTime_ = 0;
    int screenQuadSlot_ = -1;
    // The state timer, in milliseconds, as each state starts: the logo counts it down to the loading
    // state; the two loading states only set it.
    static constexpr int kLogoTime = 20;
    static constexpr int kLoadingTime = 2000;
    int stateTimer_ = kLogoTime;
    int nextState_ = kStateNone;
    int state_ = kStateNone;
    int pauseCount_ = 0;
    uint32_t pauseStart_ = 0;
    uint32_t pausedTotal_ = 0;
    uint8_t colorKey_[3] = {0xFF, 0x00, 0xFF};

    // Window and display.
    DWORD windowStyle_ = 0;
    std::unique_ptr<PlatformWindow> window_;
    int systemCursorCounter_ = 0;  // the display counter while there is no window
    ClientRect clientRect_;
    int fullscreen_ = 1;
    int adapter_ = 0;
    int deviceIndex_ = 0;
    int mode_ = 0;
    std::vector<AdapterInfo*> adapters_;
    IDirect3D8* d3d_ = nullptr;
    IDirect3DDevice8* device_ = nullptr;
    D3DPRESENT_PARAMETERS presentParams_;
    D3DCAPS8 caps_;
    DWORD behaviorFlags_ = 0;
    D3DSURFACE_DESC backBufferDesc_;
    DWORD clearColor_ = 0;
    std::string title_ = kGameName;

    ResourceArchive mainArchive_;
    ResourceArchive secondArchive_;  // never opened; asked before the main one
    int quitRequest_ = 0;
    int startupFailed_ = 0;
    // The program folder held for this game from Create on (os::FolderLock).
    std::unique_ptr<os::FolderLock> folderLock_;
    int environmentCleaned_ = 0;  // Cleanup3DEnvironment has released everything since Create
    std::vector<int> preloadPanels_;
    std::unique_ptr<QuadQueue> quadQueue_;
    std::unique_ptr<TextureManager> textures_;
    std::unique_ptr<FontManager> fonts_;
    std::unique_ptr<AnimTextureManager> animTextures_;
    std::unique_ptr<MouseCursor> cursor_;
    std::unique_ptr<GuiManager> gui_;
    std::unique_ptr<VertexBufferManager> vertexBuffers_;
    std::unique_ptr<IndexBufferManager> indexBuffers_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<MaterialManager> materials_;
    std::unique_ptr<ModelManager> models_;
    D3DXMATRIX identityMatrix_;
    D3DMATERIAL8 defaultMaterial_;
    D3DXVECTOR3 origin_;
    std::unique_ptr<StateBlockManager> stateBlocks_;
    std::unique_ptr<SoundSystem> soundSystem_;
    std::unique_ptr<SoundCueTable> cueTable_;
    std::unique_ptr<DeviceQuadRenderer> quadRenderer_;
    std::unique_ptr<DeviceCursorHost> cursorHost_;
    std::unique_ptr<DeviceTextureHost> textureHost_;
    std::unique_ptr<TextureAnimHost> animHost_;
    std::unique_ptr<TextureFontHost> fontHost_;
    std::unique_ptr<AppGuiBackend> guiBackend_;

    Game* game_ = nullptr;
    AppServiceHooks hooks_;
    std::function<IDirect3D8*()> direct3dFactory_;
    std::function<std::unique_ptr<PlatformWindow>()> windowFactory_;
};

extern GameApp* g_app;
