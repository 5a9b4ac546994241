// Best-first grid search over a byte map, shared by every path request of the running level.
//
// Entering a cell costs (1 + its byte)^2 (a byte above 99 counts as 0), the estimate to the goal is the
// squared straight-line distance, and in four-way mode a move that continues the parent's direction costs
// nothing extra: the search is greedy and favours long straight runs rather than shortest paths.
//
// The open list is kept in insertion order by f (newest first among equal f); a node whose cost changes
// keeps its place. A new node goes in front of the first node whose f is at least its own: that node is
// always a "record" (its f is above every f in front of it). The list is held as runs, one a record: the
// record and the nodes behind it up to the next record, chained front to back, found by the record's f in
// a set of the records' f (an ordered map above the set's bound). So a new node starts the run of its f,
// the best node is the front of the lowest run, and only a run that held a node whose cost fell in place is
// ever walked. Between two pops the runs change only by new nodes unless a cost fell in place, so the
// in-place loop keeps the best node left after a pop at hand, and a new node of f as low takes its place.
// Every cell has a node slot of 8 bytes and a slot of its place in the list, reused search after search (a
// stamp tells the current search's). When search and map coordinates agree (step 1, no recentring), the moves
// are map index offsets and the children of a node are the moves it linked. The search gives up when the
// millisecond tick count has moved more than g_pathTimeBudgetMs past its start.
//
// A search that ran out of nodes is remembered: asked again for the same start and goal on the same
// settings and an unchanged map, the finder fails at once.
//
// Moves are two-way (each mode's way back from a move is a move of the row it lands on), so a goal the start
// cannot reach lies in a part of the map the start's part does not touch. Once a search of a finder of the
// class itself has run kPathClockInterval expansions, each read of the clock also fills kGoalFillStep more
// cells of the goal's part; a fill that ends without meeting the start ends the search as having run out of
// nodes, which the whole search would have found too. A walled-in goal fails after a few thousand expansions
// instead of every cell the start reaches; a long search that finds its goal spends a hundredth or two of its
// time on the fill. A goal whose part holds more than kGoalFillStep / kPathClockInterval of the cells the
// start reaches is still found out of reach only when the search runs out of nodes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/level_lists.h"
#include "level/successor_set.h"

// Milliseconds one search may run.
extern const uint32_t g_pathTimeBudgetMs;
// The clock is read after the first expansion and after every this many more. A read of the system clock
// costs as much as one or two expansions (some 30 ns): read every 64 expansions it took 2 % of a long
// search, read this seldom it takes a few hundredths of one, and a search overruns the budget by some
// 20 microseconds at most.
constexpr uint32_t kPathClockInterval = 1024;
// Cells of the goal's part filled at each read of the clock from the second on. A cell of the fill costs a
// third of an expansion or so: at 256 a long search that finds its goal took 8 % longer, at 64 it takes no
// longer that shows, and a goal walled in alone still fails at the second read.
constexpr uint32_t kGoalFillStep = 64;

// How the search moves between cells.
enum class PathMode : int32_t {
    kFourWay = 0,         // (1, 0), (0, 1), (0, -1), (-1, 0)
    kStaggered = 1,       // rows of the street grid: dx in {-1, 0} on even rows, {0, +1} on odd rows
    kStaggeredMirror = 2  // dx in {0, +1} on even rows, {-1, 0} on odd rows
};

// The search state of one cell, in the finder's table of one slot a cell (the slot's index is the cell's map
// index): 8 bytes, eight to a cache line. A search on the largest street touches every slot, so the table's
// size is much of a search's time: the node holds what a look at a neighbour reads. The parent is found from
// the step that reached the node, its f is its g and the estimate from its cell, and the next node in the
// open list is kept apart. An open node is a record when it heads the run of its f.
struct alignas(8) PathNode {
    static constexpr uint32_t kOpen = 1;       // in the open list (else closed)
    static constexpr uint32_t kHasParent = 2;  // every node but the start
    // The f of the run the node is in is kept beside the table (else it is the node's own f).
    static constexpr uint32_t kRunApart = 4;

    // Bits 0-15 the search the slot belongs to. Bits 16-23 the state: the flags above, then two bits each
    // for the step from the parent (dx + 1 and dy + 1, each of -1, 0, 1). Bits 24-31 the moves: when search
    // and map coordinates agree, bits 0-3 the moves of its table that generated a neighbour (its children,
    // in order) and bits 4-5 the table; otherwise the number of neighbours generated, the first that many
    // moves that could be stepped (found again from the map when costs are pushed on). One word, so that
    // writing it tells the compiler nothing else changed (a byte store might have).
    uint32_t tag = 0;
    int32_t g = 0;

