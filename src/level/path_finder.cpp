#include "level/path_finder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/os.h"

const uint32_t g_pathTimeBudgetMs = 10;
const uint32_t g_pathClockInterval = 64;

PathFinder* PathFinder::s_instance = nullptr;
PathFinder g_pathFinder;

namespace {

// The f values the record set can hold at most; a search whose costs run higher walks its open list instead.
constexpr uint32_t kRecordBound = 1u << 21;
// The record set of a search is made for costs up to this much a cell on average.
constexpr uint64_t kRecordRoomCost = 16;

// Remainder of y / 2 with the sign of y; non-zero counts as odd.
bool IsOddRow(int32_t y) {
    return y % 2 != 0;
}

// The admitted moves of each mode in the order they are tried (dx from 1 down to -1, then dy likewise).
constexpr int32_t kMovesPerCell = 4;
struct MoveTable {
    int32_t dx, dy;
};
constexpr MoveTable kFourWayMoves[kMovesPerCell] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};
// Staggered rows: dx in {-1, 0} on one parity, {0, +1} on the other.
constexpr MoveTable kStaggerLeftMoves[kMovesPerCell] = {{0, 1}, {0, -1}, {-1, 1}, {-1, -1}};
constexpr MoveTable kStaggerRightMoves[kMovesPerCell] = {{1, 1}, {1, -1}, {0, 1}, {0, -1}};

}  // namespace

PathFinder::PathFinder() : recordBound_(kRecordBound) {
    if (!s_instance) s_instance = this;
}

void PathFinder::SetRecordBound(uint32_t bound) {
    ClearLists();
    recordBound_ = bound;
    records_.reset();
    runAt_.reset();
}

PathFinder::~PathFinder() {
    ClearLists();
    if (s_instance == this) s_instance = nullptr;
}

int32_t PathFinder::Setup(const uint8_t* map, int32_t mode, int32_t width, int32_t height, int32_t recentre,
                          int32_t blockedValue, int32_t step) {
    map_ = map;
    mode_ = mode;
    width_ = width;
    height_ = height;
    recentre_ = recentre;
    blockedValue_ = blockedValue;
    step_ = step < 1 ? 1 : step;
    return 0;
}

int32_t PathFinder::FindPath(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
                             std::vector<GridPoint>* out) {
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
        const Outcome centred = outcome;
        recentre_ = 0;
        outcome = RunSearch(startX, startY, gx, gy);
        if (outcome == Outcome::kFound) FillPath(out);
        recentre_ = 1;
        if (centred != Outcome::kExhausted && outcome == Outcome::kExhausted) outcome = centred;
    }
    if (outcome == Outcome::kFound) return 1;
    if (outcome == Outcome::kExhausted) RememberFailure(startX, startY, goalX, goalY);
    return 0;
}

bool PathFinder::SameAsFailure(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) const {
    const Failure& f = failure_;
    if (!f.valid || f.map != map_ || !map_ || f.mode != mode_ || f.width != width_ || f.height != height_ ||
        f.recentre != recentre_ || f.blockedValue != blockedValue_ || f.step != step_ || f.startX != startX ||
        f.startY != startY || f.goalX != goalX || f.goalY != goalY)
        return false;
    return std::equal(f.bytes.begin(), f.bytes.end(), map_);
}

void PathFinder::RememberFailure(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) {
    Failure& f = failure_;
    f.valid = true;
    f.map = map_;
    f.mode = mode_;
    f.width = width_;
    f.height = height_;
    f.recentre = recentre_;
    f.blockedValue = blockedValue_;
    f.step = step_;
    f.startX = startX;
    f.startY = startY;
    f.goalX = goalX;
    f.goalY = goalY;
    f.bytes.assign(map_, map_ + static_cast<size_t>(width_) * static_cast<size_t>(height_));
}

void PathFinder::FillPath(std::vector<GridPoint>* out) const {
    if (!out) return;
    out->clear();
    // A slot's index is its cell's place in the map.
    for (const PathNode* node = result_; node; node = At(node->parent)) {
        const int32_t index = IndexOf(node);
        out->push_back(GridPoint{index % width_, index / width_});
    }
    std::reverse(out->begin(), out->end());
}

GridPoint PathFinder::CellOf(const PathNode* node) const {
    const int32_t index = IndexOf(node);
    return GridPoint{WrapX(index % width_ - offsetX_), WrapY(index / width_ - offsetY_)};
}

