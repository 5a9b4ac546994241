// The advisor's hints: queue order, display time, due tests, the portrait click, the switch, and the hints
// the level raises.
#include <gtest/gtest.h>

#include "game/character_type.h"
#include "level/advisor_hint.h"
#include "level/level_test_access.h"
#include "level/shop_test_support.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/tutorial_queue.h"

namespace {

// Clears free-play and review mode before and after each test, since both change which hints are
// due and whether the goals hint is raised.
class AdvisorTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        g_freePlayMode = g_reviewMode = 0;
        for (int i = 0; i < 3; ++i) World().AddFixedFont(8);
    }
    void TearDown() override {
        g_freePlayMode = g_reviewMode = 0;
        ShopTest::TearDown();
    }
    // Copies the queue's types in queue order, index 0 first, so the highest priority leads.
    std::vector<int32_t> PendingTypes() const {
        std::vector<int32_t> types;
        for (int32_t i = 0; i < level_->GetHintCount(); ++i) types.push_back(level_->GetPendingHint(i)->type);
        return types;
    }
    // Shows a pending hint of that type at once.
    AdvisorHint* Show(int32_t type) {
        // A delay of 0 and a step of 0.0 are enough to move the hint into the box. Returns nullptr
        // if it was not shown.
        CreateDue(type);
        L().ScheduleHints(0.0f);
        return L().GetCurrentHint();
    }
    AdvisorHint* CreateDue(int32_t type) {
        // CreateHint returns nullptr for unknown types, such as 13 and 0 below, so callers pass
        // only known ones.
        AdvisorHint* hint = L().CreateHint(type);
        hint->delay = 0.0f;
        return hint;
    }
};

struct TimeCase {
    size_t length;
    float seconds;
};

class HintDisplayTime : public AdvisorTest, public ::testing::WithParamInterface<TimeCase> {};

