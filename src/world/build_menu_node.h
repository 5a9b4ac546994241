// One node of the in-game build menu tree; the level owns one root per catalogue root.
//
// Only what the level's object and its street need so far; the rest of the build menu arrives with its own
// work.
#pragma once

#include <cstdint>

class BuildMenuNode {
public:
    BuildMenuNode() = default;
    virtual ~BuildMenuNode() = default;
    BuildMenuNode(const BuildMenuNode&) = delete;
    BuildMenuNode& operator=(const BuildMenuNode&) = delete;

    // A root's tab takes clicks (the level start clears it on the later tabs from level 1 on).
    int32_t enabled_ = 1;
    // The node or one of its descendants offers an object type the current level may build.
    int32_t available_ = 0;
};
