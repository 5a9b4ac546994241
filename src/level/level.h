// The running level as the game object drives it: start, update, render, input and the tool state that
// is put aside while a menu screen covers the street.
//
// This holds only what the game object calls; the street, its shop and its customers arrive with the
// level simulation, which fills in these operations.
#pragma once

#include <cstdint>

#include "game/shell_level.h"
#include "platform/types.h"

class Level : public ShellLevel {
public:
    Level();
    ~Level() override;

    void Start() override;
    void Update(uint32_t gameTime, IDirect3DDevice8* device) override;
    void Render(uint32_t gameTime, IDirect3DDevice8* device) override;
    void OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    void OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    void OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) override;
    void OnKeyDown(uint16_t key) override;
    void OnKeyUp(uint16_t key) override;
    void OnChar(uint8_t character) override;
    void SaveToolState() override;
    void RestoreToolState() override;
    int32_t PushPlayScreen() override;
    void RotateToolClockwise() override {}
    void RotateToolCounterClockwise() override {}
    int32_t GetState() const override { return state_; }

    // Registers the level's constructor with the game object.
    static void Register();

protected:
    int32_t state_ = kLevelNotStarted;
    int32_t toolSaved_ = 0;
};
