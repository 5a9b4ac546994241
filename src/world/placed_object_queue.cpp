// A placed object's customers: the queue with the spots its customers stand on, the service slots with
// their standing places along the front, and the waiting times by which customers compare objects.
#include <algorithm>
#include <cstdlib>

#include "base/utility.h"
#include "game/object_type.h"
#include "level/level.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/player_action.h"

namespace {

// Sub-cell distance between two customers of a queue.
constexpr int32_t kQueueSpacing = 4;

// An offset in sub-cells from one queue spot to the next. Equality lets PlaceQueueEntry tell
// whether an entry's stored step is still among the candidates.
struct Step {
    int32_t dx = 0, dy = 0;
    bool operator==(const Step&) const = default;
};

// One axis of a sub-cell step: `sub` moves by what is left of `d` inside the tile, or crosses onto the
// neighbour in direction `before` or `after`, taking up as much of `d` as it crossed.
void StepAxis(const Level& level, TilePos& tile, int32_t& sub, int32_t& d, int32_t before, int32_t after) {
    // Example with 4 sub-cells per tile: sub 2 and d 5 overflow, so d becomes 3, sub becomes 0 and
    // the tile moves to `after`. The next call gives sub 3 and d 0. Going down, sub 1 and d -3
    // become d -1 and sub 3 on the `before` tile, then sub 2.
    const int32_t n = g_subCellsPerTile;
    if (sub + d < 0) {
        d += sub + 1;
        sub = n - 1;
        tile = level.NeighbourCoords(before, tile.x, tile.y);
    } else if (sub + d < n) {
        sub += d;
        d = 0;
    } else {
        d -= n - sub;
        sub = 0;
        tile = level.NeighbourCoords(after, tile.x, tile.y);
    }
}

// Moves a spot by a step in sub-cells, crossing into neighbouring tiles on the way.
TileSpot WalkSubCells(const Level& level, TileSpot spot, int32_t dx, int32_t dy) {
    // Each pass moves each axis at most one tile, so long steps loop until both remainders reach
    // zero. Both axes share `tile`, so the y move starts from wherever the x move left it.
    while (dx != 0 || dy != 0) {
        TilePos tile{spot.tileX, spot.tileY};
        StepAxis(level, tile, spot.subX, dx, kDownRight, kUpLeft);
        StepAxis(level, tile, spot.subY, dy, kDownLeft, kUpRight);
        spot.tileX = tile.x;
        spot.tileY = tile.y;
    }
    return spot;
}

// Where a waiting customer may stand: free floor, else the edge of a device tile next to another device.
enum class QueueSpot { kUnfit, kFreeFloor, kDeviceEdge };

// Only the kDownRight neighbour is checked for x edges and only the kDownLeft neighbour for y
// edges, whichever edge (0 or last) the sub-cell is on. A missing neighbour tile does not count as
// different, while a free floor neighbour (device id below zero) does.
QueueSpot ClassifyQueueSpot(const Level& level, const TileSpot& spot) {
    const FloorTile* tile = level.TileAt(spot.tileX, spot.tileY);
    if (!tile || tile->kind_ != kTileFloor) return QueueSpot::kUnfit;
    if (tile->deviceId_ < 0) return QueueSpot::kFreeFloor;
    const int32_t last = g_subCellsPerTile - 1;
    const auto differs = [&](int32_t direction) {
        const TilePos p = level.NeighbourCoords(direction, spot.tileX, spot.tileY);
        const FloorTile* next = level.TileAt(p.x, p.y);
        return next && next->deviceId_ != tile->deviceId_;
    };
    if ((spot.subX == 0 || spot.subX == last) && differs(kDownRight)) return QueueSpot::kDeviceEdge;
    if ((spot.subY == 0 || spot.subY == last) && differs(kDownLeft)) return QueueSpot::kDeviceEdge;
    return QueueSpot::kUnfit;
}

// Entry k of n weighs n - k; the nearer the front of the list, the likelier.
Step PickWeighted(const std::vector<Step>& steps) {
    const int32_t n = static_cast<int32_t>(steps.size());
    int32_t r = RandomInt(n * (n + 1) / 2) + 1;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t weight = n - k;
        if (r <= weight) return steps[static_cast<size_t>(k)];
        r -= weight;
    }
    // Reached only if r went past the total weight.
    return steps[static_cast<size_t>(RandomInt(n))];
}

}  // namespace

