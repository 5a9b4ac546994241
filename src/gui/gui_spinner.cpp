/*
 * Keeps an integer value between 0 and a range and steps it by one through two image-button
 * children: the one created at the top raises it and the one below lowers it. The buttons are
 * found again by the serials stored at construction. Each input handler lets the children answer
 * first and claims the event for the spinner only when a button took it, then fires the spinner's
 * own callbacks. Every value change goes through SetValue, which also enables or disables each
 * button at the ends of the range and calls onScroll.
 */
#include "gui/gui_spinner.h"

#include <algorithm>

#include "gui/gui_image_button.h"
#include "gui/gui_manager.h"

GuiSpinner::GuiSpinner(const GuiControlDesc* desc) : GuiControl(desc) {
    type_ = kGuiTypeSpinner;
    focused_ = 0;
    focusable_ = 0;
    if (desc != nullptr) onScroll_ = desc->onScroll;
    const int32_t w = width_;
    const int32_t h = height_;
    GuiControlDesc record;
    const auto prepare = [&](const char* name, const char* image, int32_t y) {
        PrepareChildRecord(&record, name, desc, image);
        record.focusable = 0;
        record.x = 0;
        record.y = y;
        record.width = w;
        record.height = h / 2;
    };
    // The prev button goes in the lower half and the next button in the upper half, each full
    // width and half the height. InitDeviceObjects later resizes the spinner around the buttons'
    // real sizes.
    prepare("ButtonPrev", desc ? desc->prevImage : nullptr, h / 2);
    prevSerial_ = AdoptChild(new GuiImageButton(&record));
    prepare("ButtonNext", desc ? desc->nextImage : nullptr, 0);
    nextSerial_ = AdoptChild(new GuiImageButton(&record));
    // Defaults come first, so a null desc still leaves range 100 and value 0, with both buttons'
    // enabled states set.
    SetRange(100);
    SetValue(0);
    if (desc != nullptr) {
        SetRange(desc->range);
        SetValue(desc->position);
    }
}

GuiSpinner::~GuiSpinner() = default;

void GuiSpinner::SetValue(int32_t value) {
    // change is judged on the raw request, so a request that has to be clamped fires no onScroll.
    // With range 5 and value 3, SetValue(7) stores 5 silently, while SetValue(4) fires.
    // previousValue_ is updated on every call.
    const bool change = value != value_ && value >= 0 && value <= range_;
    previousValue_ = value_;
    value_ = std::clamp(value, 0, range_);
    // At value 0 the prev button is disabled; at value == range the next button is.
    if (GuiControl* prev = GetPrevButton()) prev->SetEnabled(value_ >= 1 ? 1 : 0);
    if (GuiControl* next = GetNextButton()) next->SetEnabled(value_ < range_ ? 1 : 0);
    if (change && onScroll_ != nullptr) onScroll_(this);
}

void GuiSpinner::SetRange(int32_t range) {
    if (range < 0) return;
    range_ = range;
    // Reapplies the value to clamp it and refresh the buttons. An unchanged request never counts
    // as a change, so shrinking the range below the value clamps it without onScroll.
    SetValue(value_);
}

HRESULT GuiSpinner::InitDeviceObjects() {
    children_.InitDeviceObjects();
    GuiControl* prev = GetPrevButton();
    GuiControl* next = GetNextButton();
    if (prev == nullptr || next == nullptr) {
        SetVisible(0);
        return E_FAIL;
    }
    // Stacks the buttons: with a 16-pixel next button and a 16-pixel prev button, the spinner is
    // 32 tall and prev moves to y 16, under next.
    SetWidth(std::max(prev->GetWidth(), next->GetWidth()));
    SetHeight(prev->GetHeight() + next->GetHeight());
    prev->SetY(next->GetHeight());
    return 0;
}

HRESULT GuiSpinner::Render(uint32_t time, IDirect3DDevice8* device) {
    if (!visible_) return 0;
    if (geometryDirty_) Layout();
    return children_.Render(time, device);
}

int32_t GuiSpinner::HitTest(int32_t x, int32_t y) {
    if (x < absX_ || x >= absX_ + width_ || y < absY_ || y >= absY_ + height_) return 0;
    GuiControl* prev = GetPrevButton();
    GuiControl* next = GetNextButton();
    // Points inside the box but beside or between the buttons miss.
    return (prev != nullptr && prev->HitTest(x, y)) || (next != nullptr && next->HitTest(x, y)) ? 1 : 0;
}

bool GuiSpinner::IsButton(const GuiControl* control) const {
    return control != nullptr && (control->GetSerial() == prevSerial_ || control->GetSerial() == nextSerial_);
}

GuiControl* GuiSpinner::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    if (!enabled_ || !visible_) return nullptr;
    GuiControl* taken = children_.OnMouseDown(x, y, button);
    // A null or non-button answer (another child, or nothing) passes through unchanged.
    if (!IsButton(taken)) return taken;
    if (button == 0 && onMouseDown_ != nullptr) onMouseDown_(this, button, x, y);
    return this;
}

GuiControl* GuiSpinner::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    if (!enabled_ || !visible_) return nullptr;
    // Sampled before the children handle the release, so it reflects whether something was pressed
    // when the button came up.
    const bool held = AnyPressed();
    GuiControl* taken = children_.OnMouseUp(x, y, button);
    if (!IsButton(taken)) return taken;
    if (held && button == 0) {
        // The value moves only if the release lands on the taken button: prev lowers it by one and
        // next raises it by one, and at an end SetValue clamps it back. onClick fires even when
        // the release is off the button.
        if (taken->HitTest(x, y)) SetValue(value_ + (taken->GetSerial() == prevSerial_ ? -1 : 1));
        if (onClick_ != nullptr) onClick_(this);
        if (onMouseUp_ != nullptr) onMouseUp_(this, button, x, y);
    }
    return this;
}

GuiControl* GuiSpinner::OnMouseMove(int32_t x, int32_t y) {
    if (!enabled_ || !visible_) return nullptr;
    GuiControl* taken = children_.OnMouseMove(x, y);
    if (!IsButton(taken)) return taken;
    if (onMouseMove_ != nullptr) onMouseMove_(this, x, y);
    return this;
}

GuiControl* GuiSpinner::OnKeyDown(uint16_t key) {
    if (!enabled_ || !visible_) return nullptr;
    GuiControl* taken = children_.OnKeyDown(key);
    if (!IsButton(taken)) return taken;
    if (onKeyDown_ != nullptr) onKeyDown_(this, key);
    return this;
}

GuiControl* GuiSpinner::OnKeyUp(uint16_t key) {
    if (!enabled_ || !visible_) return nullptr;
    GuiControl* taken = children_.OnKeyUp(key);
    if (!IsButton(taken)) return taken;
    if (onKeyUp_ != nullptr) onKeyUp_(this, key);
    return this;
}

GuiControl* GuiSpinner::OnChar(uint8_t character) {
    if (!enabled_ || !visible_) return nullptr;
    GuiControl* taken = children_.OnChar(character);
    if (!IsButton(taken)) return taken;
    if (onChar_ != nullptr) onChar_(this, character);
    return this;
}