// Text 80 holds length letters a. The four cases fit a display time of 2 s plus 0.08 s per
// character, never under 4 s: 100 gives 10.0, 30 gives 4.4, 25 gives exactly 4.0, and 10 would
// give 2.8 and is raised to 4.0. The box opens with remaining equal to total.
TEST_P(HintDisplayTime, GrowsWithTheTextAboveAFloor) {
    World().SetTexts({{80, std::string(GetParam().length, 'a')}});
    const AdvisorHint* hint = Show(kHintGoals);
    ASSERT_NE(hint, nullptr);
    EXPECT_NEAR(hint->total, GetParam().seconds, 1e-5);
    EXPECT_FLOAT_EQ(hint->remaining, hint->total);
    EXPECT_FALSE(L().GetHintTextLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, HintDisplayTime,
                         ::testing::Values(TimeCase{30, 4.4f}, TimeCase{10, 4.0f}, TimeCase{25, 4.0f},
                                           TimeCase{100, 10.0f}));

// Ties keep creation order: the two restock hints of priority 7 stay with target 1 before target
// 2.
TEST_F(AdvisorTest, HigherPriorityGoesFirstAndEqualOnesKeepTheirOrder) {
    L().CreateHint(kHintUpgrade)->target = 1;  // priority 0
    L().CreateHint(kHintRestock)->target = 1;  // 7
    L().CreateHint(kHintRestock)->target = 2;  // 7
    L().CreateHint(kHintMissingGoods);         // 8
    L().CreateHint(kHintFiller);               // 11
    EXPECT_EQ(PendingTypes(), (std::vector<int32_t>{kHintFiller, kHintMissingGoods, kHintRestock,
                                                    kHintRestock, kHintUpgrade}));
    EXPECT_EQ(L().GetPendingHint(2)->target, 1);
    EXPECT_EQ(L().GetPendingHint(3)->target, 2);
    // Types 13 and 0 lie outside the known range and make no hint.
    EXPECT_EQ(L().CreateHint(13), nullptr);
    EXPECT_EQ(L().CreateHint(0), nullptr);
}

TEST_F(AdvisorTest, InReviewOnlyTheFillerIsDue) {
    AdvisorHint* rotate = L().CreateHint(kHintRotate);
    AdvisorHint* goals = L().CreateHint(kHintGoals);
    EXPECT_EQ(L().IsHintDue(rotate), 1);
    EXPECT_EQ(L().IsHintDue(goals), 1);
    // In review mode, no type but the filler is due, even for hints already queued.
    g_reviewMode = 1;
    EXPECT_EQ(L().IsHintDue(rotate), 0);
    EXPECT_EQ(L().IsHintDue(goals), 0);
    EXPECT_EQ(L().IsHintDue(L().CreateHint(kHintFiller)), 1);
}

TEST_F(AdvisorTest, ARestockHintEndsAsSoonAsOneOfItsDevicesRestocks) {
    // Text 68 is the restock line and text 83 the separator between device names. Spaces are
    // dropped before comparing, so only the words and the comma count.
    World().SetTexts({{68, "Restock %s"}, {83, ", "}});
    const int32_t type = AddType(TypeSpec{});
    Type(type)->name_ = "Shelf";
    auto first = std::make_unique<PlacedObject>(0, 0, type, 0, PlacementColour{1.0f, 1.0f, 1.0f});
    auto second = std::make_unique<PlacedObject>(1, 0, type, 0, PlacementColour{1.0f, 1.0f, 1.0f});
    PlacedObject* a = first.get();
    first->id_ = 4;
    second->id_ = 5;
    first->stock_ = second->stock_ = 0;
    L().AppendDevice(std::move(first));
    L().AppendDevice(std::move(second));
    AdvisorHint* hint = CreateDue(kHintRestock);
    // Ids 4 and 5 name both empty devices, and the shown text lists each one's type name.
    hint->ids = {a->id_, a->id_ + 1};
    L().ScheduleHints(0.0f);
    ASSERT_NE(L().GetCurrentHint(), nullptr);
    std::string shown;
    for (const std::string& line : L().GetHintTextLines()) shown += line;
    std::erase(shown, ' ');
    EXPECT_EQ(shown, "RestockShelf,Shelf");
    a->restocking_ = 1;
    L().ScheduleHints(1.0f);
    EXPECT_EQ(L().GetCurrentHint(), nullptr);
}

TEST_F(AdvisorTest, APortraitClickQueuesTheFillerAndASecondAfterHalfASecondDismissesIt) {
    World().SetTexts({{78, "Nothing new"}});
    L().SelectNextHint();
    EXPECT_EQ(PendingTypes(), std::vector<int32_t>{kHintFiller});
    L().ScheduleHints(1.0f);
    ASSERT_NE(L().GetCurrentHint(), nullptr);
    // The marked times make each step of 1.0 worth 0.04 s here. A second click after 12 steps
    // (0.48 s) leaves the hint shown. After one more step (0.52 s), the next click dismisses it
    // and empties the queue.
    for (int i = 0; i < 12; ++i) L().ScheduleHints(1.0f);  // 0.48 s
    L().SelectNextHint();
    L().ScheduleHints(0.0f);
    ASSERT_NE(L().GetCurrentHint(), nullptr);
    L().ScheduleHints(1.0f);  // 0.52 s
    L().SelectNextHint();
    L().ScheduleHints(0.0f);
    EXPECT_EQ(L().GetCurrentHint(), nullptr);
    EXPECT_EQ(L().GetHintCount(), 0);
}

TEST_F(AdvisorTest, APortraitClickBringsTheSoonestDueHintForward) {
    CreateDue(kHintRotate)->delay = 9.0f;
    L().CreateHint(kHintGoals)->delay = 3.0f;
    L().SelectNextHint();
    // Only the pending hint with the smallest delay is brought forward to 0; the other one keeps
    // its 9.
    EXPECT_FLOAT_EQ(L().FindPendingHint(kHintGoals, -1)->delay, 0.0f);
    EXPECT_FLOAT_EQ(L().FindPendingHint(kHintRotate, -1)->delay, 9.0f);
}

TEST_F(AdvisorTest, SwitchingHintsOffDeletesThemAllAndOnStartsEmpty) {
    World().SetTexts({{79, "Rotate with the wheel"}});
    Show(kHintRotate);
    L().CreateHint(kHintGoals);
    L().CreateHint(kHintFiller);
    // Switching hints off also silences the advisor: the talk level set to 0.7 drops to 0 and the
    // animation to -1.
    LevelTestAccess(L()).SetAdvisorTalkLevel(0.7f);
    L().EnableHints(0);
    EXPECT_EQ(L().GetCurrentHint(), nullptr);
    EXPECT_EQ(L().GetHintCount(), 0);
    EXPECT_FLOAT_EQ(L().GetAdvisorTalkLevel(), 0.0f);
    EXPECT_EQ(L().GetAdvisorAnimation(), -1);
    L().EnableHints(1);
    EXPECT_EQ(L().GetHintCount(), 0);
    L().SelectNextHint();
    EXPECT_EQ(PendingTypes(), std::vector<int32_t>{kHintFiller});
}

TEST_F(AdvisorTest, AHintWaitsWhileTheBoxIsStillOpen) {
    // A talk level above 0 means the box is still open, so even a due hint stays pending.
    LevelTestAccess(L()).SetAdvisorTalkLevel(0.2f);
    CreateDue(kHintRotate);
    L().ScheduleHints(1.0f);
    EXPECT_EQ(L().GetCurrentHint(), nullptr);
    EXPECT_EQ(L().GetHintCount(), 1);
}

TEST_F(AdvisorTest, PendingDelaysRunWithTheClockSpeedAndStillRunWhilePaused) {
    struct Case {
        int32_t speed;
        float left;  // of a delay of 10 after 50 step units
    };
    // Each case starts from an empty queue by switching hints off and on. Over 50 steps of 1.0, a
    // delay of 10 falls by 2 when paused, by 3 at normal speed and by 7 at fast speed, that is
    // 0.04, 0.06 and 0.14 per step.
    for (const Case c : {Case{kSpeedPaused, 8.0f}, Case{kSpeedNormal, 7.0f}, Case{kSpeedFast, 3.0f}}) {
        L().EnableHints(0);
        L().EnableHints(1);
        LevelTestAccess(L()).SetSpeedMode(c.speed);
        LevelTestAccess(L()).SetAdvisorTalkLevel(1.0f);  // keeps it pending
        L().CreateHint(kHintDecoration)->delay = 10.0f;
        for (int i = 0; i < 50; ++i) L().ScheduleHints(1.0f);
        EXPECT_NEAR(L().GetPendingHint(0)->delay, c.left, 1e-3) << c.speed;
    }
}

TEST_F(AdvisorTest, TheGoalsHintComesAtHalfTheDayThenEverySixthOfIt) {
    // Half of a 600 s day is 300: at 299 no goals hint is raised, and at 300 one is.
    LevelTestAccess(L()).SetClock(299.0f, 600.0f);
    L().GenerateHints(1.0f);
    EXPECT_EQ(L().FindPendingHint(kHintGoals, -1), nullptr);
    LevelTestAccess(L()).SetClock(300.0f, 600.0f);
    L().GenerateHints(1.0f);
    ASSERT_NE(L().FindPendingHint(kHintGoals, -1), nullptr);
    L().EnableHints(0);
    L().EnableHints(1);
    // Once the queue is cleared, the next goals hint comes a sixth of the day, 100 s, later, which
    // the test expects after about 2500 calls of 1.0.
    int32_t ticks = 0;
    while (ticks < 3000 && !L().FindPendingHint(kHintGoals, -1)) {
        L().GenerateHints(1.0f);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 2500, 1);
}

TEST_F(AdvisorTest, TheGoalsHintIsCampaignOnly) {
    g_freePlayMode = 1;
    LevelTestAccess(L()).SetClock(300.0f, 600.0f);
    // In free play, no goals hint comes even over 3000 calls from the middle of the day.
    for (int i = 0; i < 3000; ++i) L().GenerateHints(1.0f);
    EXPECT_EQ(L().FindPendingHint(kHintGoals, -1), nullptr);
}

TEST_F(AdvisorTest, NoImpulseHintIsMadeOrJoinedWhenTheCatalogueOffersNothingForTheCategory) {
    auto character = std::make_unique<CharacterType>();
    character->impulseList_ = {CategoryWeight{8, 1.0f}};
    data_.GetCatalog().characterTypes_.push_back(std::move(character));
    auto customer = std::make_unique<Customer>();
    customer->characterType_ = 0;
    customer->mood_ = 0.0f;
    L().AppendCustomer(std::move(customer));
    LevelTestAccess(L()).SetClock(0.0f, 600.0f);
    // An impulse hint for target 5 already exists. The customer's category 8 has no catalogue
    // type, so the customer must neither join that hint nor raise a new one.
    AdvisorHint* unrelated = L().CreateHint(kHintImpulse);
    unrelated->target = 5;
    L().GenerateHints(1.0f);
    EXPECT_EQ(L().GetHintCount(), 1);
    EXPECT_TRUE(unrelated->ids.empty());
}

TEST_F(AdvisorTest, AnUnhappyCustomerJoinsTheImpulseHintOfItsCategory) {
    const int32_t type = AddType(TypeSpec{.category = 8, .price = 50});
    auto character = std::make_unique<CharacterType>();
    character->impulseList_ = {CategoryWeight{8, 1.0f}, CategoryWeight{1, 1.0f}};  // 1 is no impulse category
    data_.GetCatalog().characterTypes_.push_back(std::move(character));
    // Of the two customers, at moods 10 and 80, only one may join, so the hint lists one id and
    // stays the only hint.
    for (float mood : {10.0f, 80.0f}) {
        auto customer = std::make_unique<Customer>();
        customer->characterType_ = 0;
        customer->mood_ = mood;
        L().AppendCustomer(std::move(customer));
    }
    LevelTestAccess(L()).SetClock(0.0f, 600.0f);
    L().GenerateHints(1.0f);
    const AdvisorHint* hint = L().FindPendingHint(kHintImpulse, type);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->ids.size(), 1u);
    EXPECT_EQ(L().GetHintCount(), 1);
}

