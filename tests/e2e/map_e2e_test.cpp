// From the main menu over the campaign map into a level, headless, with the generated data set and a fake
// clock: the map shows the player's progress, Play starts the level at once behind its briefing while the
// map fades out, and closing the briefing hands the street to the player. The map and the briefing are saved
// as pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "game/screen_factory.h"
#include "game/shell_level.h"
#include "level/level.h"
#include "menus/briefing_screens.h"
#include "menus/map_screen.h"

namespace {

using e2e::GameE2ETest;

class MapE2ETest : public GameE2ETest {
protected:
    void SetUp() override {
        GameE2ETest::SetUp();
        home_->Put("settings.dat", e2e::SettingsWithPlayerAt(3));
    }
};

TEST_F(MapE2ETest, PlayOnTheMapStartsTheLevelBehindItsBriefingAndClosingItHandsOverTheStreet) {
    StartToMainMenu();
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});

    ASSERT_NE(Control("MainMenuPanel01", "Button02"), nullptr);
    Control("MainMenuPanel01", "Button02")->SimulateClick();
    Settle();
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMap});
    auto* map = dynamic_cast<MapMenuPanel*>(game_->GetScreen(0));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetLevelCounter(), 3);
    EXPECT_EQ(map->GetPawnPosition().x, static_cast<float>(MapPoint(2).x));
    EXPECT_EQ(map->GetPawnPosition().y, static_cast<float>(MapPoint(2).y));
    EXPECT_EQ(Control("MapMenuPanel01", "Button03")->IsVisible(), 0);
    EXPECT_EQ(Control("MapMenuPanel01", "Button04")->IsVisible(), 1);
    EXPECT_EQ(Control("MapMenuPanel01", "Button04")->IsEnabled(), 0);
    Save("campaign_map.png");

    Control("MapMenuPanel01", "Button02")->SimulateClick();
    ShellLevel* level = game_->GetLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetState(), kLevelRunning);
    EXPECT_EQ(g_currentLevel, 3);
    ASSERT_EQ(Stack(), (std::vector<int32_t>{kScreenMap, kScreenStartLevel}));
    Settle();
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenStartLevel});
    EXPECT_EQ(game_->GetLevel(), level) << "code 6 finds the level already there";
    auto* briefing = dynamic_cast<StartLevelMenuPanel*>(game_->GetScreen(0));
    ASSERT_NE(briefing, nullptr);
    EXPECT_GT(briefing->GetTypeRow().Count(), 0) << "the level's customer types are listed";
    EXPECT_FALSE(briefing->GetIntroLines().empty());
    Save("level_briefing.png");

    Control("StartLevelMenuPanel01", "Button01")->SimulateClick();
    Settle();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(game_->GetLevel(), level);
    EXPECT_EQ(level->GetState(), kLevelRunning);
    Save("campaign_street.png");
}

// Once the campaign is won, the map has no level left to play: Play gives way to the finished shops. The main
// menu's button that opens it names those shops; it said "Play again", and a player who took it at its word
// found nothing to play.
TEST_F(MapE2ETest, AfterTheCampaignTheMainMenuNamesTheFinishedShopsItsMapOffers) {
    home_->Put("settings.dat", e2e::SettingsWithPlayerAt(5, true));
    StartToMainMenu();
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
    GuiControl* play = Control("MainMenuPanel01", "Button02");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->GetText(), nullptr);
    const std::string caption = play->GetText();

    play->SimulateClick();
    Settle();
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMap});
    EXPECT_EQ(Control("MapMenuPanel01", "Button02")->IsVisible(), 0) << "no level to play";
    EXPECT_EQ(Control("MapMenuPanel01", "Button04")->IsVisible(), 1);
    EXPECT_EQ(Control("MapMenuPanel01", "Button04")->IsEnabled(), 1) << "the finished shops";
    EXPECT_EQ(caption.find("again"), std::string::npos) << caption << ": there is no game to play again";
    EXPECT_NE(caption.find("shops"), std::string::npos) << caption << ": what the map offers";
}

TEST_F(MapE2ETest, FreePlayFromTheMainMenuRunsTheChosenShopBehindItsBriefing) {
    StartToMainMenu();
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});

    ASSERT_NE(Control("MainMenuPanel01", "Button03"), nullptr);
    Control("MainMenuPanel01", "Button03")->SimulateClick();
    Settle();
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenFreePlay});

    ASSERT_NE(Control("ReplayMenuPanel01", "Button02"), nullptr);
    Control("ReplayMenuPanel01", "Button02")->SimulateClick();
    Settle();
    ShellLevel* level = game_->GetLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(g_freePlayMode, 1);
    EXPECT_EQ(level->GetState(), kLevelRunning);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenStartFreePlay});
    Save("free_play_briefing.png");

    Control("StartFreePlayMenuPanel01", "Button01")->SimulateClick();
    for (int i = 0; i < 400; ++i) ASSERT_EQ(Frame(), 0);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenEnableTabs}) << "the later tabs open in free play";
    Save("free_play_tabs_notice.png");
    Control("EnableTab2And3MenuPanel01", "Button01")->SimulateClick();
    for (int i = 0; i < 400; ++i) ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(game_->GetLevel(), level);
    EXPECT_EQ(level->GetState(), kLevelRunning);
    Save("free_play_street.png");
}

}  // namespace
