// One sub-cell of a floor tile: the ids of the customers standing on it.
#pragma once

#include <cstdint>
#include <vector>

class TileSubCell {
public:
    TileSubCell() { customerIds.reserve(2); }
    virtual ~TileSubCell() = default;

    std::vector<int32_t> customerIds;
};
