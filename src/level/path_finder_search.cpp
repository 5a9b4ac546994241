// The search loop and what every expansion runs through: the expansion, costs pushed on, adds and pops.
#include <bit>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "level/path_finder.h"
#include "platform/os.h"

namespace {

constexpr int32_t kMovesPerCell = 4;
// The four-way moves in the order they are tried.
struct FourWayMove {
    int32_t dx, dy;
};
constexpr FourWayMove kFourWayMoves[kMovesPerCell] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};

// The cost of entering a cell by its byte: (1 + byte)^2, a byte above 99 counting as 0.
struct ByteCosts {
    int32_t cost[256];
    constexpr ByteCosts() : cost() {
        for (int32_t b = 0; b < 256; ++b) cost[b] = (b > 99 ? 1 : (b + 1) * (b + 1));
    }
    int32_t operator[](uint8_t byte) const { return cost[byte]; }
};
constexpr ByteCosts kByteCost;

// The bits of a step in a node: dx + 1, then dy + 1 two bits up. The start has no parent and its bits are
// 0: (-1, -1), no four-way move.
constexpr uint32_t StepBitsOf(int32_t dx, int32_t dy) {
    return static_cast<uint32_t>(dx + 1) | static_cast<uint32_t>(dy + 1) << 2;
}

}  // namespace

PathFinder::Outcome PathFinder::RunSearch(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) {
    if (!map_ || !PrepareSearch(startX, startY, goalX, goalY)) return Outcome::kClosedEnd;

    PathNode* start = NewNode(CellIndex(startX_, startY_));
    if (!plain_) estimate_[IndexOf(start)] = Estimate(startX_, startY_);
    InsertOpen(start);
    // A finder of this very class expands in place; a derived one may look at every expansion.
    if (plain_ && typeid(*this) == typeid(PathFinder)) {
        goalFill_ = goalFillOn_ ? GoalFill::kWaiting : GoalFill::kOff;
        return mode_ == PathMode::kFourWay && rowMagic_ != 0 ? Expansions<true, true>()
                                                             : Expansions<true, false>();
    }
    return Expansions<false, false>();
}

template <bool kInPlace, bool kFourWay>
PathFinder::Outcome PathFinder::Expansions() {
    // The clock is read after the first expansion and after every kPathClockInterval more.
    const uint32_t t0 = GetTickCount();
    uint32_t untilClock = 1;
    bool pastFirstRead = false;
    RunHead ahead;
    runsMoved_ = true;  // nothing is known ahead of the first pop
    const SearchConstants constants = Constants();
    for (;;) {
        int32_t here;
        if constexpr (kInPlace) {
            here = PopBestInPlace(ahead);
            if (here < 0) return Outcome::kExhausted;
        } else {
            PathNode* node = PopBest();
            if (!node) return Outcome::kExhausted;
            here = IndexOf(node);
        }
        if (here == goalIndex_) {
            result_ = nodes_ + here;
            return Outcome::kFound;
        }
        if constexpr (kInPlace)
            ExpandPlain<kFourWay>(here, ahead, constants);
        else
            Expand(nodes_ + here);
        if (--untilClock == 0) {
            untilClock = kPathClockInterval;
            if (GetTickCount() - t0 > g_pathTimeBudgetMs) return Outcome::kOutOfTime;
            // The first read comes after one expansion; from the next on, a long search fills more of the
            // goal's part at each.
            if constexpr (kInPlace) {
                if (pastFirstRead && goalFill_ != GoalFill::kOff && GoalWalledOff())
                    return Outcome::kExhausted;
                pastFirstRead = true;
            }
        }
    }
}

void PathFinder::Expand(PathNode* node) {
    RunHead ahead;
    if (plain_)
        ExpandPlain<false>(IndexOf(node), ahead, Constants());
    else
        ExpandWrapped(node);
}

