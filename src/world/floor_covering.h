// A floor covering as a tile and a layout record keep it: the object type (-1 none) and its colour.
#pragma once

#include <cstdint>

struct FloorCovering {
    int32_t typeId = -1;
    float r = 0.0f, g = 0.0f, b = 0.0f;
};
