/*
 * Tests the Customer class by building a small level and driving its customers directly. The
 * fixture lays out a street with a door and resets the global play modes and day takings. Its
 * helpers add deterministic character types, create customers and seat a customer in an object's
 * one service slot with the service already over. Tick() advances every customer in 40 ms steps
 * and deletes those that ask to be removed. The tests cover moods, what each finished service
 * does, decisions, names, and leaving. After any test that moves or removes customers,
 * ExpectOccupancyAgrees() checks that the tiles' occupant lists still match where each customer
 * stands.
 */
#include "world/customer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "base/cue_ids.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/name_tables.h"
#include "level/level_scenario.h"
#include "level/level_test_access.h"
#include "level/shop_test_support.h"
#include "platform/random.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

// The maximum mood of every character type AddCharacter builds, and the scale MoodLevelTest
// multiplies its ratios by.
constexpr float kMaxMood = 100.0f;

// Defaults for AddCharacter; a test overrides single fields with designated initializers, such as
// {.sex = 0} or {.rejectChance = 0.75f}.
struct CharacterSpec {
    int32_t sex = 1;
    int32_t wish = 14;  // a decoration: the customer pursues nothing unless a test says so
    // Copied to rejectChance_; the try-on tests raise it to 0.75.
    float rejectChance = 0.25f;
    float tryOnChance = 1.0f;
};

class CustomerTest : public ShopTest {
protected:
    // The base set-up runs first. The globals are reset afterwards so that a case that turned on
    // free play cannot leak into the next one.
    void SetUp() override {
        ShopTest::SetUp();
        g_freePlayMode = 0;
        g_reviewMode = 0;
        g_dayTakings = 0.0f;
        // Three entries per list give nine first-name and surname pairs per sex, enough for the
        // six customers of each sex in the naming test.
        NameTables& names = *data_.GetNameTables();
        names.firstNames1_ = {"Ann", "Bea", "Cleo"};
        names.firstNames2_ = {"Al", "Bob", "Carl"};
        names.surnames_ = {"Smith", "Jones", "Brown"};
        // A six-by-four street whose only door is the 'D' at column 0, row 0; the leaving tests
        // lay out their own streets.
        LayOutStreet(L(), {"D.....", "......", "......", "......"});
        L().ApplyScenario();  // the day's length and the default tuning
    }
    // The globals are cleared before the base tear-down, mirroring SetUp.
    void TearDown() override {
        g_freePlayMode = 0;
        g_reviewMode = 0;
        g_dayTakings = 0.0f;
        ShopTest::TearDown();
    }

    // The type starts at mood 50 of 100, never wanders, never draws a second wish, has a single
    // wish of weight 1 and no impulses. A new customer is therefore predictable until a test
    // changes its fields. The index returned is count - 1 because the type was just appended last.
    int32_t AddCharacter(const CharacterSpec& spec = {}) {
        auto type = std::make_unique<CharacterType>();
        type->sex_ = spec.sex;
        type->initialMood_ = 50.0f;
        type->maximumMood_ = kMaxMood;
        type->firstWanderChance_ = 0.0f;
        type->wanderChance_ = 0.0f;
        type->secondWishChance_ = 0.0f;
        type->rejectChance_ = spec.rejectChance;
        type->tryOnChance_ = spec.tryOnChance;
        type->wishList_ = {CategoryWeight{spec.wish, 1.0f}};
        type->impulseList_.clear();
        data_.GetCatalog().characterTypes_.push_back(std::move(type));
        return data_.GetCharacterTypeCount() - 1;
    }
    // A customer appended to the street, as the tick makes one.
    Customer& Make(int32_t characterType, int32_t x = 2, int32_t y = 2) {
        // The customer is built on the heap and handed to the level; the returned reference is how
        // tests reach it afterwards.
        auto customer = std::make_unique<Customer>(characterType, x, y);
        Customer& made = *customer;
        L().AppendCustomer(std::move(customer));
        return made;
    }
    // The object of a new type of the category, with the customer in its only service slot and the
    // service time passed.
    PlacedObject& ServedAt(Customer& customer, int32_t category, int32_t salePrice) {
        // Each call adds a new single-slot type with service time 10 and places a fresh 1x1 device
        // at tile 4,1. wish_ and target_ are written directly rather than through SetTarget, so
        // the object's approaching count is left alone.
        const int32_t typeId = AddType({.category = category, .slots = 1, .serviceTime = 10.0f});
        Type(typeId)->salePrice_ = salePrice;
        PlacedObject& object = *PlaceDevice(L(), typeId, 4, 1, 1, 1);
        customer.wish_ = category;
        customer.target_ = object.id_;
        ServiceSlot& slot = *object.GetSlot(0);
        slot.customerId = customer.id_;
        slot.inService = 1;
        // 11 is past the service time of 10, so the next Think treats the service as finished.
        slot.serviceTimer = 11.0f;
        return object;
    }
    // Updates every customer once per 40 ms step (a frame step of 1), deleting the removed ones.
    void Tick(int32_t steps) {
        // Each step advances now_ by 40 before any update, so the first Tick hands Update a time
        // 40 later than the starting 1000.
        for (int32_t s = 0; s < steps; ++s) {
            now_ += 40;
            // i advances only when the customer stayed. After a deletion, index i is read again.
            for (int32_t i = 0; i < L().GetCustomerCount();) {
                Customer* customer = CustomerAt(i);
                customer->Update(now_);
                if (customer->removeMe_)
                    RemoveCustomer(customer->id_);
                else
                    ++i;
            }
        }
    }
    Customer* CustomerAt(int32_t index) { return L().GetCustomer(index); }
    // The id is recorded before deletion, so a test can still ask whether a customer left after
    // its reference no longer refers to a living object.
    void RemoveCustomer(int32_t id) { removed_.insert(id), LevelTestAccess(L()).DeleteCustomer(id); }
    // Every occupant id of every sub-cell names a living customer standing on that tile and sub-cell.
    void ExpectOccupancyAgrees() {
        for (int32_t x = 0; x < L().GetColumns(); ++x)
            for (int32_t y = 0; y < L().GetRows(); ++y) {
                const FloorTile* tile = L().TileAt(x, y);
                if (!tile) continue;
                for (int32_t i = 0; i < g_subCellsPerTile; ++i)
                    for (int32_t j = 0; j < g_subCellsPerTile; ++j)
                        for (int32_t id : tile->GetSubCell(i, j)->customerIds) {
                            // An id whose customer cannot be found is one a removal failed to take
                            // off the tile.
                            const Customer* c = L().FindCustomer(id);
                            ASSERT_NE(c, nullptr) << "id " << id << " stays behind";
                            EXPECT_EQ(std::make_tuple(c->tileX_, c->tileY_, c->subI_, c->subJ_),
                                      std::make_tuple(x, y, i, j));
                        }
            }
    }
    // Drains the level's cue queue and keeps only the customer happy and angry cues. This relies
    // on their ids lying in one contiguous range from kCueCustomerHappyMale to
    // kCueCustomerAngryFemale.
    std::vector<int32_t> HappyAndAngryCues() {
        std::vector<int32_t> out;
        for (int32_t cue : World().TakeCueIds())
            if (cue >= kCueCustomerHappyMale && cue <= kCueCustomerAngryFemale) out.push_back(cue);
        return out;
    }

