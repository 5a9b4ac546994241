// Operations the tick calls whose real work lands with the customer work. Until then they answer as a
// customer that stands still does.
#include "level/level.h"
#include "world/customer.h"
#include "world/placed_object.h"

// ---- Customer ----

namespace {
int32_t g_pendingCustomerCounter = 0;
}  // namespace

Customer::Customer(int32_t characterTypeId, int32_t tileX, int32_t tileY) : characterType_(characterTypeId) {
    Level* level = Level::Current();
    id_ = level ? level->NewCustomerId() : g_pendingCustomerCounter++;
    if (level) position_ = level->TileToWorld(tileX, tileY);
}

int32_t Customer::Update(uint32_t now) {
    lastUpdateTime_ = now;
    return 0;
}

int32_t Customer::SetWish(int32_t /*category*/) {
    return 0;
}

int32_t Customer::SetTarget(int32_t objectId) {
    if (objectId == targetDeviceId_) return 0;
    Level* level = Level::Current();
    if (level)
        if (PlacedObject* old = level->FindDevice(targetDeviceId_)) old->RemoveCustomer(id_);
    targetDeviceId_ = objectId;
    if (level)
        if (PlacedObject* next = level->FindDevice(objectId)) next->AddApproaching(id_);
    return 0;
}

int32_t Customer::AnnounceToTarget() {
    if (Level* level = Level::Current())
        if (PlacedObject* target = level->FindDevice(targetDeviceId_)) target->AddApproaching(id_);
    return 0;
}

int32_t Customer::LeaveObjectFootprint() {
    return 0;
}

int32_t Customer::StartServiceMoodBoost() {
    return 0;
}
