// The application's states, start-up, clean-up and device objects: the plain versions that run the
// game until the full loading sequence takes them over.
#include <cstring>
#include <ctime>

#include "base/file_problems.h"
#include "base/frame_timing.h"
#include "app/game_app.h"
#include "game/options_record.h"
#include "app/reloader.h"
#include "scene3d/model_manager.h"
#include "audio/sound_system.h"
#include "game/game.h"
#include "graphics/mouse_cursor.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "menus/modal_panel.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "platform/folder_lock.h"
#include "platform/os.h"
#include "platform/write_temps.h"
#include "render/camera.h"
#include "render/state_block_manager.h"

namespace {

// The projection every state draws with: a 45-degree field of view over the 4:3 screen.
constexpr float kFieldOfView = 0.7853982f;
constexpr float kAspect = 1.3333334f;
constexpr float kNearPlane = 10.0f;
constexpr float kFarPlane = 5000.0f;
// The plain start-up's ambient grey and white light; the loaders light the scene from overhead in a colour
// of their own.
constexpr DWORD kPlainAmbient = 0x77777777;
constexpr D3DVECTOR kPlainLightDirection{300.0f, -300.0f, 500.0f};
constexpr D3DVECTOR kOverheadLightDirection{0.0f, 1.0f, 0.0f};
// Light 0 is the only one lit; the ones after it, up to this index, are switched off.
constexpr DWORD kLastLight = 16;
// The recent frame rate is measured over the ticks of this many latest frames.
constexpr size_t kRecentFrames = 41;

// What a second game started on a program folder that a game runs from says before it ends.
std::string AlreadyRunningMessage(const std::string& folder) {
    return "The game is already running from the folder " + folder +
           ". Only one game at a time can keep the players and shops there, so this one closes without "
           "changing anything.";
}

// What the game says when it cannot lock its program folder, before it goes on without the lock.
std::string NoFolderLockMessage(const std::string& folder, const os::FolderLock& lock) {
    using Obstacle = os::FolderLock::Obstacle;
    const std::string file = os::kFolderLockFile;
    const auto thing = [&]() -> const char* {
        switch (lock.GetObstacle()) {
            case Obstacle::kLink:
                return "a symbolic link";
            case Obstacle::kFolder:
                return "a folder";
            case Obstacle::kPipe:
                return "a named pipe";
            case Obstacle::kDevice:
                return "a device";
            case Obstacle::kSocket:
                return "a socket";
            case Obstacle::kNone:
            case Obstacle::kCannotOpen:
            case Obstacle::kCannotLock:
                break;
        }
        return nullptr;
    }();
    const std::string why =
        thing ? file + " there is " + thing + ", and it is left as it is"
              : file + " there cannot be " + (lock.GetObstacle() == Obstacle::kCannotOpen ? "opened" : "locked") +
                    ": " + std::strerror(lock.Error());
    return "The game cannot make sure that it is the only one running from the folder " + folder + ": " + why +
           ". Two games running from one folder at once can undo each other's saves; this one goes on.";
}

}  // namespace

