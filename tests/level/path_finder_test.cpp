#include "level/path_finder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "level/linear_path_finder.h"
#include "platform/os.h"
#include "platform/random.h"

// The record bound of a finder of the class itself, which no derived class can reach: a derived finder is
// called on every expansion and never runs the in-place loop.
class PathFinderTestAccess {
public:
    static void SetRecordBound(PathFinder& finder, uint32_t bound) { finder.SetRecordBound(bound); }
    static void SetGoalFill(PathFinder& finder, bool on) { finder.SetGoalFill(on); }
};

namespace {

// '#' blocked (byte 1), '.' free (0), 'x' a byte of 150, digits 2..9 that byte; 'S' start, 'G' goal.
struct AsciiMap {
    explicit AsciiMap(const std::vector<std::string>& rows) {
        height = static_cast<int32_t>(rows.size());
        width = static_cast<int32_t>(rows[0].size());
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                uint8_t b = 0;
                if (c == '#') b = 1;
                if (c == 'x') b = 150;
                if (c >= '2' && c <= '9') b = static_cast<uint8_t>(c - '0');
                if (c == 'S') start = {x, y};
                if (c == 'G') goal = {x, y};
                bytes.push_back(b);
            }
    }
    std::vector<uint8_t> bytes;
    int32_t width = 0, height = 0;
    GridPoint start{0, 0}, goal{0, 0};
};

// Records the order in which nodes are expanded.
class RecordingFinder : public PathFinder {
public:
    void Expand(PathNode* node) override {
        expanded.push_back(CellOf(node));
        PathFinder::Expand(node);
        // An open list that is no longer sorted by f shows a node that improved in place.
        int32_t last = -1;
        const std::vector<const PathNode*> open = OpenList();
        EXPECT_EQ(open.empty() ? nullptr : open.front(), GetOpenList());
        for (const PathNode* n : open) {
            if (FOf(n) < last) unsortedAfter = static_cast<int32_t>(expanded.size());
            last = FOf(n);
        }
    }
    int32_t Run(const AsciiMap& map, PathMode mode, std::vector<GridPoint>* path) {
        Setup(PathSettings{.map = map.bytes.data(),
                           .mode = mode,
                           .width = map.width,
                           .height = map.height,
                           .blockedValue = 1});
        return FindPath(map.start.x, map.start.y, map.goal.x, map.goal.y, path);
    }
    using PathFinder::SetRecordBound;
    std::vector<GridPoint> expanded;
    int32_t unsortedAfter = 0;
};

class PathFinderTest : public ::testing::Test {
protected:
    // The budget never runs out unless a test moves the clock.
    void SetUp() override {
        os::SetTickHook([] { return 1u; });
    }
    void TearDown() override {
        os::SetTickHook(nullptr);
        SetRandStubForTest(nullptr);
    }
    RecordingFinder finder;
    std::vector<GridPoint> path;
};

// One search on a random map: the map, the mode the round picks, and a start and a goal drawn from Rand (in
// that order), with the reference's answer to it.
struct RandomSearch {
    RandomSearch(LinearPathFinder& reference, const std::vector<uint8_t>& bytes, int32_t w, int32_t h,
                 int32_t round)
        : map(bytes.data()), width(w), height(h), mode(round % 3) {
        sx = Rand() % w;
        sy = Rand() % h;
        gx = Rand() % w;
        gy = Rand() % h;
        reference.Setup(map, mode, w, h, 1);
        found = reference.FindPath(sx, sy, gx, gy, &expected);
    }
    PathSettings Settings() const {
        return PathSettings{.map = map,
                            .mode = static_cast<PathMode>(mode),
                            .width = width,
                            .height = height,
                            .blockedValue = 1};
    }
    // Sets `finder` up for the search and expects the reference's answer, path and expansions from it (and
    // as many nodes when `sameNodes`). False when the answer differs, and nothing more is checked.
    bool ExpectSameAnswer(RecordingFinder& finder, const LinearPathFinder& reference, int32_t round,
                          bool sameNodes) const {
        finder.Setup(Settings());
        std::vector<GridPoint> path;
        const int32_t got = finder.FindPath(sx, sy, gx, gy, &path);
        EXPECT_EQ(got, found) << "round " << round;
        if (got != found) return false;
        if (found) {
            EXPECT_EQ(path, expected) << "round " << round;
        }
        EXPECT_EQ(finder.expanded, reference.expanded) << "round " << round;
        if (sameNodes) {
            EXPECT_EQ(static_cast<int32_t>(finder.GetNodeCount()), reference.nodes) << "round " << round;
        }
        return true;
    }

