// The top-level GUI panels shown in one application state. The application owns eight groups, for states 0 to
// 7 in that order, and the preload list beside them; the panel declarations fill both through the services
// object.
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

// The number of groups the application makes: one per application state.
constexpr int kStatePanelGroupCount = 8;

// Adds `panel` to the group of `state` (group i serves state i); false when there is no such group.
inline bool AddStatePanel(std::vector<StatePanelGroup*>& groups, int state, int panel) {
    if (state < 0 || state >= static_cast<int>(groups.size())) return false;
    groups[static_cast<size_t>(state)]->Add(panel);
    return true;
}
