// The main road of the game played through the window, with the generated data set and a fake clock: the
// loading, the start-up screen, a new player "Ann", the intro, the map, the first tutorial level from its
// briefing through its tutorial and goals to the won screen, the map's walk to the next point, the next
// level's briefing, the in-game menu, the main menu and the quit question. Keys, typing and clicks are SDL
// events pushed into the window's own queue and dispatched as the run loop dispatches them. At the end the
// run loop itself ends the game: its result, the settings file, the saves folder and the folders around the
// program folder are checked. Every screen passed is saved as a picture.
//
// The window is SDL's dummy one; with QUINDLE_E2E_REAL_WINDOW set the same road runs in a real SDL window
// on X, its pictures under e2e_screenshots/main_road_x11:
//   QUINDLE_E2E_REAL_WINDOW=1 ASAN_OPTIONS=detect_leaks=0
//   xvfb-run -a -s "-screen 0 1024x768x24" ./quindle_tests --gtest_filter='MainRoad*'
// (the X client libraries keep an allocation to the end, which the leak check would report).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/object_type.h"
#include "game/options_record.h"
#include "game/player_profile.h"
#include "game/save_names.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "level/level.h"
#include "level/level_records.h"
#include "menus/front_end_host.h"
#include "menus/map_screen.h"
#include "menus/result_screens.h"
#include "platform/folder_lock.h"
#include "platform/os.h"
#include "platform/sdl/sdl_event_translator.h"
#include "window_driver.h"
#include "world/build_menu_node.h"
#include "world/floor_tile.h"
#include "world/player_action.h"
#include "world/tutorial_queue.h"
#include "world/tutorial_step.h"

namespace {

namespace fs = std::filesystem;

// The first level's catalogue: what the tutorial asks for and what lifts the shop's class.
constexpr int32_t kClothesRail = 1;
constexpr int32_t kPottedTree = 26;
// The level's HUD buttons by index.
constexpr int32_t kHudPause = 3, kHudRun = 4, kHudFast = 5;
// The street shows between the hint box and the build menu.
constexpr float kStreetTop = 125.0f, kStreetBottom = 350.0f;

bool OnStreet(const D3DXVECTOR3& at) {
    return at.y > kStreetTop && at.y < kStreetBottom && at.x > 10.0f && at.x < 670.0f;
}

bool RealWindow() {
    const char* value = std::getenv("QUINDLE_E2E_REAL_WINDOW");
    return value && *value && std::string(value) != "0";
}

// Every file under a folder with its size, by path relative to the folder.
std::map<std::string, uintmax_t> Listing(const fs::path& root) {
    std::map<std::string, uintmax_t> files;
    std::error_code ec;
    if (!fs::exists(root, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), root, ec).string();
        files[rel] = it->is_regular_file(ec) ? it->file_size(ec) : 0;
    }
    return files;
}

