// One tick of a busy level on the largest street the layout reader accepts: 100 objects of the shop's
// kinds (shelves with queues, cash desks, fitting rooms, self-service objects, decorations) and 100
// customers who wish for them, put in their queues and service slots, with the clock running; whoever
// leaves is replaced between the timed ticks, and the count must stay within 5 % of 100 at every timed
// tick. The goal is 0.2 ms a tick.
// Then the generated catalogue's shop on that street: one tick with 100 customers of its character types
// shopping (wishes, queues, path searches, sales), and a whole day of arrivals from opening to the last
// customer leaving.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "game/character_type.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/customer_arrival.h"
#include "level/draw_phases.h"
#include "level/floor_tile_record.h"
#include "level/level.h"
#include "level/level_scenario.h"
#include "level/level_test_access.h"
#include "mkdata/catalog_files.h"
#include "platform/os.h"
#include "platform/random.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

struct BusyShop {
    GameData data;
    std::unique_ptr<Level> level;

    static constexpr int32_t kCustomers = 100;
    static constexpr int32_t kShelfCategory = 9, kSelfServiceCategory = 20, kDecorationCategory = 5;

    BusyShop() {
        GetServices().gameData = &data;
        // Customers who wish for the shelves and the self-service objects (without wishes they would leave
        // at once).
        auto type = std::make_unique<CharacterType>();
        type->wishList_ = {{kShelfCategory, 1.0f}, {kSelfServiceCategory, 1.0f}};
        data.GetCatalog().characterTypes_.push_back(std::move(type));
        level = std::make_unique<Level>();
        LayOut();
        const int32_t kinds[] = {AddType(kShelfCategory, 2, 10), AddType(kCategoryCashDesk, 2, 0),
                                 AddType(kCategoryFittingRoom, 1, 0), AddType(kSelfServiceCategory, -1, 0),
                                 AddType(kDecorationCategory, -1, 0)};
        int32_t placed = 0;
        for (int32_t x = 1; x < kMaxStreetColumns && placed < 100; x += 3)
            for (int32_t y = 2; y < kMaxStreetRows && placed < 100; y += 6, ++placed)
                level->AppendDevice(std::make_unique<PlacedObject>(x, y, kinds[placed % 5], 0,
                                                                   PlacementColour{1.0f, 1.0f, 1.0f}));
        level->BuildPathMaps();
        for (int32_t i = 0; i < kCustomers; ++i) AddCustomer(i);
        LevelTestAccess(*level).SetClock(1.0f, 1.0e9f);
        LevelTestAccess(*level).SetSpeedMode(kSpeedFast);
    }
    // Customer i on a tile of its own, put in the queue of one of the first 40 objects.
    void AddCustomer(int32_t i) {
        auto customer = std::make_unique<Customer>(0, i % kMaxStreetColumns, i % kMaxStreetRows);
        PlacedObject* target = level->FindDevice(level->MinDeviceId() + (i % 40));
        if (target) {
            customer->SetTarget(target->id_);
            target->JoinQueue(customer->id_);
        }
        level->AppendCustomer(std::move(customer));
    }
    ~BusyShop() {
        level.reset();
        GetServices().gameData = nullptr;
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
    int32_t next = BusyShop::kCustomers;
    shop.level->Update(now, nullptr);
    int64_t customersSeen = 0, ticks = 0;
    int32_t fewest = shop.level->GetCustomerCount(), outside = 0;
    for (auto _ : state) {
        shop.level->Update(now += 40, nullptr);
        state.PauseTiming();
        const int32_t n = shop.level->GetCustomerCount();
        customersSeen += n;
        ++ticks;
        fewest = std::min(fewest, n);
        if (n * 20 < BusyShop::kCustomers * 19) ++outside;
        while (shop.level->GetCustomerCount() < BusyShop::kCustomers) shop.AddCustomer(next++);
        state.ResumeTiming();
    }
    state.counters["objects"] = shop.level->GetDeviceCount();
    state.counters["customers"] = ticks > 0 ? static_cast<double>(customersSeen) / static_cast<double>(ticks) : 0;
    state.counters["fewest"] = fewest;
    if (outside > 0) state.SkipWithError("fewer than 95 customers during a timed tick");
}

// The generated catalogue's shop on the largest street, set up the way a level start sets up a stored
// shop: a scenario that offers the whole catalogue and every character type, the offered categories
// unlocked, every catalogue object that a character type wishes for placed (and built) in rows that face
// aisles, the path maps and the category demand built, and money to spend.
struct CatalogueShop {
    GameData data;
    std::unique_ptr<Level> level;
    std::map<int32_t, int32_t> placedByCategory;
    std::set<std::pair<int32_t, int32_t>> taken;  // tiles under an object or before its front

