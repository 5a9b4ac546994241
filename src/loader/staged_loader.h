// The start-up loader: fourteen stages, one per frame, behind the loading panel whose letters light up as
// the stages advance. The stages themselves reach the managers through a LoaderHost, which the application
// implements; the loader keeps the order, the letter display, the texture batches and the minimum time the
// loading screen stays up.
#pragma once

#include <cstdint>

#include "platform/types.h"

class GuiControl;

// The loader's stage counter: the stage the next call runs, 0..13.
extern int32_t g_loadStage;
// The tick count taken by stage 0.
extern uint32_t g_loadStartTick;

// The stages, in the order they run (each is described at its LoaderHost call below).
constexpr int32_t kLoaderStageClock = 0;
constexpr int32_t kLoaderStageCursorAndSound = 1;
constexpr int32_t kLoaderStageDeviceObjects = 2;
constexpr int32_t kLoaderStageSprites = 3;
constexpr int32_t kLoaderStagePanelsFirstHalf = 4;
constexpr int32_t kLoaderStagePanelsSecondHalf = 5;
constexpr int32_t kLoaderStageRecreateDeviceObjects = 6;
constexpr int32_t kLoaderStageFirstBatch = 7;
constexpr int32_t kLoaderStageLastBatch = 11;
constexpr int32_t kLoaderStageRenderStatesAndData = 12;

constexpr int32_t kLoaderFinalStage = 13;
// A device reset during loading comes back to the stage that recreates the device objects.
constexpr int32_t kLoaderResumeStage = kLoaderStageRecreateDeviceObjects;
constexpr uint32_t kLoaderMinimumMs = 2000;
constexpr int32_t kLoaderBatchCount = kLoaderStageLastBatch - kLoaderStageFirstBatch + 1;
// Id of the loading text in the text table.
constexpr int32_t kLoadingTextId = 7;

class LoaderHost {
public:
    virtual ~LoaderHost() = default;

    // ---- Clock ----
    virtual uint32_t GetTickCount() = 0;
    virtual void Sleep(uint32_t ms) = 0;

    // ---- Letter display ----
    // The control named "LoadingPanel01", or null.
    virtual GuiControl* FindLoadingPanel() = 0;
    // The loading text (text 7), or null.
    virtual const char* GetLoadingText() = 0;

    // ---- Stages ----
    // Stage 1: the cursor image and animation, the sound table, 2000 quad slots, music and sounds on, and
    // the music scheduling's streams forgotten.
    virtual void SetUpCursorAndSound() = 0;
    // Stage 2: first creation of the device objects of fonts, cursor and models, the buffer and state-block
    // refresh, the screen quad, the game's frame clock and the default camera key.
    virtual void CreateDeviceObjects() = 0;
    // Stage 3: every sprite and texture registration.
    virtual void RegisterSprites() = 0;
    // Stages 4 and 5: the interface declaration in two halves.
    virtual void DeclarePanelsFirstHalf() = 0;
    virtual void DeclarePanelsSecondHalf() = 0;
    // Stage 6: device objects of everything declared, and of the preload panels.
    virtual void RecreateDeviceObjects() = 0;
    // Stages 7..11: the registered textures.
    virtual int32_t GetTextureCount() = 0;
    virtual bool IsTexturePreloaded(int32_t index) = 0;
    virtual void EnsureTextureLoaded(int32_t index) = 0;
    // Stage 12: render states, the main menu's name layout, then the game data (once).
    virtual void SetupRenderStates() = 0;
    virtual void LayoutMainMenuName() = 0;
    virtual bool IsGameDataLoaded() = 0;
    virtual void LoadGameData() = 0;
};

// Runs the letter display and one stage; 0 while stages remain, E_FAIL once loading is finished.
HRESULT RunLoaderStage(LoaderHost& host);

// How long a loading screen shown since `start` still stays up to have shown for `minimumMs`; 0 when it
// has (a clock that went back counts as no time shown).
uint32_t LoadingHoldMs(uint32_t now, uint32_t start, uint32_t minimumMs);

// Sends the counter back to the first device stage after a device reset during loading.
void RewindLoaderAfterReset();

// The number of lit letters of an n-letter text at a progress p (kept as a 32-bit float, the product
// taken in double), clamped to 0..n.
int32_t LitLetterCount(int32_t n, float p);
int32_t LitLetterCount(int32_t n, double p);

// Lights letters 0..lit-1 of a loading panel (child n + 2i unlit, n + 2i + 1 lit) and unlights the rest.
// Missing children are skipped.
void LightLetters(GuiControl* panel, int32_t n, int32_t lit);

// Texture index range [first, end) of preload batch k of c textures.
struct IndexRange {
    int32_t first = 0;
    int32_t end = 0;
};
IndexRange PreloadBatch(int32_t count, int32_t batch, int32_t batches = kLoaderBatchCount);