void GameApp::SetState(int state) {
    if (state < 0) return;
    // The platform window tells no foreground window apart; the active flag follows WM_ACTIVATE alone.
    const int oldState = state_;
    // A modal panel left open closes with every change of state.
    CloseModalPanel();
    state_ = state;
    switch (state) {
        case kStateLogo:
            stateTimer_ = kLogoTime;
            for (int panel : statePanelGroups_[0]->Panels())
                if (GuiControl* control = gui_->GetTopLevel(panel)) control->InitDeviceObjects();
            break;
        case kStateLoading:
            stateTimer_ = kLoadingTime;
            if (GuiControl* control = gui_->FindByName("LoadingPanel01")) control->InitDeviceObjects();
            break;
        case kStateMenu:
            cursor_->SetDefaultCursor(0);
            break;
        case kStateReloading:
            g_reloadStage = 0;
            stateTimer_ = kLoadingTime;
            if (GuiControl* control = gui_->FindByName("LoadingPanel02")) control->InitDeviceObjects();
            break;
        case kStateRunning:
            // This also gives back the game pause taken when the device was lost, with the clock as it
            // stands now.
            if (game_) {
                game_->ResetHotkeys();
                if (game_->GetPauseDepth() != 0) game_->PopPause();
            }
            break;
        default:
            break;
    }
    if (hooks_.musicStateChange) {
        hooks_.musicStateChange(oldState, state);
    } else {
        MusicFallback(oldState, state);
    }
    ShowStatePanels(state);
    if (state == kStateRunning && game_) game_->SetNameLayoutPending(1);
    // Both clocks restart from the application clock, so the first step after a change is short even
    // when time was left out for a device reset.
    clock_.time = GetTickCount() - pausedTotal_;
    lastStepTime_ = clock_.time;
}

void GameApp::MusicFallback(int oldState, int state) {
    // Music follows the class of the state: silent while loading, game music while running, menu music
    // in the other states.
    auto musicClass = [](int s) {
        if (s == kStateNone || s == kStateLogo || s == kStateLoading || s == kStateReloading) return 0;
        return s == kStateRunning ? 2 : 1;
    };
    const int newClass = musicClass(state);
    if (newClass == 0) {
        if (hooks_.stopAllSounds) hooks_.stopAllSounds();
    } else if (newClass != musicClass(oldState)) {
        soundSystem_->StopAllMusic();
        if (newClass == 1) {
            soundSystem_->PauseAllSounds();
            if (soundSystem_->IsMusicEnabled() && soundSystem_->GetMusicVolume() > 0)
                soundSystem_->PlayMusic("music01.ogg", 1, -1, nullptr);
        } else {
            soundSystem_->ResumeAllSounds();
        }
    }
}

void GameApp::ShowStatePanels(int state) {
    for (const StatePanelGroup* group : statePanelGroups_) {
        for (int panel : group->Panels()) {
            GuiControl* control = gui_->GetTopLevel(panel);
            if (!control) continue;
            if (group->GetState() == state) {
                control->SetVisible(1);
                control->InitDeviceObjects();
                if (state != kStateRunning) {
                    control->SetX((clock_.width - control->GetWidth()) / 2);
                    control->SetY((clock_.height - control->GetHeight()) / 2);
                }
            } else {
                control->InvalidateDeviceObjects();
                control->SetVisible(0);
            }
        }
    }
}

HRESULT GameApp::StepState(uint32_t time, IDirect3DDevice8* device) {
    const int32_t elapsed = StepElapsed(time, lastStepTime_);
    clock_.scale = ComputeFrameScale(time, lastStepTime_);
    lastStepTime_ = time;

    if (state_ == kStateLogo) {
        stateTimer_ -= elapsed;
        if (stateTimer_ <= 0) {
            SetState(kStateLoading);
            nextState_ = kStateRunning;
            if (Texture* logo = textures_->GetTextureByName("logo01.bmp")) logo->Release();
        }
    } else if (state_ == kStateLoading) {
        if (hooks_.measureCpu) hooks_.measureCpu();
        // Without a loader there is nothing to load.
        int result = hooks_.runLoaderStage ? hooks_.runLoaderStage() : -1;
        if (result < 0) {
            SetState(nextState_);
            SetState(kStateRunning);
        }
    } else if (state_ == kStateReloading) {
        int result = hooks_.runReloaderStage ? hooks_.runReloaderStage() : -1;
        if (result < 0) SetState(nextState_);
    }
    if (state_ == kStateRunning && game_) game_->FrameMove(time, device);

    if (state_ != kStateNone && state_ != kStateLogo && state_ != kStateLoading &&
        state_ != kStateReloading) {
        uint32_t t = GetTickCount();
        if (!frameTicks_.empty()) {
            ++frameCount_;
            frameTimeTotal_ += t - frameTicks_.back();
        }
        frameTicks_.push_back(t);
        if (frameTicks_.size() > kRecentFrames)
            frameTicks_.erase(frameTicks_.begin(), frameTicks_.end() - kRecentFrames);
    }
    return S_OK;
}

