// The building lessons of the generated campaign played through by a scripted mouse, from the briefing to
// the won screen: each step of the tutorial is answered by the click it asks for (a click anywhere for a
// text, the play, fast, pause and rotate buttons, the tab, the icon and the street for the building steps),
// the money step by the customers' purchases, and the level is won once the tutorial is done and its goals
// met. (The third lesson's panels are played by the campaign's window run.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "level/level_play_support.h"
#include "level/scenario_records.h"
#include "mkdata/layout_files.h"
#include "world/player_action.h"
#include "world/tutorial_queue.h"
#include "world/tutorial_step.h"

namespace {

using level_input::kHudFast;
using level_input::kHudPause;
using level_input::kHudRotate;
using level_input::kHudRun;

constexpr int32_t kFrameLimit = 40000;
// A career level's start money comes with a bonus of up to a tenth of it.
constexpr float kLargestStartBonusShare = 0.1f;

class TutorialPlayTest : public LevelPlayTest {
protected:
    // Answers the head step when it waits for the player; the step's kind when the click completed it.
    int32_t Answer(const TutorialStep& head) {
        const TutorialQueue& tutorial = level_->GetTutorial();
        if (!tutorial.IsTextShown()) return -1;
        const int32_t steps = tutorial.GetStepCount();
        const int32_t kind = head.kind, param = head.param;  // the head goes once it is answered
        switch (kind) {
            case kTutorialText:
                if (tutorial.GetHintAlpha() < 1.0f) return -1;
                Click(400, 250);
                break;
            case kTutorialNormalSpeed:
                ClickHudButton(kHudRun);
                break;
            case kTutorialFastSpeed:
                ClickHudButton(kHudFast);
                break;
            case kTutorialPause:
                ClickHudButton(kHudPause);
                break;
            case kActionOpenTab: {
                auto& roots = level_->BuildMenuRoots();
                if (param < 0 || param >= static_cast<int32_t>(roots.size())) return -1;
                ClickTab(*roots[static_cast<size_t>(param)]);
                break;
            }
            case kActionPickItem: {
                for (auto& root : level_->BuildMenuRoots())
                    if (root->opened_)
                        if (BuildMenuNode* leaf = LeafOfType(*root, param)) ClickIcon(*leaf);
                break;
            }
            case kActionRotate:
                if (level_->GetDeviceToolType() < 0) return -1;
                // Drawing the HUD enables the button while an object is held; the headless level draws
                // nothing.
                level_->GetHudButton(kHudRotate)->enabled = 1;
                ClickHudButton(kHudRotate);
                break;
            case kActionPlaceDevice:
                if (level_->GetDeviceToolType() < 0) return -1;
                PlaceHeldDevice();
                break;
            default:
                return -1;  // the money step: the customers answer it
        }
        return tutorial.GetStepCount() < steps ? kind : -1;
    }
};

// A lesson and the building steps it must have been answered with.
struct Lesson {
    int32_t index;
    std::vector<int32_t> kinds;
};

class LessonPlayTest : public TutorialPlayTest, public ::testing::WithParamInterface<Lesson> {};

TEST_P(LessonPlayTest, IsPlayedThroughByItsClicksToTheWonScreen) {
    player_->levelCounter_ = GetParam().index;
    level_->Start();
    ASSERT_EQ(TopScreen(), kScreenStartLevel);
    CloseScreens();  // the briefing's start button
    GivePictures();
    std::vector<int32_t> expected;
    for (const auto& step : level_->GetScenario()->tutorialSteps_)
        if (step->kind != kTutorialTuning) expected.push_back(step->kind);
    ASSERT_FALSE(expected.empty());
    for (const int32_t kind : GetParam().kinds)
        EXPECT_NE(std::find(expected.begin(), expected.end(), kind), expected.end()) << kind;

    std::vector<int32_t> answered;
    int32_t frames = 0;
    for (; frames < kFrameLimit; ++frames) {
        // The notice of the new catalogue tabs is read and closed; any other screen ends the day.
        if (game_->GetScreenCount() != 0) {
            if (TopScreen() != kScreenEnableTabs) break;
            CloseScreens();
        }
        Frame();
        const TutorialQueue& tutorial = level_->GetTutorial();
        if (const TutorialStep* head = tutorial.GetHead(); head && head->kind != kTutorialTuning) {
            const int32_t done = Answer(*head);
            ASSERT_FALSE(HasFatalFailure());
            if (done >= 0) answered.push_back(done);
        }
        // Once the lesson is over the day runs on at the fast speed.
        if (tutorial.GetStepCount() == 0 && level_->GetSpeedMode() != kSpeedFast) ClickHudButton(kHudFast);
    }
    // The money step completes during a frame rather than on a click.
    expected.erase(std::remove(expected.begin(), expected.end(), kTutorialMoney), expected.end());
    EXPECT_EQ(answered, expected);
    EXPECT_EQ(level_->GetTutorial().GetStepCount(), 0);
    ASSERT_LT(frames, kFrameLimit) << "no screen came up";
    EXPECT_EQ(TopScreen(), kScreenWinTutorialLevel);
    EXPECT_EQ(level_->AreGoalsMet(), 1);
}

// A level's goals are what the player is to do in it: none stands met while the shop waits for its first
// step (the goal list would tick it and set off its fireworks before the player did anything). The same
// holds for the career levels after the lessons, whose start money comes with a bonus: the largest one is
// drawn here.
class LessonOpeningTest : public TutorialPlayTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LessonOpeningTest, HasNoGoalMetBeforeThePlayerActs) {
    player_->levelCounter_ = GetParam();
    g_currentLevel = GetParam();
    if (const mkdata::CareerLevel* career = mkdata::CareerLevelAt(GetParam()))
        g_startMoneyBonus = std::ceil(static_cast<float>(career->startMoney) * kLargestStartBonusShare);
    level_->Start();
    ASSERT_EQ(TopScreen(), kScreenStartLevel);
    CloseScreens();
    // The shop class bar climbs to the shop's points over a few seconds.
    for (int32_t frame = 0; frame < 250; ++frame) Frame();
    ASSERT_GT(level_->GetGoalCount(), 0);
    for (int32_t i = 0; i < level_->GetGoalCount(); ++i) {
        const LevelGoal& goal = *level_->GetGoal(i);
        SCOPED_TRACE("goal kind " + std::to_string(goal.kind) + " type " + std::to_string(goal.objectType));
        // The give-up goal holds until the day's end and shows met only then.
        if (goal.kind != kGoalGaveUp) {
            EXPECT_EQ(level_->IsGoalMet(goal.kind, goal.objectType, goal.count), 0);
        }
        EXPECT_EQ(goal.metLevel, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonOpeningTest, ::testing::Range(0, mkdata::kTutorialLevels),
                         [](const ::testing::TestParamInfo<int32_t>& lesson) {
                             return "lesson" + std::to_string(lesson.param + 1);
                         });
INSTANTIATE_TEST_SUITE_P(CareerLevels, LessonOpeningTest,
                         ::testing::Range(mkdata::kTutorialLevels,
                                          static_cast<int32_t>(mkdata::CampaignLevels().size())),
                         [](const ::testing::TestParamInfo<int32_t>& level) {
                             return "level" + std::to_string(level.param + 1);
                         });

INSTANTIATE_TEST_SUITE_P(Lessons, LessonPlayTest,
                         ::testing::Values(Lesson{0, {kActionOpenTab, kActionPickItem, kActionPlaceDevice}},
                                           Lesson{1, {kActionOpenTab, kActionPickItem, kActionRotate,
                                                      kActionPlaceDevice}}),
                         [](const ::testing::TestParamInfo<Lesson>& lesson) {
                             return "lesson" + std::to_string(lesson.param.index + 1);
                         });

}  // namespace
