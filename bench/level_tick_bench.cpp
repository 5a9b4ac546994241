// One tick of a busy level on the largest street the layout reader accepts: 100 objects of the shop's
// kinds (shelves with queues, cash desks, fitting rooms, self-service objects, decorations) and 100
// customers standing in queues and service slots, with the clock running. The goal is 0.2 ms a tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/character_type.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/floor_tile_record.h"
#include "level/level.h"
#include "world/customer.h"
#include "world/placed_object.h"

namespace {

struct BusyShop {
    GameData data;
    std::unique_ptr<Level> level;

    BusyShop() {
        g_gameData = &data;
        data.GetCatalog().characterTypes_.push_back(std::make_unique<CharacterType>());
        level = std::make_unique<Level>();
        LayOut();
        const int32_t kinds[] = {AddType(9, 2, 10), AddType(kCategoryCashDesk, 2, 0),
                                 AddType(kCategoryFittingRoom, 1, 0), AddType(20, -1, 0), AddType(5, -1, 0)};
        int32_t placed = 0;
        for (int32_t x = 1; x < kMaxStreetColumns && placed < 100; x += 3)
            for (int32_t y = 2; y < kMaxStreetRows && placed < 100; y += 6, ++placed)
                level->AppendDevice(
                    std::make_unique<PlacedObject>(x, y, kinds[placed % 5], 0, 1.0f, 1.0f, 1.0f));
        for (int32_t i = 0; i < 100; ++i) {
            auto customer = std::make_unique<Customer>(0, i % kMaxStreetColumns, i % kMaxStreetRows);
            PlacedObject* target = level->FindDevice(level->MinDeviceId() + (i % 40));
            if (target) {
                customer->SetTarget(target->id_);
                target->JoinQueue(customer->id_);
            }
            level->AppendCustomer(std::move(customer));
        }
        level->SetClockForTest(1.0f, 1.0e9f);
        level->SetSpeedModeForTest(kSpeedFast);
    }
    ~BusyShop() {
        level.reset();
        g_gameData = nullptr;
    }

    void LayOut() {
        level->SetGridSize(kMaxStreetColumns, kMaxStreetRows);
        for (int32_t x = 0; x < kMaxStreetColumns; ++x)
            for (int32_t y = 0; y < kMaxStreetRows; ++y) {
                auto record = std::make_unique<FloorTileRecord>(x, y);
                record->kind = x == 0 && y == 0 ? kTileDoor : kTileFloor;
                level->LayoutRecords().push_back(std::move(record));
            }
        level->BuildStreet();
    }
    int32_t AddType(int32_t category, int32_t slots, int32_t stock) {
        auto type = std::make_unique<ObjectType>();
        type->category_ = category;
        type->serviceSlots_ = slots;
        type->serviceTime_ = 3.0f;
        type->stockSize_ = stock;
        type->restockTime_ = 5.0f;
        data.GetCatalog().objectTypes_.push_back(std::move(type));
        return data.GetObjectTypeCount() - 1;
    }
};

void BM_LevelTickBusyLargestStreet(benchmark::State& state) {
    BusyShop shop;
    uint32_t now = 1000;
    shop.level->Update(now, nullptr);
    for (auto _ : state) shop.level->Update(now += 40, nullptr);
    state.counters["objects"] = shop.level->GetDeviceCount();
    state.counters["customers"] = shop.level->GetCustomerCount();
}

}  // namespace

BENCHMARK(BM_LevelTickBusyLargestStreet)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
