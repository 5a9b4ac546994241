/*
 * Tests how GameApp enumerates adapters, devices and modes from a configurable IDirect3D8. It
 * covers choosing a display from the stored options or a default, creating the device with
 * fallback, switching fullscreen, and picking vertex processing. Each test writes g_options and
 * restores it through an OptionsGuard. Machine builders start from the default configuration and
 * change its modes or caps. Started runs Create on a headless window and returns null on failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_app.h"
#include "game/options_record.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "platform/os.h"
#include "render/state_block_manager.h"

namespace {

// The fields follow D3DDISPLAYMODE order: width, height, refresh rate, format.
D3DDISPLAYMODE Mode(UINT w, UINT h, D3DFORMAT f, UINT hz = 60) {
    return {w, h, hz, f};
}

// Restores the options record after each test.
class OptionsGuard {
public:
    OptionsGuard() : saved_(g_options) {}
    ~OptionsGuard() { g_options = saved_; }

private:
    OptionsRecord saved_;
};

// width is the application's width after ChooseDisplay.
struct ChoiceCase {
    const char* name;
    GfxAdapterConfig config;
    DisplayChoice stored;  // the options record's choice
    DisplayChoice expected;
    int width;
};

// The desktop and two of the three modes are R5G6B5. For this machine the expected choice is mode
// 1, a 16-bit 800x600 mode.
GfxAdapterConfig Sixteen() {
    GfxAdapterConfig c = GfxAdapterConfig::Default();
    c.desktop = Mode(1024, 768, D3DFMT_R5G6B5);
    c.modes = {Mode(1024, 768, D3DFMT_R5G6B5), Mode(800, 600, D3DFMT_R5G6B5),
               Mode(800, 600, D3DFMT_X8R8G8B8)};
    return c;
}

// Only X8R8G8B8 modes remain, and the desktop stays the default one. The expected choice is mode
// 0, the 800x600 one.
GfxAdapterConfig DesktopOnly() {
    GfxAdapterConfig c = GfxAdapterConfig::Default();
    c.modes = {Mode(800, 600, D3DFMT_X8R8G8B8), Mode(1024, 768, D3DFMT_X8R8G8B8)};
    return c;
}

// Clears the windowed-rendering cap on every device, so a stored windowed choice comes out
// fullscreen.
GfxAdapterConfig NoWindowed() {
    GfxAdapterConfig c = GfxAdapterConfig::Default();
    for (auto& d : c.devices) d.caps.Caps2 &= ~D3DCAPS2_CANRENDERWINDOWED;
    return c;
}

// With no 800x600 mode, the choice falls to mode 0, which is expected to be 1024x768 and gives a
// width of 1024.
GfxAdapterConfig No800x600() {
    GfxAdapterConfig c = GfxAdapterConfig::Default();
    c.modes = {Mode(1280, 1024, D3DFMT_X8R8G8B8), Mode(1024, 768, D3DFMT_X8R8G8B8)};
    return c;
}

class DisplayChoiceTest : public ::testing::TestWithParam<ChoiceCase> {
protected:
    OptionsGuard guard_;
};

// In these cases a stored choice is kept when its adapter exists and its mode is 800x600. For
// example, stored mode 3, a 1024x768 mode, falls back to adapter 0, device 0, mode 0, fullscreen.
TEST_P(DisplayChoiceTest, ChoosesTheStoredOrTheDefaultMode) {
    const ChoiceCase& c = GetParam();
    g_options.adapter_ = c.stored.adapter;
    g_options.device_ = c.stored.device;
    g_options.mode_ = c.stored.mode;
    g_options.fullscreen_ = c.stored.fullscreen;
    GameApp app;
    GfxAdapterConfig config = c.config;
    app.SetDirect3DFactory([config] { return new IDirect3D8(config); });
    ASSERT_EQ(app.CreateDirect3D(), S_OK);
    ASSERT_EQ(app.EnumerateDevices(), S_OK);
    // ChooseDisplay reads the g_options values set above. CreateDirect3D and EnumerateDevices run
    // first so the mode lists exist.
    app.ChooseDisplay();
    int fullscreen, adapter, device, mode;
    app.GetDisplayChoice(&fullscreen, &adapter, &device, &mode);
    EXPECT_EQ(adapter, c.expected.adapter);
    EXPECT_EQ(device, c.expected.device);
    EXPECT_EQ(mode, c.expected.mode);
    EXPECT_EQ(fullscreen, c.expected.fullscreen);
    EXPECT_EQ(app.GetWidth(), c.width);
}

// Default machine, HAL modes after sorting: 800x600 A8R8G8B8, X8R8G8B8, R5G6B5, 1024x768 X8R8G8B8, R5G6B5.
INSTANTIATE_TEST_SUITE_P(
    App, DisplayChoiceTest,
    ::testing::Values(
        ChoiceCase{"fresh_options_take_the_default",
                   GfxAdapterConfig::Default(),
                   {-1, -1, -1, -1},
                   {0, 0, 0, 1},
                   800},
        ChoiceCase{
            "stored_windowed_choice_kept", GfxAdapterConfig::Default(), {0, 1, 2, 0}, {0, 1, 2, 0}, 800},
        ChoiceCase{
            "stored_adapter_out_of_range", GfxAdapterConfig::Default(), {1, 0, 1, 0}, {0, 0, 0, 1}, 800},
        ChoiceCase{"stored_mode_not_800x600", GfxAdapterConfig::Default(), {0, 0, 3, 1}, {0, 0, 0, 1}, 800},
        ChoiceCase{"sixteen_bit_second_pass", Sixteen(), {-1, -1, -1, -1}, {0, 0, 1, 1}, 800},
        ChoiceCase{"desktop_format_third_pass", DesktopOnly(), {-1, -1, -1, -1}, {0, 0, 0, 1}, 800},
        ChoiceCase{"windowed_without_windowed_rendering", NoWindowed(), {0, 0, 1, 0}, {0, 0, 1, 1}, 800},
        ChoiceCase{"no_800x600_takes_the_first_mode", No800x600(), {-1, -1, -1, -1}, {0, 0, 0, 1}, 1024}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A started application on a headless window with the given machine.
std::unique_ptr<GameApp> Started(GfxAdapterConfig config, int fullscreenOption = -1) {
    // The option is written before Create, so -1 leaves the fullscreen choice to the default.
    g_options.fullscreen_ = fullscreenOption;
    auto app = std::make_unique<GameApp>();
    app->SetDirect3DFactory([config] { return new IDirect3D8(config); });
    app->SetWindowFactory([] { return std::make_unique<NullWindow>(); });
    app->Hooks().initGame = [] { return S_OK; };
    app->Hooks().runLoaderStage = [] { return -1; };
    // Any failing Create yields null, which callers assert on.
    if (FAILED(app->Create())) return nullptr;
    return app;
}

TEST(DeviceCreation, FallsBackToTheReferenceDevice) {
    OptionsGuard guard;
    GfxAdapterConfig config = GfxAdapterConfig::Default();
    // Only the HAL device fails to create, so Create goes on to REF.
    config.devices[0].failCreate = true;
    auto app = Started(config);
    ASSERT_NE(app, nullptr);
    int fullscreen, adapter, device, mode;
    app->GetDisplayChoice(&fullscreen, &adapter, &device, &mode);
    EXPECT_EQ(device, 1);  // the REF device
    EXPECT_EQ(mode, 0);    // its mode of the same size and format
    EXPECT_EQ(app->GetBackBufferDesc().Width, 800u);
    EXPECT_TRUE(app->CheckDeviceFormat(D3DFMT_A8R8G8B8, D3DRTYPE_TEXTURE, 0));
    EXPECT_TRUE(static_cast<NullWindow*>(app->GetWindow())->IsFullscreen());
    EXPECT_EQ(app->GetStateBlocks().Count(), 4);  // the four sprite configurations
}

TEST(DeviceCreation, EveryDeviceFailingEndsTheStart) {
    OptionsGuard guard;
    GfxAdapterConfig config = GfxAdapterConfig::Default();
    // Both HAL and REF fail, so Create fails and Started returns null.
    for (auto& d : config.devices) d.failCreate = true;
    EXPECT_EQ(Started(config), nullptr);
}

// flag is the argument to SetFullscreen. resets means device objects are invalidated once and the
// state goes to reloading.
struct SwitchCase {
    const char* name;
    bool windowedRendering;
    int startFullscreen;  // the stored choice
    int flag;
    bool resets;
    int fullscreenAfter;
};

class FullscreenSwitch : public ::testing::TestWithParam<SwitchCase> {
protected:
    OptionsGuard guard_;
};

// Passing the current value changes nothing. Asking for windowed on a device without windowed
// rendering keeps fullscreen and skips the reset.
TEST_P(FullscreenSwitch, ResetsOnlyOnARealChange) {
    const SwitchCase& c = GetParam();
    GfxAdapterConfig config = c.windowedRendering ? GfxAdapterConfig::Default() : NoWindowed();
    g_options.adapter_ = 0;
    g_options.device_ = 0;
    // Device 0, mode 1 is an 800x600 mode on the default machine.
    g_options.mode_ = 1;
    auto app = Started(config, c.startFullscreen);
    ASSERT_NE(app, nullptr);
    ASSERT_EQ(app->RenderFrame(), S_OK);  // the loader finishes: running
    ASSERT_EQ(app->GetState(), kStateRunning);
    int invalidated = 0;
    app->Hooks().invalidateDeviceObjects = [&] {
        ++invalidated;
        return S_OK;
    };
    EXPECT_EQ(app->SetFullscreen(c.flag), S_OK);
    int fullscreen;
    app->GetDisplayChoice(&fullscreen, nullptr, nullptr, nullptr);
    EXPECT_EQ(fullscreen, c.fullscreenAfter);
    EXPECT_EQ(invalidated, c.resets ? 1 : 0);
    EXPECT_EQ(app->GetState(), c.resets ? kStateReloading : kStateRunning);
    // Windowed in the present parameters is always the inverse of the fullscreen choice.
    EXPECT_EQ(app->GetPresentParameters().Windowed, c.fullscreenAfter ? 0 : 1);
    EXPECT_EQ(static_cast<NullWindow*>(app->GetWindow())->IsFullscreen(), c.fullscreenAfter != 0);
}

INSTANTIATE_TEST_SUITE_P(App, FullscreenSwitch,
                         ::testing::Values(SwitchCase{"fullscreen_unchanged", true, 1, 1, false, 1},
                                           SwitchCase{"windowed_unchanged", true, 0, 0, false, 0},
                                           SwitchCase{"to_windowed", true, 1, 0, true, 0},
                                           SwitchCase{"to_fullscreen", true, 0, 1, true, 1},
                                           SwitchCase{"to_windowed_without_windowed_rendering", false, 1, 0,
                                                      false, 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Five HAL modes survive enumeration, in the order listed below, and HAL and REF are named as
// shown.
TEST(DisplayEnumeration, MergesRefreshRatesAndDropsSmallModes) {
    GameApp app;
    app.SetDirect3DFactory([] { return new IDirect3D8(GfxAdapterConfig::Default()); });
    ASSERT_EQ(app.CreateDirect3D(), S_OK);
    ASSERT_EQ(app.EnumerateDevices(), S_OK);
    ASSERT_EQ(app.GetAdapters().size(), 1u);
    const AdapterInfo* adapter = app.GetAdapters()[0];
    ASSERT_EQ(adapter->devices.size(), 2u);
    EXPECT_EQ(adapter->devices[0]->name, "HAL Device");
    EXPECT_EQ(adapter->devices[1]->name, "REF Device");
    const auto& modes = adapter->devices[0]->modes;
    ASSERT_EQ(modes.size(), 5u);
    const struct {
        UINT w, h;
        D3DFORMAT f;
    } expected[] = {{800, 600, D3DFMT_A8R8G8B8},
                    {800, 600, D3DFMT_X8R8G8B8},
                    {800, 600, D3DFMT_R5G6B5},
                    {1024, 768, D3DFMT_X8R8G8B8},
                    {1024, 768, D3DFMT_R5G6B5}};
    for (size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(modes[i]->width, expected[i].w) << i;
        EXPECT_EQ(modes[i]->height, expected[i].h) << i;
        EXPECT_EQ(modes[i]->format, expected[i].f) << i;
        // Under the default caps no HAL mode carries the pure-device flag, and each uses a D32
        // depth buffer.
        EXPECT_EQ(modes[i]->behaviorFlags & D3DCREATE_PUREDEVICE, 0u) << i;
        EXPECT_EQ(modes[i]->depthStencilFormat, D3DFMT_D32) << i;
    }
    EXPECT_EQ(adapter->devices[0]->canRenderWindowed, 1);
    EXPECT_TRUE(app.CanRenderWindowed(0, 1));
    // A device index or adapter index out of range answers false.
    EXPECT_FALSE(app.CanRenderWindowed(0, 2));
    EXPECT_FALSE(app.CanRenderWindowed(-1, 0));
}

// A device's vertex processing: the strongest kind its caps allow and the application confirms, else the
// next weaker one, down to software.
struct ProcessingCase {
    const char* name;
    DWORD devCaps;    // the HAL device's
    DWORD confirmed;  // the kinds ConfirmDevice accepts
    DWORD expected;   // the behaviour of every HAL mode
};

// ConfirmDevice accepts a behaviour only when all its bits lie inside confirmed_. For example,
// with mixed and software confirmed, pure or hardware bits remain after masking and are refused.
class ConfirmingApp : public GameApp {
public:
    explicit ConfirmingApp(DWORD confirmed) : confirmed_(confirmed) {}
    bool ConfirmDevice(const D3DCAPS8&, DWORD behavior, D3DFORMAT) override {
        return (behavior & ~confirmed_) == 0;
    }

private:
    DWORD confirmed_;
};

class VertexProcessingChoice : public ::testing::TestWithParam<ProcessingCase> {};

TEST_P(VertexProcessingChoice, TakesTheStrongestConfirmedKind) {
    const ProcessingCase& c = GetParam();
    GfxAdapterConfig config = GfxAdapterConfig::Default();
    config.devices[0].caps.DevCaps = c.devCaps;
    ConfirmingApp app(c.confirmed);
    app.SetDirect3DFactory([config] { return new IDirect3D8(config); });
    ASSERT_EQ(app.CreateDirect3D(), S_OK);
    ASSERT_EQ(app.EnumerateDevices(), S_OK);
    const DeviceInfo* hal = app.GetAdapters()[0]->devices[0];
    ASSERT_EQ(hal->deviceType, D3DDEVTYPE_HAL);
    ASSERT_FALSE(hal->modes.empty());
    // All HAL modes are expected to share the one behaviour chosen for the device.
    for (const ModeInfo* mode : hal->modes) EXPECT_EQ(mode->behaviorFlags, c.expected);
}

constexpr DWORD kHardwareTnl = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
constexpr DWORD kPure = D3DCREATE_PUREDEVICE;
constexpr DWORD kHardware = D3DCREATE_HARDWARE_VERTEXPROCESSING;
constexpr DWORD kMixed = D3DCREATE_MIXED_VERTEXPROCESSING;
constexpr DWORD kSoftware = D3DCREATE_SOFTWARE_VERTEXPROCESSING;

// Pure needs both the pure caps and confirmation of pure along with hardware. Refusing pure still
// gives hardware. Without transform-and-light caps the result is software, whatever is confirmed.
INSTANTIATE_TEST_SUITE_P(
    App, VertexProcessingChoice,
    ::testing::Values(ProcessingCase{"pure_device", kHardwareTnl | D3DDEVCAPS_PUREDEVICE,
                                     kPure | kHardware | kMixed | kSoftware, kPure | kHardware},
                      ProcessingCase{"pure_caps_but_refused", kHardwareTnl | D3DDEVCAPS_PUREDEVICE,
                                     kHardware | kMixed | kSoftware, kHardware},
                      ProcessingCase{"hardware_without_pure_caps", kHardwareTnl,
                                     kPure | kHardware | kMixed | kSoftware, kHardware},
                      ProcessingCase{"mixed", kHardwareTnl, kMixed | kSoftware, kMixed},
                      ProcessingCase{"software_when_hardware_refused", kHardwareTnl, kSoftware, kSoftware},
                      ProcessingCase{"software_without_hardware_caps", 0,
                                     kPure | kHardware | kMixed | kSoftware, kSoftware}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DisplayEnumeration, NoUsableModeEndsTheStart) {
    std::string shown;
    os::SetMessageBoxHandler([&](const std::string&, const std::string& text) { shown = text; });
    GameApp app;
    GfxAdapterConfig config = GfxAdapterConfig::Default();
    // Neither mode, one 640x480 and one R3G3B2, survives enumeration. Create therefore fails with
    // a message box before any window exists.
    config.modes = {Mode(640, 480, D3DFMT_X8R8G8B8), Mode(800, 600, D3DFMT_R3G3B2)};
    app.SetDirect3DFactory([config] { return new IDirect3D8(config); });
    app.SetWindowFactory([] { return std::make_unique<NullWindow>(); });
    EXPECT_EQ(app.Create(), E_FAIL);
    EXPECT_EQ(shown, "Can't enumerate any device...");
    EXPECT_EQ(app.GetWindow(), nullptr);
    // The handler captures a local by reference, so it is cleared before that local goes away.
    os::SetMessageBoxHandler(nullptr);
}

}  // namespace
