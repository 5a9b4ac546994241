/*
 * Runs one reload stage per call, taken from the global stage counter. Before the stage's work, it
 * lights the reload panel's letters in proportion to the stage reached, and it does that work
 * through the host.
 */
#include "app/reloader.h"

#include <cstring>

#include "loader/staged_loader.h"

int32_t g_reloadStage = 0;
uint32_t g_reloadStartTick = 0;

namespace {

// PreloadBatch splits the texture count into four slices. Only textures marked as preloaded are
// loaded again.
void LoadQuarter(ReloaderHost& host, int32_t quarter) {
    const IndexRange range = PreloadBatch(host.GetTextureCount(), quarter, kReloadQuarterCount);
    for (int32_t i = range.first; i < range.end; ++i) {
        if (host.IsTexturePreloaded(i)) host.EnsureTextureLoaded(i);
    }
}

}  // namespace

HRESULT RunReloaderStage(ReloaderHost& host) {
    if (GuiControl* panel = host.FindReloadPanel()) {
        const char* text = host.GetLoadingText();
        const int32_t n = text ? static_cast<int32_t>(std::strlen(text)) : 0;
        // The fraction is the stage over 7, so stage 0 lights none and stage 7 lights the whole
        // text.
        LightLetters(panel, n,
                     LitLetterCount(n, static_cast<double>(g_reloadStage) / kReloadStageMusicAndHold));
    }
    switch (g_reloadStage) {
        case kReloadStageClock:
            g_reloadStartTick = host.GetTickCount();
            break;
        case kReloadStageDeviceObjects:
            host.RestoreDeviceObjects();
            break;
        case kReloadStageScreenQuad:
            host.RestoreScreenQuadAndClock();
            LoadQuarter(host, 0);
            break;
        // Stages 3 to 5 map to quarters 1 to 3 by subtracting 2; quarter 0 is loaded by stage 2.
        case kReloadStageScreenQuad + 1:
        case kReloadStageScreenQuad + 2:
        case kReloadStageLastQuarter:
            LoadQuarter(host, g_reloadStage - kReloadStageScreenQuad);
            break;
        case kReloadStageRenderStates:
            host.SetupRenderStates();
            host.InitPreloadPanels();
            break;
        case kReloadStageMusicAndHold:
            // The game pause taken when the device was lost is given back by the entry into the running
            // state, with the clock as it stands then, so the level sees no jump.
            host.UseFirstStartMusicRamp();
            // A nonzero wait, worked out from now, the tick of stage 0 and 2000 ms, is slept
            // through the host.
            if (const uint32_t wait = LoadingHoldMs(host.GetTickCount(), g_reloadStartTick, kReloadMinimumMs))
                host.Sleep(wait);
            break;
        // Resets the counter and reports the end without advancing it. Unknown stage values also
        // report E_FAIL but leave the counter unchanged.
        case kReloadStageDone:
            g_reloadStage = kReloadStageClock;
            return E_FAIL;
        default:
            return E_FAIL;
    }
    ++g_reloadStage;
    return 0;
}
