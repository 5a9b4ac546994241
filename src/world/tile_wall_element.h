// One wall slot of a wall tile: its element kind, the wall object hanging on it and its wallpaper.
#pragma once

#include <cstdint>

// Wall element kinds: which part of a wall a slot is. A wall has a texture for each stored kind 0..9; the
// buildable kinds are the plain wall of each side, the only ones that take wall objects, and the pieces 6 to
// 9, which take wallpaper only. Of the buildable kinds, the even ones lie on wall side 0 and the odd ones on
// side 1.
inline constexpr int32_t kWallElementKinds = 10;
inline constexpr int32_t kPlainWallSide0 = 0;
inline constexpr int32_t kPlainWallSide1 = 1;
inline constexpr int32_t kFirstWallPiece = 6;
inline constexpr int32_t kLastWallPiece = 9;

struct TileWallElement {
    // Per-frame flags, reset by every preview pass.
    int32_t wallObjectMoving = 0;  // the wall-tool preview stands in for the object hanging here
    int32_t wallToolCovered = 0;   // the wall-tool preview covers this slot
    int32_t wallToolTarget = 0;    // the wall-tool preview targets this slot
    int32_t wallObjectId = -1;
    int32_t elementKind = -1;  // a wall element kind, -1 until loaded
    int32_t coveringType = -1;
    float coveringR = 0.0f, coveringG = 0.0f, coveringB = 0.0f;
};
