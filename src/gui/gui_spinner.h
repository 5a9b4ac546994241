// A value between 0 and a range stepped by two stacked arrow buttons (the upper one counts up), with an
// onScroll callback on every change. The scroll bar's small sibling: no track, thumb, sound or keys.
#pragma once

#include <cstdint>

#include "gui/gui_control.h"

class GuiSpinner : public GuiControl {
public:
    explicit GuiSpinner(const GuiControlDesc* desc);
    ~GuiSpinner() override;

    HRESULT InitDeviceObjects() override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    int32_t HitTest(int32_t x, int32_t y) override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseMove(int32_t x, int32_t y) override;
    GuiControl* OnKeyDown(uint16_t key) override;
    GuiControl* OnKeyUp(uint16_t key) override;
    GuiControl* OnChar(uint8_t character) override;

    // Clamps to 0..range; a request inside that span that differs from the value calls onScroll.
    void SetValue(int32_t value);
    // A negative range is ignored.
    void SetRange(int32_t range);
    int32_t GetValue() const { return value_; }
    int32_t GetPreviousValue() const { return previousValue_; }
    int32_t GetRange() const { return range_; }
    GuiControl* GetPrevButton() const { return FindChildBySerial(prevSerial_); }
    GuiControl* GetNextButton() const { return FindChildBySerial(nextSerial_); }

private:
    bool IsButton(const GuiControl* control) const;

    int32_t prevSerial_ = -1;
    int32_t nextSerial_ = -1;
    int32_t value_ = 0;
    int32_t previousValue_ = 0;
    int32_t range_ = 100;
    GuiNotifyCallback onScroll_ = nullptr;
};