int32_t PlacedObject::GetQueueIndex(int32_t id) const {
    for (size_t i = 0; i < queue_.size(); ++i)
        if (queue_[i]->customerId == id) return static_cast<int32_t>(i);
    return -1;
}

int32_t PlacedObject::GetSlotIndex(int32_t id) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]->customerId == id) return static_cast<int32_t>(i);
    return -1;
}

// Gives 1 as soon as any slot has a negative customer id, and 0 when there are no slots at all.
int32_t PlacedObject::HasFreeServiceSlot() const {
    for (const auto& slot : slots_)
        if (slot->customerId < 0) return 1;
    return 0;
}

// Returns nullptr for -1 too, so GetQueueEntry(GetQueueIndex(id)) is null for a customer who is
// not queued. GetSlot behaves the same way.
const ObjectQueueEntry* PlacedObject::GetQueueEntry(int32_t index) const {
    if (index < 0 || index >= GetQueueLength()) return nullptr;
    return queue_[static_cast<size_t>(index)].get();
}

ServiceSlot* PlacedObject::GetSlot(int32_t index) const {
    if (index < 0 || index >= GetSlotCount()) return nullptr;
    return slots_[static_cast<size_t>(index)].get();
}

// A customer already queued or in a slot is ignored. A new entry goes to the back, and its step is
// chosen at once, as fresh.
int32_t PlacedObject::JoinQueue(int32_t id) {
    if (IsQueued(id) || IsInServiceSlot(id)) return 0;
    auto entry = std::make_unique<ObjectQueueEntry>();
    entry->customerId = id;
    queue_.push_back(std::move(entry));
    PlaceQueueEntry(GetQueueLength() - 1, 1);
    return 0;
}

// Runs front to back because each entry's spot is the sum of the steps of the entries ahead of it.
// With fresh 0, a step that still fits is kept.
int32_t PlacedObject::ArrangeQueue() {
    for (int32_t i = 0; i < GetQueueLength(); ++i) PlaceQueueEntry(i, 0);
    return 0;
}

// An entry's step is the offset from its own spot to the spot of the entry behind it, so this
// chooses where the next customer stands. There are 16 candidates, each at Manhattan distance
// kQueueSpacing from the entry's spot. They start straight along the object's depth or width axis
// and bend away from it, and PickWeighted prefers the earlier ones. Free floor wins over device
// edges.
int32_t PlacedObject::PlaceQueueEntry(int32_t index, int32_t fresh) {
    Level* level = Level::Current();
    if (!level || index < 0 || index >= GetQueueLength()) return 0;
    ObjectQueueEntry& entry = *queue_[static_cast<size_t>(index)];
    const TileSpot base = GetQueueSpot(entry.customerId);
    const Step current{entry.stepX, entry.stepY};
    std::vector<Step> freeFloor, deviceEdge;
    for (int32_t a = kQueueSpacing; a >= -kQueueSpacing; --a) {
        const int32_t b = kQueueSpacing - std::abs(a);
        for (const int32_t c : b == 0 ? std::vector<int32_t>{0} : std::vector<int32_t>{b, -b}) {
            const Step step = orientation_ % 2 == 0 ? Step{c, a} : Step{a, c};
            const QueueSpot kind = ClassifyQueueSpot(*level, WalkSubCells(*level, base, step.dx, step.dy));
            if (kind == QueueSpot::kUnfit) continue;
            // When re-arranging, a non-zero step that still lands on a fit spot is kept, so
            // standing customers don't shuffle. A zero step is always recomputed.
            if (fresh == 0 && step == current && !(step == Step{})) return 0;
            (kind == QueueSpot::kFreeFloor ? freeFloor : deviceEdge).push_back(step);
        }
    }
    // If no candidate fits, the step stays {0,0} and the next customer stands on this same spot.
    Step chosen;
    if (!freeFloor.empty()) {
        chosen = PickWeighted(freeFloor);
    } else if (!deviceEdge.empty()) {
        chosen = PickWeighted(deviceEdge);
    }
    entry.stepX = chosen.dx;
    entry.stepY = chosen.dy;
    return 0;
}

