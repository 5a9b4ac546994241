/*
 * Tests of what a Level lets the player put down, take away and pay for, on top of the ShopTest
 * fixture, which builds a Level over a catalogue of object types that each test adds itself. Each
 * test lays out a street of floor, door or wall tiles, places or removes devices, floor coverings
 * and wall coverings, and then checks the money, the shop points, the tile fields and the newest
 * entries in the level's effect list. The level starts with 1000 money, so every money expectation
 * is counted from that.
 */
#include <gtest/gtest.h>

#include "level/fading_text_effect.h"
#include "level/level_test_access.h"
#include "level/multi_line_text_effect.h"
#include "level/shop_test_support.h"

namespace {

class PlacementTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Text entries 43 and 45 are the formats for the gain and loss lines of money effects, and
        // 47 is the warning the cash-desk test expects to see word for word.
        World().SetTexts({{43, "+%s"}, {45, "-%s"}, {47, "Keep one cash desk"}});
        World().AddFixedFont(8);
    }
    // Ten rows of six plain floor tiles make 60 tiles, which the daily-cost test counts on.
    void FloorStreet() { LayOutStreet(L(), std::vector<std::string>(10, "......")); }
    // Walks the effect list from the newest entry back and returns the most recent multi-line
    // text, or null; callers dereference the result, so they rely on the placement just before
    // having added one.
    const MultiLineTextEffect* LastMoneyText() const {
        for (int32_t i = level_->GetEffectCount() - 1; i >= 0; --i)
            if (auto* text = dynamic_cast<const MultiLineTextEffect*>(level_->GetEffect(i))) return text;
        return nullptr;
    }
};

TEST_F(PlacementTest, DevicesNeedShopFloorClearOfTheDoorsApproach) {
    // In this layout (1, 2) is a door tile; a depth-3 type at row 1 would run past the top edge,
    // while row 6 leaves room.
    LayOutStreet(L(), {"......", ".D....", "DD....", "......", "......", "......", "......", "......"});
    const int32_t deep = AddType({.depth = 3});
    const int32_t small = AddType({});
    EXPECT_EQ(L().CanPlaceDevice(3, 1, Type(deep)), 0) << "the depth would reach above row 0";
    EXPECT_EQ(L().CanPlaceDevice(3, 6, Type(deep)), 1);
    EXPECT_EQ(L().CanPlaceDevice(1, 2, Type(small)), 0) << "a door is no shop floor";
    // A null type is refused rather than dereferenced.
    EXPECT_EQ(L().CanPlaceDevice(3, 6, nullptr), 0);
    FloorTile* entrance = nullptr;
    // Tile k is read as column k / rows and row k % rows; the loop stops at the first tile marked
    // as a door's approach, and the ASSERT requires the layout to have marked one.
    for (int32_t k = 0; k < L().GetTileCount() && !entrance; ++k) {
        FloorTile* t = L().TileAt(k / L().GetRows(), k % L().GetRows());
        if (t->entrance_) entrance = t;
    }
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(L().CanPlaceDevice(entrance->x_, entrance->y_, Type(small)), 0) << "on the approach";
    // A device at (2, 4) faces (2, 5); mark that tile as a door's approach.
    LayOutStreet(L(), std::vector<std::string>(10, "......"));
    L().TileAt(2, 5)->entrance_ = 1;
    EXPECT_EQ(L().CanPlaceDevice(2, 4, Type(small)), 0) << "facing the approach";
    // A type with slots -1 has no service front, so the marked tile ahead of it does not matter.
    EXPECT_EQ(L().CanPlaceDevice(2, 4, Type(AddType({.slots = -1}))), 1) << "no front side";
    // (4, 4) faces (4, 5), which is not marked, so placement is allowed.
    EXPECT_EQ(L().CanPlaceDevice(4, 4, Type(small)), 1);
}

