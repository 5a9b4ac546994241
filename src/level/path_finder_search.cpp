// The search loop, the expansion of a node and the open list: what every expansion runs through.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>

#include "level/path_finder.h"
#include "platform/os.h"

namespace {

constexpr int32_t kMovesPerCell = 4;

}  // namespace

PathFinder::Outcome PathFinder::RunSearch(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) {
    if (!map_ || !PrepareSearch(startX, startY, goalX, goalY)) return Outcome::kClosedEnd;

    PathNode* start = NewNode(CellIndex(startX_, startY_));
    start->f = Estimate(startX_, startY_);
    InsertOpen(start);

    // The clock is read after the first expansion and after every g_pathClockInterval more.
    const uint32_t t0 = GetTickCount();
    uint32_t untilClock = 1;
    for (;;) {
        PathNode* node = PopBest();
        if (!node) return Outcome::kExhausted;
        if (IndexOf(node) == goalIndex_) {
            result_ = node;
            return Outcome::kFound;
        }
        Expand(node);
        if (--untilClock == 0) {
            untilClock = g_pathClockInterval;
            if (GetTickCount() - t0 > g_pathTimeBudgetMs) return Outcome::kOutOfTime;
        }
    }
}

void PathFinder::Expand(PathNode* node) {
    if (plain_)
        ExpandPlain(node);
    else
        ExpandWrapped(node);
}

void PathFinder::ExpandPlain(PathNode* node) {
    const int32_t here = IndexOf(node);
    const int32_t y = here / width_, x = here - y * width_;
    const uint32_t table = PlainTableOf(y);
    const PlainMoves& moves = plainMoves_[table];
    const uint32_t edges = static_cast<uint32_t>(x == 0) | static_cast<uint32_t>(x == width_ - 1) << 1 |
                           static_cast<uint32_t>(y == 0) << 2 | static_cast<uint32_t>(y == height_ - 1) << 3;
    uint32_t steppable = 0;
    for (uint32_t inside = moves.inside[edges]; inside != 0; inside &= inside - 1) {
        const int32_t m = std::countr_zero(inside);
        if (map_[here + moves.offset[m]] != blockedValue_) steppable |= 1u << m;
    }
    node->moves = static_cast<uint8_t>(steppable | table << 4);
    // The move that goes on straight is taken as it was when the expansion began.
    const int32_t straightX = StraightX(node), straightY = StraightY(node);
    for (; steppable != 0; steppable &= steppable - 1) {
        const int32_t m = std::countr_zero(steppable);
        const int32_t dx = moves.dx[m], dy = moves.dy[m];
        const int32_t index = here + moves.offset[m];
        const bool straight = dx == straightX && dy == straightY;
        // The node's own g is read afresh: pushing a lower cost on may have reached back to it.
        const int32_t g = straight ? node->g : node->g + ByteCost(map_[index]);
        Link(node, Step{.x = x + dx, .y = y + dy, .index = index, .g = g, .dx = dx, .dy = dy});
    }
}

void PathFinder::Link(PathNode* node, const Step& to) {
    ++node->childCount;
    PathNode* other = nodes_.get() + to.index;
    if (other->stamp == stamp_) {
        if (to.g < other->g) Relink(node, other, to);
        return;
    }
    PathNode* fresh = NewNode(to.index);
    fresh->parent = IndexOf(node);
    fresh->fromX = static_cast<int8_t>(to.dx);
    fresh->fromY = static_cast<int8_t>(to.dy);
    fresh->g = to.g;
    fresh->f = to.g + Estimate(to.x, to.y);
    InsertOpen(fresh);
}

void PathFinder::Relink(PathNode* node, PathNode* other, const Step& to) {
    other->parent = IndexOf(node);
    other->fromX = static_cast<int8_t>(to.dx);
    other->fromY = static_cast<int8_t>(to.dy);
    const int32_t h = other->f - other->g;
    other->g = to.g;
    SetF(other, to.g + h);
    if (!other->open) PropagateCost(other);
}

PathNode* PathFinder::NewNode(int32_t cellIndex) {
    PathNode& node = nodes_[static_cast<size_t>(cellIndex)];
    node = PathNode();
    node.stamp = stamp_;
    ++nodeCount_;
    return &node;
}

int32_t PathFinder::Estimate(int32_t x, int32_t y) const {
    const int32_t dx = goalX_ - x;
    const int32_t dy = goalY_ - y;
    return dx * dx + dy * dy;
}

