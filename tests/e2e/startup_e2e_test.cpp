// The whole game from GameApp::Create to the running state, headless, with the generated data set and a
// fake clock: the loader's stages and letters, the texture batches, the minimum display time, device
// resets during loading and while running, and the settings file written at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "app/game_app.h"
#include "app/game_runtime.h"
#include "app/reloader.h"
#include "audio/music_scheduler.h"
#include "audio/sound_system.h"
#include "game/game.h"
#include "game/options_record.h"
#include "game/settings_file.h"
#include "game/stored_sprite_ids.h"
#include "graphics/font_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "loader/staged_loader.h"
#include "menus/front_end_host.h"
#include "game/screen_factory.h"
#include "game/shell_screen.h"
#include "mkdata/make_data_set.h"
#include "platform/gfx/back_buffer_png.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/sdl/sdl_window.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using e2e::ScreenshotPath;

// Counts the visible labels among the panel's children n+1, n+3, …, 3n-1, which is every second
// child after the first n. For n=4 these are children 5, 7, 9 and 11. A null panel or a missing
// child counts as unlit, so the count is 0 rather than a crash.
int32_t CountLit(GuiControl* panel, int32_t n) {
    int32_t lit = 0;
    for (int32_t i = 0; i < n; ++i) {
        GuiControl* label = panel ? panel->GetChild(n + 2 * i + 1) : nullptr;
        if (label && label->IsVisible()) ++lit;
    }
    return lit;
}

class StartupE2ETest : public e2e::GameE2ETest {
protected:
    IDirect3DDevice8* Device() { return app_->GetDevice(); }
    // Returns 0 when the text is absent, which the first test asserts against.
    int32_t LoadingTextLength() {
        const char* text = app_->GetText(kLoadingTextId);
        return text ? static_cast<int32_t>(std::strlen(text)) : 0;
    }
};

TEST_F(StartupE2ETest, CreateLoadsStageByStageBehindTheLettersAndRunsTheGame) {
    ASSERT_EQ(app_->Create(), 0);
    EXPECT_EQ(app_->GetState(), 1);
    GuiControl* panel = app_->GetGuiManager().FindByName("LoadingPanel01");
    ASSERT_NE(panel, nullptr);
    const int32_t n = LoadingTextLength();
    ASSERT_GT(n, 0) << "the generated text table has a loading text";
    // At least 3n children are needed, so the highest index CountLit reads, 3n-1, exists.
    ASSERT_EQ(panel->GetChildCount() >= 3 * n, true);

    // Fourteen frames run stages 0 to 13; the last one ends loading and enters the running state.
    std::vector<int32_t> litBefore;
    // g_loadStage is checked before each frame to equal the loop index, so each frame must run
    // exactly one stage.
    for (int32_t stage = 0; stage <= 13; ++stage) {
        EXPECT_EQ(g_loadStage, stage);
        ASSERT_EQ(Frame(), 0) << "stage " << stage;
        // On the fake clock, now_ at stage 12 must be exactly 2000 ms after the start tick,
        // because the single sleep fills the gap.
        if (stage == 12) {
            EXPECT_EQ(now_, g_loadStartTick + 2000u)
                << "the loading screen stays until 2000 ms after stage 0";
        }
        // Letters are counted after each stage's frame, so litBefore[s] is what stage s has lit.
        litBefore.push_back(CountLit(panel, n));
        if (stage == 4) {
            SaveBackBufferPng(*Device(), ScreenshotPath("loading_screen.png"));
        }
        if (stage < 13) {
            EXPECT_EQ(app_->GetState(), 1) << "stage " << stage;
        }
    }
    for (int32_t stage = 0; stage <= 13; ++stage) {
        // The fraction is stage/12, so stage 6 gives 0.5 and stage 13 gives a value above 1.
        const int32_t expected = LitLetterCount(n, static_cast<float>(stage) / 12.0f);
        EXPECT_EQ(litBefore[static_cast<size_t>(stage)], expected) << "letters lit at stage " << stage;
    }
    EXPECT_EQ(app_->GetState(), 6);
    EXPECT_EQ(game_->IsDataLoaded(), 1);
    // Exactly one sleep is recorded, at stage 12.
    ASSERT_EQ(sleeps_.size(), 1u) << "stage 12 waits out the minimum display time once";

    // Every preloaded texture was made in the five batches.
    TextureManager& textures = runtime_->GetTextureManager();
    int32_t preloaded = 0;
    for (int32_t i = 0; i < textures.GetCount(); ++i) {
        Texture* texture = textures.GetTexture(i);
        // Only textures marked for preloading that also have a file name must be loaded. Those
        // without a file name are skipped.
        if (texture->GetPreload() && texture->GetFileName()) {
            ++preloaded;
            EXPECT_TRUE(texture->IsLoaded()) << texture->GetName();
        }
    }
    EXPECT_GT(preloaded, 100);

    // Further frames must keep the app in the same state.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(app_->GetState(), 6);
    // The after-loading screen is a front-end screen: its music starts silent, on the first-start ramp.
    EXPECT_EQ(runtime_->GetMusic().GetKind(), 1);
    // The stream and ramp checks need working sound; the music kind is checked either way.
    if (app_->GetSoundSystem().IsInitialised()) {
        EXPECT_NE(runtime_->GetMusic().GetCurrentStream(), -1);
        EXPECT_EQ(runtime_->GetMusic().HasFirstStartRamp(), 1);
    }
    SaveBackBufferPng(*Device(), ScreenshotPath("running_state.png"));
}