    // A starting time in milliseconds, advanced 40 per step by Tick.
    uint32_t now_ = 1000;
    // Every id RemoveCustomer has deleted during the test.
    std::set<int32_t> removed_;
};

// ---- Moods ----

struct MoodLevelCase {
    // The mood as a fraction of the maximum.
    float ratio;
    // The expected mood level: 0, 1 or 2, where kMoodAngry is the zero-maximum result.
    int32_t level;
};

class MoodLevelTest : public testing::TestWithParam<MoodLevelCase> {};

// The cases pin both steps: 0.6 is still level 0 while 0.59 is level 1, and 0.26 is still level 1
// while 0.24 is level 2.
TEST_P(MoodLevelTest, StepsAtTheBlendMidpoints) {
    EXPECT_EQ(Customer::GetMoodLevel(GetParam().ratio * kMaxMood, kMaxMood), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Ratios, MoodLevelTest,
                         testing::Values(MoodLevelCase{1.0f, 0}, MoodLevelCase{0.61f, 0},
                                         MoodLevelCase{0.6f, 0}, MoodLevelCase{0.59f, 1},
                                         MoodLevelCase{0.3f, 1}, MoodLevelCase{0.26f, 1},
                                         MoodLevelCase{0.24f, 2}, MoodLevelCase{0.2f, 2},
                                         MoodLevelCase{0.0f, 2}));

// With a maximum of 0 the ratio cannot be formed. The level must come out angry and the colour
// pure red, and no division may be attempted.
TEST(CustomerMood, ZeroMaximumNeitherDividesNorCounts) {
    EXPECT_EQ(Customer::GetMoodLevel(50.0f, 0.0f), kMoodAngry);
    // The outputs start at -1 so that a colour left unwritten would fail the comparison.
    int32_t r = -1, g = -1, b = -1;
    Customer::GetMoodColour(50.0f, 0.0f, &r, &g, &b);
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(255, 0, 0));
}

struct ShopClassCase {
    float amount;
    float moodAfter;
    bool happyCue;
    bool angryCue;  // the fall crosses into the angry level once
};

class ShopClassMoodTest : public CustomerTest, public testing::WithParamInterface<ShopClassCase> {};

// The sex defaults to 1, so only the female cues may appear. The rise must cue happy once, the
// fall angry once, and the male happy cue never.
TEST_P(ShopClassMoodTest, ChangesAThirdOfTheMaximumOverTwentyFiveSteps) {
    const ShopClassCase& c = GetParam();
    Customer& customer = Make(AddCharacter());
    Tick(1);  // the first update steps by 0
    // Drains the cues of the first tick so that only the mood change is counted.
    World().TakeCueIds();
    // 0 means the change started; a customer without a type gets E_FAIL instead.
    ASSERT_EQ(customer.StartMoodChange(c.amount), 0);
    Tick(12);
    // After 12 of the 25 steps the change is 12/25 done. For the rise, 50 + 33 x 12/25 = 65.84.
    EXPECT_NEAR(customer.mood_, 50.0f + (c.moodAfter - 50.0f) * 12.0f / 25.0f, 0.01f) << "linear";
    Tick(13);
    EXPECT_NEAR(customer.mood_, c.moodAfter, 0.01f);
    const std::vector<int32_t> cues = HappyAndAngryCues();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueCustomerHappyFemale), c.happyCue ? 1 : 0);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueCustomerAngryFemale), c.angryCue ? 1 : 0);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueCustomerHappyMale), 0);
}

INSTANTIATE_TEST_SUITE_P(RiseAndFall, ShopClassMoodTest,
                         testing::Values(ShopClassCase{+1.0f, 83.0f, true, false},
                                         ShopClassCase{-1.0f, 17.0f, false, true}));

// A mood of 10 falling by a third of 100 reaches 0 well inside the 10 steps. The customer then
// gives up: its wish clears to -1 and the level counts one customer who gave up.
TEST_F(CustomerTest, AFallToZeroSendsTheCustomerAway) {
    Customer& customer = Make(AddCharacter());
    customer.mood_ = 10.0f;
    Tick(1);
    customer.StartMoodChange(-1.0f);
    Tick(10);
    EXPECT_EQ(customer.mood_, 0.0f);
    EXPECT_EQ(customer.gaveUp_, 1);
    EXPECT_EQ(customer.wish_, -1);
    EXPECT_EQ(L().GetCustomersGaveUp(), 1);
}

