/*
 * Checks the GameData queries that choose an object type for a category: the cheapest, the dearest
 * that leaves money and floor for a completing category, a pick that spends part of the money, and
 * upgrade steps. AddTypes appends types in list order, so each type's index is its position. A
 * FakeLevel supplies money and free area.
 */
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "game/formatting.h"

namespace {

struct TypeSpec {
    int32_t category, price, required = 0, width = 1, depth = 1;
};

void AddTypes(GameData& data, std::initializer_list<TypeSpec> specs) {
    for (const TypeSpec& s : specs) {
        auto t = std::make_unique<ObjectType>();
        t->category_ = s.category;
        t->price_ = s.price;
        t->requiredLevel_ = s.required;
        t->width_ = s.width;
        t->depth_ = s.depth;
        data.GetCatalog().objectTypes_.push_back(std::move(t));
    }
}

}  // namespace

TEST(CatalogQueries, NothingWithoutALevel) {
    DataScope scope;
    AddTypes(scope.data, {{5, 10}});
    // With no level set, the finders return -1, but HasTypeForCategory still answers from the
    // catalogue: a second argument of 0 passes required level 0, and -1 does not.
    EXPECT_EQ(scope.data.FindCheapestTypeIndex(5, 0), -1);
    EXPECT_EQ(scope.data.FindBestTypeIndexWithReserve(5, 0), -1);
    EXPECT_EQ(scope.data.PickTypeIndexForCategory(5, 0), -1);
    EXPECT_EQ(scope.data.HasTypeForCategory(5, 0), 1);
    EXPECT_EQ(scope.data.HasTypeForCategory(5, -1), 0);
    EXPECT_EQ(scope.data.HasTypeForCategory(6, 0), 0);
}

TEST(CatalogQueries, CheapestPrefersTheLaterOnEqualPrices) {
    DataScope scope;
    FakeLevel level;
    level.money = 100;
    scope.data.SetLevel(&level);
    AddTypes(scope.data, {{5, 60}, {5, 40}, {6, 10}, {5, 40}, {5, 30, 3}, {5, 101}});
    // Indices 1 and 3 tie at 40, and the later wins. The 30 needs level 3, and the 101 exceeds the
    // money of 100. At 39, nothing is affordable.
    EXPECT_EQ(scope.data.FindCheapestTypeIndex(5, 0), 3);
    EXPECT_EQ(scope.data.FindCheapestTypeIndex(5, 3), 4);
    EXPECT_EQ(scope.data.FindCheapestType(5, 0), scope.data.GetObjectType(3));
    level.money = 39;
    EXPECT_EQ(scope.data.FindCheapestTypeIndex(5, 0), -1);
    EXPECT_EQ(scope.data.FindCheapestType(5, 0), nullptr);
}

TEST(CatalogQueries, BestWithReserveKeepsMoneyAndFloorForTheCheckout) {
    DataScope scope;
    FakeLevel level;
    scope.data.SetLevel(&level);
    // Category 1 is completed by category 2 (a 2 x 1 device: area 3).
    AddTypes(scope.data, {{2, 300, 0, 2, 1}, {1, 500}, {1, 700}, {1, 650}, {1, 700}});
    // The 300 of the completing type is added to each price. At 1000, the later 700 (index 4) fits
    // exactly. At 999, the 650 is the dearest that fits. Below 800, even the 500 does not fit. A
    // free area of 3 rejects every type, and 4 accepts.
    struct Case {
        float money;
        int32_t freeArea, want;
    } cases[] = {{1000, 100, 4}, {999, 100, 3}, {799, 100, -1}, {800, 100, 1}, {1000, 3, -1}, {1000, 4, 4}};
    for (const Case& c : cases) {
        level.money = c.money;
        level.freeArea = c.freeArea;
        EXPECT_EQ(scope.data.FindBestTypeIndexWithReserve(1, 0), c.want) << c.money << " " << c.freeArea;
    }
}

