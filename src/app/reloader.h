// The device-reset reloader: after a reset or a switch between fullscreen and windowed, brings every
// device object back, one stage per frame (nine in all) behind "LoadingPanel02", and keeps the reload
// screen up for at least two seconds. The work of each stage goes through a ReloaderHost, which the
// application implements.
#pragma once

#include <cstdint>

#include "platform/types.h"

class GuiControl;

// The next reload stage, 0..8; set to 0 on every entry into the reloading state and when a reload ends.
extern int32_t g_reloadStage;
// The tick count taken by stage 0.
extern uint32_t g_reloadStartTick;

constexpr uint32_t kReloadMinimumMs = 2000;

// The stages, in the order they run (each is described at its ReloaderHost call below); the texture
// quarters run from the screen quad's stage to the last quarter's.
constexpr int32_t kReloadStageClock = 0;
constexpr int32_t kReloadStageDeviceObjects = 1;
constexpr int32_t kReloadStageScreenQuad = 2;
constexpr int32_t kReloadStageLastQuarter = 5;
constexpr int32_t kReloadStageRenderStates = 6;
constexpr int32_t kReloadStageMusicAndHold = 7;
constexpr int32_t kReloadStageDone = 8;
constexpr int32_t kReloadQuarterCount = kReloadStageLastQuarter - kReloadStageScreenQuad + 1;

class ReloaderHost {
public:
    virtual ~ReloaderHost() = default;

    virtual uint32_t GetTickCount() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    // The control named "LoadingPanel02", or null; and the loading text (text 7), or null.
    virtual GuiControl* FindReloadPanel() = 0;
    virtual const char* GetLoadingText() = 0;

    // Stage 1: the windowed style when windowed; device objects of fonts, cursor and models; buffer and
    // state-block refresh.
    virtual void RestoreDeviceObjects() = 0;
    // Stage 2: the screen quad, the game's frame clock and the default camera key.
    virtual void RestoreScreenQuadAndClock() = 0;
    // Stages 2..5: the registered textures.
    virtual int32_t GetTextureCount() = 0;
    virtual bool IsTexturePreloaded(int32_t index) = 0;
    virtual void EnsureTextureLoaded(int32_t index) = 0;
    // Stage 6: render states, then the device objects of every preload panel.
    virtual void SetupRenderStates() = 0;
    virtual void InitPreloadPanels() = 0;
    // Stage 7: the next music track ramps up as the first one did.
    virtual void UseFirstStartMusicRamp() = 0;
};

// One stage: 0 while more follow, E_FAIL when the reload is finished.
HRESULT RunReloaderStage(ReloaderHost& host);
