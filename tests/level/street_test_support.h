// A level with a street laid out from text: one string per row, one character per column:
// ' ' no tile, '.' shop floor, 'D' door, 'W' wall tile (with one wall slot of kind 1).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/services.h"
#include "level/floor_tile_record.h"
#include "level/level.h"
#include "platform/os.h"
#include "platform/random.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

inline void LayOutStreet(Level& level, const std::vector<std::string>& rows) {
    const int32_t columns = static_cast<int32_t>(rows[0].size());
    const int32_t rowCount = static_cast<int32_t>(rows.size());
    level.SetGridSize(columns, rowCount);
    level.LayoutRecords().clear();
    for (int32_t x = 0; x < columns; ++x)
        for (int32_t y = 0; y < rowCount; ++y) {
            auto record = std::make_unique<FloorTileRecord>(x, y);
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            record->kind = c == '.' ? kTileFloor : c == 'D' ? kTileDoor : c == 'W' ? kTileWall : kTileNone;
            if (c == 'W') {
                auto wall = std::make_unique<TileWallRecord>();
                wall->elementKind = 1;
                record->wallRecords.push_back(std::move(wall));
            }
            level.LayoutRecords().push_back(std::move(record));
        }
    level.BuildStreet();
}

// Puts an object on the street as placement does: a new id, the footprint's tiles marked.
inline PlacedObject* PlaceDevice(Level& level, int32_t type, int32_t x, int32_t y, int32_t w, int32_t d) {
    auto device = std::make_unique<PlacedObject>(x, y, type, 0, PlacementColour{1.0f, 1.0f, 1.0f});
    device->width_ = w;
    device->depth_ = d;
    PlacedObject* placed = device.get();
    level.AppendDevice(std::move(device));
    const FloorTile* origin = level.TileAt(x, y);
    for (int32_t i = 0; i < w; ++i)
        for (int32_t j = 0; j < d; ++j) {
            const TilePos at = level.PathCellToTile(origin->u_ + i, origin->v_ + j);
            if (FloorTile* tile = level.TileAt(at.x, at.y)) tile->deviceId_ = placed->id_;
        }
    level.FreePathMaps();
    return placed;
}

class StreetTest : public ::testing::Test {
protected:
    void SetUp() override {
        os::SetTickHook([] { return 1u; });
        SRand(5);
    }
    void TearDown() override {
        os::SetTickHook(nullptr);
        SetRandStubForTest(nullptr);
        ResetServices();
    }
};
