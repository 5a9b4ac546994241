// The menu buttons' and the animation bars' view of the application: the frame scale of the application's
// clock, and the animated-texture manager, the texture operations and the quad queue.
#pragma once

#include "gui/gui_menu_button.h"
#include "gui/gui_progress_bar.h"

class AnimTextureManager;
class GameApp;
class QuadQueue;

// The frame scale comes from the application and the running level from the game object, which answers
// whether its tutorial points at a panel button; tooltips and tutorial spotlights go to the running level
// (nothing happens without one).
class AppMenuButtonLink : public GuiMenuButtonLink {
public:
    explicit AppMenuButtonLink(GameApp& app) : app_(app) {}
    float GetFrameScale() override;
    bool HasLevel() override;
    // 0 without a running level.
    int32_t IsPanelButtonHinted(int32_t userTag) override;
    void AddTooltipRequest(const MenuButtonTooltip& tooltip) override;
    void QueueSpotlightIfTutorial(float x, float y, float radius, float blink) override;

private:
    GameApp& app_;
};

class AppAnimBarLink : public GuiAnimBarLink {
public:
    AppAnimBarLink(AnimTextureManager& animations, QuadQueue& quads)
        : animations_(animations), quads_(quads) {}

    int32_t FindAnimTexture(const char* name) override;
    // Registered as the game registers its animations: mip-mapped alpha frames of one level, no
    // power-of-two rounding, linear filtering.
    int32_t AddAnimTexture(const char* name, int32_t frameCount, int32_t preload, int32_t stateTag) override;
    Texture* GetFrameTexture(int32_t anim, int32_t frame, int32_t* rect) override;
    Texture* GetFrameTextureAtTime(int32_t anim, float t) override;
    float PixelToU(Texture* texture, int32_t x) override;
    float PixelToV(Texture* texture, int32_t y) override;
    void ReleaseTexture(Texture* texture) override;
    void LoadTexture(Texture* texture) override;
    // A quad on the bar's own buffer with the frame's texture, drawn with point filtering like every
    // control's quad.
    bool QueueFrameAtTime(int32_t anim, float t, IDirect3DVertexBuffer8* buffer) override;

private:
    AnimTextureManager& animations_;
    QuadQueue& quads_;
};
