// Mouse and keyboard handling of the base control, and the operations that change visibility, enabled
// state, focus, checked state and the modal state.
#include "gui/gui_backend.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"

bool GuiControl::IsPressedOne() const {
    return Manager().GetPressedControl() == this;
}

bool GuiControl::AnyPressed() {
    return Manager().GetPressedControl() != nullptr;
}

// Only a change of state reaches the backend: when the requested state already equals mouseState_,
// the cursor is left alone. Callers must therefore call this before they store the new state, as
// TakePress and HoverStep do.
void GuiControl::SetCursorState(int32_t cursorId, int32_t mouseState) {
    if (mouseState == mouseState_) return;
    GetGuiBackend()->SetCursor(cursorId);
}

void GuiControl::PlayClickSound(float x, float y) const {
    GetGuiBackend()->PlaySoundAt(clickSound_, x, y, 0.0f);
}

// Takes the manager's single press capture for this control; it returns false when the control
// already holds it, so a repeated press does not check or register twice.
bool GuiControl::TakePress() {
    SetCursorState(cursorId_, kGuiMousePressed);
    if (mouseState_ == kGuiMousePressed) return false;
    mouseState_ = kGuiMousePressed;
    Manager().SetPressed(serial_);
    return true;
}

// The capture and hover records are released only if they still name this control. A mouse move at
// the release point is then replayed through the manager, so hover is worked out afresh for
// whatever lies under the pointer.
void GuiControl::EndPress(int32_t x, int32_t y) {
    SetCursorState(-1, kGuiMouseIdle);
    mouseState_ = kGuiMouseIdle;
    GuiManager& manager = Manager();
    manager.ClearPressedIf(serial_);
    manager.ClearHoveredIf(serial_);
    manager.OnMouseMove(x, y);
}

// The content is marked dirty only on the transition into hover, and only when markContent asks
// for it.
void GuiControl::HoverStep(bool markContent) {
    SetCursorState(cursorId_, kGuiMouseHover);
    if (mouseState_ != kGuiMouseHover) {
        mouseState_ = kGuiMouseHover;
        Manager().SetHovered(serial_);
        if (markContent) contentDirty_ = 1;
    }
}

void GuiControl::BecomeIdle() {
    if (mouseState_ != kGuiMouseIdle) {
        mouseState_ = kGuiMouseIdle;
        contentDirty_ = 1;
    }
}

void GuiControl::HoverOff() {
    SetCursorState(-1, kGuiMouseIdle);
    BecomeIdle();
    if (Manager().GetHoveredId() == serial_) Manager().SetHovered(-1);
}

// PassiveOpening gets a lambda that offers the event to the children as a down or an up. When it
// does not finish, done is set for a miss, so a caller that sees done as false knows the point hit
// this control.
GuiControl* GuiControl::PassiveButtonOpening(int32_t x, int32_t y, int32_t button, bool down, bool* done,
                                             bool markContent) {
    GuiControl* result = PassiveOpening(
        [&] { return down ? children_.OnMouseDown(x, y, button) : children_.OnMouseUp(x, y, button); },
        button == 0, done, markContent);
    if (*done) return result;
    *done = !HitTest(x, y);
    return nullptr;
}

GuiControl* GuiControl::PassiveMouseUp(int32_t x, int32_t y, int32_t button, bool markIdle, bool markHover) {
    bool done = false;
    GuiControl* result = PassiveButtonOpening(x, y, button, false, &done, markIdle);
    if (done) return result;
    if (button == 0) {
        HoverStep(markHover);
        if (onMouseUp_ != nullptr) onMouseUp_(this, 0, x, y);
    }
    return this;
}

GuiControl* GuiControl::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    // While a press is captured, only the holder handles a down itself. Every other control skips
    // its own hit test and just passes the event to its children, if it is enabled and visible, so
    // the event can reach the holder wherever it sits.
    if (AnyPressed()) {
        if (IsPressedOne()) {
            if (button == 0) {
                SetChecked(1);
                if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
            }
            return this;
        }
        return enabled_ && visible_ ? children_.OnMouseDown(x, y, button) : nullptr;
    }
    if (!enabled_ || !visible_) return nullptr;
    // Children get the first chance; when one of them takes a left press, this control falls back
    // to idle and unchecked.
    if (GuiControl* taken = children_.OnMouseDown(x, y, button)) {
        if (button == 0 && mouseState_ != kGuiMouseIdle) {
            mouseState_ = kGuiMouseIdle;
            SetChecked(0);
        }
        return taken;
    }
    if (!HitTest(x, y)) return nullptr;
    // Only the left button takes the capture, and the control is checked only when TakePress
    // reports a new press; another button inside is still consumed by returning this.
    if (button == 0) {
        if (TakePress()) SetChecked(1);
        if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
    }
    return this;
}

