/*
 * Moves, fades and draws one sprite effect on the game clock. Update turns the elapsed steps into
 * growth, spin, motion, alpha and life, and Draw paints the sprite with the current values until
 * the effect finishes. StepTextLife is an alternative life step for rising text, which ends when
 * life falls to 0 rather than when it passes 1. The free helpers turn colour fractions into bytes
 * and pick a random salute tint.
 */
#include "level/effect.h"

#include <algorithm>

#include "base/frame_timing.h"
#include "base/utility.h"
#include "game/stored_sprite_ids.h"
#include "graphics/sprite_drawing.h"

namespace {

constexpr float kFullTurn = 6.2831855f;

// A random magnitude up to `max`, negated when a coin toss gives 0.
float RandomSigned(float max) {
    const float value = static_cast<float>(RandomFloat(max));
    return RandomInt(2) == 0 ? -value : value;
}

}  // namespace

Effect::Effect(float x, float y, float z, float size, bool randomMotion)
    : size_(size), position_(x, y, z), angle_(static_cast<float>(RandomFloat(kFullTurn))) {
    // Without randomMotion the effect keeps its default growth, spin and velocity; only the
    // starting angle is random.
    if (!randomMotion) return;
    growth_ = 0.007f + static_cast<float>(RandomFloat(0.01f));
    spin_ = RandomSigned(0.02f);
    velocity_.x = RandomSigned(1.5f);
    velocity_.y = RandomSigned(1.5f);
    velocity_.z = 0.0f;
}

float Effect::TakeStep(uint32_t now) {
    // Steps are measured since the previous call, so the first call measures from lastUpdate_'s
    // initial value.
    const float step = StepsSince(now, lastUpdate_);
    lastUpdate_ = now;
    return step;
}

void Effect::StepTextLife(float step, float verticalSpeed, float fadeStart) {
    position_.y += step * verticalSpeed;
    life_ += step * lifeStep_;
    if (life_ <= 0.0f) {
        life_ = 0.0f;
        finished_ = true;
    }
    // Fades linearly below fadeStart: fadeStart 0.25 and life 0.1 give alpha 0.4.
    alpha_ = life_ <= fadeStart ? life_ / fadeStart : 1.0f;
}

int32_t Effect::Update(uint32_t now, IDirect3DDevice8* /*device*/) {
    const float step = TakeStep(now);
    // Remembered so Draw flickers only on frames where time moved.
    advanced_ = step > 0.0f ? 1 : 0;
    alpha_ = std::clamp(alpha_ + step * alphaStep_, 0.0f, 1.0f);
    life_ += step * lifeStep_;
    // Life is capped at 1 and the effect finishes there, after which Draw returns E_FAIL.
    if (life_ > 1.0f) {
        finished_ = true;
        life_ = 1.0f;
    }
    sizeFactor_ += step * growth_;
    position_ += velocity_ * step;
    angle_ += step * spin_;
    return 0;
}

int32_t Effect::Draw(uint32_t /*now*/, IDirect3DDevice8* device) {
    if (finished_ || !device) return E_FAIL;
    // A flickering effect uses a random frame phase on advancing frames; otherwise its life picks
    // the frame.
    const float phase = (flicker_ && advanced_) ? static_cast<float>(RandomFloat(1.0f)) : life_;
    DrawSpriteFrameFitted(device, normalBlend_ ? kEffectModeNormal : kEffectModeAdditive, position_.x,
                          position_.y, size_ * sizeFactor_, angle_, sprite_, phase, ColourByte(red_),
                          ColourByte(green_), ColourByte(blue_), 0, alpha_);
    return 0;
}

int32_t StarSprite() {
    return GetServices().sprites.effectStar01;
}

int32_t ColourByte(float component) {
    // Truncates: 0.5 gives 127 and 1.0 gives 255.
    return static_cast<int32_t>(component * 255.0f);
}

uint32_t PackTextColour(float r, float g, float b) {
    const auto byte = [](float c) { return static_cast<uint32_t>(ColourByte(c)) & 0xFFu; };
    // Red goes in the low byte, green in the next, blue in the third, and the top byte stays zero:
    // (1, 0.5, 0) packs to 0x007FFF.
    return byte(r) | (byte(g) << 8) | (byte(b) << 16);
}

void Effect::TintAsSalute(float spread) {
    enum SaluteColour { kSaluteRed, kSaluteGreen, kSaluteYellow, kSaluteBlue, kSaluteColourCount };
    const auto dimmed = [spread] { return 0.5f + static_cast<float>(RandomFloat(spread)); };
    // Each branch dims only the channels outside the chosen hue to 0.5 plus RandomFloat(spread)
    // and leaves the hue's own channels as they are; yellow keeps red and green.
    switch (RandomInt(kSaluteColourCount)) {
        case kSaluteRed:
            green_ = dimmed();
            blue_ = dimmed();
            break;
        case kSaluteGreen:
            red_ = dimmed();
            blue_ = dimmed();
            break;
        case kSaluteYellow:
            blue_ = dimmed();
            break;
        default:
            red_ = dimmed();
            green_ = dimmed();
            break;
    }
}