template <bool kFourWay>
[[gnu::always_inline]] inline void PathFinder::ExpandPlain(int32_t here, RunHead& ahead,
                                                           const SearchConstants& c) {
    PathNode* const nodes = c.nodes;
    PathNode* const node = nodes + here;
    const uint8_t* const map = c.map;
    const int32_t blocked = c.blocked;
    const uint32_t stamp = c.stamp;
    const int32_t y =
        kFourWay ? static_cast<int32_t>((static_cast<uint64_t>(here) * c.rowMagic) >> 32) : RowOf(here);
    const int32_t x = here - y * c.width;
    const uint32_t table = kFourWay ? 0 : plainTableOfParity_[y & 1];
    const PlainMoves& moves = plainMoves_[table];
    // Away from the map's edges every move stays on it.
    const bool inner =
        static_cast<uint32_t>(x - 1) < c.innerWidth && static_cast<uint32_t>(y - 1) < c.innerHeight;
    uint32_t inside = inner ? 15 : InsideMoves(moves, x, y);
    // Going straight on from the parent is free (four-way moves only): the move of the node's own step, as
    // it was when the expansion began. Each move of the four-way table compares its step with it.
    const uint32_t straight = node->StepBits();
    uint32_t linked = table << 4;
    int32_t g0 = node->g;
    const auto visit = [&](int32_t m, int32_t offset, int32_t dx, int32_t dy, bool fourWay)
        __attribute__((always_inline)) {
        const bool free = fourWay && StepBitsOf(dx, dy) == straight;
        const int32_t index = here + offset;
        PathNode* other = nodes + index;
        if (other->Stamp() == stamp) {
            // A node of this search is never a blocked cell. Entering a cell costs nothing or more: unless
            // the node's g is above this one's, the cell's byte need not be read.
            linked |= 1u << m;
            if (g0 >= other->g) return;
            const int32_t g = free ? g0 : g0 + kByteCost[map[index]];
            if (g < other->g) {
                // A child from now on: pushing the cost on may reach back to this node and lower its g.
                node->SetMoves(linked);
                Relink<kFourWay>(other, g, dx, dy, Estimate(x + dx, y + dy), true);
                g0 = node->g;
            }
            return;
        }
        // A new node, unless the cell is blocked.
        const uint8_t byte = map[index];
        if (byte == blocked) return;
        linked |= 1u << m;
        const int32_t g = free ? g0 : g0 + kByteCost[byte];
        const auto key = static_cast<uint32_t>(
            OpenFresh(other, Step{.x = x + dx, .y = y + dy, .index = index, .g = g, .dx = dx, .dy = dy}));
        // It goes in front of the node ahead when its f is as low (a node ahead, when known, is in the
        // record set, and so is a new node of f as low). Nothing known ahead, the pop does not look.
        if (key <= ahead.f) ahead = RunHead{.f = key, .index = index};
    };
    if (kFourWay || table == 0) {
        // The four-way moves spelt out, in the order of their table.
        static_assert(kFourWayMoves[0].dx == 1 && kFourWayMoves[1].dy == 1 && kFourWayMoves[2].dy == -1 &&
                      kFourWayMoves[3].dx == -1);
        const int32_t w = c.width;
        if (inner) [[likely]] {
            visit(0, 1, 1, 0, true);
            visit(1, w, 0, 1, true);
            visit(2, -w, 0, -1, true);
            visit(3, -1, -1, 0, true);
        } else {
            if (inside & 1u) visit(0, 1, 1, 0, true);
            if (inside & 2u) visit(1, w, 0, 1, true);
            if (inside & 4u) visit(2, -w, 0, -1, true);
            if (inside & 8u) visit(3, -1, -1, 0, true);
        }
    } else {
        for (; inside != 0; inside &= inside - 1) {
            const int32_t m = std::countr_zero(inside);
            visit(m, moves.offset[m], moves.dx[m], moves.dy[m], false);
        }
    }
    node->SetMoves(linked);
}

void PathFinder::Link(PathNode* node, const Step& to) {
    node->SetMoves(node->Moves() + 1);  // one more neighbour generated
    PathNode* other = nodes_ + to.index;
    if (other->Stamp() != stamp_) {
        OpenFresh(other, to);
        if (!plain_) estimate_[to.index] = Estimate(to.x, to.y);
    } else if (to.g < other->g) {
        Relink<false>(other, to.g, to.dx, to.dy, EstimateOf(other), plain_);
    }
}