TEST_F(AdvisorTest, ALongQueueRaisesOneSecondDeviceHint) {
    const int32_t type = AddType(TypeSpec{.price = 100});
    Type(type)->placedCount_ = 1;
    auto device = std::make_unique<PlacedObject>(0, 0, type, 0, PlacementColour{1.0f, 1.0f, 1.0f});
    PlacedObject* placed = device.get();
    device->id_ = 7;
    L().AppendDevice(std::move(device));
    // Two customers wait in the queue of the only placed device of its type. Two calls of
    // GenerateHints must still leave a single second-device hint, targeting device id 7.
    placed->JoinQueue(100);
    placed->JoinQueue(101);
    LevelTestAccess(L()).SetClock(10.0f, 600.0f);
    L().GenerateHints(1.0f);
    L().GenerateHints(1.0f);
    EXPECT_EQ(PendingTypes(), std::vector<int32_t>{kHintSecondDevice});
    EXPECT_EQ(L().GetPendingHint(0)->target, placed->id_);
}

TEST_F(AdvisorTest, BeforeTheFirstDayAMissingCategoryIsNamedOrASaleAdvisedAndBothGoOnceTheDayRuns) {
    const int32_t shelf = AddType(TypeSpec{.category = 1, .price = 400});
    // With category 1 added to the demand and no device for it, the hint raised before the day
    // starts names shelf, the type in that category.
    LevelTestAccess(L()).AddCategoryDemand(1, -1);
    LevelTestAccess(L()).SetClock(0.0f, 600.0f);
    L().GenerateHints(1.0f);
    ASSERT_EQ(PendingTypes(), std::vector<int32_t>{kHintMissingCategory});
    EXPECT_EQ(L().GetPendingHint(0)->target, shelf);

    L().EnableHints(0);
    L().EnableHints(1);
    Type(shelf)->price_ = 1500;  // beyond the money of 1000: sell something
    const int32_t statue = AddType(TypeSpec{.category = 14, .price = 300});
    const int32_t fountain = AddType(TypeSpec{.category = 14, .price = 600});
    for (int32_t type : {statue, fountain}) {
        auto device = std::make_unique<PlacedObject>(0, 0, type, 0, PlacementColour{1.0f, 1.0f, 1.0f});
        device->id_ = 20 + type;
        L().AppendDevice(std::move(device));
    }
    L().GenerateHints(1.0f);
    // With 1000 money, the shelf at 1500 is 500 short. Selling the fountain (600) reaches 1600 but
    // the statue (300) only 1300, so the hint names the fountain's type alone. ids hold types
    // here, not the device ids 20 + type.
    const AdvisorHint* sale = L().FindPendingHint(kHintSellToAfford, shelf);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->ids, std::vector<int32_t>{fountain});  // the dearest alone covers the price

    // Once the clock is past 0, both pre-day hints must be gone, and setting the clock back to 0
    // must not bring them back.
    LevelTestAccess(L()).SetClock(1.0f, 600.0f);
    L().GenerateHints(1.0f);
    LevelTestAccess(L()).SetClock(0.0f, 600.0f);
    L().GenerateHints(1.0f);
    EXPECT_EQ(L().FindPendingHint(kHintSellToAfford, -1), nullptr);
    EXPECT_EQ(L().FindPendingHint(kHintMissingCategory, -1), nullptr);
}