GuiControl* GuiControl::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    if (AnyPressed()) {
        if (IsPressedOne()) {
            if (button == 0) {
                // A click counts only when the release lands inside; releasing outside still ends
                // the press and unchecks, so dragging off cancels the click.
                if (HitTest(x, y)) {
                    PlayClickSound(static_cast<float>(x), static_cast<float>(y));
                    if (onClick_ != nullptr) onClick_(this);
                    if (onMouseUp_ != nullptr) onMouseUp_(this, 0, x, y);
                    CloseModalWithResult();
                }
                EndPress(x, y);
                SetChecked(0);
            }
            return this;
        }
        return enabled_ && visible_ ? children_.OnMouseUp(x, y, button) : nullptr;
    }
    if (!enabled_ || !visible_) return nullptr;
    if (GuiControl* taken = children_.OnMouseUp(x, y, button)) {
        if (button == 0) BecomeIdle();
        return taken;
    }
    // Without a capture, a release inside returns this but fires no click, because no press was
    // taken here.
    return HitTest(x, y) ? this : nullptr;
}

GuiControl* GuiControl::OnMouseMove(int32_t x, int32_t y) {
    if (AnyPressed()) {
        // During a capture only the holder sees moves, wherever the pointer is, which lets it
        // follow a drag.
        if (IsPressedOne()) {
            if (onMouseMove_ != nullptr) onMouseMove_(this, x, y);
            return this;
        }
        return enabled_ && visible_ ? children_.OnMouseMove(x, y) : nullptr;
    }
    if (!enabled_ || !visible_) return nullptr;
    // A child under the pointer takes the hover, so this control goes idle.
    if (GuiControl* taken = children_.OnMouseMove(x, y)) {
        BecomeIdle();
        return taken;
    }
    if (HitTest(x, y)) {
        HoverStep(true);
        if (onMouseMove_ != nullptr) onMouseMove_(this, x, y);
        return this;
    }
    HoverOff();
    return nullptr;
}

// Shared rule for key down, key up and character events; a callback result of 0 or more means the
// event was consumed. During a capture, only the holder may consume it, and only when focused.
// Without a capture, a focused control answers alone and never passes the event to its children,
// even when it has no callback or gets a negative result; an unfocused control offers it to the
// children.
template <typename Callback, typename Arg, typename ChildOffer>
GuiControl* GuiControl::KeyRule(Callback callback, Arg arg, ChildOffer offerChildren) {
    if (AnyPressed()) {
        if (IsPressedOne()) {
            if (focused_ && callback != nullptr && callback(this, arg) >= 0) return this;
            return nullptr;
        }
        return enabled_ && visible_ ? offerChildren() : nullptr;
    }
    if (!enabled_ || !visible_) return nullptr;
    if (focused_) return callback != nullptr && callback(this, arg) >= 0 ? this : nullptr;
    return offerChildren();
}

GuiControl* GuiControl::OnKeyDown(uint16_t key) {
    return KeyRule(onKeyDown_, key, [&] { return children_.OnKeyDown(key); });
}

GuiControl* GuiControl::OnKeyUp(uint16_t key) {
    return KeyRule(onKeyUp_, key, [&] { return children_.OnKeyUp(key); });
}

GuiControl* GuiControl::OnChar(uint8_t character) {
    return KeyRule(onChar_, character, [&] { return children_.OnChar(character); });
}

// ---- Visibility, enabled state, focus and checked state ----

void GuiControl::ReleaseStates() {
    // Clears this control's own hover and press records, then does the same for the focused,
    // hovered and pressed controls that IsAncestorOf places under it. This way, hiding or
    // disabling a panel leaves no focus, hover or capture held inside it.
    GuiManager& manager = Manager();
    if (mouseState_ == kGuiMouseHover) manager.ClearHoveredIf(serial_);
    if (mouseState_ == kGuiMousePressed) manager.ClearPressedIf(serial_);
    SetCursorState(-1, kGuiMouseIdle);
    mouseState_ = kGuiMouseIdle;
    GuiControl* focused = manager.GetFocusedControl();
    if (focused != nullptr && IsAncestorOf(focused)) {
        focused->SetFocus(0);
        focused->contentDirty_ = 1;
    }
    GuiControl* hovered = manager.GetHoveredControl();
    if (hovered != nullptr && IsAncestorOf(hovered)) {
        manager.ClearHoveredIf(hovered->serial_);
        hovered->SetCursorState(-1, kGuiMouseIdle);
        hovered->mouseState_ = kGuiMouseIdle;
        hovered->contentDirty_ = 1;
    }
    GuiControl* pressed = manager.GetPressedControl();
    if (pressed != nullptr && IsAncestorOf(pressed)) {
        manager.ClearPressedIf(pressed->serial_);
        pressed->SetCursorState(-1, kGuiMouseIdle);
        pressed->mouseState_ = kGuiMouseIdle;
        pressed->contentDirty_ = 1;
    }
}

