// The level's goals, the goal list and the day's and level's outcome.
#include <gtest/gtest.h>

#include "../app/recording_game.h"
#include "base/cue_ids.h"
#include "game/game.h"
#include "game/screen_factory.h"
#include "game/stored_sprite_ids.h"
#include "level/level_test_access.h"
#include "level/scenario_records.h"
#include "level/shop_test_support.h"
#include "world/player_action.h"
#include "world/tutorial_queue.h"
#include "world/tutorial_step.h"

namespace {

// Fixture for goals and outcomes: screens the level opens are recorded into game_, the mode is
// campaign at level 5, and the clock starts at 0 of a day ending at 600.
class GoalsTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Screens built during a test become RecordingScreens, whose ids Screens() reads back in
        // order.
        SetScreenConstructor([](int32_t id) -> ShellScreen* { return new app_test::RecordingScreen(id); });
        g_freePlayMode = g_reviewMode = 0;
        g_currentLevel = 5;
        // Clock 0 against a day end of 600, far from the end, so CheckDayEnd does nothing until a
        // test moves the clock.
        LevelTestAccess(L()).SetClock(0.0f, 600.0f);
        World().TakeCues();
    }
    void TearDown() override {
        // Recorded screens are released before the constructor is unset and the globals restored.
        game_.Cleanup();
        SetScreenConstructor(nullptr);
        g_freePlayMode = g_reviewMode = 0;
        g_currentLevel = 0;
        // Sprite ids set by the drawing tests go back to -1, so later tests get neither plate nor
        // tick sprite.
        GetServices().sprites.menuTargetBack01 = GetServices().sprites.menuTargetYes01 = -1;
        ShopTest::TearDown();
    }

    // Appends a goal to the scenario and returns a reference to it; the goal is owned by a
    // unique_ptr, so the reference stays valid when the vector grows.
    LevelGoal& AddGoal(int32_t kind, int32_t count, int32_t type = -1) {
        auto goal = std::make_unique<LevelGoal>();
        goal->kind = kind;
        goal->count = count;
        goal->objectType = type;
        L().GetScenario()->goals_.push_back(std::move(goal));
        return *L().GetScenario()->goals_.back();
    }
    std::vector<int32_t> Screens() const {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < game_.GetScreenCount(); ++i) ids.push_back(game_.GetScreen(i)->GetScreenId());
        return ids;
    }
    // The outcome steps of one tick of dt 1, in the tick's order (the clock stands where the test put it).
    void Tick() {
        // Met and failed are sampled before UpdateGoals so ApplyOutcomeChange can compare the
        // states. The failed level is truncated to int, so it reads 0 until it reaches 1.
        const int32_t metBefore = L().AreGoalsMet();
        const auto failedBefore = static_cast<int32_t>(L().GetGoalFailed());
        L().UpdateGoals(1.0f);
        L().ApplyOutcomeChange(metBefore, failedBefore, 0);
        // After the goals, the tick runs the day-end check, then the win and lose timers, then the
        // announcement timers, each with dt 1.
        L().CheckDayEnd();
        L().UpdateWinAndLoseTimers(1.0f);
        L().UpdateAnnouncementTimers(1.0f);
    }
    // Ticks until a screen opens; the number of ticks, or -1 within `limit`.
    int32_t TicksUntilScreen(int32_t limit) {
        // Counts from 1, so the result is the tick on which the first screen opened.
        for (int32_t n = 1; n <= limit; ++n) {
            Tick();
            if (game_.GetScreenCount() > 0) return n;
        }
        return -1;
    }

    Game game_;
};

TEST_F(GoalsTest, NoGoalsAreMetFromTheFirstTickAndTheWinTimerStartsAtOnce) {
    // With no goals, the list counts as met after a single tick and the win timer is already
    // running.
    Tick();
    EXPECT_EQ(L().AreGoalsMet(), 1);
    EXPECT_GT(L().GetWinTimer(), 0.0f);
}

