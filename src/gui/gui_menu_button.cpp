/*
 * Implements the menu button, an image button that can also be drawn as three horizontal slices, a
 * left cap, a stretched middle and a right cap, scaled to its height. Each Render first advances
 * three animations by the clock's frame scale: the tutorial hint blink, the text pulse and the
 * tooltip fade. It then queues a tooltip request, picks the state image and draws the image, the
 * text and the focus overlay. A click on the press, or Enter while focused, plays the click sound
 * and disarms the tooltip until the mouse hovers again. A replaceable constructor lets other code
 * build a derived menu button instead.
 */
#include "gui/gui_menu_button.h"

#include <cmath>

#include "base/services.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture_manager.h"
#include "gui/gui_backend.h"
#include "gui/gui_image_variants.h"
#include "gui/gui_manager.h"

namespace {

constexpr uint16_t kKeyEnter = 13;
// Where the tutor sits on the screen; its on and off sounds come from there.
constexpr float kTutorX = 54.0f;
constexpr float kTutorY = 61.0f;
constexpr float kHoverStep = 0.04f;
constexpr float kFadeInStep = 0.08f;
constexpr float kFadeOutStep = 0.16f;
constexpr float kPulseLimit = 1.15f;
constexpr float kTooltipScale = 0.6f;
// A sliced button's text in this font stands a little higher on its picture.
constexpr int32_t kRaisedTextFont = 3;
constexpr float kRaisedTextLift = -2.0f;
constexpr int32_t kPanelLayerTag = 100;
// The middle slice shows its texture up to this fraction of its width.
constexpr float kMiddleFraction = 0.95f;

// A texture of the application's texture manager; null without one.
Texture* TextureAt(int32_t index) {
    const TextureManager* textures = GetServices().textures;
    return textures ? textures->GetTexture(index) : nullptr;
}

}  // namespace

MenuButtonConstructor GuiMenuButton::constructor_ = nullptr;

GuiMenuButton* ConstructMenuButton(const GuiControlDesc* desc) {
    // Without an installed constructor a plain GuiMenuButton is built.
    return GuiMenuButton::constructor_ ? GuiMenuButton::constructor_(desc) : new GuiMenuButton(desc);
}

void SetMenuButtonConstructor(MenuButtonConstructor constructor) {
    GuiMenuButton::constructor_ = constructor;
}

GuiMenuButton::GuiMenuButton(const GuiControlDesc* desc) : GuiImageButton(desc) {
    type_ = kGuiTypeMenuButton;
    tooltipLines_.reserve(10);
}

GuiMenuButton::~GuiMenuButton() = default;

int32_t GuiMenuButton::SetTooltipLines(const std::vector<const char*>* lines) {
    tooltipLines_.clear();
    if (lines != nullptr) {
        // Null lines become empty ones, so the line count is kept.
        for (const char* line : *lines) tooltipLines_.emplace_back(line != nullptr ? line : "");
    }
    return 0;
}

int32_t GuiMenuButton::SetSliceMetrics(float capWidth, float pieceHeight, float referenceHeight,
                                       float sideOverhang) {
    capWidth_ = capWidth;
    pieceHeight_ = pieceHeight;
    referenceHeight_ = referenceHeight;
    sideOverhang_ = sideOverhang;
    return 0;
}

int32_t GuiMenuButton::ResetGlow() {
    // Hides the tooltip at once, without the fade-out, and disarms it.
    tooltipArmed_ = 0;
    tooltipFade_ = 0.0f;
    return 0;
}

HRESULT GuiMenuButton::Update() {
    contentDirty_ = 0;
    return 0;
}

// ---- Device objects ----