void GuiControl::SetVisible(int32_t visible) {
    visible = visible ? 1 : 0;
    if (visible == (visible_ ? 1 : 0)) return;
    GuiManager& manager = Manager();
    // A modal control cannot open while another modal control is open; the request is dropped and
    // only a redraw is asked for.
    if (visible && modal_) {
        GuiControl* open = manager.GetModalControl();
        if (open != nullptr && open != this) {
            contentDirty_ = 1;
            return;
        }
    }
    visible_ = visible;
    if (visible) {
        // closeResult_ is reset on each show; CloseModal stores its code before hiding, so onHide_
        // can read how the control was closed.
        closeResult_ = 0;
        if (modal_) manager.SetModal(serial_);
        if (onShow_ != nullptr) onShow_(this);
    } else {
        if (focused_) SetFocus(0);
        if (modal_ && manager.GetModalId() == serial_) manager.SetModal(-1);
        ReleaseStates();
        if (onHide_ != nullptr) onHide_(this);
    }
    contentDirty_ = 1;
}

void GuiControl::SetEnabled(int32_t enabled) {
    enabled_ = enabled;
    if (!enabled) {
        if (focused_) SetFocus(0);
        ReleaseStates();
    }
    contentDirty_ = 1;
}

void GuiControl::SetFocus(int32_t focus) {
    focus = focus ? 1 : 0;
    if (focus == (focused_ ? 1 : 0)) return;
    GuiManager& manager = Manager();
    // Losing focus is always allowed. Gaining it needs a visible, enabled, focusable control that
    // the manager contains and reports as active; otherwise the request fails silently.
    if (!focus) {
        focused_ = 0;
        if (manager.GetFocusedId() == serial_) manager.SetFocused(-1);
        contentDirty_ = 1;
        return;
    }
    if (!visible_ || !enabled_ || !focusable_) return;
    if (!manager.Contains(this) || !manager.IsActive(serial_)) return;
    focused_ = 1;
    if (manager.GetFocusedId() != serial_) manager.SetFocused(serial_);
    contentDirty_ = 1;
}

void GuiControl::SetChecked(int32_t checked) {
    if (checked == checked_) return;
    // Image and menu buttons ignore this call, which is why GuiImageButton writes checked_
    // directly. A radio button leaves checked_ unchanged here and only calls the manager when the
    // manager contains it. The listed display and input types are forced to unchecked without a
    // redraw.
    switch (type_) {
        case kGuiTypeImageButton:
        case kGuiTypeMenuButton:
            return;
        case kGuiTypeRadioButton:
            if (Manager().Contains(this)) Manager().SetRadioGroup(serial_);
            return;
        case kGuiTypeSegmentBar:
        case kGuiTypeAnimBar:
        case kGuiTypeLabel:
        case kGuiTypeTextBlock:
        case kGuiTypeEditBox:
        case kGuiTypeHotKeyEdit:
        case kGuiTypeSpinner:
        case kGuiTypeScrollBar:
        case kGuiTypeTextList:
        case kGuiTypeSelectList:
            checked_ = 0;
            return;
        default:
            checked_ = checked;
            contentDirty_ = 1;
            return;
    }
}

void GuiControl::CloseModalWithResult() {
    // A zero modalResult_ means the control closes nothing; otherwise the manager's current modal
    // control is closed, whichever one it is.
    if (modalResult_ == 0) return;
    if (GuiControl* modal = Manager().GetModalControl()) modal->CloseModal(modalResult_);
}

void GuiControl::CloseModal(int32_t code) {
    // Only a visible modal control closes, and only with a non-zero code, so after a close through
    // this method closeResult_ is never 0.
    if (!modal_ || !visible_ || code == 0) return;
    closeResult_ = code;
    SetVisible(0);
}
