// Two display-only bars for a value from 0 to 100: the segment bar draws a row of repeated segment
// images, one per lit segment; the animation bar draws the frame of an animated texture that the value
// chooses. Neither takes input of its own or the focus. The animation bar finds its animation in the
// services' animated-texture manager and queues its quad on the services' quad queue; without them it
// knows no animation and draws nothing.
#pragma once

#include <cstdint>

#include "gui/gui_control.h"

class GuiSegmentBar : public GuiControl {
public:
    explicit GuiSegmentBar(const GuiControlDesc* desc);
    ~GuiSegmentBar() override;

    HRESULT InitDeviceObjects() override;
    HRESULT Layout() override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseMove(int32_t x, int32_t y) override;
    GuiControl* OnKeyDown(uint16_t key) override;
    GuiControl* OnKeyUp(uint16_t key) override;
    GuiControl* OnChar(uint8_t character) override;

    // Ignored when equal to the value or outside 0..100.
    virtual void SetValue(int32_t value);
    int32_t GetValue() const { return value_; }
    int32_t GetSegments() const { return segments_; }
    int32_t GetLitSegments() const { return litSegments_; }
    int32_t GetSegmentWidth() const { return segmentWidth_; }

protected:
    // The control's quad from (absX, absY), `width` wide, with the given texture coordinates.
    HRESULT WriteBarQuad(int32_t width, float u0, float v0, float u1, float v1);

    int32_t value_ = 0;
    int32_t segments_ = 10;
    int32_t litSegments_ = 0;
    int32_t segmentWidth_ = 0;
};

class GuiAnimBar : public GuiSegmentBar {
public:
    explicit GuiAnimBar(const GuiControlDesc* desc);
    ~GuiAnimBar() override;

    HRESULT InitDeviceObjects() override;
    HRESULT Layout() override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    // Keeps only the frame that the new value shows loaded.
    void SetValue(int32_t value) override;
    int32_t GetAnimation() const { return animation_; }

private:
    void QueueFrame();

    int32_t animation_ = -1;
};