inline int32_t PathFinder::OpenFresh(PathNode* fresh, const Step& to) {
    // Open, and its run is its own f.
    fresh->Claim(stamp_, PathNode::kOpen | PathNode::kHasParent | static_cast<uint32_t>(to.dx + 1) << 4 |
                             static_cast<uint32_t>(to.dy + 1) << 6);
    fresh->g = to.g;
    const int32_t f = to.g + Estimate(to.x, to.y);
    ++nodeCount_;
    AddToRuns(fresh, to.index, f);
    return f;
}

template <bool kFourWay>
[[gnu::always_inline]] inline void PathFinder::Relink(PathNode* other, int32_t g, int32_t dx, int32_t dy,
                                                      int32_t h, bool plain) {
    other->SetFrom(dx, dy);
    const int32_t old = other->g + h;
    other->g = g;
    if (other->IsOpen()) {
        SetOpenF(other, old, g + h);
        return;
    }
    if (!plain)
        PropagateCost(other);
    else if (AnyChildFalls<kFourWay>(other))
        PropagatePlainFalling<kFourWay>(IndexOf(other));
}

PathNode* PathFinder::NewNode(int32_t cellIndex) {
    PathNode& node = nodes_[static_cast<size_t>(cellIndex)];
    node = PathNode();
    node.Claim(stamp_, 0);
    next_[static_cast<size_t>(cellIndex)] = -1;
    ++nodeCount_;
    return &node;
}

// Kept out of Relink, which the search loop takes in.
[[gnu::noinline]] void PathFinder::PropagateCost(PathNode* node) {
    if (plain_) return PropagatePlain(IndexOf(node));
    // The first level adds 1, the deeper ones the child's cell cost; both compare with the parent's g + 1.
    const auto lower = [this](PathNode* from, bool firstLevel) {
        const int32_t limit = from->g + 1;
        const GridPoint at = CellOf(from);
        const Move* moves = MovesFrom(at.y);
        auto left = static_cast<int32_t>(from->Moves());
        for (int32_t m = 0; m < kMovesPerCell && left > 0; ++m) {
            if (!CanStep(at.x, at.y, moves[m].dx, moves[m].dy)) continue;
            --left;
            const int32_t index = CellIndex(at.x + step_ * moves[m].dx, at.y + step_ * moves[m].dy);
            PathNode* child = nodes_ + index;
            if (limit < child->g) {
                const int32_t h = EstimateOf(child);
                const int32_t old = child->g + h;
                child->g = firstLevel ? limit : from->g + ByteCost(map_[index]);
                SetF(child, old, child->g + h);
                child->SetFrom(moves[m].dx, moves[m].dy);
                stack_.push_back(index);
            }
        }
    };
    lower(node, true);
    while (!stack_.empty()) {
        PathNode* top = nodes_ + stack_.back();
        stack_.pop_back();
        lower(top, false);
    }
}

// The cells whose children are still to be looked at while a lower cost is pushed on. It is held in locals
// for the whole push, so that writing a node does not make the compiler read the finder's members again; the
// finder's buffer lends the room and grows when it is full.
class PathFinder::CellStack {
public:
    explicit CellStack(std::vector<int32_t>& buffer) : buffer_(buffer) {
        if (buffer_.empty()) buffer_.resize(64);
        cells_ = buffer_.data();
        room_ = buffer_.size();
    }
    bool Empty() const { return size_ == 0; }
    int32_t Pop() { return cells_[--size_]; }
    void Push(int32_t cell) {
        if (size_ == room_) [[unlikely]] {
            buffer_.resize(room_ * 2);
            cells_ = buffer_.data();
            room_ = buffer_.size();
        }
        cells_[size_++] = cell;
    }

private:
    std::vector<int32_t>& buffer_;
    int32_t* cells_;
    size_t size_ = 0, room_;
};

// A cost falls on about every other expansion, and mostly no child of the node falls with it (g + 1 is not
// below theirs): that is told from the four children alone, in the search loop itself (Relink), before any
// of the work of a push is set up. On the largest street some 300 of a search's 48k pushes go on, each down
// a chain of a hundred nodes or more.
[[gnu::noinline]] void PathFinder::PropagatePlain(int32_t index) {
    if (AnyChildFalls<false>(nodes_ + index)) PropagatePlainFalling<false>(index);
}

