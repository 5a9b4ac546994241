// What the customers ask of the level whose real answers land with the tick's and the commands' work.
// Until then they answer as an empty level does.
#include "level/level.h"
#include "world/tutorial_queue.h"

float Level::GetSpeedValue() const {
    const float speed = speedMode_ == kSpeedNormal ? 1.5f : speedMode_ == kSpeedFast ? 3.5f : 0.0f;
    return speed * GetTimeFactor();
}

int32_t Level::IsClockHeldByTutorial() const {
    return tutorial_ ? tutorial_->IsBlockingTime() : 0;
}

float Level::TileAttraction(int32_t /*x*/, int32_t /*y*/, int32_t /*characterTypeId*/) {
    return 0.0f;
}

int32_t Level::PickWishCategory(int32_t /*x*/, int32_t /*y*/, int32_t /*characterTypeId*/) {
    return 0;
}

int32_t Level::FindQuickestDevice(float /*x*/, float /*y*/, float /*z*/, float /*speed*/,
                                  int32_t /*category*/) {
    return -1;
}

int32_t Level::FindQuickerDevice(int32_t /*customerId*/, int32_t /*currentId*/, float /*x*/, float /*y*/,
                                 float /*z*/, float /*speed*/, int32_t /*category*/) {
    return -1;
}


int32_t Level::IsCustomerSelectable() const {
    return 1;
}


