/*
 * Drives a started GameApp frame by frame on a headless window and checks its state changes,
 * device-loss handling, pause accounting and cursor drawing. The fixture replaces the clock with
 * tick_ and points every application hook at a lambda that appends a string to log_. Tests then
 * count those strings with Count, and count the game's own calls through RecordingGame.
 * RunToState6 must come before any test that needs the running state, because SetUp leaves the
 * application loading. The cursor cases are parameterised: each changes one condition from a case
 * that draws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_app.h"
#include "game/options_record.h"
#include "recording_game.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "platform/os.h"

namespace {

// A started application on a headless window, with a fake clock and a game whose level records its calls.
class AppFixture : public ::testing::Test {
protected:
    // The tick hook returns tick_, so application time moves only when a test adds to it.
    // g_options is copied first because the cursor cases change it, and TearDown puts it back.
    // Create must succeed and leave the application loading. The log is then cleared so that calls
    // made during creation are not counted.
    void SetUp() override {
        os::SetTickHook([this] { return tick_; });
        saved_ = std::make_unique<OptionsRecord>(g_options);
        app_ = std::make_unique<GameApp>();
        app_->SetGame(&game_.game);
        game_.SetHasLevel(true);
        app_->SetWindowFactory([] { return std::make_unique<NullWindow>(); });
        auto& h = app_->Hooks();
        h.initGame = [] { return S_OK; };
        // Opens and closes a scene on the device and returns EndScene's result, so each logged
        // "draw" is a real scene on the device.
        h.flushQuads = [this](IDirect3DDevice8* device) {
            log_.push_back("draw");
            device->BeginScene();
            return device->EndScene();
        };
        h.invalidateDeviceObjects = [this] {
            log_.push_back("invalidate");
            // Adds 5000 to the clock during invalidation. The reset test uses this to show that
            // reset time is left out of GetTime.
            tick_ += 5000;  // a slow reset
            return S_OK;
        };
        h.restoreDeviceObjects = [this] {
            log_.push_back("restore");
            return S_OK;
        };
        // The loader and reloader stages return these fixture fields. A test sets one to -1 to end
        // its stage; RunToState6 does this and then expects the running state after one frame.
        h.runLoaderStage = [this] { return loaderResult_; };
        h.runReloaderStage = [this] { return reloaderResult_; };
        h.limitLoaderStage = [this](int stage) { log_.push_back("limit " + std::to_string(stage)); };
        h.saveSettings = [this] { log_.push_back("save"); };
        h.setCursorPosition = [this](int x, int y) {
            log_.push_back("cursor " + std::to_string(x) + "," + std::to_string(y));
        };
        h.renderCursor = [this](uint32_t, IDirect3DDevice8*) { log_.push_back("cursor drawn"); };
        h.pauseSounds = [this] { log_.push_back("pause sounds"); };
        h.resumeSounds = [this] { log_.push_back("resume sounds"); };
        ASSERT_EQ(app_->Create(), S_OK);
        ASSERT_EQ(app_->GetState(), kStateLoading);
        log_.clear();
    }
    // The application is destroyed before the options are restored and while the fake tick hook is
    // still installed.
    void TearDown() override {
        app_.reset();
        g_options = *saved_;
        os::SetTickHook(nullptr);
    }
    IDirect3DDevice8* Device() { return app_->GetDevice(); }
    NullWindow* Window() { return static_cast<NullWindow*>(app_->GetWindow()); }
    // One 40 ms frame with the loader returning -1 must reach the running state. Both call logs
    // are then cleared, so a test counts only the frames it renders itself.
    void RunToState6() {
        loaderResult_ = -1;
        tick_ += 40;
        ASSERT_EQ(app_->RenderFrame(), S_OK);
        ASSERT_EQ(app_->GetState(), kStateRunning);
        log_.clear();
        game_.Calls().clear();
    }
    int Count(const std::string& entry) const {
        int n = 0;
        // Counts exact matches only, so "cursor drawn" is not counted as "cursor 5,5".
        for (const auto& e : log_) n += e == entry;
        return n;
    }

    uint32_t tick_ = 1000;
    int loaderResult_ = 0;
    int reloaderResult_ = 0;
    RecordingGame game_;
    std::vector<std::string> log_;
    std::unique_ptr<OptionsRecord> saved_;
    std::unique_ptr<GameApp> app_;
};

// With the loader still returning 0, the frame stays loading but draws once. After the switch to
// running, a 100 ms frame would be 100 / 40 = 2.5 frames, but the scale is held at 1.5.
TEST_F(AppFixture, LoadingStepsUntilTheLoaderFinishes) {
    tick_ += 40;
    EXPECT_EQ(app_->RenderFrame(), S_OK);
    EXPECT_EQ(app_->GetState(), kStateLoading);
    EXPECT_EQ(Count("draw"), 1);
    RunToState6();
    tick_ += 100;
    EXPECT_EQ(app_->RenderFrame(), S_OK);
    EXPECT_FLOAT_EQ(app_->GetFrameScale(), 1.5f);  // 100 ms is capped at one and a half frames
    EXPECT_EQ(game_.Count("level update"), 1);
    EXPECT_EQ(game_.Count("level render"), 1);
}

TEST_F(AppFixture, LostDevicePausesTheGameAndDrawsNothing) {
    RunToState6();
    int presents = Device()->PresentCount();
    // Across three lost frames the game is paused only once, nothing updates, draws or presents,
    // and the application's own pause count stays at zero.
    Device()->ForceDeviceLost();
    for (int i = 0; i < 3; ++i) {
        tick_ += 40;
        EXPECT_EQ(app_->RenderFrame(), S_OK);
        EXPECT_EQ(app_->IsDeviceLost(), 1);
    }
    EXPECT_EQ(game_.PauseDepth(), 1);  // pushed once, while the depth was 0
    EXPECT_EQ(game_.Count("level update"), 0);
    EXPECT_EQ(Count("draw"), 0);
    EXPECT_EQ(Device()->PresentCount(), presents);
    EXPECT_EQ(app_->GetPauseCount(), 0);  // the application clock runs on
}

// Two 40 ms frames pass and the invalidate hook adds 5000 ms in between. GetTime still advances by
// exactly 80, so the reset time is left out.
TEST_F(AppFixture, DeviceNotResetReloadsAndLeavesOutTheResetTime) {
    RunToState6();
    tick_ += 40;
    ASSERT_EQ(app_->RenderFrame(), S_OK);
    uint32_t before = app_->GetTime();
    log_.clear();
    // Entering the running state gives one game pause back, which brings this depth to 0 at the
    // end.
    game_.SetPauseDepth(1);  // as a lost device leaves it
    Device()->ForceDeviceNotReset();
    tick_ += 40;
    ASSERT_EQ(app_->RenderFrame(), S_OK);
    EXPECT_EQ(app_->IsDeviceLost(), 1);
    EXPECT_EQ(Count("invalidate"), 1);
    EXPECT_EQ(Count("restore"), 1);
    EXPECT_EQ(Count("draw"), 0);
    EXPECT_EQ(app_->GetState(), kStateReloading);
    EXPECT_EQ(app_->GetNextState(), kStateRunning);
    EXPECT_EQ(app_->GetPauseCount(), 0);

    reloaderResult_ = -1;
    tick_ += 40;
    ASSERT_EQ(app_->RenderFrame(), S_OK);
    EXPECT_EQ(app_->IsDeviceLost(), 0);
    EXPECT_EQ(app_->GetState(), kStateRunning);
    EXPECT_EQ(game_.PauseDepth(), 0);
    EXPECT_EQ(Count("draw"), 1);
    // The 5 s spent in the reset are not part of the application clock.
    EXPECT_EQ(app_->GetTime() - before, 80u);
}

// A reset while loading limits the loader to stage 6 instead of entering the reloading state. The
// next state is still running.
TEST_F(AppFixture, ResetDuringLoadingRestartsTheLoaderAtStageSix) {
    Device()->ForceDeviceNotReset();
    tick_ += 40;
    ASSERT_EQ(app_->RenderFrame(), S_OK);
    EXPECT_EQ(Count("limit 6"), 1);
    EXPECT_EQ(app_->GetState(), kStateLoading);
    EXPECT_EQ(app_->GetNextState(), kStateRunning);
}

// The application is paused from the first Pause until the Resume that matches it, which is 300 ms
// of ticks. Clock 1000 + 300 + 40 = 1340, so GetTime must equal 1340 - 300 = 1040.
TEST_F(AppFixture, PauseAndResumeNest) {
    app_->Pause();
    tick_ += 100;
    app_->Pause();
    tick_ += 100;
    app_->Resume();
    EXPECT_EQ(app_->GetPauseCount(), 1);
    tick_ += 100;
    app_->Resume();
    app_->Resume();  // at 0 nothing happens
    EXPECT_EQ(app_->GetPauseCount(), 0);
    tick_ += 40;
    uint32_t expected = tick_ - 300;
    ASSERT_EQ(app_->RenderFrame(), S_OK);
    EXPECT_EQ(app_->GetTime(), expected);
}

// One cursor scenario. drawn is how many times "cursor drawn" is expected to be logged in a single
// frame.
struct CursorCase {
    const char* name;
    bool running;
    int customCursor;
    bool mouseInside;
    bool idleScreen;
    int drawn;
};

class CursorDrawing : public AppFixture, public ::testing::WithParamInterface<CursorCase> {};

// Each case other than "running" changes exactly one condition from that case, and that change
// alone stops the draw.
TEST_P(CursorDrawing, OnlyWhenEveryConditionHolds) {
    const CursorCase& c = GetParam();
    if (c.running) RunToState6();
    g_options.customCursor_ = c.customCursor;
    if (c.idleScreen) game_.OpenIdleScreen();
    // A mouse move to (5, 5) puts the mouse inside the window.
    if (c.mouseInside) app_->MsgProc(nullptr, WM_MOUSEMOVE, 0, MakePointLParam(5, 5));
    log_.clear();
    tick_ += 40;
    ASSERT_EQ(app_->RenderFrame(), S_OK);
    EXPECT_EQ(Count("cursor drawn"), c.drawn);
}

// The name field becomes the test name, so each field must be a valid gtest name.
INSTANTIATE_TEST_SUITE_P(App, CursorDrawing,
                         ::testing::Values(CursorCase{"running", true, 1, true, false, 1},
                                           CursorCase{"loading", false, 1, true, false, 0},
                                           CursorCase{"system_cursor", true, 0, true, false, 0},
                                           CursorCase{"mouse_outside", true, 1, false, false, 0},
                                           CursorCase{"idle_loading_screen", true, 1, true, true, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
