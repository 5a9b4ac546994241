// Calls the application makes into services that other parts of the game own: the software cursor, the
// GUI manager's panels, the sound system and music scheduling, the textured-quad queue, the staged loader
// and reloader, the device objects of the managers and the settings file. GameApp wires those of its own
// managers and GameRuntime the rest; an empty hook is skipped. Both sides are in the application layer, so
// this is its own plumbing, not a way between layers.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/types.h"

class IDirect3DDevice8;

struct AppServiceHooks {
    // Input and cursor.
    std::function<void(int x, int y)> setCursorPosition;
    std::function<void(uint32_t time, IDirect3DDevice8* device)> renderCursor;
    // The GUI manager's top-level control with that index renders itself, when it exists.
    std::function<void(int panel, uint32_t time, IDirect3DDevice8* device)> renderPanel;

    // Sound: pause or resume every sound, then every music stream (wired to the application's sound
    // system); stop and delete all of them and let the music scheduler forget its streams.
    std::function<void()> pauseSounds;
    std::function<void()> resumeSounds;
    std::function<void()> stopAllSounds;
    // The music scheduling step, then the sound system's update (wired to the sound system).
    std::function<void()> musicStep;
    std::function<void()> updateSound;

    // The textured-quad queue: begin the scene, apply state block 0, draw this frame's quads and end the
    // scene (a failure is the frame's failure); hand them on at the end of the frame; delete all. Without
    // a queue the frame begins and ends an empty scene.
    std::function<HRESULT(IDirect3DDevice8* device)> flushQuads;
    std::function<void()> endFrameQuads;
    std::function<void()> deleteAllQuads;

    // Camera and state blocks.
    std::function<void()> clearCameraKeys;
    std::function<void(uint32_t time, IDirect3DDevice8* device)> updateCamera;
    std::function<void()> applyDefaultStateBlock;

    // Device objects of the managers: released before a reset, render states and state blocks after.
    std::function<HRESULT()> invalidateDeviceObjects;
    std::function<HRESULT()> restoreDeviceObjects;

    // One stage of the staged loader or of the reloader; a negative result means finished.
    std::function<int()> runLoaderStage;
    std::function<int()> runReloaderStage;
    // The loader's stage counter is lowered to 6 when a reset happens during loading.
    std::function<void(int maxStage)> limitLoaderStage;
    // The processor clock measurement before the first loading stage.
    std::function<void()> measureCpu;
    // The music side of a change of application state (old state, new state).
    std::function<void(int oldState, int newState)> musicStateChange;
    // The pre-created quad slots and the screen quad release their device buffers.
    std::function<void()> releaseQuadSlots;

    // One-time initialisation (archive, texts, fonts, loading screen) and the settings file.
    std::function<HRESULT()> initGame;
    std::function<void()> readSettings;
    std::function<void()> saveSettings;
    // The managers' final release at shut-down.
    std::function<void()> finalCleanup;
};
