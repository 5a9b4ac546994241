#include "app/game_runtime.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/reloader.h"
#include "audio/music_scheduler.h"
#include "audio/sound_cue_table.h"
#include "audio/sound_system.h"
#include "audio/sound_system_music_playback.h"
#include "base/frame_timing.h"
#include "base/log.h"
#include "base/resource_archive.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/options_record.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/font_manager.h"
#include "graphics/game_fonts.h"
#include "graphics/mouse_cursor.h"
#include "graphics/quad_queue.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "level/level.h"
#include "level/level_menu_button.h"
#include "loader/loading_panels.h"
#include "loader/manager_registration_sink.h"
#include "loader/panels/control_declaration.h"
#include "loader/panels/stage_panels.h"
#include "loader/staged_loader.h"
#include "menus/front_end_host.h"
#include "menus/menu_panel.h"
#include "menus/result_screens.h"
#include "platform/image/image.h"
#include "platform/os.h"
#include "render/buffer_managers.h"
#include "render/camera.h"
#include "render/state_block_manager.h"
#include "render/vertex_buffer.h"
#include "scene3d/material_manager.h"
#include "scene3d/model_manager.h"

int32_t g_loadingTexture = -1;
int32_t g_cpuMhz = -1;

namespace {

constexpr int32_t kMenuScreens[] = {kScreenMainMenu,     kScreenMap,      kScreenWinGame,
                                    kScreenAfterLoading, kScreenFreePlay, kScreenIntro};

// What the staged loader and the reloader both ask, answered alike for both.
template <class Host>
class SharedStages : public Host {
public:
    explicit SharedStages(GameRuntime& runtime) : rt_(runtime) {}

    uint32_t GetTickCount() override { return ::GetTickCount(); }
    void Sleep(uint32_t ms) override { rt_.sleep(ms); }
    const char* GetLoadingText() override { return rt_.GetApp().GetText(kLoadingTextId); }
    int32_t GetTextureCount() override { return rt_.GetTextureManager().GetCount(); }
    bool IsTexturePreloaded(int32_t index) override {
        const Texture* texture = rt_.GetTextureManager().GetTexture(index);
        return texture && texture->GetPreload();
    }
    void EnsureTextureLoaded(int32_t index) override {
        if (Texture* texture = rt_.GetTextureManager().GetTexture(index)) texture->EnsureLoaded();
    }
    void SetupRenderStates() override { rt_.SetupRenderStates(1.0f, 1.0f, 1.0f); }

protected:
    GameRuntime& rt_;
};

// The device objects of the fonts, the cursor and the models, and the buffers and state blocks refreshed:
// the loader's first creation and the reloader's restore alike. The fonts' atlases were loaded when the
// start checked them, and a device reset releases them before the reloader comes here: only the missing
// ones are loaded.
void InitManagerDeviceObjects(GameApp& app) {
    app.GetFontManager().EnsureDeviceObjects();
    app.GetCursor().InitDeviceObjects();
    app.GetVertexBuffers().Refresh();
    app.GetIndexBuffers().Refresh();
    // After the buffer managers have made their automatic buffers, so the models fill theirs.
    app.GetModelManager().InitDeviceObjects();
    app.GetStateBlocks().Refresh();
}

// The screen quad made again, the game's frame clock restarted and the camera on its default key.
void RestartScreenQuadAndClock(GameRuntime& runtime) {
    runtime.RecreateScreenQuad();
    runtime.GetGame().ResetFrameClock();
    runtime.GetApp().GetCamera().SetPositionCallback(&DefaultCameraKey);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The loading panels' view of the application.
class GameRuntime::PanelHost : public LoadingPanelHost {
public:
    PanelHost(GameRuntime& runtime) : rt_(runtime) {}
    int32_t GetScreenWidth() override { return rt_.app_.GetWidth(); }
    const char* GetText(int32_t id) override { return rt_.app_.GetText(id); }
    int32_t GetTextWidth(int32_t font, const char* text) override {
        return rt_.app_.GetFontManager().GetTextWidth(font, text);
    }
    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
        return rt_.app_.ReadFileIfPresent(name, bytes);
    }
    int32_t FindTexture(const char* name) override { return rt_.textures_->FindTexture(name); }
    int32_t AddLogoTexture(const char* name) override {
        return rt_.textures_->AddMipMapAlphaTexture(name, {.preload = 1, .mipLevels = 1});
    }
    int32_t AddTopLevel(GuiControl* panel) override { return rt_.app_.GetGuiManager().AddTopLevel(panel); }
    void AddStatePanel(int32_t state, int32_t index) override { rt_.app_.AddStatePanel(state, index); }
    void AddPreloadPanel(int32_t index) override { rt_.app_.AddPreloadPanel(index); }

private:
    GameRuntime& rt_;
};

// ---------------------------------------------------------------------------------------------------------
// The staged loader's stages over the application's managers.
class GameRuntime::LoaderStages : public SharedStages<LoaderHost> {
public:
    using SharedStages::SharedStages;