TEST_F(AdvisorTest, AnEndedGoodsHintComesBackWhileTheGoodsAreStillMissing) {
    World().SetTexts({{69, "Buy %s"}});
    const int32_t shelf = AddType(TypeSpec{.category = 1});
    Type(shelf)->name_ = "Shelf";
    AdvisorHint* hint = CreateDue(kHintMissingGoods);
    hint->target = shelf;
    hint->ids = {1};
    L().ScheduleHints(0.0f);
    ASSERT_NE(L().GetCurrentHint(), nullptr);
    // Leaves 0.01 s so the next step ends the hint. Because the goods are still missing, it is
    // queued again with the same target, a delay of 5 and its ids cleared.
    L().GetCurrentHint()->remaining = 0.01f;
    L().ScheduleHints(1.0f);
    EXPECT_EQ(L().GetCurrentHint(), nullptr);
    ASSERT_EQ(PendingTypes(), std::vector<int32_t>{kHintMissingGoods});
    EXPECT_EQ(L().GetPendingHint(0)->target, shelf);
    EXPECT_FLOAT_EQ(L().GetPendingHint(0)->delay, 5.0f);
    EXPECT_TRUE(L().GetPendingHint(0)->ids.empty());
}

struct DecorationCase {
    float clock;
    int32_t raised;
};