// Type 42 was never added, so the constructor marks the customer for removal. Mood changes fail
// and Think does nothing. The first Tick deletes the customer and must leave no id on the tiles.
TEST_F(CustomerTest, MissingCharacterTypeIsRemovedAtOnce) {
    Customer& customer = Make(42);
    EXPECT_EQ(customer.removeMe_, 1);
    EXPECT_EQ(customer.StartMoodChange(1.0f), E_FAIL);
    EXPECT_EQ(customer.Think(1), 0);
    Tick(1);
    EXPECT_EQ(L().GetCustomerCount(), 0);
    ExpectOccupancyAgrees();
}

// ---- Completions ----

struct CheckoutCase {
    // The state of the second item: 0, 1 or 2, where 2 is the state a direct buy leaves in
    // firstItem_.
    int32_t secondItem;
    int32_t freePlay;
    // The basket total the desk charges from.
    int32_t basket;
    // The sales count expected afterwards.
    int32_t items;
    // The money and day takings expected from the basket. In free play, 100 gives 150 and 101
    // gives 152.
    float charged;
};

class CheckoutTest : public CustomerTest, public testing::WithParamInterface<CheckoutCase> {};

TEST_P(CheckoutTest, SellsTheItemsAndChargesTheBasket) {
    const CheckoutCase& c = GetParam();
    g_freePlayMode = c.freePlay;
    Customer& customer = Make(AddCharacter());
    // The desk's own sale price is 0, so all money charged comes from the basket.
    PlacedObject& desk = ServedAt(customer, kCategoryCashDesk, 0);
    customer.firstItem_ = 2;
    customer.secondItem_ = c.secondItem;
    customer.basketTotal_ = c.basket;
    const float money = L().GetMoney();
    customer.Think(0);
    EXPECT_EQ(L().GetSalesCount(), c.items);
    EXPECT_FLOAT_EQ(L().GetMoney() - money, c.charged);
    EXPECT_FLOAT_EQ(g_dayTakings, c.charged);
    EXPECT_EQ(customer.finished_, 1);
    EXPECT_EQ(customer.wish_, -1);
    EXPECT_EQ(customer.target_, -1);
    EXPECT_EQ(desk.GetSlot(0)->customerId, -1) << "the slot is free again";
    EXPECT_EQ(desk.useCount_, 1);
    EXPECT_EQ(L().GetCustomersServed(), 1);
    // The featured type starts at -1, as FinishAndLeaveWhileWalkingChangesNothing shows, so the
    // first customer served always takes it.
    EXPECT_EQ(L().GetFeaturedCustomerType(), customer.characterType_) << "the first served is featured";
    ASSERT_NE(L().GetFeaturedCustomerName(), nullptr);
    EXPECT_EQ(std::string(L().GetFeaturedCustomerName()), customer.name_);
}

INSTANTIATE_TEST_SUITE_P(Baskets, CheckoutTest,
                         testing::Values(CheckoutCase{0, 0, 100, 1, 100.0f},
                                         CheckoutCase{2, 0, 100, 2, 100.0f},
                                         CheckoutCase{1, 1, 101, 2, 152.0f},
                                         CheckoutCase{0, 1, 100, 1, 150.0f}));

// Category 8 is used here as an impulse machine priced at 20. Using it earns the price and takes
// one from stock. It counts no sale and leaves the basket alone, and the wish returns to
// resumeWish_.
TEST_F(CustomerTest, ImpulseUseEarnsMoneyWithoutASale) {
    Customer& customer = Make(AddCharacter());
    customer.resumeWish_ = 15;
    PlacedObject& machine = ServedAt(customer, 8, 20);
    machine.stock_ = 3;
    const float money = L().GetMoney();
    customer.Think(0);
    EXPECT_FLOAT_EQ(L().GetMoney() - money, 20.0f);
    EXPECT_FLOAT_EQ(g_dayTakings, 20.0f);
    EXPECT_EQ(L().GetSalesCount(), 0);
    EXPECT_EQ(customer.impulseUsed_, 1);
    EXPECT_EQ(customer.wish_, 15) << "back to the earlier wish";
    EXPECT_EQ(customer.basketTotal_, 0);
    EXPECT_EQ(machine.stock_, 2);
}

// A character type whose wish list names an impulse category: the use ends that wish, so the customer
// goes on to the next one (or home) instead of coming back to the machine for ever.
TEST_F(CustomerTest, AnImpulseWishFromTheWishListIsUsedUp) {
    // Whether the wish to resume is 0 or the machine's own category, the use removes 8 from the
    // list and the customer wanders (wish 0) until it draws the 15 that remains.
    for (const int32_t resume : {0, 8}) {
        SCOPED_TRACE(resume);
        Customer& customer = Make(AddCharacter({.wish = 8}));
        customer.wishList_ = {8, 15};
        customer.resumeWish_ = resume;
        ServedAt(customer, 8, 20).stock_ = 3;
        customer.Think(0);
        EXPECT_EQ(customer.impulseUsed_, 1);
        EXPECT_EQ(customer.wishList_, std::vector<int32_t>{15});
        EXPECT_EQ(customer.wish_, 0) << "wandering until the next wish";
        EXPECT_EQ(customer.ChooseNextWish(), 15);
    }
    // With 8 as the only listed wish, the list is empty after the use. The next Think finds
    // nothing more to wish for and finishes the customer.
    Customer& last = Make(AddCharacter({.wish = 8}));
    last.wishList_ = {8};
    ServedAt(last, 8, 20).stock_ = 3;
    last.Think(0);
    EXPECT_TRUE(last.wishList_.empty());
    last.Think(0);  // done wandering: nothing left to wish for
    EXPECT_EQ(last.wish_, -1);
    EXPECT_EQ(last.finished_, 1);
}

