// What the application asks of the game object: input in the running state, its frame, its pause
// depth, its screens and the running level. The game object implements these; until one is attached the
// application runs without (every call is skipped).
#pragma once

#include <cstdint>

#include "platform/types.h"

class IDirect3DDevice8;

class GameHooks {
public:
    virtual ~GameHooks() = default;

    virtual int OnMouseMove(int x, int y) = 0;
    virtual int OnMouseDown(int x, int y, int button) = 0;
    virtual int OnMouseUp(int x, int y, int button) = 0;
    virtual int OnKeyDown(uint16_t key) = 0;
    virtual int OnKeyUp(uint16_t key) = 0;
    virtual int OnChar(uint8_t character) = 0;

    virtual int GetPauseDepth() const = 0;
    virtual void PushPause() = 0;
    virtual void PopPause() = 0;

    virtual HRESULT FrameMove(uint32_t time, IDirect3DDevice8* device) = 0;
    virtual HRESULT Render(uint32_t time, IDirect3DDevice8* device) = 0;
    virtual HRESULT FrameEnd(uint32_t time, IDirect3DDevice8* device) = 0;

    // True while the screen with that id is open.
    virtual bool IsScreenOpen(int screenId) const = 0;
    // True when a level is running; the wheel turns its rotate tool.
    virtual bool HasLevel() const = 0;
    virtual void RotateToolClockwise() = 0;
    virtual void RotateToolCounterClockwise() = 0;

    virtual void ResetHotkeys() = 0;
    virtual void SetNameLayoutPending(int pending) = 0;
    virtual void Cleanup() = 0;
    virtual void InvalidateDeviceObjects() = 0;
    virtual void RestoreDeviceObjects() = 0;
};
