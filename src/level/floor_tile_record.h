// One tile of a shop layout file in memory: its kind, covering and the objects whose footprint begins on it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "level/tile_wall_record.h"
#include "world/floor_covering.h"

class FloorTileRecord {
public:
    FloorTileRecord(int32_t tileX, int32_t tileY) : x(tileX), y(tileY) {
        wallRecords.reserve(1);
        floorCovering.r = floorCovering.g = floorCovering.b = 1.0f;
    }
    virtual ~FloorTileRecord() = default;
    FloorTileRecord(const FloorTileRecord&) = delete;
    FloorTileRecord& operator=(const FloorTileRecord&) = delete;

    int32_t floorObjectType = -1;
    int32_t floorObjectRotation = 0;
    float floorObjectR = 1.0f, floorObjectG = 1.0f, floorObjectB = 1.0f;
    std::vector<std::unique_ptr<TileWallRecord>> wallRecords;
    FloorCovering floorCovering;
    int32_t deviceType = -1;
    int32_t deviceRotation = 0;
    float deviceR = 1.0f, deviceG = 1.0f, deviceB = 1.0f;
    int32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;
};
