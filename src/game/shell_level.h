// What the game object sees of the running level: start, update, render, input and the tool state that is
// put aside while a menu screen covers the street.
//
// The level itself lives in the level layer above and registers its constructor here
// (SetLevelConstructor); the game object never names it.
#pragma once

#include <cstdint>

#include "platform/types.h"

class IDirect3DDevice8;

// Level states the game object looks at.
enum LevelState : int32_t {
    kLevelNotStarted = 0,
    kLevelRunning = 4,
};

class ShellLevel {
public:
    ShellLevel() = default;
    virtual ~ShellLevel() = default;
    ShellLevel(const ShellLevel&) = delete;
    ShellLevel& operator=(const ShellLevel&) = delete;

    // Starts the level chosen by the current-level index and the mode flags.
    virtual void Start() = 0;
    virtual void Update(uint32_t gameTime, IDirect3DDevice8* device) = 0;
    virtual void Render(uint32_t gameTime, IDirect3DDevice8* device) = 0;
    virtual void OnMouseDown(int32_t x, int32_t y, int32_t button) = 0;
    virtual void OnMouseUp(int32_t x, int32_t y, int32_t button) = 0;
    virtual void OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) = 0;
    virtual void OnKeyDown(uint16_t key) = 0;
    virtual void OnKeyUp(uint16_t key) = 0;
    virtual void OnChar(uint8_t character) = 0;
    // Remembers the current tool and resets the tools while a menu covers the street.
    virtual void SaveToolState() = 0;
    // Puts back what SaveToolState remembered.
    virtual void RestoreToolState() = 0;
    // Opens the briefing screen of the current mode.
    virtual int32_t PushPlayScreen() = 0;
    // Turns the placement tool with the mouse wheel.
    virtual void RotateToolClockwise() = 0;
    virtual void RotateToolCounterClockwise() = 0;
    // One of LevelState.
    virtual int32_t GetState() const = 0;
    // The settings are about to be written: a free-play level stores its shop first, so the file never
    // names a shop older than the one on the street. Nothing by default.
    virtual void OnSettingsSave() {}

    // Input that arrives before the level has started; nothing happens.
    int32_t OnInputBeforeStart() { return 0; }

private:
    // The constructor SetLevelConstructor registered; null: none.
    static ShellLevel* (*constructor_)();
    friend ShellLevel* ConstructLevel();
    friend void SetLevelConstructor(ShellLevel* (*constructor)());
};

// Makes a new, not yet started level; registered by the level layer (or a test). Null when none is
// registered or the level cannot be made.
using LevelConstructor = ShellLevel* (*)();
ShellLevel* ConstructLevel();
// Null takes the constructor out again.
void SetLevelConstructor(LevelConstructor constructor);
