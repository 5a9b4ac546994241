// A coin that flies along an arc to the score display, leaving a trail of stars behind every other effect,
// and credits its amount to the score when it arrives, with a burst star in front.
#pragma once

#include "level/effect.h"

class FlyingCoinEffect : public Effect {
public:
    // Starts at (x, y, z); a negative amount flies with the negative icon and reddish stars.
    FlyingCoinEffect(float amount, float x, float y, float z);

    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Draw(uint32_t now, IDirect3DDevice8* device) override;

    float GetArcLength() const { return arcLength_; }
    float GetTravelled() const { return travelled_; }

private:
    // A star at the coin, 10 pixels up, in the amount's colour.
    Effect* MakeStar(float size, float lifeStep) const;

    D3DXVECTOR3 arcCentre_{0.0f, 0.0f, 0.0f};
    float startAngle_ = 0.0f;
    float travelled_ = 0.0f;
    float arcLength_ = 0.0f;
    float trailTimer_ = 0.0f;
    float trailRate_ = 0.75f;
    float amount_ = 0.0f;
};
