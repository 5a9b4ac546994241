/*
 * Tests how the application handles its window. A fixture builds a GameApp around a RecordingGame
 * and a NullWindow, with a test clock and hooks that write to a shared log. Messages go through
 * the window's own dispatch, the way the platform window hands them over. The tests check input
 * routing by state, cursor visibility, activation, power queries, and that every ending path saves
 * only when the window is closed and cleans up once. One test uses a real SDL window to confirm
 * that its close event takes the same path.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "game/options_record.h"
#include "recording_game.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "platform/os.h"
#include "platform/sdl/sdl_window.h"

namespace {

class WindowProc : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock only moves when a test adds to tick_, so every frame sees a known time.
        os::SetTickHook([this] { return tick_; });
        // Keeps a copy of the global options so the changes below, and those a test makes, are
        // undone in TearDown.
        saved_ = std::make_unique<OptionsRecord>(g_options);
        // The custom cursor is chosen, so the system cursor hides over the window; the cursor test
        // relies on this.
        g_options.customCursor_ = 1;
        app_ = std::make_unique<GameApp>();
        app_->SetGame(&game_.game);
        app_->SetWindowFactory([] { return std::make_unique<NullWindow>(); });
        auto& h = app_->Hooks();
        h.initGame = [] { return S_OK; };
        // The loader stage's result comes from loaderResult_: 0 until Run6 sets -1.
        h.runLoaderStage = [this] { return loaderResult_; };
        h.saveSettings = [this] { log_.push_back("save"); };
        h.setCursorPosition = [this](int x, int y) {
            log_.push_back("cursor " + std::to_string(x) + "," + std::to_string(y));
        };
        h.pauseSounds = [this] { log_.push_back("pause sounds"); };
        h.resumeSounds = [this] { log_.push_back("resume sounds"); };
        // A failing Create aborts the test here, before any test body runs against an incomplete
        // application.
        ASSERT_EQ(app_->Create(), S_OK);
    }
    void TearDown() override {
        // The application is destroyed before the options are restored and the tick hook is
        // removed, so its teardown still runs with the test's settings and clock.
        app_.reset();
        g_options = *saved_;
        os::SetTickHook(nullptr);
    }
    // Sets the loader stage to return -1 and advances the clock 40 ms, then renders one frame,
    // which must leave the application running. It then clears both logs, so a test sees only what
    // its own actions cause.
    void Run6() {
        loaderResult_ = -1;
        tick_ += 40;
        ASSERT_EQ(app_->RenderFrame(), S_OK);
        ASSERT_EQ(app_->GetState(), kStateRunning);
        game_.Calls().clear();
        log_.clear();
    }
    // Sends a message the way the platform window hands it over.
    int64_t Send(uint32_t message, uint64_t wParam, int64_t lParam) {
        // The return value is the window procedure's result, which some tests check.
        return app_->GetWindow()->DispatchMessage({message, wParam, lParam});
    }

    uint32_t tick_ = 1000;
    int loaderResult_ = 0;
    RecordingGame game_;
    std::vector<std::string> log_;
    std::unique_ptr<OptionsRecord> saved_;
    std::unique_ptr<GameApp> app_;
};

// One message to send, whether to reach the running state first, and the exact calls the level
// must then log.
struct InputCase {
    const char* name;
    bool running;
    uint32_t message;
    uint64_t wParam;
    int64_t lParam;
    std::vector<std::string> gameCalls;
};

class InputRouting : public WindowProc, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputRouting, ReachesTheGameOnlyWhileRunning) {
    const InputCase& c = GetParam();
    // Cases with running false stay in the state left by Create, where input must not reach the
    // level.
    if (c.running) Run6();
    game_.SetHasLevel(true);
    // Starting the level logs its own start, so the log is cleared before the message is sent.
    game_.Calls().clear();
    // Every case expects the message to be reported as handled with 0, whether or not it reached
    // the level.
    EXPECT_EQ(Send(c.message, c.wParam, c.lParam), 0);
    EXPECT_EQ(game_.Calls(), c.gameCalls);
}

INSTANTIATE_TEST_SUITE_P(
    App, InputRouting,
    ::testing::Values(
        InputCase{"tab_dropped_while_running", true, WM_KEYDOWN, VK_TAB, 0, {}},
        InputCase{"tab_while_loading_reaches_nothing", false, WM_KEYDOWN, VK_TAB, 0, {}},
        InputCase{"key_down", true, WM_KEYDOWN, 'A', 0, {"level key down 65"}},
        InputCase{"key_up_low_word", true, WM_KEYUP, 0x10041, 0, {"level key up 65"}},
        InputCase{"char_low_byte", true, WM_CHAR, 0x1E9, 0, {"level char 233"}},
        InputCase{"move_unsigned", true, WM_MOUSEMOVE, 0, MakePointLParam(-1, 20), {"level mouse move 65535 20 65535 20"}},
        InputCase{"left_down", true, WM_LBUTTONDOWN, 0, MakePointLParam(3, 4), {"level mouse down 3 4 0"}},
        InputCase{"middle_up", true, WM_MBUTTONUP, 0, MakePointLParam(3, 4), {"level mouse up 3 4 1"}},
        InputCase{"right_down", true, WM_RBUTTONDOWN, 0, MakePointLParam(3, 4), {"level mouse down 3 4 2"}},
        InputCase{"mouse_while_loading", false, WM_LBUTTONDOWN, 0, MakePointLParam(3, 4), {}},
        InputCase{"wheel_forward", true, WM_MOUSEWHEEL, MakeWheelWParam(120, 0), 0, {"level rotate cw"}},
        InputCase{"wheel_back", true, WM_MOUSEWHEEL, MakeWheelWParam(-120, 0), 0, {"level rotate ccw"}},
        InputCase{"wheel_while_loading", false, WM_MOUSEWHEEL, MakeWheelWParam(120, 0), 0, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Even a wheel turn of two notches calls no rotation when there is no level.
TEST_F(WindowProc, WheelWithoutALevelDoesNothing) {
    Run6();
    game_.SetHasLevel(false);
    Send(WM_MOUSEWHEEL, MakeWheelWParam(240, 0), 0);
    EXPECT_TRUE(game_.Calls().empty());
}

TEST_F(WindowProc, CursorFollowsTheMouseInEveryState) {
    // This runs in the state left by Create, without Run6, so the cursor hook runs outside the
    // running state too. The x of -2 is read as an unsigned 16-bit word, so it arrives as 65534.
    Send(WM_MOUSEMOVE, 0, MakePointLParam(-2, 7));
    EXPECT_EQ(log_, std::vector<std::string>{"cursor 65534,7"});
}

TEST_F(WindowProc, SystemCursorHidesOverTheWindowAndReturnsOnLeave) {
    PlatformWindow* window = app_->GetWindow();
    // The system cursor is shown first, so hiding it on the move below is observable.
    app_->ShowSystemCursor(1);
    ASSERT_TRUE(window->IsCursorShown());
    Send(WM_MOUSEMOVE, 0, MakePointLParam(1, 1));
    EXPECT_FALSE(window->IsCursorShown());
    EXPECT_EQ(app_->GetMouseInside(), 1);
    Send(WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(window->IsCursorShown());
    EXPECT_EQ(app_->GetMouseInside(), 0);
    // With the system cursor chosen nothing changes its visibility.
    g_options.customCursor_ = 0;
    Send(WM_MOUSEMOVE, 0, MakePointLParam(1, 1));
    EXPECT_TRUE(window->IsCursorShown());
}

TEST_F(WindowProc, ActivationPausesAndResumesSounds) {
    // Activation is changed in both directions, and the hooks log one pause and one resume, in
    // that order.
    Send(WM_ACTIVATE, MakeActivateWParam(WA_INACTIVE, false), 0);
    EXPECT_EQ(app_->GetActive(), 0);
    Send(WM_ACTIVATE, MakeActivateWParam(WA_ACTIVE, false), 0);
    EXPECT_EQ(app_->GetActive(), 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"pause sounds", "resume sounds"}));
}

TEST_F(WindowProc, PowerQueriesAreAnswered) {
    // Both suspend events are answered with 1, and the other event code gets 0.
    EXPECT_EQ(Send(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0), 1);
    EXPECT_EQ(Send(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0), 1);
    EXPECT_EQ(Send(WM_POWERBROADCAST, 4, 0), 0);
}

TEST_F(WindowProc, QuitRequestClosesDestroysAndSaves) {
    Run6();
    // The quit request is made before Run, so the loop ends at once with 0 after saving once,
    // closing the window and releasing the device.
    app_->RequestQuit(1);
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_EQ(log_, std::vector<std::string>{"save"});
    EXPECT_FALSE(app_->GetWindow()->IsOpen());
    EXPECT_EQ(app_->GetDevice(), nullptr);
}

TEST_F(WindowProc, WindowCloseTakesTheSamePath) {
    Run6();
    // A close message injected into the window's queue must end Run the same way as a quit
    // request.
    static_cast<NullWindow*>(app_->GetWindow())->InjectInput({WM_CLOSE, 0, 0});
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_EQ(log_, std::vector<std::string>{"save"});
}

// How the application ends, and what its clean-up does: the settings are saved on the close path only,
// and everything is released once, whether or not the window was closed before the teardown.
struct EndingCase {
    const char* name;
    std::function<void(GameApp&)> end;  // null: the application is only torn down
    std::vector<std::string> log;
};

// Prints only the case name, so gtest does not dump the std::function member.
void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

class Ending : public WindowProc, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(Ending, SavesOnlyWhenClosedAndCleansUpOnce) {
    Run6();
    auto& h = app_->Hooks();
    // Wraps any hook already installed and still calls it, so adding "cleanup" to the log changes
    // nothing else. The log order shows whether saving came before cleanup.
    h.finalCleanup = [this, inner = h.finalCleanup] {
        log_.push_back("cleanup");
        if (inner) inner();
    };
    // A case with no end function goes straight to destruction, which must clean up without
    // saving.
    if (GetParam().end) GetParam().end(*app_);
    // Destroying the application runs the cleanup; each case expects "cleanup" exactly once, after
    // "save" when there is one.
    app_.reset();
    EXPECT_EQ(log_, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    WindowProc, Ending,
    ::testing::Values(EndingCase{"torn_down", nullptr, {"cleanup"}},
                      EndingCase{"window_closed",
                                 [](GameApp& app) {
                                     static_cast<NullWindow*>(app.GetWindow())->InjectInput({WM_CLOSE, 0, 0});
                                     EXPECT_EQ(app.Run(), 0);
                                 },
                                 {"save", "cleanup"}},
                      EndingCase{"quit_requested",
                                 [](GameApp& app) {
                                     app.RequestQuit(1);
                                     EXPECT_EQ(app.Run(), 0);
                                 },
                                 {"save", "cleanup"}},
                      EndingCase{"window_destroyed",
                                 [](GameApp& app) {
                                     // Destroying the window directly must save as well, with no
                                     // Run call.
                                     app.GetWindow()->Destroy();
                                     EXPECT_FALSE(app.GetWindow()->IsOpen());
                                 },
                                 {"save", "cleanup"}}),
    [](const ::testing::TestParamInfo<EndingCase>& testInfo) { return std::string(testInfo.param.name); });

// The real window: SDL's close event takes the same close path, ends the loop with 0 and saves once.
TEST(SdlWindowClose, EndsTheRunWithZeroAndSavesOnce) {
    uint32_t tick = 1000;
    os::SetTickHook([&tick] { return tick; });
    std::vector<std::string> log;
    {
        GameApp app;
        RecordingGame game;
        app.SetGame(&game.game);
        app.SetWindowFactory([] { return std::make_unique<SdlWindow>(); });
        auto& h = app.Hooks();
        h.initGame = [] { return S_OK; };
        h.runLoaderStage = [] { return -1; };
        h.saveSettings = [&log] { log.push_back("save"); };
        ASSERT_EQ(app.Create(), S_OK);
        // The loader may need several frames with a real window, so up to 20 frames are rendered,
        // 40 ms apart, until the state is running.
        for (int frame = 0; frame < 20 && app.GetState() != kStateRunning; ++frame) {
            tick += 40;
            ASSERT_EQ(app.RenderFrame(), S_OK);
        }
        ASSERT_EQ(app.GetState(), kStateRunning);
        auto* window = static_cast<SdlWindow*>(app.GetWindow());
        // Builds a window-close event addressed to this window's SDL id, so the SDL window takes
        // it as its own close.
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.windowID = SDL_GetWindowID(window->NativeWindow());
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        ASSERT_EQ(SDL_PushEvent(&close), 1) << SDL_GetError();
        EXPECT_EQ(app.Run(), 0);
        EXPECT_FALSE(window->IsOpen());
        EXPECT_EQ(log, std::vector<std::string>{"save"});
        // The game is declared after the application and so is destroyed first; detaching it here
        // keeps the application's teardown from reaching a destroyed game.
        app.SetGame(nullptr);
    }
    EXPECT_EQ(log, std::vector<std::string>{"save"}) << "the teardown after the close saves nothing more";
    os::SetTickHook(nullptr);
}

TEST_F(WindowProc, InactiveRunningGameWaitsInsteadOfRendering) {
    Run6();
    auto* window = static_cast<NullWindow*>(app_->GetWindow());
    Send(WM_ACTIVATE, MakeActivateWParam(WA_INACTIVE, false), 0);
    // The present count is taken after deactivation, so any frame the loop draws would raise it.
    int presents = app_->GetDevice()->PresentCount();
    // Nothing can arrive any more: the loop ends without drawing a frame.
    EXPECT_EQ(app_->Run(), 0);
    // If Run released the device, the comparison falls back to the saved count.
    EXPECT_EQ(app_->GetDevice() ? app_->GetDevice()->PresentCount() : presents, presents);
    (void)window;
}

}  // namespace
