// The game object's view of the application: time, screen size, cue playing, texts, the cursor, the GUI's
// panels, the textures and animation frames of its managers and its quad queue, all answered by the
// application object.
#pragma once

#include "game/game_host.h"

class GameApp;

class AppShellHost : public GameShellHost {
public:
    explicit AppShellHost(GameApp& app) : app_(app) {}

    uint32_t GetTime() override;
    int32_t GetScreenWidth() override;
    int32_t GetScreenHeight() override;
    int32_t PlayCue(int32_t cue, float x, float y, float z, int32_t loop, int32_t tag,
                    int32_t strict) override;
    const char* GetText(int32_t id) override;
    void StopLoopingSounds() override;
    int32_t GetCursorX() override;
    int32_t GetCursorY() override;
    GuiControl* FindTopLevel(const char* name) override;
    GuiControl* FindChild(GuiControl* parent, const char* name) override;
    const char* GetControlText(GuiControl* control) override;
    void SetControlX(GuiControl* control, int32_t x) override;
    void SetControlText(GuiControl* control, const char* text) override;
    // 0 for a control that is not a hot-key edit.
    uint16_t GetHotKeyCode(GuiControl* control) override;
    float GetTextWidth(int32_t font, const char* text) override;

    Texture* GetTexture(int32_t index) override;
    bool IsTextureLoaded(Texture* texture) override;
    void LoadTexture(Texture* texture) override;
    IDirect3DTexture8* GetD3DTexture(Texture* texture) override;
    int32_t GetTextureWidth(Texture* texture) override;
    int32_t GetTextureHeight(Texture* texture) override;
    float PixelToU(Texture* texture, int32_t x) override;
    float PixelToV(Texture* texture, int32_t y) override;
    Texture* GetFrameTextureAtTime(int32_t sprite, float t, int32_t* rect) override;
    Texture* GetFrameTexture(int32_t sprite, int32_t frame, int32_t* rect) override;
    void QueueQuad(TexturedQuad* quad) override;

private:
    GameApp& app_;
};
