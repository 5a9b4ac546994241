/*
 * Checks the level's money, shop points and score: how each true value is clamped, how its shown
 * value eases toward it without overshooting, which floating lines and cues earning and spending
 * produce, and how eased shop points pick speed and spend factors from the shop class bands.
 */
#include <gtest/gtest.h>

#include "base/cue_ids.h"
#include "level/level_test_access.h"
#include "level/multi_line_text_effect.h"
#include "level/shop_test_support.h"

namespace {

class LevelMoneyTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Ids 43, 44 and 45 give the "+", plain and "-" formats that the expected lines such as
        // "+1500", "13" and "-40" are printed in.
        World().SetTexts({{43, "+%s"}, {44, "%s"}, {45, "-%s"}, {47, "Keep one cash desk"}});
        World().AddFixedFont(8);
        World().TakeCueIds();
    }
    // The newest effect as a multi-line text, or null when the newest effect is of another kind.
    MultiLineTextEffect* LastText() {
        return dynamic_cast<MultiLineTextEffect*>(L().GetEffect(L().GetEffectCount() - 1));
    }
    const D3DXVECTOR3 at_{300.0f, 200.0f, 0.0f};
};

TEST_F(LevelMoneyTest, ShownValuesEaseWithoutPassingTheirTrueValues) {
    L().SetStartMoney(999989.0f);
    // 999989 + 100 would be 1000089, so the money stops at 999999.
    L().EarnMoney(100.0f, 0.0f, at_, false, false, 0, 0);
    EXPECT_FLOAT_EQ(L().GetMoney(), 999999.0f) << "capped";
    L().AddShopPoints(30.0f);
    for (int i = 0; i < 30; ++i) L().EaseShopPoints(1.5f);
    // The 30 points less 50 would be -20 and stop at 0, while the shown points still lag above, so
    // the loop below sees them ease down.
    L().SubtractShopPoints(50.0f);
    EXPECT_FLOAT_EQ(L().GetShopPoints(), 0.0f) << "floored at 0";
    L().AddScore(40.0f);
    float lastMoney = L().GetShownMoney(), lastPoints = L().GetShownShopPoints(),
          lastScore = L().GetShownScore();
    // Each step must move every shown value toward its true value without passing it: money and
    // score only rise to their targets, shop points only fall to 0.
    for (int i = 0; i < 30; ++i) {
        L().EaseMoney(1.5f);
        L().EaseShopPoints(1.5f);
        L().EaseScore(1.5f);
        EXPECT_LE(L().GetShownMoney(), 999999.0f);
        EXPECT_GE(L().GetShownMoney(), lastMoney);
        EXPECT_GE(L().GetShownShopPoints(), 0.0f);
        EXPECT_LE(L().GetShownShopPoints(), lastPoints);
        EXPECT_LE(L().GetShownScore(), 40.0f);
        EXPECT_GE(L().GetShownScore(), lastScore);
        lastMoney = L().GetShownMoney(), lastPoints = L().GetShownShopPoints(),
        lastScore = L().GetShownScore();
    }
    EXPECT_FLOAT_EQ(L().GetShownMoney(), 999999.0f);
    EXPECT_FLOAT_EQ(L().GetShownShopPoints(), 0.0f);
    EXPECT_FLOAT_EQ(L().GetShownScore(), 40.0f);
    EXPECT_FLOAT_EQ(L().GetScoreTimer(), 0.0f) << "the score pulse rests once the score stands";
}

TEST_F(LevelMoneyTest, TheScoreStandsStillOnceTheGoalsAreMet) {
    L().AddScore(10.0f);
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueIncScoreBar});
    // With the goals met, adding, subtracting and easing leave the score at 10 and play no cue.
    LevelTestAccess(L()).SetGoalsMet(1);
    L().AddScore(5.0f);
    L().SubtractScore(5.0f);
    L().EaseScore(1.0f);
    EXPECT_FLOAT_EQ(L().GetScore(), 10.0f);
    EXPECT_TRUE(World().TakeCueIds().empty());
    LevelTestAccess(L()).SetGoalsMet(0);
    L().SubtractScore(25.0f);
    EXPECT_FLOAT_EQ(L().GetScore(), 0.0f);
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueDecScoreBar});
}