    const uint8_t* map;
    int32_t width, height, mode;
    int32_t sx = 0, sy = 0, gx = 0, gy = 0;
    int32_t found = 0;
    std::vector<GridPoint> expected;
};

int32_t CountTurns(const std::vector<GridPoint>& path) {
    int32_t turns = 0;
    for (size_t i = 2; i < path.size(); ++i) {
        const int32_t dx0 = path[i - 1].x - path[i - 2].x, dy0 = path[i - 1].y - path[i - 2].y;
        const int32_t dx1 = path[i].x - path[i - 1].x, dy1 = path[i].y - path[i - 1].y;
        if (dx0 != dx1 || dy0 != dy1) ++turns;
    }
    return turns;
}

TEST_F(PathFinderTest, StartOnGoalIsAOneCellPath) {
    AsciiMap map({"...", ".S.", "..."});
    map.goal = map.start;
    EXPECT_EQ(finder.Run(map, PathMode::kFourWay, &path), 1);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], (GridPoint{1, 1}));
    EXPECT_TRUE(finder.expanded.empty()) << "the goal is recognised when it leaves the open list";
}

TEST_F(PathFinderTest, BlockedOrOutsideEndsFailAtOnceAndLeaveTheListAlone) {
    AsciiMap map({"S.#", "...", "..."});
    path = {GridPoint{7, 7}};
    map.goal = {2, 0};
    EXPECT_EQ(finder.Run(map, PathMode::kFourWay, &path), 0);
    map.goal = {1, 1};
    map.start = {2, 0};
    EXPECT_EQ(finder.Run(map, PathMode::kFourWay, &path), 0);
    map.start = {-1, 0};
    EXPECT_EQ(finder.Run(map, PathMode::kFourWay, &path), 0) << "outside the grid wraps only with recentring";
    EXPECT_TRUE(finder.expanded.empty());
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], (GridPoint{7, 7}));
    finder.Setup(PathSettings{.width = 3, .height = 3, .blockedValue = 1});
    EXPECT_EQ(finder.FindPath(0, 0, 1, 1, &path), 0) << "no map";
}

TEST_F(PathFinderTest, WalledOffGoalExhaustsTheOpenList) {
    AsciiMap map({"S..#.", "...#.", "####G"});
    EXPECT_EQ(finder.Run(map, PathMode::kFourWay, &path), 0);
    EXPECT_EQ(finder.expanded.size(), 6u);
}

// A search that ran out of nodes is not run again for the same question on an unchanged map; anything
// that changes the question or the map's bytes searches afresh.
TEST_F(PathFinderTest, ARepeatedExhaustedSearchFailsAtOnceUntilSomethingChanges) {
    AsciiMap map({"S..#.", "...#.", "####G"});
    ASSERT_EQ(finder.Run(map, PathMode::kFourWay, &path), 0);
    ASSERT_EQ(finder.expanded.size(), 6u);
    finder.expanded.clear();
    EXPECT_EQ(finder.Run(map, PathMode::kFourWay, &path), 0);
    EXPECT_TRUE(finder.expanded.empty()) << "the remembered failure";
    EXPECT_EQ(finder.GetNodeCount(), 0u);

    struct Change {
        const char* what;
        std::function<void(AsciiMap&, PathMode&)> apply;
    };
    const std::vector<Change> changes = {
        {"another goal", [](AsciiMap& m, PathMode&) { m.goal = {4, 1}; }},
        {"another mode", [](AsciiMap&, PathMode& mode) { mode = PathMode::kStaggered; }},
        {"another map with the same bytes", [](AsciiMap&, PathMode&) {}},
    };
    for (const Change& change : changes) {
        AsciiMap changed = map;
        PathMode mode = PathMode::kFourWay;
        change.apply(changed, mode);
        ASSERT_EQ(finder.Run(map, PathMode::kFourWay, &path), 0);  // remembered again
        finder.expanded.clear();
        finder.Run(changed, mode, &path);
        EXPECT_FALSE(finder.expanded.empty()) << change.what;
    }
    // The same map memory with other bytes: a dearer cell searches again, an opened wall finds the way.
    map.bytes[1] = 3;
    finder.expanded.clear();
    EXPECT_EQ(finder.Run(map, PathMode::kFourWay, &path), 0);
    EXPECT_FALSE(finder.expanded.empty());
    map.bytes[8] = 0;
    EXPECT_EQ(finder.Run(map, PathMode::kFourWay, &path), 1);
    EXPECT_EQ(path.back(), map.goal);
}

