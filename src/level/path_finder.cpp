/*
 * Runs grid path requests over a byte map and holds the cell helpers the search loops use.
 * FindPath first checks a remembered failure, moves the goal onto the start's step lattice, calls
 * RunSearch, and retries once without recentring when recentring is on. Only an exhausted search
 * is remembered, with a copy of the map. PrepareSearch clears the last search, wraps and
 * optionally recentres the coordinates, grows the per-cell slot arrays and the record set, and
 * builds the move tables when search and map coordinates agree. CellIndex turns search coordinates
 * into map indices by adding the offsets back, and CellOf undoes it.
 */
#include "level/path_finder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

const uint32_t g_pathTimeBudgetMs = 10;

// Constant-initialized, so it is null before any constructor runs, including that of g_pathFinder.
PathFinder* PathFinder::s_instance = nullptr;
PathFinder g_pathFinder;

namespace {

// The f values the record set can hold at most; a search whose costs run higher finds its runs in the
// ordered map instead.
constexpr uint32_t kRecordBound = 1u << 21;
// The record set of a search is made for costs up to this much a cell on average.
constexpr uint64_t kRecordRoomCost = 16;

// The admitted moves of each mode in the order they are tried (dx from 1 down to -1, then dy likewise).
constexpr int32_t kMovesPerCell = 4;
struct MoveTable {
    int32_t dx, dy;
};
constexpr MoveTable kFourWayMoves[kMovesPerCell] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};
// The expansion and the pushing on of costs spell the four-way moves out in this order.
static_assert(kFourWayMoves[0].dx == 1 && kFourWayMoves[0].dy == 0 && kFourWayMoves[1].dx == 0 &&
              kFourWayMoves[1].dy == 1 && kFourWayMoves[2].dx == 0 && kFourWayMoves[2].dy == -1 &&
              kFourWayMoves[3].dx == -1 && kFourWayMoves[3].dy == 0);
// Staggered rows: dx in {-1, 0} on one parity, {0, +1} on the other.
constexpr MoveTable kStaggerLeftMoves[kMovesPerCell] = {{0, 1}, {0, -1}, {-1, 1}, {-1, -1}};
// The mirror of kStaggerLeftMoves: each dx moved one to the right.
constexpr MoveTable kStaggerRightMoves[kMovesPerCell] = {{1, 1}, {1, -1}, {0, 1}, {0, -1}};
// In the order of the plain tables.
constexpr const MoveTable* kTables[3] = {kFourWayMoves, kStaggerLeftMoves, kStaggerRightMoves};

}  // namespace

// Only the first finder constructed becomes the instance; later ones leave it alone.
PathFinder::PathFinder() : recordBound_(kRecordBound) {
    if (!s_instance) s_instance = this;
}

void PathFinder::SetRecordBound(uint32_t bound) {
    // Must come before the set is dropped: ClearLists walks records_ and runAt_ to empty them.
    ClearLists();
    recordBound_ = bound;
    // An empty set and no runAt_ make the next PrepareSearch size both again for the new bound.
    records_ = SuccessorSet();
    runAt_.reset();
}

PathFinder::~PathFinder() {
    ClearLists();
    // Only clears the instance if this finder is it.
    if (s_instance == this) s_instance = nullptr;
}

int32_t PathFinder::Setup(const PathSettings& settings) {
    map_ = settings.map;
    mode_ = settings.mode;
    width_ = settings.width;
    height_ = settings.height;
    recentre_ = settings.recentre;
    blockedValue_ = settings.blockedValue;
    // A step of 0 or -3 becomes 1.
    step_ = settings.step < 1 ? 1 : settings.step;
    return 0;
}

int32_t PathFinder::FindPath(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
                             std::vector<GridPoint>* out) {
    // Clearing the lists leaves GetResultNode null for the caller.
    if (SameAsFailure(startX, startY, goalX, goalY)) {
        ClearLists();
        return 0;
    }
    // The goal moves onto the start's step lattice.
    const int32_t gx = (goalX / step_) * step_ + (startX - (startX / step_) * step_);
    const int32_t gy = (goalY / step_) * step_ + (startY - (startY / step_) * step_);
    Outcome outcome = RunSearch(startX, startY, gx, gy);
    if (outcome == Outcome::kFound) {
        FillPath(out);
        return 1;
    }
    if (recentre_) {
        // The recentred outcome is kept so that a timed-out recentred search followed by an
        // exhausted plain one is not remembered as a failure.
        const Outcome centred = outcome;
        recentre_ = false;
        outcome = RunSearch(startX, startY, gx, gy);
        if (outcome == Outcome::kFound) FillPath(out);
        // Restored so the settings match Setup's again, and the remembered failure records
        // recentring as on.
        recentre_ = true;
        if (centred != Outcome::kExhausted && outcome == Outcome::kExhausted) outcome = centred;
    }
    if (outcome == Outcome::kFound) return 1;
    // The unmoved goal is remembered, since SameAsFailure is asked with the caller's arguments. A
    // time-out is not remembered, so the next request searches again.
    if (outcome == Outcome::kExhausted) RememberFailure(startX, startY, goalX, goalY);
    return 0;
}

