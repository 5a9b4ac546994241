/*
 * Tests of the street grid's geometry and lookups. Tiles sit in rows 18 units apart, with odd rows
 * shifted half a 58-wide tile, so neighbours, screen picking and the diagonal path grid all depend
 * on row parity. Further tests cover sub-cell positions, the fine map a door tile leaves open,
 * path searches, device ids that last across levels, random tile draws, wall picking and the wall
 * element kinds.
 */
#include <gtest/gtest.h>

#include "game/stored_sprite_ids.h"
#include "graphics/texture.h"
#include "level/street_test_support.h"
#include "services_fixture.h"

namespace {

using GridTest = StreetTest;

TEST_F(GridTest, OriginCentresTheStreet) {
    Level level;
    LayOutStreet(level, std::vector<std::string>(20, std::string(10, '.')));
    // With 20 rows of 10 tiles the grid origin lands at (125, 70).
    EXPECT_FLOAT_EQ(level.GetGridOrigin().x, 125.0f);
    EXPECT_FLOAT_EQ(level.GetGridOrigin().y, 70.0f);
    const D3DXVECTOR3 odd = level.TileToWorld(2, 3);
    // Row 3 is odd and gains half a tile: x = 125 + 116 + 29 = 270, y = 70 + 54 = 124.
    EXPECT_FLOAT_EQ(odd.x, 125.0f + 2 * 58.0f + 29.0f);
    EXPECT_FLOAT_EQ(odd.y, 70.0f + 3 * 18.0f);
}

struct NeighbourCase {
    int32_t direction, x, y, wantX, wantY;
};
// On even row 4 the up and down neighbours keep column 3 and the other two drop to column 2; on
// odd row 5 the first two move to column 4 and the others keep column 3. Direction 7 returns the
// tile itself, and row -1 counts as odd.
constexpr NeighbourCase kNeighbours[] = {
    {.direction = 0, .x = 3, .y = 4, .wantX = 3, .wantY = 3},
    {.direction = 1, .x = 3, .y = 4, .wantX = 3, .wantY = 5},
    {.direction = 2, .x = 3, .y = 4, .wantX = 2, .wantY = 5},
    {.direction = 3, .x = 3, .y = 4, .wantX = 2, .wantY = 3},
    {.direction = 0, .x = 3, .y = 5, .wantX = 4, .wantY = 4},
    {.direction = 1, .x = 3, .y = 5, .wantX = 4, .wantY = 6},
    {.direction = 2, .x = 3, .y = 5, .wantX = 3, .wantY = 6},
    {.direction = 3, .x = 3, .y = 5, .wantX = 3, .wantY = 4},
    {.direction = 7, .x = 3, .y = 5, .wantX = 3, .wantY = 5},
    {.direction = 0, .x = 0, .y = -1, .wantX = 1, .wantY = -2},
};

TEST_F(GridTest, NeighboursFollowRowParity) {
    Level level;
    for (const NeighbourCase& c : kNeighbours) {
        EXPECT_EQ(level.NeighbourCoords(c.direction, c.x, c.y), (TilePos{c.wantX, c.wantY}))
            << "direction " << c.direction << " of (" << c.x << ", " << c.y << ")";
        // Only the four real directions can be looked up in reverse.
        if (c.direction < 4) {
            EXPECT_EQ(level.NeighbourDirection(c.x, c.y, c.wantX, c.wantY), c.direction);
        }
    }
    // A tile that is not a neighbour also answers 0, the same as direction 0.
    EXPECT_EQ(level.NeighbourDirection(3, 4, 5, 4), 0) << "not a neighbour";
}

TEST_F(GridTest, ScreenPointsGoToTheFirstTileVisited) {
    Level level;
    LayOutStreet(level, std::vector<std::string>(20, std::string(10, '.')));
    const D3DXVECTOR3 c = level.TileToWorld(4, 6);
    EXPECT_EQ(level.ScreenToTile(c), (TilePos{4, 6}));
    // The right corner of (4, 6) is the left corner of (5, 6) and a corner of (4, 5) and (4, 7).
    EXPECT_EQ(level.ScreenToTile(D3DXVECTOR3(c.x + 29.0f, c.y, 0)), (TilePos{4, 5}));
    // The upper-right edge of (4, 6) is shared with (4, 5): the smaller row wins within a column.
    EXPECT_EQ(level.ScreenToTile(D3DXVECTOR3(c.x + 14.5f, c.y - 9.0f, 0)), (TilePos{4, 5}));
    // The upper-left edge is shared with (3, 5): the smaller column wins.
    EXPECT_EQ(level.ScreenToTile(D3DXVECTOR3(c.x - 14.5f, c.y - 9.0f, 0)), (TilePos{3, 5}));
    // Beside the grid: a position outside it, which has no tile.
    const TilePos beside = level.ScreenToTile(D3DXVECTOR3(level.TileToWorld(0, 6).x - 58.0f, c.y, 0));
    // Half a tile left of column 0 gives column -1, which has no tile.
    EXPECT_EQ(beside, (TilePos{-1, 6}));
    EXPECT_EQ(level.TileAt(beside.x, beside.y), nullptr);
}

TEST_F(GridTest, SubCellsAroundTheBottomCorner) {
    Level level;
    LayOutStreet(level, {"...", "..."});
    EXPECT_EQ(level.WorldToSubCell(D3DXVECTOR3(0, 0, 0)), (SubCell{0, 0}));
    const D3DXVECTOR3 top = level.SubCellToWorld(1, 1, 4, 4);
    const D3DXVECTOR3 corner = level.TileToWorld(1, 1);
    // The upper point of the sub-cell lies above the tile's reference point by the difference
    // between the two offsets shown.
    EXPECT_NEAR(top.y, corner.y + 18.0f - 28.8f, 1e-4);
    // Far outside every sub-cell: the nearest one.
    EXPECT_EQ(level.WorldToSubCell(D3DXVECTOR3(0, -200.0f, 0)), (SubCell{4, 4}));
    int32_t x = 0, y = 0, i = 0, j = 0;
    // 0 comes back while the outputs are filled, and the tile and sub-cell match the ones the
    // point was made from.
    EXPECT_EQ(level.WorldToTileAndSubCell(level.SubCellToWorld(1, 1, 2, 3), &x, &y, &i, &j), 0);
    EXPECT_EQ((TilePos{x, y}), (TilePos{1, 1}));
    EXPECT_EQ((SubCell{i, j}), (SubCell{2, 3}));
}

TEST_F(GridTest, DiagonalGridAndLookUpsOutsideAnswerNothing) {
    Level level;
    LayOutStreet(level, {"...", "..."});
    // Three columns by two rows give a path grid 4 cells wide and 3 high.
    EXPECT_EQ(level.GetPathGridWidth(), 4);
    EXPECT_EQ(level.GetPathGridHeight(), 3);
    // Direction 3 adds one to u, direction 0 one to v.
    const FloorTile* a = level.TileAt(1, 1);
    const TilePos up = level.NeighbourCoords(0, 1, 1), left = level.NeighbourCoords(3, 1, 1);
    EXPECT_EQ(level.TileAt(up.x, up.y)->v_, a->v_ + 1);
    EXPECT_EQ(level.TileAt(left.x, left.y)->u_, a->u_ + 1);
    EXPECT_EQ(level.PathCellToTile(a->u_, a->v_), (TilePos{1, 1}));
    // Points outside the grid, including the extremes of int32, give no tile and index -1.
    for (const auto& [px, py] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT32_MIN, INT32_MAX}}) {
        EXPECT_EQ(level.TileAt(px, py), nullptr);
        EXPECT_EQ(level.TileIndex(px, py), -1);
    }
    for (const auto& [u, v] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT32_MIN, INT32_MAX}})
        EXPECT_EQ(level.PathCellToTile(u, v), TilePos{});
}

