// The draggable thumb of a scroll bar: a panel that takes the focus, shows a focus overlay and moves by
// one pixel with the arrow keys.
#pragma once

#include "gui/gui_panel.h"

class GuiSliderThumb : public GuiPanel {
public:
    explicit GuiSliderThumb(const GuiControlDesc* desc);
    ~GuiSliderThumb() override;

    HRESULT InitDeviceObjects() override;
    GuiControl* OnKeyDown(uint16_t key) override;

    // Hands a press on the scroll track to the thumb, as if the thumb had been pressed at (x, y).
    int32_t Grab(int32_t x, int32_t y);
    int32_t GetFocusImage() const { return focusImage_; }

protected:
    // The state's image, with the focus overlay over it while the thumb has the focus.
    void QueueImages() override;

private:
    int32_t focusImage_ = -1;
};