// A row: goal kind and count, the money, sales, give-ups, shop value and placed count set before
// asking, whether the goal's type exists, and the expected met and failed results.
struct MetCase {
    const char* label;
    int32_t kind, count;
    float money = 0.0f;
    int32_t sales = 0, gaveUp = 0, shopValue = 0, placed = 0;
    bool typeExists = true;
    int32_t met, failed;
};

class GoalKinds : public GoalsTest, public ::testing::WithParamInterface<MetCase> {};

TEST_P(GoalKinds, MeetAndFailAsTheirValuesSay) {
    const MetCase& c = GetParam();
    // With typeExists false the goal asks about type 40, which the catalogue lacks, and no placed
    // count is set.
    const int32_t type = c.typeExists ? AddType(TypeSpec{}) : 40;
    if (c.typeExists) Type(type)->placedCount_ = c.placed;
    L().SetStartMoney(c.money);
    L().AddSalesCount(c.sales);
    L().SetCustomersGaveUp(c.gaveUp);
    LevelTestAccess(L()).SetShopValue(c.shopValue);
    EXPECT_EQ(L().IsGoalMet(c.kind, type, c.count), c.met);
    EXPECT_EQ(L().IsGoalFailed(c.kind, type, c.count), c.failed);
}

// Kind 4 is met at money equal to its count but not below it. Kind 0 is met up to its give-up
// count and failed only above it. Kind 2 counts placed devices of its type, and with a missing
// type it is neither met nor failed, even at count 0. Kind 3 is met at equal shop value. Kind 5
// short of its sales is not failed yet. Kind 6 is neither.
INSTANTIATE_TEST_SUITE_P(
    Table, GoalKinds,
    ::testing::Values(
        MetCase{.label = "money_short", .kind = 4, .count = 5000, .money = 4999.9f, .met = 0, .failed = 0},
        MetCase{.label = "money_exact", .kind = 4, .count = 5000, .money = 5000.0f, .met = 1, .failed = 0},
        MetCase{.label = "gave_up_at_limit", .kind = 0, .count = 2, .gaveUp = 2, .met = 1, .failed = 0},
        MetCase{.label = "gave_up_over", .kind = 0, .count = 2, .gaveUp = 3, .met = 0, .failed = 1},
        MetCase{.label = "placed_enough", .kind = 2, .count = 2, .placed = 2, .met = 1, .failed = 0},
        MetCase{.label = "placed_short", .kind = 2, .count = 2, .placed = 1, .met = 0, .failed = 0},
        MetCase{.label = "placed_missing_type",
                .kind = 2,
                .count = 0,
                .typeExists = false,
                .met = 0,
                .failed = 0},
        MetCase{.label = "shop_value", .kind = 3, .count = 800, .shopValue = 800, .met = 1, .failed = 0},
        MetCase{.label = "sales_short", .kind = 5, .count = 5, .sales = 4, .met = 0, .failed = 0},
        MetCase{.label = "unknown_kind",
                .kind = 6,
                .count = 0,
                .money = 1e6f,
                .sales = 9,
                .met = 0,
                .failed = 0}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(GoalsTest, TheShopPointsGoalFollowsTheShownPointsNotTheTrueOnes) {
    // Kind 1 reads the shown points, which ease towards the true ones: adding the whole target is
    // not enough until EaseShopPoints has carried the shown value up, within 500 steps here.
    AddGoal(1, 999999);  // the count is not read
    L().AddShopPoints(L().GetShopPointsTarget());
    EXPECT_EQ(L().IsGoalMet(1, -1, 999999), 0);
    for (int i = 0; i < 500 && L().GetShownShopPoints() < L().GetShopPointsTarget(); ++i)
        L().EaseShopPoints(1.0f);
    EXPECT_EQ(L().IsGoalMet(1, -1, 999999), 1);
}

TEST_F(GoalsTest, AFailedGoalBurstsOnceAndItsLevelRisesOverSixAndAQuarterSteps) {
    // Three give-ups against a limit of 2 fail the goal. After six updates its failedLevel is
    // still below 1 and after 26 it is exactly 1; the level-wide failed value follows, one
    // lost-goal salute plays over all the updates, and 11 effects are made.
    AddGoal(0, 2);
    L().SetCustomersGaveUp(3);
    for (int i = 0; i < 6; ++i) L().UpdateGoals(1.0f);
    EXPECT_LT(L().GetGoal(0)->failedLevel, 1.0f);
    for (int i = 0; i < 20; ++i) L().UpdateGoals(1.0f);
    EXPECT_FLOAT_EQ(L().GetGoal(0)->failedLevel, 1.0f);
    EXPECT_FLOAT_EQ(L().GetGoalFailed(), 1.0f);
    EXPECT_EQ(L().AreGoalsMet(), 0);
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueLostGoalSalute});
    EXPECT_EQ(L().GetEffectCount(), 11);
}

