/*
 * Tests the level's list of effects and the effect kinds in it: how effects are added, inserted
 * and dropped once finished, how one effect advances over a long frame, the fixed order in which
 * random motion is drawn, how texts are kept inside an 800-pixel-wide screen, and how flying coins
 * and spawners change score, colour and cues. Every test runs on a ShopTest level with four fixed
 * fonts added and the queued cue ids taken first.
 */
#include "level/effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/cue_ids.h"
#include "level/fading_text_effect.h"
#include "level/flying_coin_effect.h"
#include "level/multi_line_text_effect.h"
#include "level/rising_text_effect.h"
#include "level/shop_test_support.h"

namespace {

class EffectTest : public ShopTest {
protected:
    // The fonts have size 10, which the text tests count per character ("abcd" measures 40 below);
    // taking the cue ids here empties the list, so a later TakeCueIds returns only the cues the
    // test itself caused.
    void SetUp() override {
        ShopTest::SetUp();
        for (int i = 0; i < 4; ++i) World().AddFixedFont(10);
        World().TakeCueIds();
    }
};

// Both calls refuse a null effect with -1. The insert index is clamped to the list: -3 goes to the
// front (0), and 7 with two effects in the list goes to the end (2). The three texts have empty
// strings and are finished after one update, so 6 effects drop to 3.
TEST_F(EffectTest, ListsInsertInFrontAndDropFinishedEffects) {
    EXPECT_EQ(L().AddEffect(nullptr), -1);
    EXPECT_EQ(L().InsertEffect(nullptr, 0), -1);
    Effect* a = new Effect(0, 0, 0, 10.0f, false);
    Effect* b = new Effect(0, 0, 0, 10.0f, false);
    Effect* c = new Effect(0, 0, 0, 10.0f, false);
    EXPECT_EQ(L().AddEffect(a), 0);
    EXPECT_EQ(L().InsertEffect(b, -3), 0);
    EXPECT_EQ(L().InsertEffect(c, 7), 2);
    EXPECT_EQ(L().GetEffect(0), b);
    EXPECT_EQ(L().GetEffect(2), c);
    L().AddEffect(new MultiLineTextEffect(10, 10, 0, "", nullptr, "", false, false, false, 1.0f));
    L().AddEffect(new FadingTextEffect(10, 10, 0, nullptr, 1.0f));
    L().AddEffect(new RisingTextEffect(10, 10, 0, "", 1.0f, 1, 1, 1));
    EXPECT_EQ(L().GetEffectCount(), 6);
    L().UpdateEffects(1000, nullptr);
    EXPECT_EQ(L().GetEffectCount(), 3) << "empty texts are gone after one tick";
}

// The gap of 200 from 1000 to 1200 moves the effect by only one and a half steps: x gains 1.5 × 2
// = 3 and life gains 0.03, while advanced_ counts 1. Life set to 0.99 then finishes and stops at
// 1.0 rather than going past it.
TEST_F(EffectTest, ALongFrameAdvancesOneAndAHalfSteps) {
    Effect effect(100.0f, 100.0f, 0.0f, 10.0f, false);
    effect.velocity_ = D3DXVECTOR3(2.0f, 0.0f, 0.0f);
    effect.Update(1000, nullptr);
    EXPECT_EQ(effect.advanced_, 0) << "the first update stands";
    effect.Update(1200, nullptr);
    EXPECT_EQ(effect.advanced_, 1);
    EXPECT_FLOAT_EQ(effect.life_, 0.03f);
    EXPECT_FLOAT_EQ(effect.position_.x, 103.0f);
    effect.life_ = 0.99f;
    effect.Update(1240, nullptr);
    EXPECT_TRUE(effect.IsFinished());
    EXPECT_FLOAT_EQ(effect.life_, 1.0f);
}

// 32767 is the highest raw draw and gives each quantity its largest value (angle 2π, growth 0.017,
// spin 0.02, x speed 1.5); a sign draw of 0 makes the spin negative, and a y speed draw of 0
// leaves y at 0.
TEST_F(EffectTest, RandomMotionDrawsInOrder) {
    // Raw draws: angle, growth, spin, its sign (0: negative), x speed, its sign, y speed, its sign.
    ScriptRandom({32767, 32767, 32767, 0, 32767, 32767, 0, 0});
    Effect effect(0, 0, 0, 5.0f, true);
    EXPECT_FLOAT_EQ(effect.angle_, 6.2831855f);
    EXPECT_FLOAT_EQ(effect.growth_, 0.017f);
    EXPECT_FLOAT_EQ(effect.spin_, -0.02f);
    EXPECT_FLOAT_EQ(effect.velocity_.x, 1.5f);
    EXPECT_FLOAT_EQ(effect.velocity_.y, 0.0f);
}

// Four 10-pixel characters give half width ceil(40 / 2 + 14) = 34, so x 795 is pulled in to 766
// and x 3 is pushed out to 34. A hundred 'w' measure 1000 pixels and are scaled by 0.8 to fit 800.
TEST_F(EffectTest, TextsStayOnTheScreen) {
    FadingTextEffect warning(795.0f, 300.0f, 0.0f, "abcd", 1.0f);
    EXPECT_FLOAT_EQ(warning.GetHalfWidth(), 34.0f) << "ceil(40 / 2 + 14)";
    EXPECT_FLOAT_EQ(warning.position_.x, 800.0f - 34.0f);
    EXPECT_FLOAT_EQ(warning.position_.y, 279.0f);
    FadingTextEffect left(3.0f, 300.0f, 0.0f, "abcd", 1.0f);
    EXPECT_FLOAT_EQ(left.position_.x, 34.0f);
    MultiLineTextEffect money(799.0f, 300.0f, 0.0f, "12", "3", nullptr, false, true, false, 1.0f);
    EXPECT_FLOAT_EQ(money.position_.x + money.GetTotalWidth() / 2.0f, 800.0f);
    const std::string wide(100, 'w');
    RisingTextEffect sign(400.0f, 300.0f, 0.0f, wide.c_str(), 1.0f, 1, 1, 0);
    EXPECT_FLOAT_EQ(sign.GetScale(), 0.8f) << "1000 pixels shrunk to the screen";
    EXPECT_FLOAT_EQ(sign.GetWidth(), 800.0f);
    EXPECT_EQ(L().GetEffectCount(), 41) << "stars along the text: 40 rounded up to an odd 41";
}

// The arc length checked is a quarter turn (π/2) of a circle of radius 100 / sin(π/4). Updates
// come every 40 until the score moves or 5000 is reached; an update that adds an effect while the
// score is still 50 has added a trail star, found at index 0 in front of the plain effect. On
// arrival 20 is taken off, one decrease cue plays, and the burst is the last effect.
TEST_F(EffectTest, ANegativeCoinSubtractsAndLeavesReddishStars) {
    L().AddScore(50.0f);
    World().TakeCueIds();
    auto* coin = new FlyingCoinEffect(-20.0f, 760.0f, 532.0f, 0.0f);
    L().AddEffect(new Effect(0, 0, 0, 1.0f, false));
    L().AddEffect(coin);
    EXPECT_NEAR(coin->GetArcLength(), 1.5707964f * (100.0f / std::sin(0.78539819f)), 0.01f);
    uint32_t now = 1000;
    L().UpdateEffects(now, nullptr);
    int32_t trail = 0;
    // The coin is deleted in the tick in which it arrives and credits the score.
    while (L().GetScore() == 50.0f && now < 5000) {
        now += 40;
        const int32_t before = L().GetEffectCount();
        L().UpdateEffects(now, nullptr);
        if (L().GetEffectCount() > before && L().GetScore() == 50.0f) {
            ++trail;
            EXPECT_FLOAT_EQ(L().GetEffect(0)->green_, 0.25f) << "the trail star goes behind everything";
        }
    }
    EXPECT_GT(trail, 0);
    EXPECT_FLOAT_EQ(L().GetScore(), 30.0f);
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueDecScoreBar});
    const Effect* burst = L().GetEffect(L().GetEffectCount() - 1);
    EXPECT_FLOAT_EQ(burst->red_, 1.0f);
    EXPECT_FLOAT_EQ(burst->green_, 0.25f);
    EXPECT_NEAR(burst->position_.x, 760.0f, 0.01f);
    EXPECT_NEAR(burst->position_.y, 322.0f, 0.01f) << "the coin target, 10 pixels up";
}

// With every draw 0 the motion is fixed. Between updates 40 apart y changes by 25 × lifeStep_, so
// -0.02 moves the text up by 0.5. A coin of 0.000001 adds no effect, leaving the count at 1.
TEST_F(EffectTest, SpawnersSetSpeedColourAndCue) {
    ScriptRandom({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    L().SpawnFadingText(D3DXVECTOR3(300, 300, 0), "no", kWarningTextStyle);
    auto* warning = dynamic_cast<FadingTextEffect*>(L().GetEffect(0));
    ASSERT_NE(warning, nullptr);
    EXPECT_FLOAT_EQ(warning->lifeStep_, -0.02f);
    EXPECT_FLOAT_EQ(warning->green_, 0.0f);
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueClickForbidden});
    warning->Update(1000, nullptr);
    const float y = warning->position_.y;
    warning->Update(1040, nullptr);
    EXPECT_FLOAT_EQ(warning->position_.y - y, 25.0f * -0.02f) << "a negative rate rises";
    L().SpawnFlyingCoin(0.000001f, 0, 0, 0);
    EXPECT_EQ(L().GetEffectCount(), 1) << "no coin for nothing";
}

}  // namespace
