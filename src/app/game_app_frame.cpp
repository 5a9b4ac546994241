// One frame of the idle loop: the device-loss test, the application clock and the frame's fixed order.
#include "app/game_app.h"
#include "game/game.h"
#include "game/options_record.h"
#include "game/screen_factory.h"
#include "platform/gfx/d3d_device.h"
#include "platform/os.h"

// Pauses nest. Only the outermost Pause records the tick count, and only the matching last Resume
// adds the paused span. For example, a pause at tick 1000 resumed at 1500 adds 500 to
// pausedTotal_.
void GameApp::Pause() {
    if (pauseCount_ == 0) pauseStart_ = GetTickCount();
    ++pauseCount_;
}

void GameApp::Resume() {
    // An extra Resume with no pause open is ignored, so the count never goes below zero.
    if (pauseCount_ <= 0) return;
    if (--pauseCount_ == 0) pausedTotal_ += GetTickCount() - pauseStart_;
}

void GameApp::StartReload() {
    // During the logo or loading, a reload restarts loading and then goes on to running. The
    // loader stage limit is set through the hook.
    if (state_ == kStateLoading || state_ == kStateLogo) {
        nextState_ = kStateRunning;
        SetState(kStateLoading);
        if (hooks_.limitLoaderStage) hooks_.limitLoaderStage(6);
    } else {
        // The state to return to is remembered only on the first reload, so a reload started
        // during another still returns to the earlier state.
        if (state_ != kStateReloading) nextState_ = state_;
        SetState(kStateReloading);
    }
}

HRESULT GameApp::RenderFrame() {
    if (!device_) return E_FAIL;
    deviceLost_ = 0;
    HRESULT hr = device_->TestCooperativeLevel();
    if (hr == D3DERR_DEVICELOST) {
        // Only the game's clock stops; nothing is drawn until the device can be reset.
        if (game_ && game_->GetPauseDepth() == 0) game_->PushPause();
        deviceLost_ = 1;
        return S_OK;
    }
    // A device ready for reset is reset in place. The clock is paused around the work, device
    // objects are rebuilt, and a reload follows. This frame draws nothing.
    if (hr == D3DERR_DEVICENOTRESET) {
        deviceLost_ = 1;
        Pause();
        InvalidateDeviceObjects();
        hr = device_->Reset(&presentParams_);
        if (FAILED(hr)) return hr;
        ReadBackBufferDesc();
        RestoreDeviceObjects();
        StartReload();
        Resume();
        return S_OK;
    }
    if (FAILED(hr)) return hr;

    // While paused the clock holds still. Otherwise it is the tick count minus all paused time, so
    // time spent paused never counts as elapsed.
    if (pauseCount_ == 0) clock_.time = GetTickCount() - pausedTotal_;
    if (FAILED(hr = PreFrame())) return hr;
    if (FAILED(hr = Render())) return hr;
    device_->Present(nullptr, nullptr, nullptr, nullptr);  // a lost device shows at the next test
    if (FAILED(hr = PostPresent())) return hr;
    return S_OK;
}

HRESULT GameApp::PreFrame() {
    if (!device_) return E_FAIL;
    if (hooks_.applyDefaultStateBlock) hooks_.applyDefaultStateBlock();
    return PreFrameGame(clock_.time, device_);
}

HRESULT GameApp::PostPresent() {
    if (!device_) return E_FAIL;
    if (hooks_.applyDefaultStateBlock) hooks_.applyDefaultStateBlock();
    return PostPresentGame(clock_.time, device_);
}

HRESULT GameApp::PreFrameGame(uint32_t, IDirect3DDevice8*) {
    return S_OK;
}
HRESULT GameApp::PostPresentGame(uint32_t, IDirect3DDevice8*) {
    return S_OK;
}

HRESULT GameApp::RenderGame(uint32_t time, IDirect3DDevice8* device) {
    if (state_ == kStateRunning && game_) game_->Render(time, device);
    return S_OK;
}

HRESULT GameApp::FrameEndGame(uint32_t time, IDirect3DDevice8* device) {
    if (state_ == kStateRunning && game_) game_->FrameEnd(time, device);
    return S_OK;
}

// The order is fixed: camera keys cleared, state step, camera update, game frame end, music,
// sound, game render, state panels, cursor, then the quad flush. All of it uses the one `time`
// read at the start.
HRESULT GameApp::Render() {
    if (!device_) return E_FAIL;
    const uint32_t time = clock_.time;
    if (hooks_.clearCameraKeys) hooks_.clearCameraKeys();
    StepState(time, device_);
    if (hooks_.updateCamera) hooks_.updateCamera(time, device_);
    FrameEndGame(time, device_);
    if (hooks_.musicStep) hooks_.musicStep();
    if (hooks_.updateSound) hooks_.updateSound();
    RenderGame(time, device_);
    // Panels are drawn only outside the running state, and only from groups registered for the
    // current state.
    if (state_ != kStateRunning && hooks_.renderPanel) {
        for (const StatePanelGroup* group : statePanelGroups_) {
            if (group->GetState() != state_) continue;
            for (int panel : group->Panels()) hooks_.renderPanel(panel, time, device_);
        }
    }
    // The cursor is hidden in the none, logo, loading and reloading states.
    bool cursorState =
        state_ != kStateNone && state_ != kStateLogo && state_ != kStateLoading && state_ != kStateReloading;
    // While the idle-loading screen is open the software cursor is not drawn.
    if (cursorState && !(game_ && game_->FindScreen(kScreenIdleLoading)) && g_options.customCursor_ &&
        mouseInside_ && hooks_.renderCursor)
        hooks_.renderCursor(time, device_);

    HRESULT hr;
    // With no quad flush hook an empty scene is still begun and ended, so the frame is presented
    // with a scene.
    if (hooks_.flushQuads) {
        if (FAILED(hr = hooks_.flushQuads(device_))) return hr;
    } else {
        if (FAILED(hr = device_->BeginScene())) return hr;
        if (hooks_.applyDefaultStateBlock) hooks_.applyDefaultStateBlock();
        if (FAILED(hr = device_->EndScene())) return hr;
    }
    if (hooks_.endFrameQuads) hooks_.endFrameQuads();
    return S_OK;
}
