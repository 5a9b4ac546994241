/*
 * Builds, steps and draws the rising warning box. The constructor measures the text with the font
 * manager and widens the box by a margin. It then keeps the box on screen and lifts it by the box
 * height. Update runs the shared text life, and while blinking it bounces a glow level between 0
 * and 1. Draw lays the box out as a left cap, a stretched middle and a right cap. It writes the
 * text over the box, plus an additive glow copy while blinking.
 */
#include "level/fading_text_effect.h"

#include <cmath>

#include "base/services.h"
#include "base/utility.h"
#include "game/stored_sprite_ids.h"
#include "graphics/font_manager.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture_manager.h"

namespace {

constexpr int32_t kFont = 0;
constexpr float kBoxMargin = 14.0f;
constexpr float kBoxHeight = 21.0f;
constexpr float kPieceWidth = 20.0f;
constexpr float kPieceHeight = 42.0f;
constexpr float kMiddleShown = 0.9f;
constexpr float kFadeStart = 0.5f;
constexpr float kGlowAlpha = 0.5f;

// Piece k of the red hint border, used by Draw as 0 left cap, 1 middle, 2 right cap; null without
// a texture manager.
Texture* BoxPiece(size_t k) {
    TextureManager* textures = GetServices().textures;
    return textures ? textures->GetTexture(GetServices().sprites.hintBorderRed[k]) : nullptr;
}

}  // namespace

FadingTextEffect::FadingTextEffect(float x, float y, float z, const char* text, float scale)
    : Effect(x, y, z, 10.0f, false), scale_(scale) {
    // A negative speed moves the text up the screen; the random part varies it from text to text.
    verticalSpeed_ = -1.0f - static_cast<float>(RandomFloat(0.5f));
    life_ = 1.0f;
    // Life starts at 1 and runs down 0.04 per frame step, so a text lasts about 25 full steps.
    lifeStep_ = -0.04f;
    if (!text || !*text) {
        finished_ = true;
        return;
    }
    text_ = text;
    const FontManager* fonts = GetServices().fonts;
    const float width = fonts ? static_cast<float>(fonts->GetTextWidth(kFont, text)) : 0.0f;
    // Half the scaled text width plus a 14-pixel margin, rounded up: a 100-pixel text at scale 1
    // gives ceil(50 + 14) = 64.
    halfWidth_ = std::ceil(width * scale / 2.0f + kBoxMargin);
    const float screenWidth = static_cast<float>(GetServices().clock.width);
    // The right edge is clamped first and the left second, so a box wider than the screen ends up
    // flush with the left edge.
    if (position_.x + halfWidth_ >= screenWidth) position_.x = screenWidth - halfWidth_;
    if (position_.x - halfWidth_ <= 0.0f) position_.x = halfWidth_;
    position_.x = RoundNearest(position_.x);
    height_ = kBoxHeight;
    // Draw puts the box's top a further box height above this anchor, and the text 2 pixels above
    // it.
    position_.y -= kBoxHeight;
}

void FadingTextEffect::SetBlink(bool blink, float r, float g, float b) {
    blink_ = blink ? 1 : 0;
    blinkColour_ = TextColour{r, g, b};
}

int32_t FadingTextEffect::Update(uint32_t now, IDirect3DDevice8* /*device*/) {
    const float step = TakeStep(now);
    StepTextLife(step, verticalSpeed_, kFadeStart);
    if (blink_) {
        // The clamps keep the level within 0..1 even on a large step before the direction turns.
        blinkLevel_ += step * blinkSpeed_;
        if (blinkSpeed_ > 0.0f && blinkLevel_ >= 1.0f) {
            blinkLevel_ = 1.0f;
            blinkSpeed_ = -blinkSpeed_;
        } else if (blinkSpeed_ < 0.0f && blinkLevel_ <= 0.0f) {
            blinkLevel_ = 0.0f;
            blinkSpeed_ = -blinkSpeed_;
        }
    }
    return 0;
}

int32_t FadingTextEffect::Draw(uint32_t /*now*/, IDirect3DDevice8* device) {
    const float left = position_.x - halfWidth_;
    const float top = position_.y - height_;
    // With halfWidth 64 the box spans 128 pixels: caps at left and left + 108, and a middle 88
    // wide between them.
    DrawTexture(device, kEffectModeNormal, left, top, kPieceWidth, kPieceHeight, BoxPiece(0), 255, 255, 255,
                alpha_, 0);
    DrawTexturePartial(device, kEffectModeNormal, kMiddleShown, 1.0f, left + kPieceWidth, top,
                       2.0f * halfWidth_ - 2.0f * kPieceWidth, kPieceHeight, BoxPiece(1), 255, 255, 255,
                       alpha_);
    DrawTexture(device, kEffectModeNormal, left + 2.0f * halfWidth_ - kPieceWidth, top, kPieceWidth,
                kPieceHeight, BoxPiece(2), 255, 255, 255, alpha_, 0);
    FontManager* fonts = GetServices().fonts;
    if (!fonts || text_.empty()) return 0;
    // The text's alpha is squared, so it fades faster than the box: at alpha 0.5 it is drawn at
    // 0.25.
    fonts->DrawTextUnrounded(kFont, kEffectModeNormal, position_.x, position_.y - 2.0f, text_.c_str(),
                             PackTextColour(red_, green_, blue_), alpha_ * alpha_, 1, 1, scale_);
    if (blink_) {
        // The fade and the blink level scale the glow's colour; in additive mode a colour near
        // black adds almost nothing.
        const float glow = alpha_ * blinkLevel_;
        fonts->DrawTextUnrounded(
            kFont, kEffectModeAdditive, position_.x, position_.y - 2.0f, text_.c_str(),
            PackTextColour(blinkColour_.r * glow, blinkColour_.g * glow, blinkColour_.b * glow), kGlowAlpha,
            1, 1, scale_);
    }
    return 0;
}
