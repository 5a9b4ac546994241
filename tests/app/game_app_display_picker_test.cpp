/*
 * Tests the display picker on a running GameApp. It resolves a device number counted across
 * adapters plus a mode index, changes the display, selects a mode fullscreen, and fills select
 * lists with device and mode text. The fixture creates the application on a headless window with
 * the default machine, a game hook that succeeds and a loader stage that returns -1. One rendered
 * frame then brings it to the running state. A separate check drives StepState from a hooked tick
 * counter to test the whole-run and recent frame rates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "game/options_record.h"
#include "recording_game.h"
#include "gui/gui_control_desc.h"
#include "gui/gui_select_list.h"
#include "platform/gfx/direct3d8.h"
#include "platform/os.h"

namespace {

// Copies the global options record on construction and writes it back on destruction, so options
// written during setup do not reach other tests.
class PickerOptionsGuard {
public:
    PickerOptionsGuard() : saved_(g_options) {}
    ~PickerOptionsGuard() { g_options = saved_; }

private:
    OptionsRecord saved_;
};

// A started, running application on a headless window with the default machine (a HAL and a REF device).
class DisplayPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stored fullscreen value of -1 leaves Create to make its default choice rather than a
        // stored one.
        g_options.fullscreen_ = -1;
        app_ = std::make_unique<GameApp>();
        app_->SetDirect3DFactory([] { return new IDirect3D8(GfxAdapterConfig::Default()); });
        app_->SetWindowFactory([] { return std::make_unique<NullWindow>(); });
        app_->SetGame(&game_.game);
        app_->Hooks().initGame = [] { return S_OK; };
        app_->Hooks().runLoaderStage = [] { return -1; };
        ASSERT_EQ(app_->Create(), S_OK);
        // One frame lets the loader stage finish, which moves the state to running.
        ASSERT_EQ(app_->RenderFrame(), S_OK);
        ASSERT_EQ(app_->GetState(), kStateRunning);
    }

    // Both indices must name an existing adapter and device, since they index the vectors
    // directly.
    int ModeCount(int adapter, int device) const {
        return static_cast<int>(app_->GetAdapters()[adapter]->devices[device]->modes.size());
    }

    // Declared first so it is destroyed last, restoring the options only after the application and
    // the game are gone.
    PickerOptionsGuard guard_;
    RecordingGame game_;
    std::unique_ptr<GameApp> app_;
};

TEST_F(DisplayPickerTest, ResolvesADeviceNumberedAcrossAdaptersAndAModeOfIt) {
    ASSERT_EQ(app_->GetAdapters().size(), 1u);
    ASSERT_EQ(app_->GetAdapters()[0]->devices.size(), 2u);
    // Devices are numbered across all adapters. With one adapter of two devices, 0 is HAL and 1 is
    // REF, while 2 and -1 are out of range. A mode equal to REF's mode count is one past the end
    // and fails.
    const int refModes = ModeCount(0, 1);
    const struct {
        int flat, mode;
        HRESULT result;
        int device;
    } cases[] = {
        {0, 0, S_OK, 0},     {1, 0, S_OK, 1},    {1, refModes - 1, S_OK, 1}, {1, refModes, E_FAIL, -1},
        {0, -1, E_FAIL, -1}, {2, 0, E_FAIL, -1}, {-1, 0, E_FAIL, -1},
    };
    for (const auto& c : cases) {
        int adapter = -1, device = -1, mode = -1;
        EXPECT_EQ(app_->ResolveDisplayChoice(&adapter, &device, &mode, c.flat, c.mode), c.result)
            << c.flat << "/" << c.mode;
        // A failed resolve leaves device at -1.
        EXPECT_EQ(device, c.device) << c.flat << "/" << c.mode;
        if (c.result == S_OK) {
            EXPECT_EQ(adapter, 0);
            EXPECT_EQ(mode, c.mode);
        }
    }
}

TEST_F(DisplayPickerTest, ChangesTheDisplayOnlyToADifferentUsableChoiceButReloadsEitherWay) {
    int fullscreen, adapter, device, mode;
    app_->GetDisplayChoice(&fullscreen, &adapter, &device, &mode);
    const struct {
        const char* name;
        DisplayChoice choice;
        bool changes;
    } cases[] = {
        {"same_choice", {adapter, device, mode, fullscreen}, false},
        {"mode_out_of_range", {0, 0, ModeCount(0, 0), 1}, false},
        {"adapter_out_of_range", {1, 0, 0, 1}, false},
        {"other_device", {0, 1, 0, 1}, true},
    };
    int invalidated = 0;  // outlives every application of the loop
    for (const auto& c : cases) {
        // Each case starts from a fresh application by rerunning SetUp, because every change
        // leaves the state reloading.
        app_.reset();
        SetUp();
        invalidated = 0;
        app_->Hooks().invalidateDeviceObjects = [&] {
            ++invalidated;
            return S_OK;
        };
        EXPECT_EQ(app_->ChangeDisplayMode(c.choice), S_OK) << c.name;
        // Whether or not the device changes, the state ends in reloading and the pause count
        // returns to 0. Only a real change invalidates device objects once and pushes one game
        // pause.
        EXPECT_EQ(invalidated, c.changes ? 1 : 0) << c.name;
        EXPECT_EQ(game_.PauseDepth(), c.changes ? 1 : 0) << c.name;
        EXPECT_EQ(app_->GetPauseCount(), 0) << c.name << ": the clock runs again";
        EXPECT_EQ(app_->GetState(), kStateReloading) << c.name;
        EXPECT_NE(app_->GetDevice(), nullptr) << c.name;
        int nowDevice;
        app_->GetDisplayChoice(nullptr, nullptr, &nowDevice, nullptr);
        EXPECT_EQ(nowDevice, c.changes ? c.choice.device : device) << c.name;
        // The game object outlives each application, so its pause depth is cleared for the next
        // case.
        game_.SetPauseDepth(0);
    }
    app_.reset();  // its hook counts into `invalidated`
}

TEST_F(DisplayPickerTest, SelectingAPickedModeGoesFullscreenOnIt) {
    // Device 1 is REF. Selecting its mode 0 also sets fullscreen to 1, and device 3 does not
    // exist, so that selection fails.
    ASSERT_EQ(app_->SelectDisplayMode(1, 0), S_OK);
    int fullscreen, adapter, device, mode;
    app_->GetDisplayChoice(&fullscreen, &adapter, &device, &mode);
    EXPECT_EQ(fullscreen, 1);
    EXPECT_EQ(device, 1);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(app_->SelectDisplayMode(3, 0), E_FAIL);
}

TEST_F(DisplayPickerTest, ListsDevicesAndModesWithTheChosenOnesSelected) {
    GuiControlDesc desc;
    desc.Reset("PickerList");
    desc.width = 300;
    desc.height = 200;
    GuiSelectList list(&desc);
    // The stale line shows that FillDeviceList clears the list before filling it.
    list.AddItem("stale line");

    ASSERT_EQ(app_->FillDeviceList(&list), S_OK);
    ASSERT_EQ(list.GetItemCount(), 2);
    // Each entry is the device name, then " on ", then the adapter description.
    EXPECT_STREQ(list.GetItem(0), "HAL Device on Quindle software rasterizer");
    EXPECT_STREQ(list.GetItem(1), "REF Device on Quindle software rasterizer");
    EXPECT_EQ(list.GetSelection(), 0);

    int mode;
    app_->GetDisplayChoice(nullptr, nullptr, nullptr, &mode);
    const struct {
        int flat;
        int selection;
    } cases[] = {{0, mode}, {1, 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(app_->FillModeList(c.flat, &list), S_OK);
        const auto& modes = app_->GetAdapters()[0]->devices[c.flat]->modes;
        ASSERT_EQ(list.GetItemCount(), static_cast<int>(modes.size()));
        for (size_t i = 0; i < modes.size(); ++i) {
            const std::string expected = std::to_string(modes[i]->width) + " X " +
                                         std::to_string(modes[i]->height) + " [" +
                                         (modes[i]->format == D3DFMT_R5G6B5 ? "16" : "32") + "bits]";
            EXPECT_STREQ(list.GetItem(static_cast<int>(i)), expected.c_str());
        }
        EXPECT_EQ(list.GetSelection(), c.selection);
    }
}

// Frame rates over the whole run and over the last 41 frames, from steps in the running state.
TEST(FrameRates, AverageTheStepIntervals) {
    struct Case {
        const char* name;
        std::vector<uint32_t> intervals;  // between successive steps; the first step comes at once
        int steps;
        float fps;
        float recent;
    };
    // Five 100 ms intervals are followed by forty 10 ms ones. Over all 45 intervals the mean is
    // 900 / 45 = 20 ms, or 50 fps. The last 41 ticks span the final 40 intervals of 10 ms, or 100
    // fps.
    std::vector<uint32_t> longRun(5, 100);
    longRun.insert(longRun.end(), 40, 10);
    // two_intervals gives a mean of 25 ms, so 40 fps. The weeks case totals 2.4e9 ms, past 2^31,
    // but its mean of 6e8 ms must still come out exactly.
    const Case cases[] = {
        {"no_step", {}, 0, 1000.0f, 1000.0f},
        {"one_step", {}, 1, 1000.0f, 1000.0f},
        {"two_intervals", {20, 30}, 3, 40.0f, 40.0f},
        {"no_time_passes", {0, 0}, 3, 1000.0f, 1000.0f},
        {"history_keeps_41_ticks", longRun, 46, 50.0f, 100.0f},
        // A game left running for weeks: the total passes 2^31 ms.
        {"weeks_of_running", std::vector<uint32_t>(4, 600000000u), 5, 1000.0f / 6.0e8f, 1000.0f / 6.0e8f},
    };
    for (const Case& c : cases) {
        uint32_t tick = 5000;
        // The hook replaces the system tick so each step reads this clock. It is cleared at the
        // end of each case.
        os::SetTickHook([&tick] { return tick; });
        RecordingGame game;
        GameApp app;
        app.SetGame(&game.game);
        app.SetState(kStateRunning);
        for (int i = 0; i < c.steps; ++i) {
            if (i > 0) tick += c.intervals[static_cast<size_t>(i - 1)];
            // In the running state each step records its tick, and the first step adds no
            // interval.
            app.StepState(tick, nullptr);
        }
        EXPECT_FLOAT_EQ(app.GetFps(), c.fps) << c.name;
        EXPECT_FLOAT_EQ(app.GetRecentFps(), c.recent) << c.name;
        os::SetTickHook(nullptr);
    }
}

}  // namespace
