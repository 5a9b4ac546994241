/*
 * Checks PlacedObject outside its per-frame update: footprint and front cell per orientation,
 * stock, slots and build state at construction, shop points tied to the built state, queue and
 * service spots, waiting estimates and the start of a restock. The fixture lays out a 6x10 floor
 * street and stubs the random source. Make hands ownership to the level and returns a reference to
 * the heap object, which stays where it is when the unique_ptr is moved.
 */
#include "world/placed_object.h"

#include <gtest/gtest.h>

#include "base/cue_ids.h"
#include "level/shop_test_support.h"
#include "world/customer.h"

namespace {

class PlacedObjectTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        LayOutStreet(L(), std::vector<std::string>(10, "......"));
        // Every random draw returns 0 unless a test swaps the stub, so queue placement picks the
        // same ring step on every run.
        SetRandStubForTest([] { return 0; });
    }
    PlacedObject& Make(int32_t type, int32_t orientation, int32_t x = 2, int32_t y = 4) {
        auto object =
            std::make_unique<PlacedObject>(x, y, type, orientation, PlacementColour{1.0f, 1.0f, 1.0f});
        PlacedObject& placed = *object;
        L().AppendDevice(std::move(object));
        return placed;
    }
};

TEST_F(PlacedObjectTest, ConstructionTakesFootprintFrontStockSlotsAndBuildState) {
    // wide has a 2x3 footprint, 3 slots, stock 7 and 20 points; slow takes 5.0 to build and starts
    // unbuilt.
    const int32_t wide = AddType({.width = 2, .depth = 3, .slots = 3, .stockSize = 7, .shopPoints = 20});
    const int32_t slow = AddType({.slots = 0, .buildTime = 5.0f, .stockSize = 0, .shopPoints = 30});
    struct Case {
        int32_t type, orientation;
        int32_t width, depth, stock, built, slots;
        float points;
        TilePos front;
    };
    // Origin (2, 4): direction 1 leads to (2, 5), direction 2 to (1, 5).
    const Case cases[] = {
        {.type = wide,
         .orientation = 0,
         .width = 2,
         .depth = 3,
         .stock = 7,
         .built = 1,
         .slots = 3,
         .points = 20,
         .front = {2, 5}},
        {.type = wide,
         .orientation = 1,
         .width = 3,
         .depth = 2,
         .stock = 7,
         .built = 1,
         .slots = 3,
         .points = 20,
         .front = {1, 5}},
        {.type = wide,
         .orientation = 5,
         .width = 3,
         .depth = 2,
         .stock = 7,
         .built = 1,
         .slots = 3,
         .points = 20,
         .front = {1, 5}},
        {.type = slow,
         .orientation = 0,
         .width = 1,
         .depth = 1,
         .stock = 0,
         .built = 0,
         .slots = 0,
         .points = 0,
         .front = {2, 5}},
        {.type = 99,
         .orientation = 0,
         .width = 0,
         .depth = 0,
         .stock = 0,
         .built = 0,
         .slots = 0,
         .points = 0,
         .front = {2, 5}},
    };
    int32_t lastId = -1;
    // Orientation 0 keeps width 2 and depth 3, orientation 1 swaps them, and orientation 5 gives
    // the same result as 1. The slow type adds no points until it is built. The unknown type 99
    // gets a zero footprint, no stock and no slots.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " orientation " << c.orientation);
        const float before = L().GetShopPoints();
        PlacedObject& object = Make(c.type, c.orientation);
        EXPECT_GT(object.id_, lastId) << "a fresh id from the level";
        lastId = object.id_;
        EXPECT_EQ(object.GetWidth(), c.width);
        EXPECT_EQ(object.GetDepth(), c.depth);
        EXPECT_EQ(object.stock_, c.stock);
        EXPECT_EQ(object.built_, c.built);
        EXPECT_EQ(object.GetSlotCount(), c.slots);
        // Shop points arrive at construction only for objects that start built.
        EXPECT_FLOAT_EQ(L().GetShopPoints() - before, c.points);
        const TileSpot front = object.GetFrontCell();
        EXPECT_EQ((TilePos{front.tileX, front.tileY}), c.front);
        // The front cell's sub-cell is (2, 2) in every case.
        EXPECT_EQ(front.subX, 2);
        EXPECT_EQ(front.subY, 2);
    }
}