TEST_F(PlacementTest, TheTestNamesTheDevicesInTheWay) {
    FloorStreet();
    const int32_t type = AddType({});
    const int32_t a = L().PlaceDevice(2, 4, type);
    const int32_t b = L().PlaceDevice(4, 4, type);
    // Placing on top of device a still answers 1: the check passes but records a in the blocking
    // list for the caller to clear.
    EXPECT_EQ(L().CanPlaceDevice(2, 4, Type(type)), 1);
    EXPECT_EQ(L().GetBlockingList(), std::vector<int32_t>{a});
    EXPECT_EQ(L().TileAt(2, 5)->placementHighlight_, 1) << "the front row is flagged";
    // The preview at (2, 5) overlaps a's front row; b at (4, 4) is not reported when the last
    // argument is 0.
    EXPECT_EQ(L().OverlapsDevicePreview(2, 5, 1, 1, -1), 1);
    EXPECT_EQ(L().OverlapsDevicePreview(4, 4, 1, 1, 0), 0);
    (void)b;
}

TEST_F(PlacementTest, TheLastCashDeskStays) {
    FloorStreet();
    const int32_t desk = AddType({.category = kCategoryCashDesk, .price = 300});
    const int32_t first = L().PlaceDevice(1, 4, desk);
    const int32_t second = L().PlaceDevice(4, 4, desk);
    EXPECT_EQ(L().CountCheckoutDevices(), 2);
    // Selling one of two desks refunds its full price of 300.
    EXPECT_EQ(L().RemoveDevice(first, true, nullptr), 300);
    // The last cash desk is refused with 0, stays in the list, and a fading warning is appended as
    // the newest effect.
    EXPECT_EQ(L().RemoveDevice(second, true, nullptr), 0);
    EXPECT_NE(L().FindDevice(second), nullptr);
    auto* warning = dynamic_cast<FadingTextEffect*>(L().GetEffect(L().GetEffectCount() - 1));
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->GetText(), "Keep one cash desk");
    // An unknown id refunds nothing.
    EXPECT_EQ(L().RemoveDevice(12345, true, nullptr), 0);
    EXPECT_EQ(L().TileAt(1, 4)->deviceId_, -1) << "the sold desk's tile is free";
}

TEST_F(PlacementTest, BadTypesPlaceNothing) {
    FloorStreet();
    // Negative indices and an index past the end of the catalogue all give -1 from every place
    // call, and nothing is charged.
    for (const int32_t bad : {-1, -7, 5000}) {
        EXPECT_EQ(L().PlaceDevice(2, 4, bad), -1);
        EXPECT_EQ(L().PlaceFloorItem(2, 4, bad), -1);
        EXPECT_EQ(L().PlaceWallItem(2, 4, bad), -1);
    }
    EXPECT_EQ(L().GetDeviceCount(), 0);
    EXPECT_FLOAT_EQ(L().GetMoney(), 1000.0f);
}

TEST_F(PlacementTest, FloorCoveringsOfOneFamilyOnlyRecolour) {
    FloorStreet();
    // Fills the catalogue so that the next added type lands at index 37.
    PadCatalogTo(37);
    const int32_t c37 = AddType({.category = 14, .slots = -1, .price = 40, .shopPoints = 4});
    const int32_t c38 = AddType({.category = 14, .slots = -1, .price = 45, .shopPoints = 4});
    const int32_t c39 = AddType({.category = 14, .slots = -1, .price = 70, .shopPoints = 7});
    ASSERT_EQ(c37, 37);
    // -2 means a new covering was laid: 40 is charged, so 1000 becomes 960.
    EXPECT_EQ(L().PlaceFloorItem(2, 4, c37), -2);
    EXPECT_FLOAT_EQ(L().GetMoney(), 960.0f);
    L().SetPaintColor(0.2f, 0.3f, 0.4f);
    // Type 38 is treated as the same covering as 37: the tile keeps type 37, takes the paint
    // colour, and nothing is charged.
    EXPECT_EQ(L().PlaceFloorItem(2, 4, c38), -1);
    EXPECT_FLOAT_EQ(L().GetMoney(), 960.0f) << "recoloured for nothing";
    EXPECT_EQ(L().TileAt(2, 4)->floorCovering_.typeId, c37);
    EXPECT_FLOAT_EQ(L().TileAt(2, 4)->floorCovering_.g, 0.3f);
    // Type 39 replaces 37: 40 is refunded and 70 charged, a net change of -30, which is the line
    // shown; the shop points become 7, not 4 + 7.
    EXPECT_EQ(L().PlaceFloorItem(2, 4, c39), -2);
    EXPECT_FLOAT_EQ(L().GetMoney(), 960.0f + 40.0f - 70.0f) << "37's price refunded";
    EXPECT_FLOAT_EQ(L().GetShopPoints(), 7.0f);
    EXPECT_EQ(LastMoneyText()->GetLine(0), "-30");
}