TEST(CatalogQueries, CashDeskCategoriesKeepNoReserve) {
    DataScope scope;
    FakeLevel level;
    level.money = 500;
    scope.data.SetLevel(&level);
    AddTypes(scope.data, {{3, 100}, {2, 500}});  // 2 is completed by the cash desk (3)
    // The 500 type takes all of the money, although a 100 cash desk type exists.
    EXPECT_EQ(scope.data.FindBestTypeIndexWithReserve(2, 0), 1);
}

TEST(CatalogQueries, PickForAFootprintCategoryUsesThreeQuartersOfTheMoney) {
    DataScope scope;
    FakeLevel level;
    level.money = 1000;
    scope.data.SetLevel(&level);
    AddTypes(scope.data, {{2, 300}, {1, 500}, {1, 450}});
    EXPECT_EQ(scope.data.PickTypeIndexForCategory(1, 0), 2);  // 750 >= 450 + 300, not 500 + 300
    EXPECT_EQ(scope.data.PickTypeForCategory(1, 0), scope.data.GetObjectType(2));
}

TEST(CatalogQueries, PickFallsBackToTheCheapestByTheReserve) {
    struct Case {
        const char* label;
        std::vector<int32_t> prices;  // category 1
        int32_t want;
    } cases[] = {
        {"a later one cheaper by the reserve", {400, 360, 340}, 3},
        {"none cheaper by the reserve keeps the first", {400, 380, 360}, 1},
        {"equal prices step on only by the reserve", {400, 350, 300}, 3},
    };
    for (const Case& c : cases) {
        DataScope scope;
        FakeLevel level;
        level.money = 100;
        scope.data.SetLevel(&level);
        AddTypes(scope.data, {{2, 50}});  // the reserve: 50
        // Money 100 covers none of these prices, so the first is kept unless a later one is at
        // least 50 cheaper: 340 beats 400, 360 does not, and 350 then 300 each step on by exactly
        // 50.
        for (int32_t p : c.prices) AddTypes(scope.data, {{1, p}});
        EXPECT_EQ(scope.data.PickTypeIndexForCategory(1, 0), c.want) << c.label;
    }
}

TEST(CatalogQueries, PickForOtherCategoriesIgnoresTheFloor) {
    DataScope scope;
    FakeLevel level;
    level.money = 200;
    level.freeArea = 0;
    scope.data.SetLevel(&level);
    AddTypes(scope.data, {{0, 150, 0, 3, 3}, {0, 200}, {0, 200}, {0, 201}});
    // All 200 of the money is spent on the later of the two 200s, and a free area of 0 does not
    // reject the 3 x 3 type. Category 7 has no types.
    EXPECT_EQ(scope.data.PickTypeIndexForCategory(0, 0), 2);
    EXPECT_EQ(scope.data.PickTypeIndexForCategory(7, 0), -1);
}

TEST(CatalogQueries, UpgradeSteps) {
    DataScope scope;
    AddTypes(scope.data, {{5, 100}, {5, 200}, {5, 300}, {5, 200}, {5, 900, 2}, {6, 150}});
    // From the 100 type, the next step is index 1 and the dearest is index 2; index 3, also 200,
    // is never returned. Level 2 adds the 900 as the dearest. Indices 9 and -1 are out of range,
    // and type 5 is the only one of its category.
    struct Case {
        int32_t type, level, next, dearest;
    } cases[] = {{0, 0, 1, 2},   {1, 0, 2, 2},    {2, 0, -1, -1}, {0, 2, 1, 4},
                 {9, 0, -1, -1}, {-1, 0, -1, -1}, {5, 0, -1, -1}};
    for (const Case& c : cases) {
        g_currentLevel = c.level;
        // The preset 77 lets the -1 cases show that the output is always written.
        int32_t dearest = 77;
        EXPECT_EQ(scope.data.FindUpgradeTypes(c.type, &dearest), c.next) << c.type;
        EXPECT_EQ(dearest, c.dearest) << c.type;
    }
}
