// Base class of every screen: fades in when opened and out when closed, and reports itself closed so that
// the game object can act on its next-action code.
//
// This is the part of the screen base that the game object relies on; the windows, backdrops, panels and
// effects of the screens arrive with the menu screens themselves.
#pragma once

#include <cstdint>

#include "game/shell_screen.h"
#include "platform/types.h"

class MenuPanel : public ShellScreen {
public:
    MenuPanel();
    ~MenuPanel() override;

    int32_t Setup() override { return 0; }
    int32_t Show() override;
    int32_t SetBackgroundTexture(int32_t texture) override;
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;
    int32_t OnKeyDown(uint16_t key) override;
    int32_t OnKeyUp(uint16_t key) override;
    int32_t OnChar(uint8_t character) override;
    int32_t OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    int32_t OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    int32_t OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) override;

    // Registers the screens' constructor with the game object's screen factory.
    static void Register();

protected:
    int32_t escapeControl_ = -1;
};