    uint32_t Stamp() const { return tag & 0xFFFFu; }
    uint32_t Moves() const { return tag >> 24; }
    bool IsOpen() const { return (tag & kOpen << 16) != 0; }
    bool HasParent() const { return (tag & kHasParent << 16) != 0; }
    bool RunApart() const { return (tag & kRunApart << 16) != 0; }
    // The step from the parent as four bits: dx + 1, then dy + 1 two bits up.
    uint32_t StepBits() const { return (tag >> 20) & 15u; }
    int32_t FromX() const { return static_cast<int32_t>((tag >> 20) & 3) - 1; }
    int32_t FromY() const { return static_cast<int32_t>((tag >> 22) & 3) - 1; }
    void SetFrom(int32_t dx, int32_t dy) {
        tag = (tag & 0xFF0FFFFFu) | kHasParent << 16 | static_cast<uint32_t>(dx + 1) << 20 |
              static_cast<uint32_t>(dy + 1) << 22;
    }
    void SetFlags(uint32_t flags) { tag |= flags << 16; }
    void ClearFlags(uint32_t flags) { tag &= ~(flags << 16); }
    void SetMoves(uint32_t moves) { tag = (tag & 0x00FFFFFFu) | moves << 24; }
    // A slot made the current search's node: the stamp, the state and no moves.
    void Claim(uint32_t stamp, uint32_t state) { tag = stamp | state << 16; }
};

// What the searches run on, until the next Setup.
struct PathSettings {
    const uint8_t* map = nullptr;  // width * height bytes row by row, not owned; none fails every search
    PathMode mode = PathMode::kFourWay;
    int32_t width = 0, height = 0;
    // Search first with the start at the middle of the map and coordinates wrapping around its edges, and
    // without when that fails.
    bool recentre = false;
    int32_t blockedValue = 0;  // the byte of a cell that cannot be entered
    int32_t step = 1;          // cells a move spans; below 1 counts as 1
};

class PathFinder {
public:
    PathFinder();
    virtual ~PathFinder();
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // The finder every user goes through: the first one constructed.
    static PathFinder* Instance() { return s_instance; }

    // Stores the configuration. Returns 0.
    int32_t Setup(const PathSettings& settings);
    // 1 when a path was found; `out` (when given) then holds every cell from start to goal inclusive in
    // map coordinates. 0 leaves `out` untouched.
    int32_t FindPath(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
                     std::vector<GridPoint>* out);
    // 1 and the result node set, or 0.
    int32_t Search(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY);
    // Adds the node's neighbours by the connectivity mode. A finder of this class itself expands within its
    // search loop when search and map coordinates agree; a derived finder is always called here.
    virtual void Expand(PathNode* node);