template <typename Visit>
void PathFinder::ForEachChild(const PathNode* node, Visit visit) {
    const int32_t here = IndexOf(node);
    int32_t left = node->childCount;
    if (plain_) {
        // The moves the expansion found steppable, in order.
        const PlainMoves& moves = plainMoves_[node->moves >> 4];
        for (uint32_t bits = node->moves & 15u; left > 0 && bits != 0; bits &= bits - 1, --left) {
            const int32_t m = std::countr_zero(bits);
            visit(here + moves.offset[m], Move{moves.dx[m], moves.dy[m]});
        }
        return;
    }
    const GridPoint at = CellOf(node);
    const Move* moves = MovesFrom(at.y);
    for (int32_t m = 0; m < kMovesPerCell && left > 0; ++m) {
        if (!CanStep(at.x, at.y, moves[m].dx, moves[m].dy)) continue;
        --left;
        visit(CellIndex(at.x + step_ * moves[m].dx, at.y + step_ * moves[m].dy), moves[m]);
    }
}

void PathFinder::PropagateCost(PathNode* node) {
    // The first level adds 1, the deeper ones the child's cell cost; both compare with the parent's g + 1.
    const auto lower = [this](PathNode* from, bool firstLevel) {
        const int32_t limit = from->g + 1;
        ForEachChild(from, [&](int32_t index, Move move) {
            PathNode* child = nodes_.get() + index;
            if (limit < child->g) {
                const int32_t h = child->f - child->g;
                child->g = firstLevel ? limit : from->g + ByteCost(map_[index]);
                SetF(child, child->g + h);
                child->parent = IndexOf(from);
                child->fromX = static_cast<int8_t>(move.dx);
                child->fromY = static_cast<int8_t>(move.dy);
                stack_.push_back(index);
            }
        });
    };
    lower(node, true);
    while (!stack_.empty()) {
        PathNode* top = nodes_.get() + stack_.back();
        stack_.pop_back();
        lower(top, false);
    }
}

void PathFinder::InsertOpen(PathNode* node) {
    // The new node goes in front of the run of its f, or starts that run between the runs below and above.
    node->open = true;
    node->record = true;
    const int32_t f = node->f;
    node->run = f;
    const auto key = static_cast<uint32_t>(f);
    if (key < records_.Bound()) {
        if (records_.Contains(key)) {
            PathNode* head = nodes_.get() + runAt_[key];
            head->record = false;  // an equal f behind the new node
            node->next = runAt_[key];
        } else {
            node->next = -1;
            records_.Insert(key);
            if (key < lowestRun_) lowestRun_ = key;
        }
        runAt_[key] = IndexOf(node);
        return;
    }
    PathNode* head = RunAt(f);
    if (head) head->record = false;
    node->next = head ? IndexOf(head) : -1;
    SetRun(f, node);
}

PathNode* PathFinder::PopBest() {
    const int64_t first = FirstRun();
    if (first < 0) return nullptr;
    const auto f = static_cast<int32_t>(first);
    const bool inSet = static_cast<uint32_t>(f) < records_.Bound();
    if (inSet) lowestRun_ = static_cast<uint32_t>(f);
    PathNode* node = inSet ? nodes_.get() + runAt_[f] : RunAt(f);
    PathNode* rest = At(node->next);
    node->open = false;
    node->record = false;
    node->next = -1;
    if (rest && rest->f == f) {
        rest->record = true;
        if (inSet)
            runAt_[f] = IndexOf(rest);
        else
            SetRun(f, rest);
        return node;
    }
    // The node shadowed nodes whose cost fell: with nothing in front of them they head runs of their own.
    DropRun(f);
    if (rest) Resplit(rest, nullptr, -1, f);
    return node;
}

void PathFinder::SetF(PathNode* node, int32_t f) {
    if (node->open)
        SetOpenF(node, f);
    else
        node->f = f;
}

void PathFinder::SetOpenF(PathNode* node, int32_t f) {
    const int32_t old = node->f;
    node->f = f;
    if (f > old) return RaiseOpenF(node, old);
    if (f == old || !node->record) return;  // still shadowed by the node that shadowed it
    // A record fell: its run is made again from it, behind the run in front (the largest f in front).
    DropRun(old);
    node->record = false;
    const int64_t below = RunBelow(old);
    PathNode* tail = nullptr;
    if (below >= 0 && f <= below) {
        tail = RunAt(static_cast<int32_t>(below));
        while (tail->next >= 0) tail = At(tail->next);
    }
    Resplit(node, tail, below, old);
}