class DecorationHint : public AdvisorTest, public ::testing::WithParamInterface<DecorationCase> {};

// In a 600 s day, clocks 180 and 390 raise the decoration hint while 100, 420 and 600 do not.
// Category 14 is unlocked and 600 money given, so only the time decides.
TEST_P(DecorationHint, ComesInTheEarlyPartsOfTheDayOnly) {
    LevelTestAccess(L()).UnlockCategory(14);
    L().SetStartMoney(600.0f);
    LevelTestAccess(L()).SetClock(GetParam().clock, 600.0f);
    L().GenerateHints(1.0f);
    EXPECT_EQ(L().FindPendingHint(kHintDecoration, -1) != nullptr, GetParam().raised != 0)
        << GetParam().clock;
}

INSTANTIATE_TEST_SUITE_P(DayParts, DecorationHint,
                         ::testing::Values(DecorationCase{100.0f, 0}, DecorationCase{180.0f, 1},
                                           DecorationCase{390.0f, 1}, DecorationCase{420.0f, 0},
                                           DecorationCase{600.0f, 0}));

// 600 money is not enough without category 14 unlocked, and with it unlocked 500 money is not
// enough.
TEST_F(AdvisorTest, ADecorationHintNeedsMoneyAndTheUnlockedCategory) {
    LevelTestAccess(L()).SetClock(180.0f, 600.0f);
    L().SetStartMoney(600.0f);
    L().GenerateHints(1.0f);
    EXPECT_EQ(L().FindPendingHint(kHintDecoration, -1), nullptr);
    LevelTestAccess(L()).UnlockCategory(14);
    L().SetStartMoney(500.0f);
    L().GenerateHints(1.0f);
    EXPECT_EQ(L().FindPendingHint(kHintDecoration, -1), nullptr);
}

// The build menu's later tabs stay locked in a career level until the first placement that unlocks them:
// the advisor does not send the player to decorate through a tab that cannot be opened yet, and an advice
// raised before the lock (a new level) is dropped rather than shown.
TEST_F(AdvisorTest, NoDecorationHintWhileItsTabIsLocked) {
    LevelTestAccess(L()).UnlockCategory(14);
    L().SetStartMoney(600.0f);
    LevelTestAccess(L()).SetClock(180.0f, 600.0f);
    // Three tabs are set up with only tab 0 enabled, so the later tabs are locked.
    auto& roots = L().BuildMenuRoots();
    for (int32_t i = 0; i < 3; ++i) {
        roots.push_back(std::make_unique<BuildMenuNode>(0, nullptr));
        roots.back()->tabIndex_ = i;
        roots.back()->enabled_ = i == 0 ? 1 : 0;
    }
    // A hint made while the tabs are locked is not due. Switching hints off and on then clears it,
    // so the search below finds only what GenerateHints raises.
    AdvisorHint* early = CreateDue(kHintDecoration);
    EXPECT_EQ(L().IsHintDue(early), 0);
    L().EnableHints(0);
    L().EnableHints(1);
    L().GenerateHints(1.0f);
    EXPECT_EQ(L().FindPendingHint(kHintDecoration, -1), nullptr);

    for (auto& root : roots) root->enabled_ = 1;
    L().GenerateHints(1.0f);
    AdvisorHint* raised = L().FindPendingHint(kHintDecoration, -1);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(L().IsHintDue(raised), 1);
}

