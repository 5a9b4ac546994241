// One wall slot of a wall tile: its element kind, the wall object hanging on it and its wallpaper.
#pragma once

#include <cstdint>

struct TileWallElement {
    // Per-frame flags, reset by every preview pass.
    int32_t wallObjectMoving = 0;  // the wall-tool preview stands in for the object hanging here
    int32_t wallToolCovered = 0;   // the wall-tool preview covers this slot
    int32_t wallToolTarget = 0;    // the wall-tool preview targets this slot
    int32_t wallObjectId = -1;
    int32_t elementKind = -1;  // buildable kinds 0, 1, 6, 7, 8, 9
    int32_t coveringType = -1;
    float coveringR = 0.0f, coveringG = 0.0f, coveringB = 0.0f;
};
