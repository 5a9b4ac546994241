#include "level/multi_line_text_effect.h"

#include "base/services.h"
#include "base/utility.h"
#include "game/stored_sprite_ids.h"
#include "graphics/font_manager.h"
#include "graphics/sprite_drawing.h"

namespace {

constexpr int32_t kFont = 0;
constexpr float kIconSize = 26.666666f;
constexpr float kIconGap = 4.0f;
constexpr float kLineGap = 16.0f;
constexpr float kTextDrop = -6.0f;
constexpr float kIconSpin = 0.05f;
constexpr float kFadeStart = 0.5f;
constexpr int32_t kNegativeIconOffset = 3;

}  // namespace

MultiLineTextEffect::MultiLineTextEffect(float x, float y, float z, const char* line1, const char* line2,
                                         const char* line3, bool negative1, bool negative2, bool negative3,
                                         float scale)
    : Effect(x, y, z, 10.0f, false), scale_(scale) {
    const char* lines[kLines] = {line1, line2, line3};
    const bool negative[kLines] = {negative1, negative2, negative3};
    for (int32_t k = 0; k < kLines; ++k) {
        // A negative line uses the sprite three places further on, so Draw picks sprite k + 3
        // instead of k.
        iconIndex_[k] = negative[k] ? kNegativeIconOffset : 0;
        iconPhase_[k] = static_cast<float>(RandomFloat(1.0f));
    }
    // The rise speed starts at -1 and is lowered further by a random amount, so several effects
    // started together drift apart.
    verticalSpeed_ = -1.0f - static_cast<float>(RandomFloat(0.5f));
    life_ = 1.0f;
    lifeStep_ = -0.04f;
    bool any = false;
    for (int32_t k = 0; k < kLines; ++k)
        if (lines[k] && *lines[k]) {
            texts_[k] = lines[k];
            any = true;
        }
    // With every line null or empty there is nothing to measure or draw, so the effect ends before
    // its first update.
    if (!any) {
        finished_ = true;
        return;
    }
    const FontManager* fonts = GetServices().fonts;
    for (int32_t k = 0; k < kLines; ++k) {
        if (texts_[k].empty()) continue;
        const char* text = texts_[k].c_str();
        const float height = fonts ? static_cast<float>(fonts->GetTextHeight(kFont, text)) : 0.0f;
        const float width = fonts ? static_cast<float>(fonts->GetTextWidth(kFont, text)) : 0.0f;
        // Centres the icon against the text height: (height - 6 - 26.67) * scale / 2.
        iconDrop_[k] = (height + kTextDrop - kIconSize) * scale / 2.0f;
        totalWidth_ += width * scale;
        totalWidth_ += (k == 0 ? kIconSize + kIconGap : kIconGap + kIconSize + kLineGap) * scale;
    }
    const float half = totalWidth_ / 2.0f;
    const float screenWidth = static_cast<float>(GetServices().clock.width);
    // When the row is wider than the screen, the second check runs last and pins the left edge at
    // 0.
    if (position_.x + half >= screenWidth) position_.x = screenWidth - half;
    if (position_.x - half <= 0.0f) position_.x = half;
}

void MultiLineTextEffect::SetLineColour(int32_t line, float r, float g, float b) {
    if (line < 0 || line >= kLines) return;
    lineColours_[line] = TextColour{r, g, b};
    if (line == 0) red_ = r, green_ = g, blue_ = b;
}

int32_t MultiLineTextEffect::Update(uint32_t now, IDirect3DDevice8* /*device*/) {
    const float step = TakeStep(now);
    for (float& phase : iconPhase_) {
        phase += step * kIconSpin;
        if (phase > 1.0f) phase -= 1.0f;
    }
    StepTextLife(step, verticalSpeed_, kFadeStart);
    return 0;
}

int32_t MultiLineTextEffect::Draw(uint32_t /*now*/, IDirect3DDevice8* device) {
    FontManager* fonts = GetServices().fonts;
    const float s = kIconSize * scale_;
    float cx = position_.x - totalWidth_ / 2.0f;
    for (int32_t k = 0; k < kLines; ++k) {
        if (texts_[k].empty()) continue;
        const size_t icon = static_cast<size_t>(k + iconIndex_[k]);
        DrawSpriteFrame(device, kEffectModeNormal, cx, position_.y + iconDrop_[k] - s, s, s,
                        GetServices().sprites.moneyTextPict[icon], iconPhase_[k], 255, 255, 255, alpha_, 0);
        cx += s + kIconGap * scale_;
        const TextColour colour = k == 0 ? TextColour{red_, green_, blue_} : lineColours_[k];
        const char* text = texts_[k].c_str();
        if (fonts)
            fonts->DrawTextUnrounded(kFont, kEffectModeNormal, cx, position_.y, text,
                                     PackTextColour(colour.r, colour.g, colour.b), alpha_, 0, 2, scale_);
        bool later = false;
        // The text width and line gap are added only if a later line has text, so no gap trails
        // the last entry.
        for (int32_t n = k + 1; n < kLines; ++n) later = later || !texts_[n].empty();
        if (later && fonts)
            cx += static_cast<float>(fonts->GetTextWidth(kFont, text)) * scale_ + kLineGap * scale_;
    }
    return 0;
}