    int32_t CellCost(int32_t x, int32_t y) const;
    int32_t IsOpenCell(int32_t x, int32_t y) const;
    int32_t CanStep(int32_t x, int32_t y, int32_t dx, int32_t dy) const;
    int32_t WrapX(int32_t value) const;
    int32_t WrapY(int32_t value) const;
    int32_t CellIndex(int32_t x, int32_t y) const;
    // 1 when every cell on the straight line between the two cells is open.
    int32_t LineWalk(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    // Forgets the last search's nodes.
    void ClearLists();
    PathNode* GetResultNode() const { return result_; }
    // First node of the open list (best first), and the whole list front to back.
    PathNode* GetOpenList() const;
    std::vector<const PathNode*> OpenList() const;
    // A node's cell in search coordinates.
    GridPoint CellOf(const PathNode* node) const;
    // A node's f: its g and its estimate.
    int32_t FOf(const PathNode* node) const;
    // Nodes made by the last search (for the benchmarks).
    size_t GetNodeCount() const { return nodeCount_; }
    // Forgets the remembered failure (the benchmarks time the search itself).
    void ForgetFailure() { failure_.valid = false; }

protected:
    // The tests set the record bound of a finder of this class itself, whose loop expands in place.
    friend class PathFinderTestAccess;
    void AddNeighbour(PathNode* node, int32_t x, int32_t y, int32_t dx, int32_t dy);
    void InsertOpen(PathNode* node);
    PathNode* PopBest();
    // PopBest when the set holds no run: the lowest run of the ordered map, if any.
    PathNode* PopHighRun();
    // The node of a cell, or null.
    PathNode* FindNode(int32_t cellIndex);
    void PropagateCost(PathNode* node);
    // Sets the largest f the record set holds (plus one) from the next search on; runs of a higher f are
    // found in the ordered map. Tests lower it to reach the map on small maps.
    void SetRecordBound(uint32_t bound);
    // Whether the goal's part of the map is filled during long searches (tests turn it off to compare node
    // counts with a search that runs until it has no nodes left).
    void SetGoalFill(bool on) { goalFillOn_ = on; }

private:
    struct Move {
        int32_t dx, dy;
    };
    // A neighbour reached from a node: its cell in search coordinates, its map index, its cost so far and
    // the move that reaches it.
    struct Step {
        int32_t x, y, index, g, dx, dy;
    };
    // The moves of one table when search and map coordinates agree: map index offsets, and which of them
    // stay on the map from a cell on each combination of edges (bits: 1 left column, 2 right column,
    // 4 top row, 8 bottom row).
    struct PlainMoves {
        int32_t offset[4];
        int8_t dx[4], dy[4];
        uint8_t inside[16];
    };
    enum class Outcome { kFound, kClosedEnd, kExhausted, kOutOfTime };

    Outcome RunSearch(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY);
    // The search loop from the start node on: expanding in place (search and map coordinates agree, and no
    // derived class looks at the expansions), or through Expand. `kFourWay`: expanding in place in four-way
    // mode, whose every row has the same moves, on a map whose rows are found by the row magic.
    template <bool kInPlace, bool kFourWay>
    Outcome Expansions();
    // Clears the lists and makes room for the search; false when start or goal is closed.
    bool PrepareSearch(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY);
    void PreparePlainMoves();
    // The moves of the connectivity mode from a row, in the order they are tried.
    const Move* MovesFrom(int32_t y) const;
    // The table of a row: 0 four-way, 1 and 2 the staggered tables (left and right).
    uint32_t PlainTableOf(int32_t y) const {
        // Remainder of y / 2 with the sign of y: non-zero counts as odd.
        const bool odd = y % 2 != 0;
        if (mode_ == PathMode::kStaggered) return odd ? 2 : 1;
        if (mode_ == PathMode::kStaggeredMirror) return odd ? 1 : 2;
        return 0;
    }
    // The head of a run of the record set: its f and slot (f UINT32_MAX for none).
    struct RunHead {
        uint32_t f = UINT32_MAX;
        int32_t index = -1;
    };
    // What an expansion reads of the finder that stays the same for a whole search: held in the search
    // loop's locals, it is not read again after each write to a node (which, for all the compiler knows, may
    // have changed a member).
    struct SearchConstants {
        PathNode* nodes;
        const uint8_t* map;
        int32_t blocked;
        uint32_t stamp;
        int32_t width;
        uint32_t innerWidth, innerHeight;  // of the cells away from the map's edges
        uint64_t rowMagic;
    };
    SearchConstants Constants() const {
        return SearchConstants{.nodes = nodes_,
                               .map = map_,
                               .blocked = blockedValue_,
                               .stamp = stamp_,
                               .width = width_,
                               .innerWidth = static_cast<uint32_t>(width_ - 2),
                               .innerHeight = static_cast<uint32_t>(height_ - 2),
                               .rowMagic = rowMagic_};
    }
    // Expansion when search and map coordinates agree (of the node at `here`), and otherwise. A new node
    // of f no higher than `ahead`'s takes its place (the newest of equal f: it went in front).
    template <bool kFourWay>
    [[gnu::always_inline]] void ExpandPlain(int32_t here, RunHead& ahead, const SearchConstants& c);
    // PopBest for the in-place loop, by slot (-1 for none). While the runs moved only by new nodes since the
    // last pop, the best node is `ahead`: the best once that pop was done, lowered by the new nodes since.
    // When that pop could not tell it at once, the runs count as moved. Sets `ahead` for the next pop.
    int32_t PopBestInPlace(RunHead& ahead);
    void ExpandWrapped(PathNode* node);
    // Adds the neighbour reached from the node (its g already worked out).
    void Link(PathNode* node, const Step& to);
    // The neighbour's node exists and is reached for less, at g by the step (dx, dy): it takes the lower
    // cost and pushes it on. `h` is the neighbour's estimate; `plain`: search and map coordinates agree.
    // `kFourWay`: a search of the four-way loop.
    template <bool kFourWay>
    void Relink(PathNode* other, int32_t g, int32_t dx, int32_t dy, int32_t h, bool plain);
    // Puts an open node whose run is its own f (at `index`, its slot) in the runs.
    void AddToRuns(PathNode* node, int32_t index, int32_t f);
    // Makes the slot the node of a neighbour and puts it in the open list. Returns its f.
    int32_t OpenFresh(PathNode* fresh, const Step& to);
    // The map index of the node's parent, or -1.
    int32_t ParentOf(const PathNode* node) const;
    // The f of the run an open node is in; setting it; keeping it where it is while the node's f changes.
    int32_t RunOf(const PathNode* node) const;
    void SetRunOf(PathNode* node, int32_t run, int32_t f);  // f: the node's
    // Pinning needs the f the node had before its cost fell.
    void PinRun(PathNode* node, int32_t f);
    // Pushes the lower cost of the node at `index` on to its children, and theirs, when search and map
    // coordinates agree.
    class CellStack;
    void PropagatePlain(int32_t index);
    // PropagatePlain once some child of the node falls.
    // Whether a child of the node falls (its g is above the node's g + 1): only then is a push set up.
    // `kFourWay`: a search of the four-way loop, where a node mostly has all four moves as children.
    template <bool kFourWay>
    bool AnyChildFalls(const PathNode* from) const;
    template <bool kFourWay>
    void PropagatePlainFalling(int32_t index);
    // The move that goes straight on from the node's parent (four-way mode), else kNoMove.
    static constexpr int32_t kNoMove = 99;
    int32_t StraightX(const PathNode* node) const;
    int32_t StraightY(const PathNode* node) const;
    // (1 + byte)^2, a byte above 99 counting as 0.
    static int32_t ByteCost(int32_t byte) {
        if (byte > 99) byte = 0;
        return (byte + 1) * (byte + 1);
    }
    PathNode* NewNode(int32_t cellIndex);
    PathNode* At(int32_t index) const { return index < 0 ? nullptr : nodes_ + index; }
    // The next node in the node's run of the open list, a map index (-1 for none).
    int32_t& NextOf(const PathNode* node) const { return next_[node - nodes_]; }
    int32_t IndexOf(const PathNode* node) const { return static_cast<int32_t>(node - nodes_); }
    // The squared straight-line distance from the cell to the goal.
    int32_t Estimate(int32_t x, int32_t y) const {
        const int32_t dx = goalX_ - x;
        const int32_t dy = goalY_ - y;
        return dx * dx + dy * dy;
    }
    void FillPath(std::vector<GridPoint>* out) const;
    // The node's g has fallen, and its f with it from `old` to `f`: an open node keeps the runs right.
    void SetF(PathNode* node, int32_t old, int32_t f);
    void SetOpenF(PathNode* node, int32_t old, int32_t f);
    // The node's estimate (f - g).
    int32_t EstimateOf(const PathNode* node) const;
    // An open node's f rose in place: it heads a run of its own, which takes in the runs it now shadows.
    // `record`: it headed its run before.
    void RaiseOpenF(PathNode* node, int32_t old, bool record);
    // Splits the chain from `node` (the rest of one old run, nothing in front of it in the chain) into runs
    // again, given the largest f in front of it, appending to `tail` (the last node of the run in front,
    // or null) while a node is not above it. Stops at a node of f `settled` (the old run's own f): it heads
    // the rest as before.
    void Resplit(PathNode* node, PathNode* tail, int64_t frontMax, int32_t settled);
    // The runs by f: the head of the run of f, or null; adding and removing a run; the next run above f.
    PathNode* RunAt(int32_t f) const;
    void SetRun(int32_t f, PathNode* head);
    void DropRun(int32_t f);
    int64_t RunAbove(int32_t f) const;
    // The lowest f of a run, and the highest below f; -1 when there is none.
    int64_t FirstRun() const;
    int64_t RunBelow(int32_t f) const;
    // The moves of a table that stay on the map from the cell (x, y).
    uint32_t InsideMoves(const PlainMoves& moves, int32_t x, int32_t y) const {
        if (static_cast<uint32_t>(x - 1) < static_cast<uint32_t>(width_ - 2) &&
            static_cast<uint32_t>(y - 1) < static_cast<uint32_t>(height_ - 2))
            return 15;
        const uint32_t edges = static_cast<uint32_t>(x == 0) | static_cast<uint32_t>(x == width_ - 1) << 1 |
                               static_cast<uint32_t>(y == 0) << 2 |
                               static_cast<uint32_t>(y == height_ - 1) << 3;
        return moves.inside[edges];
    }
    // The row of a map index when search and map coordinates agree.
    int32_t RowOf(int32_t index) const {
        return rowMagic_ != 0 ? static_cast<int32_t>((static_cast<uint64_t>(index) * rowMagic_) >> 32)
                              : index / width_;
    }
    // Fills up to kGoalFillStep more cells of the goal's part of the map (starting the fill the first time);
    // true when the part is whole and the start is not in it.
    bool GoalWalledOff();
    bool SameAsFailure(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) const;
    void RememberFailure(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY);

    static PathFinder* s_instance;

    PathMode mode_ = PathMode::kFourWay;
    int32_t width_ = 0, height_ = 0;
    bool recentre_ = false;
    int32_t blockedValue_ = 0;
    int32_t step_ = 1;
    const uint8_t* map_ = nullptr;
    int32_t offsetX_ = 0, offsetY_ = 0;
    int32_t startX_ = 0, startY_ = 0;
    int32_t goalX_ = 0, goalY_ = 0;
    int32_t goalIndex_ = 0;
    int32_t startIndex_ = 0;
    PathNode* result_ = nullptr;
    std::vector<int32_t> stack_;       // the cells whose children are still to be looked at (wrapped search)
    std::vector<int32_t> plainStack_;  // the room of the same stack when search and map coordinates agree

    // One node slot per map cell (as many as the largest map so far); a slot belongs to the current search
    // when its stamp matches. The neighbours of a cell lie a row apart at most, so a search touches a narrow
    // band of slots. The block holds one more slot in front of the table, at index -1, which is never a
    // node: a pop reads the slot of the node behind (-1 when its run ends) with no test.
    std::unique_ptr<PathNode[]> slotBlock_;
    PathNode* nodes_ = nullptr;
    std::unique_ptr<int32_t[]> next_;  // by slot: the node behind in the same run of the open list
    // By slot, when search and map coordinates differ: the node's estimate, from the cell as it was reached
    // (a step over the map's edge is not wrapped for it).
    std::unique_ptr<int32_t[]> estimate_;
    std::unique_ptr<int32_t[]> runApart_;  // by slot: the f of a node's run where it is kept apart
    size_t nodeSlots_ = 0;
    uint32_t stamp_ = 0;
    size_t nodeCount_ = 0;

    // The runs of the open list by their record's f: below the bound in the set, with the head's slot at
    // runAt_[f] (-1 where the set does not hold f), at or above it in the ordered map. Made at the first
    // search.
    uint32_t recordBound_;
    SuccessorSet records_;
    std::unique_ptr<int32_t[]> runAt_;
    std::map<int32_t, int32_t> highRuns_;
    uint32_t lowestRun_ = 0;  // no run of the set lies below it
    // An open node's f changed in place since the last pop, or that pop could not tell the next best node.
    bool runsMoved_ = false;
    bool plain_ = false;  // step 1 without recentring: search and map coordinates agree
    PlainMoves plainMoves_[3] = {};
    uint32_t plainTableOfParity_[2] = {};  // the table of even and odd rows
    // Ceiling of 2^32 / width: the row of a map index is its product with this, over 2^32, while the map
    // holds at most 2^32 / width cells; else 0.
    uint64_t rowMagic_ = 0;

    // The fill of the goal's part of the map: off (turned off, or it met the start), waiting to start, or
    // under way with the cells still to be looked at from and a bit a cell for the cells it reached.
    enum class GoalFill : uint8_t { kOff, kWaiting, kFilling };
    bool goalFillOn_ = true;
    GoalFill goalFill_ = GoalFill::kOff;
    std::vector<int32_t> fillStack_;
    std::vector<uint64_t> fillSeen_;

    struct Failure {
        bool valid = false;
        PathSettings settings;
        int32_t startX = 0, startY = 0, goalX = 0, goalY = 0;
        std::vector<uint8_t> bytes;
    } failure_;
};

// The process-wide finder.
extern PathFinder g_pathFinder;