TEST_F(GoalsTest, AGoalMetAgainBurstsAgainOnceItsPulseHasEnded) {
    // The sales goal is met, unmet and met again, 60 updates each. metLevel is back at 0 before
    // the second meeting, and the two meetings give exactly two complete salutes.
    AddGoal(5, 1);
    L().AddSalesCount(1);
    for (int i = 0; i < 60; ++i) L().UpdateGoals(1.0f);
    L().AddSalesCount(-1);
    for (int i = 0; i < 60; ++i) L().UpdateGoals(1.0f);
    EXPECT_FLOAT_EQ(L().GetGoal(0)->metLevel, 0.0f);
    L().AddSalesCount(1);
    for (int i = 0; i < 60; ++i) L().UpdateGoals(1.0f);
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{kCueGoalCompleteSalute, kCueGoalCompleteSalute}));
}

TEST_F(GoalsTest, AnnouncingDoesNothingInFreePlay) {
    AddGoal(5, 1);
    // In free play, announcing a goal makes no cue and no effect.
    g_freePlayMode = 1;
    L().AnnounceGoal(1, 0);
    EXPECT_TRUE(World().TakeCueIds().empty());
    EXPECT_EQ(L().GetEffectCount(), 0);
}

// A row: goal kind and count, the sales and money set, whether the type exists, and the expected
// progress and target strings.
struct TextCase {
    const char* label;
    int32_t kind, count;
    int32_t sales = 0;
    float money = 0.0f;
    bool typeExists = true;
    const char* progress;
    const char* target;
};

class GoalTexts : public GoalsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(GoalTexts, ShowTheValueCappedAtTheCount) {
    const TextCase& c = GetParam();
    const int32_t type = c.typeExists ? AddType(TypeSpec{}) : 40;
    L().AddSalesCount(c.sales);
    L().SetStartMoney(c.money);
    EXPECT_EQ(L().GoalProgressText(c.kind, type, c.count), c.progress);
    EXPECT_EQ(L().GoalTargetText(c.kind, type, c.count), c.target);
}

