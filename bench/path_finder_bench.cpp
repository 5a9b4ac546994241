// Path searches on the largest street the layout reader accepts: the staggered tile map and the fine
// sub-cell map (25 cells a tile) of a full shop floor, 320 x 315 sub-cells. Searches that find their goal:
// - FoundSerpentine: walls across the map, open at alternate ends, turn the greedy search back on itself
//   again and again: on the sub-cell map the costliest found path of these, some 15 % above the far
//   corridor (on the small tile map the corridor costs more);
// - FoundFarCorridor: the goal's corner is reached only through a corridor whose mouth is the cell farthest
//   from the goal, so the search expands most other cells before it finds the way.
// Searches whose goal the start cannot reach (a fill of the goal's part runs beside a long search and ends
// it once the part is whole without the start in it):
// - UnreachableStrip: a wall across the map shuts the goal in a strip along the bottom, a sixteenth of the
//   map: too big for the fill to finish first, so the search expands every cell the start reaches, and the
//   fill runs all the while: the costliest unreachable goal;
// - UnreachableHalves (sub-cells): a wall down the middle, the goal in the other half: the fill could never
//   finish first either, but the start's part is only half the map;
// - UnreachableRingedIn: the goal's eight neighbours are walls: the fill starts at the second read of the
//   clock, finds the goal's part whole at once and stops the search there, a thousand-odd expansions in:
//   the cheapest way a goal is found out of reach;
// - UnreachableStripRepeated: the strip's search asked again on the unchanged map, which the finder answers
//   from the failure it remembered.
// Each search is timed whole: the clock the budget reads stands still, and the remembered failure is
// forgotten before every other unreachable search. The finder's tables are made at its first search and kept:
// FreshFinderSerpentine times FoundSerpentine's search on a finder made for it, tables and all (the finder's
// destruction is left out). The plain transcription with linear list walks runs beside the finder on the tile
// maps (on the sub-cell maps it takes minutes). The goal for the finder is 2 ms, a fifth of the search budget.
// To compare cases on a busy machine, run them interleaved (--benchmark_repetitions=9
// --benchmark_enable_random_interleaving=true): run one after the other they drift apart by more than the
// found paths differ.
#include <benchmark/benchmark.h>

#include <memory>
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

void RingInGoal(BenchMap& map) {
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t x = map.goal.x + dx, y = map.goal.y + dy;
            if ((dx || dy) && x >= 0 && y >= 0 && x < map.width && y < map.height)
                map.bytes[static_cast<size_t>(y * map.width + x)] = 1;
        }
}

// A wall down the middle column.
void HalveMap(BenchMap& map) {
    for (int32_t y = 0; y < map.height; ++y) map.bytes[static_cast<size_t>(y * map.width + map.width / 2)] = 1;
}

// A wall across the map above the bottom sixteenth of its rows (rounded down). The fill of the goal's part
// takes kGoalFillStep cells every kPathClockInterval expansions: a part of more than a sixteenth of the
// cells the start reaches is never whole before the search has expanded them all. (No move of either mode
// spans more than one row, so one row of wall shuts the strip off.)
void ShutStrip(BenchMap& map) {
    const int32_t rows = map.height / 16;
    const int32_t wall = map.height - rows - 1;
    for (int32_t x = 0; x < map.width; ++x) map.bytes[static_cast<size_t>(wall * map.width + x)] = 1;
}

enum class Layout { kSerpentine, kFarCorridor, kStrip, kHalves, kRingedIn };

