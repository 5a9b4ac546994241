#include "menus/menu_panel.h"

#include <gtest/gtest.h>

#include "game/game_shell_test_support.h"
#include "platform/window.h"

namespace shell_test {
namespace {

using MenuPanelTest = GameFixture;

struct FadeStep {
    uint32_t now;
    float alpha;
    int32_t state;
};

TEST_F(MenuPanelTest, FadesInByFrameTimeWithALongFrameCapped) {
    MenuPanel panel;
    const FadeStep steps[] = {
        {1000, 0.0f, kMenuOpening},   // the first update only notes the time
        {1040, 0.08f, kMenuOpening},  // one 40 ms step
        {1060, 0.12f, kMenuOpening},  // half a step
        {5000, 0.24f, kMenuOpening},  // a long frame counts as one and a half steps
    };
    for (const FadeStep& s : steps) {
        SCOPED_TRACE("at " + std::to_string(s.now));
        panel.Update(s.now, nullptr);
        EXPECT_NEAR(panel.GetAlpha(), s.alpha, 1e-6);
        EXPECT_EQ(panel.GetState(), s.state);
    }
    uint32_t now = 5000;
    while (panel.GetState() == kMenuOpening) panel.Update(now += 40, nullptr);
    EXPECT_EQ(panel.GetAlpha(), 1.0f);
    EXPECT_EQ(now, 5000u + 10 * 40);

    panel.Close(kActionMap);
    while (!panel.IsClosed()) panel.Update(now += 60, nullptr);
    EXPECT_EQ(panel.GetAlpha(), 0.0f);
    EXPECT_EQ(panel.GetNextAction(), kActionMap);
    EXPECT_EQ(now, 5400u + 9 * 60);  // 0.12 a step: nine steps from 1 to 0
}

TEST_F(MenuPanelTest, InputIsRefusedUntilOpenAndEscapeCloses) {
    MenuPanel panel;
    EXPECT_EQ(panel.OnKeyDown(VK_ESCAPE), E_FAIL);
    EXPECT_EQ(panel.OnKeyUp('A'), E_FAIL);
    EXPECT_EQ(panel.OnChar('a'), E_FAIL);
    EXPECT_EQ(panel.OnMouseDown(1, 2, 0), E_FAIL);
    EXPECT_EQ(panel.OnMouseUp(1, 2, 0), E_FAIL);
    EXPECT_EQ(panel.OnMouseMove(1, 2, 0, 0), E_FAIL);
    EXPECT_EQ(panel.GetState(), kMenuOpening);
    panel.SetState(kMenuOpen);
    EXPECT_EQ(panel.OnKeyDown('A'), 0);
    EXPECT_EQ(panel.GetState(), kMenuOpen);
    EXPECT_EQ(panel.OnKeyDown(VK_ESCAPE), 0);
    EXPECT_EQ(panel.GetState(), kMenuClosing);
    EXPECT_EQ(panel.GetNextAction(), 0);
}

struct OpenCase {
    int32_t id;
    bool endsLevel;
};

TEST_F(MenuPanelTest, ScreensLeadingAwayEndTheLevelOnceOpen) {
    const OpenCase cases[] = {{1, true},  {2, true},   {3, true},  {10, true},
                              {26, true}, {23, false}, {28, false}};
    for (const OpenCase& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.id));
        game_->StartLevel();
        MenuPanel panel;
        panel.SetScreenId(c.id);
        panel.SetAlpha(0.95f);
        panel.Update(100, nullptr);
        panel.Update(140, nullptr);
        EXPECT_EQ(panel.GetState(), kMenuOpen);
        EXPECT_EQ(game_->GetLevel() == nullptr, c.endsLevel);
    }
}

TEST_F(MenuPanelTest, CreatePlayerScreenFollowsOnceOpen) {
    MenuPanel::Register();
    ShellScreen* menu = game_->PushScreen(kScreenMainMenu, nullptr);
    menu->SetCreatePlayerOnOpen(1);
    menu->SetAlpha(1.0f);
    game_->FrameMove(100, nullptr);
    game_->FrameMove(140, nullptr);
    EXPECT_EQ(StackIds(), (std::vector<int32_t>{kScreenMainMenu, kScreenCreatePlayer}));
    EXPECT_EQ(menu->GetCreatePlayerOnOpen(), 0);
    game_->FrameMove(180, nullptr);
    EXPECT_EQ(game_->GetScreenCount(), 2);
}

}  // namespace
}  // namespace shell_test
