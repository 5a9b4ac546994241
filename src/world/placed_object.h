// One shop object standing on the street (a device in the game's texts): its type, colour, origin tile,
// orientation and the footprint it holds for that orientation.
//
// Only the placement data so far; queues, service slots, stock and animation arrive with the object's
// own behaviour.
#pragma once

#include <cstdint>

#include "platform/d3dmath.h"

class PlacedObject {
public:
    // The footprint comes from the object type (none: 1 x 1), width and depth swapped for an odd
    // orientation; the position is the origin tile's world point while a level exists.
    PlacedObject(int32_t typeId, int32_t tileX, int32_t tileY, int32_t orientation, float r, float g,
                 float b);
    virtual ~PlacedObject() = default;
    PlacedObject(const PlacedObject&) = delete;
    PlacedObject& operator=(const PlacedObject&) = delete;

    int32_t GetWidth() const { return width_; }
    int32_t GetDepth() const { return depth_; }

    float red_ = 1.0f, green_ = 1.0f, blue_ = 1.0f;
    int32_t orientation_ = 0;
    int32_t depth_ = 1;  // footprint extent along neighbour direction 0
    int32_t width_ = 1;  // footprint extent along neighbour direction 3
    int32_t id_ = -1;
    int32_t typeId_ = -1;
    int32_t tileX_ = 0, tileY_ = 0;  // origin tile of the footprint
    D3DXVECTOR3 position_{};
};