    GuiControl* FindLoadingPanel() override { return rt_.app_.GetGuiManager().FindByName("LoadingPanel01"); }

    void SetUpCursorAndSound() override {
        GameApp& app = rt_.app_;
        const int32_t animation =
            app.GetAnimTextureManager().AddAnimTexture("mouse01.bmp", 1, 1, -1, kTextureMipMapAlpha, 1, 0, 0);
        MouseCursor& cursor = app.GetCursor();
        cursor.GetAnimations().Add(nullptr, 1, 2, 2, animation);
        cursor.SetCursor(0);
        cursor.SetDefaultCursor(0);
        cursor.SetFrameTime(15);
        cursor.SetLoopPause(2000);
        app.GetCueTable().LoadSoundTable();
        rt_.PrecreateQuadSlots(2000);
        app.GetSoundSystem().EnableMusic(1);
        app.GetSoundSystem().EnableSounds(1);
        rt_.music_->ForgetStreams();
    }
    void CreateDeviceObjects() override {
        InitManagerDeviceObjects(rt_.app_);
        RestartScreenQuadAndClock(rt_);
    }
    void RegisterSprites() override {
        ManagerRegistrationSink sink(rt_.app_.GetAnimTextureManager(), *rt_.textures_);
        WalkRegistrations(sink);
    }
    void DeclarePanelsFirstHalf() override {
        ControlDeclaration declaration;
        declaration.SetLoadingTexture(g_loadingTexture);
        DeclareStage4Panels(declaration);
    }
    void DeclarePanelsSecondHalf() override {
        ControlDeclaration declaration;
        declaration.SetLoadingTexture(g_loadingTexture);
        DeclareStage5Panels(declaration);
    }
    void RecreateDeviceObjects() override {
        GameApp& app = rt_.app_;
        // The start loaded every font's atlas from the same files, and a device reset releases them all
        // before it sends the loader back here: an atlas still loaded is the one a reload would make, so only
        // the missing ones are loaded (reloading the five atlases took a tenth of the start-up).
        app.GetFontManager().EnsureDeviceObjects();
        app.GetCursor().InitDeviceObjects();
        app.GetVertexBuffers().RecreateAll();
        app.GetIndexBuffers().RecreateAll();
        app.GetModelManager().RestoreDeviceObjects();
        app.GetStateBlocks().Refresh();
        rt_.RecreateScreenQuad();
        rt_.game_.ResetFrameClock();
        rt_.InitPreloadPanels();
    }
    void LayoutMainMenuName() override { rt_.game_.LayoutMainMenuName(); }
    bool IsGameDataLoaded() override { return rt_.game_.IsDataLoaded() != 0; }
    void LoadGameData() override { rt_.game_.LoadData(); }
};

// ---------------------------------------------------------------------------------------------------------
// The reloader's stages over the same managers.
class GameRuntime::ReloaderStages : public SharedStages<ReloaderHost> {
public:
    using SharedStages::SharedStages;