// counterAtReset is the stage at which the reset is forced. counterAfter is where the counter
// stands after the reset frame. stagesAfter lists the stages then run, in order, until loading
// ends.
struct LoadingResetCase {
    const char* label;
    int32_t counterAtReset;  // the stage the next frame would run
    int32_t counterAfter;
    std::vector<int32_t> stagesAfter;
};

class LoadingResetTest : public StartupE2ETest, public ::testing::WithParamInterface<LoadingResetCase> {};

// In after_stage_9 the reset comes at counter 10, the counter goes back to 6, and stages 6 to 13
// run. In after_stage_4 it comes at 5 and stays at 5. Stages before 6 are never repeated.
TEST_P(LoadingResetTest, AResetDuringLoadingRedoesOnlyTheDeviceStages) {
    const LoadingResetCase& c = GetParam();
    ASSERT_EQ(app_->Create(), 0);
    while (g_loadStage < c.counterAtReset) ASSERT_EQ(Frame(), 0);

    Device()->ForceDeviceNotReset();
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(app_->GetState(), 1);
    EXPECT_EQ(app_->GetNextState(), 6);
    EXPECT_EQ(g_loadStage, c.counterAfter);

    std::vector<int32_t> stages;
    // The stage is recorded before each frame. The cap of 20 stops a loader that never leaves
    // state 1.
    while (app_->GetState() == 1) {
        stages.push_back(g_loadStage);
        ASSERT_EQ(Frame(), 0);
        ASSERT_LT(stages.size(), 20u);
    }
    EXPECT_EQ(stages, c.stagesAfter);
    EXPECT_EQ(app_->GetState(), 6);
    EXPECT_EQ(game_->IsDataLoaded(), 1);
    // One screen means the data and the first screen were not loaded a second time.
    EXPECT_EQ(game_->GetScreenCount(), 1) << "the data and the first screen are loaded once";
    const Texture* background = runtime_->GetTextureManager().GetTexture(g_backgroundTexture);
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->IsLoaded()) << "the texture batches ran again after the reset";
}