// Progress is capped at the count, so 7 sales of 5 shows 5. Money is truncated, so 1234.9 shows
// 1234. Kind 1 shows percentages. A missing type or an unknown kind gives empty strings, and a
// count of 2000000000 prints in full.
INSTANTIATE_TEST_SUITE_P(
    Table, GoalTexts,
    ::testing::Values(
        TextCase{.label = "sales_capped", .kind = 5, .count = 5, .sales = 7, .progress = "5", .target = "5"},
        TextCase{.label = "money_truncated",
                 .kind = 4,
                 .count = 5000,
                 .money = 1234.9f,
                 .progress = "1234",
                 .target = "5000"},
        TextCase{.label = "shop_points", .kind = 1, .count = 3, .progress = "0%", .target = "100%"},
        TextCase{.label = "missing_type",
                 .kind = 2,
                 .count = 3,
                 .typeExists = false,
                 .progress = "",
                 .target = ""},
        TextCase{.label = "unknown_kind", .kind = 7, .count = 3, .progress = "", .target = ""},
        TextCase{.label = "wide_count",
                 .kind = 5,
                 .count = 2000000000,
                 .sales = 2000000000,
                 .progress = "2000000000",
                 .target = "2000000000"}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(GoalsTest, BriefingLinesNumberTheLastGoalFirstAndAMissingTypeBorrowsNoDescription) {
    // Text 225 builds each line from its number and the goal's description; 233 and 234 format the
    // kind 4 and kind 5 descriptions, and nothing is given for kind 2.
    World().SetTexts({{225, "%i: %s"}, {226, "done"}, {227, "failed"}, {233, "money %i"}, {234, "sales %i"}});
    AddGoal(2, 3, 40);  // a type the catalogue lacks
    AddGoal(4, 100);
    AddGoal(5, 3);
    EXPECT_EQ(L().BuildGoalTexts(), (std::vector<std::string>{"1: sales 3", "2: money 100", "3: "}));
}

TEST_F(GoalsTest, GoalLinesNeedTheirTextsAndAWrongFormatShowsNothing) {
    AddGoal(5, 3);
    // Without the texts, no lines are built at all.
    EXPECT_TRUE(L().BuildGoalTexts().empty());
    // With 225 as "%s %s" the format does not fit a number and a description, so the one goal's
    // line comes out empty.
    World().SetTexts({{225, "%s %s"}, {226, "done"}, {227, "failed"}, {234, "sales %i"}});
    EXPECT_EQ(L().BuildGoalTexts(), std::vector<std::string>{""});
}

TEST_F(GoalsTest, TooltipLinesColourEachGoalByItsState) {
    World().SetTexts({{225, "%i: %s"}, {226, "done"}, {227, "failed"}, {234, "sales %i"}, {240, "%i sold"}});
    // Two sales goals, the first with metLevel 1 and nine sales against counts 3 and 4.
    AddGoal(5, 3).metLevel = 1.0f;
    AddGoal(5, 4);
    L().AddSalesCount(9);
    std::vector<uint32_t> colours;
    const std::vector<std::string> lines = L().BuildGoalSummaryLines(&colours);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[2], "4 sold");
    EXPECT_EQ(lines[3], Level::TooltipSeparatorLine());
    EXPECT_EQ(lines[5], "done");
    // Six lines with a colour each: the first four, including the separator at index 3, are white,
    // and the last two, ending in "done", are 0x32DC32.
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x32DC32, 0x32DC32}));
}

TEST_F(GoalsTest, TheColumnIsCentredOnTheListsMiddle) {
    // One entry starts at y 211 and four at 127: each added entry moves the top up by 28, half of
    // a 56-pixel plate, so two entries start at 183.
    EXPECT_EQ(Level::GoalListTop(1), 211);
    EXPECT_EQ(Level::GoalListTop(4), 127);
}

TEST_F(GoalsTest, ThePlateAnswersOnItsOpaquePixelsOnly) {
    // A 116x56 plate with its 6x6 top-left corner transparent becomes the plate texture; a hit
    // counts only on opaque plate pixels inside the column.
    TextureImage plate = SolidImage(116, 56, {90, 90, 90, 255}, true);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) SetImagePixel(plate, x, y, {0, 0, 0, 0});
    World().device.images["menu_target_back01.png"] = plate;
    GetServices().sprites.menuTargetBack01 =
        World().textures.AddTexture("menu_target_back01.png", 0, -1, nullptr, 1, 0, 0, nullptr, 0, 0, 0, 0);
    // With no goals, even a point where a plate would lie misses.
    EXPECT_EQ(L().HitTestGoalList(700, 230), 0);  // no goals
    AddGoal(5, 1);
    AddGoal(5, 2);
    const int32_t top = Level::GoalListTop(2);
    // With two goals the top is 183; (684, top) is the first plate's top-left pixel, which is
    // transparent.
    EXPECT_EQ(L().HitTestGoalList(684, top), 0);       // transparent corner of the top plate
    EXPECT_EQ(L().HitTestGoalList(684, top + 56), 0);  // and of the second
    EXPECT_EQ(L().HitTestGoalList(742, top + 28), 1);  // the body
    EXPECT_EQ(L().HitTestGoalList(742, top + 56 + 40), 1);
    // x 683 is one pixel left of the column, which starts at 684.
    EXPECT_EQ(L().HitTestGoalList(683, top + 28), 0);   // left of the column
    // top + 112 is the first row below two 56-pixel plates.
    EXPECT_EQ(L().HitTestGoalList(742, top + 112), 0);  // below it
}