HRESULT GameApp::Create() {
    quitRequest_ = 0;
    environmentCleaned_ = 0;
    auto fail = [this] {
        // A start that failed has read the settings but must not write them back.
        startupFailed_ = 1;
        Cleanup3DEnvironment(0);
        return E_FAIL;
    };
    // One game at a time keeps a program folder's players and shops: a second one says so and ends before it
    // reads or writes anything there. Where no lock can be taken the game says so, and why, and runs as it would.
    if (!folderLock_) {
        auto lock = std::make_unique<os::FolderLock>(os::ProgramFolder());
        if (lock->GetState() == os::FolderLock::State::kHeldElsewhere) {
            os::ShowMessageBox(title_, AlreadyRunningMessage(os::ProgramFolder()));
            return fail();
        }
        if (lock->GetState() == os::FolderLock::State::kUnavailable)
            os::ShowMessageBox(title_, NoFolderLockMessage(os::ProgramFolder(), *lock));
        folderLock_ = std::move(lock);
    }
    if (FAILED(CreateDirect3D())) {
        os::ShowMessageBox(title_, "Wrong DirectX version...");
        return fail();
    }
    if (FAILED(EnumerateDevices())) {
        os::ShowMessageBox(title_, "Can't enumerate any device...");
        return fail();
    }
    windowStyle_ = kWindowedStyle;
    os::CreateFolder(os::PathForWrite("saves"));
    // Saves cut off before their rename (the game killed, a power cut) leave their temporary files behind.
    os::RemoveStaleWriteTemps(os::ProgramFolder());
    os::RemoveStaleWriteTemps(os::PathForWrite("saves"));
    if (hooks_.readSettings) hooks_.readSettings();
    ChooseDisplay();

    window_ = windowFactory_ ? windowFactory_() : nullptr;
    if (!window_ || !window_->Create(title_, clock_.width, clock_.height, false)) {
        window_.reset();
        return fail();
    }
    window_->SetMessageHandler(&GameApp::StaticWndProc);
    // The window takes over the cursor counter kept while there was none.
    while (window_->CursorCounter() > systemCursorCounter_) window_->ShowCursor(false);
    while (window_->CursorCounter() < systemCursorCounter_) window_->ShowCursor(true);
    frameCount_ = 0;
    frameTimeTotal_ = 0;
    frameTicks_.clear();
    mouseInside_ = 0;
    ReadWindowState();
    // The program runs on without sound when the sound system cannot start.
    soundSystem_->Init(window_.get(), 2, 2, 22050, 16);

    if (FAILED(Initialize3DEnvironment())) return fail();
    if (FAILED(OneTimeSceneInit())) return fail();
    if (FAILED(RestoreDeviceObjects())) return fail();
    SetState(kStateLoading);
    return S_OK;
}

void GameApp::Cleanup3DEnvironment(int save) {
    // The clean-up runs once: the window's destruction on the close path does it (saving the settings),
    // and the destructor's call after it only lets the window go.
    if (!environmentCleaned_) {
        environmentCleaned_ = 1;
        if (save && !startupFailed_ && hooks_.saveSettings) {
            const ClosingSaves closing;
            hooks_.saveSettings();
        }
        if (hooks_.deleteAllQuads) hooks_.deleteAllQuads();
        FreeEnumeration();
        InvalidateDeviceObjects();
        ReleaseDevice();
        FinalCleanup();
    }
    if (!save && window_) {
        // A window still open here is torn down, not closed by the player: it goes without its procedure,
        // whose WM_DESTROY would take the close path and save the settings.
        std::unique_ptr<PlatformWindow> window = std::move(window_);
        window->SetMessageHandler(nullptr);
        window->Destroy();
    }
    if (d3d_) d3d_->Release();
    d3d_ = nullptr;
}