int32_t PathFinder::Search(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) {
    return RunSearch(startX, startY, goalX, goalY) == Outcome::kFound ? 1 : 0;
}

PathFinder::Outcome PathFinder::RunSearch(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) {
    if (!map_) return Outcome::kClosedEnd;
    ClearLists();
    offsetX_ = 0;
    offsetY_ = 0;
    startX_ = WrapX(startX);
    startY_ = WrapY(startY);
    goalX_ = WrapX(goalX);
    goalY_ = WrapY(goalY);
    if (!IsOpenCell(startX_, startY_) || !IsOpenCell(goalX_, goalY_)) return Outcome::kClosedEnd;
    if (recentre_) {
        offsetX_ = startX_ - width_ / 2;
        offsetY_ = startY_ - height_ / 2;
        startX_ = WrapX(startX_ - offsetX_);
        startY_ = WrapY(startY_ - offsetY_);
        goalX_ = WrapX(goalX_ - offsetX_);
        goalY_ = WrapY(goalY_ - offsetY_);
    }
    goalIndex_ = CellIndex(goalX_, goalY_);

    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (nodeSlots_ < cells) {
        nodes_.reset();
        nodes_.reset(new PathNode[cells]);
        nodeSlots_ = cells;
    }
    // Room for every f of a search whose moves cost up to kRecordRoomCost a cell; dearer maps may pass it.
    const uint64_t room = static_cast<uint64_t>(width_ - 1) * static_cast<uint64_t>(width_ - 1) +
                          static_cast<uint64_t>(height_ - 1) * static_cast<uint64_t>(height_ - 1) +
                          cells * static_cast<uint64_t>(step_) * kRecordRoomCost + 1;
    const uint32_t bound = static_cast<uint32_t>(std::min<uint64_t>(recordBound_, room));
    if (!records_ || records_->Bound() < bound) {
        records_ = std::make_unique<SuccessorSet>(bound);
        runAt_.reset(new int32_t[records_->Bound()]);
        lowestRun_ = UINT32_MAX;
    }
    plain_ = step_ == 1 && offsetX_ == 0 && offsetY_ == 0;

    PathNode* start = NewNode(CellIndex(startX_, startY_));
    start->f = Estimate(startX_, startY_);
    InsertOpen(start);

    const uint32_t t0 = GetTickCount();
    for (uint32_t expansions = 0;; ++expansions) {
        PathNode* node = PopBest();
        if (!node) return Outcome::kExhausted;
        if (IndexOf(node) == goalIndex_) {
            result_ = node;
            return Outcome::kFound;
        }
        Expand(node);
        if (expansions % g_pathClockInterval == 0 && GetTickCount() - t0 > g_pathTimeBudgetMs)
            return Outcome::kOutOfTime;
    }
}

const PathFinder::Move* PathFinder::MovesFrom(int32_t y) const {
    static_assert(sizeof(Move) == sizeof(MoveTable));
    const MoveTable* table = kFourWayMoves;
    if (mode_ == static_cast<int32_t>(PathMode::kStaggered))
        table = IsOddRow(y) ? kStaggerRightMoves : kStaggerLeftMoves;
    else if (mode_ == static_cast<int32_t>(PathMode::kStaggeredMirror))
        table = IsOddRow(y) ? kStaggerLeftMoves : kStaggerRightMoves;
    return reinterpret_cast<const Move*>(table);
}

void PathFinder::Expand(PathNode* node) {
    const GridPoint at = CellOf(node);
    const Move* moves = MovesFrom(at.y);
    if (!plain_) {
        for (int32_t m = 0; m < kMovesPerCell; ++m)
            if (CanStep(at.x, at.y, moves[m].dx, moves[m].dy))
                AddNeighbour(node, at.x, at.y, moves[m].dx, moves[m].dy);
        return;
    }
    // Step 1 without recentring: map and search coordinates agree.
    const int32_t straightX = StraightX(node), straightY = StraightY(node);
    const int32_t here = IndexOf(node);
    for (int32_t m = 0; m < kMovesPerCell; ++m) {
        const int32_t tx = at.x + moves[m].dx, ty = at.y + moves[m].dy;
        if (static_cast<uint32_t>(tx) >= static_cast<uint32_t>(width_) ||
            static_cast<uint32_t>(ty) >= static_cast<uint32_t>(height_))
            continue;
        const int32_t index = here + moves[m].dy * width_ + moves[m].dx;
        const int32_t byte = map_[index];
        if (byte == blockedValue_) continue;
        const bool straight = moves[m].dx == straightX && moves[m].dy == straightY;
        Link(node, tx, ty, index, straight ? node->g : node->g + ByteCost(byte), moves[m].dx, moves[m].dy);
    }
}