template <bool kFourWay>
inline bool PathFinder::AnyChildFalls(const PathNode* from) const {
    const int32_t limit = from->g + 1;
    const uint32_t children = from->Moves();
    bool falls = false;
    if (kFourWay && children == 15) [[likely]] {
        // All four moves.
        const int32_t w = width_;
        falls = (limit < from[1].g) | (limit < from[w].g) | (limit < from[-w].g) | (limit < from[-1].g);
    } else if (children >> 4 == 0) {
        const int32_t w = width_;
        if (children & 1u) falls |= limit < from[1].g;
        if (children & 2u) falls |= limit < from[w].g;
        if (children & 4u) falls |= limit < from[-w].g;
        if (children & 8u) falls |= limit < from[-1].g;
    } else {
        const PlainMoves& moves = plainMoves_[children >> 4];
        for (uint32_t left = children & 15u; left != 0; left &= left - 1)
            falls |= limit < from[moves.offset[std::countr_zero(left)]].g;
    }
    return falls;
}

template <bool kFourWay>
[[gnu::noinline]] void PathFinder::PropagatePlainFalling(int32_t index) {
    // The first level adds 1, the deeper ones the child's cell cost; both compare with the parent's g + 1.
    // Mostly one child falls a level.
    PathNode* const nodes = nodes_;
    const uint8_t* const map = map_;
    const int32_t w = width_;
    CellStack stack(plainStack_);
    for (bool firstLevel = true;; firstLevel = false) {
        PathNode* const from = nodes + index;
        const int32_t g = from->g;
        const int32_t limit = g + 1;
        const uint32_t children = from->Moves();
        const auto lower = [&](int32_t offset, int32_t dx, int32_t dy) __attribute__((always_inline)) {
            PathNode* child = from + offset;
            if (limit >= child->g) return;
            const int32_t at = index + offset;
            const int32_t old = child->g;
            child->g = firstLevel ? limit : g + kByteCost[map[at]];
            if (child->IsOpen()) [[unlikely]] {
                const int32_t h = EstimateOf(child);
                SetOpenF(child, old + h, child->g + h);
            }
            child->SetFrom(dx, dy);
            stack.Push(at);
        };
        if (kFourWay && children == 15) [[likely]] {
            // All four moves.
            lower(1, 1, 0);
            lower(w, 0, 1);
            lower(-w, 0, -1);
            lower(-1, -1, 0);
        } else if (children >> 4 == 0) {
            // The four-way moves spelt out, in the order of their table.
            if (children & 1u) lower(1, 1, 0);
            if (children & 2u) lower(w, 0, 1);
            if (children & 4u) lower(-w, 0, -1);
            if (children & 8u) lower(-1, -1, 0);
        } else {
            const PlainMoves& moves = plainMoves_[children >> 4];
            for (uint32_t left = children & 15u; left != 0; left &= left - 1) {
                const int32_t m = std::countr_zero(left);
                lower(moves.offset[m], moves.dx[m], moves.dy[m]);
            }
        }
        if (stack.Empty()) return;
        index = stack.Pop();
    }
}

void PathFinder::InsertOpen(PathNode* node) {
    // Its run is its own f.
    node->SetFlags(PathNode::kOpen);
    node->ClearFlags(PathNode::kRunApart);
    AddToRuns(node, IndexOf(node), FOf(node));
}

inline void PathFinder::AddToRuns(PathNode* node, int32_t index, int32_t f) {
    // The new node goes in front of the run of its f, or starts that run between the runs below and above.
    int32_t& next = next_[index];
    const auto key = static_cast<uint32_t>(f);
    if (key < records_.Bound()) {
        // The entry of an f the set does not hold is -1: the run's head (an equal f behind the new node) or
        // none, with no look at the set. Adding a member that is there changes nothing.
        next = runAt_[key];
        records_.Insert(key);
        // Seldom below the lowest run: a branch that keeps the next pop from waiting on this node's f.
        if (key < lowestRun_) [[unlikely]]
            lowestRun_ = key;
        runAt_[key] = index;
        return;
    }
    PathNode* head = RunAt(f);
    next = head ? IndexOf(head) : -1;
    SetRun(f, node);
}