TEST_F(GoalsTest, AMetEntryShowsItsTickOverThePlateAndGlowsTwiceWhilePulsing) {
    World().AddPicture("menu_target_back01.png", 116, 56);
    World().AddPicture("menu_target_yes01.png", 54, 36);
    GetServices().sprites.menuTargetBack01 = World().textures.FindTexture("menu_target_back01.png");
    GetServices().sprites.menuTargetYes01 = World().textures.FindTexture("menu_target_yes01.png");
    // With no goals, nothing is drawn.
    World().ClearQuads();
    L().DrawGoalList(nullptr);
    EXPECT_TRUE(World().Quads().empty());

    AddGoal(5, 1).metLevel = 1.0f;
    L().DrawGoalList(nullptr);
    std::vector<TexturedQuad> quads = World().Quads();
    // A met goal draws its plate at (684, 211) and its tick at (689, 221), with each vertex half a
    // pixel up and left, and the tick fully opaque.
    ASSERT_EQ(quads.size(), 2u);  // no fonts, no icons: the plate and the tick
    // Vertices stand half a pixel up and left of the pixel grid.
    EXPECT_FLOAT_EQ(quads[0].vertices[0].x, 683.5f);
    EXPECT_FLOAT_EQ(quads[0].vertices[0].y, 210.5f);
    EXPECT_FLOAT_EQ(quads[1].vertices[0].x, 688.5f);
    EXPECT_FLOAT_EQ(quads[1].vertices[0].y, 220.5f);
    EXPECT_EQ(quads[1].vertices[0].colour >> 24, 0xFFu);

    // While the goal pulses, two more quads are drawn, four in all, and the second of them uses
    // state block 3.
    L().GetGoal(0)->pulse = 1.0f;
    World().ClearQuads();
    L().DrawGoalList(nullptr);
    quads = World().Quads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[1].stateBlock, 3);
}

TEST_F(GoalsTest, AGoalSoundsAtItsOwnEntry) {
    // Two goals; goal 0's cue comes from the centre of its plate: x 684 + 58, y top + 56 + 28.
    AddGoal(5, 1);
    AddGoal(5, 1);
    L().AnnounceGoal(1, 0);  // goal 0 is the bottom entry
    const std::vector<PlayedCue> cues = World().TakeCues();
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_FLOAT_EQ(cues[0].x, 684.0f + 58.0f);
    EXPECT_FLOAT_EQ(cues[0].y, static_cast<float>(Level::GoalListTop(2) + 56 + 28));
}

// A row: the level number and the win screen it opens.
struct WinCase {
    int32_t level;
    int32_t screen;
};

class LevelWon : public GoalsTest, public ::testing::WithParamInterface<WinCase> {};

// With the sales goal met at clock 100, the win screen opens after 100 to 101 ticks. Moving the
// clock to the day end and ticking again opens no second screen.
TEST_P(LevelWon, OpensItsScreenFourSecondsAfterTheGoalsAndNoDayEndScreenFollows) {
    g_currentLevel = GetParam().level;
    LevelTestAccess(L()).SetClock(100.0f, 600.0f);
    AddGoal(5, 1);
    L().AddSalesCount(1);
    const int32_t ticks = TicksUntilScreen(200);
    EXPECT_GE(ticks, 100);
    EXPECT_LE(ticks, 101);
    EXPECT_EQ(Screens(), std::vector<int32_t>{GetParam().screen});
    LevelTestAccess(L()).SetClock(600.0f, 600.0f);
    Tick();
    EXPECT_EQ(Screens(), std::vector<int32_t>{GetParam().screen});
}

