/*
 * Tests how a level turns placed objects into pull on shoppers and into device choices: category
 * saturation stepping down over ticks, tile attraction, wish-category picks, the quickest or a
 * quicker device, category build and restock progress, and restocking empty objects, plus the
 * static category tables. The fixture builds on ShopTest with an 8 by 8 street, the random stub
 * fixed at 0 and the clock set. Tests then add character types and object types, place objects and
 * advance time through Tick.
 */
#include <gtest/gtest.h>

#include "game/character_type.h"
#include "level/level_test_access.h"
#include "level/shop_test_support.h"
#include "world/placed_object.h"

namespace {

class AttractionTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        LayOutStreet(L(), std::vector<std::string>(8, "........"));
        // A random stub that always returns 0 keeps any random choice inside the update
        // repeatable.
        SetRandStubForTest([] { return 0; });
        LevelTestAccess(L()).SetClock(0.0f, 600.0f);
    }
    // Appends a character type with these impulse weights and gain to the shared catalogue and
    // returns its index, the last in the catalogue.
    int32_t AddCharacter(std::vector<CategoryWeight> impulses, float gain = 0.5f) {
        auto character = std::make_unique<CharacterType>();
        character->impulseList_ = std::move(impulses);
        character->impulseGain_ = gain;
        data_.GetCatalog().characterTypes_.push_back(std::move(character));
        return data_.GetCharacterTypeCount() - 1;
    }
    PlacedObject& Place(int32_t type, int32_t x, int32_t y) { return *PlaceDevice(L(), type, x, y, 1, 1); }
    // The first update sees time 1000, and each later one sees 40 more.
    void Tick() {
        L().Update(now_, nullptr);
        now_ += 40;
    }
    // The world point of an object's front cell.
    D3DXVECTOR3 FrontOf(const PlacedObject& device) {
        const TileSpot front = device.GetFrontCell();
        return L().SubCellToWorld(front.tileX, front.tileY, front.subX, front.subY);
    }
    uint32_t now_ = 1000;
};

TEST_F(AttractionTest, SaturationFallsAcrossEachBandOfTheCategoryStatistic) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);  // 0.14 a step unit
    L().GetScenario()->saturationStep_ = 0.28f;
    L().SetCategoryActive(20);
    // The fast speed gives 0.14 per tick against a step of 0.28, so each tick moves half a band:
    // 1/4 through band 1, which is 1/2 wide, and 1/12 through band 2, which is 1/6 wide.
    Tick();  // the first tick steps by 0
    // Band 1 falls from 1 to 1/2, band 2 from 1/2 to 1/3.
    for (const float expected : {1.0f, 0.75f, 0.5f, 5.0f / 12.0f, 1.0f / 3.0f}) {
        EXPECT_NEAR(L().CategorySaturation(20), expected, 1e-4f);
        Tick();
    }
    // Categories outside the tracked range read as 0, both below it and past its end.
    EXPECT_EQ(L().CategorySaturation(-1), 0.0f);
    EXPECT_EQ(L().CategorySaturation(38), 0.0f);
}

TEST_F(AttractionTest, TileAttractionSumsAvailableSelfServiceObjectsOfTheImpulseCategories) {
    const int32_t shopper = AddCharacter({{20, 2.0f}, {21, 1.0f}});
    const int32_t vending = AddType({.category = 20, .slots = -1, .stockSize = 0});
    Type(vending)->quality_ = 1.5f;
    // One service slot means this object serves people, so it is no self-service object.
    const int32_t counter = AddType({.category = 20, .slots = 1, .stockSize = 0});
    // The nonzero build time leaves this object unbuilt once placed.
    const int32_t slow = AddType({.category = 21, .slots = -1, .buildTime = 9.0f, .stockSize = 0});
    // Each type goes in a different column, 2 plus its index, and refreshes its category
    // statistics.
    for (const int32_t type : {vending, counter, slow}) Place(type, 2 + type, 3).UpdateCategoryStats();
    // Only the built self-service object counts: 11 (new) x 0.5 x 2.0 x 1.5, at saturation 1.
    EXPECT_NEAR(L().TileAttraction(0, 0, shopper), 16.5f, 1e-4f);
    EXPECT_NEAR(L().TileAttraction(7, 7, shopper), 16.5f, 1e-4f) << "every existing tile pulls alike";
    // Column 8 lies past the street's eight columns.
    EXPECT_EQ(L().TileAttraction(8, 0, shopper), 0.0f);
    // A character index with no type behind it pulls nothing.
    EXPECT_EQ(L().TileAttraction(0, 0, 99), 0.0f);
}

