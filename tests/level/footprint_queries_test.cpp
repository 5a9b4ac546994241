/*
 * Tests the level's footprint queries on streets laid out from rows of dots: when a sprite is
 * see-through over highlighted tiles, when the tiles behind a footprint count as queued, and how
 * objects that serve nobody are usable from every tile and activate their category.
 */
#include <gtest/gtest.h>

#include "level/shop_test_support.h"
#include "world/floor_tile.h"

namespace {

using FootprintQueriesTest = ShopTest;

TEST_F(FootprintQueriesTest, ASpriteIsSeeThroughOnlyOverAHighlightedTileItCovers) {
    LayOutStreet(L(), std::vector<std::string>(10, "......"));
    const FloorTile* origin = L().TileAt(2, 6);
    // A one-tile object whose 58 x 80 sprite stands on its tile and rises above it.
    const int32_t sx = static_cast<int32_t>(origin->position_.x) - 29;
    const int32_t sy = static_cast<int32_t>(origin->position_.y) + 18 - 80;
    EXPECT_EQ(L().IsSpriteOverFootprint(2, 6, 1, 1, sx, sy, 58, 80), 0) << "nothing highlighted";

    L().TileAt(2, 6)->placementHighlight_ = 1;
    EXPECT_EQ(L().IsSpriteOverFootprint(2, 6, 1, 1, sx, sy, 58, 80), 1) << "its own tile";
    L().TileAt(2, 6)->placementHighlight_ = 0;

    // Behind it (direction 3, the rows the tall sprite rises over) a highlighted tile makes it see-through;
    // one far to the side does not.
    const TilePos behind = L().NeighbourCoords(3, 2, 6);
    L().TileAt(behind.x, behind.y)->placementHighlight_ = 1;
    EXPECT_EQ(L().IsSpriteOverFootprint(2, 6, 1, 1, sx, sy, 58, 80), 1);
    L().TileAt(behind.x, behind.y)->placementHighlight_ = 0;
    L().TileAt(5, 0)->placementHighlight_ = 1;
    EXPECT_EQ(L().IsSpriteOverFootprint(2, 6, 1, 1, sx, sy, 58, 80), 0);
}

TEST_F(FootprintQueriesTest, TilesBehindAFootprintMustBeQueuedFirst) {
    LayOutStreet(L(), std::vector<std::string>(10, "......"));
    EXPECT_EQ(L().AreTilesBehindFootprintQueued(2, 6, 1, 1), 1) << "one tile always may";
    // Marks every tile queued, splitting k into column k / rows and row k % rows; the 2 × 1
    // footprint then passes, and fails once only its direction-0 neighbour is unqueued.
    for (int32_t k = 0; k < L().GetTileCount(); ++k) L().TileAt(k / L().GetRows(), k % L().GetRows())->queued_ = 1;
    EXPECT_EQ(L().AreTilesBehindFootprintQueued(2, 6, 2, 1), 1);
    const TilePos pastDepth = L().NeighbourCoords(0, 2, 6);
    L().TileAt(pastDepth.x, pastDepth.y)->queued_ = 0;
    EXPECT_EQ(L().AreTilesBehindFootprintQueued(2, 6, 2, 1), 0);
    // Past the street's edge there is nothing to wait for.
    EXPECT_EQ(L().AreTilesBehindFootprintQueued(0, 0, 2, 2), 1);
}

// The type with -1 slots is active in category 13 and is listed on tile (0, 0), which it does not
// stand on; the one-slot shelf is not active, and category 38, never used, has no stats.
TEST_F(FootprintQueriesTest, ObjectsThatServeNobodyAreUsableEverywhereAndActivateTheirCategory) {
    LayOutStreet(L(), {"....", "....", "....", "...."});
    const int32_t impulse = AddType({.category = 13, .slots = -1});
    const int32_t shelf = AddType({.category = 15, .slots = 1});
    const int32_t a = L().PlaceDevice(1, 2, impulse);
    const int32_t b = L().PlaceDevice(2, 3, shelf);
    ASSERT_GE(a, 0);
    L().FindDevice(a)->UpdateCategoryStats();
    L().FindDevice(b)->UpdateCategoryStats();
    EXPECT_EQ(L().GetCategoryStat(13)->active, 1);
    EXPECT_EQ(L().GetCategoryStat(15)->active, 0) << "it serves customers in its slots";
    EXPECT_EQ(L().TileAt(0, 0)->usableObjectIds_, std::vector<int32_t>{a});
    EXPECT_EQ(L().GetCategoryStat(38), nullptr);
}

}  // namespace
