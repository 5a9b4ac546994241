// The button of every menu panel: an image button drawn in three slices (left cap, stretched middle,
// right cap) scaled to its height, acting at once on the left mouse-down, with a text pulse, a tooltip
// that fades in after the mouse has rested on it, and the tutorial's hint blink and spotlight. With the
// animated flag cleared it is drawn and hit-tested as one image.
//
// Its steps follow the services' frame clock. The running level (the tooltips it draws, the tutorial's hint
// and spotlight) sits above the GUI, so those questions are virtual members that a plain button answers as
// if no level ran; the level layer registers its own button class (SetMenuButtonConstructor), which the
// panel declarations make through ConstructMenuButton.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_image_button.h"

// One tooltip as a menu button hands it to the running level, which draws it.
struct MenuButtonTooltip {
    const std::vector<std::string>* lines = nullptr;
    int32_t font = 0;
    int32_t x = 0;
    int32_t y = 0;
    float opacity = 0.0f;
    float scale = 0.6f;
    float red = 255.0f;
    float green = 255.0f;
    float blue = 255.0f;
    float secondScale = -1.0f;
    int32_t panelFlag = 0;
    int32_t layer = 0;
    const std::vector<int32_t>* ids = nullptr;
};

class GuiMenuButton : public GuiImageButton {
public:
    explicit GuiMenuButton(const GuiControlDesc* desc);
    ~GuiMenuButton() override;

    HRESULT InitDeviceObjects() override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    HRESULT Update() override;
    int32_t HitTest(int32_t x, int32_t y) override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseMove(int32_t x, int32_t y) override;
    GuiControl* OnKeyDown(uint16_t key) override;
    GuiControl* OnKeyUp(uint16_t key) override;

    // Copies the lines (null entries become empty lines); null empties the tooltip. 0.
    int32_t SetTooltipLines(const std::vector<const char*>* lines);
    int32_t SetSliceMetrics(float capWidth, float pieceHeight, float referenceHeight, float sideOverhang);
    void SetAnimated(int32_t animated) { animated_ = animated; }
    // The tooltip vanishes at once and stays away until the mouse moves onto the button again. 0.
    int32_t ResetGlow();

    int32_t IsAnimated() const { return animated_; }
    int32_t IsTooltipArmed() const { return tooltipArmed_; }
    float GetHoverTime() const { return hoverTime_; }
    float GetTooltipFade() const { return tooltipFade_; }
    float GetTooltipAnchorX() const { return anchorX_; }
    float GetTooltipAnchorY() const { return anchorY_; }
    const std::vector<std::string>& GetTooltipLines() const { return tooltipLines_; }
    int32_t IsHinted() const { return hinted_; }
    float GetHintBlink() const { return hintBlink_; }
    float GetSliceScale() const { return sliceScale_; }

    // The three slices at the button's current size.
    struct Slices {
        float pad;
        float cap;
        float pieceHeight;
        float top;
    };
    Slices ComputeSlices();

    // ---- The running level, as a plain button sees it: none ----
    // True while a level is running.
    virtual bool HasLevel() const { return false; }
    // Non-zero when the level's tutorial points at the panel button with this user tag.
    virtual int32_t IsPanelButtonHinted(int32_t /*userTag*/) const { return 0; }
    virtual void AddTooltipRequest(const MenuButtonTooltip& /*tooltip*/) {}
    // Centre, radius and blink level of a spotlight the tutorial draws around a hinted button.
    virtual void QueueSpotlightIfTutorial(float /*x*/, float /*y*/, float /*radius*/, float /*blink*/) {}

private:
    // The state image: checked, disabled, hovered, else the normal one.
    int32_t StateImage() const;
    // The click sound at a point; the tutorial's on and off sounds play at the tutor's corner.
    void PlayMenuClick(float x, float y) const;
    void StepHint(float frameScale);
    void StepTextZoom(float frameScale, bool pulse);
    void StepTooltip(float frameScale);
    void DrawSlices(IDirect3DDevice8* device, int32_t image, float opacity);
    // Hands the level the tooltip while it shows.
    void RequestTooltip(float opacity);
    // The text's colour: disabled, hovered, lit by the blink, else the normal one.
    int32_t TextColour() const;
    // The plain (not sliced) button's picture, spotlight and hint blink.
    void DrawPlainImage(IDirect3DDevice8* device, int32_t image, float opacity);

    int32_t animated_ = 1;
    float sliceScale_ = 1.0f;
    float capWidth_ = 16.0f;
    float pieceHeight_ = 56.0f;
    float referenceHeight_ = 25.0f;
    float sideOverhang_ = 12.0f;
    int32_t tooltipArmed_ = 0;
    float tooltipDelay_ = 0.5f;
    float anchorX_ = 0.0f;
    float anchorY_ = 0.0f;
    float anchorZ_ = 0.0f;
    float hoverTime_ = 0.0f;
    float tooltipFade_ = 0.0f;
    std::vector<std::string> tooltipLines_;
    int32_t hinted_ = 0;
    float hintBlink_ = 0.0f;
    float hintBlinkSpeed_ = 0.1f;

    // The constructor SetMenuButtonConstructor registered; null: plain buttons.
    static GuiMenuButton* (*constructor_)(const GuiControlDesc* desc);
    friend GuiMenuButton* ConstructMenuButton(const GuiControlDesc* desc);
    friend void SetMenuButtonConstructor(GuiMenuButton* (*constructor)(const GuiControlDesc* desc));
};

// Makes the menu button of a declaration: the registered class (the level layer's, or a test's), else a
// plain GuiMenuButton.
using MenuButtonConstructor = GuiMenuButton* (*)(const GuiControlDesc* desc);
GuiMenuButton* ConstructMenuButton(const GuiControlDesc* desc);
// Null takes the constructor out again.
void SetMenuButtonConstructor(MenuButtonConstructor constructor);
