// A plain transcription of the path search with linear list walks, kept beside the real finder: the tests
// compare the two on random maps and the benchmark sets their speeds side by side. No clock budget.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/level_lists.h"

// An A* search over a byte grid that keeps its open list sorted by f and walks both lists linearly
// to find a cell's node. Every node is allocated on the heap and freed by Clear at the next search
// or on destruction, so whatever is read from the lists holds only until then.
class LinearPathFinder {
public:
    struct Node {
        // Holds f = g + h. children are the nodes this node reached, one per admitted move, and
        // cellIndex is y * width + x.
        int32_t f = 0, g = 0, h = 0, x = 0, y = 0, childCount = 0, cellIndex = 0;
        Node* parent = nullptr;
        Node* next = nullptr;
        Node* children[8] = {};
    };

    ~LinearPathFinder() { Clear(); }

    // Only the pointer is kept, so the map must outlive every search on it. A cell whose byte
    // equals `blocked` can't be entered.
    void Setup(const uint8_t* map, int32_t mode, int32_t width, int32_t height, int32_t blocked) {
        map_ = map;
        mode_ = mode;
        width_ = width;
        height_ = height;
        blocked_ = blocked;
    }

    int32_t FindPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy, std::vector<GridPoint>* out) {
        Clear();
        // A blocked or outside start or goal fails before any node is made and leaves `out`
        // untouched.
        if (!Open(sx, sy) || !Open(gx, gy)) return 0;
        gx_ = gx;
        gy_ = gy;
        const int32_t goalIndex = gy * width_ + gx;
        open_ = Make(sx, sy, nullptr, 0);
        for (;;) {
            Node* node = open_;
            if (!node) return 0;
            open_ = node->next;
            node->next = closed_;
            closed_ = node;
            // The goal is tested when it leaves the open list, so start on goal yields a one-cell
            // path with nothing expanded.
            if (node->cellIndex == goalIndex) {
                if (out) {
                    out->clear();
                    for (Node* n = node; n; n = n->parent) out->push_back(GridPoint{n->x, n->y});
                    std::reverse(out->begin(), out->end());
                }
                return 1;
            }
            expanded.push_back(GridPoint{node->x, node->y});
            // The fixed neighbour order (dx, then dy, each from +1 to -1) sets the insertion order
            // and with it how ties fall.
            for (int32_t dx = 1; dx >= -1; --dx)
                for (int32_t dy = 1; dy >= -1; --dy) {
                    if ((dx == 0 && dy == 0) || !Admits(node->y, dx, dy)) continue;
                    if (Open(node->x + dx, node->y + dy)) Add(node, dx, dy);
                }
        }
    }

    int32_t nodes = 0;
    std::vector<GridPoint> expanded;  // cells in the order they were expanded

    // The cells of the open list front to back, as the last search left it.
    std::vector<GridPoint> OpenCells() const {
        std::vector<GridPoint> cells;
        for (const Node* n = open_; n; n = n->next) cells.push_back(GridPoint{n->x, n->y});
        return cells;
    }

private:
    bool Admits(int32_t y, int32_t dx, int32_t dy) const {
        const bool odd = y % 2 != 0;
        // Modes 1 and 2 always change row. In mode 1 odd rows move to dx 0 or +1 and even rows to
        // 0 or -1; mode 2 mirrors this. Any other mode moves along one axis only.
        if (mode_ == 1) return dy != 0 && (odd ? dx >= 0 : dx <= 0);
        if (mode_ == 2) return dy != 0 && (odd ? dx <= 0 : dx >= 0);
        return dx == 0 || dy == 0;
    }
    bool Open(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && map_[y * width_ + x] != blocked_;
    }
    int32_t Cost(int32_t x, int32_t y) const {
        int32_t c = map_[y * width_ + x];
        // Bytes above 99 count as 0: a 150 costs 1, and a 9 costs (9 + 1)^2 = 100.
        if (c > 99) c = 0;
        return (c + 1) * (c + 1);
    }
    Node* Make(int32_t x, int32_t y, Node* parent, int32_t g) {
        Node* n = new Node;
        ++nodes;
        n->x = x;
        n->y = y;
        n->parent = parent;
        n->g = g;
        // The heuristic is the squared Euclidean distance to the goal.
        n->h = (gx_ - x) * (gx_ - x) + (gy_ - y) * (gy_ - y);
        n->f = n->g + n->h;
        n->cellIndex = y * width_ + x;
        return n;
    }
    static Node* Find(Node* list, int32_t index) {
        for (; list; list = list->next)
            if (list->cellIndex == index) return list;
        return nullptr;
    }
    void Add(Node* node, int32_t dx, int32_t dy) {
        const int32_t x = node->x, y = node->y;
        int32_t g = node->g + Cost(x + dx, y + dy);
        // Outside the staggered modes, a move repeating the parent's direction costs nothing, so
        // only the first step and each turn add cost.
        if (mode_ != 1 && mode_ != 2 && node->parent && x - node->parent->x == dx &&
            y - node->parent->y == dy)
            g = node->g;
        const int32_t index = (y + dy) * width_ + x + dx;
        if (Node* o = Find(open_, index)) {
            node->children[node->childCount++] = o;
            // Improved in place without being moved, so the open list can stop being sorted by f.
            if (g < o->g) {
                o->parent = node;
                o->g = g;
                o->f = g + o->h;
            }
            return;
        }
        if (Node* c = Find(closed_, index)) {
            node->children[node->childCount++] = c;
            if (g < c->g) {
                c->parent = node;
                c->g = g;
                c->f = g + c->h;
                // A closed node that got cheaper passes the lower g on to the nodes it reached.
                Propagate(c);
            }
            return;
        }
        Node* fresh = Make(x + dx, y + dy, node, g);
        Node** link = &open_;
        while (*link && (*link)->f < fresh->f) link = &(*link)->next;
        fresh->next = *link;
        *link = fresh;
        node->children[node->childCount++] = fresh;
    }
    // Walks depth-first with an explicit stack and relinks to the walked node each child whose g
    // it lowers.
    void Propagate(Node* c) {
        std::vector<Node*> stack;
        for (int32_t i = 0; i < c->childCount; ++i) {
            Node* k = c->children[i];
            if (c->g + 1 < k->g) {
                k->g = c->g + 1;
                k->f = k->g + k->h;
                k->parent = c;
                stack.push_back(k);
            }
        }
        while (!stack.empty()) {
            Node* q = stack.back();
            stack.pop_back();
            for (int32_t i = 0; i < q->childCount; ++i) {
                Node* k = q->children[i];
                if (q->g + 1 < k->g) {
                    k->g = q->g + Cost(k->x, k->y);
                    k->f = k->g + k->h;
                    k->parent = q;
                    stack.push_back(k);
                }
            }
        }
    }
    // Also resets nodes and expanded; FindPath calls it first, so these describe only the latest
    // search.
    void Clear() {
        for (Node* list : {open_, closed_})
            while (list) {
                Node* next = list->next;
                delete list;
                list = next;
            }
        open_ = closed_ = nullptr;
        nodes = 0;
        expanded.clear();
    }

    const uint8_t* map_ = nullptr;
    int32_t mode_ = 0, width_ = 0, height_ = 0, blocked_ = 1, gx_ = 0, gy_ = 0;
    Node* open_ = nullptr;
    Node* closed_ = nullptr;
};