    static constexpr float kDayLength = 300.0f;
    static constexpr int32_t kStartMoney = 100000;

    CatalogueShop() {
        os::SetTickHook([] { return 1u; });
        SRand(11);
        g_drawPhases = DrawPhases{};  // as a level start does, so every run plays the same day
        g_currentLevel = 0;
        GetServices().gameData = &data;
        data.GetCatalog() = mkdata::BuildCatalog();
        level = std::make_unique<Level>();
        LayOut();
        OfferEverything();
        level->ApplyScenario();
        for (int32_t c = 0; c < kCategoryCount; ++c)
            if (data.HasTypeForCategory(c, g_currentLevel)) LevelTestAccess(*level).UnlockCategory(c);
        level->SetStartMoney(static_cast<float>(kStartMoney));
        Furnish();
        level->BuildPathMaps();
        level->BuildCategoryDemand();
        level->SetStartMoney(static_cast<float>(kStartMoney));
        // The placements' money texts die out before the shop opens, as the start clears them.
        for (uint32_t t = 0; level->GetEffectCount() > 0 && t < 600000; t += 40)
            level->UpdateEffects(t, nullptr);
        LevelTestAccess(*level).SetSpeedMode(kSpeedFast);
    }
    ~CatalogueShop() {
        level.reset();
        GetServices().gameData = nullptr;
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
    void OfferEverything() {
        LevelScenario& scenario = *level->GetScenario();
        scenario.objectAvailability_.assign(static_cast<size_t>(data.GetObjectTypeCount()), 1);
        scenario.characterAvailability_.assign(static_cast<size_t>(data.GetCharacterTypeCount()), 1);
        for (int32_t c = 0; c < kCategoryCount; ++c)
            scenario.categoryWeights_.push_back(CategoryWeight{c, 1.0f + 0.1f * static_cast<float>(c % 5)});
        scenario.dayLength_ = kDayLength;
        scenario.startMoney_ = kStartMoney;
    }
    // Every catalogue object whose category a character type wishes for (with the cash desks and fitting
    // rooms they lead to), in turn.
    std::vector<int32_t> WishedKinds() const {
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
        return kinds;
    }
    // Rows of objects along the up-right axis, three tiles apart on the up-left axis: each row's fronts
    // face the aisle below it, and a free tile between neighbours lets customers cross between aisles.
    // A place is taken only when the footprint and its front row are free floor, so nothing is displaced.
    void Furnish() {
        const std::vector<int32_t> kinds = WishedKinds();
        if (kinds.empty()) return;
        size_t next = 0;
        const TilePos corner{kMaxStreetColumns / 2, kMaxStreetRows - 1};
        for (int32_t a = 2; a < kMaxStreetRows; a += kRowPitch) {
            const TilePos rowStart = level->StepCoords(corner, kUpLeft, a);
            for (int32_t b = 0; b < kMaxStreetRows;) {
                const int32_t typeId = kinds[next % kinds.size()];
                const TilePos at = level->StepCoords(rowStart, kUpRight, b);
                const ObjectType& type = *data.GetObjectType(typeId);
                if (Take(at, type) && level->PlaceDevice(at.x, at.y, typeId) >= 0) {
                    if (PlacedObject* placed = level->FindDevice(level->MaxDeviceId())) placed->MarkBuilt();
                    ++placedByCategory[type.category_];
                    ++next;
                    b += type.depth_ + 1;
                } else {
                    ++b;
                }
            }
        }
    }
    // The footprint and the front row of an object at `at` facing the aisle: when all of them are free
    // floor (no door's entrance, nothing placed there and no other object's front), they become taken.
    bool Take(TilePos at, const ObjectType& type) {
        if (type.width_ > kRowPitch - 1 || at.y + 1 < type.depth_) return false;
        std::vector<TilePos> tiles = level->FootprintCoords(at.x, at.y, type.width_, type.depth_);
        const std::vector<TilePos> front = level->FrontRowCoords(at.x, at.y, type.width_, type.depth_, 0);
        tiles.insert(tiles.end(), front.begin(), front.end());
        const bool free = std::all_of(tiles.begin(), tiles.end(), [this](TilePos p) {
            const FloorTile* tile = level->TileAt(p.x, p.y);
            return tile && tile->kind_ == kTileFloor && !tile->entrance_ && !taken.count({p.x, p.y});
        });
        if (free)
            for (const TilePos& p : tiles) taken.insert({p.x, p.y});
        return free;
    }
    // Customer k of the schedule: the character types in turn, arriving at the doors from `time` on.
    void AddArrival(int32_t k, float time) {
        auto arrival = std::make_unique<CustomerArrival>();
        arrival->time = time;
        arrival->characterType = k % data.GetCharacterTypeCount();
        level->AppendArrival(std::move(arrival));
    }
    void ReportPlaced(benchmark::State& state) const {
        int32_t total = 0;
        for (const auto& [category, n] : placedByCategory) total += n;
        state.counters["objects"] = total;
        state.counters["categories"] = static_cast<double>(placedByCategory.size());
    }

    static constexpr int32_t kRowPitch = 4;
};

// One tick with 100 customers shopping. They come in through the doors one a tick, as a day brings
// them, and the street runs until they have spread over the shop; whoever leaves is replaced by a new
// arrival scheduled outside the timing (it comes in during a timed tick, as arrivals do).
void BM_LevelTickHundredShoppers(benchmark::State& state) {
    constexpr int32_t kShoppers = 100;
    constexpr int32_t kWarmUpTicks = 600;
    CatalogueShop shop;
    LevelTestAccess(*shop.level).SetClock(1.0f, 1.0e9f);
    int32_t next = 0;
    const auto topUp = [&] {
        const int32_t due = kShoppers - shop.level->GetCustomerCount() -
                            static_cast<int32_t>(shop.level->GetTodaysArrivals().size());
        for (int32_t k = 0; k < due; ++k) shop.AddArrival(next++, shop.level->GetClock());
    };
    uint32_t now = 1000;
    for (int32_t k = 0; k < kWarmUpTicks; ++k) {
        topUp();
        shop.level->Update(now += 40, nullptr);
    }
    const int32_t servedBefore = shop.level->GetCustomersServed();
    const int32_t gaveUpBefore = shop.level->GetCustomersGaveUp();
    int64_t customersSeen = 0, ticks = 0;
    for (auto _ : state) {
        shop.level->Update(now += 40, nullptr);
        customersSeen += shop.level->GetCustomerCount();
        ++ticks;
        if (shop.level->GetCustomerCount() < kShoppers) {
            state.PauseTiming();
            topUp();
            state.ResumeTiming();
        }
    }
    const int32_t served = shop.level->GetCustomersServed() - servedBefore;
    shop.ReportPlaced(state);
    state.counters["customers"] =
        ticks > 0 ? static_cast<double>(customersSeen) / static_cast<double>(ticks) : 0.0;
    state.counters["served"] = served;
    state.counters["gaveUp"] = shop.level->GetCustomersGaveUp() - gaveUpBefore;
    state.counters["servedBeforeTiming"] = servedBefore;
    if (servedBefore == 0) state.SkipWithError("the shop served nobody");
}

// A whole day: 100 arrivals over a 300-unit day at fast speed, 40 ms frames, until the street is empty.
void BM_LevelWholeDay(benchmark::State& state) {
    constexpr int32_t kArrivals = 100;
    int32_t frames = 0, served = 0, gaveUp = 0, objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            CatalogueShop shop;
            LevelTestAccess(*shop.level).SetClock(0.0f, CatalogueShop::kDayLength);
            for (int32_t k = 0; k < kArrivals; ++k) shop.AddArrival(k, 1.0f + 2.5f * static_cast<float>(k));
            objects = shop.level->GetDeviceCount();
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
    state.counters["objects"] = objects;
    state.counters["served"] = served;
    state.counters["gaveUp"] = gaveUp;
    if (served == 0)
        state.SkipWithError("the day served nobody");
    else if (served + gaveUp != kArrivals)
        state.SkipWithError("a customer neither was served nor gave up");
}

}  // namespace

BENCHMARK(BM_LevelTickBusyLargestStreet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelTickHundredShoppers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelWholeDay)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
