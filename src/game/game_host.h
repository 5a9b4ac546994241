// What the game object asks of the application, the GUI, the cursor and the graphics resources.
//
// Those parts are owned elsewhere; the application installs a host that forwards to them. Until one is
// installed the default host answers harmlessly: the real clock, an 800 x 600 screen, no players, no
// texts, no GUI controls, no textures, and queued quads are dropped. Tests install a host of their own to
// inject the clock, record cues and quads and stand in for controls and textures.
#pragma once

#include <cstdint>

#include "graphics/textured_quad.h"
#include "platform/types.h"

class GuiControl;
class Texture;
class IDirect3DTexture8;
class ShellScreen;

class GameShellHost {
public:
    virtual ~GameShellHost() = default;

    // ---- Application ----
    // Application time in milliseconds (the clock the frame calls are given).
    virtual uint32_t GetTime();
    virtual int32_t GetScreenWidth() { return 800; }
    virtual int32_t GetScreenHeight() { return 600; }
    // Plays a sound cue at a screen position; the sound's id or -1.
    virtual int32_t PlayCue(int32_t /*cue*/, float /*x*/, float /*y*/, float /*z*/, int32_t /*loop*/,
                            int32_t /*tag*/, int32_t /*strict*/) {
        return -1;
    }
    virtual int32_t GetPlayerCount() { return 0; }
    // Name of the current player, null when there is none.
    virtual const char* GetCurrentPlayerName() { return nullptr; }
    virtual const char* GetText(int32_t /*id*/) { return nullptr; }
    // Stops every looping sound effect (a new menu screen does this).
    virtual void StopLoopingSounds() {}
    // Fills the per-level records up to the campaign level count.
    virtual void FillLevelRecords() {}

    // ---- Software cursor ----
    virtual int32_t GetCursorX() { return 0; }
    virtual int32_t GetCursorY() { return 0; }

    // ---- GUI ----
    virtual GuiControl* FindTopLevel(const char* /*name*/) { return nullptr; }
    virtual GuiControl* FindChild(GuiControl* /*parent*/, const char* /*name*/) { return nullptr; }
    virtual const char* GetControlText(GuiControl* /*control*/) { return nullptr; }
    virtual void SetControlText(GuiControl* /*control*/, const char* /*text*/) {}
    virtual void SetControlX(GuiControl* /*control*/, int32_t /*x*/) {}
    // Key code of a hot-key edit control.
    virtual uint16_t GetHotKeyCode(GuiControl* /*control*/) { return 0; }
    // Width of a text in a font, in pixels.
    virtual float GetTextWidth(int32_t /*font*/, const char* /*text*/) { return 0.0f; }

    // ---- Graphics resources ----
    virtual Texture* GetTexture(int32_t /*index*/) { return nullptr; }
    virtual bool IsTextureLoaded(Texture* /*texture*/) { return false; }
    virtual void LoadTexture(Texture* /*texture*/) {}
    virtual IDirect3DTexture8* GetD3DTexture(Texture* /*texture*/) { return nullptr; }
    virtual int32_t GetTextureWidth(Texture* /*texture*/) { return 0; }
    virtual int32_t GetTextureHeight(Texture* /*texture*/) { return 0; }
    virtual float PixelToU(Texture* /*texture*/, int32_t /*x*/) { return 0.0f; }
    virtual float PixelToV(Texture* /*texture*/, int32_t /*y*/) { return 0.0f; }
    // The texture of an animation's frame at a time, or by its index, with the frame's texel rectangle
    // (left, top, right, bottom) written to rect; null when the index names no animation.
    virtual Texture* GetFrameTextureAtTime(int32_t /*sprite*/, float /*t*/, int32_t* /*rect*/) {
        return nullptr;
    }
    virtual Texture* GetFrameTexture(int32_t /*sprite*/, int32_t /*frame*/, int32_t* /*rect*/) {
        return nullptr;
    }
    // Hands one quad (allocated with new) to the frame's quad queue, which owns it from then on.
    virtual void QueueQuad(TexturedQuad* quad) { delete quad; }
};

// The installed host; never null. SetGameShellHost(nullptr) goes back to the default host.
GameShellHost* GetGameShellHost();
void SetGameShellHost(GameShellHost* host);