TEST_F(AttractionTest, WishPickPrefersTheLeastOfferedThenTheHeavierSelfServiceCategory) {
    const int32_t shopper = AddCharacter({{20, 1.0f}, {21, 3.0f}, {22, 2.0f}, {50, 9.0f}});
    const int32_t twenty = AddType({.category = 20, .slots = -1, .stockSize = 0});
    const int32_t twentyOne = AddType({.category = 21, .slots = -1, .stockSize = 0});
    AddType({.category = 22, .slots = 1, .stockSize = 0});  // serves people: never an impulse
    Tick();
    // Nothing is placed, so all counts tie at zero and weight decides: 21 (3) beats 20 (1).
    // Category 22 only has a type that serves people, and category 50 has no type here.
    EXPECT_EQ(L().PickWishCategory(1, 1, shopper), 21);
    Place(twentyOne, 1, 1);
    Tick();
    EXPECT_EQ(L().PickWishCategory(1, 1, shopper), 20);
    Place(twenty, 2, 1);
    Tick();
    EXPECT_EQ(L().PickWishCategory(1, 1, shopper), 21) << "equal counts: the heavier first";
    // A character whose only impulse is a served category gets 0.
    EXPECT_EQ(L().PickWishCategory(1, 1, AddCharacter({{22, 1.0f}})), 0);
    EXPECT_EQ(L().PickWishCategory(-1, 1, shopper), 0);
}

TEST_F(AttractionTest, QuickestDeviceSkipsUnavailableObjectsAndKeepsTheEarlierOnATie) {
    const int32_t shelf = AddType({.category = 9, .slots = 1, .serviceTime = 4.0f, .stockSize = 5});
    const int32_t slow = AddType({.category = 9, .slots = 1, .buildTime = 9.0f, .stockSize = 5});
    PlacedObject& building = Place(slow, 3, 3);
    PlacedObject& empty = Place(shelf, 3, 4);
    empty.stock_ = 0;
    PlacedObject& far = Place(shelf, 7, 7);
    Tick();
    const D3DXVECTOR3 at = FrontOf(building);
    // The unbuilt object and the one with no stock are both skipped, so the farther, usable shelf
    // wins.
    EXPECT_EQ(L().FindQuickestDevice(at.x, at.y, at.z, 1.0f, 9), far.id_);
    // A zero fourth argument finds nothing; so does category 10, which has no device.
    EXPECT_EQ(L().FindQuickestDevice(at.x, at.y, at.z, 0.0f, 9), -1);
    EXPECT_EQ(L().FindQuickestDevice(at.x, at.y, at.z, 1.0f, 10), -1);

    // A second shelf of the same type on the same tile, appended after the first, ties with it
    // exactly.
    auto twin =
        std::make_unique<PlacedObject>(far.tileX_, far.tileY_, shelf, 0, PlacementColour{1.0f, 1.0f, 1.0f});
    const int32_t twinId = twin->id_;
    L().AppendDevice(std::move(twin));
    Tick();
    EXPECT_EQ(L().FindQuickestDevice(at.x, at.y, at.z, 1.0f, 9), far.id_) << "a tie keeps the earlier";
    // Queueing at the first breaks the tie in favour of the twin.
    far.JoinQueue(500);  // a longer wait at the first
    EXPECT_EQ(L().FindQuickestDevice(at.x, at.y, at.z, 1.0f, 9), twinId);
}

TEST_F(AttractionTest, QuickerDeviceNeverBeatsAFreeSlotAndReplacesAVanishedObject) {
    const int32_t shelf = AddType({.category = 9, .slots = 1, .serviceTime = 4.0f, .stockSize = 5});
    PlacedObject& near = Place(shelf, 2, 2);
    PlacedObject& far = Place(shelf, 6, 6);
    Tick();
    const D3DXVECTOR3 at = FrontOf(near);
    // Customer 7 is not yet held by the far shelf, and its slot is free, so no other device can be
    // quicker.
    EXPECT_EQ(L().FindQuickerDevice(7, far.id_, at.x, at.y, at.z, 1.0f, 9), -1) << "a free slot stays best";
    far.GetSlot(0)->customerId = 8;
    // Filling the slot and queueing customers 10 to 13 puts customer 13 last behind a long wait.
    for (int32_t id = 10; id < 14; ++id) far.JoinQueue(id);
    EXPECT_EQ(L().FindQuickerDevice(13, far.id_, at.x, at.y, at.z, 1.0f, 9), near.id_);
    EXPECT_EQ(L().FindQuickerDevice(10, far.id_, at.x, at.y, at.z, 0.0f, 9), -1);
    // An id that matches no object is replaced by the best device found.
    EXPECT_EQ(L().FindQuickerDevice(10, 999, at.x, at.y, at.z, 1.0f, 9), near.id_);
}

