// The two rules by which every keyed object of the 3D engine picks one of its n keys: by key index, clamped
// to 0 .. n - 1, or by a time t clamped to 0 .. 1 (not a number counts as 0), which selects key trunc(n x t),
// at most n - 1. Both answer -1 when there are no keys.
#pragma once

#include <cstddef>

inline int KeyByIndex(int index, size_t count) {
    if (count == 0) return -1;
    int last = static_cast<int>(count) - 1;
    return index < 0 ? 0 : (index > last ? last : index);
}

inline int KeyAtTime(float t, size_t count) {
    if (count == 0) return -1;
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    int index = static_cast<int>(static_cast<float>(count) * t);
    return KeyByIndex(index, count);
}
