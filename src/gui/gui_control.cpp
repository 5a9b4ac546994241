/*
 * The base GUI control. It is built from an optional description, takes a serial from a static
 * counter and gets a name, generated when none is given. It holds its children in a GuiChildList
 * and forwards device, layout, dirty and render calls to them. Two flags drive rebuilding: the
 * position, size and opacity setters set geometryDirty_, which Layout clears while it computes the
 * absolute position from the parent's and rewrites the quad; the text and font setters set
 * contentDirty_, which Update clears. Render runs Update and Layout as needed, queues the textured
 * quad, draws the text and then the children. Everything outside is reached through GetGuiBackend,
 * and the manager is told when a child is added and when a control is deleted.
 */
#include "gui/gui_control.h"

#include <cstdio>

#include "gui/gui_backend.h"
#include "gui/gui_manager.h"

namespace {

// A vertex colour: white, with alpha from an opacity 0 to 1 (255 at 1 and above, 0 at 0 and below).
uint32_t WhiteAtOpacity(float opacity) {
    // For example, opacity 0.5 gives 255 * 0.5 = 127.5, truncated to 127, so the colour is
    // 0x7FFFFFFF. A NaN opacity passes neither test and gives alpha 0.
    uint32_t alpha = 0;
    if (opacity >= 1.0f) {
        alpha = 255;
    } else if (opacity > 0.0f) {
        alpha = static_cast<uint32_t>(255.0f * opacity);
    }
    return (alpha << 24) | 0xFFFFFFu;
}

// Stores a new value of a layout or text field and marks what it changes (the geometry or the content) to
// be rebuilt; the same value marks nothing.
void Change(int32_t& field, int32_t value, int32_t& dirty) {
    if (value == field) return;
    field = value;
    dirty = 1;
}

}  // namespace

int32_t GuiControl::serialCounter_ = 0;
int32_t GuiControl::generatedNameCounter_ = 0;

int32_t GuiNextSerialPeek() {
    return GuiControl::serialCounter_;
}
int32_t GuiNextGeneratedNamePeek() {
    return GuiControl::generatedNameCounter_;
}

GuiControl::GuiControl(const GuiControlDesc* desc) {
    // The serial is a post-increment, so the first control gets 0 and each later one the next
    // value.
    serial_ = serialCounter_++;
    if (desc != nullptr) {
        normalColour_ = desc->normalColour;
        pressedColour_ = desc->pressedColour;
        disabledColour_ = desc->disabledColour;
        AssignName(desc->name);
        FixFocusableByType(desc->focusable);
        SetEnabled(desc->enabled);
        x_ = desc->x;
        y_ = desc->y;
        width_ = desc->width;
        height_ = desc->height;
        SetText(desc->text);
        radioGroup_ = desc->radioGroup;
        userTag_ = desc->userTag;
        checked_ = desc->checked;
        SetCursorId(desc->cursorId);
        // A known start value is set so that SetFont stores the description's font.
        fontIndex_ = 0;
        SetFont(desc->fontIndex);
        modalResult_ = desc->modalResult;
        SetTextOffset(desc->textOffset);
        hAlign_ = desc->hAlign;
        vAlign_ = desc->vAlign;
        onMouseDown_ = desc->onMouseDown;
        onMouseUp_ = desc->onMouseUp;
        onMouseMove_ = desc->onMouseMove;
        onKeyDown_ = desc->onKeyDown;
        onKeyUp_ = desc->onKeyUp;
        onChar_ = desc->onChar;
        onHide_ = desc->onHide;
        onShow_ = desc->onShow;
        onClick_ = desc->onClick;
        visible_ = desc->visible;
        textureTag_ = desc->textureTag;
        preload_ = desc->preload;
        clickSound_ = desc->clickSound;
        if (desc->imageName != nullptr) imageName_ = desc->imageName;
    } else {
        AssignName(nullptr);
        focusable_ = 0;
        SetEnabled(0);
        cursorId_ = -1;
        fontIndex_ = -1;
        clickSound_ = -1;
        visible_ = 0;
        textureTag_ = -1;
        preload_ = 1;
    }
    // Negative sizes from the description are held to zero.
    if (width_ < 0) width_ = 0;
    if (height_ < 0) height_ = 0;
}