    GuiControl* FindReloadPanel() override { return rt_.app_.GetGuiManager().FindByName("LoadingPanel02"); }
    void RestoreDeviceObjects() override {
        GameApp& app = rt_.app_;
        int fullscreen = 1, adapter = 0, device = 0, mode = 0;
        app.GetDisplayChoice(&fullscreen, &adapter, &device, &mode);
        if (!fullscreen) app.SetWindowedStyle();
        InitManagerDeviceObjects(app);
    }
    void RestoreScreenQuadAndClock() override { RestartScreenQuadAndClock(rt_); }
    void InitPreloadPanels() override { rt_.InitPreloadPanels(); }
    void UseFirstStartMusicRamp() override { rt_.music_->UseFirstStartRamp(); }
};

// ---------------------------------------------------------------------------------------------------------

GameRuntime::GameRuntime(GameApp& app, Game& game)
    : app_(app),
      game_(game),
      textures_(&app.GetTextureManager()),
      quads_(&app.GetQuadQueue()),
      players_(std::make_unique<PlayerData>()),
      data_(std::make_unique<GameData>()) {
    sleep = [](uint32_t ms) { ::Sleep(ms); };
    GetServices().gameData = data_.get();
    game_.SetGameData(data_.get());
    musicPlayback_ = std::make_unique<SoundSystemMusicPlayback>(app_.GetSoundSystem(), app_.GetCueTable());
    music_ = std::make_unique<MusicScheduler>(*musicPlayback_);
    GetServices().music = music_.get();
    SoundCueTable::SetMusicResetHook(&ResetMusicForFirstStart);

    // The game object makes the level and the screens, and the declarations their menu buttons, through the
    // constructors of the layers above them.
    Level::Register();
    MenuPanel::Register();
    LevelMenuButton::Register();
    // The player data reach the settings save, the preload and the screens through the game object.
    game_.SetPlayerData(players_.get());
    InstallFrontEndHost();
    panelHost_ = std::make_unique<PanelHost>(*this);
    loader_ = std::make_unique<LoaderStages>(*this);
    reloader_ = std::make_unique<ReloaderStages>(*this);
    WireHooks();
}

GameRuntime::~GameRuntime() {
    // What is still held goes while the hosts that release it are in place; the clean-up tolerates what
    // the application's own clean-up has released already.
    quads_->DeleteAll();
    FinalCleanup();
    app_.Hooks() = AppServiceHooks{};
    SoundCueTable::SetMusicResetHook(nullptr);
    if (GetServices().music == music_.get()) GetServices().music = nullptr;
    game_.SetGameData(nullptr);
    if (GetServices().gameData == data_.get()) GetServices().gameData = nullptr;
    game_.SetPlayerData(nullptr);
    GetFrontEndHost() = FrontEndHost{};
    SetMenuButtonConstructor(nullptr);
    SetScreenConstructor(nullptr);
    SetLevelConstructor(nullptr);
}

void GameRuntime::InstallFrontEndHost() {
    FrontEndHost& host = GetFrontEndHost();
    host.requestQuit = [this](int32_t flag) { app_.RequestQuit(flag); };
    host.setFullscreen = [this](int32_t fullscreen) { app_.SetFullscreen(fullscreen); };
    host.showSystemCursor = [this](bool show) { app_.ShowSystemCursor(show ? 1 : 0); };
    host.saveSettings = [this] { players_->SaveSettings(&g_options); };
    host.loginName = nullptr;
}

void GameRuntime::WireHooks() {
    AppServiceHooks& hooks = app_.Hooks();
    hooks.initGame = [this] { return InitGame(); };
    hooks.readSettings = [this] { players_->LoadSettings(&g_options); };
    hooks.saveSettings = [this] {
        RecordWinBeforeClosing();
        players_->SaveSettings(&g_options);
    };
    hooks.runLoaderStage = [this] { return static_cast<int>(RunLoaderStage(*loader_)); };
    hooks.runReloaderStage = [this] { return static_cast<int>(RunReloaderStage(*reloader_)); };
    hooks.limitLoaderStage = [](int) { RewindLoaderAfterReset(); };
    hooks.measureCpu = [] {
        if (g_cpuMhz < 0) g_cpuMhz = static_cast<int32_t>(MeasureCpuMhzStandIn());
    };
    hooks.musicStateChange = [this](int oldState, int newState) {
        music_->OnStateChange(oldState, newState);
    };
    hooks.musicStep = [this] {
        MusicFrame frame;
        frame.appState = app_.GetState();
        frame.windowActive = app_.GetActive() != 0;
        for (int32_t id : kMenuScreens) frame.menuScreenOpen = frame.menuScreenOpen || game_.FindScreen(id);
        // No music starts while the idle-loading screen is open or closing.
        const ShellScreen* loading = game_.FindScreen(kScreenIdleLoading);
        frame.startBlocked = loading && loading->GetState() != kMenuOpening;
        frame.frameScale = app_.GetFrameScale();
        music_->Step(frame);
    };
    hooks.stopAllSounds = [this] {
        app_.StopSoundsAndMusic();
        music_->ForgetStreams();
    };
    hooks.releaseQuadSlots = [this] { ReleaseQuadSlots(); };
    hooks.invalidateDeviceObjects = [this] {
        InvalidateDeviceObjects();
        return S_OK;
    };
    hooks.finalCleanup = [this] { FinalCleanup(); };
}

namespace {

constexpr const char* kDataArchive = "data.grp";
constexpr const char* kTextFile = "text_list.dat";
// The menus' background, which the loading screen also shows when there is no "loading.jpg".
constexpr const char* kStartPicture = "back01.jpg";

// What the player reads when files the game needs to start are missing: which, and where they were looked
// for.
std::string MissingFilesMessage(const std::vector<std::string>& missing, bool archiveExists,
                                bool archiveEmpty) {
    std::string text = "The game cannot start: ";
    for (size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : "") + missing[i];
    text += missing.size() == 1 ? " is" : " are";
    text += " found neither in " + std::string(kDataArchive) + " nor in the program folder " +
            os::ProgramFolder() + ".";
    if (!archiveExists)
        text += " " + std::string(kDataArchive) + " is missing.";
    else if (archiveEmpty)
        text += " " + std::string(kDataArchive) +
                " is damaged or not readable by this user: no file in it can be read.";
    return text;
}

// What the player reads when files the game needs to start are there but do not read: which, and why they
// may not.
std::string UnreadableFilesMessage(const std::vector<std::string>& unreadable) {
    std::string text = "The game cannot start: ";
    for (size_t i = 0; i < unreadable.size(); ++i) text += (i ? ", " : "") + unreadable[i];
    text += unreadable.size() == 1 ? " does" : " do";
    text +=
        " not read: empty, cut short, damaged or not readable by this user. The files are looked for in " +
        std::string(kDataArchive) + " and then in the program folder " + os::ProgramFolder() + ".";
    return text;
}

// The files the game cannot start without (the texts, the fonts, the picture of the loading screen and the
// menus) that are neither in the archive nor in the program folder, in the order they are asked for.
std::vector<std::string> MissingStartFiles(GameApp& app) {
    std::vector<std::string> names = {kTextFile};
    for (const GameFont& font : kGameFonts) names.push_back(font.file);
    names.push_back(kStartPicture);
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!app.FileExists(name.c_str())) missing.push_back(name);
    return missing;
}

// The start files that are there but did not read, once the texts and the fonts are loaded: a text table
// without texts, a font without its description or its picture, a menu background that does not decode.
std::vector<std::string> UnreadableStartFiles(GameApp& app) {
    std::vector<std::string> unreadable;
    if (app.GetTextTable().Texts().empty()) unreadable.push_back(kTextFile);
    FontManager& fonts = app.GetFontManager();
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kGameFonts)); ++i) {
        BitmapFont* font = fonts.GetFont(i);
        if (font && !font->GetAtlasName().empty() && SUCCEEDED(font->EnsureDeviceObjects()) &&
            font->IsReady())
            continue;
        std::string name = kGameFonts[i].file;
        if (font && !font->GetAtlasName().empty()) name += " (its picture " + font->GetAtlasName() + ")";
        unreadable.push_back(name);
    }
    if (!app.LoadImage(kStartPicture)) unreadable.push_back(kStartPicture);
    return unreadable;
}