HRESULT GuiMenuButton::InitDeviceObjects() {
    GuiBackend* backend = GetGuiBackend();
    // The base image is resolved first, because the hover variant falls back to it and the pressed
    // image reuses it.
    if (imageName_ && textureIndex_ < 0) FindOrRegisterImage();
    std::string variant;
    const char* name = imageName_ ? imageName_->c_str() : nullptr;
    // Variants are looked for only when the base name has an image extension, and each one only
    // while unset, so values set before are kept. The disabled and focus variants are registered
    // even without a file; the hover variant only when its file exists or is already registered,
    // else the base image is used.
    if (MakeImageVariantName(name, "_e", &variant)) {
        if (disabledImage_ < 0)
            disabledImage_ = MakeVariantFindOrRegister(variant, preload_, textureTag_, width_, height_);
        // The result is ignored because the same name already passed the extension check.
        MakeImageVariantName(name, "_h", &variant);
        if (hoverImage_ < 0)
            hoverImage_ =
                MakeVariantIfFileExists(variant, preload_, textureTag_, width_, height_, textureIndex_);
        MakeImageVariantName(name, "_f", &variant);
        if (focusImage_ < 0)
            focusImage_ = MakeVariantFindOrRegister(variant, preload_, textureTag_, width_, height_);
        if (pressedImage_ < 0) pressedImage_ = textureIndex_;
    }
    if (textureIndex_ >= 0 && backend->TextureExists(textureIndex_)) TakeImageSizeWhenUnsized();
    return FinishDeviceObjects();
}

// ---- Geometry and hit test ----

GuiMenuButton::Slices GuiMenuButton::ComputeSlices() {
    const float h = static_cast<float>(height_);
    // Slice sizes are given for referenceHeight_ and scaled by the button's height; a 48-pixel
    // button with reference 32 gets scale 1.5, so a cap of 20 becomes 30 pixels.
    sliceScale_ = h / referenceHeight_;
    Slices s;
    s.pad = sliceScale_ * sideOverhang_;
    s.cap = sliceScale_ * capWidth_;
    s.pieceHeight = sliceScale_ * pieceHeight_;
    // The piece is centred vertically on the button and rounded up to a whole pixel: with absY
    // 100, height 48 and a piece 60 high, top is ceil(100 - 6) = 94.
    s.top = std::ceil(static_cast<float>(absY_) - (s.pieceHeight - h) / 2.0f);
    return s;
}

int32_t GuiMenuButton::StateImage() const {
    // Checked wins over disabled, which wins over hover; the pressed image is the base image
    // unless it was set before InitDeviceObjects.
    if (checked_) return pressedImage_;
    if (!enabled_) return disabledImage_;
    if (mouseState_ == kGuiMouseHover) return hoverImage_;
    return textureIndex_;
}

int32_t GuiMenuButton::HitTest(int32_t x, int32_t y) {
    if (!animated_) return GuiImageButton::HitTest(x, y);
    const Slices s = ComputeSlices();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float left = static_cast<float>(absX_);
    const float right = static_cast<float>(absX_ + width_);
    // A point outside the band of the middle, the padding and both caps misses; inside it, the
    // slice texture's pixel decides.
    if (!(left - s.pad - s.cap <= fx && fx < right + s.pad + s.cap && s.top <= fy &&
          fy < s.top + s.pieceHeight))
        return 0;
    int32_t image = StateImage();
    // Without an image the whole band counts as a hit.
    if (image < 0) return 1;
    float u = 0.0f;
    // Slice textures sit at consecutive indices: image is the left cap, image + 1 the middle and
    // image + 2 the right cap. u is the offset into a cap; the middle keeps u at 0, so only its
    // row matters.
    if (fx < left - s.pad) {
        u = fx - (left - s.pad - s.cap);
    } else if (fx >= right + s.pad) {
        image += 2;
        u = fx - (right + s.pad);
    } else {
        image += 1;
    }
    GuiBackend* backend = GetGuiBackend();
    // A missing texture counts as a hit, but one that is not loaded yet as a miss.
    if (!backend->TextureExists(image)) return 1;
    if (!backend->IsTextureLoaded(image)) return 0;
    // Screen offsets are mapped back to texels by the slice scale; at scale 1.5 an offset of 9
    // pixels is column 6.
    const int32_t column = static_cast<int32_t>(std::ceil(u / sliceScale_));
    const int32_t row = static_cast<int32_t>(std::ceil((fy - s.top) / sliceScale_));
    return backend->IsOpaqueAt(image, column, row) ? 1 : 0;
}

// ---- Per-frame steps ----