TEST_F(PathFinderTest, AmongEqualFTheNewestIsExpandedFirst) {
    // From (2, 2) the moves right (f 6) and down (f 6) tie; down is inserted later and goes first.
    AsciiMap map({".....", ".....", "..S..", ".....", "....G"});
    ASSERT_EQ(finder.Run(map, PathMode::kFourWay, &path), 1);
    ASSERT_GE(finder.expanded.size(), 2u);
    EXPECT_EQ(finder.expanded[1], (GridPoint{2, 3}));
}

TEST_F(PathFinderTest, FourWayPrefersFewTurns) {
    // Only the first step and each turn cost something, so the corridor is crossed with one turn.
    AsciiMap map({"S.......", ".......G"});
    ASSERT_EQ(finder.Run(map, PathMode::kFourWay, &path), 1);
    EXPECT_EQ(path.front(), map.start);
    EXPECT_EQ(path.back(), map.goal);
    EXPECT_EQ(path.size(), 9u);
    EXPECT_EQ(CountTurns(path), 1);
    EXPECT_EQ(finder.GetResultNode()->g, 2);
}

TEST_F(PathFinderTest, StaggeredModesMoveOnlyBetweenRows) {
    AsciiMap map({"S.....", "......", "......", "......", "......", "....G."});
    for (PathMode mode : {PathMode::kStaggered, PathMode::kStaggeredMirror}) {
        ASSERT_EQ(finder.Run(map, mode, &path), 1);
        for (size_t i = 1; i < path.size(); ++i) {
            const int32_t dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
            EXPECT_EQ(std::abs(dy), 1);
            const bool odd = path[i - 1].y % 2 != 0;
            const bool admitted =
                mode == PathMode::kStaggered ? (odd ? dx >= 0 : dx <= 0) : (odd ? dx <= 0 : dx >= 0);
            EXPECT_TRUE(admitted) << i;
        }
    }
    // Two rows down in the same column is two diagonal steps.
    AsciiMap column({"S", ".", "G"});
    EXPECT_EQ(finder.Run(column, PathMode::kStaggered, &path), 1);
    EXPECT_EQ(path.size(), 3u);
}

TEST_F(PathFinderTest, CellCostsSquareTheByteAndHighBytesCountAsZero) {
    AsciiMap map({".29x"});
    finder.Setup(PathSettings{.map = map.bytes.data(), .width = 4, .height = 1, .blockedValue = 1});
    EXPECT_EQ(finder.CellCost(0, 0), 1);
    EXPECT_EQ(finder.CellCost(1, 0), 9);
    EXPECT_EQ(finder.CellCost(2, 0), 100);
    EXPECT_EQ(finder.CellCost(3, 0), 1);
    // A detour over free cells beats the dear row; a row of 150s is as cheap as free floor.
    AsciiMap dear({"S999G", "....."});
    ASSERT_EQ(finder.Run(dear, PathMode::kFourWay, &path), 1);
    EXPECT_EQ(path.size(), 7u);
    AsciiMap cheap({"SxxxG", "....."});
    ASSERT_EQ(finder.Run(cheap, PathMode::kFourWay, &path), 1);
    EXPECT_EQ(path.size(), 5u);
}

TEST_F(PathFinderTest, BudgetStopsTheSearchOnceTheTickPassesTenMilliseconds) {
    AsciiMap map({"S.........", "..........", ".........G"});
    uint32_t now = 1000;
    os::SetTickHook([&] { return now; });
    // The clock jumps by 11 ms while the first node is expanded.
    struct Jumping : RecordingFinder {
        uint32_t* clock = nullptr;
        void Expand(PathNode* node) override {
            RecordingFinder::Expand(node);
            *clock += 11;
        }
    } jumping;
    jumping.clock = &now;
    EXPECT_EQ(jumping.Run(map, PathMode::kFourWay, &path), 0);
    EXPECT_EQ(jumping.expanded.size(), 1u);
    // Exactly 10 ms is still within the budget.
    struct Slow : RecordingFinder {
        uint32_t* clock = nullptr;
        void Expand(PathNode* node) override {
            RecordingFinder::Expand(node);
            if (expanded.size() == 1) *clock += 10;
        }
    } slow;
    slow.clock = &now;
    EXPECT_EQ(slow.Run(map, PathMode::kFourWay, &path), 1);
}