// The centre sub-cell of the first front tile. Without a level, the tile coordinates stay at
// TileSpot's defaults.
TileSpot PlacedObject::GetFrontCell() const {
    TileSpot spot;
    spot.subX = spot.subY = g_subCellsPerTile / 2;
    Level* level = Level::Current();
    if (!level) return spot;
    const TilePos first = level->FirstFrontCoords(tileX_, tileY_, width_, depth_, orientation_);
    spot.tileX = first.x;
    spot.tileY = first.y;
    return spot;
}

TileSpot PlacedObject::GetQueueSpot(int32_t id) const {
    TileSpot spot = GetFrontCell();
    Level* level = Level::Current();
    if (!level) return spot;
    // A customer who is not queued gets index 0 here, and so the front cell.
    const int32_t ahead = std::max(GetQueueIndex(id), 0);
    for (int32_t i = 0; i < ahead; ++i) {
        const ObjectQueueEntry& entry = *queue_[static_cast<size_t>(i)];
        spot = WalkSubCells(*level, spot, entry.stepX, entry.stepY);
    }
    return spot;
}

// Slots are spread evenly along the front, measured in sub-cells. Example with 4 sub-cells, depth
// 2 and 3 slots: length 8, so pos is 2, 4 and 6. Slot 2 then crosses one tile (pos 2) and ends at
// sub-cell 1. An unknown id is clamped to slot 0.
TileSpot PlacedObject::GetServiceSpot(int32_t id) const {
    const ObjectType* type = GetType();
    const int32_t n = g_subCellsPerTile;
    const int32_t s = std::max(type ? type->serviceSlots_ : 1, 1);
    const int32_t k = std::clamp(GetSlotIndex(id), 0, s - 1);
    const bool alongDepth = orientation_ % 2 == 0;
    const float length = static_cast<float>((alongDepth ? depth_ : width_) * n);
    int32_t pos =
        static_cast<int32_t>(RoundNearest(static_cast<float>(k + 1) * (length / static_cast<float>(s + 1))));
    TileSpot spot = GetFrontCell();
    Level* level = Level::Current();
    // A pos of exactly n stays on the current tile, at sub-cell n-1.
    while (level && pos > n) {
        const TilePos next = level->NeighbourCoords(alongDepth ? kUpRight : kUpLeft, spot.tileX, spot.tileY);
        spot.tileX = next.x;
        spot.tileY = next.y;
        pos -= n;
    }
    const int32_t along = std::max(pos - 1, 0);
    // The orientation picks which edge of the tile the spot lies on: last x for 0, last y for 1, x
    // 0 for 2, y 0 otherwise.
    switch (orientation_) {
        case 0:
            spot.subX = n - 1, spot.subY = along;
            break;
        case 1:
            spot.subX = along, spot.subY = n - 1;
            break;
        case 2:
            spot.subX = 0, spot.subY = along;
            break;
        default:
            spot.subX = along, spot.subY = 0;
            break;
    }
    return spot;
}

// Reports kActionServiceBegun with the customer's character type before marking the slot.
// RunServiceSlots advances the timer only while inService is set.
int32_t PlacedObject::BeginService(int32_t id) {
    ServiceSlot* slot = GetSlot(GetSlotIndex(id));
    if (!slot) return 0;
    if (Level* level = Level::Current())
        if (const Customer* customer = level->FindCustomer(id))
            level->TryAction(kActionServiceBegun, customer->characterType_, -1);
    slot->inService = 1;
    return 0;
}

