// Customer updates on the largest street the layout reader accepts: 100 customers wandering at fast speed
// between random floor tiles, each update of every customer once per iteration (one tick's worth of the
// customers' own work, their path searches included). The goal for the whole round is 0.2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/character_type.h"
#include "game/game_data.h"
#include "level/floor_tile_record.h"
#include "level/level.h"
#include "level/level_test_access.h"
#include "platform/os.h"
#include "platform/random.h"
#include "world/customer.h"

namespace {

constexpr int32_t kCustomers = 100;

void LayOutFullStreet(Level& level) {
    level.SetGridSize(kMaxStreetColumns, kMaxStreetRows);
    level.LayoutRecords().clear();
    for (int32_t x = 0; x < kMaxStreetColumns; ++x)
        for (int32_t y = 0; y < kMaxStreetRows; ++y) {
            auto record = std::make_unique<FloorTileRecord>(x, y);
            record->kind = (x == 0 && y == 0) ? kTileDoor : kTileFloor;
            level.LayoutRecords().push_back(std::move(record));
        }
    level.BuildStreet();
}

void BM_HundredCustomersWander(benchmark::State& state) {
    os::SetTickHook([] { return 1u; });
    SRand(11);
    GameData data;
    GetServices().gameData = &data;
    auto type = std::make_unique<CharacterType>();
    type->firstWanderChance_ = 1.0f;
    type->firstWanderMin_ = type->firstWanderMax_ = 1.0e6f;  // wander all day
    data.GetCatalog().characterTypes_.push_back(std::move(type));
    {
        Level level;
        LayOutFullStreet(level);
        level.ApplyScenario();
        LevelTestAccess(level).SetSpeedMode(kSpeedFast);
        for (int32_t k = 0; k < kCustomers; ++k)
            level.AppendCustomer(std::make_unique<Customer>(0, 1 + k % (kMaxStreetColumns - 2), 1 + k / 3));
        uint32_t now = 1000;
        for (auto _ : state) {
            now += 40;
            for (int32_t i = 0; i < level.GetCustomerCount(); ++i) level.GetCustomer(i)->Update(now);
        }
        state.SetItemsProcessed(state.iterations() * kCustomers);
    }
    GetServices().gameData = nullptr;
    os::SetTickHook(nullptr);
}
BENCHMARK(BM_HundredCustomersWander)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