// Levels 0 and 2 open the tutorial win screen, and level 3 opens the ordinary one.
INSTANTIATE_TEST_SUITE_P(Levels, LevelWon,
                         ::testing::Values(WinCase{0, kScreenWinTutorialLevel},
                                           WinCase{2, kScreenWinTutorialLevel}, WinCase{3, kScreenWinLevel}));

// A row: free play and review flags, whether the sales goal is met, and the screen expected at the
// day end.
struct DayEndCase {
    const char* label;
    int32_t freePlay, review;
    bool goalMet;
    int32_t screen;
};

class DayEnded : public GoalsTest, public ::testing::WithParamInterface<DayEndCase> {};

TEST_P(DayEnded, OpensTheScreenOfItsMode) {
    const DayEndCase& c = GetParam();
    g_freePlayMode = c.freePlay;
    g_reviewMode = c.review;
    AddGoal(5, 1);
    if (c.goalMet) L().AddSalesCount(1);
    // Goal states are updated without time passing, so met reflects the sales set just before.
    L().UpdateGoals(0.0f);
    // The clock is set past the end: the first check clamps it to 600, and the second opens the
    // mode's screen.
    LevelTestAccess(L()).SetClock(650.0f, 600.0f);
    L().CheckDayEnd();
    EXPECT_FLOAT_EQ(L().GetClock(), 600.0f);
    L().CheckDayEnd();
    EXPECT_EQ(Screens(), std::vector<int32_t>{c.screen});
}

