// The open list's runs: kept in order when a cost changes in place, found by f, and walked whole.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "level/path_finder.h"

PathNode* PathFinder::PopHighRun() {
    if (highRuns_.empty()) return nullptr;
    const int32_t f = highRuns_.begin()->first;
    PathNode* node = RunAt(f);
    PathNode* rest = At(NextOf(node));
    node->ClearFlags(PathNode::kOpen);
    NextOf(node) = -1;
    if (rest && FOf(rest) == f) {
        // An equal f: it heads the run now.
        SetRun(f, rest);
        return node;
    }
    // The node shadowed nodes whose cost fell: with nothing in front of them they head runs of their own.
    DropRun(f);
    if (rest) Resplit(rest, nullptr, -1, f);
    return node;
}

int32_t PathFinder::RunOf(const PathNode* node) const {
    return node->RunApart() ? runApart_[IndexOf(node)] : FOf(node);
}

void PathFinder::SetRunOf(PathNode* node, int32_t run, int32_t f) {
    if (run == f) {
        node->ClearFlags(PathNode::kRunApart);
        return;
    }
    node->SetFlags(PathNode::kRunApart);
    runApart_[IndexOf(node)] = run;
}

void PathFinder::PinRun(PathNode* node, int32_t f) {
    if (node->RunApart()) return;
    runApart_[IndexOf(node)] = f;
    node->SetFlags(PathNode::kRunApart);
}

// Kept out of the loops that push costs on: most of the children they look at do not fall.
[[gnu::noinline]] void PathFinder::SetOpenF(PathNode* node, int32_t old, int32_t f) {
    runsMoved_ = true;
    const bool record = RunAt(old) == node;
    PinRun(node, old);  // its run stays where it is
    if (f > old) return RaiseOpenF(node, old, record);
    if (f == old || !record) return;  // still shadowed by the node that shadowed it
    // A record fell: its run is made again from it, behind the run in front (the largest f in front).
    DropRun(old);
    const int64_t below = RunBelow(old);
    PathNode* tail = nullptr;
    if (below >= 0 && f <= below) {
        tail = RunAt(static_cast<int32_t>(below));
        while (NextOf(tail) >= 0) tail = At(NextOf(tail));
    }
    Resplit(node, tail, below, old);
}

void PathFinder::Resplit(PathNode* node, PathNode* tail, int64_t frontMax, int32_t settled) {
    PathNode* last = tail;
    if (last) NextOf(last) = IndexOf(node);
    for (; node; node = At(NextOf(node))) {
        const int32_t f = FOf(node);
        if (f > frontMax) {
            if (last) NextOf(last) = -1;
            SetRun(f, node);
            frontMax = f;
            if (f >= settled) return;  // it heads the rest of the old run as before
        }
        SetRunOf(node, static_cast<int32_t>(frontMax), f);
        last = node;
    }
}

void PathFinder::RaiseOpenF(PathNode* node, int32_t old, bool record) {
    const int32_t f = FOf(node);
    const int32_t run = RunOf(node);
    if (!record && f <= run) return;  // still shadowed
    if (record) {
        DropRun(old);
    } else {
        // The run it was in ends in front of it.
        PathNode* before = RunAt(run);
        while (At(NextOf(before)) != node) before = At(NextOf(before));
        NextOf(before) = -1;
    }
    // It heads the rest of its old run and every run behind whose f it now reaches.
    PathNode* last = node;
    for (;;) {
        SetRunOf(last, f, FOf(last));
        if (NextOf(last) < 0) break;
        last = At(NextOf(last));
    }
    for (int64_t above = RunAbove(run); above >= 0 && above <= f;
         above = RunAbove(static_cast<int32_t>(above))) {
        PathNode* head = RunAt(static_cast<int32_t>(above));
        DropRun(static_cast<int32_t>(above));
        NextOf(last) = IndexOf(head);
        for (last = head;; last = At(NextOf(last))) {
            SetRunOf(last, f, FOf(last));
            if (NextOf(last) < 0) break;
        }
    }
    SetRun(f, node);
}

int32_t PathFinder::EstimateOf(const PathNode* node) const {
    if (!plain_) return estimate_[IndexOf(node)];
    const GridPoint at = CellOf(node);
    return Estimate(at.x, at.y);
}

int32_t PathFinder::FOf(const PathNode* node) const {
    return node->g + EstimateOf(node);
}

PathNode* PathFinder::RunAt(int32_t f) const {
    if (static_cast<uint32_t>(f) < records_.Bound()) return At(runAt_[f]);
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
    if (static_cast<uint32_t>(f) < records_.Bound()) {
        records_.Erase(static_cast<uint32_t>(f));
        runAt_[f] = -1;
    } else {
        highRuns_.erase(f);
    }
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
        for (const PathNode* node = RunAt(static_cast<int32_t>(f)); node; node = At(NextOf(node)))
            list.push_back(node);
    return list;
}