int32_t PlacedObject::IsServiceDone(int32_t id) const {
    const ServiceSlot* slot = GetSlot(GetSlotIndex(id));
    const ObjectType* type = GetType();
    // Done only when the timer strictly exceeds serviceTime_. Every call that finds the service
    // done reports kActionServiceDone again.
    if (!slot || !type || !(slot->serviceTimer > type->serviceTime_)) return 0;
    if (Level* level = Level::Current())
        if (const Customer* customer = level->FindCustomer(id))
            level->TryAction(kActionServiceDone, customer->characterType_, -1);
    return 1;
}

// Both outputs are zero unless the slot is in service. Elapsed is capped at total, and either
// pointer may be null.
void PlacedObject::GetServiceProgress(int32_t id, float* elapsed, float* total) const {
    float e = 0.0f, t = 0.0f;
    const ServiceSlot* slot = GetSlot(GetSlotIndex(id));
    const ObjectType* type = GetType();
    if (slot && slot->inService && type) {
        t = type->serviceTime_;
        e = std::min(slot->serviceTimer, t);
    }
    if (elapsed) *elapsed = e;
    if (total) *total = t;
}

// Counts customers heading here who are not queued or served yet. Types with no service slots keep
// no count.
int32_t PlacedObject::AddApproaching(int32_t id) {
    const ObjectType* type = GetType();
    if (!type || type->serviceSlots_ < 1) return 0;
    if (!IsQueued(id) && !IsInServiceSlot(id)) ++approachingCount_;
    return 0;
}

// Each entry behind `index` first takes the step of the one ahead. After the erase, every customer
// behind therefore moves up exactly into the spot of the one ahead, and the spots in front are
// unchanged. `index` must be valid.
void PlacedObject::RemoveQueueEntry(size_t index) {
    for (size_t k = queue_.size() - 1; k > index; --k) {
        queue_[k]->stepX = queue_[k - 1]->stepX;
        queue_[k]->stepY = queue_[k - 1]->stepY;
    }
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Clears every slot holding id and drops its queue entry. If it was in neither, it is taken to be
// approaching, and the count drops, never below zero.
int32_t PlacedObject::RemoveCustomer(int32_t id) {
    bool found = false;
    for (const auto& slot : slots_)
        if (slot->customerId == id) {
            *slot = ServiceSlot{};
            found = true;
        }
    if (const int32_t index = GetQueueIndex(id); index >= 0) {
        RemoveQueueEntry(static_cast<size_t>(index));
        found = true;
    }
    if (!found && approachingCount_ > 0) --approachingCount_;
    return 0;
}

// Example: service time 6 with 2 slots gives slotTime 3. With 2 queued, all slots busy and 4
// approaching, the wait is 3 * (2 + 1 + 1) = 12.
float PlacedObject::GetExpectedWait() const {
    const ObjectType* type = GetType();
    if (!type || type->serviceSlots_ < 1) return 0.0f;
    const float slotTime = type->serviceTime_ / static_cast<float>(type->serviceSlots_);
    const float busy = HasFreeServiceSlot() ? 0.0f : 1.0f;
    return slotTime *
           (static_cast<float>(GetQueueLength()) + busy + 0.25f * static_cast<float>(approachingCount_));
}

// A customer in a slot waits 0, and one not queued gets the newcomer estimate. Otherwise, at index
// 1 with slotTime 3 and a free slot, the wait is 3 * 1 = 3.
float PlacedObject::GetWaitFor(int32_t id) const {
    const ObjectType* type = GetType();
    if (!type || type->serviceSlots_ < 1) return 0.0f;
    if (IsInServiceSlot(id)) return 0.0f;
    const int32_t index = GetQueueIndex(id);
    if (index < 0) return GetExpectedWait();
    const float slotTime = type->serviceTime_ / static_cast<float>(type->serviceSlots_);
    const float busy = HasFreeServiceSlot() ? 0.0f : 1.0f;
    return slotTime * (static_cast<float>(index) + busy);
}