// Campaign wins or loses by the goal, free play opens its day-end screen either way, and review
// opens the view screen.
INSTANTIATE_TEST_SUITE_P(Modes, DayEnded,
                         ::testing::Values(DayEndCase{"campaign_unmet", 0, 0, false, kScreenLostLevel},
                                           DayEndCase{"campaign_met", 0, 0, true, kScreenWinLevel},
                                           DayEndCase{"free_play_unmet", 1, 0, false, kScreenLostDayFreePlay},
                                           DayEndCase{"free_play_met", 1, 0, true, kScreenLostDayFreePlay},
                                           DayEndCase{"review_met", 0, 1, true, kScreenLostDayView}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(GoalsTest, TheDayEndWaitsForTheShopToCloseAndTheClockToRunOut) {
    AddGoal(5, 1);
    // At 599 the day has not ended; at 600 with the shop's open fade still at 0.1 it has not ended
    // either.
    LevelTestAccess(L()).SetClock(599.0f, 600.0f);
    L().CheckDayEnd();
    LevelTestAccess(L()).SetClock(600.0f, 600.0f);
    LevelTestAccess(L()).SetShopOpenFade(0.1f);
    L().CheckDayEnd();
    EXPECT_TRUE(Screens().empty());
}

TEST_F(GoalsTest, WithTutorialStepsLeftTheWinTimerHoldsAndAFailedGoalNeverEndsTheLevel) {
    // With a step left in the queue, 300 ticks leave the win timer at 3.0. A kind-0 goal with
    // count 0 then fails at the first give-up, yet the lose timer stays at 0 and no screen opens.
    L().GetTutorial().AddStep(std::make_unique<TutorialStep>());
    for (int i = 0; i < 300; ++i) Tick();
    EXPECT_FLOAT_EQ(L().GetWinTimer(), 3.0f);
    AddGoal(0, 0);
    L().SetCustomersGaveUp(1);
    for (int i = 0; i < 300; ++i) Tick();
    EXPECT_FLOAT_EQ(L().GetLoseTimer(), 0.0f);
    EXPECT_TRUE(Screens().empty());
}

// Goals met in a lesson while the player holds an object: with steps left, the lesson goes on and may be
// waiting for that object to be put down (a rail taken up by the move button, say), so it stays in hand;
// only a level that is being won drops the tool.
struct HeldCase {
    // A row: whether a place-device step is left in the queue, and whether the device tool is
    // expected to stay in hand.
    const char* label;
    bool stepLeft;
    bool kept;
};

class GoalsMetWithAnObjectInHand : public GoalsTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(GoalsMetWithAnObjectInHand, StaysInHandWhileALessonWaitsForItsPlacement) {
    if (GetParam().stepLeft) {
        auto step = std::make_unique<TutorialStep>();
        step->kind = kActionPlaceDevice;
        L().GetTutorial().AddStep(std::move(step));
    }
    const int32_t type = AddType({.slots = 1});
    L().SelectDeviceTool(type);
    ASSERT_EQ(L().GetDeviceToolType(), type);
    AddGoal(5, 1);
    L().AddSalesCount(1);
    // One tick meets the goal; with the step left the tool stays, otherwise the tool type drops to
    // -1.
    Tick();
    ASSERT_EQ(L().AreGoalsMet(), 1);
    EXPECT_EQ(L().GetDeviceToolType(), GetParam().kept ? type : -1);
}

INSTANTIATE_TEST_SUITE_P(Lessons, GoalsMetWithAnObjectInHand,
                         ::testing::Values(HeldCase{"lesson_waits_for_the_placement", true, true},
                                           HeldCase{"nothing_left_to_teach", false, false}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(GoalsTest, AFailedGoalLosesTheLevelTwoSecondsLaterWithItsSign) {
    // Text 90 gives the lost sign its words.
    World().SetTexts({{90, "Lost"}});
    // Count 0 fails at the first give-up; the lose screen opens after 50 to 51 ticks, and the
    // lost-goal sign cue plays once.
    AddGoal(0, 0);
    L().SetCustomersGaveUp(1);
    const int32_t ticks = TicksUntilScreen(200);
    EXPECT_GE(ticks, 50);
    EXPECT_LE(ticks, 51);
    EXPECT_EQ(Screens(), std::vector<int32_t>{kScreenLostLevel});
    const std::vector<int32_t> cues = World().TakeCueIds();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueLostGoalSign), 1);
}

TEST_F(GoalsTest, AClassUpWithinTheSecondOfTheGoalsDelaysTheirSign) {
    AddGoal(5, 1);
    // Points crossing the target give a class-up salute and 11 effects before the goal is met.
    L().ApplyShopClassChange(0.0f, L().GetShopPointsTarget());
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueIncShopClassSalute});
    EXPECT_EQ(L().GetEffectCount(), 11);
    L().AddSalesCount(1);
    Tick();
    // Meeting the goal on the next tick sets sign timer 4 to 1.0 minus one tick's 0.04, and the
    // class-up sign plays first.
    EXPECT_FLOAT_EQ(L().GetSignTimer(4), 1.0f - 0.04f);
    std::vector<int32_t> cues = World().TakeCueIds();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueIncShopClassSign), 1);
    // The goal-complete sign waits: none within 23 more ticks, and one within 2 after that.
    for (int i = 0; i < 23; ++i) Tick();
    cues = World().TakeCueIds();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueGoalCompleteSign), 0);
    for (int i = 0; i < 2; ++i) Tick();
    cues = World().TakeCueIds();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueGoalCompleteSign), 1);
}

