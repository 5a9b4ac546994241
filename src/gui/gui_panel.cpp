/*
 * Draws a panel's state image from its own vertex buffer and then its children, routes mouse
 * presses either to the pressed control or to children before itself, and keeps children placed
 * when the panel is resized. SelectImage picks the image for both drawing and HitTest, so clicks
 * land only on the shown picture's opaque pixels. A left press checks the panel and may start a
 * drag that moves it by the mouse's deltas. A left release over it calls the release callback and
 * CloseModalWithResult. Update only clears the content flag that Render and the press handlers
 * test and set.
 */
#include "gui/gui_panel.h"

#include <cstring>
#include <string>

#include "gui/gui_backend.h"
#include "gui/gui_image_variants.h"
#include "gui/gui_manager.h"

namespace {

// Size of the layout area children are placed in. SetWidth and SetHeight recentre children only
// for the part of a size at or above these.
constexpr int32_t kLayoutWidth = 800;
constexpr int32_t kLayoutHeight = 600;

}  // namespace

GuiPanel::GuiPanel(const GuiControlDesc* desc) : GuiControl(desc) {
    // Without a declaration the panel is draggable.
    draggable_ = desc != nullptr ? desc->draggable : 1;
    type_ = kGuiTypePanel;
    checked_ = 0;
    focused_ = 0;
    focusable_ = 0;
}

GuiPanel::~GuiPanel() = default;

HRESULT GuiPanel::InitDeviceObjects() {
    if (imageName_ && textureIndex_ < 0) FindOrRegisterImage();
    RegisterStateVariants();
    TakeImageSizeWhenUnsized();
    return FinishDeviceObjects();
}

void GuiPanel::RegisterStateVariants() {
    std::string variant;
    const char* name = imageName_ ? imageName_->c_str() : nullptr;
    // Each variant is looked up only while its image is still negative, so images set earlier are
    // kept.
    if (MakeImageVariantName(name, "_e", &variant) && disabledImage_ < 0) {
        disabledImage_ =
            MakeVariantIfFileExists(variant, preload_, textureTag_, width_, height_, textureIndex_);
    }
    if (MakeImageVariantName(name, "_p", &variant) && pressedImage_ < 0) {
        pressedImage_ =
            MakeVariantIfFileExists(variant, preload_, textureTag_, width_, height_, textureIndex_);
    }
}

HRESULT GuiPanel::Update() {
    // Nothing is rebuilt here. Clearing the flag stops Render from calling Update again until a
    // press or release sets it.
    contentDirty_ = 0;
    return 0;
}

int32_t GuiPanel::SelectImage() const {
    // Checked wins over disabled, so a checked panel shows its pressed image even when disabled.
    if (checked_) return pressedImage_;
    if (!enabled_) return disabledImage_;
    return textureIndex_;
}

void GuiPanel::QueueImages() {
    QueueImage(SelectImage());
}

void GuiPanel::QueueImage(int32_t image) {
    GuiBackend* backend = GetGuiBackend();
    // Negative indices and textures the backend cannot acquire draw nothing.
    if (image >= 0 && backend->AcquireTexture(image))
        backend->QueueQuad(image, vertexBuffer_, kGuiStateBlockPoint);
}

HRESULT GuiPanel::Render(uint32_t time, IDirect3DDevice8* device) {
    // A hidden panel returns before its children render, so they are hidden with it.
    if (device == nullptr) return E_FAIL;
    if (!visible_) return 0;
    if (contentDirty_) Update();
    if (vertexBuffer_ != nullptr) {
        if (geometryDirty_) Layout();
        QueueImages();
    }
    return children_.Render(time, device);
}

int32_t GuiPanel::HitTest(int32_t x, int32_t y) {
    // Outside the rectangle never hits. With no image or a missing texture the whole rectangle
    // hits, with an unloaded texture none of it does, and otherwise the pixel's opacity at
    // panel-local coordinates decides.
    if (x < absX_ || x >= absX_ + width_ || y < absY_ || y >= absY_ + height_) return 0;
    GuiBackend* backend = GetGuiBackend();
    int32_t image = SelectImage();
    if (image < 0 || !backend->TextureExists(image)) return 1;
    if (!backend->IsTextureLoaded(image)) return 0;
    return backend->IsOpaqueAt(image, x - absX_, y - absY_) ? 1 : 0;
}

GuiControl* GuiPanel::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    lastMouseX_ = x;
    lastMouseY_ = y;
    // While AnyPressed holds, a panel for which IsPressedOne holds takes the event itself
    // (checking itself only on the left button), and any other panel passes it to its children.
    if (AnyPressed()) {
        if (IsPressedOne()) {
            if (button == 0) {
                if (!checked_) contentDirty_ = 1;
                checked_ = 1;
                if (focusOnPress_) SetFocus(1);
                if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
            }
            return this;
        }
        return enabled_ && visible_ ? children_.OnMouseDown(x, y, button) : nullptr;
    }
    if (!enabled_ || !visible_) return nullptr;
    // Children are asked before the panel's own hit test, so a child on top takes the click. A
    // left click taken by a child also drops this panel's mouse state to idle and unchecks it.
    if (GuiControl* taken = children_.OnMouseDown(x, y, button)) {
        if (button == 0 && mouseState_ != kGuiMouseIdle) {
            mouseState_ = kGuiMouseIdle;
            checked_ = 0;
            contentDirty_ = 1;
        }
        return taken;
    }
    if (!HitTest(x, y)) return nullptr;
    if (button == 0) {
        // The callback below runs on any left click that hits, even when TakePress refuses it;
        // only the checked state and focus depend on TakePress.
        if (TakePress()) {
            if (!checked_) contentDirty_ = 1;
            checked_ = 1;
            if (focusOnPress_) SetFocus(1);
        }
        if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
    }
    return this;
}

