// The placement preview pass and the hover refresh on the largest street a layout file may describe, full
// of objects: the pass resets every tile, flags the previews, lets every object flag what the ghost covers
// and rebuilds the painter's order; the refresh walks that order twice. The pass runs only on ticks after
// input, the refresh every tick; both should stay far below a millisecond.
#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>

#include "game/game_data.h"
#include "game/object_type.h"
#include "level/floor_tile_record.h"
#include "level/level.h"
#include "platform/os.h"
#include "platform/random.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

struct BusyStreet {
    explicit BusyStreet(bool withTool) {
        os::SetTickHook([] { return 1u; });
        SRand(5);
        GetServices().gameData = &data;
        for (const auto& [w, d, slots] : {std::tuple{1, 1, -1}, std::tuple{2, 2, 1}, std::tuple{1, 2, 0}}) {
            auto type = std::make_unique<ObjectType>();
            type->category_ = 1;
            type->width_ = w;
            type->depth_ = d;
            type->serviceSlots_ = slots;
            type->sprites_[0] = 0;
            data.GetCatalog().objectTypes_.push_back(std::move(type));
        }
        level = std::make_unique<Level>();
        level->SetGridSize(kMaxStreetColumns, kMaxStreetRows);
        for (int32_t x = 0; x < kMaxStreetColumns; ++x)
            for (int32_t y = 0; y < kMaxStreetRows; ++y) {
                auto record = std::make_unique<FloorTileRecord>(x, y);
                record->kind = kTileFloor;
                level->LayoutRecords().push_back(std::move(record));
            }
        level->BuildStreet();
        // Objects every few tiles, each marking its footprint as placement does.
        int32_t typeId = 0;
        for (int32_t y = 6; y < kMaxStreetRows - 2; y += 4)
            for (int32_t x = 1; x < kMaxStreetColumns - 2; x += 3) {
                const ObjectType* type = data.GetObjectType(typeId);
                auto device =
                    std::make_unique<PlacedObject>(x, y, typeId, 0, PlacementColour{1.0f, 1.0f, 1.0f});
                PlacedObject* placed = device.get();
                level->AppendDevice(std::move(device));
                for (const TilePos& p : level->FootprintCoords(x, y, type->width_, type->depth_))
                    if (FloorTile* tile = level->TileAt(p.x, p.y)) tile->deviceId_ = placed->id_;
                typeId = (typeId + 1) % 3;
            }
        if (withTool) level->SelectDeviceTool(1);
        const D3DXVECTOR3 at = level->TileToWorld(10, 30);
        level->SetMousePosition(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    }
    ~BusyStreet() {
        level.reset();
        GetServices().gameData = nullptr;
        os::SetTickHook(nullptr);
    }
    GameData data;
    std::unique_ptr<Level> level;
};

void BM_PlacementPreviewPass(benchmark::State& state) {
    BusyStreet street(true);
    for (auto _ : state) {
        street.level->InvalidatePlacementPreview();
        street.level->UpdatePlacementPreview();
        benchmark::DoNotOptimize(street.level->GetDrawList().data());
    }
    state.counters["objects"] = static_cast<double>(street.level->GetDeviceCount());
    state.counters["drawn groups"] = static_cast<double>(street.level->GetDrawList().size());
}
BENCHMARK(BM_PlacementPreviewPass)->Unit(benchmark::kMicrosecond);

void BM_HoverRefresh(benchmark::State& state) {
    BusyStreet street(false);
    street.level->UpdatePlacementPreview();
    for (auto _ : state) {
        street.level->RefreshHover();
        benchmark::DoNotOptimize(street.level->GetHoveredDeviceId());
    }
}
BENCHMARK(BM_HoverRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
