/*
 * Image-backed push button, with check-box and radio-button variants built on it.
 * InitDeviceObjects looks up the disabled, hover, focus and pressed images named after the main
 * image. SelectImage picks one of them from the checked, enabled, hover and blink state; both
 * Render and HitTest use it, so a click counts only on opaque pixels of the image being shown. The
 * button sets checked_ itself while it is held by the mouse or by Enter, and it fires onClick_ on
 * a release inside. The check box toggles and the radio button selects on the press itself,
 * without taking the press capture.
 */
#include "gui/gui_image_button.h"

#include <string>

#include "gui/gui_backend.h"
#include "gui/gui_image_variants.h"
#include "gui/gui_manager.h"

namespace {
constexpr uint16_t kKeyEnter = 13;
}  // namespace

GuiImageButton::GuiImageButton(const GuiControlDesc* desc) : GuiControl(desc) {
    type_ = kGuiTypeImageButton;
    checked_ = 0;
}

GuiImageButton::~GuiImageButton() = default;

HRESULT GuiImageButton::InitDeviceObjects() {
    if (imageName_ && textureIndex_ < 0) FindOrRegisterImage();
    std::string variant;
    const char* name = imageName_ ? imageName_->c_str() : nullptr;
    // A variant slot already at 0 or above is kept, so a repeated call does not register that
    // variant again.
    if (MakeImageVariantName(name, "_e", &variant) && disabledImage_ < 0) {
        disabledImage_ = MakeVariantFindOrRegister(variant, preload_, textureTag_, width_, height_);
    }
    if (MakeImageVariantName(name, "_h", &variant) && hoverImage_ < 0) {
        hoverImage_ = MakeVariantIfFileExists(variant, preload_, textureTag_, width_, height_, textureIndex_);
    }
    if (MakeImageVariantName(name, "_f", &variant) && focusImage_ < 0) {
        focusImage_ = MakeVariantIfFileExists(variant, preload_, textureTag_, width_, height_, -1);
    }
    if (MakeImageVariantName(name, "_p", &variant) && pressedImage_ < 0) {
        pressedImage_ = MakeVariantFindOrRegister(variant, preload_, textureTag_, width_, height_);
    }
    TakeImageSizeWhenUnsized();
    return FinishDeviceObjects();
}

int32_t GuiImageButton::SelectImage(bool blinkStep, uint32_t time) {
    // A checked button shows the pressed image even when it is disabled.
    if (checked_) return pressedImage_;
    if (!enabled_) return disabledImage_;
    if (mouseState_ == kGuiMouseHover) return hoverImage_;
    // Only Render passes blinkStep, so a hit test neither advances the blink timers nor tests
    // against the lit image.
    if (blinkStep && blink_) {
        int32_t now = static_cast<int32_t>(time);
        if (now - blinkToggleTime_ > blinkPeriod_) {
            blinkToggleTime_ = now;
            blinkLit_ = blinkLit_ ? 0 : 1;
        }
        blinkTime_ = now;
        if (blinkLit_) return hoverImage_;
    }
    return textureIndex_;
}

float GuiImageButton::GetBlinkLevel() const {
    if (!blink_ || !enabled_ || blinkPeriod_ < 1) return 0.0f;
    // p is the clamped fraction of the period since the last toggle. When lit, the level goes from
    // 0.5 to 1 and back (p 0.25 gives 0.75); when unlit, it goes from 0.5 to 0 and back (p 0.25
    // gives 0.25). Both phases meet at 0.5 on each toggle.
    float p = static_cast<float>(blinkTime_ - blinkToggleTime_) / static_cast<float>(blinkPeriod_);
    if (p < 0.0f) p = 0.0f;
    if (p > 1.0f) p = 1.0f;
    if (blinkLit_) return p <= 0.5f ? p + 0.5f : 1.5f - p;
    return p <= 0.5f ? 0.5f - p : p - 0.5f;
}

int32_t GuiImageButton::ButtonTextColour() const {
    if (type_ == kGuiTypeCheckBox || type_ == kGuiTypeRadioButton) {
        if (!enabled_) return disabledColour_;
        return checked_ ? pressedColour_ : normalColour_;
    }
    return GetBaseTextColour();
}

