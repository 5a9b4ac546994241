// The tutorial queue's rules: which actions pass, how steps complete and advance, the hint fade, tuning
// steps and reading times.
#include "world/tutorial_queue.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/player_profile.h"
#include "game/settings_file.h"
#include "level/level.h"
#include "level/level_scenario.h"
#include "level/level_test_access.h"
#include "level/street_test_support.h"
#include "platform/byte_io.h"

namespace {

// Builds a step of the given kind, with param -1 and the text "Read me" unless others are given.
std::unique_ptr<TutorialStep> MakeStep(int32_t kind, int32_t param = -1, const char* text = "Read me") {
    auto step = std::make_unique<TutorialStep>();
    step->kind = kind;
    step->param = param;
    step->SetText(text);
    return step;
}

class TutorialQueueTest : public StreetTest {
protected:
    // The queue belongs to level_, so effects such as the catalogue lock and spotlights are read
    // back from the level.
    TutorialQueue& Q() { return level_.GetTutorial(); }
    void Add(std::unique_ptr<TutorialStep> step) { Q().AddStep(std::move(step)); }
    // Fades the head text in completely (one tick formats it, 13 more show it).
    void ShowHead() {
        // The cap of 20 ticks ends the loop even if the text never reports itself shown.
        for (int i = 0; i < 20 && !Q().IsTextShown(); ++i) Q().Update(1.0f);
    }
    Level level_;
};

// With no steps, every action passes whatever its parameters, both through the queue and through
// the level.
TEST_F(TutorialQueueTest, AnEmptyQueueAllowsEverything) {
    for (int32_t action : {0, 3, 12, 17, 33, 34}) EXPECT_EQ(Q().TryAction(action, 5, 5), 1) << action;
    EXPECT_EQ(level_.TryAction(33, 0, 0), 1);
}

// After one tick the text is still fading in, so even its own action is refused. Once it is shown,
// the action passes and the step leaves the queue.
TEST_F(TutorialQueueTest, ATextStillFadingInRefusesEvenItsOwnAction) {
    Add(MakeStep(kTutorialText));
    Q().BeginHeadStep();
    Q().Update(1.0f);
    EXPECT_EQ(Q().TryAction(kTutorialText, -1, -1), 0);
    ShowHead();
    EXPECT_EQ(Q().TryAction(kTutorialText, -1, -1), 1);
    EXPECT_EQ(Q().GetStepCount(), 0);
}

// One head step, one action and whether it completes the step.
struct CompletionCase {
    const char* name;
    int32_t kind;
    int32_t param;
    float secondParam;
    int32_t action, p1, p2;
    int32_t allowed;
};

// For kind 16 p1 must equal param unless param is -1, and kind 34 passes once p1 reaches param.
// For kind 28 the second parameter is also compared with p2 after truncation, so 7.9 matches 7 and
// -1 matches anything. A different action is refused.
constexpr CompletionCase kCompletions[] = {
    {.name = "param_matches", .kind = 16, .param = 5, .secondParam = 0, .action = 16, .p1 = 5, .p2 = 0, .allowed = 1},
    {.name = "param_differs", .kind = 16, .param = 5, .secondParam = 0, .action = 16, .p1 = 6, .p2 = 0, .allowed = 0},
    {.name = "any_param", .kind = 16, .param = -1, .secondParam = 0, .action = 16, .p1 = 6, .p2 = 0, .allowed = 1},
    {.name = "money_reached", .kind = 34, .param = 500, .secondParam = 0, .action = 34, .p1 = 500, .p2 = 0, .allowed = 1},
    {.name = "money_passed", .kind = 34, .param = 500, .secondParam = 0, .action = 34, .p1 = 900, .p2 = 0, .allowed = 1},
    {.name = "money_short", .kind = 34, .param = 500, .secondParam = 0, .action = 34, .p1 = 499, .p2 = 0, .allowed = 0},
    {.name = "two_params", .kind = 28, .param = 2, .secondParam = 7.9f, .action = 28, .p1 = 2, .p2 = 7, .allowed = 1},
    {.name = "second_differs", .kind = 28, .param = 2, .secondParam = 7.0f, .action = 28, .p1 = 2, .p2 = 8, .allowed = 0},
    {.name = "second_any", .kind = 28, .param = 2, .secondParam = -1.0f, .action = 28, .p1 = 2, .p2 = 8, .allowed = 1},
    {.name = "other_action", .kind = 16, .param = -1, .secondParam = 0, .action = 17, .p1 = 0, .p2 = 0, .allowed = 0},
};

class TutorialCompletion : public TutorialQueueTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(TutorialCompletion, FollowsTheRuleOfItsKind) {
    const CompletionCase& c = GetParam();
    auto step = MakeStep(c.kind, c.param);
    step->spotlightX = c.secondParam;
    Add(std::move(step));
    // A text step waits behind the step under test, so a completed step leaves one step and a
    // refused action leaves two.
    Add(MakeStep(kTutorialText));
    Q().BeginHeadStep();
    ShowHead();
    EXPECT_EQ(Q().TryAction(c.action, c.p1, c.p2), c.allowed);
    EXPECT_EQ(Q().GetStepCount(), c.allowed ? 1 : 2) << "a completed step leaves the queue";
}

// Each case's name becomes its test name, so names use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TutorialCompletion, ::testing::ValuesIn(kCompletions),
                         [](const ::testing::TestParamInfo<CompletionCase>& param) { return std::string(param.param.name); });