GuiControl::~GuiControl() {
    // Called qualified, so this class's Free runs. The manager is told only after the children
    // have been deleted.
    GuiControl::Free();
    Manager().OnControlDeleted(this);
}

GuiManager& GuiControl::Manager() {
    return *GetGuiManager();
}

void GuiControl::Free() {
    name_.clear();
    text_.reset();
    imageName_.reset();
    textOffset_.reset();
    ReleaseQuadBuffer(&vertexBuffer_);
    children_.DeleteAll();
}

// ---- Naming and the tree ----

void GuiControl::AssignName(const char* name) {
    if (name != nullptr) {
        name_ = name;
        return;
    }
    char generated[100];
    // For example, the counter at 7 gives "UnknownControl007"; %03i pads to three digits and
    // prints more past 999. The counter is shared by every control and never goes back.
    std::snprintf(generated, sizeof(generated), "UnknownControl%03i", generatedNameCounter_++);
    name_ = generated;
}

void GuiControl::FixFocusableByType(int32_t focusable) {
    // The listed types are never focusable, whatever the description asks for.
    switch (type_) {
        case kGuiTypeSegmentBar:
        case kGuiTypeAnimBar:
        case kGuiTypeLabel:
        case kGuiTypeTextBlock:
        case kGuiTypePanel:
        case kGuiTypeModalPanel:
        case kGuiTypeSpinner:
        case kGuiTypeScrollBar:
        case kGuiTypeTextList:
        case kGuiTypeSelectList:
            focusable_ = 0;
            break;
        default:
            focusable_ = focusable;
            break;
    }
}

int32_t GuiControl::AddChild(GuiControl* child) {
    // A control that is this one or lies above it would make the tree a loop.
    if (child == nullptr || child == this || child->IsAncestorOf(this)) return -1;
    // A child that already sits at the top level in the manager, already has a parent, or is modal
    // is refused.
    if (Manager().Contains(child) || child->parent_ != nullptr || child->modal_) return -1;
    // The parent is set before the child is added, and the manager is told after the index is
    // known.
    child->SetFocus(0);
    child->parent_ = this;
    int32_t index = children_.Add(child);
    Manager().OnChildAdded(this, child);
    return index;
}

void GuiControl::PrepareChildRecord(GuiControlDesc* record, const char* name, const GuiControlDesc* desc,
                                    const char* image) const {
    // The record is reset under the name. The image and the three sounds are copied only when a
    // description is given; the cursor, font, texture tag and preload are always taken from this
    // control.
    record->Reset(name);
    if (desc != nullptr) {
        record->imageName = image;
        record->clickSound = desc->clickSound;
        record->typeSound = desc->typeSound;
        record->slideSound = desc->slideSound;
    }
    record->cursorId = cursorId_;
    record->fontIndex = fontIndex_;
    record->textureTag = textureTag_;
    record->preload = preload_;
}

int32_t GuiControl::AdoptChild(GuiControl* child) {
    // The serial is returned even when AddChild refuses the child.
    const int32_t serial = child->GetSerial();
    AddChild(child);
    return serial;
}

GuiControl* GuiControl::FindChild(const char* name) const {
    return children_.FindByName(name);
}

GuiControl* GuiControl::FindChildBySerial(int32_t serial) const {
    return children_.FindBySerial(serial);
}

void GuiControl::CollectFlat(std::vector<GuiControl*>& out) {
    // This control comes before its children, so the list is in pre-order.
    out.push_back(this);
    children_.CollectFlat(out);
}