INSTANTIATE_TEST_SUITE_P(
    Counters, LoadingResetTest,
    ::testing::Values(LoadingResetCase{"after_stage_9", 10, 6, {6, 7, 8, 9, 10, 11, 12, 13}},
                      LoadingResetCase{"after_stage_4", 5, 5, {5, 6, 7, 8, 9, 10, 11, 12, 13}}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(StartupE2ETest, AResetWhileRunningReloadsInNineFramesAndGivesThePauseBack) {
    ASSERT_EQ(app_->Create(), 0);
    while (app_->GetState() != 6) ASSERT_EQ(Frame(), 0);
    // Sleeps from loading are dropped, so only the reload's own sleep is counted.
    sleeps_.clear();

    Device()->ForceDeviceLost();
    ASSERT_EQ(Frame(), 0);
    // A second lost frame must leave the depth at 1, so repeated lost frames do not stack pauses.
    EXPECT_EQ(game_->GetPauseDepth(), 1) << "a lost device stops the game's clock";
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(game_->GetPauseDepth(), 1);

    // The next frame must switch to state 3, with state 6 to follow and g_reloadStage starting at
    // 0.
    Device()->ForceDeviceNotReset();
    const uint32_t timeBefore = app_->GetTime();
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(app_->GetState(), 3);
    EXPECT_EQ(app_->GetNextState(), 6);
    EXPECT_EQ(g_reloadStage, 0);

    int32_t reloaderCalls = 0;
    // Counts frames spent in state 3, with a cap of 20, and saves a picture at the fourth.
    while (app_->GetState() == 3) {
        ASSERT_EQ(Frame(), 0);
        ++reloaderCalls;
        ASSERT_LT(reloaderCalls, 20);
        if (reloaderCalls == 4) SaveBackBufferPng(*Device(), ScreenshotPath("reload_screen.png"));
    }
    EXPECT_EQ(reloaderCalls, 9);
    EXPECT_EQ(app_->GetState(), 6);
    EXPECT_EQ(game_->GetPauseDepth(), 0) << "entering the running state gives the pause back";
    ASSERT_EQ(sleeps_.size(), 1u) << "the reload screen is held for two seconds";
    // With 40 ms per frame, as the expression uses, 280 ms have passed by stage 7. The sleep fills
    // the remaining 2000-280 = 1720 ms.
    EXPECT_EQ(sleeps_[0], 2000u - 7 * 40u) << "stage 7 runs seven frames after stage 0";
    // The upper bound is 2000 ms plus twelve frames of 40 ms, 2480 ms in all.
    EXPECT_LT(app_->GetTime() - timeBefore, 2000u + 12 * 40u);
    const Texture* background = runtime_->GetTextureManager().GetTexture(g_backgroundTexture);
    EXPECT_TRUE(background && background->IsLoaded());
    // The reset released the fonts' atlases: each is loaded again.
    FontManager& fonts = app_->GetFontManager();
    for (int32_t i = 0; i < fonts.GetCount(); ++i) EXPECT_TRUE(fonts.GetFont(i)->IsReady()) << "font " << i;
}

TEST_F(StartupE2ETest, ClosingTheWindowAfterAFirstStartWritesTheSettingsFile) {
    ASSERT_FALSE(fs::exists(*home_ / "settings.dat"));
    ASSERT_EQ(app_->Create(), 0);
    while (app_->GetState() != 6) ASSERT_EQ(Frame(), 0);
    ASSERT_NE(app_->GetWindow(), nullptr);
    // WM_CLOSE is sent directly and the file is read on the next line, so the save must happen
    // while the message is being handled.
    app_->GetWindow()->SendMessage(WM_CLOSE, 0, 0);

    const std::string saved = home_->Get("settings.dat");
    ASSERT_FALSE(saved.empty());
    // The size is checked first, so the substr below cannot throw on a short file.
    ASSERT_GE(saved.size(), static_cast<size_t>(kSettingsTrailerSize));
    EXPECT_EQ(saved.substr(saved.size() - kSettingsTrailerSize), std::string(kSettingsTrailer));

    PlayerData readBack;
    OptionsRecord options;
    // The return value is not checked here; the counts below are checked instead.
    readBack.ReadSettings(reinterpret_cast<const uint8_t*>(saved.data()), saved.size(), &options);
    EXPECT_EQ(readBack.GetPlayerCount(), 0);
    EXPECT_EQ(readBack.GetCurrentPlayerIndex(), -1);
    ASSERT_EQ(readBack.GetHallOfFame().GetCount(), 5);
    const int32_t scores[] = {10000, 5000, 1000, 300, 10};
    // A first start must write five hall-of-fame entries, with scores 10000, 5000, 1000, 300 and
    // 10 in that order.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(readBack.GetHallOfFameEntry(i)->score_, scores[i]);
    EXPECT_EQ(options.fullscreen_, 1) << "the display choice is stored once the interface exists";
    EXPECT_EQ(options.adapter_, 0);
    EXPECT_FLOAT_EQ(options.musicVolume_, 1.0f);
}

// A first start as a player sees it: the start-up screen, a key, the new-player dialog over the main menu,
// a name typed and confirmed, Play, the intro, a key, and the map. Each screen is saved as a picture.
TEST_F(StartupE2ETest, AFirstPlayerIsCreatedAndPlayLeadsThroughTheIntroToTheMap) {
    ASSERT_EQ(app_->Create(), 0);
    // With an empty login name, the name field must offer text 34 as the default.
    GetFrontEndHost().loginName = [] { return std::string(); };
    while (app_->GetState() != 6) ASSERT_EQ(Frame(), 0);
    // Lists the screen ids from index 0 upward.
    auto stack = [this] {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < game_->GetScreenCount(); ++i) ids.push_back(game_->GetScreen(i)->GetScreenId());
        return ids;
    };
    auto settle = [&] {
        for (int i = 0; i < 40; ++i) ASSERT_EQ(Frame(), 0);
    };
    settle();
    ASSERT_EQ(stack(), std::vector<int32_t>{kScreenAfterLoading});
    for (int i = 0; i < 30; ++i) ASSERT_EQ(Frame(), 0);  // the second line fades in
    SaveBackBufferPng(*Device(), ScreenshotPath("startup_screen.png"));

    game_->OnKeyDown(' ');
    settle();
    ASSERT_EQ(stack(), (std::vector<int32_t>{kScreenMainMenu, kScreenCreatePlayer}));
    GuiControl* edit = app_->GetGuiManager().FindByName("CreatePlayerMenuPanel01")->FindChild("Edit01");
    ASSERT_NE(edit, nullptr);
    EXPECT_STREQ(edit->GetText(), app_->GetText(34)) << "without a login name the default name is offered";
    EXPECT_EQ(edit->HasFocus(), 1) << "the name field takes the keyboard";
    // Thirty backspaces clear the default name, provided it is at most 30 characters long.
    for (int i = 0; i < 30; ++i) game_->OnKeyDown(VK_BACK);
    for (char c : std::string("Bob")) game_->OnChar(static_cast<uint8_t>(c));
    ASSERT_EQ(Frame(), 0);
    EXPECT_STREQ(edit->GetText(), "Bob");
    SaveBackBufferPng(*Device(), ScreenshotPath("new_player.png"));
    // Return confirms the name. The dialog must close over the main menu, leaving one player, Bob,
    // as current player 0.
    game_->OnKeyDown(VK_RETURN);
    settle();
    ASSERT_EQ(stack(), std::vector<int32_t>{kScreenMainMenu});
    PlayerData& players = runtime_->GetPlayerData();
    ASSERT_EQ(players.GetPlayerCount(), 1);
    EXPECT_EQ(players.GetCurrentPlayer()->name_, "Bob");
    EXPECT_EQ(app_->GetCurrentPlayerIndex(), 0);
    SaveBackBufferPng(*Device(), ScreenshotPath("main_menu.png"));

    // Button02 is clicked as Play; the intro must replace the main menu.
    app_->GetGuiManager().FindByName("MainMenuPanel01")->FindChild("Button02")->SimulateClick();
    settle();
    ASSERT_EQ(stack(), std::vector<int32_t>{kScreenIntro});
    SaveBackBufferPng(*Device(), ScreenshotPath("intro.png"));
    // A mouse press in the window must move from the intro to the map.
    game_->OnMouseDown(400, 300, 0);
    settle();
    EXPECT_EQ(stack(), std::vector<int32_t>{kScreenMap});
    SaveBackBufferPng(*Device(), ScreenshotPath("map.png"));
}

struct FailedStartCase {
    const char* label;
    std::function<IDirect3D8*()> direct3d;
    // message is empty for a start that should end silently.
    const char* message;  // the message box shown, or "" for a silent end
};

class FailedStartTest : public StartupE2ETest, public ::testing::WithParamInterface<FailedStartCase> {};

TEST_P(FailedStartTest, AFailedStartEndsWithItsMessageAndWritesNoSettings) {
    const FailedStartCase& c = GetParam();
    std::vector<std::string> messages;
    os::SetMessageBoxHandler([&](const std::string& title, const std::string& text) {
        EXPECT_EQ(title, "Quindle");
        messages.push_back(text);
    });
    app_->SetDirect3DFactory(c.direct3d);
    EXPECT_EQ(app_->Create(), E_FAIL);
    os::SetMessageBoxHandler(nullptr);
    // An empty c.message expects no box at all; any other value expects exactly that one box.
    EXPECT_EQ(messages, c.message[0] ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(*home_ / "settings.dat")) << "the window's destruction must not save";
    EXPECT_EQ(app_->GetWindow(), nullptr);
}

// A machine with the default adapter setup but no display modes.
IDirect3D8* MachineWithoutModes() {
    GfxAdapterConfig config = GfxAdapterConfig::Default();
    config.modes.clear();
    return new IDirect3D8(config);
}

// A machine where every device's creation is set to fail.
IDirect3D8* MachineWhoseDevicesFail() {
    GfxAdapterConfig config = GfxAdapterConfig::Default();
    for (GfxDeviceConfig& device : config.devices) device.failCreate = true;
    return new IDirect3D8(config);
}

// The three cases are a factory that returns null, an adapter with no modes, and devices that fail
// to be created. Only the last one ends without a box.
INSTANTIATE_TEST_SUITE_P(
    Machines, FailedStartTest,
    ::testing::Values(FailedStartCase{"no_direct3d", [] { return static_cast<IDirect3D8*>(nullptr); },
                                      "Wrong DirectX version..."},
                      FailedStartCase{"no_mode", &MachineWithoutModes, "Can't enumerate any device..."},
                      FailedStartCase{"device_fails", &MachineWhoseDevicesFail, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// A played settings file: one player with a name, four words of progress and the options.
std::vector<uint8_t> PlayedSettingsFile() {
    // Reading nothing starts from empty data. Two players are added and only the first is
    // selected, so the written file holds a current player.
    PlayerData players;
    players.ReadSettings(nullptr, 0, nullptr);
    players.SelectPlayer(players.AddPlayer("Henrike"));
    players.AddPlayer("Jo");
    OptionsRecord options;
    return players.WriteSettings(&options);
}

struct DamagedSettingsCase {
    const char* label;
    std::function<std::vector<uint8_t>()> bytes;
};

class DamagedSettingsTest : public StartupE2ETest,
                            public ::testing::WithParamInterface<DamagedSettingsCase> {};

TEST_P(DamagedSettingsTest, AStartAndACloseKeepTheDamagedFileBesideANewOne) {
    // Whatever bytes are damaged, settings.dat.bak must afterward hold them exactly. The new
    // settings.dat must read back successfully.
    const std::vector<uint8_t> damaged = GetParam().bytes();
    home_->Put("settings.dat", std::string(damaged.begin(), damaged.end()));
    ASSERT_EQ(app_->Create(), 0);
    while (app_->GetState() != 6) ASSERT_EQ(Frame(), 0);
    app_->GetWindow()->SendMessage(WM_CLOSE, 0, 0);

    const std::string backup = home_->Get("settings.dat.bak");
    EXPECT_EQ(std::vector<uint8_t>(backup.begin(), backup.end()), damaged);
    const std::string saved = home_->Get("settings.dat");
    PlayerData readBack;
    OptionsRecord options;
    EXPECT_TRUE(
        readBack.ReadSettings(reinterpret_cast<const uint8_t*>(saved.data()), saved.size(), &options));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsTest,
                         ::testing::Values(DamagedSettingsCase{"cut_to_100_bytes",
                                                               [] {
                                                                   std::vector<uint8_t> bytes =
                                                                       PlayedSettingsFile();
                                                                   // The played file must be longer than 100 bytes; if
                                                                   // it were shorter, resize would pad it with zeros
                                                                   // instead.
                                                                   bytes.resize(100);
                                                                   return bytes;
                                                               }},
                                           DamagedSettingsCase{"random_bytes",
                                                               [] {
                                                                   std::vector<uint8_t> bytes(600);
                                                                   // The fixed seed gives the same 600 bytes on every
                                                                   // run. Each byte is bits 16 to 23 of the state after
                                                                   // one step.
                                                                   uint32_t state = 12345;
                                                                   for (uint8_t& b : bytes) {
                                                                       state = state * 1103515245u + 12345u;
                                                                       b = static_cast<uint8_t>(state >> 16);
                                                                   }
                                                                   return bytes;
                                                               }},
                                           DamagedSettingsCase{"huge_profile_count",
                                                               [] {
                                                                   std::vector<uint8_t> bytes =
                                                                       PlayedSettingsFile();
                                                                   // Read as a little-endian 32-bit word, the first
                                                                   // four bytes FF FF FF 7F give 0x7FFFFFFF.
                                                                   bytes[0] = bytes[1] = bytes[2] = 0xFF;
                                                                   bytes[3] = 0x7F;
                                                                   return bytes;
                                                               }}),
                         [](const ::testing::TestParamInfo<DamagedSettingsCase>& file) {
                             return std::string(file.param.label);
                         });

}  // namespace