TEST_F(AttractionTest, CategoryProgressReportsTheObjectNearestToUse) {
    struct Case {
        const char* name;
        // When several objects are in progress, the one with the least time to go is reported. In
        // "restocking then building", the restock's 1.0 to go beats the build's 6.0, giving kind 1
        // at 0.5.
        std::vector<int32_t> objects;  // 0 building, 1 usable, 2 restocking, 3 empty
        int32_t kind;
        float progress;
        int32_t needsRestock;
    };
    const Case cases[] = {
        {"nothing", {}, -1, 0.0f, 0},
        {"building", {0}, 0, 0.25f, 0},
        {"building then usable", {0, 1}, -1, 0.0f, 0},
        {"restocking then building", {2, 0}, 1, 0.5f, 0},
        {"building then empty", {0, 3}, -1, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh level, so objects from an earlier case do not count.
        level_ = std::make_unique<Level>();
        LayOutStreet(L(), std::vector<std::string>(8, "........"));
        const int32_t shelf =
            AddType({.category = 9, .slots = 1, .buildTime = 8.0f, .restockTime = 4.0f, .stockSize = 5});
        int32_t x = 0;
        for (const int32_t state : c.objects) {
            PlacedObject& device = Place(shelf, x++, 0);
            device.buildElapsed_ = 2.0f;  // 6.0 to go
            device.buildProgress_ = 0.25f;
            if (state == 0) continue;
            device.MarkBuilt();
            if (state >= 2) device.stock_ = 0;
            if (state == 2) {
                device.StartRestock(1, 1);
                device.restockElapsed_ = 3.0f;  // 1.0 to go
                device.restockProgress_ = 0.5f;
            }
        }
        // The sentinel 7 makes any output the call leaves unwritten fail the check.
        int32_t kind = 7, needsRestock = 7;
        float progress = 7.0f;
        L().FindCategoryProgress(9, &kind, &progress, &needsRestock);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(needsRestock, c.needsRestock);
    }
}

TEST_F(AttractionTest, CategoryRestockStartsEveryEmptyObjectOfTheCategory) {
    const int32_t shelf = AddType({.category = 9, .slots = 1, .restockTime = 4.0f, .stockSize = 5});
    const int32_t other = AddType({.category = 11, .slots = 1, .restockTime = 4.0f, .stockSize = 5});
    PlacedObject& a = Place(shelf, 0, 0);
    PlacedObject& b = Place(shelf, 1, 0);
    PlacedObject& c = Place(other, 2, 0);
    a.stock_ = 0;
    c.stock_ = 0;
    // Only a is both empty and in category 9; b still has stock, and c is empty but in another
    // category.
    L().RestockEmptyOfCategory(9);
    EXPECT_EQ(a.restocking_, 1);
    EXPECT_EQ(b.restocking_, 0);
    EXPECT_EQ(c.restocking_, 0);
}

TEST(CategoryMapsTest, DemandCheckoutAndServedGoods) {
    struct Case {
        int32_t category, demand, checkout, served;
    };
    // Each row gives a category, then its demand flag, checkout category and served-goods
    // category. Categories -1 and 38, at both ends, map to nothing.
    const Case cases[] = {{1, 0, 2, -1},   {2, 0, 3, 1},    {8, 1, -1, -1},  {9, 0, 10, -1},
                          {10, 0, 3, 9},   {12, 0, 3, 11},  {15, 0, 3, -1},  {29, 0, 12, -1},
                          {37, 1, -1, -1}, {36, 0, -1, -1}, {-1, 0, -1, -1}, {38, 0, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(Level::IsDemandCategory(c.category), c.demand);
        EXPECT_EQ(CheckoutCategoryOf(c.category), c.checkout);
        EXPECT_EQ(Level::GetServedGoodsCategory(c.category), c.served);
    }
}

}  // namespace