// A category 15 object priced 40 puts 40 into the basket and marks the first item bought (state
// 2). It shows the bought item and sends the customer to the cash desk, because the list is now
// empty.
TEST_F(CustomerTest, DirectGoodsGoIntoTheBasketAndOnToTheCashDesk) {
    Customer& customer = Make(AddCharacter());
    customer.wishList_ = {15};
    ServedAt(customer, 15, 40);
    customer.Think(0);
    EXPECT_EQ(customer.basketTotal_, 40);
    EXPECT_EQ(customer.firstItem_, 2);
    EXPECT_EQ(customer.wish_, kCategoryCashDesk);
    EXPECT_TRUE(customer.wishList_.empty());
    EXPECT_EQ(customer.itemShown_[kFirstBought], 1);
}

struct TryOnCase {
    float moodRatio;
    int32_t keepsItem;
};

class TryOnTest : public CustomerTest, public testing::WithParamInterface<TryOnCase> {};

TEST_P(TryOnTest, ALowMoodNeverBringsTheItemBack) {
    Customer& customer = Make(AddCharacter({.rejectChance = 0.75f}));
    customer.wishList_ = {1};
    customer.mood_ = GetParam().moodRatio * kMaxMood;
    // Registers one fitting room in the level's counts without placing one, which is enough for
    // the customer to go and try the item on.
    LevelTestAccess(L()).SetPlacedCount(kCategoryFittingRoom, 1);
    ServedAt(customer, 1, 30);
    ScriptRandom({});  // every draw 0: the reject draw always passes, the fitting is never skipped
    customer.Think(0);
    EXPECT_EQ(customer.wish_, kCategoryFittingRoom);
    EXPECT_EQ(customer.keepsItem_, GetParam().keepsItem);
    EXPECT_EQ(customer.itemPrice_, 30);
    EXPECT_EQ(customer.itemShown_[kFirstOnTrial], 1);
}

INSTANTIATE_TEST_SUITE_P(Moods, TryOnTest,
                         testing::Values(TryOnCase{0.5f, 0}, TryOnCase{0.34f, 0}, TryOnCase{0.333f, 1},
                                         TryOnCase{0.1f, 1}));

// In the first half, the item was tried on from shelf category 1 and not kept, so the customer
// goes back to that shelf with the item and basket cleared.
TEST_F(CustomerTest, AnItemBroughtBackSendsTheCustomerToTheShelfAgain) {
    Customer& customer = Make(AddCharacter());
    customer.wishList_ = {1};
    customer.previousWish_ = 1;
    customer.keepsItem_ = 0;
    customer.firstItem_ = 1;
    customer.itemPrice_ = 30;
    ServedAt(customer, kCategoryFittingRoom, 0);
    customer.Think(0);
    EXPECT_EQ(customer.wish_, 1);
    EXPECT_EQ(customer.firstItem_, 0);
    EXPECT_EQ(customer.basketTotal_, 0);

    // keepsItem_ is still 0 from the first half, so only previousWish_ decides here. A second
    // fitting room is placed for the second service.
    customer.previousWish_ = 15;  // not a shelf to try on from: always kept
    customer.firstItem_ = 1;
    customer.itemPrice_ = 30;
    ServedAt(customer, kCategoryFittingRoom, 0);
    customer.Think(0);
    EXPECT_EQ(customer.basketTotal_, 30);
    EXPECT_EQ(customer.firstItem_, 2);
    EXPECT_EQ(customer.wish_, kCategoryCashDesk);
}

// No fitting room is registered, so even with a 0.75 reject chance the item is bought at once and
// the keep flag is never set.
TEST_F(CustomerTest, TryOnWithoutAFittingRoomGoesStraightToTheBasket) {
    Customer& customer = Make(AddCharacter({.rejectChance = 0.75f}));
    customer.wishList_ = {1};
    ServedAt(customer, 1, 30);
    customer.Think(0);
    EXPECT_EQ(customer.wish_, kCategoryCashDesk);
    EXPECT_EQ(customer.basketTotal_, 30);
    EXPECT_EQ(customer.keepsItem_, 0);
}

// An item kept at the fitting, whether the fitting served the customer or was given up as impossible,
// goes into the basket; the customer goes on to its next listed wish, or to the cash desk once the list is
// done or the shop has closed (which also forgets what the list still held).
struct KeptItemCase {
    // The test name suffix generated for the case.
    const char* name;
    // True to give the fitting up through AbandonWish; false to finish it through Think.
    bool abandoned;
    bool closed;
    // The wish list before the fitting.
    std::vector<int32_t> list;
    // The wish expected afterwards.
    int32_t wish;
    // The wish list expected afterwards.
    std::vector<int32_t> left;
};

class KeptItemTest : public CustomerTest, public testing::WithParamInterface<KeptItemCase> {};

TEST_P(KeptItemTest, GoesIntoTheBasketAndOnToTheNextWishOrTheCashDesk) {
    const KeptItemCase& c = GetParam();
    Customer& customer = Make(AddCharacter());
    customer.wishList_ = c.list;
    customer.previousWish_ = 1;
    customer.keepsItem_ = 1;
    customer.firstItem_ = 1;
    customer.itemPrice_ = 30;
    // An abandoned fitting has a wish but no object or slot, so nothing is served.
    if (c.abandoned)
        customer.wish_ = kCategoryFittingRoom;
    else
        ServedAt(customer, kCategoryFittingRoom, 0);
    LevelTestAccess(L()).SetPlacedCount(15, 1);  // the next wish can be served as it stands
    // Setting both clock values to the day's end closes the shop.
    if (c.closed) LevelTestAccess(L()).SetClock(L().GetDayEnd(), L().GetDayEnd());
    if (c.abandoned)
        customer.AbandonWish();
    else
        customer.Think(0);
    EXPECT_EQ(customer.basketTotal_, 30);
    EXPECT_EQ(customer.itemPrice_, 0);
    EXPECT_EQ(customer.firstItem_, 2);
    EXPECT_EQ(customer.keepsItem_, 1);
    EXPECT_EQ(customer.target_, -1);
    // Both paths record the fitting room as the wish just left.
    EXPECT_EQ(customer.previousWish_, kCategoryFittingRoom);
    EXPECT_EQ(customer.wish_, c.wish);
    EXPECT_EQ(customer.wishList_, c.left);
    EXPECT_EQ(customer.itemShown_[kFirstBought], 1);
}