int32_t PathFinder::StraightX(const PathNode* node) const {
    if (node->parent < 0 || mode_ == static_cast<int32_t>(PathMode::kStaggered) ||
        mode_ == static_cast<int32_t>(PathMode::kStaggeredMirror))
        return kNoMove;
    if (plain_) return node->fromX;
    return CellOf(node).x - CellOf(At(node->parent)).x;
}

int32_t PathFinder::StraightY(const PathNode* node) const {
    if (node->parent < 0) return kNoMove;
    if (plain_) return node->fromY;
    return CellOf(node).y - CellOf(At(node->parent)).y;
}

int32_t PathFinder::ByteCost(int32_t byte) {
    if (byte > 99) byte = 0;
    return (byte + 1) * (byte + 1);
}

template <typename Visit>
void PathFinder::ForEachChild(const PathNode* node, Visit visit) {
    const GridPoint at = CellOf(node);
    const int32_t here = IndexOf(node);
    const Move* moves = MovesFrom(at.y);
    int32_t left = node->childCount;
    for (int32_t m = 0; m < kMovesPerCell && left > 0; ++m) {
        if (plain_) {
            const int32_t tx = at.x + moves[m].dx, ty = at.y + moves[m].dy;
            if (static_cast<uint32_t>(tx) >= static_cast<uint32_t>(width_) ||
                static_cast<uint32_t>(ty) >= static_cast<uint32_t>(height_))
                continue;
            const int32_t index = here + moves[m].dy * width_ + moves[m].dx;
            if (map_[index] == blockedValue_) continue;
            --left;
            visit(index, moves[m]);
            continue;
        }
        if (!CanStep(at.x, at.y, moves[m].dx, moves[m].dy)) continue;
        --left;
        visit(CellIndex(at.x + step_ * moves[m].dx, at.y + step_ * moves[m].dy), moves[m]);
    }
}

void PathFinder::AddNeighbour(PathNode* node, int32_t x, int32_t y, int32_t dx, int32_t dy) {
    int32_t g = node->g;
    for (int32_t k = 1; k <= step_; ++k) g += CellCost(x + k * dx, y + k * dy);
    if (dx == StraightX(node) && dy == StraightY(node)) g = node->g;  // going straight on is free
    const int32_t tx = x + step_ * dx;
    const int32_t ty = y + step_ * dy;
    Link(node, tx, ty, CellIndex(tx, ty), g, dx, dy);
}

void PathFinder::Link(PathNode* node, int32_t tx, int32_t ty, int32_t index, int32_t g, int32_t dx,
                      int32_t dy) {
    ++node->childCount;
    PathNode* other = nodes_.get() + index;
    if (other->stamp == stamp_) {
        if (g < other->g) {
            other->parent = IndexOf(node);
            other->fromX = static_cast<int8_t>(dx);
            other->fromY = static_cast<int8_t>(dy);
            const int32_t h = other->f - other->g;
            other->g = g;
            SetF(other, g + h);
            if (!other->open) PropagateCost(other);
        }
        return;
    }
    PathNode* fresh = NewNode(index);
    fresh->parent = IndexOf(node);
    fresh->fromX = static_cast<int8_t>(dx);
    fresh->fromY = static_cast<int8_t>(dy);
    fresh->g = g;
    fresh->f = g + Estimate(tx, ty);
    InsertOpen(fresh);
}

void PathFinder::InsertOpen(PathNode* node) {
    // The new node goes in front of the run of its f, or starts that run between the runs below and above.
    node->open = true;
    node->record = true;
    PathNode* head = RunAt(node->f);
    if (head) head->record = false;  // an equal f behind the new node
    node->next = head ? IndexOf(head) : -1;
    node->run = node->f;
    SetRun(node->f, node);
}

