/*
 * Builds, animates and draws one particle. The constructor draws a size, an offset and speeds for
 * its kind. Update runs a thunder cloud's phase once from 0 to 1 and then marks it finished. A
 * heart instead rises by its velocity, ages 0.04 a step, and fades in over the first quarter of
 * its life and out over the last. Render draws the sprite frame picked by the phase.
 */
#include "world/effect_particle.h"

#include "base/utility.h"
#include "game/stored_sprite_ids.h"
#include "world/street_drawing.h"

namespace {

// Lifetimes of 0.5 to 1.0 give a heart 12.5 to 25 steps at dt 1.
constexpr float kTickLife = 0.04f;

float Draw(float n) {
    return static_cast<float>(RandomFloat(n));
}

}  // namespace

EffectParticle::EffectParticle(int32_t kind, float width, float height) : kind_(kind) {
    if (kind == kThunder) {
        baseAlpha_ = 1.0f;
        size_ = Draw(5.0f) + 30.0f;
        const float ox = Draw(width / 5.0f) + width / 7.0f - width / 10.0f;
        const float oy = -height * 7.5f - Draw(height);
        offset_ = D3DXVECTOR3(ox, oy, 0.0f);
        alpha_ = 1.0f;
        phase_ = 0.0f;
        phaseSpeed_ = Draw(0.008f) + 0.012f;
        lifetime_ = 1.0f;
        age_ = phaseSpeed_;
        return;
    }
    baseAlpha_ = Draw(0.6f) + 0.4f;
    size_ = Draw(4.0f) + 2.0f;
    const float ox = Draw(width - 2.0f * size_) - width / 2.0f + size_;
    const float oy = -height / 1.5f - Draw(height);
    offset_ = D3DXVECTOR3(ox, oy, 0.0f);
    velocity_ = D3DXVECTOR3(0.0f, -1.0f - Draw(1.0f), 0.0f);
    alpha_ = 0.0f;
    phase_ = Draw(1.0f);
    phaseSpeed_ = Draw(0.02f) + 0.03f;
    lifetime_ = Draw(0.5f) + 0.5f;
    age_ = 0.0f;
}

int32_t EffectParticle::Update(float dt) {
    if (kind_ == kThunder) {
        phase_ += dt * phaseSpeed_;
        if (phase_ > 1.0f) {
            phase_ = 1.0f;
            finished_ = 1;
        }
    } else {
        offset_.x += velocity_.x * dt;
        offset_.y += velocity_.y * dt;
        offset_.z += velocity_.z * dt;
        age_ += kTickLife * dt;
        if (age_ >= lifetime_) finished_ = 1;
        phase_ += dt * phaseSpeed_;
        if (phase_ > 1.0f) phase_ -= 1.0f;
        const float quarter = lifetime_ / 4.0f;
        // Example: with lifetime 0.8 a quarter is 0.2, so age 0.1 gives alpha 0.5, and age 0.7
        // gives 1 - 0.1 / 0.2 = 0.5.
        if (age_ < quarter)
            alpha_ = quarter > 0.0f ? age_ / quarter : 1.0f;
        else if (age_ > 0.75f * lifetime_)
            alpha_ = quarter > 0.0f ? 1.0f - (age_ - 0.75f * lifetime_) / quarter : 0.0f;
        else
            alpha_ = 1.0f;
    }
    // A heart's alpha is recomputed above on every tick, so baseAlpha_ scales it once per tick
    // rather than compounding.
    alpha_ *= baseAlpha_;
    return 0;
}

int32_t EffectParticle::Render(float x, float y, float /*z*/, float opacity, int32_t glow, float glowFactor,
                               int32_t strongGlow, float strongGlowFactor, int32_t /*ignored*/,
                               IDirect3DDevice8* device) {
    using namespace street_draw;
    const int32_t sprite = kind_ == kThunder ? GetServices().sprites.thunder01 : GetServices().sprites.heart01;
    const float cx = x + offset_.x, cy = y + offset_.y;
    const float a = opacity * alpha_;
    SpriteFitted(device, kNormal, {cx, cy, size_, 0.0f}, sprite, phase_, {kWhite, a});
    if (strongGlow)
        SpriteFitted(device, kGlow, {cx, cy, size_, 0.0f}, sprite, phase_, {kWhite, a * strongGlowFactor});
    else if (glow)
        SpriteFitted(device, kGlow, {cx, cy, size_, 0.0f}, sprite, phase_, {kWhite, a * glowFactor});
    return 0;
}
