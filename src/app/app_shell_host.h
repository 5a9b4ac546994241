// The game object's view of the application: time, screen size, cue playing, texts, the cursor and the
// GUI's panels, all answered by the application object. What other parts own (textures, quads, the level
// factory, players) keeps the default answers until their owners are wired in.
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

private:
    GameApp& app_;
};