TEST_F(PlacementTest, AWallSideIsPaperedWholeOrNotAtAll) {
    LayOutStreet(L(), {"WWWW", "....", "....", "...."});
    FloorTile* wall = L().TileAt(1, 0);
    auto second = std::make_unique<TileWallElement>();
    // Kind 7 counts as side 1, the same side the wall tool is set to below, so the tile now holds
    // two slots to paper.
    second->elementKind = 7;  // also on side 1
    wall->wallSlots_.push_back(std::move(second));
    const int32_t paper = AddType({.category = 14, .slots = -1, .price = 100, .wallCovering = 1});
    LevelTestAccess(L()).SetToolOrientations(0, 0, 1);
    EXPECT_EQ(L().CanPlace(1, 0, Type(paper)), 1);

    L().SetStartMoney(150.0f);
    // Two slots at 100 each need 200; with only 150, neither slot is papered and nothing is
    // charged.
    EXPECT_EQ(L().PlaceWallItem(1, 0, paper), -1);
    EXPECT_EQ(wall->wallSlots_[0]->coveringType, -1);
    EXPECT_EQ(wall->wallSlots_[1]->coveringType, -1);
    EXPECT_FLOAT_EQ(L().GetMoney(), 150.0f);

    L().SetStartMoney(1000.0f);
    // Both slots are papered together and charged separately: 1000 - 2 * 100 = 800.
    EXPECT_EQ(L().PlaceWallItem(1, 0, paper), -2);
    EXPECT_EQ(wall->wallSlots_[0]->coveringType, paper);
    EXPECT_EQ(wall->wallSlots_[1]->coveringType, paper);
    EXPECT_FLOAT_EQ(L().GetMoney(), 800.0f) << "charged twice";
    EXPECT_EQ(L().PlaceWallItem(1, 0, paper), -1) << "already papered: a recolouring";
    EXPECT_FLOAT_EQ(L().GetMoney(), 800.0f);
}

TEST_F(PlacementTest, AMoveOfTheSameTypeKeepsTheObjectsState) {
    FloorStreet();
    const int32_t type = AddType({.stockSize = 10, .price = 250, .shopPoints = 30});
    const int32_t first = L().PlaceDevice(2, 4, type);
    PlacedObject* object = L().FindDevice(first);
    object->stock_ = 3;
    object->restocking_ = 1;
    object->restockElapsed_ = 2.0f;
    const float money = L().GetMoney();
    // Marking the device as moving makes the next placement of the same type a move, not a
    // purchase.
    L().SetMovingDevice(first);
    const int32_t moved = L().PlaceDevice(4, 6, type);
    EXPECT_EQ(L().FindDevice(first), nullptr);
    EXPECT_EQ(L().GetSelectedDeviceId(), moved);
    PlacedObject* now = L().FindDevice(moved);
    ASSERT_NE(now, nullptr);
    // Stock, restocking state and elapsed time come across unchanged, and the moved device counts
    // as built.
    EXPECT_EQ(now->stock_, 3);
    EXPECT_EQ(now->restocking_, 1);
    EXPECT_FLOAT_EQ(now->restockElapsed_, 2.0f);
    EXPECT_EQ(now->built_, 1);
    EXPECT_FLOAT_EQ(L().GetMoney(), money);
    EXPECT_TRUE(LastMoneyText()->GetLine(0).empty()) << "a money change of 0";
    // The shop points are still 30: the move neither adds the type's points again nor takes them
    // away.
    EXPECT_FLOAT_EQ(L().GetShopPoints(), 30.0f);
    EXPECT_EQ(L().TileAt(2, 4)->deviceId_, -1);
    EXPECT_EQ(L().TileAt(4, 6)->deviceId_, moved);
    EXPECT_EQ(L().HaveObjectsChanged(), 1);
}