HRESULT GuiImageButton::Render(uint32_t time, IDirect3DDevice8* device) {
    if (device == nullptr) return E_FAIL;
    if (!visible_) return 0;
    HRESULT result = 0;
    if (!PrepareQuadDraw(time, device, &result)) return result;
    GuiBackend* backend = GetGuiBackend();
    int32_t image = SelectImage(true, time);
    // An image whose texture cannot be acquired is skipped for this frame, but the text, the focus
    // overlay and the children still draw.
    if (image >= 0 && backend->AcquireTexture(image))
        backend->QueueQuad(image, vertexBuffer_, kGuiStateBlockPoint);
    if (text_) DrawTextAtAnchor(text_->c_str(), ButtonTextColour());
    if (focused_ && focusImage_ >= 0 && backend->AcquireTexture(focusImage_)) {
        backend->QueueQuad(focusImage_, vertexBuffer_, kGuiStateBlockPoint);
    }
    return children_.Render(time, device);
}

int32_t GuiImageButton::HitTest(int32_t x, int32_t y) {
    if (x < absX_ || x >= absX_ + width_ || y < absY_ || y >= absY_ + height_) return 0;
    GuiBackend* backend = GetGuiBackend();
    int32_t image = SelectImage(false, 0);
    // With no image, or with an index that has no texture, the whole rectangle counts as a hit; a
    // texture not yet loaded counts as a miss. Otherwise the pixel's opacity decides, tested at x
    // minus absX_, so absX_ 100 and x 103 test column 3.
    if (image < 0 || !backend->TextureExists(image)) return 1;
    if (!backend->IsTextureLoaded(image)) return 0;
    return backend->IsOpaqueAt(image, x - absX_, y - absY_) ? 1 : 0;
}

GuiControl* GuiImageButton::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    if (AnyPressed()) {
        if (IsPressedOne()) {
            if (button == 0) {
                // SetChecked ignores this type, so checked_ is written directly throughout this
                // class.
                checked_ = 1;
                contentDirty_ = 1;
                SetFocus(1);
                if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
            }
            return this;
        }
        return enabled_ && visible_ ? children_.OnMouseDown(x, y, button) : nullptr;
    }
    if (!enabled_ || !visible_) return nullptr;
    if (GuiControl* taken = children_.OnMouseDown(x, y, button)) {
        if (button == 0) {
            mouseState_ = kGuiMouseIdle;
            checked_ = 0;
            contentDirty_ = 1;
        }
        return taken;
    }
    if (!HitTest(x, y)) return nullptr;
    if (button == 0) {
        if (TakePress()) {
            checked_ = 1;
            contentDirty_ = 1;
        }
        // Unlike the base control, a left press here also takes focus.
        SetFocus(1);
        if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
    }
    return this;
}

GuiControl* GuiImageButton::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    // Only a left release by the capture holder is handled here; onMouseUp_ runs before onClick_,
    // the reverse of the base order.
    if (button != 0 || !IsPressedOne()) return GuiControl::OnMouseUp(x, y, button);
    if (HitTest(x, y)) {
        if (onMouseUp_ != nullptr) onMouseUp_(this, 0, x, y);
        PlayClickSound(static_cast<float>(x), static_cast<float>(y));
        if (onClick_ != nullptr) onClick_(this);
        CloseModalWithResult();
    }
    EndPress(x, y);
    checked_ = 0;
    contentDirty_ = 1;
    return this;
}

void GuiImageButton::PlayClickAtCentre() const {
    PlayClickSound(static_cast<float>(absX_) + static_cast<float>(width_) / 2.0f,
                   static_cast<float>(absY_) + static_cast<float>(height_) / 2.0f);
}