void ShowStartFailure(GameApp& app, const std::string& text) {
    if (g_log) g_log->WriteStringLine(text.c_str());
    os::ShowMessageBox(app.GetTitle(), text);
}

}  // namespace

HRESULT GameRuntime::InitGame() {
    app_.OpenDataArchive(kDataArchive);
    // Without these the game would show a black window for as long as the player waits: it says why and ends.
    if (const std::vector<std::string> missing = MissingStartFiles(app_); !missing.empty()) {
        ShowStartFailure(app_, MissingFilesMessage(missing, os::ResolveFile(kDataArchive).has_value(),
                                                   app_.GetDataArchive().GetCount() == 0));
        return E_FAIL;
    }
    app_.LoadTextTable(kTextFile);
    app_.GetFontManager().AddGameFonts();
    // Files that are there but do not read would leave the menus without words or without a picture.
    if (const std::vector<std::string> unreadable = UnreadableStartFiles(app_); !unreadable.empty()) {
        ShowStartFailure(app_, UnreadableFilesMessage(unreadable));
        return E_FAIL;
    }
    PrecreateQuadSlots(100);
    if (app_.FileExists("loading.jpg")) {
        g_loadingTexture = textures_->AddTexture("loading.jpg", {.preload = 1});
    }
    BuildLoadingPanel01(*panelHost_, g_loadingTexture);
    game_.OneTimeInit();
    return S_OK;
}

