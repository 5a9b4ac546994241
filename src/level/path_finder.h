// Best-first grid search over a byte map, shared by every path request of the running level.
//
// Entering a cell costs (1 + its byte)^2 (a byte above 99 counts as 0), the estimate to the goal is the
// squared straight-line distance, and in four-way mode a move that continues the parent's direction costs
// nothing extra: the search is greedy and favours long straight runs rather than shortest paths.
//
// The open list is kept in insertion order by f (newest first among equal f); a node whose cost improves
// keeps its place. Every cell has at most one node, found through a per-cell index. The search gives up
// when the millisecond tick count has moved more than g_pathTimeBudgetMs past its start.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "game/level_lists.h"

// Milliseconds one search may run; compared after every expansion.
extern const uint32_t g_pathTimeBudgetMs;

// How the search moves between cells.
enum class PathMode : int32_t {
    kFourWay = 0,         // (1, 0), (0, 1), (0, -1), (-1, 0)
    kStaggered = 1,       // rows of the street grid: dx in {-1, 0} on even rows, {0, +1} on odd rows
    kStaggeredMirror = 2  // dx in {0, +1} on even rows, {-1, 0} on odd rows
};

struct PathNode {
    PathNode(int32_t cellX, int32_t cellY) : x(cellX), y(cellY) {}

    int32_t f = 0;
    int32_t g = 0;
    int32_t h = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t childCount = 0;
    int32_t cellIndex = 0;
    PathNode* parent = nullptr;
    PathNode* next = nullptr;  // link of the open or the closed list
    PathNode* children[8] = {};
    bool open = false;  // in the open list (else in the closed list)
};

class PathFinder {
public:
    PathFinder();
    virtual ~PathFinder();
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // The finder every user goes through: the first one constructed.
    static PathFinder* Instance() { return s_instance; }

    // Stores the configuration; a step below 1 becomes 1. The map is not owned. Returns 0.
    int32_t Setup(const uint8_t* map, int32_t mode, int32_t width, int32_t height, int32_t recentre,
                  int32_t blockedValue, int32_t step);
    // 1 when a path was found; `out` (when given) then holds every cell from start to goal inclusive in
    // map coordinates. 0 leaves `out` untouched.
    int32_t FindPath(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
                     std::vector<GridPoint>* out);
    // 1 and the result node set, or 0.
    int32_t Search(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY);
    // Adds the node's neighbours by the connectivity mode.
    virtual void Expand(PathNode* node);

    int32_t CellCost(int32_t x, int32_t y) const;
    int32_t IsOpenCell(int32_t x, int32_t y) const;
    int32_t CanStep(int32_t x, int32_t y, int32_t dx, int32_t dy) const;
    int32_t WrapX(int32_t value) const;
    int32_t WrapY(int32_t value) const;
    int32_t CellIndex(int32_t x, int32_t y) const;
    // 1 when every cell on the straight line between the two cells is open.
    int32_t LineWalk(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void ClearLists();
    PathNode* GetResultNode() const { return result_; }
    // First node of the open list (best first).
    PathNode* GetOpenList() const { return open_; }
    // Nodes made by the last search (for the benchmarks).
    size_t GetNodeCount() const { return nodes_.size(); }

protected:
    void AddNeighbour(PathNode* node, int32_t x, int32_t y, int32_t dx, int32_t dy);
    void InsertOpen(PathNode* node);
    PathNode* PopBest();
    // The node of a cell, or null.
    PathNode* FindNode(int32_t cellIndex) const;
    void PropagateCost(PathNode* node);

private:
    PathNode* NewNode(int32_t x, int32_t y, int32_t cellIndex);
    int32_t Estimate(int32_t x, int32_t y) const;
    void FillPath(std::vector<GridPoint>* out) const;

    static PathFinder* s_instance;

    int32_t mode_ = 0;
    int32_t offsetX_ = 0, offsetY_ = 0;
    int32_t startX_ = 0, startY_ = 0;
    int32_t goalX_ = 0, goalY_ = 0;
    int32_t goalIndex_ = 0;
    PathNode* open_ = nullptr;
    PathNode* closed_ = nullptr;
    PathNode* result_ = nullptr;
    std::vector<PathNode*> stack_;
    int32_t width_ = 0, height_ = 0;
    int32_t blockedValue_ = 0;
    int32_t step_ = 0;
    int32_t recentre_ = 0;
    const uint8_t* map_ = nullptr;

    // Every node of the last search; cleared together at the next one.
    std::deque<PathNode> nodes_;
    // Per map cell: the node of the current search when its stamp matches.
    std::vector<PathNode*> cellNode_;
    std::vector<uint32_t> cellStamp_;
    uint32_t stamp_ = 0;
};

// The process-wide finder.
extern PathFinder g_pathFinder;
