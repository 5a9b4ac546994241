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
    // An empty list gives 0. Seeding from the first entry rather than from 0 lets a negative id be
    // the maximum.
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

namespace {

template <class T>
int32_t RebuildIdMap(IdMap& map, const std::vector<std::unique_ptr<T>>& list, int32_t lowest,
                     int32_t highest) {
    // Each slot holds the list index of id lowest + slot, or -1. Ids 5, 7, 9 give lowest 5, count
    // 5 and table {0, -1, 1, -1, 2}. An empty list gives a single -1 slot, and a duplicate id
    // keeps its last index.
    const int64_t span = static_cast<int64_t>(highest) - lowest + 1;
    map.lowest = lowest;
    map.count = static_cast<int32_t>(std::max<int64_t>(span, 1));
    map.table.assign(static_cast<size_t>(map.count), -1);
    for (size_t k = 0; k < list.size(); ++k)
        map.table[static_cast<size_t>(list[k]->id_ - lowest)] = static_cast<int32_t>(k);
    map.built = true;
    return 0;
}

}  // namespace

int32_t Level::IdMapsRebuildDevices() {
    return RebuildIdMap(street_.deviceIdMap, street_.placedObjects, MinDeviceId(), MaxDeviceId());
}

int32_t Level::IdMapsRebuildCustomers() {
    return RebuildIdMap(street_.customerIdMap, street_.customers, MinCustomerId(), MaxCustomerId());
}

int32_t Level::MaxDeviceId() const {
    return HighestId(street_.placedObjects);
}

int32_t Level::MinDeviceId() const {
    return LowestId(street_.placedObjects);
}

int32_t Level::MaxCustomerId() const {
    return HighestId(street_.customers);
}

int32_t Level::MinCustomerId() const {
    return LowestId(street_.customers);
}

namespace {

template <class T>
int32_t NewId(IdMap& map, const std::vector<std::unique_ptr<T>>& list, int32_t& counter,
              int32_t (Level::*rebuild)(), Level* self) {
    // A non-empty list reuses the lowest gap between its smallest and largest id, so ids 5, 7, 9
    // give 6. When there is no gap, or the list is empty, the counter's value is handed out and
    // the counter advances.
    if (!list.empty()) {
        if (!map.built) (self->*rebuild)();
        for (size_t k = 0; k < map.table.size(); ++k)
            if (map.table[k] == -1) return map.lowest + static_cast<int32_t>(k);
    }
    return counter++;
}

}  // namespace

int32_t Level::NewDeviceId() {
    return NewId(street_.deviceIdMap, street_.placedObjects, PlacedObject::nextLevelId_,
                 &Level::IdMapsRebuildDevices, this);
}

int32_t Level::NewCustomerId() {
    return NewId(street_.customerIdMap, street_.customers, Customer::nextLevelId_,
                 &Level::IdMapsRebuildCustomers, this);
}

int32_t IdMap::IndexOf(int32_t id) const {
    // An unbuilt map, or an id outside lowest to lowest + count - 1, gives -1.
    if (!built || id < lowest) return -1;
    const int64_t offset = static_cast<int64_t>(id) - lowest;
    if (offset >= count || static_cast<size_t>(offset) >= table.size()) return -1;
    return table[static_cast<size_t>(offset)];
}

int32_t Level::DeviceIndexOf(int32_t id) {
    // The map is built on demand whenever its built flag is clear.
    if (!street_.deviceIdMap.built) IdMapsRebuildDevices();
    return street_.deviceIdMap.IndexOf(id);
}

int32_t Level::CustomerIndexOf(int32_t id) {
    if (!street_.customerIdMap.built) IdMapsRebuildCustomers();
    return street_.customerIdMap.IndexOf(id);
}

PlacedObject* Level::FindDevice(int32_t id) {
    const int32_t index = DeviceIndexOf(id);
    // The index is also checked against the list, so a map older than the list gives null instead
    // of reading past its end.
    if (index < 0 || static_cast<size_t>(index) >= street_.placedObjects.size()) return nullptr;
    return street_.placedObjects[static_cast<size_t>(index)].get();
}

Customer* Level::FindCustomer(int32_t id) {
    const int32_t index = CustomerIndexOf(id);
    if (index < 0 || static_cast<size_t>(index) >= street_.customers.size()) return nullptr;
    return street_.customers[static_cast<size_t>(index)].get();
}

// Appends to the object or customer list (which takes ownership) and drops that list's id map.
void Level::AppendDevice(std::unique_ptr<PlacedObject> device) {
    if (!device) return;
    street_.placedObjects.push_back(std::move(device));
    FreeDeviceIdMap();
}

void Level::AppendCustomer(std::unique_ptr<Customer> customer) {
    if (!customer) return;
    street_.customers.push_back(std::move(customer));
    FreeCustomerIdMap();
}

FloorTile* Level::RandomSpawnPoint() const {
    // Returns null when the street has no door tiles.
    if (street_.doorTiles.empty()) return nullptr;
    const int32_t index = RandomInt(static_cast<int32_t>(street_.doorTiles.size()));
    return street_.doorTiles[static_cast<size_t>(index)];
}

FloorTile* Level::RandomFreeFloorTile() const {
    std::vector<FloorTile*> candidates;
    for (const auto& tile : street_.tiles)
        if (tile->kind_ == kTileFloor && tile->deviceId_ < 0) candidates.push_back(tile.get());
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(RandomInt(static_cast<int32_t>(candidates.size())))];
}