void GuiMenuButton::StepHint(float frameScale) {
    // The hint shows only while there is a level and the panel slot named by userTag_ is hinted;
    // otherwise the blink falls to 0.
    hinted_ = HasLevel() && IsPanelButtonHinted(userTag_) != 0 ? 1 : 0;
    if (!hinted_) {
        hintBlink_ = 0.0f;
        return;
    }
    // The level bounces between 0 and 1, its speed changing sign at each end.
    hintBlink_ += frameScale * hintBlinkSpeed_;
    if (hintBlink_ >= 1.0f) {
        hintBlink_ = 1.0f;
        if (hintBlinkSpeed_ > 0.0f) hintBlinkSpeed_ = -hintBlinkSpeed_;
    } else if (hintBlink_ <= 0.0f) {
        hintBlink_ = 0.0f;
        if (hintBlinkSpeed_ < 0.0f) hintBlinkSpeed_ = -hintBlinkSpeed_;
    }
}

void GuiMenuButton::StepTextZoom(float frameScale, bool pulse) {
    if (pulse) {
        // While pulsing, the scale moves by a quarter of pulseSpeed_ per frame unit and bounces
        // between base and 1.15 times base; otherwise it shrinks back to base at 0.01 per frame
        // unit.
        textScale_ += frameScale * pulseSpeed_ / 4.0f;
        if (textScale_ > kPulseLimit * baseTextScale_) {
            textScale_ = kPulseLimit * baseTextScale_;
            pulseSpeed_ = -pulseSpeed_;
        } else if (textScale_ < baseTextScale_) {
            textScale_ = baseTextScale_;
            pulseSpeed_ = -pulseSpeed_;
        }
        return;
    }
    textScale_ -= frameScale * 0.04f / 4.0f;
    if (textScale_ < baseTextScale_) textScale_ = baseTextScale_;
}

void GuiMenuButton::StepTooltip(float frameScale) {
    GuiBackend* backend = GetGuiBackend();
    bool hovered = false;
    // A hovered button shows the tooltip only while armed; OnMouseMove never hovers a disabled
    // button, so the cursor is hit-tested directly.
    if (mouseState_ == kGuiMouseHover) {
        hovered = tooltipArmed_ != 0;
    } else if (!enabled_) {
        hovered = HitTest(backend->GetCursorX(), backend->GetCursorY()) != 0;
    }
    if (!hovered) {
        hoverTime_ = 0.0f;
        tooltipFade_ -= frameScale * kFadeOutStep;
        if (tooltipFade_ < 0.0f) tooltipFade_ = 0.0f;
        return;
    }
    const float oldHoverTime = hoverTime_;
    hoverTime_ += frameScale * kHoverStep;
    // Until the delay passes the tooltip keeps fading out; with a delay of 1.0 and a frame scale
    // of 1 that takes 25 frames at 0.04 each.
    if (hoverTime_ < tooltipDelay_) {
        tooltipFade_ -= frameScale * kFadeOutStep;
        if (tooltipFade_ < 0.0f) tooltipFade_ = 0.0f;
        return;
    }
    // The hover time rests at the delay, so the anchor follows the cursor while the tooltip shows.
    if (oldHoverTime <= tooltipDelay_) {
        anchorX_ = static_cast<float>(backend->GetCursorX());
        anchorY_ = static_cast<float>(backend->GetCursorY());
        anchorZ_ = 0.0f;
    }
    hoverTime_ = tooltipDelay_;
    // The fade-in takes about 12.5 frame units; the fade-out is twice as fast.
    tooltipFade_ += frameScale * kFadeInStep;
    if (tooltipFade_ > 1.0f) tooltipFade_ = 1.0f;
}

void GuiMenuButton::DrawSlices(IDirect3DDevice8* device, int32_t image, float opacity) {
    const Slices s = ComputeSlices();
    const float x = static_cast<float>(absX_);
    const float w = static_cast<float>(width_);
    ::DrawTexture(device, kGuiStateBlockDefault, x + 1.0f - s.cap - s.pad, s.top, s.cap, s.pieceHeight,
                  TextureAt(image), 255, 255, 255, opacity, 0);
    ::DrawTexturePartial(device, kGuiStateBlockDefault, kMiddleFraction, 1.0f, x + 1.0f - s.pad, s.top,
                         w + 2.0f * s.pad, s.pieceHeight, TextureAt(image + 1), 255, 255, 255, opacity);
    ::DrawTexture(device, kGuiStateBlockDefault, x + 1.0f + s.pad + w, s.top, s.cap, s.pieceHeight,
                  TextureAt(image + 2), 255, 255, 255, opacity, 0);
}

