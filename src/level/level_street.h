// The level's street: the grid and its geometry, the tiles, the objects and customers standing on them, the
// path maps and the id maps. `Level` holds it as `street_`; street_grid.cpp, street_paths.cpp and
// street_ids.cpp do its work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/level_lists.h"
#include "level/tile_size.h"
#include "platform/d3dmath.h"

class Customer;
class FloorTile;
class FloorTileRecord;
class PlacedObject;

// Sub-cells per tile edge.
extern const int32_t g_subCellsPerTile;

// The largest street a shop layout file may describe (twice what fits on the screen each way).
constexpr int32_t kMaxStreetColumns = 32;
constexpr int32_t kMaxStreetRows = 64;

// Tile kinds of the street.
enum TileKind : int32_t {
    kTileNone = 0,
    kTileFloor = 1,
    kTileDoor = 2,
    kTileWall = 3,
};

// A tile position; (-1, -1) for none.
struct TilePos {
    int32_t x = -1;
    int32_t y = -1;
    bool operator==(const TilePos&) const = default;
};

// The four neighbours of a tile on the staggered grid, clockwise from the one up and to the right, as
// Level::NeighbourCoords and Level::StepCoords take them.
enum TileDirection : int32_t { kUpRight = 0, kDownRight = 1, kDownLeft = 2, kUpLeft = 3 };

// A sub-cell of a tile.
struct SubCell {
    int32_t i = 0;
    int32_t j = 0;
    bool operator==(const SubCell&) const = default;
};

// Id-to-index table of a list: entry k holds the index of id lowest + k, or -1.
struct IdMap {
    std::vector<int32_t> table;
    bool built = false;
    int32_t lowest = 0;
    int32_t count = 0;

    // The list index of the id, -1 when the map does not hold it.
    int32_t IndexOf(int32_t id) const;
};

struct LevelStreet {
    // Grid geometry.
    int32_t columns = 0, rows = 0;
    D3DXVECTOR3 gridOrigin{0.0f, 0.0f, 0.0f};
    float tileWidth = kTileWidth, halfTileWidth = kHalfTileWidth;
    float tileHeight = kTileHeight, halfTileHeight = kHalfTileHeight;
    float subCellWidth = 0.0f, subCellHeight = 0.0f;
    float halfSubCellWidth = 0.0f, halfSubCellHeight = 0.0f;

    // The tiles, what stands on them, and the layout they were made from.
    std::vector<std::unique_ptr<FloorTile>> tiles;
    std::vector<FloorTile*> wallTiles;
    std::vector<FloorTile*> doorTiles;
    std::vector<std::unique_ptr<PlacedObject>> placedObjects;
    std::vector<std::unique_ptr<Customer>> customers;
    std::vector<std::unique_ptr<FloorTileRecord>> layoutRecords;
    std::string layoutPath;
    // The painter's order of this frame.
    std::vector<FloorTile*> drawList;
    // While a frame is drawn (and only then): whether no tile has its placement highlight. Set at the
    // frame's start, so that each sprite drawn over such a street need not look for one under it.
    bool frameHasNoHighlight = false;
    int32_t freeFloorTiles = 0;
    int32_t objectsChanged = 0;
    int32_t streetTexture = -1;
    int32_t backgroundTexture = -1;

    // Path maps.
    std::vector<uint8_t> tilePathMap;
    std::vector<uint8_t> subCellPathMap;
    std::vector<uint8_t> walkableSubCells;
    std::vector<TilePos> pathCells;
    int32_t pathGridWidth = 0, pathGridHeight = 0;
    std::vector<GridPoint> subCellOrder;

    // Id maps of the object and customer lists.
    IdMap deviceIdMap, customerIdMap;

    // The half tile's and the sub-cells' sizes from the tile's size.
    void DeriveCellSizes();
    // The screen position of tile (0, 0) that centres the grid.
    void ComputeGridOrigin();
    // Each tile's path cell, the path grid's size and the path cell table.
    void ComputeDiagonalCells();
    // Floor tiles open on every sub-cell, door tiles on their inner cells and outer middles.
    void BuildWalkableSubCellMap();

    // The device or customer with that id, null when none (plain searches, for the const predicates).
    const PlacedObject* FindDeviceById(int32_t id) const;
    const Customer* FindCustomerById(int32_t id) const;
    // The sub-cells of a tile diagonal by diagonal, the far corner's first.
    void BuildSubCellOrder();
};
