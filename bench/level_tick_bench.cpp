// One tick of a busy level on the largest street the layout reader accepts: 100 objects of the shop's
// kinds (shelves with queues, cash desks, fitting rooms, self-service objects, decorations) and 100
// customers standing in queues and service slots, with the clock running. The goal is 0.2 ms a tick.
// Then the generated catalogue's shop on that street: one tick with 100 customers of its character types
// shopping (wishes, queues, path searches, sales), and a whole day of arrivals from opening to the last
// customer leaving.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>

#include "game/character_type.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/customer_arrival.h"
#include "level/floor_tile_record.h"
#include "level/level.h"
#include "mkdata/catalog_files.h"
#include "platform/os.h"
#include "platform/random.h"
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

// The generated catalogue's shop on the largest street: every catalogue object whose category a
// character type wishes for, with cash desks and fitting rooms, placed on a grid that leaves aisles.
struct CatalogueShop {
    GameData data;
    std::unique_ptr<Level> level;

    CatalogueShop() {
        os::SetTickHook([] { return 1u; });
        SRand(11);
        g_gameData = &data;
        data.GetCatalog() = mkdata::BuildCatalog();
        level = std::make_unique<Level>();
        LayOut();
        level->ApplyScenario();
        std::set<int32_t> wished = {kCategoryCashDesk, kCategoryFittingRoom};
        for (int32_t c = 0; c < data.GetCharacterTypeCount(); ++c) {
            for (const CategoryWeight& w : data.GetCharacterType(c)->wishList_) wished.insert(w.category_);
            for (const CategoryWeight& w : data.GetCharacterType(c)->impulseList_) wished.insert(w.category_);
        }
        std::vector<int32_t> kinds;
        for (int32_t t = 0; t < data.GetObjectTypeCount(); ++t) {
            const ObjectType& type = *data.GetObjectType(t);
            if (!type.IsDecoration() && !type.IsFloorItem() && !type.wallCovering_ &&
                wished.count(type.category_))
                kinds.push_back(t);
        }
        int32_t placed = 0;
        for (int32_t x = 2; x + 3 < kMaxStreetColumns; x += 4)
            for (int32_t y = 2; y + 3 < kMaxStreetRows && !kinds.empty(); y += 4, ++placed)
                level->AppendDevice(std::make_unique<PlacedObject>(
                    x, y, kinds[static_cast<size_t>(placed) % kinds.size()], 0, 1.0f, 1.0f, 1.0f));
        level->SetSpeedModeForTest(kSpeedFast);
    }
    ~CatalogueShop() {
        level.reset();
        g_gameData = nullptr;
        os::SetTickHook(nullptr);
    }
    void LayOut() {
        level->SetGridSize(kMaxStreetColumns, kMaxStreetRows);
        for (int32_t x = 0; x < kMaxStreetColumns; ++x)
            for (int32_t y = 0; y < kMaxStreetRows; ++y) {
                auto record = std::make_unique<FloorTileRecord>(x, y);
                record->kind = x == 0 && y % 16 == 8 ? kTileDoor : kTileFloor;
                level->LayoutRecords().push_back(std::move(record));
            }
        level->BuildStreet();
    }
    void AddCustomer(int32_t k) {
        const int32_t type = k % data.GetCharacterTypeCount();
        level->AppendCustomer(std::make_unique<Customer>(type, 1 + k % (kMaxStreetColumns - 2),
                                                         1 + (k * 7) % (kMaxStreetRows - 2)));
    }
};

// One tick with 100 customers shopping; customers who leave are replaced outside the timing.
void BM_LevelTickHundredShoppers(benchmark::State& state) {
    CatalogueShop shop;
    shop.level->SetClockForTest(1.0f, 1.0e9f);
    int32_t next = 0;
    while (shop.level->GetCustomerCount() < 100) shop.AddCustomer(next++);
    uint32_t now = 1000;
    for (int32_t k = 0; k < 50; ++k) shop.level->Update(now += 40, nullptr);  // into the shopping
    for (auto _ : state) {
        shop.level->Update(now += 40, nullptr);
        if (shop.level->GetCustomerCount() < 100) {
            state.PauseTiming();
            while (shop.level->GetCustomerCount() < 100) shop.AddCustomer(next++);
            state.ResumeTiming();
        }
    }
    state.counters["customers"] = shop.level->GetCustomerCount();
    state.counters["served"] = shop.level->GetCustomersServed();
    state.counters["gaveUp"] = shop.level->GetCustomersGaveUp();
}

// A whole day: 100 arrivals over a 300-unit day at fast speed, 40 ms frames, until the street is empty.
void BM_LevelWholeDay(benchmark::State& state) {
    int32_t frames = 0, served = 0, gaveUp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            CatalogueShop shop;
            shop.level->SetClockForTest(0.0f, 300.0f);
            for (int32_t k = 0; k < 100; ++k) {
                auto arrival = std::make_unique<CustomerArrival>();
                arrival->time = 1.0f + 2.5f * static_cast<float>(k);
                arrival->characterType = k % shop.data.GetCharacterTypeCount();
                shop.level->AppendArrival(std::move(arrival));
            }
            state.ResumeTiming();
            uint32_t now = 1000;
            frames = 0;
            for (; frames < 100000; ++frames) {
                shop.level->Update(now += 40, nullptr);
                if (shop.level->IsDayOver() && shop.level->GetCustomerCount() == 0) break;
            }
            served = shop.level->GetCustomersServed();
            gaveUp = shop.level->GetCustomersGaveUp();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["served"] = served;
    state.counters["gaveUp"] = gaveUp;
}

}  // namespace

BENCHMARK(BM_LevelTickBusyLargestStreet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelTickHundredShoppers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelWholeDay)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