PathNode* PathFinder::PopBest() {
    const int64_t first = FirstRun();
    if (first < 0) return nullptr;
    const auto f = static_cast<int32_t>(first);
    if (static_cast<uint32_t>(f) < records_->Bound()) lowestRun_ = static_cast<uint32_t>(f);
    PathNode* node = RunAt(f);
    PathNode* rest = At(node->next);
    node->open = false;
    node->record = false;
    node->next = -1;
    if (rest && rest->f == f) {
        rest->record = true;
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
    for (int64_t above = RunAbove(run); above >= 0 && above <= f; above = RunAbove(static_cast<int32_t>(above))) {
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
    if (static_cast<uint32_t>(f) < records_->Bound())
        return records_->Contains(static_cast<uint32_t>(f)) ? At(runAt_[f]) : nullptr;
    const auto it = highRuns_.find(f);
    return it == highRuns_.end() ? nullptr : At(it->second);
}

void PathFinder::SetRun(int32_t f, PathNode* head) {
    const auto key = static_cast<uint32_t>(f);
    if (key < records_->Bound()) {
        records_->Insert(key);
        runAt_[key] = IndexOf(head);
        if (key < lowestRun_) lowestRun_ = key;
        return;
    }
    highRuns_[f] = IndexOf(head);
}

void PathFinder::DropRun(int32_t f) {
    if (static_cast<uint32_t>(f) < records_->Bound())
        records_->Erase(static_cast<uint32_t>(f));
    else
        highRuns_.erase(f);
}

int64_t PathFinder::RunAbove(int32_t f) const {
    const auto key = static_cast<uint32_t>(f);
    if (key + 1 < records_->Bound()) {
        const int64_t low = records_->Successor(key + 1);
        if (low >= 0) return low;
    }
    const auto it = highRuns_.upper_bound(f);
    return it == highRuns_.end() ? -1 : it->first;
}

int64_t PathFinder::FirstRun() const {
    const int64_t low = records_->Successor(lowestRun_);
    if (low >= 0) return low;
    return highRuns_.empty() ? -1 : highRuns_.begin()->first;
}

int64_t PathFinder::RunBelow(int32_t f) const {
    if (static_cast<uint32_t>(f) > records_->Bound()) {
        const auto it = highRuns_.lower_bound(f);
        if (it != highRuns_.begin()) return std::prev(it)->first;
    }
    if (f <= 0) return -1;
    return records_->Predecessor(std::min(static_cast<uint32_t>(f - 1), records_->Bound() - 1));
}

PathNode* PathFinder::GetOpenList() const {
    if (!records_) return nullptr;
    const int64_t first = FirstRun();
    return first < 0 ? nullptr : RunAt(static_cast<int32_t>(first));
}

std::vector<const PathNode*> PathFinder::OpenList() const {
    std::vector<const PathNode*> list;
    if (!records_) return list;
    for (int64_t f = FirstRun(); f >= 0; f = RunAbove(static_cast<int32_t>(f)))
        for (const PathNode* node = RunAt(static_cast<int32_t>(f)); node; node = At(node->next))
            list.push_back(node);
    return list;
}

PathNode* PathFinder::FindNode(int32_t cellIndex) {
    const size_t i = static_cast<size_t>(cellIndex);
    if (cellIndex < 0 || i >= nodeSlots_ || nodes_[i].stamp != stamp_) return nullptr;
    return &nodes_[i];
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
                stack_.push_back(child);
            }
        });
    };
    lower(node, true);
    while (!stack_.empty()) {
        PathNode* top = stack_.back();
        stack_.pop_back();
        lower(top, false);
    }
}

int32_t PathFinder::CellCost(int32_t x, int32_t y) const {
    if (!map_) return 1;
    return ByteCost(map_[CellIndex(x, y)]);
}

int32_t PathFinder::IsOpenCell(int32_t x, int32_t y) const {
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
    if (records_) {
        for (int64_t f = records_->Successor(lowestRun_); f >= 0; f = records_->Successor(static_cast<uint32_t>(f)))
            records_->Erase(static_cast<uint32_t>(f));
        lowestRun_ = UINT32_MAX;
    }
    highRuns_.clear();
    result_ = nullptr;
    stack_.clear();
    nodeCount_ = 0;
    if (++stamp_ == 0) {
        for (size_t i = 0; i < nodeSlots_; ++i) nodes_[i].stamp = 0;
        stamp_ = 1;
    }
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