HRESULT GameApp::OneTimeSceneInit() {
    return InitGame();
}

HRESULT GameApp::InitGame() {
    if (hooks_.initGame) return hooks_.initGame();
    // Until the loader is attached: the archive and the text table.
    OpenDataArchive("data.grp");
    LoadTextTable("text_list.dat");
    return S_OK;
}

HRESULT GameApp::FinalCleanup() {
    FinalCleanupGame();
    soundSystem_->Shutdown();
    if (hooks_.finalCleanup) hooks_.finalCleanup();
    return S_OK;
}

HRESULT GameApp::FinalCleanupGame() {
    if (game_) game_->Cleanup();
    return S_OK;
}

HRESULT GameApp::RestoreDeviceObjects() {
    if (hooks_.restoreDeviceObjects) hooks_.restoreDeviceObjects();
    return RestoreGameStates();
}

HRESULT GameApp::RestoreGameStates() {
    return S_OK;
}

HRESULT GameApp::InvalidateDeviceObjects() {
    InvalidateGame();
    if (hooks_.stopAllSounds) hooks_.stopAllSounds();
    if (hooks_.invalidateDeviceObjects) hooks_.invalidateDeviceObjects();
    return S_OK;
}

HRESULT GameApp::RecreateDeviceObjects() {
    if (hooks_.restoreDeviceObjects) hooks_.restoreDeviceObjects();
    models_->RestoreDeviceObjects();
    return RestoreGame();
}

HRESULT GameApp::InvalidateGame() {
    if (game_) game_->InvalidateDeviceObjects();
    if (hooks_.releaseQuadSlots) hooks_.releaseQuadSlots();
    return S_OK;
}

HRESULT GameApp::RestoreGame() {
    if (game_) game_->RestoreDeviceObjects();
    return S_OK;
}

HRESULT GameApp::SetupRenderStates() {
    return ApplyRenderStates(kPlainAmbient, {1.0f, 1.0f, 1.0f, 0.0f}, kPlainLightDirection);
}

HRESULT GameApp::SetupRenderStates(float r, float g, float b) {
    // The sprites' ambient grey is the light's mean channel, repeated in all four bytes.
    const DWORD grey = static_cast<DWORD>(static_cast<double>(r + g + b) * 127.5 / 3.0) & 0xFF;
    const DWORD ambient = grey | grey << 8 | grey << 16 | grey << 24;
    const HRESULT result = ApplyRenderStates(ambient, {r, g, b, 0.0f}, kOverheadLightDirection);
    if (result == S_OK) camera_->Update(GetTickCount(), device_);
    return result;
}

HRESULT GameApp::ApplyRenderStates(DWORD ambient, const D3DCOLORVALUE& lightColour,
                                   const D3DVECTOR& lightDirection) {
    if (!device_) return E_FAIL;
    stateBlocks_->DeleteAll();
    SetDefaultSpriteStates(device_, ambient);
    device_->SetTransformMatrix(D3DTS_WORLD, GfxMatrix{});
    camera_->SetProjection(kFieldOfView, kAspect, kNearPlane, kFarPlane, device_);
    camera_->SelectKey(-1);
    camera_->Update(GetTickCount(), device_);
    D3DMATERIAL8 material;
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    device_->SetMaterial(&material);
    D3DLIGHT8 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = lightColour;
    light.Direction = lightDirection;
    device_->SetLight(0, &light);
    device_->LightEnable(0, 1);
    for (DWORD i = 1; i <= kLastLight; ++i) device_->LightEnable(i, 0);
    RecordSpriteStateBlocks(stateBlocks_.get(), device_, caps_.TextureCaps);
    return S_OK;
}