TEST_F(GoalsTest, GoalsMetOnlyAfterTheDayEndedShowNoSignAndTheDayEndOpensTheWinScreen) {
    AddGoal(5, 1);
    L().AddSalesCount(1);
    LevelTestAccess(L()).SetClock(600.0f, 600.0f);
    // Goals met only once the clock has reached the end: ApplyOutcomeChange reports 1 but leaves
    // sign timer 4 at 0, and the day-end check opens the win screen.
    L().UpdateGoals(1.0f);
    EXPECT_EQ(L().ApplyOutcomeChange(0, 0, 1), 1);
    EXPECT_FLOAT_EQ(L().GetSignTimer(4), 0.0f);
    L().CheckDayEnd();
    EXPECT_EQ(Screens(), std::vector<int32_t>{kScreenWinLevel});
}

TEST_F(GoalsTest, PointsPassingTheTargetUpAndBackGiveOneClassUpAndOneClassDown) {
    const float target = L().GetShopPointsTarget();
    // target-1 to target is one class up, target to target+5 stays in the class, and target to
    // target-1 is one class down. Each crossing makes a salute and 11 effects, 22 in all, and one
    // announcement update plays both signs in order.
    L().ApplyShopClassChange(target - 1.0f, target);
    L().ApplyShopClassChange(target, target + 5.0f);  // no change of class
    L().ApplyShopClassChange(target, target - 1.0f);
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{kCueIncShopClassSalute, kCueDecShopClassSalute}));
    EXPECT_EQ(L().GetEffectCount(), 22);
    L().UpdateAnnouncementTimers(1.0f);
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{kCueIncShopClassSign, kCueDecShopClassSign}));
}

TEST_F(GoalsTest, TheTabNoticeOpensOnceItsDelayRunsOut) {
    // Delay 1.0 at 0.04 per tick is 25 ticks, so 24 updates open nothing and the enable-tabs
    // screen opens within the next 30.
    LevelTestAccess(L()).SetTabNotice(1, 1.0f);
    for (int i = 0; i < 24; ++i) L().UpdateTabNotice(1.0f);
    EXPECT_TRUE(Screens().empty());
    for (int i = 0; i < 30; ++i) L().UpdateTabNotice(1.0f);
    EXPECT_EQ(Screens(), std::vector<int32_t>{kScreenEnableTabs});
}

// Ticks of dt 1 until the idle tip's show timer turns on (or off); the count, or -1.
int32_t TicksUntilShown(Level& level, bool shown, int32_t limit) {
    // Returns the tick on which the show timer's state, above zero or not, first equals `shown`.
    for (int32_t n = 1; n <= limit; ++n) {
        level.UpdateIdleTip(1.0f);
        if ((level.GetIdleTipShowTimer() > 0.0f) == shown) return n;
    }
    return -1;
}

TEST_F(GoalsTest, TheIdleTipShowsAfterThirtySecondsForFiveThenEveryTwentyFive) {
    // At 0.04 per tick the tip first shows after 750 ticks, 30 s. It shows for 125 ticks, 5 s, and
    // shows again 500 ticks after hiding, 25 s after its last start; while shown, it requests a
    // tooltip.
    LevelTestAccess(L()).SetIdleTip(1, 30.0f);
    const int32_t first = TicksUntilShown(L(), true, 2000);
    EXPECT_NEAR(first, 750, 1);
    EXPECT_NEAR(TicksUntilShown(L(), false, 2000), 125, 1);
    EXPECT_GT(L().GetIdleTipFade(), 0.0f);  // fading out
    EXPECT_NEAR(TicksUntilShown(L(), true, 2000), 500, 1);
    EXPECT_GT(L().GetTooltipRequestCount(), 0);
}

TEST_F(GoalsTest, TheIdleTipNeverShowsWhileTheClockRuns) {
    LevelTestAccess(L()).SetIdleTip(1, 30.0f);
    // At normal speed the clock runs, and the tip neither shows within 2000 ticks nor starts to
    // fade.
    LevelTestAccess(L()).SetSpeedMode(kSpeedNormal);
    EXPECT_EQ(TicksUntilShown(L(), true, 2000), -1);
    EXPECT_FLOAT_EQ(L().GetIdleTipFade(), 0.0f);
}

}  // namespace