class MainRoadE2ETest : public e2e::WindowE2ETest {
protected:
    void SetUp() override {
        // The driver is chosen before the window opens; each window starts SDL's video anew.
        setenv("SDL_VIDEODRIVER", RealWindow() ? "x11" : "dummy", 1);
        homeBefore_ = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", fakeHome_.Path().c_str(), 1);
        // The game runs in an empty working folder of its own; the pictures still go to the build folder.
        buildFolder_ = fs::current_path();
        fs::current_path(workFolder_.Path());
        e2e::WindowE2ETest::SetUp();
    }
    void TearDown() override {
        e2e::WindowE2ETest::TearDown();
        fs::current_path(buildFolder_);
        setenv("HOME", homeBefore_.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    // A picture of the screen under e2e_screenshots/main_road (or main_road_x11 in a real window).
    void Picture(const char* name) {
        const fs::path folder =
            buildFolder_ / "e2e_screenshots" / (RealWindow() ? "main_road_x11" : "main_road");
        fs::create_directories(folder);
        SaveBackBufferPng(*app_->GetDevice(), (folder / name).string());
    }

    // Chooses the device tool for a type as the build menu does and clicks the first free tile for it,
    // scanning the street from the back wall (the front row is the pavement outside the shop); returns
    // whether an object was placed.
    // Clicks the icon of the open tab that offers `type`; false when no open tab offers it.
    bool ClickIconOfType(int32_t type) {
        for (const auto& root : RunningLevel()->BuildMenuRoots()) {
            if (!root->opened_) continue;
            for (int32_t i = 0; i < root->GetChildCount(); ++i) {
                const BuildMenuNode* icon = root->GetChild(i);
                if (!icon || icon->GetOfferedType() != GetServices().gameData->GetObjectType(type)) continue;
                PushClick(static_cast<int>(icon->position_.x) + 25, static_cast<int>(icon->position_.y) + 20);
                Pump();
                return true;
            }
        }
        return false;
    }
    bool PlaceDevice(int32_t type) {
        Level& level = *RunningLevel();
        const ObjectType* objectType = GetServices().gameData->GetObjectType(type);
        for (int32_t y = 0; y < level.GetRows(); ++y)
            for (int32_t x = 0; x < level.GetColumns(); ++x) {
                level.SelectDeviceTool(type);
                const int32_t before = level.GetDeviceCount();
                TilePos target{x, y};
                if (objectType->serviceSlots_ >= 0) target = level.NeighbourCoords(3, x, y);
                const D3DXVECTOR3 at = level.TileToWorld(x, y);
                if (!OnStreet(at) || !level.CanPlaceDevice(target.x, target.y, objectType)) continue;
                // A tile with an object on it would only bring the notice of what stands in the way.
                const FloorTile* tile = level.TileAt(target.x, target.y);
                if (!tile || tile->deviceId_ >= 0 || !tile->frontDeviceIds_.empty()) continue;
                PushClick(static_cast<int>(at.x), static_cast<int>(at.y));
                Pump();
                if (level.GetDeviceCount() > before) return true;
            }
        level.ResetPlacement();
        return false;
    }

    TempFolder fakeHome_;
    TempFolder workFolder_;
    std::string homeBefore_;
    fs::path buildFolder_;
};

TEST_F(MainRoadE2ETest, AFirstPlayerWinsTheFirstLevelWalksOnAndQuitsFromTheMainMenu) {
    const auto programBefore = Listing(home_->Path());
    const auto dataSetBefore = Listing(e2e::DataSetFolder());

    // ---- Loading and the start-up screen ----
    ASSERT_EQ(app_->Create(), 0);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->IsHeadless(), !RealWindow());
    GetFrontEndHost().loginName = [] { return std::string(); };
    int frames = 0;
    while (app_->GetState() != 6) {
        ASSERT_NO_FATAL_FAILURE(Pump());
        if (++frames == 5) Picture("01_loading.png");
        ASSERT_LT(frames, 100);
    }
    Pumps(70);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenAfterLoading});
    Picture("02_startup.png");

    // ---- A new player ----
    PressKey(SDLK_SPACE, SDL_SCANCODE_SPACE);
    Pumps(40);
    ASSERT_EQ(Stack(), (std::vector<int32_t>{kScreenMainMenu, kScreenCreatePlayer}));
    for (int i = 0; i < 30; ++i) PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    PushText("Ann");
    Pump();
    EXPECT_STREQ(Control("CreatePlayerMenuPanel01", "Edit01")->GetText(), "Ann");
    Picture("03_new_player.png");
    PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    Pumps(40);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
    ASSERT_EQ(runtime_->GetPlayerData().GetPlayerCount(), 1);
    Picture("04_main_menu.png");

    // ---- Play: the intro and the map ----
    ClickControl("MainMenuPanel01", "Button02");
    Pumps(40);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenIntro});
    Picture("05_intro.png");
    PushClick(400, 300);
    Pumps(40);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMap});
    Picture("06_map.png");

    // ---- The first level behind its briefing ----
    ClickControl("MapMenuPanel01", "Button02");
    Pumps(40);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenStartLevel});
    ASSERT_NE(RunningLevel(), nullptr);
    EXPECT_EQ(g_currentLevel, 0);
    Picture("07_briefing.png");
    ClickControl("StartLevelMenuPanel01", "Button01");
    Pumps(40);
    ASSERT_TRUE(Stack().empty());
    Level& level = *RunningLevel();
    Picture("08_tutorial.png");

    // ---- The tutorial, step by step, as its hint box asks ----
    int32_t confirmed = 0;
    for (int guard = 0; guard < 40 && Head(); ++guard) {
        const int32_t kind = Head()->kind;
        const std::string text = Head()->GetText() ? Head()->GetText() : "";
        ASSERT_NO_FATAL_FAILURE(PumpUntil(
            [&] { return level.GetTutorial().IsTextShown() || Head() == nullptr; }, 200, "hint shown"));
        if (!Head()) break;
        switch (kind) {
            case kTutorialText:
                ClickControl("GamePanel02", "TutorButton03");
                ++confirmed;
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
                const auto& roots = level.BuildMenuRoots();
                const int32_t tab = Head()->param;
                ASSERT_TRUE(tab >= 0 && tab < static_cast<int32_t>(roots.size()));
                const BuildMenuNode& root = *roots[static_cast<size_t>(tab)];
                // The step's spotlight stands on the tab it waits for, open or not.
                Pumps(10);
                const auto& spots = level.GetSpotlights();
                ASSERT_EQ(spots.size(), 1u);
                EXPECT_FLOAT_EQ(spots[0].x, root.position_.x + BuildMenuNode::kTabWidth / 2);
                EXPECT_FLOAT_EQ(spots[0].y, root.position_.y + BuildMenuNode::kTabHeight / 2);
                Picture("08_tab_step.png");
                ClickTab(root);
                break;
            }
            case kActionPickItem:
                ASSERT_TRUE(ClickIconOfType(Head()->param));
                break;
            case kActionPlaceDevice:
                ASSERT_TRUE(PlaceDevice(kClothesRail));
                Picture("09_rail_placed.png");
                break;
            case kTutorialMoney:
                // The till fills as the first customers pay; the fast button is allowed meanwhile.
                ClickHudButton(kHudFast);
                ASSERT_NO_FATAL_FAILURE(
                    PumpUntil([&] { return Head() == nullptr || Head()->kind != kTutorialMoney; }, 3000,
                              "1200 in the till"));
                EXPECT_GE(level.GetCustomersServed(), 1);
                break;
            default:
                FAIL() << "unexpected step kind " << kind << " " << text;
        }
        ASSERT_NO_FATAL_FAILURE(Pump());
        if (kind == kTutorialText) {
            ASSERT_TRUE(Head() == nullptr || Head()->GetText() == nullptr || text != Head()->GetText())
                << "the continue button passed \"" << text << "\"";
        }
    }
    ASSERT_EQ(Head(), nullptr);
    EXPECT_EQ(confirmed, 7) << "every text step is confirmed with the continue button";
    EXPECT_EQ(level.GetSpeedMode(), kSpeedPaused) << "the last step pauses the clock";

    // ---- The goals: the shop is dressed up until it reaches its class ----
    ClickHudButton(kHudRun);
    Picture("10_tutorial_done.png");
    for (int guard = 0; guard < 400 && !level.AreGoalsMet(); ++guard) {
        // Trees until the class is bought; the shown class catches up with it meanwhile.
        if (level.GetShopPoints() < level.GetShopPointsTarget() && PlaceDevice(kPottedTree)) continue;
        ASSERT_NO_FATAL_FAILURE(Pump());
    }
    ASSERT_EQ(level.AreGoalsMet(), 1)
        << "shop class " << level.GetShownShopPoints() << " of " << level.GetShopPointsTarget();
    EXPECT_EQ(game_->FindScreen(kScreenWinTutorialLevel), nullptr) << "the win waits a moment";
    Picture("11_goals_met.png");

    // ---- Won: the tutorial's won screen, its reveal and continue ----
    ASSERT_NO_FATAL_FAILURE(
        PumpUntil([&] { return game_->FindScreen(kScreenWinTutorialLevel) != nullptr; }, 3000, "won screen"));
    Pumps(80);
    Picture("12_won.png");
    EXPECT_EQ(runtime_->GetPlayerData().GetCurrentPlayer()->levelCounter_, 0) << "won only with continue";
    ClickControl("WinTutorialLevelMenuPanel01", "Button01");
    Pumps(60);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMap});
    EXPECT_EQ(game_->GetLevel(), nullptr);

    // ---- The map: the pawn walks to point 0 ----
    auto* map = dynamic_cast<MapMenuPanel*>(game_->GetScreen(0));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetLevelCounter(), 1);
    ASSERT_NO_FATAL_FAILURE(PumpUntil(
        [&] {
            return map->GetPawnPosition().x == static_cast<float>(MapPoint(0).x) &&
                   map->GetPawnPosition().y == static_cast<float>(MapPoint(0).y);
        },
        500, "the pawn reaches point 0"));
    Picture("13_map_walked.png");

    // ---- The second level, then the in-game menu ----
    ClickControl("MapMenuPanel01", "Button02");
    Pumps(40);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenStartLevel});
    EXPECT_EQ(g_currentLevel, 1);
    Picture("14_briefing_level_1.png");
    ClickControl("StartLevelMenuPanel01", "Button01");
    Pumps(40);
    // The second lesson's shop opens with the first one's clothes rail standing, which unlocks the later
    // tabs: their notice comes up a moment after the start.
    ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return !Stack().empty(); }, 200, "the new-tabs notice"));
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenEnableTabs});
    Pumps(40);  // the notice opens before its button answers
    Picture("15_tabs_notice.png");
    ClickControl("EnableTab2And3MenuPanel01", "Button01");
    Pumps(20);
    ASSERT_TRUE(Stack().empty());
    ASSERT_NE(RunningLevel(), nullptr);
    Picture("15_level_1.png");
    PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Pumps(40);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenInGameMenu});
    Picture("16_in_game_menu.png");

    // ---- The main menu and the quit question ----
    ClickControl("EndLevelMenuPanel01", "Button05");
    Pumps(60);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
    EXPECT_EQ(game_->GetLevel(), nullptr);
    Picture("17_main_menu_again.png");
    ClickControl("MainMenuPanel01", "Button06");
    Pumps(40);
    ASSERT_EQ(Stack(), (std::vector<int32_t>{kScreenMainMenu, kScreenExitGame}));
    Picture("18_quit_question.png");
    ClickControl("ExitGameMenuPanel01", "Button01");

    // The run loop closes the window and ends with the quit message's code.
    ASSERT_EQ(app_->GetActive(), 1) << "an inactive game would wait for the next event";
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_FALSE(app_->GetWindow() && app_->GetWindow()->IsOpen());

    // ---- What the road left behind ----
    const std::string saved = home_->Get("settings.dat");
    PlayerData readBack;
    OptionsRecord options;
    ASSERT_TRUE(
        readBack.ReadSettings(reinterpret_cast<const uint8_t*>(saved.data()), saved.size(), &options));
    ASSERT_EQ(readBack.GetPlayerCount(), 1);
    const PlayerProfile& ann = *readBack.GetPlayer(0);
    EXPECT_EQ(ann.name_, "Ann");
    EXPECT_EQ(ann.levelCounter_, 1);
    ASSERT_FALSE(ann.done_.empty());
    EXPECT_EQ(ann.done_[0], 1);
    EXPECT_EQ(ann.open_[0], 1);
    EXPECT_EQ(ann.advanceFlag_, 0) << "the map's walk consumed it";

    const std::vector<std::string> saves = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(*home_ / "saves"))
            names.push_back("saves/" + entry.path().filename().string());
        return names;
    }();
    EXPECT_EQ(saves, std::vector<std::string>{CampaignSavePath("Ann", 0)});

    auto programAfter = Listing(home_->Path());
    for (const auto& [name, size] : programBefore) {
        ASSERT_TRUE(programAfter.count(name)) << name << " went";
        EXPECT_EQ(programAfter[name], size) << name << " changed";
        programAfter.erase(name);
    }
    std::vector<std::string> added;
    for (const auto& entry : programAfter) added.push_back(entry.first);
    EXPECT_EQ(added,
              (std::vector<std::string>{os::kFolderLockFile, "saves", CampaignSavePath("Ann", 0), "settings.dat"}));
    EXPECT_EQ(Listing(e2e::DataSetFolder()), dataSetBefore) << "the shared data set is only read";
    EXPECT_TRUE(Listing(workFolder_.Path()).empty()) << "nothing in the working folder";
    EXPECT_TRUE(Listing(fakeHome_.Path()).empty()) << "nothing in the home folder";
}

}  // namespace