int32_t GuiControl::IsChildActive(int32_t serial) const {
    // A hidden or disabled control makes its whole subtree inactive.
    return visible_ && enabled_ ? children_.IsActive(serial) : 0;
}

bool GuiControl::IsAncestorOf(const GuiControl* control) const {
    // The walk starts at the control's parent, so no control counts as its own ancestor.
    for (const GuiControl* p = control != nullptr ? control->parent_ : nullptr; p != nullptr;
         p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

int32_t GuiControl::SimulateClick() {
    // Only the mouse-down callback runs, with button 0, at the centre of the absolute rectangle.
    // For example, absX_ = 20 and a width of 100 give x = 70.
    if (onMouseDown_ != nullptr) onMouseDown_(this, 0, absX_ + width_ / 2, absY_ + height_ / 2);
    return 0;
}

// ---- Setters ----

void GuiControl::SetX(int32_t x) {
    Change(x_, x, geometryDirty_);
}

void GuiControl::SetY(int32_t y) {
    Change(y_, y, geometryDirty_);
}

int32_t GuiControl::SetWidth(int32_t width) {
    Change(width_, width, geometryDirty_);
    return 0;
}

int32_t GuiControl::SetHeight(int32_t height) {
    Change(height_, height, geometryDirty_);
    return 0;
}

void GuiControl::SetOpacity(float opacity) {
    // Opacity is held to [0, 1] and always marks the geometry, because the alpha is baked into the
    // quad's vertex colour.
    if (opacity > 1.0f) opacity = 1.0f;
    if (opacity < 0.0f) opacity = 0.0f;
    opacity_ = opacity;
    geometryDirty_ = 1;
}

void GuiControl::SetTextScale(float scale) {
    // Both the base scale and the current scale are reset. No dirty flag is set.
    if (scale == baseTextScale_) return;
    baseTextScale_ = scale;
    textScale_ = scale;
}

void GuiControl::SetText(const char* text) {
    if (text == nullptr) {
        text_.reset();
    } else {
        text_ = text;
        // A textCap_ of 0 means no cap; longer text is cut to the cap.
        if (textCap_ != 0 && text_->size() > textCap_) text_->resize(textCap_);
    }
    contentDirty_ = 1;
}

void GuiControl::SetTextColor(int32_t colour) {
    normalColour_ = colour;
    contentDirty_ = 1;
}

void GuiControl::SetFont(int32_t font) {
    Change(fontIndex_, font, contentDirty_);
}

void GuiControl::SetHAlign(int32_t align) {
    Change(hAlign_, align, contentDirty_);
}

void GuiControl::SetVAlign(int32_t align) {
    Change(vAlign_, align, contentDirty_);
}

void GuiControl::SetTextOffset(const int32_t* pair) {
    if (pair != nullptr) {
        textOffset_ = std::array<int32_t, 2>{pair[0], pair[1]};
    } else {
        textOffset_.reset();
    }
    contentDirty_ = 1;
}

void GuiControl::SetCursorId(int32_t cursorId) {
    cursorId_ = cursorId;
    // The cursor is switched at once only while the mouse is not idle over this control; otherwise
    // only the id is stored.
    if (mouseState_ != kGuiMouseIdle) GetGuiBackend()->SetCursor(cursorId);
}

float GuiControl::GetEffectiveOpacity() const {
    // Opacities multiply up the parent chain. For example, a control at 0.5 under a parent at 0.5
    // draws at 0.25.
    return parent_ != nullptr ? opacity_ * parent_->GetEffectiveOpacity() : opacity_;
}

int32_t GuiControl::GetBaseTextColour() const {
    // Disabled takes precedence over pressed.
    if (!enabled_) return disabledColour_;
    if (mouseState_ == kGuiMousePressed) return pressedColour_;
    return normalColour_;
}

// ---- Device objects ----

void GuiControl::RegisterImageSized() {
    GuiBackend* backend = GetGuiBackend();
    const char* name = imageName_->c_str();
    // A sized control reuses an existing texture only when its size matches; otherwise another
    // registration at the control's size is made.
    if (width_ != 0 || height_ != 0) {
        textureIndex_ = backend->FindTexture(name);
        int32_t w = 0;
        int32_t h = 0;
        // Another size of the same image is registered beside the first.
        if (textureIndex_ < 0 || !backend->GetTextureSize(textureIndex_, &w, &h) || w != width_ ||
            h != height_) {
            textureIndex_ = backend->AddTexture(name, preload_, textureTag_, width_, height_);
        }
    } else {
        textureIndex_ = backend->FindTexture(name);
        if (textureIndex_ < 0) textureIndex_ = backend->AddTexture(name, preload_, textureTag_, 0, 0);
    }
}

void GuiControl::FindOrRegisterImage() {
    GuiBackend* backend = GetGuiBackend();
    textureIndex_ = backend->FindTexture(imageName_->c_str());
    if (textureIndex_ < 0) {
        textureIndex_ = backend->AddTexture(imageName_->c_str(), preload_, textureTag_, width_, height_);
    }
}

void GuiControl::TakeImageSizeWhenUnsized() {
    GuiBackend* backend = GetGuiBackend();
    // This applies only to a control with no size and a valid texture; it then takes the texture's
    // size when the texture can be acquired.
    if (width_ != 0 || height_ != 0 || textureIndex_ < 0) return;
    int32_t w = 0;
    int32_t h = 0;
    if (backend->AcquireTexture(textureIndex_) && backend->GetTextureSize(textureIndex_, &w, &h)) {
        width_ = w;
        height_ = h;
    }
}

HRESULT GuiControl::CreateQuadBuffer(IDirect3DVertexBuffer8** buffer) {
    GuiBackend* backend = GetGuiBackend();
    // An existing buffer is kept. With no device, the call succeeds without a buffer, and Render
    // then draws only the children.
    if (*buffer != nullptr) return 0;
    IDirect3DDevice8* device = backend->GetDevice();
    if (device == nullptr) return 0;
    *buffer = backend->CreateQuadBuffer(device);
    return *buffer != nullptr ? 0 : E_FAIL;
}

void GuiControl::ReleaseQuadBuffer(IDirect3DVertexBuffer8** buffer) {
    if (*buffer == nullptr) return;
    GetGuiBackend()->ReleaseQuadBuffer(*buffer);
    *buffer = nullptr;
}

HRESULT GuiControl::RecreateQuadBuffer(IDirect3DVertexBuffer8** buffer) {
    // The old buffer is released first, so on failure the control holds none.
    ReleaseQuadBuffer(buffer);
    GuiBackend* backend = GetGuiBackend();
    IDirect3DDevice8* device = backend->GetDevice();
    *buffer = device != nullptr ? backend->CreateQuadBuffer(device) : nullptr;
    return *buffer != nullptr ? 0 : E_FAIL;
}

HRESULT GuiControl::CreateVertexBuffer() {
    return CreateQuadBuffer(&vertexBuffer_);
}

int32_t GuiControl::FontLineHeight() const {
    // The line height is the height of "W" times the text scale, with 10 used when that truncates
    // to zero or less.
    const float height = static_cast<float>(GetGuiBackend()->GetTextHeight(fontIndex_, "W")) * textScale_;
    const int32_t lineHeight = static_cast<int32_t>(height);
    return lineHeight > 0 ? lineHeight : 10;
}

HRESULT GuiControl::InitDeviceObjects() {
    GuiBackend* backend = GetGuiBackend();
    if (textureIndex_ < 0 && imageName_) RegisterImageSized();
    int32_t w = 0;
    int32_t h = 0;
    // When the texture can be had, its size overrides the control's size.
    if (textureIndex_ >= 0 && backend->TextureExists(textureIndex_) &&
        backend->AcquireTexture(textureIndex_) && backend->GetTextureSize(textureIndex_, &w, &h)) {
        width_ = w;
        height_ = h;
    }
    return FinishDeviceObjects();
}

HRESULT GuiControl::FinishDeviceObjects() {
    // A buffer failure returns before the children are initialised.
    if (FAILED(CreateVertexBuffer())) return E_FAIL;
    geometryDirty_ = 1;
    contentDirty_ = 1;
    return children_.InitDeviceObjects();
}

HRESULT GuiControl::InvalidateDeviceObjects() {
    ReleaseQuadBuffer(&vertexBuffer_);
    return children_.InvalidateDeviceObjects();
}

HRESULT GuiControl::RestoreDeviceObjects() {
    // A new buffer is made only when one is held at this point.
    if (vertexBuffer_ != nullptr) {
        if (FAILED(RecreateQuadBuffer(&vertexBuffer_))) return E_FAIL;
        geometryDirty_ = 1;
    }
    contentDirty_ = 1;
    return children_.RestoreDeviceObjects();
}

HRESULT GuiControl::SetDirty() {
    contentDirty_ = 1;
    return children_.SetDirty();
}

// ---- Layout and drawing ----

void GuiControl::ComputeAbsolutePosition() {
    // The parent's absolute position must already be current; Layout lays out a parent before its
    // children.
    absX_ = x_;
    absY_ = y_;
    if (parent_ != nullptr) {
        absX_ += parent_->absX_;
        absY_ += parent_->absY_;
    }
}

// With no usable texture both extents stay 1. Otherwise they are the u and v of the image's far
// edges, which are below 1 when the image is smaller than its surface.
void GuiControl::TextureExtent(int32_t texture, float* uMax, float* vMax) {
    *uMax = 1.0f;
    *vMax = 1.0f;
    GuiBackend* backend = GetGuiBackend();
    if (texture < 0 || !backend->TextureExists(texture)) return;
    backend->EnsureLoaded(texture);
    int32_t w = 0;
    int32_t h = 0;
    backend->GetTextureSize(texture, &w, &h);
    *uMax = backend->PixelToU(texture, w);
    *vMax = backend->PixelToV(texture, h);
}

HRESULT GuiControl::WriteRectQuad(IDirect3DVertexBuffer8* buffer, const PixelRect& rect,
                                  const UvRect& uv) const {
    const int32_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    const float u0 = uv.u0, v0 = uv.v0, u1 = uv.u1, v1 = uv.v1;
    const uint32_t colour = WhiteAtOpacity(GetEffectiveOpacity());
    // Half a pixel up and left so that texels fall on pixel centres.
    const float l = static_cast<float>(left) - 0.5f;
    const float t = static_cast<float>(top) - 0.5f;
    const float r = static_cast<float>(right) - 0.5f;
    const float b = static_cast<float>(bottom) - 0.5f;
    GuiVertex v[4];
    // The triangle strip runs bottom-left, top-left, bottom-right, top-right, at z 10 with rhw 1.
    v[0] = {l, b, 10.0f, 1.0f, colour, u0, v1};
    v[1] = {l, t, 10.0f, 1.0f, colour, u0, v0};
    v[2] = {r, b, 10.0f, 1.0f, colour, u1, v1};
    v[3] = {r, t, 10.0f, 1.0f, colour, u1, v0};
    return GetGuiBackend()->WriteQuad(buffer, v);
}

HRESULT GuiControl::WriteQuad() {
    float uMax = 1.0f;
    float vMax = 1.0f;
    TextureExtent(textureIndex_, &uMax, &vMax);
    return WriteRectQuad(vertexBuffer_, {absX_, absY_, absX_ + width_, absY_ + height_},
                         {0.0f, 0.0f, uMax, vMax});
}

HRESULT GuiControl::Layout() {
    // The flag is cleared before the work, so a failed WriteQuad leaves it clear and the children
    // not laid out.
    geometryDirty_ = 0;
    ComputeAbsolutePosition();
    if (vertexBuffer_ != nullptr && FAILED(WriteQuad())) return E_FAIL;
    children_.Layout();
    return 0;
}

void GuiControl::TextAnchor(int32_t* anchorX, int32_t* anchorY) const {
    if (textOffset_) {
        *anchorX = absX_ + (*textOffset_)[0];
        *anchorY = absY_ + (*textOffset_)[1];
        return;
    }
    *anchorX = absX_ + (hAlign_ == 0 ? 0 : hAlign_ == 2 ? width_ : width_ / 2);
    *anchorY = absY_ + (vAlign_ == 0 ? 0 : vAlign_ == 2 ? height_ : height_ / 2);
}

void GuiControl::DrawTextAt(float x, float y, const char* text, int32_t colour, float opacity,
                            int32_t stateBlock) const {
    GetGuiBackend()->DrawText(fontIndex_, stateBlock, x, y, text, colour, opacity, hAlign_, vAlign_,
                              textScale_);
}

void GuiControl::DrawShadowedText(float x, float y, const char* text, int32_t colour, float opacity) const {
    // The shadow is drawn first, one pixel down and right in colour 0, and the text is then drawn
    // over it.
    DrawTextAt(x + 1.0f, y + 1.0f, text, 0, opacity);
    DrawTextAt(x, y, text, colour, opacity);
}

void GuiControl::DrawTextAtAnchor(const char* text, int32_t colour) const {
    int32_t ax = 0;
    int32_t ay = 0;
    TextAnchor(&ax, &ay);
    DrawTextAt(static_cast<float>(ax), static_cast<float>(ay), text, colour, GetEffectiveOpacity());
}

HRESULT GuiControl::Update() {
    // The base version only clears the flag.
    contentDirty_ = 0;
    return 0;
}

bool GuiControl::PrepareQuadDraw(uint32_t time, IDirect3DDevice8* device, HRESULT* result) {
    if (contentDirty_) Update();
    // Without a buffer the control lays itself out and renders its children only; returning false
    // makes Render skip its own quad and text.
    if (vertexBuffer_ == nullptr) {
        Layout();
        *result = children_.Render(time, device);
        return false;
    }
    if (geometryDirty_) Layout();
    return true;
}

HRESULT GuiControl::Render(uint32_t time, IDirect3DDevice8* device) {
    if (device == nullptr) return E_FAIL;
    if (!visible_) return 0;
    HRESULT result = 0;
    if (!PrepareQuadDraw(time, device, &result)) return result;
    GuiBackend* backend = GetGuiBackend();
    // The quad is queued only when the texture can be acquired. The text is still drawn when it
    // cannot.
    if (textureIndex_ >= 0 && backend->AcquireTexture(textureIndex_)) {
        backend->QueueQuad(textureIndex_, vertexBuffer_, kGuiStateBlockPoint);
    }
    if (text_) DrawTextAtAnchor(text_->c_str(), GetBaseTextColour());
    return children_.Render(time, device);
}

int32_t GuiControl::HitTest(int32_t x, int32_t y) {
    // A point outside the rectangle misses. An untextured control hits anywhere inside it, a
    // texture that is not loaded misses, and otherwise the answer is the texture's opacity at the
    // local pixel.
    if (x < absX_ || x >= absX_ + width_ || y < absY_ || y >= absY_ + height_) return 0;
    GuiBackend* backend = GetGuiBackend();
    if (textureIndex_ < 0 || !backend->TextureExists(textureIndex_)) return 1;
    if (!backend->IsTextureLoaded(textureIndex_)) return 0;
    return backend->IsOpaqueAt(textureIndex_, x - absX_, y - absY_) ? 1 : 0;
}
