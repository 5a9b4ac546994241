// The running level as the game object drives it: start, update, render, input and the tool state that
// is put aside while a menu screen covers the street.
//
// This holds only what the game object calls; the street, its shop and its customers arrive with the
// level simulation, which fills in these operations.
#pragma once

#include <cstdint>

#include "platform/types.h"

class IDirect3DDevice8;

// Level states the game object looks at.
enum LevelState : int32_t {
    kLevelNotStarted = 0,
    kLevelRunning = 4,
};

class Level {
public:
    Level();
    virtual ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Starts the level chosen by the current-level index and the mode flags.
    virtual void Start();
    virtual void Update(uint32_t gameTime, IDirect3DDevice8* device);
    virtual void Render(uint32_t gameTime, IDirect3DDevice8* device);
    virtual void OnMouseDown(int32_t x, int32_t y, int32_t button);
    virtual void OnMouseUp(int32_t x, int32_t y, int32_t button);
    virtual void OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy);
    virtual void OnKeyDown(uint16_t key);
    virtual void OnKeyUp(uint16_t key);
    virtual void OnChar(uint8_t character);

    int32_t GetState() const { return state_; }
    // Input that arrives before the level has started; nothing happens.
    int32_t OnInputBeforeStart() { return 0; }
    // Remembers the current tool and resets the tools while a menu covers the street.
    virtual void SaveToolState();
    // Puts back what SaveToolState remembered.
    virtual void RestoreToolState();
    // Opens the briefing screen of the current mode.
    virtual int32_t PushPlayScreen();
    // Turns the placement tool with the mouse wheel.
    virtual void RotateToolClockwise() {}
    virtual void RotateToolCounterClockwise() {}

protected:
    int32_t state_ = kLevelNotStarted;
    int32_t toolSaved_ = 0;
};