GuiControl* GuiPanel::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    lastMouseX_ = x;
    lastMouseY_ = y;
    // Other buttons, or a release on a panel for which IsPressedOne fails, go to the base handler.
    if (button != 0 || !IsPressedOne()) return GuiControl::OnMouseUp(x, y, button);
    // A panel plays no click sound and calls no click callback.
    if (HitTest(x, y)) {
        if (onMouseUp_ != nullptr) onMouseUp_(this, 0, x, y);
        CloseModalWithResult();
    }
    // The press ends and the panel unchecks whether or not the release was over it.
    EndPress(x, y);
    checked_ = 0;
    contentDirty_ = 1;
    return this;
}

GuiControl* GuiPanel::OnMouseMove(int32_t x, int32_t y) {
    if (!IsPressedOne()) {
        lastMouseX_ = x;
        lastMouseY_ = y;
        return GuiControl::OnMouseMove(x, y);
    }
    // Moves by the delta since the last event: last (100, 100) and now (110, 95) move it by +10,
    // -5. The stored point then becomes the base for the next delta.
    if (draggable_) {
        // Children follow, since their positions are relative.
        SetX(x_ + (x - lastMouseX_));
        SetY(y_ + (y - lastMouseY_));
    }
    lastMouseX_ = x;
    lastMouseY_ = y;
    if (onMouseMove_ != nullptr) onMouseMove_(this, x, y);
    return this;
}

int32_t GuiPanel::SetImage(int32_t textureIndex) {
    // An unchanged index, or one the backend does not know, is ignored. Otherwise all three state
    // images become this texture, so the picture no longer changes with state.
    if (textureIndex == textureIndex_ || !GetGuiBackend()->TextureExists(textureIndex)) return 0;
    textureIndex_ = textureIndex;
    disabledImage_ = textureIndex;
    pressedImage_ = textureIndex;
    return 0;
}

int32_t GuiPanel::SetWidth(int32_t width) {
    if (width == width_) return 0;
    int32_t old = width_;
    width_ = width;
    geometryDirty_ = 1;
    int32_t shift = 0;
    // Widening from 800 to 1024 shifts the other children right by 112. From 1024 to 1280 the
    // shift is -112 + 240 = 128. Sizes below 800 add nothing.
    if (old >= kLayoutWidth) shift -= (old - kLayoutWidth) / 2;
    if (width >= kLayoutWidth) shift += (width - kLayoutWidth) / 2;
    for (int32_t i = 0; i < children_.GetCount(); ++i) {
        GuiControl* child = children_.Get(i);
        // Children whose name contains MenuHorPlane are stretched across the new width at x 0
        // instead of shifted.
        if (std::strstr(child->GetName(), "MenuHorPlane") != nullptr) {
            child->SetX(0);
            child->SetWidth(width);
        } else {
            child->SetX(child->GetX() + shift);
        }
    }
    return 0;
}

int32_t GuiPanel::SetHeight(int32_t height) {
    if (height == height_) return 0;
    int32_t old = height_;
    height_ = height;
    geometryDirty_ = 1;
    int32_t shift = 0;
    // Same rule vertically against 600: going from 600 to 768 shifts children down by 84.
    if (old >= kLayoutHeight) shift -= (old - kLayoutHeight) / 2;
    if (height >= kLayoutHeight) shift += (height - kLayoutHeight) / 2;
    for (int32_t i = 0; i < children_.GetCount(); ++i) {
        GuiControl* child = children_.Get(i);
        if (std::strstr(child->GetName(), "MenuVertPlane") != nullptr) {
            child->SetY(0);
            child->SetHeight(height);
        } else {
            child->SetY(child->GetY() + shift);
        }
    }
    return 0;
}

int32_t GuiPanel::ArrangeTitlePanels() {
    // Offsets scale from a 1024 x 768 layout: 1024 x 768 gives tx 35 and ty 28, and 800 x 600
    // gives 27 and 21. The 64-bit product keeps large sizes from overflowing.
    int32_t ty = static_cast<int32_t>(static_cast<int64_t>(height_) * 28 / 768);
    int32_t tx = static_cast<int32_t>(static_cast<int64_t>(width_) * 35 / 1024);
    for (int32_t i = 0; i < children_.GetCount(); ++i) {
        GuiControl* child = children_.Get(i);
        if (std::strstr(child->GetName(), "MenuNamePanel") != nullptr) {
            child->SetY(ty);
            // Right-aligned: a width of 1024 and a 200-wide child put it at 1024 - 35 - 200 = 789.
            child->SetX(width_ - tx - child->GetWidth());
        }
        if (std::strstr(child->GetName(), "MenuBrask3DTextPanel") != nullptr) {
            child->SetY(ty);
            child->SetX(tx);
        }
    }
    return 0;
}

// ---- Modal panel ----

GuiModalPanel::GuiModalPanel(const GuiControlDesc* desc) : GuiPanel(desc) {
    // Starts hidden and marked modal.
    visible_ = 0;
    modal_ = 1;
    type_ = kGuiTypeModalPanel;
}

GuiModalPanel::~GuiModalPanel() = default;