TEST_F(PathFinderTest, RecentringSearchesAroundTheEdgesAndAnswersInMapCoordinates) {
    AsciiMap map({"S..#.", "...#.", "...#G"});
    finder.Setup(PathSettings{.map = map.bytes.data(),
                              .width = map.width,
                              .height = map.height,
                              .recentre = true,
                              .blockedValue = 1});
    ASSERT_EQ(finder.FindPath(0, 0, 4, 2, &path), 1);
    EXPECT_EQ(path.front(), (GridPoint{0, 0}));
    EXPECT_EQ(path.back(), (GridPoint{4, 2}));
    for (const GridPoint& p : path) {
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, 5);
        EXPECT_NE(p.x, 3) << "never through the wall";
    }
}

TEST_F(PathFinderTest, StepMovesSnapTheGoalToTheStartsLattice) {
    AsciiMap map({"S......", ".......", "......."});
    finder.Setup(PathSettings{
        .map = map.bytes.data(), .width = map.width, .height = map.height, .blockedValue = 1, .step = 2});
    ASSERT_EQ(finder.FindPath(0, 0, 5, 2, &path), 1);
    EXPECT_EQ(path.back(), (GridPoint{4, 2}));
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y), 2);
}

TEST_F(PathFinderTest, LineWalkFollowsTheSteeperAxis) {
    AsciiMap map({".....", "..#..", "....."});
    finder.Setup(
        PathSettings{.map = map.bytes.data(), .width = map.width, .height = map.height, .blockedValue = 1});
    EXPECT_EQ(finder.LineWalk(0, 0, 4, 2), 0);
    EXPECT_EQ(finder.LineWalk(0, 0, 4, 0), 1);
    EXPECT_EQ(finder.LineWalk(4, 2, 4, 0), 1);
    EXPECT_EQ(finder.LineWalk(2, 1, 2, 1), 0);
}

// Random maps with mixed costs in every mode: the indexed finder expands the same cells in the same order
// as the plain transcription, makes as many nodes and answers the same path. Somewhere a node improves
// while open and keeps its place, so the insertion point has to be found in an unsorted list.
struct RandomMapRun {
    const char* name;
    uint32_t seed;
    int32_t rounds;
    int32_t minSide;
    int32_t sideRange;
    uint32_t recordBound = 0;  // 0: the finder's own; small: searches go on with list walks part-way
};

class PathFinderRandomMapTest : public PathFinderTest, public ::testing::WithParamInterface<RandomMapRun> {};