TEST_F(GridTest, DoorTilesOpenOnlyTheMiddleOfTheirLowerEdges) {
    Level level;
    LayOutStreet(level, {"...", ".D.", "..."});
    const FloorTile* door = level.TileAt(1, 1);
    // The fine map holds n sub-cells per path cell in each direction, so a row of it is the path
    // grid width times n.
    const int32_t n = g_subCellsPerTile, fineWidth = level.GetPathGridWidth() * n;
    const uint8_t* map = level.GetWalkableSubCellMap();
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            const bool edge = i == 0 || j == 0;
            const bool gap = (i == 0 && j == 2) || (j == 0 && i == 2);
            // Sub-cells on the door tile's two edges with i or j at 0 are expected to be 1, apart
            // from index 2 on each edge, the opening; every other sub-cell is expected to be 0.
            const uint8_t want = edge && !gap ? 1 : 0;
            EXPECT_EQ(map[(door->u_ * n + i) + (door->v_ * n + j) * fineWidth], want) << i << ", " << j;
        }
}

TEST_F(GridTest, PathsAlongTheStreet) {
    Level level;
    LayOutStreet(level, std::vector<std::string>(8, std::string(5, '.')));
    std::vector<D3DXVECTOR3> path;
    // Start and goal on the same tile give 0 and leave the path empty.
    EXPECT_EQ(level.FindPath(2, 2, 1, 1, 2, 2, 3, 3, &path), 0) << "start tile = goal tile";
    EXPECT_TRUE(path.empty());
    ASSERT_EQ(level.FindPath(0, 0, 2, 2, 3, 6, 2, 2, &path), 1);
    // The path ends at the goal sub-cell's world position.
    EXPECT_FLOAT_EQ(path.back().x, level.SubCellToWorld(3, 6, 2, 2).x);
    EXPECT_FLOAT_EQ(path.back().y, level.SubCellToWorld(3, 6, 2, 2).y);
    // Without an output vector the search returns 0.
    EXPECT_EQ(level.FindPath(0, 0, 2, 2, 3, 6, 2, 2, nullptr), 0);
    // A device across the street makes the tile search fail; the sub-cell search walks its edge.
    PlaceDevice(level, -1, 2, 3, 1, 1);
    ASSERT_EQ(level.FindPathInTile(2, 3, 0, 0, 2, 3, 4, 4, &path), 1) << "along the free outer ring";
}

