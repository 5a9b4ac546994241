// One recorded blit of a texture's deferred composite.
#pragma once

#include <cstdint>

#include "graphics/texture_host.h"

struct BlitRecord {
    int32_t width = 0;   // source right - source left
    int32_t height = 0;  // source bottom - source top
    RECT sourceRect;     // area of the composite source
    RECT destRect;       // (x, y, x + width, y + height) in the destination
    int32_t keyed = 0;   // skip source pixels equal to the destination's key pixel
};
