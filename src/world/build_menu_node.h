// One node of the in-game build menu tree; the level owns one root per catalogue root.
//
// Only what the level's object and its street need so far; the rest of the build menu arrives with its own
// work.
#pragma once

class BuildMenuNode {
public:
    BuildMenuNode() = default;
    virtual ~BuildMenuNode() = default;
    BuildMenuNode(const BuildMenuNode&) = delete;
    BuildMenuNode& operator=(const BuildMenuNode&) = delete;
};
