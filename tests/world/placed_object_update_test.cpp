/*
 * Drives PlacedObject::Update through simulated frames and checks each timer and effect it moves.
 * These cover the frame step, paused versus running clock, building, running out of stock,
 * restocking and the fitting room door. They also cover service pace, the reload sign, the
 * selection highlight, novelty and the cash desk. Run makes a first update at kStart, which steps
 * 0, then updates 40 ms apart, one step unit each; a later Run carries on from lastUpdateTime_.
 * Speed modes are set through LevelTestAccess, and cues are drained with TakeCueIds before the
 * calls whose cues are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/cue_ids.h"
#include "level/level_test_access.h"
#include "level/shop_test_support.h"
#include "world/customer.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"
#include "world/tutorial_step.h"

namespace {

// Nonzero because Run reads a lastUpdateTime_ of 0 as never updated.
constexpr uint32_t kStart = 1000;
constexpr uint32_t kFrame = 40;  // one step unit

class PlacedObjectUpdateTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        LayOutStreet(L(), std::vector<std::string>(10, "......"));
        // Random draws return 0, which decides the cash desk's idle animation; cues from set-up
        // are drained so that each test counts only its own.
        SetRandStubForTest([] { return 0; });
        World().TakeCueIds();
    }
    PlacedObject& Make(const TypeSpec& spec) {
        auto object =
            std::make_unique<PlacedObject>(2, 4, AddType(spec), 0, PlacementColour{1.0f, 1.0f, 1.0f});
        PlacedObject& placed = *object;
        L().AppendDevice(std::move(object));
        return placed;
    }
    Customer& AddCustomer() {
        auto customer = std::make_unique<Customer>(0, 1, 1);
        Customer& added = *customer;
        L().AppendCustomer(std::move(customer));
        return added;
    }
    // Updates the object `frames` times, one step unit apart, after a first update at kStart.
    void Run(PlacedObject& object, int32_t frames) {
        // Carrying on from lastUpdateTime_ keeps the 40 ms spacing across consecutive Run calls
        // instead of making a new first update.
        uint32_t now = object.lastUpdateTime_ == 0 ? kStart : object.lastUpdateTime_;
        if (object.lastUpdateTime_ == 0) object.Update(now, 0);
        for (int32_t i = 0; i < frames; ++i) object.Update(now += kFrame, 0);
    }
    int32_t CountCue(const std::vector<int32_t>& cues, int32_t cue) {
        return static_cast<int32_t>(std::count(cues.begin(), cues.end(), cue));
    }
};

TEST_F(PlacedObjectUpdateTest, FrameStepIsZeroFirstAndCappedAtOneAndAHalf) {
    struct Case {
        uint32_t gap;
        float swayAngle;
    };
    // Only the first update (no gap) steps by 0; a 200 ms gap counts as 1.5, not 5.
    const Case cases[] = {{0, 0.0f}, {20, 0.025f}, {40, 0.05f}, {60, 0.075f}, {200, 0.075f}};
    // The sway moves 0.05 per step unit. 20 ms is half a unit, giving 0.025, and 60 ms is 1.5
    // units, giving 0.075.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        PlacedObject& object = Make({.category = 5, .slots = -1, .stockSize = 0});
        object.Update(kStart, 0);
        if (c.gap > 0) object.Update(kStart + c.gap, 0);
        EXPECT_NEAR(object.swayAngle_, c.swayAngle, 1e-6f);
        // swayPhase_ moves at 0.4 times the rate of the angle.
        EXPECT_NEAR(object.swayPhase_, c.swayAngle * 0.4f, 1e-6f);
    }
}

TEST_F(PlacedObjectUpdateTest, StoppedClockHoldsEverySimulationTimerWhileFadesMove) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedPaused);
    PlacedObject& building = Make({.category = 5, .slots = -1, .buildTime = 5.0f, .stockSize = 0});
    PlacedObject& restocking = Make({.restockTime = 10.0f, .stockSize = 5});
    restocking.stock_ = 0;
    restocking.StartRestock(1, 1);
    PlacedObject& empty = Make({.stockSize = 5});
    empty.stock_ = 0;
    PlacedObject& desk = Make({.category = kCategoryCashDesk, .slots = 1, .stockSize = 0});
    desk.deskIdleTime_ = 0.5f;
    PlacedObject& fitting = Make({.category = kCategoryFittingRoom, .slots = 1, .stockSize = 0});
    PlacedObject& fresh = Make({.category = 5, .slots = -1, .stockSize = 0});
    const float novelty = fresh.novelty_;
    // Ten step units each. The fades move 0.08 × 10 = 0.8 and the sway 0.05 × 10 = 0.5, while
    // build, restock, desk idle time and novelty hold.
    for (PlacedObject* object : {&building, &restocking, &empty, &desk, &fitting, &fresh}) Run(*object, 10);

    EXPECT_EQ(building.buildElapsed_, 0.0f);
    EXPECT_EQ(building.built_, 0);
    EXPECT_EQ(restocking.restockElapsed_, 0.0f);
    EXPECT_EQ(desk.deskIdleTime_, 0.5f);
    EXPECT_EQ(desk.deskAnim_, 0);
    EXPECT_EQ(fresh.novelty_, novelty);
    // empty sits at stock 0 with no restock running, so its reload sign fades in.
    EXPECT_NEAR(empty.signAlpha_, 0.8f, 1e-5f) << "the reload sign fades in at 0.08 a step unit";
    EXPECT_NEAR(fitting.blinkTimer_, 0.8f, 1e-5f);
    EXPECT_NEAR(fresh.swayAngle_, 0.5f, 1e-5f);
}

TEST_F(PlacedObjectUpdateTest, RunningClockBuildsWithFlashCueAndShopPoints) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedNormal);
    PlacedObject& object =
        Make({.category = 5, .slots = -1, .buildTime = 0.25f, .stockSize = 0, .shopPoints = 40});
    const float pointsBefore = L().GetShopPoints();
    Run(object, 4);  // 0.06 a step unit: 0.24
    EXPECT_EQ(object.built_, 0);
    // 0.24 of 0.25 elapsed is 0.96 progress.
    EXPECT_NEAR(object.buildProgress_, 0.96f, 1e-5f);
    EXPECT_EQ(CountCue(World().TakeCueIds(), kCueEndBuilding), 0);
    // A fifth unit would reach 0.30, but elapsed is clamped to 0.25. The flash is set, 40 points
    // are added and the end-building cue plays once.
    Run(object, 1);
    EXPECT_EQ(object.built_, 1);
    EXPECT_EQ(object.buildElapsed_, 0.25f);
    EXPECT_EQ(object.buildProgress_, 1.0f);
    EXPECT_EQ(object.flash_, 1);
    EXPECT_EQ(L().GetShopPoints(), pointsBefore + 40.0f);
    EXPECT_EQ(CountCue(World().TakeCueIds(), kCueEndBuilding), 1);
}

TEST_F(PlacedObjectUpdateTest, OutOfStockSendsServedAndQueuedCustomersAwayAndShowsTheSign) {
    PlacedObject& object = Make({.slots = 1, .stockSize = 5});
    Customer& served = AddCustomer();
    Customer& waiting = AddCustomer();
    for (Customer* customer : {&served, &waiting}) {
        customer->SetTarget(object.id_);
        object.JoinQueue(customer->id_);
    }
    Run(object, 1);  // the head moves into the free slot
    ASSERT_EQ(object.GetSlot(0)->customerId, served.id_);
    ASSERT_EQ(object.GetQueueLength(), 1);

    // Stock runs out while one customer is served and one is queued.
    object.stock_ = 0;
    Run(object, 1);
    EXPECT_EQ(object.outOfStock_, 1);
    EXPECT_EQ(object.GetSlot(0)->customerId, -1);
    EXPECT_EQ(object.GetQueueLength(), 0);
    EXPECT_EQ(served.GetTarget(), -1);
    EXPECT_EQ(waiting.GetTarget(), -1);
    // One step unit of sign fade-in, 0.08.
    EXPECT_NEAR(object.signAlpha_, 0.08f, 1e-6f);
    // Running out does not start a restock by itself.
    EXPECT_EQ(object.restocking_, 0);

    // A newcomer to the queue of an empty object is not served.
    Customer& late = AddCustomer();
    // The newcomer joins after outOfStock_ is already set.
    object.JoinQueue(late.id_);
    late.SetTarget(object.id_);
    Run(object, 1);
    EXPECT_EQ(object.GetSlot(0)->customerId, -1);
}

TEST_F(PlacedObjectUpdateTest, OutOfStockQueueNamingADeletedCustomerEmptiesInOneTick) {
    PlacedObject& object = Make({.slots = 1, .stockSize = 5});
    PlacedObject& other = Make({.slots = 1, .stockSize = 5});
    object.GetSlot(0)->customerId = 77;  // keeps the slot busy
    object.JoinQueue(90);                // nobody of that id lives on the street
    Customer& living = AddCustomer();
    object.JoinQueue(living.id_);
    object.JoinQueue(91);
    living.SetTarget(other.id_);  // a queue entry whose customer heads elsewhere
    object.stock_ = 0;
    // One update clears the whole queue, even though 90 and 91 name no customer. The living
    // customer's target is cleared although it pointed at the other object.
    Run(object, 1);
    EXPECT_EQ(object.GetQueueLength(), 0);
    EXPECT_EQ(living.GetTarget(), -1);
}

TEST_F(PlacedObjectUpdateTest, ReviewedShopRestocksAnEmptyObjectAtOnce) {
    // g_reviewMode is global, so it is cleared right after the Run and before the checks, leaving
    // it off for later tests.
    g_reviewMode = 1;
    PlacedObject& reviewed = Make({.slots = 1, .restockTime = 10.0f, .stockSize = 5});
    reviewed.stock_ = 0;
    Run(reviewed, 1);
    g_reviewMode = 0;
    // The restock starts at once and no sign shows.
    EXPECT_EQ(reviewed.restocking_, 1);
    EXPECT_EQ(reviewed.signAlpha_, 0.0f);
}

TEST_F(PlacedObjectUpdateTest, RestockRefillsStepByStepAndEndsWithCue) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedNormal);
    PlacedObject& object = Make({.slots = 1, .restockTime = 10.0f, .stockSize = 5});
    object.stock_ = 0;
    // Starts a restock from stock 0.
    object.StartRestock(1, 1);
    struct Case {
        float elapsed;
        int32_t stock;
    };
    // The first update steps by 0, so the stock shows the elapsed time as set.
    for (const Case c : {Case{5.0f, 3}, Case{4.0f, 2}, Case{1.0f, 1}, Case{0.9f, 0}}) {
        object.restockElapsed_ = c.elapsed;
        // Clearing lastUpdateTime_ makes each update a first one that steps 0.
        object.lastUpdateTime_ = 0;
        object.Update(kStart, 0);
        EXPECT_EQ(object.stock_, c.stock) << c.elapsed;
        EXPECT_NEAR(object.restockProgress_, c.elapsed / 10.0f, 1e-6f);
    }
    object.restockElapsed_ = 9.95f;
    World().TakeCueIds();
    // 9.95 plus 0.06 passes 10.0, so the restock ends: stock is full, elapsed is reset and the
    // end-reloading cue plays once.
    Run(object, 1);  // 1.5 x 0.04 = 0.06 a step unit
    EXPECT_EQ(object.stock_, 5);
    EXPECT_EQ(object.restocking_, 0);
    EXPECT_EQ(object.outOfStock_, 0);
    EXPECT_EQ(object.restockElapsed_, 0.0f);
    EXPECT_EQ(CountCue(World().TakeCueIds(), kCueEndReloading), 1);
}

TEST_F(PlacedObjectUpdateTest, FittingRoomDoorSwingsDuringTheOpeningAndClosingShares) {
    // A paused clock and a single first update keep the slot timer at the elapsed time set in each
    // case.
    LevelTestAccess(L()).SetSpeedMode(kSpeedPaused);
    struct Case {
        float total, elapsed;
        float phase, cover;
    };
    // The opening share is 20 % of the service time, at most 0.6.
    const Case cases[] = {
        {2.0f, 0.2f, 0.75f, 0.5f},      {2.0f, 0.3f, 0.375f, 0.75f}, {2.0f, 0.4f, 0.0f, 1.0f},
        {2.0f, 1.6f, 0.0f, 1.0f},       {2.0f, 1.8f, 0.75f, 0.5f},   {5.0f, 0.3f, 0.75f, 0.5f},
        {5.0f, 0.6f, 0.0f, 1.0f},       {5.0f, 4.7f, 0.75f, 0.5f},   {2.0f, 0.0f, 0.5f, 0.0f},
        {2.0f, 0.05f, 0.6875f, 0.125f},  // 1.3125 reflected at 1.0
    };
    // A total of 2.0 gives an opening share of 0.4, and 5.0 gives 0.6. Cover rises linearly from 0
    // to 1 across the opening share (0.05 / 0.4 = 0.125, 0.2 / 0.4 = 0.5). It falls the same way
    // over the last share (1.8 of 2.0 leaves 0.2, giving 0.5). Between the two shares the cover is
    // 1 and the phase 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.elapsed);
        PlacedObject& room =
            Make({.category = kCategoryFittingRoom, .slots = 1, .serviceTime = c.total, .stockSize = 0});
        Customer& customer = AddCustomer();
        *room.GetSlot(0) = ServiceSlot{customer.id_, 1, c.elapsed};
        room.Update(kStart, 0);
        EXPECT_NEAR(room.animPhase_, c.phase, 1e-5f);
        EXPECT_NEAR(room.occupantCover_, c.cover, 1e-5f);
    }
}

TEST_F(PlacedObjectUpdateTest, FittingRoomSoundsEachSwingOncePerService) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedNormal);
    PlacedObject& room =
        Make({.category = kCategoryFittingRoom, .slots = 1, .serviceTime = 2.0f, .stockSize = 0});
    // Two services on one room check that each swing sounds again for the next customer.
    for (int32_t service = 0; service < 2; ++service) {
        Customer& customer = AddCustomer();
        room.JoinQueue(customer.id_);
        // Moves the customer from the queue into the slot.
        Run(room, 1);
        room.BeginService(customer.id_);
        World().TakeCueIds();
        Run(room, 40);  // 0.06 a step unit: the service of 2.0 ends after 34
        const std::vector<int32_t> cues = World().TakeCueIds();
        EXPECT_EQ(CountCue(cues, kCueFittingOpen), 1);
        EXPECT_EQ(CountCue(cues, kCueFittingClose), 1);
        EXPECT_EQ(room.IsServiceDone(customer.id_), 1);
        room.RemoveCustomer(customer.id_);
        Run(room, 1);
        // Once the customer leaves, the door rests at phase 0.5.
        EXPECT_EQ(room.animPhase_, 0.5f);
    }
}

TEST_F(PlacedObjectUpdateTest, ServiceRunsAtTheCustomersPaceUnlessTheTutorialHoldsTheClock) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);  // 0.14 a step unit
    PlacedObject& shelf = Make({.slots = 1, .stockSize = 5});
    Customer& customer = AddCustomer();
    // The service timer advances at the customer's pace of 0.5.
    customer.pace_ = 0.5f;
    *shelf.GetSlot(0) = ServiceSlot{customer.id_, 1, 0.5f};
    auto step = std::make_unique<TutorialStep>();
    step->kind = 4;
    step->holdsClock = 1;
    // A tutorial step of kind 4 that holds the clock stops the service timer.
    L().GetTutorial().AddStep(std::move(step));
    Run(shelf, 5);
    EXPECT_EQ(shelf.GetSlot(0)->serviceTimer, 0.5f);
    L().GetTutorial().Clear();
    Run(shelf, 5);
    // Five units at 0.14 × pace 0.5 add 0.35 to the 0.5 start.
    EXPECT_NEAR(shelf.GetSlot(0)->serviceTimer, 0.85f, 1e-5f);
}

TEST_F(PlacedObjectUpdateTest, ReloadSignBouncesWithCueUnlessHovered) {
    for (const bool hovered : {false, true}) {
        SCOPED_TRACE(hovered);
        PlacedObject& object = Make({.slots = 1, .stockSize = 5});
        object.stock_ = 0;
        object.outOfStock_ = 1;
        object.signAlpha_ = 1.0f;
        // While the object is hovered, the sign neither bounces nor cues.
        L().SetHoveredDevice(hovered ? object.id_ : -1);
        World().TakeCueIds();
        Run(object, 10);  // 0.1 a step unit reaches the top after 10
        EXPECT_EQ(object.signBounce_, hovered ? 0.0f : 1.0f);
        EXPECT_EQ(CountCue(World().TakeCueIds(), kCueObjectReload1), hovered ? 0 : 1);
        // Five more units bring the bounce back down to 0.5.
        Run(object, 5);
        EXPECT_NEAR(object.signBounce_, hovered ? 0.0f : 0.5f, 1e-5f);
    }
}

TEST_F(PlacedObjectUpdateTest, SelectionPulsesTheHighlightBetweenZeroAndOne) {
    PlacedObject& object = Make({.category = 5, .slots = -1, .stockSize = 0});
    L().SetSelectedDevice(object.id_);
    Run(object, 12);  // up to 1.0 after 10, then down
    // At 0.1 per unit the highlight reaches 1.0 after 10 units, then 0.9, then 0.8.
    EXPECT_NEAR(object.highlight_, 0.8f, 1e-5f);
    L().SetSelectedDevice(-1);
    Run(object, 1);
    // Deselecting resets the highlight at once.
    EXPECT_EQ(object.highlight_, 0.0f);
}

TEST_F(PlacedObjectUpdateTest, NoveltyWearsOffOnlyWhileAvailable) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);  // 0.14 a step unit
    PlacedObject& shelf = Make({.slots = 1, .stockSize = 5});
    PlacedObject& empty = Make({.slots = 1, .stockSize = 5});
    empty.stock_ = 0;
    const float novelty = shelf.novelty_;
    Run(shelf, 10);
    Run(empty, 10);
    // 10 × 0.14 = 1.4 comes off the stocked shelf's novelty; the empty object is unavailable and
    // keeps its novelty.
    EXPECT_NEAR(shelf.novelty_, novelty - 1.4f, 1e-4f);
    EXPECT_EQ(empty.novelty_, novelty);
    const float time = L().GetScenario()->GetNoveltyTime();
    // noveltyScale_ is sqrt(novelty / noveltyTime) × 10 + 1.
    EXPECT_NEAR(shelf.noveltyScale_, std::sqrt(shelf.novelty_ / time) * 10.0f + 1.0f, 1e-5f);
}

TEST_F(PlacedObjectUpdateTest, CashDeskTurnsToItsInUseAnimationWhenBusy) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedNormal);
    PlacedObject& desk = Make({.category = kCategoryCashDesk, .slots = 1, .stockSize = 0});
    desk.deskIdleTime_ = 0.1f;
    // 0.1 of idle time at 0.06 a unit runs out in the second unit.
    Run(desk, 2);  // idle time runs out: RandomInt(2) gives 0, the second idle animation
    EXPECT_EQ(desk.deskAnim_, 3);
    Customer& customer = AddCustomer();
    desk.JoinQueue(customer.id_);
    World().TakeCueIds();
    // With a queued customer the desk turns busy: one unit puts animPhase_ at 0.06 and plays the
    // cash desk cue.
    Run(desk, 1);
    EXPECT_EQ(desk.deskAnim_, 2);
    EXPECT_NEAR(desk.animPhase_, 0.06f, 1e-6f);
    EXPECT_EQ(CountCue(World().TakeCueIds(), kCueCashDesk), 1);
}

TEST_F(PlacedObjectUpdateTest, ZeroTimesFromTheCatalogueFinishAtOnceWithoutDividing) {
    // A novelty time of 0 must give noveltyScale_ 1 without dividing by it.
    L().GetScenario()->noveltyTime_ = 0.0f;
    PlacedObject& instant = Make({.slots = 1, .buildTime = 0.0f, .restockTime = 0.0f, .stockSize = 4});
    instant.built_ = 0;  // as a moved object may arrive
    instant.stock_ = 0;
    instant.StartRestock(1, 1);
    // With zero frames only the first update runs, and it steps 0, yet building and restocking
    // still finish.
    Run(instant, 0);
    EXPECT_EQ(instant.built_, 1);
    EXPECT_EQ(instant.buildProgress_, 1.0f);
    EXPECT_EQ(instant.stock_, 4);
    EXPECT_EQ(instant.restocking_, 0);
    EXPECT_EQ(instant.noveltyScale_, 1.0f);
}

}  // namespace
