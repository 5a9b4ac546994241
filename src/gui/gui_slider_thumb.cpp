/*
 * A panel that serves as the scroll bar's thumb. It takes its focusability from the desc and the
 * focus when pressed, and sizes itself to its texture so that the bar can lay out around it. While
 * focused it draws an _f variant of its image over itself. Grab lets the owning bar hand it a
 * press that began on the track.
 */
#include "gui/gui_slider_thumb.h"

#include <string>

#include "gui/gui_backend.h"
#include "gui/gui_image_variants.h"
#include "gui/gui_manager.h"

GuiSliderThumb::GuiSliderThumb(const GuiControlDesc* desc) : GuiPanel(desc) {
    focusImage_ = -1;
    type_ = kGuiTypeSliderThumb;
    focusable_ = desc != nullptr ? desc->focusable : 0;
    focusOnPress_ = true;
}

GuiSliderThumb::~GuiSliderThumb() = default;

HRESULT GuiSliderThumb::InitDeviceObjects() {
    GuiBackend* backend = GetGuiBackend();
    // With no texture yet: when the desc gave a size, a texture of that name already known to the
    // backend is loaded first, and the image is then registered.
    if (textureIndex_ < 0 && imageName_) {
        if (width_ != 0 || height_ != 0) {
            int32_t found = backend->FindTexture(imageName_->c_str());
            if (found >= 0) backend->EnsureLoaded(found);
        }
        RegisterImageSized();
    }
    RegisterStateVariants();
    std::string variant;
    if (MakeImageVariantName(imageName_ ? imageName_->c_str() : nullptr, "_f", &variant) && focusImage_ < 0) {
        focusImage_ = MakeVariantFindOrRegister(variant, preload_, textureTag_, width_, height_);
    }
    int32_t w = 0;
    int32_t h = 0;
    // A loaded texture's size replaces the size from the desc; the scroll bar's InitDeviceObjects
    // reads these sizes after initialising its children.
    if (textureIndex_ >= 0 && backend->AcquireTexture(textureIndex_) &&
        backend->GetTextureSize(textureIndex_, &w, &h)) {
        width_ = w;
        height_ = h;
    }
    return FinishDeviceObjects();
}

void GuiSliderThumb::QueueImages() {
    GuiPanel::QueueImages();
    // The focus variant is queued after the panel's own images, so it draws over them.
    if (focused_) QueueImage(focusImage_);
}

GuiControl* GuiSliderThumb::OnKeyDown(uint16_t key) {
    // While any press is held the key goes to the base class; an unfocused thumb passes keys on to
    // its children.
    if (AnyPressed()) return GuiControl::OnKeyDown(key);
    if (!enabled_ || !visible_) return nullptr;
    if (!focused_) return children_.OnKeyDown(key);
    // On a draggable thumb, each of the four key codes moves it one pixel along x or y. A callback
    // that returns 0 or more claims the key.
    bool moved = false;
    if (draggable_) {
        switch (key) {
            case 0x25:
                SetX(x_ - 1);
                break;
            case 0x26:
                SetY(y_ - 1);
                break;
            case 0x27:
                SetX(x_ + 1);
                break;
            case 0x28:
                SetY(y_ + 1);
                break;
            default:
                break;
        }
        moved = true;
    }
    if (onKeyDown_ != nullptr && onKeyDown_(this, key) >= 0) return this;
    return moved ? this : nullptr;
}

// Records the pointer. If the manager already gives the press to this thumb, Grab marks the thumb
// checked, focuses it and reports a left-button press. If no control holds a press, it tries to
// take one. A press held by another control leaves the thumb alone. Always returns 0.
int32_t GuiSliderThumb::Grab(int32_t x, int32_t y) {
    lastMouseX_ = x;
    lastMouseY_ = y;
    GuiControl* pressed = Manager().GetPressedControl();
    if (pressed != nullptr) {
        if (pressed != this) return 0;
        checked_ = 1;
        contentDirty_ = 1;
        SetFocus(1);
        if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
        return 0;
    }
    if (!enabled_ || !visible_) return 0;
    if (TakePress()) {
        checked_ = 1;
        contentDirty_ = 1;
        SetFocus(1);
    }
    return 0;
}