TEST_F(GridTest, IdsReuseGapsAndCountersCarryOverLevels) {
    int32_t firstOfNext = -1;
    {
        Level level;
        LayOutStreet(level, {"...."});
        PlacedObject* a = PlaceDevice(level, -1, 0, 0, 1, 1);
        PlacedObject* b = PlaceDevice(level, -1, 1, 0, 1, 1);
        PlacedObject* c = PlaceDevice(level, -1, 2, 0, 1, 1);
        EXPECT_EQ(b->id_, a->id_ + 1);
        EXPECT_EQ(level.FindDevice(c->id_), c);
        EXPECT_EQ(level.FindDevice(c->id_ + 1000000), nullptr);
        EXPECT_EQ(level.FindDevice(-5), nullptr);
        // Take b out: its id is the next one handed out.
        b->id_ = c->id_;  // stand-in: two lists entries would be removed by placement
        // After the map is rebuilt, a is at index 0 and the gap left by b is the next id handed
        // out.
        level.FreeDeviceIdMap();
        EXPECT_EQ(level.DeviceIndexOf(a->id_), 0);
        EXPECT_EQ(level.NewDeviceId(), a->id_ + 1);
        // The next level should continue from one past the highest id used here.
        firstOfNext = c->id_ + 1;
    }
    Level next;
    LayOutStreet(next, {"...."});
    EXPECT_EQ(next.NewDeviceId(), firstOfNext) << "an empty list takes the process-wide counter";
}

