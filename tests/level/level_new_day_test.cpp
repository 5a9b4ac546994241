// New days in the three modes: what each resets, the silent restock and the arrival schedule copied again.
#include <gtest/gtest.h>

#include "level/customer_arrival.h"
#include "level/level_start_support.h"
#include "level/level_test_access.h"

namespace {

// One mode's expectations: the two mode flags to set and, for each value a new day may reset,
// whether this mode resets it.
struct NewDayCase {
    const char* name;
    int32_t review, freePlay;
    // The day index after three new days: the campaign counts them, the other modes stay at 0.
    int32_t dayIndexAfterThree;
    bool visitorsReset;  // served and gave up
    bool countsReset;    // sales and day income
    bool moneyZero;
    bool statsRestarted;
};

// Campaign resets none of the tracked values; review resets all of them and zeroes the money; free
// play clears the visitor counts and restarts the statistics but keeps sales, day income and
// money.
constexpr NewDayCase kNewDayCases[] = {
    {.name = "Campaign",
     .review = 0,
     .freePlay = 0,
     .dayIndexAfterThree = 3,
     .visitorsReset = false,
     .countsReset = false,
     .moneyZero = false,
     .statsRestarted = false},
    {.name = "Review",
     .review = 1,
     .freePlay = 0,
     .dayIndexAfterThree = 0,
     .visitorsReset = true,
     .countsReset = true,
     .moneyZero = true,
     .statsRestarted = true},
    {.name = "FreePlay",
     .review = 0,
     .freePlay = 1,
     .dayIndexAfterThree = 0,
     .visitorsReset = true,
     .countsReset = false,
     .moneyZero = false,
     .statsRestarted = true},
};

// Runs one level start per mode case; the helpers below leave the level in an end-of-day state
// that NewDay must then undo.
class NewDayTest : public LevelStartTest, public ::testing::WithParamInterface<NewDayCase> {
protected:
    // A stocked object that can restock, emptied; null when the shop has none.
    PlacedObject* EmptyRestockableObject() {
        // Scans the whole id range inclusively, skipping ids with no device and types without
        // service slots or stock.
        for (int32_t id = level_->MinDeviceId(); id <= level_->MaxDeviceId(); ++id) {
            PlacedObject* placed = level_->FindDevice(id);
            const ObjectType* type = placed ? placed->GetType() : nullptr;
            if (!type || type->serviceSlots_ < 1 || type->stockSize_ < 1) continue;
            // Both are zeroed so that restocking_ reading 1 afterwards can only come from NewDay.
            placed->stock_ = 0;
            placed->restocking_ = 0;
            return placed;
        }
        return nullptr;
    }
    // The day as the tick leaves it: counts, money, a spent schedule and a used statistic.
    void PlayADay() {
        level_->SetCustomersServed(5);
        level_->SetCustomersGaveUp(2);
        level_->SetFeaturedCustomerType(0);
        level_->SetFeaturedCustomerName("Rob Cole");
        level_->AddSalesCount(4);
        // Earned with no text shown; the 120 makes the day income nonzero so its reset can be
        // seen.
        level_->EarnMoney(120.0f, 0.0f, D3DXVECTOR3(0.0f, 0.0f, 0.0f), true, false, 0, 0);
        // The clock at the day's end and the end screen disallowed, so NewDay's resets of both are
        // visible.
        LevelTestAccess(*level_).SetClock(level_->GetDayEnd());
        LevelTestAccess(*level_).SetDayEndScreenAllowed(0);
        g_dayTakings = 120.0f;
        // Statistic 9 is active and 10 inactive with the same values, to tell an active one's
        // restart from an inactive one's kept band.
        LevelTestAccess(*level_).SetCategoryStat(9, CategoryStat{.value = 250.0f, .count = 3, .active = 1});
        LevelTestAccess(*level_).SetCategoryStat(10, CategoryStat{.value = 250.0f, .count = 3, .active = 0});
        auto& arrivals = level_->TodaysArrivals();
        // Drops up to two arrivals, fewer on a shorter list, so a list that NewDay merely kept
        // would fail the size check.
        arrivals.erase(arrivals.begin(), arrivals.begin() + std::min<size_t>(2, arrivals.size()));
    }
};

TEST_P(NewDayTest, ResetsWhatItsModeResets) {
    const NewDayCase& c = GetParam();
    // Start runs in free play for the furnished shop; the case's modes are set only afterwards,
    // since NewDay reads them each time.
    g_freePlayMode = 1;  // the furnished shop; the new day reads the modes again
    level_->Start();
    const auto& schedule = level_->GetScenario()->arrivals_;
    ASSERT_FALSE(schedule.empty());
    g_reviewMode = c.review;
    g_freePlayMode = c.freePlay;
    PlacedObject* emptied = EmptyRestockableObject();
    ASSERT_NE(emptied, nullptr);

    for (int day = 0; day < 3; ++day) {
        PlayADay();
        const float money = level_->GetMoney();
        const float shownMoney = level_->GetShownMoney();
        World().TakeCueIds();
        EXPECT_EQ(level_->NewDay(), 0);

        EXPECT_EQ(emptied->restocking_, 1);
        EXPECT_TRUE(World().TakeCueIds().empty()) << "the restock is silent";
        EXPECT_EQ(g_dayTakings, 0.0f);
        EXPECT_EQ(level_->GetClock(), 0.0f);
        EXPECT_EQ(level_->IsDayEndScreenAllowed(), 1);
        EXPECT_EQ(level_->IsHighScoreCheckArmed(), 0);
        // The customer of the day is one of the new day's: yesterday's does not stand in for it.
        EXPECT_EQ(level_->GetFeaturedCustomerType(), -1);
        EXPECT_EQ(level_->GetFeaturedCustomerName(), nullptr);
        const auto& today = level_->GetTodaysArrivals();
        ASSERT_EQ(today.size(), schedule.size());
        for (size_t i = 0; i < today.size(); ++i) {
            EXPECT_EQ(today[i]->time, schedule[i]->time);
            EXPECT_EQ(today[i]->characterType, schedule[i]->characterType);
            EXPECT_EQ(today[i]->wishCategory, schedule[i]->wishCategory);
            EXPECT_NE(today[i].get(), schedule[i].get()) << "a copy";
        }

        EXPECT_EQ(level_->GetCustomersServed(), c.visitorsReset ? 0 : 5);
        EXPECT_EQ(level_->GetCustomersGaveUp(), c.visitorsReset ? 0 : 2);
        // Kept sales add up across the days: 4, 8, 12.
        EXPECT_EQ(level_->GetSalesCount(), c.countsReset ? 0 : 4 * (day + 1));
        EXPECT_EQ(level_->GetDayIncome() == 0.0f, c.countsReset);
        EXPECT_EQ(level_->GetMoney(), c.moneyZero ? 0.0f : money);
        // Compared with the value taken just before NewDay, which leaves the shown money to ease
        // rather than setting it.
        EXPECT_EQ(level_->GetShownMoney(), shownMoney) << "the shown money eases, it does not jump";
        const CategoryStat& active = *level_->GetCategoryStat(9);
        EXPECT_EQ(active.value, c.statsRestarted ? 0.0f : 250.0f);
        EXPECT_EQ(active.count, c.statsRestarted ? 1 : 3);
        EXPECT_EQ(level_->GetCategoryStat(10)->count, 3) << "an inactive statistic keeps its band";
    }
    EXPECT_EQ(level_->GetDayIndex(), c.dayIndexAfterThree);
    EXPECT_EQ(level_->GetState(), kLevelRunning);
}

// Names each instance after its case, such as Modes/NewDayTest.ResetsWhatItsModeResets/Review.
INSTANTIATE_TEST_SUITE_P(Modes, NewDayTest, ::testing::ValuesIn(kNewDayCases),
                         [](const ::testing::TestParamInfo<NewDayCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(LevelStartTest, AfterAReviewNewDayTheShownMoneyCountsDownToNothing) {
    player_->levelCounter_ = 3;
    level_->Start();
    g_reviewMode = 1;
    level_->EarnMoney(500.0f, 0.0f, D3DXVECTOR3(0.0f, 0.0f, 0.0f), true, false, 0, 0);
    // 200 steps let the shown money catch up with the money before the reset.
    for (int i = 0; i < 200; ++i) level_->EaseMoney(1.0f);
    const float before = level_->GetShownMoney();
    ASSERT_GT(before, 0.0f);
    level_->NewDay();
    EXPECT_EQ(level_->GetMoney(), 0.0f);
    level_->EaseMoney(1.0f);
    // The first step after the reset moves the shown money 8% of the way to 0; a shown 500 would
    // become 460.
    EXPECT_NEAR(level_->GetShownMoney(), before * 0.92f, 0.01f);
    for (int i = 0; i < 200; ++i) level_->EaseMoney(1.0f);
    // Enough steps bring it exactly to 0, not just near it.
    EXPECT_EQ(level_->GetShownMoney(), 0.0f);
}

}  // namespace