TEST_F(PlacedObjectTest, ShopPointsFollowTheBuiltState) {
    const int32_t slow = AddType({.buildTime = 5.0f, .shopPoints = 30});
    PlacedObject& object = Make(slow, 0);
    EXPECT_FLOAT_EQ(L().GetShopPoints(), 0.0f);
    // Marking an already built object again adds nothing: 30 points in all.
    object.MarkBuilt();
    object.MarkBuilt();
    EXPECT_FLOAT_EQ(L().GetShopPoints(), 30.0f) << "once";
    PlacedObject& unbuilt = Make(slow, 0, 3, 6);
    // Copying takes over the other object's unbuilt state and withdraws the 30 points.
    object.CopyStateFrom(&unbuilt);
    EXPECT_FLOAT_EQ(L().GetShopPoints(), 0.0f) << "copying an unbuilt state takes them back";
    EXPECT_EQ(object.CopyStateFrom(nullptr), E_FAIL);
}

TEST_F(PlacedObjectTest, QueueSpotsStepAwayAndMoveUpWhenSomeoneLeaves) {
    PlacedObject& object = Make(AddType({}), 0);
    object.JoinQueue(1);
    object.JoinQueue(1);
    EXPECT_EQ(object.GetQueueLength(), 1) << "a customer queues once";
    // The head of the queue stands on the front cell, (2, 5) at sub-cell (2, 2).
    EXPECT_EQ(object.GetQueueSpot(1), (TileSpot{2, 5, 2, 2}));
    object.JoinQueue(2);
    object.JoinQueue(3);
    // The draw picks the first step of the ring, (0, 4): over the tile's edge in direction 0 from (2, 5).
    EXPECT_EQ(object.GetQueueSpot(2), (TileSpot{3, 4, 2, 1}));
    const TileSpot second = object.GetQueueSpot(2);
    const TileSpot third = object.GetQueueSpot(3);
    EXPECT_NE(third, second);
    // Removing 2 shifts 3 from index 2 to index 1 and onto 2's former spot.
    object.RemoveCustomer(2);
    EXPECT_EQ(object.GetQueueIndex(3), 1);
    EXPECT_EQ(object.GetQueueSpot(3), second) << "the customer behind moves up";
    EXPECT_EQ(object.GetQueueSpot(99), (TileSpot{2, 5, 2, 2})) << "not queued: the front cell";
    // After the removal the queue has indices 0 and 1, and these calls with 5 and -1 create no
    // entry at index 2.
    object.PlaceQueueEntry(5, 1);
    object.PlaceQueueEntry(-1, 1);
    EXPECT_EQ(object.GetQueueEntry(2), nullptr);
}

TEST_F(PlacedObjectTest, QueueStepsPreferFreeFloorAndKeepAQualifyingStep) {
    PlacedObject& object = Make(AddType({}), 0);
    // Every ring step but those reaching (2, 6) or beyond hits a device.
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 6; ++x)
            if (FloorTile* t = L().TileAt(x, y); t && y < 6 && !(x == 2 && y == 5)) t->deviceId_ = 77;
    object.JoinQueue(1);
    object.JoinQueue(2);
    const ObjectQueueEntry* entry = object.GetQueueEntry(0);
    EXPECT_EQ(std::abs(entry->stepX) + std::abs(entry->stepY), 4);
    const TileSpot second = object.GetQueueSpot(2);
    EXPECT_LT(L().TileAt(second.tileX, second.tileY)->deviceId_, 0) << "free floor first";
    const std::pair<int32_t, int32_t> before{entry->stepX, entry->stepY};
    // Swapping the stub changes what any new draw returns, so an unchanged step shows that
    // ArrangeQueue kept the existing one.
    SetRandStubForTest([] { return 32767; });
    object.ArrangeQueue();
    EXPECT_EQ((std::pair<int32_t, int32_t>{entry->stepX, entry->stepY}), before)
        << "a step that still qualifies is kept";
}

TEST_F(PlacedObjectTest, ServiceSpotsSpreadAlongTheFront) {
    PlacedObject& object = Make(AddType({.slots = 3}), 0);
    // Customers 10, 11 and 12 hold slots 0, 1 and 2.
    for (int32_t k = 0; k < 3; ++k) object.GetSlot(k)->customerId = 10 + k;
    const int32_t along[] = {0, 2, 3};  // positions 1, 3 (the tie goes up), 4
    for (int32_t k = 0; k < 3; ++k) {
        const TileSpot spot = object.GetServiceSpot(10 + k);
        EXPECT_EQ((TilePos{spot.tileX, spot.tileY}), (TilePos{2, 5}));
        EXPECT_EQ(spot.subX, 4);
        EXPECT_EQ(spot.subY, along[k]);
    }
    // A customer who holds no slot gets slot 0's spot.
    EXPECT_EQ(object.GetServiceSpot(42).subY, 0) << "no slot: the first spot";
}

