// From the main menu over the campaign map into a level, headless, with the generated data set and a fake
// clock: the map shows the player's progress, Play starts the level at once behind its briefing while the
// map fades out, and closing the briefing hands the street to the player. The map and the briefing are saved
// as pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_runtime.h"
#include "app/reloader.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/options_record.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "game/shell_level.h"
#include "game/shell_screen.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "level/level.h"
#include "loader/staged_loader.h"
#include "menus/briefing_screens.h"
#include "menus/map_screen.h"
#include "mkdata/make_data_set.h"
#include "platform/gfx/back_buffer_png.h"
#include "platform/gfx/d3d_device.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/sdl/sdl_window.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string& DataSetFolder() {
    static TempFolder folder;
    static const bool made = mkdata::MakeDataSet(folder.Path());
    EXPECT_TRUE(made);
    return folder.Path();
}

std::string ScreenshotPath(const char* name) {
    const fs::path dir = fs::current_path() / "e2e_screenshots";
    fs::create_directories(dir);
    return (dir / name).string();
}

// One player at the first career level.
std::string SettingsWithPlayerAt(int32_t counter) {
    PlayerData players;
    players.ReadSettings(nullptr, 0, nullptr);
    players.SelectPlayer(players.AddPlayer("Ann"));
    players.GetCurrentPlayer()->levelCounter_ = counter;
    OptionsRecord options;
    const std::vector<uint8_t> bytes = players.WriteSettings(&options);
    return std::string(bytes.begin(), bytes.end());
}

class MapE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::make_unique<TempFolder>();
        fs::copy(DataSetFolder(), home_->Path(), fs::copy_options::recursive);
        home_->Put("settings.dat", SettingsWithPlayerAt(3));
        os::SetProgramFolderForTest(home_->Path());
        os::ForgetListings();
        os::SetTickHook([this] { return now_; });
        g_loadStage = 0;
        g_reloadStage = 0;
        g_options = OptionsRecord();
        app_ = std::make_unique<GameApp>();
        SRand(1);
        game_ = std::make_unique<Game>();
        app_->SetGame(game_.get());
        runtime_ = std::make_unique<GameRuntime>(*app_, *game_);
        runtime_->sleep = [this](uint32_t ms) { now_ += ms; };
        app_->SetWindowFactory([] { return std::make_unique<SdlWindow>(); });
    }
    void TearDown() override {
        app_->SetGame(nullptr);
        runtime_.reset();
        game_.reset();
        app_.reset();
        os::SetTickHook(nullptr);
        os::SetProgramFolderForTest("");
        os::ForgetListings();
        g_loadStage = 0;
        g_reloadStage = 0;
        g_freePlayMode = g_reviewMode = 0;
    }

    HRESULT Frame() {
        now_ += 40;
        return app_->RenderFrame();
    }
    void Settle() {
        for (int i = 0; i < 40; ++i) ASSERT_EQ(Frame(), 0);
    }
    std::vector<int32_t> Stack() const {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < game_->GetScreenCount(); ++i)
            ids.push_back(game_->GetScreen(i)->GetScreenId());
        return ids;
    }
    GuiControl* Control(const char* panel, const char* name) {
        GuiControl* p = app_->GetGuiManager().FindByName(panel);
        return p ? p->FindChild(name) : nullptr;
    }
    void Save(const char* name) { SaveBackBufferPng(*app_->GetDevice(), ScreenshotPath(name)); }

    uint32_t now_ = 500000;
    std::unique_ptr<TempFolder> home_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<GameRuntime> runtime_;
};

TEST_F(MapE2ETest, PlayOnTheMapStartsTheLevelBehindItsBriefingAndClosingItHandsOverTheStreet) {
    ASSERT_EQ(app_->Create(), 0);
    while (app_->GetState() != 6) ASSERT_EQ(Frame(), 0);
    Settle();
    game_->OnKeyDown(' ');
    Settle();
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

TEST_F(MapE2ETest, FreePlayFromTheMainMenuRunsTheChosenShopBehindItsBriefing) {
    ASSERT_EQ(app_->Create(), 0);
    while (app_->GetState() != 6) ASSERT_EQ(Frame(), 0);
    Settle();
    game_->OnKeyDown(' ');
    Settle();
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
