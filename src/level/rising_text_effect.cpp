/*
 * Builds a rising announcement. The constructor sets a random upward speed, the colour and the
 * life, then measures the text in font 3 and shrinks the scale when the text is as wide as the
 * screen or wider. It then scatters stars along the text into the current level's effects. Update
 * advances the life through TakeStep and StepTextLife. Draw paints a dark shadow first and the
 * coloured text over it. Once added, the stars are separate effects that run on their own.
 */
#include "level/rising_text_effect.h"

#include <cmath>

#include "base/services.h"
#include "base/utility.h"
#include "graphics/font_manager.h"
#include "level/level.h"

namespace {

constexpr int32_t kFont = 3;
constexpr float kStarSpacing = 20.0f;
constexpr int32_t kFewestStars = 3;
constexpr float kFadeStart = 0.2f;

float TextWidth(const char* text, float scale) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? std::ceil(static_cast<float>(fonts->GetTextWidth(kFont, text)) * scale) : 0.0f;
}

}  // namespace

RisingTextEffect::RisingTextEffect(float x, float y, float z, const char* text, float scale, float r, float g,
                                   float b)
    : Effect(x, y, z, 10.0f, false), scale_(scale) {
    // The speed is negative, starting at -0.8 with a random extra part taken off.
    verticalSpeed_ = -0.8f - static_cast<float>(RandomFloat(0.4f));
    red_ = r, green_ = g, blue_ = b;
    life_ = 1.0f;
    lifeStep_ = -0.015f;
    // An empty or null text ends the effect at once, with no size measured and no stars made.
    if (!text || !*text) {
        finished_ = true;
        return;
    }
    text_ = text;
    const float screenWidth = static_cast<float>(GetServices().clock.width);
    width_ = TextWidth(text, scale_);
    // The width is measured again at the new scale, so width_ and scale_ stay consistent for the
    // stars and for GetWidth.
    if (width_ >= screenWidth) {
        scale_ = screenWidth / width_;
        width_ = TextWidth(text, scale_);
    }
    const FontManager* fonts = GetServices().fonts;
    height_ = fonts ? std::ceil(static_cast<float>(fonts->GetTextHeight(kFont, text)) * scale_) : 0.0f;
    AddStars();
}

void RisingTextEffect::AddStars() {
    Level* level = Level::Current();
    // The star count is the width over 20, rounded, made odd and then at least 3. A width of 160
    // gives 8, so 9 stars; a width of 30 gives 2, so 3.
    int32_t n = static_cast<int32_t>(RoundNearest(width_ / kStarSpacing));
    if (n % 2 == 0) ++n;
    n = std::max(n, kFewestStars);
    const float left = position_.x - width_ / 2.0f;
    const float top = position_.y - (height_ / 5.0f + height_ / 2.0f);
    for (int32_t k = 0; k < n; ++k) {
        // Spacing is width_ / (n - 1), so the first star sits on the left edge and the last on the
        // right. Nine stars over 160 land 20 apart.
        const float x = left + width_ / static_cast<float>(n - 1) * static_cast<float>(k);
        // Odd stars one text height lower than the even ones before them: a zigzag.
        const float y = k % 2 != 0 ? top + height_ : top;
        Effect* star = new Effect(x, y, 0.0f, 35.0f + static_cast<float>(RandomFloat(40.0f)), false);
        star->sprite_ = StarSprite();
        star->normalBlend_ = 0;
        // Even-numbered stars draw their starting life again, with an argument of 0.05 or 0.1
        // picked by RandomInt(2).
        star->life_ = static_cast<float>(RandomFloat(0.2f));
        if (k % 2 == 0)
            star->life_ = static_cast<float>(RandomInt(2) == 0 ? RandomFloat(0.05f) : RandomFloat(0.1f));
        star->lifeStep_ = 0.02f + static_cast<float>(RandomFloat(0.01f));
        star->red_ = red_, star->green_ = green_, star->blue_ = blue_;
        // Without a running level the star is deleted at once, so the text still shows, only
        // without stars.
        if (level) {
            level->AddEffect(star);
        } else {
            delete star;
        }
    }
}

int32_t RisingTextEffect::Update(uint32_t now, IDirect3DDevice8* /*device*/) {
    const float step = TakeStep(now);
    StepTextLife(step, verticalSpeed_, kFadeStart);
    return 0;
}

int32_t RisingTextEffect::Draw(uint32_t /*now*/, IDirect3DDevice8* /*device*/) {
    FontManager* fonts = GetServices().fonts;
    if (!fonts || text_.empty()) return 0;
    // The shadow is drawn 4 right and 3 down, in colour 0 at half alpha, so the text drawn next
    // sits over it.
    fonts->DrawTextUnrounded(kFont, kEffectModeNormal, position_.x + 4.0f, position_.y + 3.0f, text_.c_str(),
                             0, alpha_ * 0.5f, 1, 1, scale_);
    fonts->DrawTextUnrounded(kFont, kEffectModeNormal, position_.x, position_.y, text_.c_str(),
                             PackTextColour(red_, green_, blue_), alpha_, 1, 1, scale_);
    return 0;
}
