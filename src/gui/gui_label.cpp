/*
 * Implements the label and the text block: construction from a descriptor, auto-width sizing from
 * the font's widest advance, a rectangle hit test, text drawing in one of three styles chosen by
 * font, and mouse handling that acts on the press. The text block reuses all of this. It also
 * marks hover changes dirty, plays its click sound on the press and draws its text in the pressed
 * colour while hovered. Render cuts the stored text to the capacity before drawing it.
 */
#include "gui/gui_label.h"

#include "gui/gui_backend.h"
#include "gui/gui_manager.h"

namespace {

// Colour in which the font-2 shadow is left out.
constexpr int32_t kNoShadowColour = 0x642D00;
constexpr int32_t kShadowFont = 2;
constexpr int32_t kAdditiveFont = 5;

}  // namespace

GuiLabel::GuiLabel(const GuiControlDesc* desc) : GuiControl(desc) {
    // A zero width in the descriptor makes the label size itself; a missing descriptor or a
    // capacity below 1 gives 10 characters.
    autoWidth_ = desc != nullptr && desc->width == 0 ? 1 : 0;
    maxChars_ = desc != nullptr && desc->maxChars >= 1 ? desc->maxChars : 10;
    type_ = kGuiTypeLabel;
    focused_ = 0;
    focusable_ = 0;
    mouseState_ = kGuiMouseIdle;
}

GuiLabel::~GuiLabel() = default;

void GuiLabel::SetMaxChars(int32_t maxChars) {
    // Unchanged or non-positive capacities are ignored; an auto-width label measures itself again
    // at once, which may shrink the new capacity if it does not fit the widest texture.
    if (maxChars == maxChars_ || maxChars < 1) return;
    maxChars_ = maxChars;
    if (autoWidth_) InitDeviceObjects();
}

void GuiLabel::FitAutoWidth(const char* trailer) {
    if (!autoWidth_) return;
    GuiBackend* backend = GetGuiBackend();
    const int32_t per =
        static_cast<int32_t>(static_cast<float>(backend->GetMaxAdvance(fontIndex_)) * textScale_);
    width_ = 10;
    if (per <= 0) return;
    const int32_t extra =
        trailer != nullptr ? static_cast<int32_t>(
                                 static_cast<float>(backend->GetTextWidth(fontIndex_, trailer)) * textScale_)
                           : 0;
    // With a 16-pixel advance, 10 characters and a 12-pixel trailer, w is 172; if the widest
    // texture is 128, the capacity becomes (128 - 12) / 16 = 7 and w becomes 124.
    int32_t w = per * maxChars_ + extra;
    const uint32_t maxWidth = backend->GetMaxTextureWidth();
    if (static_cast<uint32_t>(w) > maxWidth) {
        maxChars_ =
            static_cast<int32_t>((maxWidth - static_cast<uint32_t>(extra)) / static_cast<uint32_t>(per));
        w = per * maxChars_ + extra;
    }
    width_ = w;
}

HRESULT GuiLabel::InitDeviceObjects() {
    FitAutoWidth(nullptr);
    // The height is one font line, whatever the text.
    height_ = FontLineHeight();
    return FinishDeviceObjects();
}

HRESULT GuiLabel::Layout() {
    geometryDirty_ = 0;
    ComputeAbsolutePosition();
    children_.Layout();
    return 0;
}

HRESULT GuiLabel::Update() {
    contentDirty_ = 0;
    return 0;
}

void GuiLabel::CutToMaxChars() {
    // Only auto-width labels are cut, and the stored string itself is shortened, so the cut
    // characters do not come back if the capacity grows later.
    if (!text_ || !autoWidth_) return;
    size_t limit = maxChars_ > 0 ? static_cast<size_t>(maxChars_) : 0;
    if (text_->size() > limit) text_->resize(limit);
}