TEST_F(LevelMoneyTest, EarningShowsItsLinesAndCues) {
    // The 12.5 earned shows rounded as "13", with no sign when the fourth argument is true; with
    // no score and no extra amount the other two lines stay empty.
    L().EarnMoney(12.5f, 0.0f, at_, true, true, 0, 0);
    MultiLineTextEffect* text = LastText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLine(0), "13");
    EXPECT_TRUE(text->GetLine(1).empty());
    EXPECT_TRUE(text->GetLine(2).empty());
    EXPECT_FLOAT_EQ(text->GetScale(), 0.75f);
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueMoney});
    EXPECT_FLOAT_EQ(L().GetDayIncome(), 12.5f);
    EXPECT_EQ(g_playerActed, 0);

    L().EarnMoney(12.5f, 3.0f, at_, true, true, 0, 0);
    text = LastText();
    EXPECT_EQ(text->GetLine(0), "13");
    EXPECT_EQ(text->GetLine(2), "+3");
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueIncScore});

    L().EarnMoney(1500.0f, -2.0f, at_, false, true, -40, 1);
    text = LastText();
    EXPECT_EQ(text->GetLine(0), "+1500");
    EXPECT_EQ(text->GetLine(1), "-40");
    EXPECT_EQ(text->GetLine(2), "-2");
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueDecScore});
    EXPECT_FLOAT_EQ(L().GetDayIncome(), 25.0f) << "only income counts";
    const int32_t effects = L().GetEffectCount();
    L().EarnMoney(5.0f, 0.0f, at_, true, false, 0, 0);
    EXPECT_EQ(L().GetEffectCount(), effects) << "no text asked for";
}

TEST_F(LevelMoneyTest, SpendingShowsTheNetChange) {
    L().SpendMoney(120.0f, 0.0f, at_, 0, 0, 0);
    EXPECT_EQ(LastText()->GetLine(0), "-120");
    EXPECT_FLOAT_EQ(LastText()->GetScale(), 0.6f);
    // The fourth argument is netted off only in the text: 120 - 120 shows nothing and the effect
    // ends at once, yet both 120s leave the money.
    L().SpendMoney(120.0f, 0.0f, at_, 120, 0, 0);
    EXPECT_TRUE(LastText()->GetLine(0).empty()) << "a move that costs nothing net";
    EXPECT_TRUE(LastText()->IsFinished()) << "nothing to show";
    L().SpendMoney(2000.0f, 0.0f, at_, 0, 0, 0);
    // From the 1000 the test expects to start with: 1000 - 240 - 2000 = -1240.
    EXPECT_FLOAT_EQ(L().GetMoney(), 1000.0f - 240.0f - 2000.0f) << "money may go below 0";
    EXPECT_TRUE(World().TakeCueIds().empty());
}

TEST_F(LevelMoneyTest, ShopClassFactorsInterpolateTheBands) {
    EXPECT_FLOAT_EQ(L().ShopClassSpeedFactor(), 1.0f) << "no bands";
    auto band = [](float threshold, float speed, float spend) {
        return std::make_unique<ShopClassThreshold>(ShopClassThreshold{threshold, speed, spend});
    };
    L().ShopClassTable().push_back(band(0.0f, 1.0f, 1.0f));
    L().ShopClassTable().push_back(band(100.0f, 2.0f, 3.0f));
    L().ShopClassTable().push_back(band(100.0f, 4.0f, 5.0f));
    L().AddShopPoints(50.0f);
    for (int i = 0; i < 30; ++i) L().EaseShopPoints(1.5f);
    // 50 points sit halfway from 0 to 100, so the speed is halfway from 1 to 2 and the spend
    // halfway from 1 to 3.
    EXPECT_FLOAT_EQ(L().GetCustomerSpeedFactor(), 1.5f);
    EXPECT_FLOAT_EQ(L().GetSpendFactor(), 2.0f);
    L().AddShopPoints(500.0f);
    for (int i = 0; i < 30; ++i) L().EaseShopPoints(1.5f);
    EXPECT_FLOAT_EQ(L().ShopClassSpeedFactor(), 4.0f) << "past the last band";
    EXPECT_EQ(L().IsShopPointsGoalOpen(), 1);
    // The goal stays open with 10000 - 550 = 9450 points still missing.
    EXPECT_FLOAT_EQ(L().GetShopPointsMissing(), 10000.0f - 550.0f);
}

}  // namespace