void PathFinder::Resplit(PathNode* node, PathNode* tail, int64_t frontMax, int32_t settled) {
    PathNode* last = tail;
    if (last) last->next = IndexOf(node);
    for (; node; node = At(node->next)) {
        if (node->f > frontMax) {
            if (last) last->next = -1;
            node->record = true;
            SetRun(node->f, node);
            frontMax = node->f;
            if (node->f >= settled) return;  // it heads the rest of the old run as before
        }
        node->run = static_cast<int32_t>(frontMax);
        last = node;
    }
}

void PathFinder::RaiseOpenF(PathNode* node, int32_t old) {
    const int32_t f = node->f;
    const int32_t run = node->run;
    if (!node->record && f <= run) return;  // still shadowed
    if (node->record) {
        DropRun(old);
    } else {
        // The run it was in ends in front of it.
        PathNode* before = RunAt(run);
        while (At(before->next) != node) before = At(before->next);
        before->next = -1;
    }
    // It heads the rest of its old run and every run behind whose f it now reaches.
    PathNode* last = node;
    for (;;) {
        last->run = f;
        if (last->next < 0) break;
        last = At(last->next);
    }
    for (int64_t above = RunAbove(run); above >= 0 && above <= f;
         above = RunAbove(static_cast<int32_t>(above))) {
        PathNode* head = RunAt(static_cast<int32_t>(above));
        DropRun(static_cast<int32_t>(above));
        head->record = false;
        last->next = IndexOf(head);
        for (last = head;; last = At(last->next)) {
            last->run = f;
            if (last->next < 0) break;
        }
    }
    node->record = true;
    SetRun(f, node);
}

PathNode* PathFinder::RunAt(int32_t f) const {
    if (static_cast<uint32_t>(f) < records_.Bound())
        return records_.Contains(static_cast<uint32_t>(f)) ? At(runAt_[f]) : nullptr;
    const auto it = highRuns_.find(f);
    return it == highRuns_.end() ? nullptr : At(it->second);
}

void PathFinder::SetRun(int32_t f, PathNode* head) {
    const auto key = static_cast<uint32_t>(f);
    if (key < records_.Bound()) {
        records_.Insert(key);
        runAt_[key] = IndexOf(head);
        if (key < lowestRun_) lowestRun_ = key;
        return;
    }
    highRuns_[f] = IndexOf(head);
}

void PathFinder::DropRun(int32_t f) {
    if (static_cast<uint32_t>(f) < records_.Bound())
        records_.Erase(static_cast<uint32_t>(f));
    else
        highRuns_.erase(f);
}

int64_t PathFinder::RunAbove(int32_t f) const {
    const auto key = static_cast<uint32_t>(f);
    if (key + 1 < records_.Bound()) {
        const int64_t low = records_.Successor(key + 1);
        if (low >= 0) return low;
    }
    const auto it = highRuns_.upper_bound(f);
    return it == highRuns_.end() ? -1 : it->first;
}

int64_t PathFinder::FirstRun() const {
    const int64_t low = records_.Successor(lowestRun_);
    if (low >= 0) return low;
    return highRuns_.empty() ? -1 : highRuns_.begin()->first;
}

int64_t PathFinder::RunBelow(int32_t f) const {
    if (static_cast<uint32_t>(f) > records_.Bound()) {
        const auto it = highRuns_.lower_bound(f);
        if (it != highRuns_.begin()) return std::prev(it)->first;
    }
    if (f <= 0) return -1;
    return records_.Predecessor(std::min(static_cast<uint32_t>(f - 1), records_.Bound() - 1));
}

PathNode* PathFinder::GetOpenList() const {
    if (records_.Bound() == 0) return nullptr;
    const int64_t first = FirstRun();
    return first < 0 ? nullptr : RunAt(static_cast<int32_t>(first));
}

std::vector<const PathNode*> PathFinder::OpenList() const {
    std::vector<const PathNode*> list;
    if (records_.Bound() == 0) return list;
    for (int64_t f = FirstRun(); f >= 0; f = RunAbove(static_cast<int32_t>(f)))
        for (const PathNode* node = RunAt(static_cast<int32_t>(f)); node; node = At(node->next))
            list.push_back(node);
    return list;
}
