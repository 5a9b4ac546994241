/*
 * Exercises Level::Update through the ShopTest fixture. Each test lays out a street and adds
 * arrivals, objects, tutorial steps or tooltips, then drives the level with Tick and checks the
 * clock, fades, counts and lists it reports. Tick feeds timestamps 40 apart starting at kStart,
 * and the first update only sets the time base, so n steps after it the clock has advanced n step
 * units: 0.14 of clock each at fast speed. A screen pushed on a Game freezes the update.
 * LevelTestAccess sets the clock, speed and counters that the public calls leave alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/cue_ids.h"
#include "game/catalog_node.h"
#include "game/character_type.h"
#include "game/game.h"
#include "game/screen_factory.h"
#include "game/shell_screen.h"
#include "level/catalog_badge.h"
#include "level/customer_arrival.h"
#include "level/level_test_access.h"
#include "level/shop_test_support.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"
#include "world/tutorial_step.h"

namespace {

// The first timestamp handed to Update; it is nonzero so that Tick can read now_ == 0 as no tick
// yet.
constexpr uint32_t kStart = 1000;

// Every override does nothing and returns 0, so pushing this screen only puts a screen over the
// level, without drawing or taking input.
class QuietScreen : public ShellScreen {
public:
    int32_t Setup() override { return 0; }
    int32_t Show() override { return 0; }
    int32_t SetBackgroundTexture(int32_t) override { return 0; }
    int32_t Update(uint32_t, IDirect3DDevice8*) override { return 0; }
    int32_t Render(uint32_t, IDirect3DDevice8*) override { return 0; }
    int32_t OnKeyDown(uint16_t) override { return 0; }
    int32_t OnKeyUp(uint16_t) override { return 0; }
    int32_t OnChar(uint8_t) override { return 0; }
    int32_t OnMouseDown(int32_t, int32_t, int32_t) override { return 0; }
    int32_t OnMouseUp(int32_t, int32_t, int32_t) override { return 0; }
    int32_t OnMouseMove(int32_t, int32_t, int32_t, int32_t) override { return 0; }
};

class LevelUpdateTest : public ShopTest {
protected:
    // The street is six tiles by four with the door at (2,1), and Rand is stubbed to 0 so
    // placement is repeatable. The day runs from 0 to 600, and the four character types make types
    // 0 to 3 valid for Arrive.
    void SetUp() override {
        ShopTest::SetUp();
        LayOutStreet(L(), {"......", "..D...", "......", "......"});
        SetRandStubForTest([] { return 0; });
        LevelTestAccess(L()).SetClock(0.0f, 600.0f);
        for (int32_t i = 0; i < 4; ++i)
            data_.GetCatalog().characterTypes_.push_back(std::make_unique<CharacterType>());
    }
    // Queues one arrival due at clock `time`; the level admits them in the order they were
    // appended.
    void Arrive(float time, int32_t characterType, int32_t wish = -1) {
        auto arrival = std::make_unique<CustomerArrival>();
        arrival->time = time;
        arrival->characterType = characterType;
        arrival->wishCategory = wish;
        L().AppendArrival(std::move(arrival));
    }
    // Places a one-by-one device of `type` at (x, y) and hands it back by reference.
    PlacedObject& Place(int32_t type, int32_t x, int32_t y) { return *PlaceDevice(L(), type, x, y, 1, 1); }
    // Ticks `frames` times one step unit apart, after a first tick at kStart when none came before.
    void Tick(int32_t frames) {
        if (now_ == 0) L().Update(now_ = kStart, nullptr);
        // Each frame adds 40 to now_, exactly one step unit, so no gap ever reaches the 1.5-unit
        // cap.
        for (int32_t i = 0; i < frames; ++i) L().Update(now_ += 40, nullptr);
    }
    uint32_t now_ = 0;
};

TEST_F(LevelUpdateTest, ClockStepsBySpeedAndFrameStepCappedAtOneAndAHalf) {
    struct Case {
        int32_t speedMode;
        uint32_t gap;
        float clock;
    };
    // Fast speed gives 0.14 per 40. A gap of 100 would give 0.35 but is capped at 1.5 units, so
    // 0.21, and 200 gives the same. Normal speed for 20 is half a unit of 0.06. A gap of 0 runs
    // only the first update, which leaves the clock at 0.
    const Case cases[] = {
        {kSpeedFast, 0, 0.0f},     {kSpeedFast, 40, 0.14f},  {kSpeedFast, 100, 0.21f},
        {kSpeedNormal, 20, 0.03f}, {kSpeedPaused, 40, 0.0f}, {kSpeedFast, 200, 0.21f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speedMode << " " << c.gap);
        // A fresh level for each case, so no time base from the previous case carries over.
        level_ = std::make_unique<Level>();
        LevelTestAccess(L()).SetClock(0.0f, 600.0f);
        LevelTestAccess(L()).SetSpeedMode(c.speedMode);
        L().Update(kStart, nullptr);
        if (c.gap > 0) L().Update(kStart + c.gap, nullptr);
        EXPECT_NEAR(L().GetClock(), c.clock, 1e-6f);
    }
}

TEST_F(LevelUpdateTest, ClockStopsAtTheDayEndAndTheShopSignFollowsIt) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    // A day of length 1.0: seven fast steps reach 0.98 and the eighth clamps the clock to 1.0.
    LevelTestAccess(L()).SetClock(0.0f, 1.0f);
    // Drains the cues so far, so that the counts below see only this test's ticks.
    World().TakeCueIds();
    Tick(25);  // open fade 0.04 a step unit; the clock reaches 1.0 after 8 steps
    EXPECT_EQ(L().GetClock(), 1.0f);
    EXPECT_EQ(L().GetShopOpenFade(), 0.0f) << "up to 0.28 by the day end, then down";
    std::vector<int32_t> cues = World().TakeCueIds();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueShopOpen), 0) << "the fade never reached 1.0";
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueShopClose), 1);
    // Mid-day again: the fade rises 0.04 a step and reaches 1.0 after 25 of the 30 steps, sounding
    // the open cue once.
    LevelTestAccess(L()).SetClock(0.5f, 600.0f);
    Tick(30);
    EXPECT_EQ(L().GetShopOpenFade(), 1.0f);
    // At the day's end the fade falls back to 0 and the close cue sounds once.
    LevelTestAccess(L()).SetClock(600.0f, 600.0f);
    Tick(30);
    EXPECT_EQ(L().GetShopOpenFade(), 0.0f);
    cues = World().TakeCueIds();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueShopOpen), 1);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueShopClose), 1);
}

TEST_F(LevelUpdateTest, OpenScreenFreezesTheTickAndTheNextStepsFromTheLastFrozenTime) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    PlacedObject& device = Place(AddType({.category = 5, .slots = -1, .stockSize = 0}), 3, 2);
    Tick(1);
    const float clock = L().GetClock();
    const float sway = device.swayAngle_;
    {
        // Scoped so that the Game and its screen are gone before the final Tick.
        Game game;
        SetScreenConstructor([](int32_t) -> ShellScreen* { return new QuietScreen(); });
        ASSERT_NE(game.PushScreen(kScreenOptions, nullptr), nullptr);
        Tick(5);
        // Cleared so that no later screen is built from this lambda.
        SetScreenConstructor(nullptr);
        EXPECT_EQ(L().GetClock(), clock);
        EXPECT_EQ(device.swayAngle_, sway);
        EXPECT_EQ(device.lastUpdateTime_, now_);
    }
    // Measured from before the freeze, the gap would be six units and capped at 0.21. Getting 0.14
    // shows that the time base kept moving while frozen.
    Tick(1);
    EXPECT_NEAR(L().GetClock(), clock + 0.14f, 1e-5f) << "one step unit after the last frozen tick";
}

TEST_F(LevelUpdateTest, ArrivalsComeOnePerTickFromTheFrontAtADoor) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    // Two arrivals due at once, one at 5.0, and one at 0.1 queued behind it.
    Arrive(0.0f, 0);
    Arrive(0.0f, 1);
    Arrive(5.0f, 2);
    Arrive(0.1f, 3);  // held back by the entry before it
    // Tick(0) runs only the first update, and that update already admits the front arrival at the
    // door.
    Tick(0);
    EXPECT_EQ(L().GetCustomerCount(), 1);
    const Customer* first = L().FindCustomer(L().MinCustomerId());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->characterType_, 0);
    EXPECT_EQ((TilePos{first->tileX_, first->tileY_}), (TilePos{2, 1})) << "the door tile";
    Tick(1);
    EXPECT_EQ(L().GetCustomerCount(), 2);
    // Eleven steps bring the clock to 1.54, short of 5.0, so the 5.0 entry and the 0.1 entry
    // behind it both stay queued.
    Tick(10);
    EXPECT_EQ(L().GetCustomerCount(), 2);
    // Only admitted arrivals appear in today's list.
    EXPECT_EQ(L().GetTodaysArrivals().size(), 2u);
}

TEST_F(LevelUpdateTest, ArrivalWithoutDoorOrFreeTileStandsAtTheFixedCell) {
    // Relaid as a doorless two-by-two street; the expected cell (8,6) lies outside that grid.
    LayOutStreet(L(), {"WW", "WW"});
    Arrive(0.0f, 0);
    Tick(0);
    ASSERT_EQ(L().GetCustomerCount(), 1);
    EXPECT_EQ(L().ScreenToTile(L().FindCustomer(L().MinCustomerId())->position_), (TilePos{8, 6}));
}

TEST_F(LevelUpdateTest, RemovedCustomersAreDeletedInTheSamePass) {
    for (int32_t i = 0; i < 4; ++i) Arrive(0.0f, i);
    // One arrival per update, so the first update plus three steps admits all four.
    Tick(3);
    ASSERT_EQ(L().GetCustomerCount(), 4);
    // Removal is only flagged here; the next update deletes them.
    for (int32_t id = L().MinCustomerId(); id <= L().MaxCustomerId(); ++id)
        if (Customer* customer = L().FindCustomer(id); customer && customer->characterType_ < 2)
            customer->removeMe_ = 1;
    Tick(1);
    ASSERT_EQ(L().GetCustomerCount(), 2);
    // Ids can have gaps after the deletion, so FindCustomer may return null.
    for (int32_t id = L().MinCustomerId(); id <= L().MaxCustomerId(); ++id) {
        if (const Customer* customer = L().FindCustomer(id)) {
            // The survivors were still updated in the same pass that deleted the others.
            EXPECT_EQ(customer->lastUpdateTime_, now_);
        }
    }
}

TEST_F(LevelUpdateTest, RecountsPlacedAndAvailableObjectsShopValueAndFreeFloor) {
    // Prices of the four placed objects: 300 + 300 + 200 + 7 = 807 of shop value.
    const int32_t shelf = AddType({.category = 9, .slots = 1, .stockSize = 5, .price = 300});
    const int32_t slow = AddType({.category = 9, .slots = 1, .buildTime = 50.0f, .price = 200});
    const int32_t odd = AddType({.category = 40, .slots = 1, .price = 7});
    Place(shelf, 0, 0);
    // Emptied, so it counts as placed but, as the next checks show, not as available.
    Place(shelf, 1, 0).stock_ = 0;
    Place(slow, 2, 0);
    Place(odd, 3, 0);
    Tick(0);
    EXPECT_EQ(L().GetPlacedCountOfCategory(9), 3);
    // Of the three category-9 objects placed, only one counts as available.
    EXPECT_EQ(L().GetAvailableCountOfCategory(9), 1);
    EXPECT_EQ(Type(shelf)->placedCount_, 2);
    EXPECT_EQ(Type(odd)->placedCount_, 1);
    EXPECT_EQ(L().GetShopValue(), 807);
    EXPECT_EQ(L().HasCategoryAtTile(0, 0, 9), 1);
    // 23 floor tiles less the four covered ones.
    EXPECT_EQ(L().GetFreeFloorArea(), 19);
    // A door on (5,3) and an object's front on (4,3) take two more tiles, 19 down to 17.
    L().TileAt(5, 3)->entrance_ = 1;
    L().TileAt(4, 3)->frontDeviceIds_.push_back(0);
    Tick(1);
    EXPECT_EQ(L().GetFreeFloorArea(), 17) << "tiles before a door or an object are not free";
}

TEST_F(LevelUpdateTest, ActiveCategoryStatisticsCountBandsOfTheClock) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    // With bands of 0.5, the 0.56 reached gives a count of 2.
    L().GetScenario()->saturationStep_ = 0.5f;
    L().SetCategoryActive(20);
    Tick(4);  // 0.56 of clock
    EXPECT_NEAR(L().GetCategoryStat(20)->value, 0.56f, 1e-5f);
    EXPECT_EQ(L().GetCategoryStat(20)->count, 2);
    EXPECT_EQ(L().GetCategoryStat(21)->value, 0.0f);
    L().GetScenario()->saturationStep_ = 0.0f;  // a broken scenario divides by the default instead
    Tick(1);
    // The clock is now 0.70 and counts as a single band under the default divisor.
    EXPECT_EQ(L().GetCategoryStat(20)->count, 1);
}

TEST_F(LevelUpdateTest, BlockingListIsDedupedAndTheDeviceTooltipFades) {
    const int32_t selected = Place(AddType({.category = 5, .slots = -1, .stockSize = 0}), 3, 2).id_;
    // An id with no placed object, added twice to show that the duplicate is dropped.
    const int32_t other = selected + 7;
    L().AddBlockingDevice(other);
    L().AddBlockingDevice(selected);
    L().AddBlockingDevice(other);
    L().SetSelectedDevice(selected);
    LevelTestAccess(L()).SetGoalsMet(
        1);  // no goals are met from the start: no win drops the tools and the list
    Tick(3);
    // The duplicate is gone and the order of first addition is kept.
    EXPECT_EQ(L().GetBlockingList(), (std::vector<int32_t>{other, selected}));
    // The shown list leaves out the currently selected device.
    EXPECT_EQ(L().GetBlockingListShown(), (std::vector<int32_t>{other}));
    // The fade rises 0.16 per step over the three steps.
    EXPECT_NEAR(L().GetDeviceTooltipFade(), 0.48f, 1e-5f);
}

TEST_F(LevelUpdateTest, HudButtonTooltipFollowsTheMouseAfterItsDelay) {
    HudButton* button = L().AddHudButton();
    button->tooltipWanted = 1;
    button->tooltipDelay = 0.1f;
    button->SetTooltipLines({"Sell"});
    L().SetMousePosition(300, 200);
    Tick(3);  // the timer reaches the delay at the third step
    EXPECT_EQ(button->tooltipX, 300.0f);
    EXPECT_NEAR(button->tooltipAlpha, 0.08f, 1e-6f);
    // A shown tooltip keeps exactly one request alive.
    EXPECT_EQ(L().GetTooltipRequestCount(), 1);
    button->tooltipWanted = 0;
    // Dropping the want clears the alpha at once and withdraws the request.
    Tick(1);
    EXPECT_EQ(button->tooltipAlpha, 0.0f);
    EXPECT_EQ(L().GetTooltipRequestCount(), 0);
}

// The tick stops under a screen, and with it the fading of the tooltips: the game puts them away as the
// first screen opens over its level.
TEST_F(LevelUpdateTest, AScreenOpeningOverTheLevelPutsItsTooltipsAway) {
    HudButton* button = L().AddHudButton();
    button->tooltipWanted = 1;
    button->tooltipDelay = 0.1f;
    button->SetTooltipLines({"Menu", "Leave the level or change options"});
    L().SetMousePosition(300, 200);
    // Hovering the goal display adds a second tooltip request.
    L().SetGoalTooltipHover(1);
    // Thirty steps let both tooltips get past their delays.
    Tick(30);
    ASSERT_EQ(L().GetTooltipRequestCount(), 2);
    {
        Game game;
        SetScreenConstructor([](int32_t) -> ShellScreen* { return new QuietScreen(); });
        ASSERT_NE(game.PushScreen(kScreenInGameMenu, nullptr), nullptr);
        // What the game does to its level as the first screen opens over it.
        L().SaveToolState();
        // Moves the mouse far off the level, so nothing stays hovered.
        L().OnMouseMove(-1000, -1000, 0, 0);
        Tick(5);
        SetScreenConstructor(nullptr);
        // The requests go even though the tick itself stays frozen.
        EXPECT_EQ(L().GetTooltipRequestCount(), 0);
    }
}

TEST_F(LevelUpdateTest, TutorialHoldStopsTheClockButNotTheObjects) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    // A step of kind 4 that holds the clock and a pause step that does not; both leave the clock
    // at 0.
    for (const auto& [kind, holds] : {std::pair{4, 1}, std::pair{static_cast<int>(kTutorialPause), 0}}) {
        SCOPED_TRACE(kind);
        auto step = std::make_unique<TutorialStep>();
        step->kind = kind;
        step->holdsClock = holds;
        // The level is not rebuilt between the cases, so the time base carries on and the second
        // shelf goes on the same tile.
        L().GetTutorial().Clear();
        L().GetTutorial().AddStep(std::move(step));
        L().SetCategoryActive(20);
        PlacedObject& shelf = Place(AddType({.category = 9, .slots = 1, .stockSize = 5}), 3, 2);
        Tick(5);
        EXPECT_EQ(L().GetClock(), 0.0f);
        EXPECT_EQ(L().GetCategoryStat(20)->value, 0.0f);
        // The sway still grows under the hold, so the objects keep updating.
        EXPECT_GT(shelf.swayAngle_, 0.15f);
    }
    L().GetTutorial().Clear();
    // With no step left, one step adds the usual 0.14.
    Tick(1);
    EXPECT_NEAR(L().GetClock(), 0.14f, 1e-6f);
}

TEST_F(LevelUpdateTest, ChangedObjectsRegisterOnTheTilesInTheSameTick) {
    const int32_t vending = AddType({.category = 20, .slots = -1, .stockSize = 0, .price = 10});
    // Placing through the level raises the changed flag.
    const int32_t id = L().PlaceDevice(3, 2, vending);
    ASSERT_GE(id, 0);
    ASSERT_EQ(L().HaveObjectsChanged(), 1);
    // The first update clears the flag, registers the device, activates its category 20 stat and
    // lists it as usable on tile (0,3).
    Tick(0);
    EXPECT_EQ(L().HaveObjectsChanged(), 0);
    EXPECT_EQ(L().GetCategoryStat(20)->active, 1);
    const std::vector<int32_t>& usable = L().TileAt(0, 3)->usableObjectIds_;
    EXPECT_NE(std::find(usable.begin(), usable.end(), id), usable.end());
}

TEST_F(LevelUpdateTest, CatalogBadgesKeepTheStrongestGlowPerKeyOfOpenTabs) {
    auto root = std::make_unique<CatalogNode>(nullptr);
    // Catalog ids 11 and 12 share key 5, 13 has key 6 and 14 has key 7.
    for (const auto& [id, key] : {std::pair{11, 5}, std::pair{12, 5}, std::pair{13, 6}, std::pair{14, 7}}) {
        auto node = std::make_unique<CatalogNode>(root.get());
        node->id_ = id;
        node->key_ = key;
        root->children_.push_back(std::move(node));
    }
    data_.GetCatalog().roots_.push_back(std::move(root));
    struct Child {
        int32_t catalogId;
        float glow;
    };
    // Builds a tab whose leaves name catalog ids and carry their glow in groupFade_.
    const auto makeTab = [&](bool open, std::vector<Child> children) {
        auto tab = std::make_unique<BuildMenuNode>(0, nullptr);
        tab->opened_ = open ? 1 : 0;
        for (const Child& c : children) {
            auto leaf = std::make_unique<BuildMenuNode>(1, tab.get());
            leaf->catalogId_ = c.catalogId;
            leaf->groupFade_ = c.glow;
            tab->children_.push_back(std::move(leaf));
        }
        L().BuildMenuRoots().push_back(std::move(tab));
    };
    // Key 5 sees 0.3, 0.7 and the second tab's 0.5, so it keeps 0.7. Id 13 glows 0, and id 99 has
    // no catalog entry.
    makeTab(true, {{11, 0.3f}, {12, 0.7f}, {13, 0.0f}, {99, 0.9f}});
    makeTab(true, {{11, 0.5f}});
    // A closed tab: its key 7 gets no badge despite the glow.
    makeTab(false, {{14, 0.8f}});
    Tick(0);
    ASSERT_NE(L().FindCatalogBadge(5), nullptr);
    EXPECT_EQ(L().FindCatalogBadge(5)->value_, 0.7f);
    EXPECT_EQ(L().FindCatalogBadge(6), nullptr) << "no glow, no badge";
    EXPECT_EQ(L().FindCatalogBadge(7), nullptr) << "a closed tab gives none";
}

TEST_F(LevelUpdateTest, ShopClassTooltipShowsNinetyNineUntilTheTargetIsReached) {
    // Text 55 formats the percentage and text 57 the missing points.
    World().SetTexts({{55, "%d %%"}, {57, "%d missing"}});
    L().SetShopClassTooltipHover(1);
    L().AddShopPoints(L().GetShopPointsTarget() - 1.0f);
    // Forty steps let the shown points catch up with the added ones.
    Tick(40);
    ASSERT_EQ(L().GetShownShopPoints(), L().GetShopPointsTarget() - 1.0f);
    // One point short, the line stays at 99 % and a missing line names the one point.
    EXPECT_EQ(L().GetShopClassTooltipLines(), (std::vector<std::string>{"99 %", "", "1 missing"}));
    L().AddShopPoints(1.0f);
    Tick(40);
    // At the target the missing line is dropped.
    EXPECT_EQ(L().GetShopClassTooltipLines(), (std::vector<std::string>{"100 %", ""}));
    EXPECT_EQ(L().GetTooltipRequestCount(), 1);
}

TEST_F(LevelUpdateTest, ToolHighlightsFollowTheToolsType) {
    // The two types differ only in floorObject.
    const int32_t covering = AddType({.category = 14, .slots = -1, .floorObject = 0});
    const int32_t rug = AddType({.category = 14, .slots = -1, .floorObject = 1});
    struct Case {
        int32_t floorType, deviceType;
        int32_t floorObjects, floorCoverings, devices;
    };
    // No tool, then a covering, a rug as floor tool and a rug as device tool; the tool selections
    // carry over from case to case on one level.
    const Case cases[] = {{-1, -1, 0, 0, 0}, {covering, -1, 0, 1, 0}, {rug, -1, 1, 0, 0}, {-1, rug, 0, 0, 1}};
    for (const Case& c : cases) {
        if (c.floorType >= 0) L().SelectFloorTool(c.floorType);
        if (c.deviceType >= 0) L().SelectDeviceTool(c.deviceType);
        Tick(2);
        EXPECT_EQ(L().HighlightFloorObjectTiles(), c.floorObjects);
        EXPECT_EQ(L().HighlightFloorCoveringTiles(), c.floorCoverings);
        EXPECT_EQ(L().HighlightDeviceTiles(), c.devices);
        // The pulse runs only while some highlight is on.
        EXPECT_EQ(L().GetHighlightPulse() > 0.0f, c.floorObjects + c.floorCoverings + c.devices > 0);
    }
}

TEST_F(LevelUpdateTest, EndedTutorialHandsOverToTheHintSwitchOnceItsHintFaded) {
    // Three tutorial steps left and the hints switched off.
    LevelTestAccess(L()).SetTutorialStepCount(3);
    L().EnableHints(0);
    auto step = std::make_unique<TutorialStep>();
    step->kind = 4;
    L().GetTutorial().AddStep(std::move(step));
    Tick(2);
    EXPECT_EQ(L().GetTutorialStepCount(), 3) << "steps left";
    L().GetTutorial().Clear();
    // Once the tutorial is empty, its counter drops to 0 and the hints switch on, fading in 0.1 a
    // step.
    Tick(1);
    EXPECT_EQ(L().GetTutorialStepCount(), 0);
    EXPECT_NEAR(L().GetHintsFade(), 0.1f, 1e-6f) << "hints on, then the switch fades";
    // Ten more steps take the fade to 1.0.
    Tick(10);
    EXPECT_EQ(L().GetHintsFade(), 1.0f);
}

TEST_F(LevelUpdateTest, SelectionPhasesStepByTheSelectedObjectsCategory) {
    struct Case {
        int32_t category;
        float phaseA, phaseB;
    };
    for (const Case c :
         {Case{36, 0.2f, 0.0f}, Case{4, 0.07f, 0.0f}, Case{19, 0.4f, 0.4f}, Case{9, 0.4f, 0.4f}}) {
        SCOPED_TRACE(c.category);
        // A fresh level and now_ reset, so each category starts its own time base.
        level_ = std::make_unique<Level>();
        LayOutStreet(L(), {"....", "...."});
        now_ = 0;
        L().SetSelectedDevice(
            Place(AddType({.category = c.category, .slots = -1, .stockSize = 0}), 1, 1).id_);
        Tick(10);
        EXPECT_NEAR(L().GetAnimationPhaseA(), c.phaseA, 1e-5f);
        EXPECT_NEAR(L().GetAnimationPhaseB(), c.phaseB, 1e-5f);
    }
}

}  // namespace