TEST_P(PathFinderRandomMapTest, SameExpansionsAsThePlainLists) {
    const RandomMapRun run = GetParam();
    SRand(run.seed);
    LinearPathFinder reference;
    int32_t improvedInPlace = 0, found = 0;
    for (int32_t round = 0; round < run.rounds; ++round) {
        const int32_t w = run.minSide + Rand() % run.sideRange, h = run.minSide + Rand() % run.sideRange;
        std::vector<uint8_t> bytes(static_cast<size_t>(w * h));
        for (uint8_t& b : bytes) {
            const int32_t r = Rand() % 10;
            b = r < 2 ? 1 : (r < 4 ? static_cast<uint8_t>(2 + Rand() % 3) : (r == 4 ? 120 : 0));
        }
        const RandomSearch search(reference, bytes, w, h, round);
        RecordingFinder fresh;
        if (run.recordBound) fresh.SetRecordBound(run.recordBound);
        if (!search.ExpectSameAnswer(fresh, reference, round, true)) return;
        if (search.found) ++found;
        if (fresh.unsortedAfter) ++improvedInPlace;
        // A finder of the class itself expands in its own loop, unseen: the same answer from as many nodes
        // (with the goal's part left unfilled, a search that fails runs until it has no nodes left).
        {
            PathFinder unseen;
            PathFinderTestAccess::SetGoalFill(unseen, false);
            if (run.recordBound) PathFinderTestAccess::SetRecordBound(unseen, run.recordBound);
            unseen.Setup(search.Settings());
            std::vector<GridPoint> unseenPath;
            ASSERT_EQ(unseen.FindPath(search.sx, search.sy, search.gx, search.gy, &unseenPath), search.found)
                << "round " << round;
            if (search.found) {
                EXPECT_EQ(unseenPath, search.expected) << "round " << round;
            }
            EXPECT_EQ(static_cast<int32_t>(unseen.GetNodeCount()), reference.nodes) << "round " << round;
            // Its loop finds the best node its own way: the open list it leaves shows the same order.
            std::vector<GridPoint> open;
            for (const PathNode* n : unseen.OpenList()) open.push_back(unseen.CellOf(n));
            EXPECT_EQ(open, reference.OpenCells()) << "round " << round;
        }
    }
    EXPECT_GT(improvedInPlace, 0);
    EXPECT_GT(found, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, PathFinderRandomMapTest,
    ::testing::Values(
        RandomMapRun{.name = "Small", .seed = 17, .rounds = 300, .minSide = 4, .sideRange = 12},
        RandomMapRun{.name = "Large", .seed = 29, .rounds = 30, .minSide = 24, .sideRange = 40},
        RandomMapRun{.name = "CostsPastTheRecordSet", .seed = 31, .rounds = 30, .minSide = 24, .sideRange = 40,
                     .recordBound = 1024}),
    [](const ::testing::TestParamInfo<RandomMapRun>& run) { return std::string(run.param.name); });

// A long search of a finder of the class itself fills the goal's part of the map as it goes. Beside the plain
// transcription on a 48 x 48 map: a goal the start cannot reach fails early, and the repeat at once; a goal
// it reaches, or one whose part is larger than what the start reaches, is answered as before, from as many
// nodes. Goals at the edges and corners, in every mode.
TEST_F(PathFinderTest, AGoalFillEndsOnlySearchesThatCannotReachTheGoal) {
    constexpr int32_t kSide = 48;
    struct Case {
        const char* name;
        PathMode mode;
        GridPoint start, goal;
        std::function<void(std::vector<uint8_t>&)> walls;
        bool endsEarly;
    };
    const auto wallRing = [](GridPoint centre) {
        return [centre](std::vector<uint8_t>& bytes) {
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t x = centre.x + dx, y = centre.y + dy;
                    if ((dx || dy) && x >= 0 && y >= 0 && x < kSide && y < kSide)
                        bytes[static_cast<size_t>(y * kSide + x)] = 1;
                }
        };
    };
    // A wall down column 30 parts the map: the goal's part (17 columns) is smaller than the start's.
    const auto partWall = [](std::vector<uint8_t>& bytes) {
        for (int32_t y = 0; y < kSide; ++y) bytes[static_cast<size_t>(y * kSide + 30)] = 1;
    };
    // A corridor `rows` high along the top and right edges that opens at the far corner: the goal is found
    // late. (Staggered moves always change row: their corridor is two rows high.)
    const auto farCorridor = [](int32_t rows) {
        return [rows](std::vector<uint8_t>& bytes) {
            for (int32_t x = 1; x < kSide - 1; ++x) bytes[static_cast<size_t>(rows * kSide + x)] = 1;
            for (int32_t y = rows; y < kSide; ++y) bytes[static_cast<size_t>(y * kSide + kSide - 2)] = 1;
        };
    };
    const GridPoint corner{kSide - 1, kSide - 1}, edge{kSide - 1, 20}, inner{40, 40};
    const std::vector<Case> cases = {
        {"walled-in corner goal, four-way", PathMode::kFourWay, {0, 0}, corner, wallRing(corner), true},
        {"walled-in edge goal, four-way", PathMode::kFourWay, {0, 0}, edge, wallRing(edge), true},
        {"walled-in inner goal, staggered", PathMode::kStaggered, {0, 0}, inner, wallRing(inner), true},
        {"walled-in corner goal, mirrored",
         PathMode::kStaggeredMirror,
         {0, 0},
         corner,
         wallRing(corner),
         true},
        {"goal past a wall, start's part larger", PathMode::kFourWay, {0, 0}, corner, partWall, false},
        {"far corridor, four-way", PathMode::kFourWay, {0, 2}, corner, farCorridor(1), false},
        {"far corridor, staggered", PathMode::kStaggered, {0, 3}, corner, farCorridor(2), false},
        {"one-row corridor, staggered", PathMode::kStaggered, {0, 2}, corner, farCorridor(1), true},
    };
    LinearPathFinder reference;
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(kSide * kSide, 0);
        // Dearer cells here and there, so that costs fall in place.
        for (size_t i = 0; i < bytes.size(); i += 7) bytes[i] = 3;
        c.walls(bytes);
        bytes[static_cast<size_t>(c.start.y * kSide + c.start.x)] = 0;
        reference.Setup(bytes.data(), static_cast<int32_t>(c.mode), kSide, kSide, 1);
        std::vector<GridPoint> expected, got;
        const int32_t found = reference.FindPath(c.start.x, c.start.y, c.goal.x, c.goal.y, &expected);
        ASSERT_GT(reference.expanded.size(), kPathClockInterval + 1) << c.name << ": long enough to fill";

        PathFinder filling;
        filling.Setup(PathSettings{
            .map = bytes.data(), .mode = c.mode, .width = kSide, .height = kSide, .blockedValue = 1});
        EXPECT_EQ(filling.FindPath(c.start.x, c.start.y, c.goal.x, c.goal.y, &got), found) << c.name;
        if (found) {
            EXPECT_EQ(got, expected) << c.name;
        }
        const auto nodes = static_cast<int32_t>(filling.GetNodeCount());
        if (c.endsEarly) {
            EXPECT_EQ(found, 0) << c.name;
            EXPECT_LT(nodes, reference.nodes) << c.name;
            EXPECT_EQ(filling.FindPath(c.start.x, c.start.y, c.goal.x, c.goal.y, &got), 0) << c.name;
            EXPECT_EQ(filling.GetNodeCount(), 0u) << c.name << ": the repeat is the remembered failure";
        } else {
            EXPECT_EQ(nodes, reference.nodes) << c.name;
            EXPECT_TRUE(filling.OpenList().empty() || found) << c.name;
        }
    }
}