// ---- Drawing ----

void GuiMenuButton::RequestTooltip(float opacity) {
    // Nothing is requested while fully faded, without lines or without a level; tags of 100 and up
    // mark panel tooltips, and the tag is also the layer.
    if (!(tooltipFade_ > 0.0f) || tooltipLines_.empty() || !HasLevel()) return;
    MenuButtonTooltip tooltip;
    tooltip.lines = &tooltipLines_;
    tooltip.font = 0;
    tooltip.x = static_cast<int32_t>(anchorX_);
    tooltip.y = static_cast<int32_t>(anchorY_);
    tooltip.opacity = opacity * tooltipFade_;
    tooltip.scale = kTooltipScale;
    tooltip.panelFlag = userTag_ >= kPanelLayerTag ? 1 : 0;
    tooltip.layer = userTag_;
    AddTooltipRequest(tooltip);
}

int32_t GuiMenuButton::TextColour() const {
    if (!enabled_) return disabledColour_;
    if (mouseState_ == kGuiMouseHover) return pressedColour_;
    // An unchecked blinking button shows the pressed colour during its lit phase; hover wins over
    // the blink, and disabled wins over both.
    if (!checked_ && blink_ && blinkLit_) return pressedColour_;
    return normalColour_;
}

void GuiMenuButton::DrawPlainImage(IDirect3DDevice8* device, int32_t image, float opacity) {
    GuiBackend* backend = GetGuiBackend();
    if (image >= 0 && backend->AcquireTexture(image))
        backend->QueueQuad(image, vertexBuffer_, kGuiStateBlockPoint);
    // The spotlight is centred on the button with a radius of half its larger side, 40 for an 80
    // by 30 button, and gets the blink level.
    if (hinted_) {
        QueueSpotlightIfTutorial(static_cast<float>(absX_ + width_ / 2),
                                 static_cast<float>(absY_ + height_ / 2),
                                 static_cast<float>((width_ > height_ ? width_ : height_) / 2), hintBlink_);
    }
    // An unhinted button has a blink level of 0, so this overlay is then drawn fully transparent.
    if (!enabled_ && mouseState_ != kGuiMouseHover) {
        // A hinted disabled button blinks its hover image.
        ::DrawTexture(device, kGuiStateBlockDefault, static_cast<float>(absX_), static_cast<float>(absY_),
                      static_cast<float>(width_), static_cast<float>(height_), TextureAt(hoverImage_), 255,
                      255, 255, opacity * hintBlink_, 0);
    }
}

HRESULT GuiMenuButton::Render(uint32_t time, IDirect3DDevice8* device) {
    if (device == nullptr) return E_FAIL;
    if (!visible_) return 0;
    GuiBackend* backend = GetGuiBackend();
    const float frameScale = GetServices().clock.scale;
    // The pulse follows the lit phase left by the previous frame's blink step, since this frame's
    // step runs later in SelectImage.
    const bool pulse = blink_ && enabled_ && blinkLit_;
    StepHint(frameScale);
    StepTextZoom(frameScale, pulse);
    StepTooltip(frameScale);

    const float opacity = GetEffectiveOpacity();
    // Requested before PrepareQuadDraw, so the tooltip is queued even when the button's own quad
    // is not drawn this frame.
    RequestTooltip(opacity);

    HRESULT result = 0;
    if (!PrepareQuadDraw(time, device, &result)) return result;

    // Choosing the image steps the blink, which the text's colour follows.
    const int32_t image = SelectImage(true, time);
    const int32_t colour = TextColour();
    float raise = 0.0f;
    if (!animated_) {
        DrawPlainImage(device, image, opacity);
    } else if (image >= 0) {
        // Only sliced buttons lift font 3 text, by 2 pixels.
        if (fontIndex_ == kRaisedTextFont) raise = kRaisedTextLift;
        // A sliced button without an image draws only its text.
        DrawSlices(device, image, opacity);
    }
    if (text_) {
        int32_t ax = 0;
        int32_t ay = 0;
        TextAnchor(&ax, &ay);
        DrawTextAt(static_cast<float>(ax), static_cast<float>(ay) + raise, text_->c_str(), colour, opacity);
    }
    // The focus overlay goes over the plain quad's area after the text, for sliced buttons too.
    if (focused_ && focusImage_ >= 0 && backend->AcquireTexture(focusImage_))
        backend->QueueQuad(focusImage_, vertexBuffer_, kGuiStateBlockPoint);
    return children_.Render(time, device);
}

