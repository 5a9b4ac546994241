// One customer walking the street: its id and where it stands.
//
// Only what the street's look-ups and the objects' service slots need so far; wishes, moods and walking
// arrive with the customer's own behaviour.
#pragma once

#include <cstdint>

#include "platform/d3dmath.h"

class Customer {
public:
    Customer() = default;
    virtual ~Customer() = default;
    // What the level's tick and the shop objects call; the customer's own behaviour fills them.
    Customer(int32_t characterTypeId, int32_t tileX, int32_t tileY);
    virtual int32_t Update(uint32_t now);
    int32_t SetWish(int32_t category);
    int32_t SetTarget(int32_t objectId);
    int32_t GetTarget() const { return targetDeviceId_; }
    int32_t AnnounceToTarget();
    int32_t LeaveObjectFootprint();
    int32_t StartServiceMoodBoost();
    Customer(const Customer&) = delete;
    Customer& operator=(const Customer&) = delete;

    int32_t id_ = -1;
    int32_t characterType_ = -1;   // the customer's CharacterType
    int32_t targetDeviceId_ = -1;  // the object the customer is heading for, -1 none
    D3DXVECTOR3 position_{};
    float mood_ = 0.0f;         // 0 up to the character type's maximum mood
    float bubbleAlpha_ = 0.0f;  // opacity of the wish bubble
    float pace_ = 1.0f;
    uint32_t lastUpdateTime_ = 0;  // 0: never updated
    int32_t removeMe_ = 0;         // the level deletes the customer after this tick
};
