// The floor coverings that come in three looks. The floor tool lays the covering itself or one of its two
// variants at random, and all three count as one family: laying one over another only recolours the tile.
#pragma once

#include <cstdint>

struct FloorCoveringLooks {
    int32_t type, first, second;  // the covering and its two variants
};

inline constexpr FloorCoveringLooks kFloorCoveringLooks[] = {{23, 37, 38}, {31, 39, 40}, {32, 41, 42}};

// The family of a floor covering type: the covering it is a variant of, or the type itself.
constexpr int32_t FloorCoveringFamily(int32_t typeIndex) {
    for (const FloorCoveringLooks& looks : kFloorCoveringLooks)
        if (typeIndex == looks.first || typeIndex == looks.second) return looks.type;
    return typeIndex;
}