bool PathFinder::SameAsFailure(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) const {
    const Failure& f = failure_;
    const PathSettings& s = f.settings;
    if (!f.valid || s.map != map_ || !map_ || s.mode != mode_ || s.width != width_ || s.height != height_ ||
        s.recentre != recentre_ || s.blockedValue != blockedValue_ || s.step != step_ || f.startX != startX ||
        f.startY != startY || f.goalX != goalX || f.goalY != goalY)
        return false;
    // With width and height equal, the saved bytes cover exactly the cells of the current map.
    return std::equal(f.bytes.begin(), f.bytes.end(), map_);
}

void PathFinder::RememberFailure(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) {
    Failure& f = failure_;
    f.valid = true;
    f.settings = PathSettings{.map = map_,
                              .mode = mode_,
                              .width = width_,
                              .height = height_,
                              .recentre = recentre_,
                              .blockedValue = blockedValue_,
                              .step = step_};
    f.startX = startX;
    f.startY = startY;
    f.goalX = goalX;
    f.goalY = goalY;
    // A snapshot, so a map changed in place since the failure no longer matches.
    f.bytes.assign(map_, map_ + static_cast<size_t>(width_) * static_cast<size_t>(height_));
}

void PathFinder::FillPath(std::vector<GridPoint>* out) const {
    if (!out) return;
    out->clear();
    // A slot's index is its cell's place in the map.
    for (const PathNode* node = result_; node; node = At(ParentOf(node))) {
        const int32_t index = IndexOf(node);
        out->push_back(GridPoint{index % width_, index / width_});
    }
    std::reverse(out->begin(), out->end());
}

GridPoint PathFinder::CellOf(const PathNode* node) const {
    const int32_t index = IndexOf(node);
    // The inverse of CellIndex: subtracting the offsets gives search coordinates.
    return GridPoint{WrapX(index % width_ - offsetX_), WrapY(index / width_ - offsetY_)};
}

int32_t PathFinder::Search(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) {
    return RunSearch(startX, startY, goalX, goalY) == Outcome::kFound ? 1 : 0;
}

bool PathFinder::PrepareSearch(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) {
    ClearLists();
    offsetX_ = 0;
    offsetY_ = 0;
    startX_ = WrapX(startX);
    startY_ = WrapY(startY);
    goalX_ = WrapX(goalX);
    goalY_ = WrapY(goalY);
    // Checked in map coordinates before recentring: a cell off the map or holding blockedValue_
    // fails at once.
    if (!IsOpenCell(startX_, startY_) || !IsOpenCell(goalX_, goalY_)) return false;
    if (recentre_) {
        // With width 100 and start x 10, the offset is -40 and the start becomes 50. A goal at 95
        // becomes WrapX(135) = 35, and CellIndex maps 35 back to WrapX(-5) = 95.
        offsetX_ = startX_ - width_ / 2;
        offsetY_ = startY_ - height_ / 2;
        startX_ = WrapX(startX_ - offsetX_);
        startY_ = WrapY(startY_ - offsetY_);
        goalX_ = WrapX(goalX_ - offsetX_);
        goalY_ = WrapY(goalY_ - offsetY_);
    }
    goalIndex_ = CellIndex(goalX_, goalY_);
    startIndex_ = CellIndex(startX_, startY_);

    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // The arrays only grow. ClearLists has already left stamp_ at 1 or above, so new slots (stamp
    // 0) belong to no search. The extra slot is index -1.
    if (nodeSlots_ < cells) {
        slotBlock_.reset();
        next_.reset();
        estimate_.reset();
        runApart_.reset();
        slotBlock_.reset(new PathNode[cells + 1]);
        nodes_ = slotBlock_.get() + 1;
        next_.reset(new int32_t[cells]);
        estimate_.reset(new int32_t[cells]);
        runApart_.reset(new int32_t[cells]);
        nodeSlots_ = cells;
    }
    // Room for every f of a search whose moves cost up to kRecordRoomCost a cell; dearer maps may pass it.
    const uint64_t room = static_cast<uint64_t>(width_ - 1) * static_cast<uint64_t>(width_ - 1) +
                          static_cast<uint64_t>(height_ - 1) * static_cast<uint64_t>(height_ - 1) +
                          cells * static_cast<uint64_t>(step_) * kRecordRoomCost + 1;
    // With width and height 10 and step 1, room is 81 + 81 + 1600 + 1 = 1763, below the default
    // bound of 2^21.
    const uint32_t bound = static_cast<uint32_t>(std::min<uint64_t>(recordBound_, room));
    // The set only grows. Every runAt_ entry starts at -1 because the set holds no f yet.
    if (records_.Bound() < bound) {
        records_.Reset(bound);
        // No runs: a new node takes the entry of its f as the run behind it.
        runAt_.reset(new int32_t[records_.Bound()]);
        std::fill_n(runAt_.get(), records_.Bound(), -1);
        lowestRun_ = UINT32_MAX;
    }
    plain_ = step_ == 1 && offsetX_ == 0 && offsetY_ == 0;
    if (plain_) PreparePlainMoves();
    return true;
}

