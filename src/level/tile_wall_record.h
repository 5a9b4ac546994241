// One wall element of a tile as the shop layout file stores it.
#pragma once

#include <cstdint>

class TileWallRecord {
public:
    TileWallRecord() = default;
    virtual ~TileWallRecord() = default;

    int32_t wallObjectType = -1;
    int32_t wallObjectSide = 0;  // the wall tool side it was placed with
    float wallObjectR = 1.0f, wallObjectG = 1.0f, wallObjectB = 1.0f;
    int32_t elementKind = -1;
    int32_t coveringType = -1;
    float coveringR = 1.0f, coveringG = 1.0f, coveringB = 1.0f;
};
