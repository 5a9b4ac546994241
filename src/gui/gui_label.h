// Text-only controls: the label (every caption and value of the menus) and its clickable variant, the
// text block. A label has no image, can size itself from its font, tests hits on its rectangle and
// answers the mouse without ever becoming pressed.
#pragma once

#include "gui/gui_control.h"

class GuiLabel : public GuiControl {
public:
    explicit GuiLabel(const GuiControlDesc* desc);
    ~GuiLabel() override;

    HRESULT Layout() override;
    HRESULT InitDeviceObjects() override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    HRESULT Update() override;
    int32_t HitTest(int32_t x, int32_t y) override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseMove(int32_t x, int32_t y) override;

    void SetMaxChars(int32_t maxChars);
    int32_t GetMaxChars() const { return maxChars_; }
    int32_t IsAutoWidth() const { return autoWidth_; }

protected:
    // The width of an auto-width control: its capacity in the font's widest characters, and the trailer's
    // width (the caret of an edit box) when there is one, within the widest texture (the capacity then
    // shrinks to fit); 10 when the font gives no advance.
    void FitAutoWidth(const char* trailer);
    // Cuts the text of an auto-width control to its capacity.
    void CutToMaxChars();

    int32_t autoWidth_ = 0;
    int32_t maxChars_ = 10;
    // The text block marks its content when its hover state changes.
    bool hoverSetsDirty_ = false;
    bool clickSoundOnPress_ = false;
};

class GuiTextBlock : public GuiLabel {
public:
    explicit GuiTextBlock(const GuiControlDesc* desc);
    ~GuiTextBlock() override;

    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
};