TEST_F(PlacedObjectTest, WaitingTimesAndService) {
    PlacedObject& object = Make(AddType({.slots = 2, .serviceTime = 10.0f}), 0);
    object.GetSlot(0)->customerId = 5;
    // 5 already holds slot 0, so adding it as approaching is ignored.
    object.AddApproaching(7);
    object.AddApproaching(8);
    object.AddApproaching(5);
    EXPECT_EQ(object.approachingCount_, 2) << "a customer in a slot is not approaching";
    // One of two slots is busy and two customers are approaching; the customer in the slot waits
    // 0.
    EXPECT_FLOAT_EQ(object.GetExpectedWait(), 2.5f);
    EXPECT_FLOAT_EQ(object.GetWaitFor(5), 0.0f);
    EXPECT_FLOAT_EQ(object.GetWaitFor(7), 2.5f);
    object.GetSlot(1)->customerId = 6;
    object.JoinQueue(7);
    object.JoinQueue(8);
    // 5.0 is the service time of 10.0 over the two slots, and the factor counts the one customer
    // ahead of 8 plus 1.
    EXPECT_FLOAT_EQ(object.GetWaitFor(8), 5.0f * (1.0f + 1.0f)) << "one ahead, every slot busy";
    // Removing an unknown id three times must not push approachingCount_ below 0.
    object.RemoveCustomer(9);
    object.RemoveCustomer(9);
    object.RemoveCustomer(9);
    EXPECT_EQ(object.approachingCount_, 0) << "never below 0";

    float elapsed = -1.0f, total = -1.0f;
    object.GetServiceProgress(6, &elapsed, &total);
    EXPECT_EQ(elapsed, 0.0f) << "not in service yet";
    // BeginService starts slot 1's timer; the test then sets that timer directly.
    object.BeginService(6);
    object.GetSlot(1)->serviceTimer = 10.0f;
    // Service is done only when the timer is strictly above the service time: 10.0 against 10.0 is
    // not done, 10.5 is.
    EXPECT_EQ(object.IsServiceDone(6), 0) << "equal is not done";
    object.GetServiceProgress(6, &elapsed, &total);
    EXPECT_FLOAT_EQ(elapsed, 10.0f);
    EXPECT_FLOAT_EQ(total, 10.0f);
    object.GetSlot(1)->serviceTimer = 10.5f;
    EXPECT_EQ(object.IsServiceDone(6), 1);
    object.GetServiceProgress(6, &elapsed, &total);
    EXPECT_FLOAT_EQ(elapsed, 10.0f) << "capped at the service time";
    object.GetServiceProgress(7, &elapsed, &total);
    EXPECT_EQ(total, 0.0f) << "queued customers have no progress";
}

TEST_F(PlacedObjectTest, RestockFromHalfStockFreesTheSlots) {
    PlacedObject& object = Make(AddType({.restockTime = 8.0f, .stockSize = 10}), 0);
    auto customer = std::make_unique<Customer>(-1, 0, 0);
    customer->id_ = L().NewCustomerId();
    customer->target_ = object.id_;
    Customer& served = *customer;
    L().AppendCustomer(std::move(customer));
    object.GetSlot(0)->customerId = served.id_;
    object.GetSlot(0)->inService = 1;
    object.stock_ = 5;
    // Drains earlier cues so the check below sees only StartRestock's.
    World().TakeCueIds();
    object.StartRestock(0, 0);
    // The restock resumes from the current stock: 8 × 5 / 10 = 4 elapsed, which is 0.5 progress.
    EXPECT_FLOAT_EQ(object.restockElapsed_, 4.0f);
    EXPECT_FLOAT_EQ(object.restockProgress_, 0.5f);
    EXPECT_EQ(object.outOfStock_, 1);
    EXPECT_EQ(object.IsUnavailable(), 1);
    // The served customer is freed from slot 0.
    EXPECT_EQ(object.GetSlot(0)->customerId, -1);
    EXPECT_EQ(served.target_, -1) << "the customer loses its target";
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueObjectReload2});
    // The same call with 1 as its first argument plays no cue.
    object.StartRestock(1, 0);
    EXPECT_TRUE(World().TakeCueIds().empty()) << "quiet";
}

}  // namespace
