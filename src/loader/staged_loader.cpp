/*
 * Runs the start-up loader one stage per call. Each call first lights the loading panel's letters
 * in proportion to g_loadStage, then does that stage's work through the LoaderHost and advances
 * the counter. Stages 7..11 split the registered textures into consecutive index ranges and load
 * the preloaded ones. Stage 12 takes the counter to 13, which the default case answers with E_FAIL
 * without advancing, so every later call reports that loading is finished. RewindLoaderAfterReset
 * lowers the counter to stage 6 so that the device objects and the later stages run again.
 */
#include "loader/staged_loader.h"

#include <cstring>

#include "gui/gui_control.h"
#include "loader/loading_panels.h"

int32_t g_loadStage = 0;
uint32_t g_loadStartTick = 0;

// Widened to double so that the product with n is taken in double, as the double overload does.
int32_t LitLetterCount(int32_t n, float p) {
    return LitLetterCount(n, static_cast<double>(p));
}

// The first test also catches NaN, which lights every letter; for example n = 9 and p = 0.5 give
// 4.5, truncated to 4.
int32_t LitLetterCount(int32_t n, double p) {
    if (!(p < 1.0)) p = 1.0;
    if (p < 0.0) p = 0.0;
    int32_t lit = static_cast<int32_t>(static_cast<double>(n) * p);
    if (lit < 0) lit = 0;
    if (lit > n) lit = n;
    return lit;
}

void LightLetters(GuiControl* panel, int32_t n, int32_t lit) {
    if (!panel) return;
    for (int32_t i = 0; i < n; ++i) {
        const bool on = i < lit;
        if (GuiControl* unlit = panel->GetChild(UnlitLetterChild(n, i))) unlit->SetVisible(on ? 0 : 1);
        if (GuiControl* litLabel = panel->GetChild(LitLetterChild(n, i))) litLabel->SetVisible(on ? 1 : 0);
    }
}

// The product is taken in 64 bits so count * batch cannot overflow, and each batch's end equals
// the next batch's first, so the batches cover 0..count once. For example, 12 textures in 5
// batches give 0-2, 2-4, 4-7, 7-9 and 9-12.
IndexRange PreloadBatch(int32_t count, int32_t batch, int32_t batches) {
    IndexRange range;
    if (count <= 0 || batches <= 0) return range;
    range.first = static_cast<int32_t>(static_cast<int64_t>(count) * batch / batches);
    range.end = static_cast<int32_t>(static_cast<int64_t>(count) * (batch + 1) / batches);
    return range;
}

// The unsigned difference survives a wrapped tick counter. For example, start 1000, now 1500 and a
// minimum of 2000 leave 1500 ms to wait.
uint32_t LoadingHoldMs(uint32_t now, uint32_t start, uint32_t minimumMs) {
    int32_t elapsed = static_cast<int32_t>(now - start);
    if (elapsed < 0) elapsed = 0;
    return elapsed < static_cast<int32_t>(minimumMs) ? minimumMs - static_cast<uint32_t>(elapsed) : 0;
}

void RewindLoaderAfterReset() {
    // Only lowers the counter; a loader at or before stage 6 keeps its place.
    if (g_loadStage > kLoaderResumeStage) g_loadStage = kLoaderResumeStage;
}

namespace {

// The progress is the stage about to run over 12: stage 0 lights nothing, stage 12 lights every
// letter, and stage 6 of a 10-letter text lights 5.
void ShowLetters(LoaderHost& host) {
    // Every letter is lit by the last stage that does any work.
    float p = static_cast<float>(g_loadStage) / static_cast<float>(kLoaderStageRenderStatesAndData);
    GuiControl* panel = host.FindLoadingPanel();
    if (!panel) return;
    const char* text = host.GetLoadingText();
    const int32_t n = text ? static_cast<int32_t>(std::strlen(text)) : 0;
    LightLetters(panel, n, LitLetterCount(n, p));
}

void LoadBatch(LoaderHost& host, int32_t batch) {
    // Uses the default of kLoaderBatchCount batches, so stage 7 loads batch 0.
    const IndexRange range = PreloadBatch(host.GetTextureCount(), batch);
    for (int32_t i = range.first; i < range.end; ++i) {
        if (host.IsTexturePreloaded(i)) host.EnsureTextureLoaded(i);
    }
}

void HoldMinimumTime(LoaderHost& host) {
    if (const uint32_t wait = LoadingHoldMs(host.GetTickCount(), g_loadStartTick, kLoaderMinimumMs))
        host.Sleep(wait);
}

}  // namespace

// Letters are updated before the stage's work, so they show the stage being run.
HRESULT RunLoaderStage(LoaderHost& host) {
    ShowLetters(host);
    switch (g_loadStage) {
        case kLoaderStageClock:
            g_loadStartTick = host.GetTickCount();
            break;
        case kLoaderStageCursorAndSound:
            host.SetUpCursorAndSound();
            break;
        case kLoaderStageDeviceObjects:
            host.CreateDeviceObjects();
            break;
        case kLoaderStageSprites:
            host.RegisterSprites();
            break;
        case kLoaderStagePanelsFirstHalf:
            host.DeclarePanelsFirstHalf();
            break;
        case kLoaderStagePanelsSecondHalf:
            host.DeclarePanelsSecondHalf();
            break;
        case kLoaderStageRecreateDeviceObjects:
            host.RecreateDeviceObjects();
            break;
        case kLoaderStageRenderStatesAndData:
            host.SetupRenderStates();
            host.LayoutMainMenuName();
            // A device reset after this stage has run brings the loader back here; the data is loaded once.
            if (!host.IsGameDataLoaded()) host.LoadGameData();
            HoldMinimumTime(host);
            break;
        default:
            // The texture batches, one a stage; past them loading is finished.
            if (g_loadStage < kLoaderStageFirstBatch || g_loadStage > kLoaderStageLastBatch) return E_FAIL;
            LoadBatch(host, g_loadStage - kLoaderStageFirstBatch);
            break;
    }
    ++g_loadStage;
    return 0;
}