// Each case's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Fittings, KeptItemTest,
    testing::Values(KeptItemCase{"served_next_wish", false, false, {1, 15}, 15, {15}},
                    KeptItemCase{"served_list_done", false, false, {1}, kCategoryCashDesk, {}},
                    KeptItemCase{"served_after_closing", false, true, {1, 15}, kCategoryCashDesk, {}},
                    KeptItemCase{"abandoned_next_wish", true, false, {1, 15}, 15, {15}},
                    KeptItemCase{"abandoned_list_done", true, false, {1}, kCategoryCashDesk, {}},
                    KeptItemCase{"abandoned_after_closing", true, true, {1, 15}, kCategoryCashDesk, {}}),
    [](const testing::TestParamInfo<KeptItemCase>& info) { return std::string(info.param.name); });

struct FeaturedCase {
    int raw;  // the featured draw, of 1.25
    bool replaces;
};

class FeaturedTest : public CustomerTest, public testing::WithParamInterface<FeaturedCase> {};

// The customer is male here. The cases sit on either side of the cut between 26213 and 26214, plus
// the two extreme draws 0 and 32767.
TEST_P(FeaturedTest, ALaterServedCustomerReplacesTheFeaturedOneAtOneInFive) {
    Customer& customer = Make(AddCharacter({.sex = 0}));
    L().SetFeaturedCustomerType(99);
    L().SetFeaturedCustomerName("Earlier One");
    ScriptRandom({0, GetParam().raw});  // the exit door, then the featured draw
    customer.FinishAndLeave();
    EXPECT_EQ(L().GetFeaturedCustomerType(), GetParam().replaces ? customer.characterType_ : 99);
    EXPECT_EQ(std::string(L().GetFeaturedCustomerName()),
              GetParam().replaces ? customer.name_ : "Earlier One");
}

INSTANTIATE_TEST_SUITE_P(Draws, FeaturedTest,
                         testing::Values(FeaturedCase{26213, false}, FeaturedCase{26214, true},
                                         FeaturedCase{32767, true}, FeaturedCase{0, false}));

// The fixture never sets a speed mode before this point, and nothing moves at that setting: the
// customer holds its spot for 20 steps. Its presence fade still reaches 1. One step at normal
// speed then moves it.
TEST_F(CustomerTest, AStoppedClockHoldsTheWalkButNotTheFades) {
    Customer& customer = Make(AddCharacter());
    customer.wishList_ = {4};
    Tick(1);
    customer.WalkTo(4, 3, 2, 2);
    const D3DXVECTOR3 at = customer.position_;
    Tick(20);
    EXPECT_EQ(customer.position_.x, at.x);
    EXPECT_EQ(customer.position_.y, at.y);
    EXPECT_EQ(customer.presenceFade_, 1.0f);
    LevelTestAccess(L()).SetSpeedMode(kSpeedNormal);
    Tick(1);
    EXPECT_NE(customer.position_.x, at.x);
}

// ---- Decisions ----

TEST_F(CustomerTest, ADecorWishStandsStill) {
    // The first ticks take wish 4, a decoration, from the list. For the next 100 normal-speed
    // steps the customer never picks a target or path and never moves.
    LevelTestAccess(L()).SetSpeedMode(kSpeedNormal);
    Customer& customer = Make(AddCharacter());
    customer.wishList_ = {4};
    Tick(5);
    ASSERT_EQ(customer.wish_, 4);
    const D3DXVECTOR3 at = customer.position_;
    Tick(100);
    EXPECT_EQ(customer.wish_, 4);
    EXPECT_EQ(customer.target_, -1);
    EXPECT_TRUE(customer.path_.empty());
    EXPECT_EQ(customer.position_.x, at.x);
    EXPECT_EQ(customer.position_.y, at.y);
}

// A call made mid-walk must not finish the customer, count it as served or feature it.
TEST_F(CustomerTest, FinishAndLeaveWhileWalkingChangesNothing) {
    Customer& customer = Make(AddCharacter());
    customer.wish_ = 15;
    customer.WalkTo(4, 3, 2, 2);
    ASSERT_TRUE(customer.IsWalking());
    customer.FinishAndLeave();
    EXPECT_EQ(customer.finished_, 0);
    EXPECT_EQ(customer.wish_, 15);
    EXPECT_EQ(L().GetCustomersServed(), 0);
    EXPECT_EQ(L().GetFeaturedCustomerType(), -1);
}

// Standing at the centre of its own sub-cell, the customer gets no path and no goal. Three units
// off centre, it gets a one-point path back.
TEST_F(CustomerTest, WalkToOwnSubCellNeedsAPointOnlyOffCentre) {
    Customer& customer = Make(AddCharacter());
    customer.WalkTo(customer.tileX_, customer.tileY_, customer.subI_, customer.subJ_);
    EXPECT_TRUE(customer.path_.empty());
    EXPECT_EQ(customer.pathGoal_[0], -1);
    customer.position_.x += 3.0f;
    customer.WalkTo(customer.tileX_, customer.tileY_, customer.subI_, customer.subJ_);
    EXPECT_EQ(customer.path_.size(), 1u);
}

// Both types list only 15. A second-wish chance of 1 always adds a second wish, and 0 never does.
TEST_F(CustomerTest, ASecondWishIsDrawnByItsChance) {
    const int32_t one = AddCharacter({.wish = 15});
    const int32_t two = AddCharacter({.wish = 15});
    data_.GetCharacterType(two)->secondWishChance_ = 1.0f;
    EXPECT_EQ(Make(one).wishList_.size(), 1u);
    EXPECT_EQ(Make(two).wishList_.size(), 2u);
}

