/*
 * Flies a coin from its start point to kScorePoint along a circular arc whose angle is
 * kCoinArcAngle. The constructor solves the circle, keeping its radius in size_, along with its
 * centre, start angle and arc length. Update advances 20 pixels of arc per step and places the
 * coin on the circle. On arrival it credits or debits the level's score, finishes and appends a
 * large star. Meanwhile a trail timer inserts faint stars at index 0 of the level's effect list.
 * life_ serves as the coin's spin phase for DrawSpriteFrame.
 */
#include "level/flying_coin_effect.h"

#include <cmath>

#include "base/utility.h"
#include "game/formatting.h"
#include "game/stored_sprite_ids.h"
#include "graphics/sprite_drawing.h"
#include "level/level.h"

namespace {

constexpr float kCoinSize = 10.0f;
constexpr float kPixelsPerStep = 20.0f;
constexpr float kSpinPerStep = 0.05f;
constexpr float kBoxSide = 20.0f;
constexpr float kStarLift = 10.0f;
constexpr float kFullTurn = 6.2831855f;
// Line-3 icons of the money texts: the positive and the negative coin.
constexpr size_t kCoinIcon = 2;
constexpr size_t kNegativeCoinIcon = 5;

// The direction of v measured from +x towards +y, in 0 .. 2 pi.
float DirectionAngle(const D3DXVECTOR3& v) {
    const float angle = std::atan2(v.y, v.x);
    // atan2 returns -pi..pi; negative angles gain a full turn, so -pi/2 becomes 3pi/2.
    return angle < 0.0f ? angle + kFullTurn : angle;
}

}  // namespace

FlyingCoinEffect::FlyingCoinEffect(float amount, float x, float y, float z)
    : Effect(x, y, z, kCoinSize, false), amount_(amount) {
    alpha_ = 1.0f;
    sprite_ = GetServices().sprites.moneyTextPict[amount < 0.0f ? kNegativeCoinIcon : kCoinIcon];
    const D3DXVECTOR3 start(x, y, z);
    const D3DXVECTOR3 d = kScorePoint - start;
    const float halfChord = static_cast<float>(Vec3Length(d.x, d.y, d.z)) / 2.0f;
    // An arc of angle A over a chord c has radius (c/2)/sin(A/2); were A pi/2 and c 200, the
    // radius would be about 141.
    size_ = halfChord / std::sin(kCoinArcAngle / 2.0f);
    D3DXVECTOR3 normal;
    Vec3Cross(&normal, d.x, d.y, d.z, 0.0f, 0.0f, -1.0f);
    Vec3Normalize(&normal, &normal);
    // The centre lies off the chord's midpoint along the in-plane normal (d crossed with -z), at
    // distance r cos(A/2).
    arcCentre_ = start + d * 0.5f + normal * (size_ * std::cos(kCoinArcAngle / 2.0f));
    D3DXVECTOR3 fromCentre = start - arcCentre_;
    Vec3Normalize(&fromCentre, &fromCentre);
    startAngle_ = DirectionAngle(fromCentre);
    // Arc length is angle times radius, and Update measures travel against it.
    arcLength_ = kCoinArcAngle * size_;
    trailTimer_ = static_cast<float>(RandomFloat(1.0f));
}

Effect* FlyingCoinEffect::MakeStar(float size, float lifeStep) const {
    Effect* star = new Effect(position_.x, position_.y - kStarLift, 0.0f, size, false);
    star->sprite_ = StarSprite();
    star->normalBlend_ = 0;
    // Stars start part-way into their life and finish once it passes 1.0.
    star->life_ = static_cast<float>(RandomFloat(0.2f));
    star->lifeStep_ = lifeStep + static_cast<float>(RandomFloat(0.01f));
    // Lowering green and blue tints the stars of a negative amount red.
    if (amount_ < 0.0f) star->green_ = star->blue_ = 0.25f;
    return star;
}

int32_t FlyingCoinEffect::Update(uint32_t now, IDirect3DDevice8* /*device*/) {
    const float step = TakeStep(now);
    // Here life_ is a spin phase wrapped into 0..1; the coin ends on arrival, not by its life.
    life_ += step * kSpinPerStep;
    while (life_ > 1.0f) life_ -= 1.0f;
    travelled_ += kPixelsPerStep * step;
    Level* level = Level::Current();
    // Travel is clamped so the last position is exactly the arc's end; an amount of 0 goes to
    // SubtractScore(0).
    if (travelled_ >= arcLength_) {
        travelled_ = arcLength_;
        if (level) {
            if (amount_ > 0.0f) {
                level->AddScore(amount_);
            } else {
                level->SubtractScore(std::fabs(amount_));
            }
        }
        finished_ = true;
    }
    // A zero-length arc is placed at its end angle at once.
    angle_ = arcLength_ > 0.0f ? kCoinArcAngle * travelled_ / arcLength_ : kCoinArcAngle;
    position_ = arcCentre_ +
                D3DXVECTOR3(std::cos(startAngle_ + angle_), std::sin(startAngle_ + angle_), 0.0f) * size_;
    // The burst star is appended, so it shows in front, while trail stars are inserted at index 0.
    if (finished_ && level) level->AddEffect(MakeStar(45.0f + static_cast<float>(RandomFloat(25.0f)), 0.02f));
    // At 0.75 per step, a trail star comes about every 1.33 frame steps.
    trailTimer_ += step * trailRate_;
    if (!finished_ && trailTimer_ >= 1.0f) {
        Effect* star = MakeStar(25.0f + static_cast<float>(RandomFloat(10.0f)), 0.04f);
        star->alpha_ = 0.4f + static_cast<float>(RandomFloat(0.1f));
        if (level) {
            level->InsertEffect(star, 0);
        } else {
            delete star;
        }
        trailTimer_ = 0.0f;
    }
    return 0;
}

int32_t FlyingCoinEffect::Draw(uint32_t /*now*/, IDirect3DDevice8* device) {
    // Nothing is drawn on the arrival frame; the burst star shows there instead.
    if (finished_) return 0;
    DrawSpriteFrame(device, kEffectModeNormal, position_.x - kBoxSide / 2.0f, position_.y - kBoxSide,
                    kBoxSide, kBoxSide, sprite_, life_, 255, 255, 255, alpha_, 0);
    return 0;
}
