// The menu buttons ask the running level, through the level's own menu button, whether the tutorial points
// at them.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_app.h"
#include "game/game.h"
#include "game/game_panel_ids.h"
#include "gui/gui_control_desc.h"
#include "level/level.h"
#include "level/level_menu_button.h"
#include "platform/os.h"
#include "world/tutorial_queue.h"

namespace {

TEST(LevelMenuButton, AnswersPanelHintsFromTheRunningLevelOnly) {
    os::SetTickHook([] { return 9000u; });
    {
        GameApp app;
        Game game;
        Level::Register();
        GuiControlDesc desc("Button");
        // The button is reached through its base-class reference, so the hint query takes the
        // virtual path the menu uses.
        LevelMenuButton button(&desc);
        GuiMenuButton& link = button;
        // With no level started, every tag is answered 0.
        EXPECT_EQ(link.IsPanelButtonHinted(kPanelTagMove), 0) << "no level";

        game.StartLevel();
        auto* level = dynamic_cast<Level*>(game.GetLevel());
        ASSERT_NE(level, nullptr);
        auto step = std::make_unique<TutorialStep>();
        step->kind = 15;  // move the selected device
        step->SetText("Move it");
        level->GetTutorial().AddStep(std::move(step));
        level->GetTutorial().BeginHeadStep();
        // Updates the tutorial in one-second steps, at most 20 times, until the step's text is
        // shown; the hint is only checked after that.
        for (int i = 0; i < 20 && !level->GetTutorial().IsTextShown(); ++i) level->GetTutorial().Update(1.0f);
        EXPECT_EQ(link.IsPanelButtonHinted(kPanelTagMove), 1);
        // Only the tag matching the step is hinted; another tag on the same level stays 0.
        EXPECT_EQ(link.IsPanelButtonHinted(kPanelTagSell), 0);

        game.DeleteLevel();
        EXPECT_EQ(link.IsPanelButtonHinted(kPanelTagMove), 0);
        // Undoes the level constructor registered above, so later tests build no level by default.
        SetLevelConstructor(nullptr);
    }
    os::SetTickHook(nullptr);
}

}  // namespace