void PathFinder::PreparePlainMoves() {
    const uint64_t width = static_cast<uint64_t>(width_);
    const uint64_t cells = width * static_cast<uint64_t>(height_);
    // With width 10 (100 cells), the magic is ceil(2^32 / 10) = 429496730, and index 57 gives (57
    // * magic) >> 32 = 5. On maps too large for that, 0 makes RowOf divide.
    rowMagic_ = cells * width <= (uint64_t{1} << 32) ? ((uint64_t{1} << 32) + width - 1) / width : 0;
    plainTableOfParity_[0] = PlainTableOf(0);
    plainTableOfParity_[1] = PlainTableOf(1);
    for (size_t t = 0; t < 3; ++t) {
        PlainMoves& moves = plainMoves_[t];
        for (int32_t m = 0; m < kMovesPerCell; ++m) {
            const MoveTable move = kTables[t][m];
            // With width 10, the move (-1, 1) is index offset 9.
            moves.offset[m] = move.dy * width_ + move.dx;
            moves.dx[m] = static_cast<int8_t>(move.dx);
            moves.dy[m] = static_cast<int8_t>(move.dy);
        }
        // For each of the 16 edge combinations, bit m is set when move m stays on the map. For
        // example, four-way on the left column (edges 1) drops move 3, (-1, 0), and gives 7.
        for (uint32_t edges = 0; edges < 16; ++edges) {
            uint8_t inside = 0;
            for (int32_t m = 0; m < kMovesPerCell; ++m) {
                const MoveTable move = kTables[t][m];
                const bool out = (move.dx < 0 && (edges & 1)) || (move.dx > 0 && (edges & 2)) ||
                                 (move.dy < 0 && (edges & 4)) || (move.dy > 0 && (edges & 8));
                if (!out) inside = static_cast<uint8_t>(inside | 1u << m);
            }
            moves.inside[edges] = inside;
        }
    }
}

const PathFinder::Move* PathFinder::MovesFrom(int32_t y) const {
    static_assert(sizeof(Move) == sizeof(MoveTable));
    // Move and MoveTable share a layout of two int32_t, which the static_assert checks by size.
    return reinterpret_cast<const Move*>(kTables[PlainTableOf(y)]);
}

void PathFinder::ExpandWrapped(PathNode* node) {
    const GridPoint at = CellOf(node);
    const Move* moves = MovesFrom(at.y);
    // Works in search coordinates. CanStep checks every cell the move spans, not only the cell it
    // lands on.
    for (int32_t m = 0; m < kMovesPerCell; ++m)
        if (CanStep(at.x, at.y, moves[m].dx, moves[m].dy))
            AddNeighbour(node, at.x, at.y, moves[m].dx, moves[m].dy);
}

void PathFinder::AddNeighbour(PathNode* node, int32_t x, int32_t y, int32_t dx, int32_t dy) {
    int32_t g = node->g;
    // The sum covers each spanned cell: a step-2 move over bytes 0 and 2 adds 1 + 9 = 10.
    for (int32_t k = 1; k <= step_; ++k) g += CellCost(x + k * dx, y + k * dy);
    // In staggered modes StraightX is kNoMove, which no dx of -1..1 equals, so no move there is
    // free.
    if (dx == StraightX(node) && dy == StraightY(node)) g = node->g;  // going straight on is free
    const int32_t tx = x + step_ * dx;
    const int32_t ty = y + step_ * dy;
    Link(node, Step{.x = tx, .y = ty, .index = CellIndex(tx, ty), .g = g, .dx = dx, .dy = dy});
}

int32_t PathFinder::StraightX(const PathNode* node) const {
    // Staggered rows change their move table from row to row, so no move counts as going straight
    // on.
    if (!node->HasParent() || mode_ == PathMode::kStaggered || mode_ == PathMode::kStaggeredMirror)
        return kNoMove;
    if (plain_) return node->FromX();
    return CellOf(node).x - CellOf(At(ParentOf(node))).x;
}