struct FootprintCase {
    int32_t i, j;            // where the customer stands on the object's tile
    int32_t movedI, movedJ;  // the nearer edge of the footprint; the far one on a tie
};

class FootprintTest : public CustomerTest, public testing::WithParamInterface<FootprintCase> {};

// On the sub-cell indices 0 to 4 used here, each index moves to its nearer edge independently, and
// a tie goes to 4. So (1,3) becomes (0,4), (2,2) becomes (4,4), (3,1) becomes (4,0), and the
// corner (0,4) stays put.
TEST_P(FootprintTest, AnObjectPlacedOverACustomerPushesItToTheNearerEdge) {
    const FootprintCase& c = GetParam();
    Customer& customer = Make(AddCharacter(), 3, 2);
    FloorTile& tile = *L().TileAt(3, 2);
    // The customer is moved by hand, so its old occupancy entry is removed and the new one added.
    // This keeps the tile in agreement before the device lands on it.
    tile.RemoveOccupant(customer.id_, customer.subI_, customer.subJ_);
    customer.subI_ = c.i, customer.subJ_ = c.j;
    customer.position_ = L().SubCellToWorld(3, 2, c.i, c.j);
    tile.AddOccupant(customer.id_, c.i, c.j);
    // The device covers the customer's own tile, 3,2. LeaveObjectFootprint is then called
    // directly.
    PlaceDevice(L(), AddType({.category = 15}), 3, 2, 1, 1);
    customer.LeaveObjectFootprint();
    EXPECT_EQ(std::make_tuple(customer.tileX_, customer.tileY_, customer.subI_, customer.subJ_),
              std::make_tuple(3, 2, c.movedI, c.movedJ));
    const D3DXVECTOR3 centre = L().SubCellToWorld(3, 2, c.movedI, c.movedJ);
    EXPECT_EQ(customer.position_.x, centre.x);
    EXPECT_EQ(customer.position_.y, centre.y);
    ExpectOccupancyAgrees();
}

INSTANTIATE_TEST_SUITE_P(SubCells, FootprintTest,
                         testing::Values(FootprintCase{1, 3, 0, 4}, FootprintCase{2, 2, 4, 4},
                                         FootprintCase{3, 1, 4, 0}, FootprintCase{0, 4, 0, 4}));

// No object of category 15 is placed, so the wish cannot be bought. The customer turns angry and
// shows the category in its bubble. Clearing angry_ afterwards proves the anger is not raised
// again while the give-up timer runs down.
TEST_F(CustomerTest, AnUnbuyableWishMakesTheCustomerAngryOnceAndIsGivenUpAfterTwoTimeUnits) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedNormal);
    Customer& customer = Make(AddCharacter());
    customer.wishList_ = {15};
    Tick(2);
    ASSERT_EQ(customer.wish_, 15);
    EXPECT_EQ(customer.angry_, 1);
    EXPECT_EQ(customer.icon_, 15) << "the bubble shows what it looks for";
    customer.angry_ = 0;
    Tick(32);  // 0.06 a step: 33 steps leave 0.02 of the 2.0
    EXPECT_GT(customer.wishGiveUpTimer_, 0.0f);
    EXPECT_EQ(customer.angry_, 0) << "angry once";
    EXPECT_EQ(customer.dropNextWish_, 0);
    Tick(1);
    EXPECT_EQ(customer.wishGiveUpTimer_, 0.0f);
    EXPECT_EQ(customer.dropNextWish_, 1);
}

// The customer starts two tiles left of the shelf. SetTarget counts it as approaching, and within
// 300 fast steps it must be queued on the exact sub-cell of the shelf's front cell.
TEST_F(CustomerTest, AHeadingCustomerJoinsTheQueueAtTheFrontCell) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    const int32_t shelf = AddType({.category = 15});
    PlacedObject& object = *PlaceDevice(L(), shelf, 4, 1, 1, 1);
    const TileSpot front = object.GetFrontCell();
    ASSERT_NE(L().TileAt(front.tileX, front.tileY), nullptr);
    Customer& customer = Make(AddCharacter(), 1, 2);
    customer.wishList_ = {15};
    Tick(1);
    customer.wish_ = 15;
    customer.SetTarget(object.id_);
    EXPECT_EQ(object.approachingCount_, 1);
    for (int32_t k = 0; k < 300 && !object.IsQueued(customer.id_); ++k) Tick(1);
    ASSERT_EQ(object.IsQueued(customer.id_), 1);
    EXPECT_EQ(std::make_tuple(customer.tileX_, customer.tileY_, customer.subI_, customer.subJ_),
              std::make_tuple(front.tileX, front.tileY, front.subX, front.subY));
    ExpectOccupancyAgrees();
}

// ---- Names ----

TEST_F(CustomerTest, TwoCustomersNeverShareFirstNameAndSurname) {
    // Six customers of each sex draw from nine pairs. Each sex gets its own set, so only a repeat
    // within one sex fails.
    const int32_t female = AddCharacter({.sex = 1});
    const int32_t male = AddCharacter({.sex = 0});
    std::set<std::pair<int32_t, int32_t>> women, men;
    for (int32_t k = 0; k < 6; ++k) {
        const Customer& a = Make(female);
        EXPECT_TRUE(women.insert({a.firstNameIndex_, a.surnameIndex_}).second) << a.name_;
        const Customer& b = Make(male);
        EXPECT_TRUE(men.insert({b.firstNameIndex_, b.surnameIndex_}).second) << b.name_;
    }
    // A full name is the first name and the surname joined by a space.
    EXPECT_EQ(CustomerAt(0)->name_.find(' ') != std::string::npos, true);
}