TEST_F(GridTest, RandomTilesDrawOneIndex) {
    Level level;
    // A level with no tiles has no spawn point.
    EXPECT_EQ(level.RandomSpawnPoint(), nullptr);
    LayOutStreet(level, {"D.D", "..."});
    SetRandStubForTest([] { return 32767; });
    // Doors at (0, 0) and (2, 0); the largest draw picks the last of them.
    EXPECT_EQ(level.RandomSpawnPoint(), level.TileAt(2, 0)) << "the top draw is the last entry";
    SetRandStubForTest([] { return 0; });
    // A draw of 0 picks (0, 1), not (1, 0), so the first floor tile between the doors is not a
    // candidate.
    EXPECT_EQ(level.RandomFreeFloorTile(), level.TileAt(0, 1)) << "candidates in tile-list order";
}

}  // namespace

namespace {

// Picking a wall: the point is tested against the wall sprite of each slot, drawn 108 pixels up from the
// tile's lower corner; a hit names the tile and takes the slot's side for the wall tool.
TEST(StreetPick, WallsAreHitOnTheirSpritesOpaquePixelsOnly) {
    ServicesWorld world;
    os::SetTickHook([] { return 1u; });
    Level level;
    LayOutStreet(level, {"W.", ".."});
    // The wall picture is 58 by 120, so it spans one tile width and runs 120 down from its top.
    Texture* wall = world.AddPicture("wall02.bmp", 58, 120);
    wall->Load();
    GetServices().sprites.wall[1] = world.textures.FindTexture("wall02.bmp");
    const FloorTile* tile = level.TileAt(0, 0);
    const float left = tile->position_.x - level.GetHalfTileWidth();
    const float top = tile->position_.y + level.GetHalfTileHeight() - 108.0f;

    EXPECT_EQ(level.PickTile(D3DXVECTOR3(left + 10.0f, top + 10.0f, 0.0f)), (TilePos{0, 0}));
    EXPECT_EQ(level.GetWallToolSide(), 1);
    // Five units left of the sprite misses.
    EXPECT_EQ(level.PickTile(D3DXVECTOR3(left - 5.0f, top + 10.0f, 0.0f)), TilePos{});
    // 130 below the top lies past the sprite's 120 rows and misses.
    EXPECT_EQ(level.PickTile(D3DXVECTOR3(left + 10.0f, top + 130.0f, 0.0f)), TilePos{});
    GetServices().sprites.wall[1] = -1;
    // With no sprite set for side 1 there is nothing to hit.
    EXPECT_EQ(level.PickTile(D3DXVECTOR3(left + 10.0f, top + 10.0f, 0.0f)), TilePos{});
    os::SetTickHook(nullptr);
}

// Kinds outside the buildable six, including the stored kinds 2 to 5 between them, answer as no wall at all.
TEST(WallElementKinds, BuildableKindsPlainWallsAndTheirSides) {
    struct Case {
        int32_t kind, buildable, plain, side;
    };
    // Kinds 0 and 1 are plain walls on sides 0 and 1; kinds 6 to 9 can be built but are not plain,
    // and their sides alternate 0, 1, 0, 1; every other kind has side -1.
    constexpr Case kCases[] = {
        {-1, 0, 0, -1}, {0, 1, 1, 0}, {1, 1, 1, 1}, {2, 0, 0, -1},  {5, 0, 0, -1},  {6, 1, 0, 0},
        {7, 1, 0, 1},   {8, 1, 0, 0}, {9, 1, 0, 1}, {10, 0, 0, -1}, {11, 0, 0, -1},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Level::IsWallElementKind(c.kind), c.buildable) << c.kind;
        EXPECT_EQ(Level::IsPlainWallKind(c.kind), c.plain) << c.kind;
        EXPECT_EQ(Level::WallSideOfElement(c.kind), c.side) << c.kind;
    }
}

}  // namespace
