// A push button drawn from one image with state variants found by file-name suffix: "_e" disabled,
// "_h" hover, "_f" focus overlay and "_p" pressed. It captures the mouse between press and release,
// clicks on the release inside, and can be pressed with Enter while focused.
#pragma once

#include "gui/gui_control.h"

class GuiImageButton : public GuiControl {
public:
    explicit GuiImageButton(const GuiControlDesc* desc);
    ~GuiImageButton() override;

    HRESULT InitDeviceObjects() override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    int32_t HitTest(int32_t x, int32_t y) override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnKeyDown(uint16_t key) override;
    GuiControl* OnKeyUp(uint16_t key) override;

    float GetBlinkLevel() const;
    void SetBlink(int32_t blink) { blink_ = blink; }
    int32_t GetDisabledImage() const { return disabledImage_; }
    int32_t GetFocusImage() const { return focusImage_; }
    int32_t GetHoverImage() const { return hoverImage_; }
    int32_t GetPressedImage() const { return pressedImage_; }

protected:
    // The image for the current state; Render also runs the blink step.
    int32_t SelectImage(bool blinkStep, uint32_t time);
    // Text colour: the base rules, or for check boxes the pressed colour while checked.
    int32_t ButtonTextColour() const;
    // Plays the click sound at the button's centre.
    void PlayClickAtCentre() const;

    int32_t disabledImage_ = -1;
    int32_t focusImage_ = -1;
    int32_t hoverImage_ = -1;
    int32_t pressedImage_ = -1;
    int32_t blink_ = 0;
    int32_t blinkToggleTime_ = 0;
    int32_t blinkTime_ = 0;
    int32_t blinkLit_ = 0;
    int32_t blinkPeriod_ = 500;
};

// Toggles its checked state on the press; never captures the mouse.
class GuiCheckBox : public GuiImageButton {
public:
    explicit GuiCheckBox(const GuiControlDesc* desc);
    ~GuiCheckBox() override;

    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnKeyDown(uint16_t key) override;
    GuiControl* OnKeyUp(uint16_t key) override;
};

// Checks itself exclusively within its radio group, across the whole tree.
class GuiRadioButton : public GuiCheckBox {
public:
    explicit GuiRadioButton(const GuiControlDesc* desc);
    ~GuiRadioButton() override;

    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnKeyDown(uint16_t key) override;
};
