// Path searches on the largest street the layout reader accepts: the staggered tile map and the fine
// sub-cell map (25 cells a tile) of a full shop floor. The worst case is a serpentine of shelves that
// turns the greedy search back on itself; the failure case walls the goal off, so every reachable cell is
// expanded. The plain transcription with linear list walks runs beside the indexed finder for comparison.
// The goal for the indexed finder is a tenth of the 10 ms search budget.
#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/level/linear_path_finder.h"
#include "level/level.h"
#include "level/path_finder.h"
#include "platform/os.h"

namespace {

struct BenchMap {
    std::vector<uint8_t> bytes;
    int32_t width = 0, height = 0, mode = 0;
    GridPoint start{0, 0}, goal{0, 0};
};

// Walls across the map every `gap` rows, open at alternate ends.
void AddSerpentine(BenchMap& map, int32_t gap) {
    for (int32_t y = gap; y < map.height - 1; y += gap) {
        const bool openLeft = (y / gap) % 2 == 0;
        for (int32_t x = 0; x < map.width; ++x) {
            if (openLeft ? x < 2 : x >= map.width - 2) continue;
            map.bytes[static_cast<size_t>(y * map.width + x)] = 1;
        }
    }
}

void WallOffGoal(BenchMap& map) {
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t x = map.goal.x + dx, y = map.goal.y + dy;
            if ((dx || dy) && x >= 0 && y >= 0 && x < map.width && y < map.height)
                map.bytes[static_cast<size_t>(y * map.width + x)] = 1;
        }
}

BenchMap TileMap(bool walledOff) {
    BenchMap map;
    map.width = kMaxStreetColumns;
    map.height = kMaxStreetRows;
    map.mode = 1;
    map.bytes.assign(static_cast<size_t>(map.width * map.height), 0);
    map.goal = {map.width - 1, map.height - 1};
    if (walledOff)
        WallOffGoal(map);
    else
        AddSerpentine(map, 4);
    return map;
}

BenchMap SubCellMap(bool walledOff) {
    // A full street's diagonal grid: u spans columns + rows / 2 + 1 tiles, v columns + rows / 2 - 1.
    BenchMap map;
    map.width = (kMaxStreetColumns + kMaxStreetRows / 2) * g_subCellsPerTile;
    map.height = (kMaxStreetColumns + kMaxStreetRows / 2 - 1) * g_subCellsPerTile;
    map.mode = 0;
    map.bytes.assign(static_cast<size_t>(map.width * map.height), 0);
    map.goal = {map.width - 1, map.height - 1};
    if (walledOff)
        WallOffGoal(map);
    else
        AddSerpentine(map, 10);
    return map;
}

void RunIndexed(benchmark::State& state, const BenchMap& map) {
    os::SetTickHook([] { return 1u; });  // measure the whole search, not the budget
    std::vector<GridPoint> path;
    int64_t nodes = 0;
    for (auto _ : state) {
        g_pathFinder.Setup(map.bytes.data(), map.mode, map.width, map.height, 0, 1, 1);
        benchmark::DoNotOptimize(
            g_pathFinder.FindPath(map.start.x, map.start.y, map.goal.x, map.goal.y, &path));
        nodes += static_cast<int64_t>(g_pathFinder.GetNodeCount());
    }
    os::SetTickHook(nullptr);
    state.counters["path"] = static_cast<double>(path.size());
    state.SetItemsProcessed(nodes);
}

void RunLinear(benchmark::State& state, const BenchMap& map) {
    LinearPathFinder finder;
    std::vector<GridPoint> path;
    int64_t nodes = 0;
    for (auto _ : state) {
        finder.Setup(map.bytes.data(), map.mode, map.width, map.height, 1);
        benchmark::DoNotOptimize(finder.FindPath(map.start.x, map.start.y, map.goal.x, map.goal.y, &path));
        nodes += finder.nodes;
    }
    state.counters["path"] = static_cast<double>(path.size());
    state.SetItemsProcessed(nodes);
}

void BM_TileWorstPath(benchmark::State& s) {
    RunIndexed(s, TileMap(false));
}
void BM_TileWorstPathLinear(benchmark::State& s) {
    RunLinear(s, TileMap(false));
}
void BM_TileWalledOff(benchmark::State& s) {
    RunIndexed(s, TileMap(true));
}
void BM_TileWalledOffLinear(benchmark::State& s) {
    RunLinear(s, TileMap(true));
}
void BM_SubCellWorstPath(benchmark::State& s) {
    RunIndexed(s, SubCellMap(false));
}
void BM_SubCellWorstPathLinear(benchmark::State& s) {
    RunLinear(s, SubCellMap(false));
}
void BM_SubCellWalledOff(benchmark::State& s) {
    RunIndexed(s, SubCellMap(true));
}
void BM_SubCellWalledOffLinear(benchmark::State& s) {
    RunLinear(s, SubCellMap(true));
}

BENCHMARK(BM_TileWorstPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileWorstPathLinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileWalledOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileWalledOffLinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellWorstPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellWorstPathLinear)->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(BM_SubCellWalledOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellWalledOffLinear)->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