HRESULT GameRuntime::PrecreateQuadSlots(int32_t n) {
    return quads_->PrecreateQuadSlots(n);
}

HRESULT GameRuntime::ReleaseQuadSlots() {
    if (VertexBuffer* screenQuad = app_.GetVertexBuffers().Get(screenQuadSlot_)) screenQuad->Release();
    return quads_->ReleaseQuadSlots();
}

HRESULT GameRuntime::RecreateScreenQuad() {
    VertexBufferManager& buffers = app_.GetVertexBuffers();
    if (VertexBuffer* existing = buffers.Get(screenQuadSlot_)) existing->Release();
    if (screenQuadSlot_ == -1) screenQuadSlot_ = buffers.Add(0, 0, 0, -1, nullptr);
    if (VertexBuffer* quad = buffers.Get(screenQuadSlot_)) {
        quad->SetPrimitiveCount(2);
        if (quad->GetVertexCount() < 4) quad->SetVertexCount(4);
        quad->SetLayout(2);
    }
    return S_OK;
}

HRESULT GameRuntime::SetupRenderStates(float r, float g, float b) {
    return app_.SetupRenderStates(r, g, b);
}

void GameRuntime::InitPreloadPanels() {
    for (int i = 0; i < app_.GetPreloadPanelCount(); ++i) {
        if (GuiControl* panel = app_.GetGuiManager().GetTopLevel(app_.GetPreloadPanel(i)))
            panel->InitDeviceObjects();
    }
}

void GameRuntime::InvalidateDeviceObjects() {
    app_.GetModelManager().InvalidateDeviceObjects();
    app_.ReleaseManagerDeviceObjects();
}

void GameRuntime::FinalCleanup() {
    app_.GetModelManager().Clear();
    app_.GetMaterialManager().Clear();
    app_.DeleteManagerObjects();
    screenQuadSlot_ = -1;
}