int32_t PathFinder::StraightY(const PathNode* node) const {
    if (!node->HasParent()) return kNoMove;
    if (plain_) return node->FromY();
    return CellOf(node).y - CellOf(At(ParentOf(node))).y;
}

int32_t PathFinder::ParentOf(const PathNode* node) const {
    if (!node->HasParent()) return -1;
    // The index minus the offset of the step that reached the node: with width 10, index 57
    // reached by (1, 0) has its parent at 56.
    if (plain_) return IndexOf(node) - (node->FromY() * width_ + node->FromX());
    // One step back in search coordinates, wrapped like the step forward.
    const GridPoint at = CellOf(node);
    // Steps back step_ cells; CellIndex wraps it the same way the forward step was wrapped.
    return CellIndex(at.x - step_ * node->FromX(), at.y - step_ * node->FromY());
}

PathNode* PathFinder::FindNode(int32_t cellIndex) {
    const size_t i = static_cast<size_t>(cellIndex);
    // A slot whose stamp is from an earlier search counts as having no node.
    if (cellIndex < 0 || i >= nodeSlots_ || nodes_[i].Stamp() != stamp_) return nullptr;
    return &nodes_[i];
}

int32_t PathFinder::CellCost(int32_t x, int32_t y) const {
    // Without a map every cell costs 1.
    if (!map_) return 1;
    return ByteCost(map_[CellIndex(x, y)]);
}

int32_t PathFinder::IsOpenCell(int32_t x, int32_t y) const {
    // Bounds are in search coordinates; the map byte is read through CellIndex, which applies the
    // offsets.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (map_ && map_[CellIndex(x, y)] == blockedValue_) return 0;
    return 1;
}

int32_t PathFinder::CanStep(int32_t x, int32_t y, int32_t dx, int32_t dy) const {
    for (int32_t k = 1; k <= step_; ++k)
        if (!IsOpenCell(x + k * dx, y + k * dy)) return 0;
    return 1;
}

int32_t PathFinder::WrapX(int32_t value) const {
    // A width of 0 or less leaves the value as it is. Each loop steps one width at a time.
    if (width_ <= 0) return value;
    while (value >= width_) value -= width_;
    while (value < 0) value += width_;
    return value;
}

int32_t PathFinder::WrapY(int32_t value) const {
    if (height_ <= 0) return value;
    while (value >= height_) value -= height_;
    while (value < 0) value += height_;
    return value;
}

int32_t PathFinder::CellIndex(int32_t x, int32_t y) const {
    return WrapY(y + offsetY_) * width_ + WrapX(x + offsetX_);
}

// Walks the longer axis one cell at a time, from the lower end. The other coordinate is truncated
// toward zero: from (0, 0) to (2, 4) it visits x = 0, 0, 1, 1, 2 for y = 0..4.
int32_t PathFinder::LineWalk(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    const int32_t ax = std::abs(x1 - x2);
    const int32_t ay = std::abs(y1 - y2);
    if (ax == 0 && ay == 0) return IsOpenCell(x1, y1);
    if (ax < ay) {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const float slope = static_cast<float>(x2 - x1) / static_cast<float>(y2 - y1);
        for (int32_t y = y1; y <= y2; ++y)
            if (!IsOpenCell(x1 + static_cast<int32_t>(static_cast<float>(y - y1) * slope), y)) return 0;
        return 1;
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const float slope = static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1);
    for (int32_t x = x1; x <= x2; ++x)
        if (!IsOpenCell(x, y1 + static_cast<int32_t>(static_cast<float>(x - x1) * slope))) return 0;
    return 1;
}

void PathFinder::ClearLists() {
    // Visits only the f values the set holds, starting from lowestRun_, and resets their runAt_
    // entries, so the cost grows with the number of runs, not with the bound.
    if (records_.Bound() != 0) {
        for (int64_t f = records_.Successor(lowestRun_); f >= 0;
             f = records_.Successor(static_cast<uint32_t>(f))) {
            records_.Erase(static_cast<uint32_t>(f));
            runAt_[f] = -1;
        }
        lowestRun_ = UINT32_MAX;
    }
    highRuns_.clear();
    result_ = nullptr;
    stack_.clear();
    nodeCount_ = 0;
    // A slot holds the low 16 bits of the search's number: they start again after a clean sweep.
    if (++stamp_ > 0xFFFF) {
        for (size_t i = 0; i < nodeSlots_; ++i) nodes_[i].tag &= 0xFFFF0000u;
        stamp_ = 1;
    }
}