void Lay(BenchMap& map, Layout layout, int32_t serpentineGap, int32_t corridorRows) {
    map.bytes.assign(static_cast<size_t>(map.width * map.height), 0);
    map.goal = {map.width - 1, map.height - 1};
    switch (layout) {
        case Layout::kSerpentine:
            AddSerpentine(map, serpentineGap);
            break;
        case Layout::kFarCorridor:
            AddFarCorridor(map, corridorRows);
            break;
        case Layout::kStrip:
            ShutStrip(map);
            break;
        case Layout::kHalves:
            HalveMap(map);
            break;
        case Layout::kRingedIn:
            RingInGoal(map);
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

PathSettings SettingsFor(const BenchMap& map) {
    return PathSettings{.map = map.bytes.data(),
                        .mode = static_cast<PathMode>(map.mode),
                        .width = map.width,
                        .height = map.height,
                        .blockedValue = 1};
}

// What the timed searches gave, summed in the loop and read after it. (A result handed to DoNotOptimize
// alone was not kept in the sanitizer build: the compiler passed the asm a copy, and every Found case
// reported found=0 path=0.)
struct Tally {
    int64_t found = 0;      // searches that found their goal
    int64_t pathCells = 0;  // cells of the paths they found
    int64_t nodes = 0;      // nodes the searches made

    void Add(int32_t searchFound, const std::vector<GridPoint>& path, size_t searchNodes) {
        found += searchFound;
        pathCells += searchFound ? static_cast<int64_t>(path.size()) : 0;
        nodes += static_cast<int64_t>(searchNodes);
    }
};

// The counters are per timed search: found is 1 when every one found its goal, 0 when none did.
void Report(benchmark::State& state, const Tally& tally) {
    const auto perSearch = [](int64_t total) {
        return benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
    };
    state.counters["found"] = perSearch(tally.found);
    state.counters["path"] = perSearch(tally.pathCells);
    state.counters["nodes"] = perSearch(tally.nodes);
    state.SetItemsProcessed(tally.nodes);
}

void RunIndexed(benchmark::State& state, const BenchMap& map, bool repeatFailure = false) {
    os::SetTickHook([] { return 1u; });  // measure the whole search, not the budget
    std::vector<GridPoint> path;
    Tally tally;
    const PathSettings settings = SettingsFor(map);
    g_pathFinder.Setup(settings);
    g_pathFinder.FindPath(map.start.x, map.start.y, map.goal.x, map.goal.y, &path);
    for (auto _ : state) {
        if (!repeatFailure) g_pathFinder.ForgetFailure();
        g_pathFinder.Setup(settings);
        path.clear();
        const int32_t found = g_pathFinder.FindPath(map.start.x, map.start.y, map.goal.x, map.goal.y, &path);
        tally.Add(found, path, g_pathFinder.GetNodeCount());
    }
    os::SetTickHook(nullptr);
    Report(state, tally);
}

// The first search of a finder made for it.
void RunFresh(benchmark::State& state, const BenchMap& map) {
    os::SetTickHook([] { return 1u; });
    std::vector<GridPoint> path;
    Tally tally;
    const PathSettings settings = SettingsFor(map);
    for (auto _ : state) {
        auto finder = std::make_unique<PathFinder>();
        finder->Setup(settings);
        path.clear();
        const int32_t found = finder->FindPath(map.start.x, map.start.y, map.goal.x, map.goal.y, &path);
        tally.Add(found, path, finder->GetNodeCount());
        state.PauseTiming();
        finder.reset();
        state.ResumeTiming();
    }
    os::SetTickHook(nullptr);
    Report(state, tally);
}

void RunLinear(benchmark::State& state, const BenchMap& map) {
    LinearPathFinder finder;
    std::vector<GridPoint> path;
    Tally tally;
    for (auto _ : state) {
        finder.Setup(map.bytes.data(), map.mode, map.width, map.height, 1);
        path.clear();
        const int32_t found = finder.FindPath(map.start.x, map.start.y, map.goal.x, map.goal.y, &path);
        tally.Add(found, path, static_cast<size_t>(finder.nodes));
    }
    Report(state, tally);
}

void BM_TileFoundSerpentine(benchmark::State& s) {
    RunIndexed(s, TileMap(Layout::kSerpentine));
}
void BM_TileFoundSerpentineLinear(benchmark::State& s) {
    RunLinear(s, TileMap(Layout::kSerpentine));
}
void BM_TileFoundFarCorridor(benchmark::State& s) {
    RunIndexed(s, TileMap(Layout::kFarCorridor));
}
void BM_TileFoundFarCorridorLinear(benchmark::State& s) {
    RunLinear(s, TileMap(Layout::kFarCorridor));
}
void BM_TileUnreachableStrip(benchmark::State& s) {
    RunIndexed(s, TileMap(Layout::kStrip));
}
void BM_TileUnreachableStripLinear(benchmark::State& s) {
    RunLinear(s, TileMap(Layout::kStrip));
}
void BM_TileUnreachableRingedIn(benchmark::State& s) {
    RunIndexed(s, TileMap(Layout::kRingedIn));
}
void BM_TileUnreachableRingedInLinear(benchmark::State& s) {
    RunLinear(s, TileMap(Layout::kRingedIn));
}
void BM_SubCellFoundSerpentine(benchmark::State& s) {
    RunIndexed(s, SubCellMap(Layout::kSerpentine));
}
void BM_SubCellFoundFarCorridor(benchmark::State& s) {
    RunIndexed(s, SubCellMap(Layout::kFarCorridor));
}
void BM_SubCellUnreachableStrip(benchmark::State& s) {
    RunIndexed(s, SubCellMap(Layout::kStrip));
}
void BM_SubCellUnreachableHalves(benchmark::State& s) {
    RunIndexed(s, SubCellMap(Layout::kHalves));
}
void BM_SubCellUnreachableRingedIn(benchmark::State& s) {
    RunIndexed(s, SubCellMap(Layout::kRingedIn));
}
void BM_SubCellUnreachableStripRepeated(benchmark::State& s) {
    RunIndexed(s, SubCellMap(Layout::kStrip), true);
}
void BM_SubCellFreshFinderSerpentine(benchmark::State& s) {
    RunFresh(s, SubCellMap(Layout::kSerpentine));
}

BENCHMARK(BM_TileFoundSerpentine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileFoundSerpentineLinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileFoundFarCorridor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileFoundFarCorridorLinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileUnreachableStrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileUnreachableStripLinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileUnreachableRingedIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileUnreachableRingedInLinear)->Unit(benchmark::kMicrosecond);
// The linear walks take minutes on the sub-cell maps.
BENCHMARK(BM_SubCellFoundSerpentine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellFoundFarCorridor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellUnreachableStrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellUnreachableHalves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellUnreachableRingedIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellUnreachableStripRepeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubCellFreshFinderSerpentine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