inline PathNode* PathFinder::PopBest() {
    // No run of the set lies below lowestRun_: with none at or above it either, the set is empty.
    const int64_t first = records_.Successor(lowestRun_);
    if (first < 0) [[unlikely]]
        return PopHighRun();
    const auto f = static_cast<int32_t>(first);
    lowestRun_ = static_cast<uint32_t>(f);
    PathNode* const nodes = nodes_;
    const int32_t index = runAt_[f];
    PathNode* node = nodes + index;
    const int32_t next = next_[index];
    node->ClearFlags(PathNode::kOpen);
    next_[index] = -1;
    // Whether a node of equal f is behind (it heads the run now) or none (the run ends) is as good as random:
    // worked out without a branch. With none behind, the slot in front of the table is read and is never
    // kept apart. A node behind has the run's f unless its own fell in place, and then its run is kept apart.
    const uint32_t none = static_cast<uint32_t>(next) >> 31;
    const uint32_t differs = nodes[next].RunApart();
    if (differs > none) [[unlikely]] {
        // The node shadowed nodes whose cost fell: with nothing in front of them they head runs of their own.
        records_.Erase(static_cast<uint32_t>(f));
        runAt_[f] = -1;
        Resplit(nodes + next, nullptr, -1, f);
        return node;
    }
    runAt_[f] = next;
    records_.EraseIf(static_cast<uint32_t>(f), (differs | none) != 0);
    return node;
}

inline int32_t PathFinder::PopBestInPlace(RunHead& ahead) {
    RunHead best;
    if (!runsMoved_) {
        // The runs moved only by the new nodes: a new node of f as low went in front of the run ahead.
        best = ahead;
    } else {
        const uint32_t bound = records_.Bound();
        const int64_t first = lowestRun_ < bound ? records_.Successor(lowestRun_) : -1;
        if (first < 0) {
            // The record set is empty: the best, if any, is in the ordered map, and the runs still count as
            // moved (nothing is known ahead).
            const PathNode* node = PopBest();
            return node ? IndexOf(node) : -1;
        }
        runsMoved_ = false;
        best.f = static_cast<uint32_t>(first);
        best.index = runAt_[best.f];
    }
    // As PopBest, knowing that the best run is in the record set.
    const auto f = static_cast<int32_t>(best.f);
    lowestRun_ = best.f;
    PathNode* const nodes = nodes_;
    PathNode* node = nodes + best.index;
    int32_t* const nexts = next_.get();
    const int32_t restIndex = nexts[best.index];
    node->ClearFlags(PathNode::kOpen);
    // Whether a node of equal f is behind (it heads the run now, and is the best once this node is gone) or
    // none (the run ends) is as good as random: worked out without a branch, as in PopBest. (The link of a
    // closed node is never read again: it is left as it was.)
    const uint32_t none = static_cast<uint32_t>(restIndex) >> 31;
    const uint32_t differs = nodes[restIndex].RunApart();
    if (differs > none) [[unlikely]] {
        // The node shadowed nodes whose cost fell: with nothing in front of them they head runs of their own.
        records_.Erase(best.f);
        runAt_[f] = -1;
        Resplit(nodes + restIndex, nullptr, -1, f);
        runsMoved_ = true;
        return best.index;
    }
    runAt_[f] = restIndex;  // -1 with none behind: the run leaves the set
    const int64_t next = records_.EraseSmallestIf(best.f, none != 0);
    if (next < 0) [[unlikely]] {
        // The next run lies beyond the leaf word: it is looked up at the next pop.
        runsMoved_ = true;
        return best.index;
    }
    ahead = RunHead{.f = static_cast<uint32_t>(next), .index = runAt_[next]};
    // The node ahead is mostly the next one taken: its slots are fetched while this node is expanded.
    __builtin_prefetch(nodes + ahead.index);
    __builtin_prefetch(nexts + ahead.index);
    return best.index;
}

inline void PathFinder::SetF(PathNode* node, int32_t old, int32_t f) {
    if (node->IsOpen()) SetOpenF(node, old, f);
}
