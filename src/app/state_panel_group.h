// The top-level GUI panels shown in one application state.
#pragma once

#include <vector>

class StatePanelGroup {
public:
    explicit StatePanelGroup(int state) : state_(state) { panels_.reserve(20); }
    virtual ~StatePanelGroup() = default;

    int GetState() const { return state_; }
    const std::vector<int>& Panels() const { return panels_; }
    void Add(int panel) { panels_.push_back(panel); }

private:
    int state_;
    std::vector<int> panels_;
};