TEST_F(PlacementTest, ShopPointsComeWithTheBuildAndGoWithWhatWasAdded) {
    FloorStreet();
    const int32_t slow = AddType({.buildTime = 5.0f, .shopPoints = 30});
    L().AddShopPoints(100.0f);
    const int32_t unbuilt = L().PlaceDevice(2, 4, slow);
    // buildTime 5 leaves the device unbuilt, and its 30 points arrive only when MarkBuilt runs.
    EXPECT_FLOAT_EQ(L().GetShopPoints(), 100.0f) << "nothing until built";
    L().RemoveDevice(unbuilt, false, nullptr);
    EXPECT_FLOAT_EQ(L().GetShopPoints(), 100.0f) << "selling it unbuilt takes nothing";

    const int32_t id = L().PlaceDevice(2, 4, slow);
    L().FindDevice(id)->MarkBuilt();
    EXPECT_FLOAT_EQ(L().GetShopPoints(), 130.0f);
    L().SetMovingDevice(id);
    const int32_t moved = L().PlaceDevice(4, 6, slow);
    EXPECT_FLOAT_EQ(L().GetShopPoints(), 130.0f);
    int32_t tally = 0;
    // Selling refunds the price of 100 and reports -30 in the tally, only what the build added, so
    // the total returns to 100.
    EXPECT_EQ(L().RemoveDevice(moved, false, &tally), 100);
    EXPECT_EQ(tally, -30);
    EXPECT_FLOAT_EQ(L().GetShopPoints(), 100.0f) << "back to the start";
}

TEST_F(PlacementTest, PlacingDisplacesWhatStandsInTheWay) {
    FloorStreet();
    const int32_t type = AddType({.price = 100});
    const int32_t big = AddType({.width = 2, .depth = 2, .price = 400});
    const int32_t a = L().PlaceDevice(2, 4, type);
    // Registering on its front tiles makes (2, 5) belong to device a as well.
    L().FindDevice(a)->RegisterOnFrontTiles();
    // The 2x2 device covers (2, 5), so a is removed and refunded before b is charged: 1000 - 100 +
    // 100 - 400 = 600.
    const int32_t b = L().PlaceDevice(2, 5, big);
    EXPECT_EQ(L().FindDevice(a), nullptr) << "its front tile is covered";
    EXPECT_FLOAT_EQ(L().GetMoney(), 1000.0f - 100.0f + 100.0f - 400.0f);
    EXPECT_EQ(L().TileAt(2, 5)->deviceId_, b);
}

TEST_F(PlacementTest, DailyCostsScaleOnlyAPositiveTotalDownToTheCap) {
    FloorStreet();  // 60 floor tiles: 120 a day
    // At this level the cap follows takings / 2 - 200: 10000 gives 4800, well above the 120 of
    // floor costs.
    g_dayTakings = 10000.0f;
    EXPECT_EQ(L().DailyCostTotal(), 120) << "below the cap";
    g_dayTakings = 500.0f;  // cap 50
    EXPECT_EQ(L().DailyCostTotal(), 50);
    g_dayTakings = 0.0f;  // cap -200
    // With takings of 0 the cap is -200, but a negative total is clamped to 0 rather than paid
    // out.
    EXPECT_EQ(L().DailyCostTotal(), 0) << "never a credit";
    L().DeductDailyCosts();
    EXPECT_FLOAT_EQ(L().GetMoney(), 1000.0f);
    // A level with no tiles costs nothing.
    Level empty;
    EXPECT_EQ(empty.DailyCostTotal(), 0);
    // g_dayTakings is global, so it is reset for later tests.
    g_dayTakings = 0.0f;
}

}  // namespace