GuiControl* GuiImageButton::OnKeyDown(uint16_t key) {
    if (AnyPressed() || !enabled_ || !visible_ || !focused_) return GuiControl::OnKeyDown(key);
    if (key == kKeyEnter) {
        // Enter stands in for a left press: it takes the capture the way TakePress does, and the
        // capture cannot already be held because AnyPressed was false.
        SetCursorState(cursorId_, kGuiMousePressed);
        mouseState_ = kGuiMousePressed;
        Manager().SetPressed(serial_);
        checked_ = 1;
        contentDirty_ = 1;
        if (onKeyDown_ != nullptr) onKeyDown_(this, key);
        return this;
    }
    return onKeyDown_ != nullptr && onKeyDown_(this, key) >= 0 ? this : nullptr;
}

GuiControl* GuiImageButton::OnKeyUp(uint16_t key) {
    if (!IsPressedOne() || key != kKeyEnter) return GuiControl::OnKeyUp(key);
    PlayClickAtCentre();
    if (onClick_ != nullptr) onClick_(this);
    CloseModalWithResult();
    GuiBackend* backend = GetGuiBackend();
    // The press ends at the current pointer position, so hover is recomputed where the mouse
    // actually is.
    EndPress(backend->GetCursorX(), backend->GetCursorY());
    checked_ = 0;
    contentDirty_ = 1;
    if (onKeyUp_ != nullptr) onKeyUp_(this, key);
    return this;
}

// ---- Check box ----

GuiCheckBox::GuiCheckBox(const GuiControlDesc* desc) : GuiImageButton(desc) {
    type_ = kGuiTypeCheckBox;
    checked_ = desc != nullptr ? desc->checked : 0;
}

GuiCheckBox::~GuiCheckBox() = default;

GuiControl* GuiCheckBox::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    bool done = false;
    GuiControl* result = PassiveButtonOpening(x, y, button, true, &done);
    if (done) return result;
    if (button == 0) {
        HoverStep();
        // The box toggles on the press and takes no capture; SetChecked accepts this type.
        SetChecked(checked_ ? 0 : 1);
        PlayClickSound(static_cast<float>(x), static_cast<float>(y));
        if (onClick_ != nullptr) onClick_(this);
        SetFocus(1);
        if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
    }
    return this;
}

GuiControl* GuiCheckBox::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    // A left release inside only updates hover and fires onMouseUp_, and HoverStep is told not to
    // mark the content dirty.
    return PassiveMouseUp(x, y, button, false, false);
}

GuiControl* GuiCheckBox::OnKeyDown(uint16_t key) {
    if (AnyPressed() || !enabled_ || !visible_ || !focused_ || key != kKeyEnter)
        return GuiControl::OnKeyDown(key);
    SetChecked(checked_ ? 0 : 1);
    PlayClickAtCentre();
    if (onClick_ != nullptr) onClick_(this);
    if (onKeyDown_ != nullptr) onKeyDown_(this, key);
    return this;
}

GuiControl* GuiCheckBox::OnKeyUp(uint16_t key) {
    // Goes straight to the base rule, because Enter already toggled the box on key down and no
    // press is held.
    return GuiControl::OnKeyUp(key);
}

// ---- Radio button ----

GuiRadioButton::GuiRadioButton(const GuiControlDesc* desc) : GuiCheckBox(desc) {
    type_ = kGuiTypeRadioButton;
}

GuiRadioButton::~GuiRadioButton() = default;

GuiControl* GuiRadioButton::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    bool done = false;
    GuiControl* result = PassiveButtonOpening(x, y, button, true, &done);
    if (done) return result;
    if (button == 0) {
        HoverStep();
        // Selecting works one way only: clicking an already selected radio button does not clear
        // it, and SetChecked only calls the manager's SetRadioGroup.
        SetChecked(1);
        SetFocus(1);
        PlayClickSound(static_cast<float>(x), static_cast<float>(y));
        if (onClick_ != nullptr) onClick_(this);
        if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
    }
    return this;
}

GuiControl* GuiRadioButton::OnKeyDown(uint16_t key) {
    if (AnyPressed() || !enabled_ || !visible_ || !focused_ || key != kKeyEnter)
        return GuiControl::OnKeyDown(key);
    SetChecked(1);
    PlayClickAtCentre();
    if (onClick_ != nullptr) onClick_(this);
    if (onKeyDown_ != nullptr) onKeyDown_(this, key);
    return this;
}