// One finder answers search after search: nothing of the previous search's open list is left behind.
TEST_F(PathFinderTest, ReusedFinderMatchesThePlainListsSearchAfterSearch) {
    SRand(41);
    LinearPathFinder reference;
    const int32_t w = 40, h = 36;
    std::vector<uint8_t> bytes(static_cast<size_t>(w * h));
    for (int32_t round = 0; round < 24; ++round) {
        for (uint8_t& b : bytes) {
            const int32_t r = Rand() % 10;
            b = r < 3 ? 1 : (r < 6 ? static_cast<uint8_t>(2 + Rand() % 5) : 0);
        }
        finder.expanded.clear();
        if (!RandomSearch(reference, bytes, w, h, round).ExpectSameAnswer(finder, reference, round, false))
            return;
    }
}

// A slot keeps 16 bits of its search's number. The first searches leave slots all over the map; some 65536
// searches later the numbers come round again, and still no slot of an old search passes for a node of
// the current one.
TEST_F(PathFinderTest, SearchesPastTheStampsWrapMatchThePlainLists) {
    SRand(53);
    LinearPathFinder reference;
    const int32_t w = 14, h = 11;
    std::vector<uint8_t> bytes(static_cast<size_t>(w * h));
    const auto compare = [&](int32_t round) {
        for (uint8_t& b : bytes) b = Rand() % 10 < 2 ? 1 : 0;
        finder.expanded.clear();
        return RandomSearch(reference, bytes, w, h, round).ExpectSameAnswer(finder, reference, round, true);
    };
    const std::vector<uint8_t> open(bytes.size(), 0);
    for (int32_t round = 0; round < 65536 + 24; ++round) {
        if (round < 24 || round >= 65536 - 8) {
            if (!compare(round)) return;
            continue;
        }
        // Between them, searches of one node each: start on goal.
        finder.Setup(PathSettings{.map = open.data(), .width = w, .height = h, .blockedValue = 1});
        ASSERT_EQ(finder.FindPath(round % w, 0, round % w, 0, nullptr), 1);
    }
}

TEST(PathFinderSingleton, TheFirstFinderIsTheInstance) {
    EXPECT_EQ(PathFinder::Instance(), &g_pathFinder);
    PathFinder second;
    EXPECT_EQ(PathFinder::Instance(), &g_pathFinder);
}

}  // namespace