TEST_F(AdvisorTest, TheIdleAdvisorNeverRepeatsItsLastAnimation) {
    // With every draw 0, the first idle animation is 2. The second pick would be 2 again and must
    // differ, and 5 is what the level picks instead.
    ScriptRandom({});  // every draw 0: idle animation 2, then 2 again
    int32_t seen[2] = {-1, -1};
    for (int32_t k = 0; k < 2; ++k) {
        // Each loop waits up to 200 updates for an animation to start, then up to 200 for it to
        // end.
        for (int i = 0; i < 200 && L().GetAdvisorAnimation() == -1; ++i) L().UpdateAdvisorAnimation(1.0f);
        seen[k] = L().GetAdvisorAnimation();
        for (int i = 0; i < 200 && L().GetAdvisorAnimation() != -1; ++i) L().UpdateAdvisorAnimation(1.0f);
    }
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[1], 5);
    // Idle animations leave the talk level at 0.
    EXPECT_FLOAT_EQ(L().GetAdvisorTalkLevel(), 0.0f);
}

struct DeviceHintCase {
    const char* label;
    int32_t shownType;
    int32_t target;
    std::vector<int32_t> ids;
    // talk is the talk level set after the hint is shown; hinted is the result expected from
    // IsDeviceHinted.
    float talk;
    int32_t hinted;
};

class DeviceHinted : public AdvisorTest, public ::testing::WithParamInterface<DeviceHintCase> {};

TEST_P(DeviceHinted, FollowsTheHintInTheBox) {
    const DeviceHintCase& c = GetParam();
    World().SetTexts({{73, "%s %s"}, {77, "%s %s"}, {74, "%s"}, {76, "%s %s"}});
    const int32_t type = AddType(TypeSpec{});
    Type(type)->name_ = "Desk";
    AddType(TypeSpec{});  // an unplaced type to upgrade to
    auto device = std::make_unique<PlacedObject>(0, 0, type, 0, PlacementColour{1.0f, 1.0f, 1.0f});
    device->id_ = 3;
    device->JoinQueue(100);
    device->JoinQueue(101);
    L().AppendDevice(std::move(device));
    L().SetStartMoney(1e5f);
    AdvisorHint* hint = CreateDue(c.shownType);
    hint->target = c.target;
    hint->ids = c.ids;
    L().ScheduleHints(0.0f);
    // This is set after ScheduleHints so each case decides whether the box counts as open. At 0.0,
    // the shown hint marks no device.
    LevelTestAccess(L()).SetAdvisorTalkLevel(c.talk);
    EXPECT_EQ(L().IsDeviceHinted(3, type), c.hinted);
}

// A second-device hint targeting device 3 marks it while the box is open, and an upgrade hint with
// target 0 and ids {1} marks it too. The filler marks nothing.
INSTANTIATE_TEST_SUITE_P(Table, DeviceHinted,
                         ::testing::Values(DeviceHintCase{"second_device", kHintSecondDevice, 3, {}, 1.0f, 1},
                                           DeviceHintCase{"box_closed", kHintSecondDevice, 3, {}, 0.0f, 0},
                                           DeviceHintCase{"upgrade_of_type", kHintUpgrade, 0, {1}, 1.0f, 1},
                                           DeviceHintCase{"filler", kHintFiller, -1, {}, 1.0f, 0}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(AdvisorTest, TheAdvisorTalksWhileAHintIsShownAndFallsSilentAfter) {
    World().SetTexts({{79, "Rotate"}});
    Show(kHintRotate)->total = 1000.0f;
    // 60 updates of 1.0 reach full talk while the long hint is shown, and 10 updates after it ends
    // bring the level back to 0.
    for (int i = 0; i < 60; ++i) L().UpdateAdvisorAnimation(1.0f);
    EXPECT_FLOAT_EQ(L().GetAdvisorTalkLevel(), 1.0f);
    L().GetCurrentHint()->remaining = 0.0f;
    L().ScheduleHints(1.0f);
    ASSERT_EQ(L().GetCurrentHint(), nullptr);
    for (int i = 0; i < 10; ++i) L().UpdateAdvisorAnimation(1.0f);
    EXPECT_FLOAT_EQ(L().GetAdvisorTalkLevel(), 0.0f);
}

}  // namespace
