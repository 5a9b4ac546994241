// Path searches on the largest street the layout reader accepts: the staggered tile map and the fine
// sub-cell map (25 cells a tile) of a full shop floor, 320 x 315 sub-cells. Three maps each:
// - Serpentine: walls across the map, open at alternate ends, that turn the greedy search back on itself;
// - WorstPath: the goal's corner is reached only through a corridor whose mouth is the cell farthest from
//   the goal, so the search expands every other cell before it finds the way (the worst a found path
//   can cost);
// - WalledOff: the goal is walled in; the search fails once the fill of the goal's part, which runs beside
//   a long search, has found the start outside it;
// - PartedWalledOff (sub-cells): a wall down the middle parts the map, the goal in the other half: the goal's
//   part is as large as the start's, so every cell the start reaches is expanded before the search fails.
// Each search is timed whole: the clock the budget reads stands still, and the remembered failure is
// forgotten before every walled-off search. RepeatedWalledOff times what a repeat of that failed search
// on the unchanged map costs. The plain transcription with linear list walks runs beside the finder on
// the tile maps (on the sub-cell maps it takes minutes). The goal for the finder is 2 ms, a fifth of the search budget.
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

// A wall `rows` rows below the top and one column in from the right edge: the corridor it leaves along
// those edges starts at the top-left corner, the cell farthest from the goal in the bottom-right corner.
// (Staggered moves always change row, so the tile map's corridor is two rows high.)
void AddFarCorridor(BenchMap& map, int32_t rows) {
    for (int32_t x = 1; x < map.width - 1; ++x) map.bytes[static_cast<size_t>(rows * map.width + x)] = 1;
    for (int32_t y = rows; y < map.height; ++y)
        map.bytes[static_cast<size_t>(y * map.width + map.width - 2)] = 1;
    map.start = {0, rows + 1};
}

void WallOffGoal(BenchMap& map) {
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t x = map.goal.x + dx, y = map.goal.y + dy;
            if ((dx || dy) && x >= 0 && y >= 0 && x < map.width && y < map.height)
                map.bytes[static_cast<size_t>(y * map.width + x)] = 1;
        }
}

// A wall down the middle column.
void PartMap(BenchMap& map) {
    for (int32_t y = 0; y < map.height; ++y) map.bytes[static_cast<size_t>(y * map.width + map.width / 2)] = 1;
}

enum class Layout { kSerpentine, kWorstPath, kWalledOff, kParted };

void Lay(BenchMap& map, Layout layout, int32_t serpentineGap, int32_t corridorRows) {
    map.bytes.assign(static_cast<size_t>(map.width * map.height), 0);
    map.goal = {map.width - 1, map.height - 1};
    switch (layout) {
        case Layout::kSerpentine:
            AddSerpentine(map, serpentineGap);
            break;
        case Layout::kWorstPath:
            AddFarCorridor(map, corridorRows);
            break;
        case Layout::kWalledOff:
            WallOffGoal(map);
            break;
        case Layout::kParted:
            PartMap(map);
            break;
    }
}

BenchMap TileMap(Layout layout) {
    BenchMap map;
    map.width = kMaxStreetColumns;
    map.height = kMaxStreetRows;
    map.mode = 1;
    Lay(map, layout, 4, 2);
    return map;
}

BenchMap SubCellMap(Layout layout) {
    // A full street's diagonal grid: u spans columns + rows / 2 + 1 tiles, v columns + rows / 2 - 1.
    BenchMap map;
    map.width = (kMaxStreetColumns + kMaxStreetRows / 2) * g_subCellsPerTile;
    map.height = (kMaxStreetColumns + kMaxStreetRows / 2 - 1) * g_subCellsPerTile;
    map.mode = 0;
    Lay(map, layout, 10, 1);
    return map;
}

void RunIndexed(benchmark::State& state, const BenchMap& map, bool repeatFailure = false) {
    os::SetTickHook([] { return 1u; });  // measure the whole search, not the budget
    std::vector<GridPoint> path;
    int64_t nodes = 0;
    int32_t found = 0;
    const PathSettings settings{.map = map.bytes.data(),
                                .mode = static_cast<PathMode>(map.mode),
                                .width = map.width,
                                .height = map.height,
                                .blockedValue = 1};
    g_pathFinder.Setup(settings);
    g_pathFinder.FindPath(map.start.x, map.start.y, map.goal.x, map.goal.y, &path);
    for (auto _ : state) {
        if (!repeatFailure) g_pathFinder.ForgetFailure();
        g_pathFinder.Setup(settings);
        found = g_pathFinder.FindPath(map.start.x, map.start.y, map.goal.x, map.goal.y, &path);
        benchmark::DoNotOptimize(found);
        nodes += static_cast<int64_t>(g_pathFinder.GetNodeCount());
    }
    os::SetTickHook(nullptr);
    state.counters["found"] = found;
    state.counters["path"] = found ? static_cast<double>(path.size()) : 0.0;
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(nodes);
}

void RunLinear(benchmark::State& state, const BenchMap& map) {
    LinearPathFinder finder;
    std::vector<GridPoint> path;
    int64_t nodes = 0;
    int32_t found = 0;
    for (auto _ : state) {
        finder.Setup(map.bytes.data(), map.mode, map.width, map.height, 1);
        found = finder.FindPath(map.start.x, map.start.y, map.goal.x, map.goal.y, &path);
        benchmark::DoNotOptimize(found);
        nodes += finder.nodes;
    }
    state.counters["found"] = found;
    state.counters["path"] = found ? static_cast<double>(path.size()) : 0.0;
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(nodes);
}

void BM_TileSerpentine(benchmark::State& s) {
    RunIndexed(s, TileMap(Layout::kSerpentine));
}
void BM_TileSerpentineLinear(benchmark::State& s) {
    RunLinear(s, TileMap(Layout::kSerpentine));
}
void BM_TileWorstPath(benchmark::State& s) {
    RunIndexed(s, TileMap(Layout::kWorstPath));
}
void BM_TileWorstPathLinear(benchmark::State& s) {
    RunLinear(s, TileMap(Layout::kWorstPath));
}
void BM_TileWalledOff(benchmark::State& s) {
    RunIndexed(s, TileMap(Layout::kWalledOff));
}
void BM_TileWalledOffLinear(benchmark::State& s) {
    RunLinear(s, TileMap(Layout::kWalledOff));
}
void BM_SubCellSerpentine(benchmark::State& s) {
    RunIndexed(s, SubCellMap(Layout::kSerpentine));
}
void BM_SubCellWorstPath(benchmark::State& s) {
    RunIndexed(s, SubCellMap(Layout::kWorstPath));
}
void BM_SubCellWalledOff(benchmark::State& s) {
    RunIndexed(s, SubCellMap(Layout::kWalledOff));
}
void BM_SubCellPartedWalledOff(benchmark::State& s) {
    RunIndexed(s, SubCellMap(Layout::kParted));
}
void BM_SubCellRepeatedWalledOff(benchmark::State& s) {
    RunIndexed(s, SubCellMap(Layout::kWalledOff), true);
}

BENCHMARK(BM_TileSerpentine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileSerpentineLinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileWorstPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileWorstPathLinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileWalledOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileWalledOffLinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellSerpentine)->Unit(benchmark::kMicrosecond);
// The linear walks take minutes on the sub-cell maps.
BENCHMARK(BM_SubCellWorstPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellWalledOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellPartedWalledOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellRepeatedWalledOff)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