// A step that holds the clock lets pause and normal speed through but refuses fast speed. Neither
// action completes it, and it keeps time blocked.
TEST_F(TutorialQueueTest, SpeedActionsPassTheStepsThatAllowThem) {
    auto step = MakeStep(16);
    step->holdsClock = 1;
    Add(std::move(step));
    Q().BeginHeadStep();
    ShowHead();
    EXPECT_EQ(Q().TryAction(kTutorialPause, -1, -1), 1);
    EXPECT_EQ(Q().TryAction(kTutorialNormalSpeed, -1, -1), 1);
    EXPECT_EQ(Q().TryAction(kTutorialFastSpeed, -1, -1), 0);
    EXPECT_EQ(Q().IsBlockingTime(), 1);
    EXPECT_EQ(Q().GetStepCount(), 1);
}

// The level is already paused. When the text completes, the pause step comes up and is dropped at
// once, leaving the normal-speed step as the head.
TEST_F(TutorialQueueTest, ASpeedStepWhoseSpeedIsSetIsDroppedAsItComesUp) {
    LevelTestAccess(level_).SetSpeedMode(kSpeedPaused);
    Add(MakeStep(kTutorialText));
    Add(MakeStep(kTutorialPause));
    Add(MakeStep(kTutorialNormalSpeed));
    Q().BeginHeadStep();
    ShowHead();
    EXPECT_EQ(Q().TryAction(kTutorialText, -1, -1), 1);
    ASSERT_EQ(Q().GetStepCount(), 1);
    EXPECT_EQ(Q().IsHeadKind(kTutorialNormalSpeed), 1);
}

// Completing the first "Same" passes over the tuning step to another "Same", so the hint is held
// and its alpha stays 1.0. Completing that one leads to "Other", and the hold ends.
TEST_F(TutorialQueueTest, TwoEqualTextsKeepTheBoxAtFullOpacity) {
    Add(MakeStep(kTutorialText, -1, "Same"));
    Add(MakeStep(kTutorialTuning, -1, nullptr));
    Add(MakeStep(kTutorialText, -1, "Same"));
    Add(MakeStep(kTutorialText, -1, "Other"));
    Q().BeginHeadStep();
    ShowHead();
    Q().TryAction(kTutorialText, -1, -1);
    EXPECT_TRUE(Q().IsHoldingHint()) << "the tuning step between them is passed over";
    for (int i = 0; i < 3; ++i) {
        Q().Update(1.0f);
        EXPECT_FLOAT_EQ(Q().GetHintAlpha(), 1.0f);
    }
    ShowHead();
    Q().TryAction(kTutorialText, -1, -1);
    EXPECT_FALSE(Q().IsHoldingHint());
}

TEST_F(TutorialQueueTest, TuningStepsAtTheHeadAreAppliedInOrderAndDropped) {
    for (float cost : {2.0f, 3.0f}) {
        auto tuning = MakeStep(kTutorialTuning, -1, nullptr);
        tuning->tuneImpulseCost = cost;
        tuning->catalogueLocked = 1;
        Add(std::move(tuning));
    }
    Add(MakeStep(kTutorialText));
    Q().BeginHeadStep();
    EXPECT_EQ(Q().GetStepCount(), 1);
    EXPECT_EQ(Q().IsHeadKind(kTutorialText), 1);
    EXPECT_FLOAT_EQ(ImpulseCostFactor, 3.0f) << "both applied, in list order";
    EXPECT_EQ(level_.IsCatalogLocked(), 1);
    // The factor is global, so it is put back to the scenario default for later tests.
    ImpulseCostFactor = LevelScenario::kDefaultTuning[kTuneImpulseCost];
}