struct NameListCase {
    std::vector<std::string> firsts, surnames;
    bool named;
};

class NameListTest : public CustomerTest, public testing::WithParamInterface<NameListCase> {};

// Female customers take their first names from firstNames1_, as the empty-list case shows. With
// one pair or none left, the second customer still arrives, reusing the first customer's name,
// which is empty when a list is.
TEST_P(NameListTest, EveryCombinationTakenStillLetsTheCustomerArrive) {
    NameTables& names = *data_.GetNameTables();
    names.firstNames1_ = GetParam().firsts;
    names.surnames_ = GetParam().surnames;
    const int32_t type = AddCharacter({.sex = 1});
    const Customer& first = Make(type);
    const Customer& second = Make(type);
    EXPECT_EQ(second.removeMe_, 0);
    EXPECT_EQ(!second.name_.empty(), GetParam().named);
    EXPECT_EQ(second.name_, first.name_);
}

INSTANTIATE_TEST_SUITE_P(Lists, NameListTest,
                         testing::Values(NameListCase{{"Ann"}, {"Smith"}, true},
                                         NameListCase{{}, {"Smith"}, false},
                                         NameListCase{{"Ann"}, {}, false}));

// ---- Leaving and the sub-cells ----

TEST_F(CustomerTest, WalkingOffTheTilesLeavesNoIdBehind) {
    // The customer starts at column 0 and is given a hand-made path to a point two tiles left of
    // the street. Once the walk ends, it stands where TileAt finds no tile. The tiles it crossed
    // must keep none of its ids.
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    Customer& customer = Make(AddCharacter(), 0, 1);
    customer.wishList_ = {4};
    Tick(1);
    customer.path_ = {L().SubCellToWorld(-2, 1, 2, 2)};
    for (int32_t k = 0; k < 100 && customer.IsWalking(); ++k) Tick(1);
    ASSERT_EQ(L().TileAt(customer.tileX_, customer.tileY_), nullptr)
        << "the customer stands beside the street";
    ExpectOccupancyAgrees();
}

struct HiddenCase {
    float elapsed;
    float alpha;
};

class HiddenServiceTest : public CustomerTest, public testing::WithParamInterface<HiddenCase> {};

// One Update during a service at an object that hides its user sets the customer's pose to the
// object's action and its alpha from the elapsed service time. The alpha fades out over the first
// 0.6 and back in over the last 0.6.
TEST_P(HiddenServiceTest, VanishesAndReappearsOverAFadeOfTheServiceTime) {
    Customer& customer = Make(AddCharacter());
    PlacedObject& booth = ServedAt(customer, kCategoryFittingRoom, 0);
    Type(booth.typeId_)->hidesUser_ = 1;
    booth.GetSlot(0)->serviceTimer = GetParam().elapsed;
    customer.Update(now_);
    EXPECT_NEAR(customer.serviceAlpha_, GetParam().alpha, 0.0001f);
    EXPECT_EQ(customer.actionPose_, Type(booth.typeId_)->customerAction_);
}

// Service time 10: the fade lasts min(0.2 x 10, 0.6) = 0.6.
INSTANTIATE_TEST_SUITE_P(Elapsed, HiddenServiceTest,
                         testing::Values(HiddenCase{0.3f, 0.5f}, HiddenCase{0.6f, 0.0f},
                                         HiddenCase{5.0f, 0.0f}, HiddenCase{9.4f, 0.0f},
                                         HiddenCase{9.7f, 0.5f}, HiddenCase{10.0f, 1.0f}));

// A zero maximum mood, zero paces and an impulse category the shop lacks must leave the mood and
// position finite. The customer may already be gone after 40 steps, hence the null check.
TEST_F(CustomerTest, DamagedCharacterNumbersNeitherDivideNorHang) {
    const int32_t type = AddCharacter();
    CharacterType& character = *data_.GetCharacterType(type);
    character.maximumMood_ = 0.0f;
    character.minimumPace_ = character.maximumPace_ = 0.0f;
    character.impulseList_ = {CategoryWeight{8, 1.0f}, CategoryWeight{99, 1.0f}};
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    Customer& customer = Make(type);
    customer.SetWish(99);
    // Category 99 is rejected, so no forced wish is set.
    EXPECT_EQ(customer.forcedWish_, -1) << "not a category of the shop";
    customer.ConsiderImpulse(1);
    Tick(40);
    if (const Customer* c = L().GetCustomer(0)) {
        EXPECT_TRUE(std::isfinite(c->mood_));
        EXPECT_TRUE(std::isfinite(c->position_.x) && std::isfinite(c->position_.y));
    }
    ExpectOccupancyAgrees();
}

struct LeavingCase {
    const char* name;
    std::vector<std::string> street;
};

class LeavingTest : public CustomerTest, public testing::WithParamInterface<LeavingCase> {};

// In NoDoor the street has no door at all. In WalledOffDoor the door at column 4 is cut off by the
// wall in column 3. Either way, the customer must be deleted within 30 normal steps.
TEST_P(LeavingTest, ACustomerThatCannotGetOutFadesWhereItStands) {
    LayOutStreet(L(), GetParam().street);
    LevelTestAccess(L()).SetSpeedMode(kSpeedNormal);
    Customer& customer = Make(AddCharacter(), 1, 1);
    const int32_t id = customer.id_;
    Tick(1);
    customer.GiveUpAndLeave();
    Tick(30);
    EXPECT_EQ(removed_.count(id), 1u) << GetParam().name;
    ExpectOccupancyAgrees();
}

INSTANTIATE_TEST_SUITE_P(Streets, LeavingTest,
                         testing::Values(LeavingCase{"NoDoor", {"....", "....", "...."}},
                                         LeavingCase{"WalledOffDoor", {"...W.", "...WD", "...W."}}),
                         [](const testing::TestParamInfo<LeavingCase>& leaving) {
                             return leaving.param.name;
                         });

