// The game object as the application drives it: forwards every application call to a Game.
#pragma once

#include "app/game_hooks.h"

// A forward declaration is enough here, since only a reference is stored.
class Game;

class GameObjectHooks : public GameHooks {
public:
    // Only a reference is kept, so the Game must outlive this adapter.
    explicit GameObjectHooks(Game& game) : game_(game) {}

    int OnMouseMove(int x, int y) override;
    int OnMouseDown(int x, int y, int button) override;
    int OnMouseUp(int x, int y, int button) override;
    int OnKeyDown(uint16_t key) override;
    int OnKeyUp(uint16_t key) override;
    int OnChar(uint8_t character) override;

    int GetPauseDepth() const override;
    void PushPause() override;
    void PopPause() override;

    HRESULT FrameMove(uint32_t time, IDirect3DDevice8* device) override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    HRESULT FrameEnd(uint32_t time, IDirect3DDevice8* device) override;

    bool IsScreenOpen(int screenId) const override;
    bool HasLevel() const override;
    void RotateToolClockwise() override;
    void RotateToolCounterClockwise() override;

    void ResetHotkeys() override;
    void SetNameLayoutPending(int pending) override;
    void Cleanup() override;
    void InvalidateDeviceObjects() override;
    void RestoreDeviceObjects() override;

private:
    // As a reference member, it cannot be reseated, so copy assignment of the adapter is not
    // available.
    Game& game_;
};
