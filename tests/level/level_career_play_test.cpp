// The generated campaign's career levels played headless by a simple plan: the rail the goals name, then
// decoration up to the shop-class and shop-value goals while the money lasts, then the clock run fast to the
// day's end, the rail restocked whenever it runs empty (its empty sign and the advisor ask for the click).
// The plan wins each level with money to spare; a player who buys nothing and only runs the clock loses
// each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/object_category.h"
#include "game/stored_sprite_ids.h"
#include "level/effect.h"
#include "level/level_play_support.h"
#include "level/scenario_records.h"
#include "level/shop_floor_plan.h"

namespace {

using level_input::kHudFast;

constexpr int32_t kFirstCareerLevel = 3;
constexpr int32_t kCampaignLevels = 6;
constexpr int32_t kFrameLimit = 40000;
// What the plan's whole day brings beyond a level's money goal, as a share of the day's takings, at least:
// a player slower or less lucky than the plan still wins.
constexpr float kLeastMarginShare = 0.1f;
// A career level's start money comes with a bonus of up to a tenth of it.
constexpr float kLargestStartBonusShare = 0.1f;

class CareerPlayTest : public LevelPlayTest {
protected:
    void StartCareerLevel(int32_t index) {
        player_->levelCounter_ = index;
        g_currentLevel = index;
        level_->Start();
        ASSERT_EQ(TopScreen(), kScreenStartLevel);
        CloseScreens();  // the briefing's start button
        GivePictures();
    }
    LevelGoal* GoalOfKind(int32_t kind) {
        for (int32_t i = 0; i < level_->GetGoalCount(); ++i)
            if (level_->GetGoal(i)->kind == kind) return level_->GetGoal(i);
        return nullptr;
    }
    bool Buy(int32_t type) {
        level_->SelectDeviceTool(type);
        if (level_->GetDeviceToolType() != type) return false;
        // Row by row from the back wall, where the object stands apart from the rest; in a fuller shop,
        // wherever the tool may place it.
        if (PlaceHeldDeviceWhere(true, [this](TilePos at) { return !shop_plan::StandsApart(*level_, at); }) >= 0)
            return true;
        return PlaceHeldDeviceWhere(true, nullptr) >= 0;
    }
    // The dearest standing decoration the level offers whose price neither passes what the shop-value goal
    // still misses nor the money at hand; the cheapest affordable one once the value is reached.
    int32_t NextDecoration(float missingValue, float spendable) {
        int32_t best = -1, cheapest = -1;
        for (int32_t i = 0; i < data_.GetObjectTypeCount(); ++i) {
            const ObjectType& t = *data_.GetObjectType(i);
            if (t.requiredLevel_ > g_currentLevel || t.serviceSlots_ >= 0 || t.floorCovering_ ||
                t.wallCovering_ || t.IsDecoration() || t.shopPoints_ <= 0 || t.width_ > 1 || t.depth_ > 1 ||
                static_cast<float>(t.price_) > spendable)
                continue;
            if (cheapest < 0 || t.price_ < data_.GetObjectType(cheapest)->price_) cheapest = i;
            if (static_cast<float>(t.price_) <= std::max(missingValue, 0.0f) &&
                (best < 0 || t.price_ > data_.GetObjectType(best)->price_))
                best = i;
        }
        return best >= 0 ? best : cheapest;
    }
    // The cheapest selling device of the named one's category that the level's catalogue offers besides it;
    // the named one again when the catalogue has no other.
    int32_t PlainerDeviceBeside(int32_t named) {
        const ObjectType* namedType = data_.GetObjectType(named);
        if (!namedType) return -1;
        int32_t cheapest = -1;
        for (const auto& root : level_->BuildMenuRoots())
            for (int32_t i = 0; i < data_.GetObjectTypeCount(); ++i) {
                const ObjectType& t = *data_.GetObjectType(i);
                if (i == named || t.category_ != namedType->category_ || t.serviceSlots_ < 0 ||
                    !LeafOfType(*root, i))
                    continue;
                if (cheapest < 0 || t.price_ < data_.GetObjectType(cheapest)->price_) cheapest = i;
            }
        return cheapest >= 0 ? cheapest : named;
    }
    // The object the goals name, with `plainerToo` also the cheapest one of its kind beside it (a second of
    // the same when there is none), as a player does who wants more than one place to sell from; then
    // decoration up to the goals.
    void BuyWhatTheGoalsName(bool plainerToo = false) {
        const LevelGoal* placed = GoalOfKind(kGoalPlaced);
        ASSERT_NE(placed, nullptr);
        for (int32_t k = 0; k < placed->count; ++k) ASSERT_TRUE(Buy(placed->objectType));
        if (plainerToo) {
            const int32_t plainer = PlainerDeviceBeside(placed->objectType);
            ASSERT_GE(plainer, 0);
            ASSERT_TRUE(Buy(plainer)) << data_.GetObjectType(plainer)->name_;
        }
        const LevelGoal* value = GoalOfKind(kGoalShopValue);
        const float valueGoal = value ? static_cast<float>(value->count) : 0.0f;
        for (int guard = 0; guard < 30; ++guard) {
            Frame();
            const float missingValue = valueGoal - static_cast<float>(level_->GetShopValue());
            if (level_->GetShopPoints() >= level_->GetShopPointsTarget() && missingValue <= 0.0f) break;
            const int32_t type = NextDecoration(missingValue, level_->GetMoney());
            ASSERT_GE(type, 0) << "nothing left to afford";
            ASSERT_TRUE(Buy(type)) << data_.GetObjectType(type)->name_;
        }
    }
    // The click on a rail that has run empty, as the plan answers its empty sign.
    void RestockEmptyRails() { level_->RestockEmptyOfCategory(kCategoryClothes); }
    // Runs the clock fast until a screen comes up; that screen. The plan restocks its rail on the way.
    int32_t RunTheClock(int32_t index, bool restock) {
        int32_t frames = 0;
        for (; frames < kFrameLimit; ++frames) {
            if (TopScreen() == kScreenEnableTabs) CloseScreens();  // the notice of the later tabs
            if (game_->GetScreenCount() != 0) break;
            if (level_->GetSpeedMode() != kSpeedFast) ClickHudButton(kHudFast);
            if (restock) RestockEmptyRails();
            Frame();
        }
        std::printf(
            "level %d: money %.0f, sales %d, served %d, gave up %d, shop points %.0f of %.0f, value %d\n",
            index + 1, level_->GetMoney(), level_->GetSalesCount(), level_->GetCustomersServed(),
            level_->GetCustomersGaveUp(), level_->GetShopPoints(), level_->GetShopPointsTarget(),
            level_->GetShopValue());
        return frames < kFrameLimit ? TopScreen() : -1;
    }
};

TEST_F(CareerPlayTest, TheSimplePlanWinsEachCareerLevel) {
    for (int32_t index = kFirstCareerLevel; index < kCampaignLevels; ++index) {
        SCOPED_TRACE(index + 1);
        level_ = std::make_unique<Level>();
        CloseScreens();
        ASSERT_NO_FATAL_FAILURE(StartCareerLevel(index));
        ASSERT_NO_FATAL_FAILURE(BuyWhatTheGoalsName());
        EXPECT_EQ(RunTheClock(index, true), kScreenWinLevel);
    }
}

// A newcomer buys a second, plainer rail beside the one the goals name, to have more to sell from, and dresses
// the shop up to its goals as the simple plan does. The plainer rail draws customers to its cheaper clothes,
// so the day takes less than the simple plan's; the level is still won.
TEST_F(CareerPlayTest, APlanWithAPlainerRailBesideTheNamedOneWinsEachCareerLevel) {
    for (int32_t index = kFirstCareerLevel; index < kCampaignLevels; ++index) {
        SCOPED_TRACE(index + 1);
        level_ = std::make_unique<Level>();
        CloseScreens();
        ASSERT_NO_FATAL_FAILURE(StartCareerLevel(index));
        ASSERT_NO_FATAL_FAILURE(BuyWhatTheGoalsName(true));
        EXPECT_EQ(RunTheClock(index, true), kScreenWinLevel);
    }
}

// The simple plan's whole day, with the money and sales goals moved out of reach so that the level runs to
// its closing: the day's takings pay for what the plan bought and pass the money goal by a margin, even
// when the start brought no bonus; the money goal lies beyond the start money, however large the bonus.
TEST_F(CareerPlayTest, TheSimplePlansWholeDayPassesTheMoneyGoalWithRoomToSpare) {
    for (int32_t index = kFirstCareerLevel; index < kCampaignLevels; ++index) {
        SCOPED_TRACE(index + 1);
        level_ = std::make_unique<Level>();
        CloseScreens();
        g_startMoneyBonus = 0.0f;
        ASSERT_NO_FATAL_FAILURE(StartCareerLevel(index));
        LevelGoal* money = GoalOfKind(kGoalMoney);
        LevelGoal* sales = GoalOfKind(kGoalSales);
        ASSERT_NE(money, nullptr);
        ASSERT_NE(sales, nullptr);
        const int32_t moneyGoal = money->count, salesGoal = sales->count;
        const float startMoney = level_->GetMoney();
        EXPECT_EQ(startMoney, static_cast<float>(level_->GetScenario()->startMoney_));
        EXPECT_GT(static_cast<float>(moneyGoal), startMoney + std::ceil(startMoney * kLargestStartBonusShare))
            << "met as the level opens with the largest bonus";
        ASSERT_NO_FATAL_FAILURE(BuyWhatTheGoalsName());
        const float spent = startMoney - level_->GetMoney();
        money->count = sales->count = 1000000;
        EXPECT_EQ(RunTheClock(index, true), kScreenLostLevel);
        const float takings = level_->GetMoney() - (startMoney - spent);
        const float margin = level_->GetMoney() - static_cast<float>(moneyGoal);
        std::printf(
            "level %d: start %.0f, spent %.0f, takings %.0f, day's end %.0f: money goal %d passed by %.0f; "
            "sales %d of %d\n",
            index + 1, startMoney, spent, takings, level_->GetMoney(), moneyGoal, margin,
            level_->GetSalesCount(), salesGoal);
        EXPECT_GE(margin, kLeastMarginShare * takings);
        EXPECT_GE(level_->GetSalesCount(), salesGoal);
        EXPECT_EQ(level_->GetCustomersGaveUp(), 0);
    }
}

TEST_F(CareerPlayTest, OnlyRunningTheClockLosesEachCareerLevel) {
    for (int32_t index = kFirstCareerLevel; index < kCampaignLevels; ++index) {
        SCOPED_TRACE(index + 1);
        level_ = std::make_unique<Level>();
        CloseScreens();
        ASSERT_NO_FATAL_FAILURE(StartCareerLevel(index));
        EXPECT_EQ(RunTheClock(index, false), kScreenLostLevel);
    }
}

// Fireworks fly while the goals stand met; once the won screen is up the street stands still and no more are
// launched.
TEST_F(CareerPlayTest, AWonLevelsFireworksStopWithItsWonScreen) {
    ASSERT_NO_FATAL_FAILURE(StartCareerLevel(kFirstCareerLevel));
    ASSERT_NO_FATAL_FAILURE(BuyWhatTheGoalsName());
    const auto fireworks = [this] {
        return std::count_if(level_->GetEffects().begin(), level_->GetEffects().end(),
                             [](const auto& e) { return e->sprite_ == GetServices().sprites.effectSalute01; });
    };
    std::ptrdiff_t most = 0;
    for (int32_t frames = 0; frames < kFrameLimit && TopScreen() != kScreenWinLevel; ++frames) {
        if (TopScreen() == kScreenEnableTabs) CloseScreens();
        if (level_->GetSpeedMode() != kSpeedFast) ClickHudButton(kHudFast);
        RestockEmptyRails();
        Frame();
        most = std::max(most, fireworks());
    }
    ASSERT_EQ(TopScreen(), kScreenWinLevel);
    EXPECT_GT(most, 0) << "fireworks while the goals stood met";
    const int32_t atTheScreen = level_->GetEffectCount();
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(level_->GetEffectCount(), atTheScreen) << "nothing launched or moved behind the won screen";
}

}  // namespace
