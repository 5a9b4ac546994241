// Id maps of the placed objects and the customers, and the two random tile choices.
#include <algorithm>

#include "base/utility.h"
#include "level/level.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

template <class T>
int32_t HighestId(const std::vector<std::unique_ptr<T>>& list) {
    if (list.empty()) return 0;
    int32_t id = list.front()->id_;
    for (const auto& entry : list) id = std::max(id, entry->id_);
    return id;
}

template <class T>
int32_t LowestId(const std::vector<std::unique_ptr<T>>& list) {
    if (list.empty()) return 0;
    int32_t id = list.front()->id_;
    for (const auto& entry : list) id = std::min(id, entry->id_);
    return id;
}

}  // namespace

template <class T>
int32_t Level::RebuildIdMap(IdMap& map, const std::vector<std::unique_ptr<T>>& list, int32_t lowest,
                            int32_t highest) {
    const int64_t span = static_cast<int64_t>(highest) - lowest + 1;
    map.lowest = lowest;
    map.count = static_cast<int32_t>(std::max<int64_t>(span, 1));
    map.table.assign(static_cast<size_t>(map.count), -1);
    for (size_t k = 0; k < list.size(); ++k)
        map.table[static_cast<size_t>(list[k]->id_ - lowest)] = static_cast<int32_t>(k);
    map.built = true;
    return 0;
}

int32_t Level::IdMapsRebuildDevices() {
    return RebuildIdMap(deviceIdMap_, placedObjects_, MinDeviceId(), MaxDeviceId());
}

int32_t Level::IdMapsRebuildCustomers() {
    return RebuildIdMap(customerIdMap_, customers_, MinCustomerId(), MaxCustomerId());
}

int32_t Level::MaxDeviceId() const {
    return HighestId(placedObjects_);
}

int32_t Level::MinDeviceId() const {
    return LowestId(placedObjects_);
}

int32_t Level::MaxCustomerId() const {
    return HighestId(customers_);
}

int32_t Level::MinCustomerId() const {
    return LowestId(customers_);
}

template <class T>
int32_t Level::NewId(IdMap& map, const std::vector<std::unique_ptr<T>>& list, int32_t& counter,
                     int32_t (Level::*rebuild)(), Level* self) {
    if (!list.empty()) {
        if (!map.built) (self->*rebuild)();
        for (size_t k = 0; k < map.table.size(); ++k)
            if (map.table[k] == -1) return map.lowest + static_cast<int32_t>(k);
    }
    return counter++;
}

int32_t Level::NewDeviceId() {
    return NewId(deviceIdMap_, placedObjects_, PlacedObject::nextLevelId_, &Level::IdMapsRebuildDevices, this);
}

int32_t Level::NewCustomerId() {
    return NewId(customerIdMap_, customers_, Customer::nextLevelId_, &Level::IdMapsRebuildCustomers, this);
}

int32_t Level::IndexOf(const IdMap& map, int32_t id) {
    if (!map.built || id < map.lowest) return -1;
    const int64_t offset = static_cast<int64_t>(id) - map.lowest;
    if (offset >= map.count || static_cast<size_t>(offset) >= map.table.size()) return -1;
    return map.table[static_cast<size_t>(offset)];
}

int32_t Level::DeviceIndexOf(int32_t id) {
    if (!deviceIdMap_.built) IdMapsRebuildDevices();
    return IndexOf(deviceIdMap_, id);
}

int32_t Level::CustomerIndexOf(int32_t id) {
    if (!customerIdMap_.built) IdMapsRebuildCustomers();
    return IndexOf(customerIdMap_, id);
}

PlacedObject* Level::FindDevice(int32_t id) {
    const int32_t index = DeviceIndexOf(id);
    if (index < 0 || static_cast<size_t>(index) >= placedObjects_.size()) return nullptr;
    return placedObjects_[static_cast<size_t>(index)].get();
}

Customer* Level::FindCustomer(int32_t id) {
    const int32_t index = CustomerIndexOf(id);
    if (index < 0 || static_cast<size_t>(index) >= customers_.size()) return nullptr;
    return customers_[static_cast<size_t>(index)].get();
}

void Level::AppendDevice(std::unique_ptr<PlacedObject> device) {
    if (!device) return;
    placedObjects_.push_back(std::move(device));
    FreeDeviceIdMap();
}

void Level::AppendCustomer(std::unique_ptr<Customer> customer) {
    if (!customer) return;
    customers_.push_back(std::move(customer));
    FreeCustomerIdMap();
}

FloorTile* Level::RandomSpawnPoint() const {
    if (doorTiles_.empty()) return nullptr;
    const int32_t index = RandomInt(static_cast<int32_t>(doorTiles_.size()));
    return doorTiles_[static_cast<size_t>(index)];
}

FloorTile* Level::RandomFreeFloorTile() const {
    std::vector<FloorTile*> candidates;
    for (const auto& tile : tiles_)
        if (tile->kind_ == kTileFloor && tile->deviceId_ < 0) candidates.push_back(tile.get());
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(RandomInt(static_cast<int32_t>(candidates.size())))];
}