HRESULT GuiLabel::Render(uint32_t time, IDirect3DDevice8* device) {
    if (device == nullptr) return E_FAIL;
    if (!visible_) return 0;
    HRESULT result = 0;
    if (!PrepareQuadDraw(time, device, &result)) return result;
    int32_t colour = enabled_ ? normalColour_ : disabledColour_;
    if (text_) {
        CutToMaxChars();
        int32_t ax = 0;
        int32_t ay = 0;
        TextAnchor(&ax, &ay);
        const float opacity = GetEffectiveOpacity();
        const float fx = static_cast<float>(ax);
        const float fy = static_cast<float>(ay);
        // Font 5 is drawn additively; font 2 gets a shadow except in the one excluded colour; any
        // other font is drawn plainly.
        if (fontIndex_ == kAdditiveFont) {
            DrawTextAt(fx, fy, text_->c_str(), colour, opacity, kGuiStateBlockAdditive);
        } else if (fontIndex_ == kShadowFont && colour != kNoShadowColour) {
            DrawShadowedText(fx, fy, text_->c_str(), colour, opacity);
        } else {
            DrawTextAt(fx, fy, text_->c_str(), colour, opacity);
        }
    }
    return children_.Render(time, device);
}

int32_t GuiLabel::HitTest(int32_t x, int32_t y) {
    return x >= absX_ && x < absX_ + width_ && y >= absY_ && y < absY_ + height_ ? 1 : 0;
}

GuiControl* GuiLabel::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    bool done = false;
    GuiControl* result = PassiveButtonOpening(x, y, button, true, &done);
    // When the shared opening sets done, its result stands and nothing below runs.
    if (done) return result;
    // Only button 0 runs the callbacks; other buttons still return this, so the press counts as
    // taken.
    if (button == 0) {
        // A label acts on the press.
        HoverStep(hoverSetsDirty_);
        if (clickSoundOnPress_) PlayClickSound(static_cast<float>(x), static_cast<float>(y));
        if (onClick_ != nullptr) onClick_(this);
        if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
        CloseModalWithResult();
    }
    return this;
}

GuiControl* GuiLabel::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    return PassiveMouseUp(x, y, button, false, hoverSetsDirty_);
}

GuiControl* GuiLabel::OnMouseMove(int32_t x, int32_t y) {
    bool done = false;
    // Children get the first chance at the move.
    GuiControl* result = PassiveOpening([&] { return children_.OnMouseMove(x, y); }, true, &done);
    if (done) return result;
    if (HitTest(x, y)) {
        HoverStep(hoverSetsDirty_);
        if (onMouseMove_ != nullptr) onMouseMove_(this, x, y);
        return this;
    }
    // Leaving the rectangle resets the cursor and the hover state, and clears the manager's
    // hovered id only if it still names this label.
    SetCursorState(-1, kGuiMouseIdle);
    if (mouseState_ != kGuiMouseIdle && hoverSetsDirty_) contentDirty_ = 1;
    mouseState_ = kGuiMouseIdle;
    Manager().ClearHoveredIf(serial_);
    return nullptr;
}

// ---- Text block ----

GuiTextBlock::GuiTextBlock(const GuiControlDesc* desc) : GuiLabel(desc) {
    type_ = kGuiTypeTextBlock;
    hoverSetsDirty_ = true;
    clickSoundOnPress_ = true;
}

GuiTextBlock::~GuiTextBlock() = default;

HRESULT GuiTextBlock::Render(uint32_t time, IDirect3DDevice8* device) {
    if (device == nullptr) return E_FAIL;
    if (!visible_) return 0;
    HRESULT result = 0;
    if (!PrepareQuadDraw(time, device, &result)) return result;
    // Disabled wins over hover; hover shows the pressed colour.
    int32_t colour = !enabled_                       ? disabledColour_
                     : mouseState_ == kGuiMouseHover ? pressedColour_
                                                     : normalColour_;
    if (text_) {
        CutToMaxChars();
        DrawTextAtAnchor(text_->c_str(), colour);
    }
    return children_.Render(time, device);
}