// ---- Input ----

void GuiMenuButton::PlayMenuClick(float x, float y) const {
    GuiBackend* backend = GetGuiBackend();
    // The tutor on and off cues always sound from the tutor's fixed screen spot instead of the
    // click point.
    if (clickSound_ == backend->GetCueSoundId(kCueTutorOff, -1, 0) ||
        clickSound_ == backend->GetCueSoundId(kCueTutorOn, -1, 0)) {
        x = kTutorX;
        y = kTutorY;
    }
    backend->PlaySoundAt(clickSound_, x, y, 0.0f);
}

GuiControl* GuiMenuButton::OnMouseMove(int32_t x, int32_t y) {
    // While any control is pressed, a button holding the press keeps getting moves; any other
    // button passes them to its children.
    if (AnyPressed()) {
        if (mouseState_ == kGuiMousePressed) {
            if (onMouseMove_ != nullptr) onMouseMove_(this, x, y);
            return this;
        }
        return enabled_ && visible_ ? children_.OnMouseMove(x, y) : nullptr;
    }
    if (!enabled_ || !visible_) return nullptr;
    // A child that takes the move ends this button's hover.
    if (GuiControl* taken = children_.OnMouseMove(x, y)) {
        BecomeIdle();
        return taken;
    }
    if (HitTest(x, y)) {
        HoverStep(true);
        // Hovering arms again the tooltip that a click disarmed.
        tooltipArmed_ = 1;
        if (onMouseMove_ != nullptr) onMouseMove_(this, x, y);
        return this;
    }
    HoverOff();
    return nullptr;
}

GuiControl* GuiMenuButton::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    bool done = false;
    GuiControl* result = PassiveButtonOpening(x, y, button, true, &done, true);
    if (done) return result;
    // Other buttons are taken but do nothing.
    if (button != 0) return this;
    HoverStep();
    // A click also focuses the button, so Enter can repeat it.
    SetFocus(1);
    PlayMenuClick(static_cast<float>(x), static_cast<float>(y));
    if (onClick_ != nullptr) onClick_(this);
    if (onMouseDown_ != nullptr) onMouseDown_(this, button, x, y);
    // The tooltip stays hidden after a click until the mouse moves over the button again.
    tooltipArmed_ = 0;
    return this;
}

GuiControl* GuiMenuButton::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    return PassiveMouseUp(x, y, button, true, false);
}

GuiControl* GuiMenuButton::OnKeyDown(uint16_t key) {
    if (AnyPressed()) return enabled_ && visible_ ? children_.OnKeyDown(key) : nullptr;
    if (!enabled_ || !visible_) return nullptr;
    // Unfocused, the button passes keys to its children.
    if (!focused_) return children_.OnKeyDown(key);
    if (key == kKeyEnter) {
        // Enter clicks with the sound at the button's centre, then the key callback still runs.
        PlayMenuClick(static_cast<float>(absX_ + width_ / 2), static_cast<float>(absY_ + height_ / 2));
        if (onClick_ != nullptr) onClick_(this);
        if (onKeyDown_ != nullptr) onKeyDown_(this, key);
        tooltipArmed_ = 0;
        return this;
    }
    // Other keys count as taken only when the key callback returns 0 or more.
    return onKeyDown_ != nullptr && onKeyDown_(this, key) >= 0 ? this : nullptr;
}

GuiControl* GuiMenuButton::OnKeyUp(uint16_t key) {
    if (AnyPressed()) return enabled_ && visible_ ? children_.OnKeyUp(key) : nullptr;
    if (!enabled_ || !visible_) return nullptr;
    // Unfocused, key releases go to the children; focused, only the callback can take them.
    if (!focused_) return children_.OnKeyUp(key);
    return onKeyUp_ != nullptr && onKeyUp_(this, key) >= 0 ? this : nullptr;
}