// A customer still looking for something the shop does not have when it closes goes home, or to the
// cash desk with what it holds; an impulse wish costs no mood while searching, so it would look for ever.
TEST_F(CustomerTest, AtClosingACustomerSearchingInVainLeaves) {
    struct Case {
        int32_t basket;
        int32_t wish;  // after one tick
    };
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    // The start column 2 + basket / 20 is 2 for the first case and 4 for the second, so the two
    // customers of the loop start on different tiles.
    for (const Case c : {Case{0, -1}, Case{40, kCategoryCashDesk}}) {
        SCOPED_TRACE(c.basket);
        // The clock is set well inside the day, 10 of 600, so the customer starts while the shop
        // is open.
        LevelTestAccess(L()).SetClock(10.0f, 600.0f);
        Customer& customer = Make(AddCharacter(), 2 + c.basket / 20, 2);
        Tick(1);
        customer.wish_ = 34;  // an impulse category nothing in the shop serves
        customer.basketTotal_ = c.basket;
        LevelTestAccess(L()).SetClock(L().GetDayEnd(), L().GetDayEnd());
        Tick(1);
        EXPECT_EQ(customer.wish_, c.wish);
        // Only the customer with an empty basket counts as having given up; the one with goods
        // goes to pay.
        EXPECT_EQ(customer.gaveUp_, c.basket == 0 ? 1 : 0);
    }
}

// A customer heading for an object it cannot reach when the shop closes goes home too: an impulse wish costs
// no mood on the way either, so it would stand and search for a way there for ever, and the day never end.
TEST_F(CustomerTest, AtClosingACustomerWhoseObjectCannotBeReachedLeaves) {
    // The wall in column 3 splits the street. The door is on the left and the category 34 machine
    // at column 5 on the right.
    LayOutStreet(L(), {"D..W...", "...W...", "...W...", "...W..."});
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    const int32_t typeId = AddType({.category = 34, .slots = 1, .serviceTime = 10.0f});
    PlacedObject& machine = *PlaceDevice(L(), typeId, 5, 1, 1, 1);
    ASSERT_GT(machine.GetFrontCell().tileX, 3) << "the machine's front lies behind the wall";
    for (const int32_t basket : {0, 40}) {
        SCOPED_TRACE(basket);
        LevelTestAccess(L()).SetClock(10.0f, 600.0f);
        // The start row is 1 or 3, so the customers of the two passes start apart.
        Customer& customer = Make(AddCharacter(), 1, 1 + basket / 20);
        const int32_t id = customer.id_;
        Tick(1);
        customer.wish_ = 34;
        customer.SetTarget(machine.id_);
        customer.basketTotal_ = basket;
        Tick(20);
        // Twenty steps before closing, the unreachable target is still kept.
        ASSERT_EQ(customer.GetTarget(), machine.id_) << "before closing it keeps trying";
        LevelTestAccess(L()).SetClock(L().GetDayEnd(), L().GetDayEnd());
        // Without a cash desk the one with a basket gives up at the next look, as it would at its own.
        for (int32_t k = 0; k < 2000 && !removed_.count(id); ++k) Tick(1);
        EXPECT_EQ(removed_.count(id), 1u) << "it went home";
        ExpectOccupancyAgrees();
    }
}

// The customer starts at 3,3, away from the door at 0,0. The occupancy check runs after every step
// of the walk as well as at the end.
TEST_F(CustomerTest, ALeavingCustomerWalksToTheDoorAndFades) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    Customer& customer = Make(AddCharacter(), 3, 3);
    const int32_t id = customer.id_;
    Tick(1);
    customer.GiveUpAndLeave();
    ASSERT_TRUE(customer.IsWalking());
    for (int32_t k = 0; k < 400 && !removed_.count(id); ++k) {
        Tick(1);
        ExpectOccupancyAgrees();
    }
    EXPECT_EQ(removed_.count(id), 1u);
    ExpectOccupancyAgrees();
}

// Each run seeds the generator, adds a new type, and sets a wandering customer loose for 200 fast
// steps. It then deletes the customer, so the second run starts from the same street.
TEST_F(CustomerTest, SameSeedSameWalk) {
    const auto run = [this](uint32_t seed) {
        SRand(seed);
        LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
        Customer& customer = Make(AddCharacter({.wish = 15}), 2, 2);
        customer.wanderTime_ = 100.0f;
        customer.wish_ = 0;
        Tick(200);
        const D3DXVECTOR3 at = customer.position_;
        const int32_t id = customer.id_;
        RemoveCustomer(id);
        return std::make_pair(at.x, at.y);
    };
    EXPECT_EQ(run(7), run(7));
}

}  // namespace

// A generator that always gives the same draw (a test's constant stub) still lets a standing customer pick
// its next idle pose: the redraws for a pose other than the last one are bounded.
class ConstantRandomIdleTest : public CustomerTest, public testing::WithParamInterface<int> {};

// The idle clock and turn time are reset before every step, so each of the 100 steps asks for a
// new pose while every draw returns the same value. The chosen pose must equal the one the same
// constant draw gives through RandomInt(4) - 1.
TEST_P(ConstantRandomIdleTest, AStandingCustomerKeepsChoosingItsIdlePose) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedNormal);
    Customer& customer = Make(AddCharacter());
    customer.wishList_ = {4};
    SetRandStubForTest([raw = GetParam()] { return raw; });
    for (int32_t step = 0; step < 100; ++step) {
        customer.idleClock_ = 2.0f;  // the pose has run its course
        customer.idleTurnTime_ = 0.5f;
        Tick(1);
    }
    EXPECT_EQ(customer.idleAnim_, RandomInt(4) - 1) << "the constant draw";
}

// The lowest, a middle and the highest of the draws the stub may return.
INSTANTIATE_TEST_SUITE_P(Draws, ConstantRandomIdleTest, testing::Values(0, 16383, 32767));
