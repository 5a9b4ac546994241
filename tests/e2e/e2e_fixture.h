// The whole game in a test: GameApp, Game and GameRuntime over a private copy of the generated data set,
// with the dummy drivers, a fake clock and sleeps that only move that clock. Shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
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
#include "game/settings_file.h"
#include "game/screen_factory.h"
#include "game/shell_screen.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "level/level.h"
#include "loader/staged_loader.h"
#include "mkdata/make_data_set.h"
#include "platform/gfx/back_buffer_png.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/sdl/sdl_event_translator.h"
#include "platform/sdl/sdl_window.h"
#include "screen_walk.h"
#include "temp_folder.h"

namespace e2e {

// One generated data set for the whole test program.
inline const std::string& DataSetFolder() {
    static TempFolder folder;
    static const bool made = mkdata::MakeDataSet(folder.Path());
    EXPECT_TRUE(made);
    return folder.Path();
}

// A picture path under the test's working directory (the build folder when ctest runs).
inline std::string ScreenshotPath(const char* name, const char* folder = "e2e_screenshots") {
    const std::filesystem::path dir = std::filesystem::current_path() / folder;
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The bytes of a settings file holding one player, "Ann", at the given career level; with `wonUpTo`, every
// level up to and including that one is won.
inline std::string SettingsWithPlayerAt(int32_t counter, bool wonUpTo = false) {
    PlayerData players;
    players.ReadSettings(nullptr, 0, nullptr);
    players.SelectPlayer(players.AddPlayer("Ann"));
    PlayerProfile& ann = *players.GetCurrentPlayer();
    ann.levelCounter_ = counter;
    if (wonUpTo) {
        const size_t levels = static_cast<size_t>(counter) + 1;
        for (std::vector<int32_t>* list : {&ann.done_, &ann.open_}) {
            if (list->size() < levels) list->resize(levels);
            std::fill(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(levels), 1);
        }
    }
    OptionsRecord options;
    const std::vector<uint8_t> bytes = players.WriteSettings(&options);
    return std::string(bytes.begin(), bytes.end());
}

class GameE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::make_unique<TempFolder>();
        // A program folder of its own for each test: a copy of the generated set, without settings.dat.
        std::filesystem::copy(DataSetFolder(), home_->Path(), std::filesystem::copy_options::recursive);
        os::SetProgramFolderForTest(home_->Path());
        os::ForgetListings();
        os::SetTickHook([this] { return now_; });
        g_loadStage = 0;
        g_reloadStage = 0;
        g_loadingTexture = -1;
        g_options = OptionsRecord();

        app_ = std::make_unique<GameApp>();
        SRand(1);
        game_ = std::make_unique<Game>();
        app_->SetGame(game_.get());
        runtime_ = std::make_unique<GameRuntime>(*app_, *game_);
        runtime_->sleep = [this](uint32_t ms) {
            sleeps_.push_back(ms);
            now_ += ms;
        };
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

    // One idle pass: 40 ms later, one frame.
    HRESULT Frame() {
        now_ += 40;
        return app_->RenderFrame();
    }
    // Enough frames for every fade of a screen change to finish.
    void Settle(int frames = 40) {
        for (int i = 0; i < frames; ++i) ASSERT_EQ(Frame(), 0);
    }
    // Create, load and pass the start-up screen with Space: the main menu is up.
    void StartToMainMenu() {
        ASSERT_EQ(app_->Create(), 0);
        while (app_->GetState() != 6) ASSERT_EQ(Frame(), 0);
        Settle();
        game_->OnKeyDown(' ');
        Settle();
    }
    // The pointer, through the window's events: moved to the frame pixel (x, y), then one frame.
    uint32_t WindowId() {
        auto* window = static_cast<SdlWindow*>(app_->GetWindow());
        return window && window->NativeWindow() ? SDL_GetWindowID(window->NativeWindow()) : 0;
    }
    void Pump() {
        PlatformWindow* window = app_->GetWindow();
        WindowMessage msg;
        while (window && window->PeekMessage(&msg, true))
            if (msg.message != WM_QUIT) window->DispatchMessage(msg);
    }
    // The window pixel that the window's letterbox maps onto the frame pixel (x, y).
    void FrameToWindow(int* x, int* y) {
        auto* window = static_cast<SdlWindow*>(app_->GetWindow());
        ASSERT_NE(window, nullptr);
        const LetterboxRect& box = window->Translator().Letterbox();
        *x = box.x + static_cast<int>((static_cast<int64_t>(*x) * box.width + kFrameWidth - 1) / kFrameWidth);
        *y = box.y +
             static_cast<int>((static_cast<int64_t>(*y) * box.height + kFrameHeight - 1) / kFrameHeight);
    }
    // The window's events of the pointer at the frame pixel (x, y), pushed for the next Pump.
    void PushMotion(int x, int y) {
        FrameToWindow(&x, &y);
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = WindowId();
        event.motion.x = x;
        event.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void PushButton(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
        FrameToWindow(&x, &y);
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = WindowId();
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // The window's close button, pushed for the next pass of the run loop.
    void PushWindowClose() {
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.windowID = WindowId();
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        ASSERT_EQ(SDL_PushEvent(&close), 1) << SDL_GetError();
    }
    void MoveTo(int x, int y) {
        PushMotion(x, y);
        Pump();
        ASSERT_EQ(Frame(), 0);
    }
    // The pointer moves to the frame pixel (x, y), a frame passes, and the left button goes down and up there.
    void ClickAt(int x, int y) {
        MoveTo(x, y);
        PushButton(true, x, y);
        PushButton(false, x, y);
        Pump();
        ASSERT_EQ(Frame(), 0);
    }

    // From the main menu, Play opens the map; the map's second level opens its briefing (the second lesson's,
    // or the first career level's for a player past the lessons).
    // The map from the main menu; a player who has played no level yet clicks through the intro first.
    void OpenMap() {
        Control("MainMenuPanel01", "Button02")->SimulateClick();
        Settle();
        if (Stack() == std::vector<int32_t>{kScreenIntro}) {
            ClickAt(400, 300);
            Settle();
        }
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMap});
    }
    void OpenNextLevelsBriefing() {
        Control("MapMenuPanel01", "Button02")->SimulateClick();
        Settle();
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenStartLevel});
    }
    // The open briefing's level started. The second lesson's shop opens with its clothes rail standing, which
    // unlocks the later tabs: their notice is passed, and the running level is left in `level`.
    void StartBriefedLessonStreet(Level** level) {
        Control("StartLevelMenuPanel01", "Button01")->SimulateClick();
        Settle();
        if (!Stack().empty() && Stack().back() == kScreenEnableTabs) {
            Control("EnableTab2And3MenuPanel01", "Button01")->SimulateClick();
            Settle();
        }
        ASSERT_TRUE(Stack().empty());
        *level = dynamic_cast<Level*>(game_->GetLevel());
        ASSERT_NE(*level, nullptr);
    }

    // The pointer on the goal list's first line, where a column of it answers, until its tooltip is up;
    // false when no column does.
    bool HoverGoalList(const Level& level) {
        for (int32_t x = 700; x < 800; x += 20) {
            if (level.HitTestGoalList(x, Level::GoalListTop(1) + 10) < 0) continue;
            MoveTo(x, Level::GoalListTop(1) + 10);
            Settle(30);
            return true;
        }
        return false;
    }
    // Each front-end screen, the main menu as it stands and every other pushed over it, shown to `see` once it
    // has opened (the won campaign's screen `wonCampaignExtra` frames later), then closed.
    template <class See>
    void WalkFrontEndScreens(See see, int wonCampaignExtra = 0) {
        for (const ScreenCase& s : kFrontEndScreens) {
            SCOPED_TRACE(s.name);
            if (s.id != kScreenMainMenu) game_->PushScreen(s.id, nullptr);
            Settle(kOpenFrames + (s.id == kScreenWinGame ? wonCampaignExtra : 0));
            see(s);
            if (s.id == kScreenMainMenu) continue;
            ShellScreen* top = game_->GetScreen(game_->GetScreenCount() - 1);
            if (top && top->GetScreenId() == s.id) top->Close(0);
            Settle(kOpenFrames);
        }
    }
    // Each screen that opens over a running street but the briefing, pushed over it, shown to `see` once it
    // has revealed its figures, then closed.
    template <class See>
    void WalkStreetScreens(See see) {
        for (const ScreenCase& s : kStreetScreens) {
            SCOPED_TRACE(s.name);
            if (s.id == kScreenStartLevel) continue;
            game_->PushScreen(s.id, nullptr);
            Settle(kOpenFrames + kRevealFrames);
            see(s);
            ShellScreen* top = game_->GetScreen(game_->GetScreenCount() - 1);
            if (top && top->GetScreenId() == s.id) top->Close(0);
            Settle(kOpenFrames);
        }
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
    std::vector<uint32_t> sleeps_;
    std::unique_ptr<TempFolder> home_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<GameRuntime> runtime_;
};

}  // namespace e2e
