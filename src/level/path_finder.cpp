#include "level/path_finder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/os.h"

const uint32_t g_pathTimeBudgetMs = 10;

PathFinder* PathFinder::s_instance = nullptr;
PathFinder g_pathFinder;

namespace {

// Remainder of y / 2 with the sign of y; non-zero counts as odd.
bool IsOddRow(int32_t y) {
    return y % 2 != 0;
}

bool ModeAdmits(int32_t mode, int32_t y, int32_t dx, int32_t dy) {
    switch (mode) {
        case static_cast<int32_t>(PathMode::kStaggered):
            if (dy == 0) return false;
            return IsOddRow(y) ? dx >= 0 : dx <= 0;
        case static_cast<int32_t>(PathMode::kStaggeredMirror):
            if (dy == 0) return false;
            return IsOddRow(y) ? dx <= 0 : dx >= 0;
        default:
            return dx == 0 || dy == 0;
    }
}

}  // namespace

PathFinder::PathFinder() {
    if (!s_instance) s_instance = this;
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
    // The goal moves onto the start's step lattice.
    const int32_t gx = (goalX / step_) * step_ + (startX - (startX / step_) * step_);
    const int32_t gy = (goalY / step_) * step_ + (startY - (startY / step_) * step_);
    if (Search(startX, startY, gx, gy)) {
        FillPath(out);
        return 1;
    }
    if (!recentre_) return 0;
    recentre_ = 0;
    const int32_t found = Search(startX, startY, gx, gy);
    if (found) FillPath(out);
    recentre_ = 1;
    return found;
}

void PathFinder::FillPath(std::vector<GridPoint>* out) const {
    if (!out) return;
    out->clear();
    for (const PathNode* node = result_; node; node = node->parent)
        out->push_back(GridPoint{WrapX(node->x + offsetX_), WrapY(node->y + offsetY_)});
    std::reverse(out->begin(), out->end());
}

int32_t PathFinder::Search(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) {
    if (!map_) return 0;
    ClearLists();
    offsetX_ = 0;
    offsetY_ = 0;
    startX_ = WrapX(startX);
    startY_ = WrapY(startY);
    goalX_ = WrapX(goalX);
    goalY_ = WrapY(goalY);
    if (!IsOpenCell(startX_, startY_) || !IsOpenCell(goalX_, goalY_)) return 0;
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
    if (cellNode_.size() != cells) {
        cellNode_.assign(cells, nullptr);
        cellStamp_.assign(cells, 0);
        stamp_ = 0;
    }
    if (++stamp_ == 0) {
        std::fill(cellStamp_.begin(), cellStamp_.end(), 0u);
        stamp_ = 1;
    }

    PathNode* start = NewNode(startX_, startY_, CellIndex(startX_, startY_));
    start->h = Estimate(startX_, startY_);
    start->f = start->h;
    start->open = true;
    open_ = start;

    const uint32_t t0 = GetTickCount();
    for (;;) {
        PathNode* node = PopBest();
        if (!node) return 0;
        if (node->cellIndex == goalIndex_) {
            result_ = node;
            return 1;
        }
        Expand(node);
        if (GetTickCount() - t0 > g_pathTimeBudgetMs) return 0;
    }
}

void PathFinder::Expand(PathNode* node) {
    for (int32_t dx = 1; dx >= -1; --dx) {
        for (int32_t dy = 1; dy >= -1; --dy) {
            if (dx == 0 && dy == 0) continue;
            if (!ModeAdmits(mode_, node->y, dx, dy)) continue;
            if (CanStep(node->x, node->y, dx, dy)) AddNeighbour(node, node->x, node->y, dx, dy);
        }
    }
}

void PathFinder::AddNeighbour(PathNode* node, int32_t x, int32_t y, int32_t dx, int32_t dy) {
    int32_t g = node->g;
    for (int32_t k = 1; k <= step_; ++k) g += CellCost(x + k * dx, y + k * dy);
    if (mode_ != static_cast<int32_t>(PathMode::kStaggered) &&
        mode_ != static_cast<int32_t>(PathMode::kStaggeredMirror) && node->parent &&
        x - node->parent->x == dx && y - node->parent->y == dy)
        g = node->g;  // going straight on is free

    const int32_t tx = x + step_ * dx;
    const int32_t ty = y + step_ * dy;
    const int32_t index = CellIndex(tx, ty);
    PathNode* other = FindNode(index);
    if (other) {
        if (node->childCount < 8) node->children[node->childCount++] = other;
        if (g < other->g) {
            other->parent = node;
            other->g = g;
            other->f = g + other->h;
            if (!other->open) PropagateCost(other);
        }
        return;
    }
    PathNode* fresh = NewNode(tx, ty, index);
    fresh->parent = node;
    fresh->g = g;
    fresh->h = Estimate(tx, ty);
    fresh->f = g + fresh->h;
    InsertOpen(fresh);
    if (node->childCount < 8) node->children[node->childCount++] = fresh;
}

void PathFinder::InsertOpen(PathNode* node) {
    node->open = true;
    PathNode** link = &open_;
    while (*link && (*link)->f < node->f) link = &(*link)->next;
    node->next = *link;
    *link = node;
}

PathNode* PathFinder::PopBest() {
    PathNode* node = open_;
    if (!node) return nullptr;
    open_ = node->next;
    node->open = false;
    node->next = closed_;
    closed_ = node;
    return node;
}

PathNode* PathFinder::FindNode(int32_t cellIndex) const {
    const size_t i = static_cast<size_t>(cellIndex);
    if (cellIndex < 0 || i >= cellNode_.size() || cellStamp_[i] != stamp_) return nullptr;
    return cellNode_[i];
}

void PathFinder::PropagateCost(PathNode* node) {
    for (int32_t c = 0; c < node->childCount; ++c) {
        PathNode* child = node->children[c];
        if (node->g + 1 < child->g) {
            child->g = node->g + 1;
            child->f = child->g + child->h;
            child->parent = node;
            stack_.push_back(child);
        }
    }
    while (!stack_.empty()) {
        PathNode* top = stack_.back();
        stack_.pop_back();
        for (int32_t c = 0; c < top->childCount; ++c) {
            PathNode* child = top->children[c];
            if (top->g + 1 < child->g) {
                child->g = top->g + CellCost(child->x, child->y);
                child->f = child->g + child->h;
                child->parent = top;
                stack_.push_back(child);
            }
        }
    }
}

int32_t PathFinder::CellCost(int32_t x, int32_t y) const {
    if (!map_) return 1;
    int32_t c = map_[CellIndex(x, y)];
    if (c > 99) c = 0;
    return (c + 1) * (c + 1);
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
    open_ = nullptr;
    closed_ = nullptr;
    result_ = nullptr;
    stack_.clear();
    nodes_.clear();
}

PathNode* PathFinder::NewNode(int32_t x, int32_t y, int32_t cellIndex) {
    PathNode& node = nodes_.emplace_back(x, y);
    node.cellIndex = cellIndex;
    const size_t i = static_cast<size_t>(cellIndex);
    if (cellIndex >= 0 && i < cellNode_.size()) {
        cellNode_[i] = &node;
        cellStamp_[i] = stamp_;
    }
    return &node;
}

int32_t PathFinder::Estimate(int32_t x, int32_t y) const {
    const int32_t dx = goalX_ - x;
    const int32_t dy = goalY_ - y;
    return dx * dx + dy * dy;
}
