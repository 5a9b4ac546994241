// A scroll bar built from five children: two arrow buttons, the track, the highlighted part of the track
// up to the thumb's middle, and the draggable thumb. It keeps a position between 0 and a range, draws
// nothing itself, and reports every change of the position through its onScroll callback. Laid out
// horizontally it serves as the volume slider of the options screen.
#pragma once

#include <cstdint>

#include "gui/gui_control.h"

class GuiSliderThumb;

class GuiScrollBar : public GuiControl {
public:
    explicit GuiScrollBar(const GuiControlDesc* desc);
    ~GuiScrollBar() override;

    HRESULT InitDeviceObjects() override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    int32_t HitTest(int32_t x, int32_t y) override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseMove(int32_t x, int32_t y) override;
    GuiControl* OnKeyDown(uint16_t key) override;
    GuiControl* OnKeyUp(uint16_t key) override;
    GuiControl* OnChar(uint8_t character) override;
    // The keyboard focus belongs to the thumb.
    void SetFocus(int32_t focus) override;

    // Clamps to 0..range; only a request inside that span that differs from the position counts as a
    // change, which plays the slide sound (at most once per 200 ms) and calls onScroll.
    void SetPosition(int32_t position);
    // A negative range is ignored; the position is clamped to the new range without a sound or callback.
    void SetRange(int32_t range);
    int32_t GetPosition() const { return position_; }
    int32_t GetRange() const { return range_; }
    int32_t IsVertical() const { return vertical_; }
    int32_t IsThumbFocused() const;
    // Places the thumb by the position and stretches the highlight to the thumb's middle.
    void LayoutThumb();

    GuiControl* GetPrevButton() const { return FindChildBySerial(prevSerial_); }
    GuiControl* GetNextButton() const { return FindChildBySerial(nextSerial_); }
    GuiSliderThumb* GetThumb() const;
    GuiControl* GetTrack() const { return FindChildBySerial(trackSerial_); }
    GuiControl* GetTrackHighlight() const { return FindChildBySerial(highlightSerial_); }

private:
    enum class Part { kNone, kPrev, kNext, kThumb, kTrack, kHighlight };
    Part PartOf(const GuiControl* control) const;
    // The position under a pointer on the track, as the thumb's centre would take it.
    int32_t TrackPosition(int32_t x, int32_t y) const;

    int32_t prevSerial_ = -1;
    int32_t nextSerial_ = -1;
    int32_t thumbSerial_ = -1;
    int32_t trackSerial_ = -1;
    int32_t highlightSerial_ = -1;
    int32_t position_ = 0;
    int32_t range_ = 100;
    int32_t vertical_ = 1;
    GuiNotifyCallback onScroll_ = nullptr;
    int32_t slideSound_ = -1;
    uint32_t lastSlideTick_ = 0;
};