// Completing "First" applies both tuning steps behind it in order, so the wander factor ends at
// 0.4, and "Next" becomes the head.
TEST_F(TutorialQueueTest, ACompletedHeadBeforeTwoTuningStepsAppliesBoth) {
    Add(MakeStep(kTutorialText, -1, "First"));
    for (float wander : {0.2f, 0.4f}) {
        auto tuning = MakeStep(kTutorialTuning, -1, nullptr);
        tuning->tuneWander = wander;
        Add(std::move(tuning));
    }
    Add(MakeStep(kTutorialText, -1, "Next"));
    Q().BeginHeadStep();
    ShowHead();
    Q().TryAction(kTutorialText, -1, -1);
    EXPECT_EQ(Q().GetStepCount(), 1);
    EXPECT_STREQ(Q().GetHead()->GetText(), "Next");
    EXPECT_FLOAT_EQ(WanderChanceFactor, 0.4f);
    // Restores the global factor for later tests.
    WanderChanceFactor = 1.0f;
}

TEST_F(TutorialQueueTest, ReadingTimesAndTheSlowedClock) {
    // Sixty characters read in 6.8 and ten characters in 4.0. A text step that slows time brings
    // the time factor to 0 once it is shown, and stays until the player acts.
    EXPECT_FLOAT_EQ(TutorialQueue::ReadingTime(std::string(60, 'a').c_str()), 6.8f);
    EXPECT_FLOAT_EQ(TutorialQueue::ReadingTime("abcdefghij"), 4.0f);
    auto step = MakeStep(kTutorialText, -1, "abcdefghij");
    step->slowsTime = 1;
    Add(std::move(step));
    Q().BeginHeadStep();
    EXPECT_FLOAT_EQ(Q().GetReadTime(), 4.0f);
    for (int i = 0; i < 20; ++i) Q().Update(1.0f);
    EXPECT_FLOAT_EQ(Q().GetTimeFactor(), 0.0f);
    EXPECT_EQ(Q().GetStepCount(), 1) << "a shown text waits for the player";
}

// The selected player's name fills the first %s only. "100%", the second %s and %d are left as
// written. The wrapped lines are joined with spaces before comparing.
TEST_F(TutorialQueueTest, TheNameTakesThePlaceOfTheFirstPercentS) {
    PlayerData players;
    players.SelectPlayer(players.AddPlayer("Zoe"));
    Game game;
    game.SetPlayerData(&players);
    Add(MakeStep(kTutorialText, -1, "Hi %s, 100% %s %d"));
    Q().BeginHeadStep();
    Q().Update(1.0f);
    std::string joined;
    for (const std::string& line : Q().GetLines()) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, "Hi Zoe, 100% %s %d");
}

TEST_F(TutorialQueueTest, TheHeadSpotlightPulsesWhileStepsRemain) {
    auto step = MakeStep(16);
    step->spotlight = 1;
    step->spotlightX = 100.0f;
    step->spotlightRadius = 30.0f;
    Add(std::move(step));
    Q().BeginHeadStep();
    Q().Update(1.0f);
    ASSERT_EQ(level_.GetSpotlights().size(), 1u);
    EXPECT_FLOAT_EQ(level_.GetSpotlights()[0].x, 100.0f);
    EXPECT_FLOAT_EQ(level_.GetSpotlights()[0].radius, 30.0f);
    EXPECT_FLOAT_EQ(Q().GetPulse(), 0.1f);
    Q().Clear();
    level_.QueueSpotlightIfTutorial(SpotlightCircle{1, 2, 3, 4});
    EXPECT_EQ(level_.GetSpotlights().size(), 1u) << "no tutorial spotlight without steps";
}

// A text record of "abc" takes 43 bytes and a tuning record with no text takes 48. Reading the
// tuning record returns 0 and leaves the text null, and Clone turns that null text into " ". A
// null reader or writer returns E_FAIL.
TEST(TutorialStep, RecordsHaveTheirSizesAndAnEmptyTextClonesAsASpace) {
    TutorialStep text;
    text.kind = kTutorialText;
    text.SetText("abc");
    ByteWriter w;
    text.Write(&w);
    EXPECT_EQ(w.Size(), 4u + 3 + 4 + 32);
    TutorialStep tuning;
    tuning.kind = kTutorialTuning;
    tuning.tuneTryOn = 0.25f;
    ByteWriter t;
    tuning.Write(&t);
    EXPECT_EQ(t.Size(), 4u + 0 + 4 + 40);
    TutorialStep back;
    ByteReader r(t.Bytes().data(), t.Size());
    EXPECT_EQ(back.Read(&r), 0);
    EXPECT_EQ(back.GetText(), nullptr);
    EXPECT_FLOAT_EQ(back.tuneTryOn, 0.25f);
    EXPECT_STREQ(back.Clone()->GetText(), " ");
    EXPECT_EQ(back.Read(nullptr), E_FAIL);
    EXPECT_EQ(back.Write(nullptr), E_FAIL);
}

}  // namespace
