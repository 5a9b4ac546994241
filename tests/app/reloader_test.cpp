/*
 * Tests the reload sequence that RunReloaderStage performs one stage per call, using a fake host.
 * The host's clock only moves when Sleep is called or a texture is loaded, and each loaded texture
 * is filed under the current value of the global g_reloadStage. The tests cover the stage count
 * and the counter's reset, how textures are spread over the stages, the wait up to a two-second
 * minimum, and the loading letters shown on the reload panel. The fixture resets g_reloadStage
 * before and after each test, because the stage counter is global.
 */
#include "app/reloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/gui_control_desc.h"
#include "gui/gui_label.h"
#include "gui/gui_panel.h"

namespace {

class RecordingReloaderHost : public ReloaderHost {
public:
    uint32_t GetTickCount() override { return now; }
    // Sleeping advances the fake clock by the same amount, so later elapsed-time checks see the
    // time as spent.
    void Sleep(uint32_t ms) override {
        sleeps.push_back(ms);
        now += ms;
    }
    GuiControl* FindReloadPanel() override { return panel; }
    const char* GetLoadingText() override { return text.c_str(); }
    void RestoreDeviceObjects() override { calls.push_back("devices"); }
    void RestoreScreenQuadAndClock() override { calls.push_back("quad+clock"); }
    int32_t GetTextureCount() override { return textureCount; }
    // Texture 3 reports as not preloaded, and the texture test expects it never to be loaded.
    bool IsTexturePreloaded(int32_t index) override { return index != 3; }
    void EnsureTextureLoaded(int32_t index) override {
        loadedByStage[static_cast<size_t>(g_reloadStage)].push_back(index);
        // Each load costs perTextureMs of fake time, which the sleep test uses to shorten the
        // wait.
        now += perTextureMs;
    }
    void SetupRenderStates() override { calls.push_back("renderstates"); }
    void InitPreloadPanels() override { calls.push_back("panels"); }
    void UseFirstStartMusicRamp() override { calls.push_back("music"); }

    uint32_t now = 7000;
    uint32_t perTextureMs = 0;
    int32_t textureCount = 10;
    GuiControl* panel = nullptr;
    std::string text = "reloads";
    std::vector<std::string> calls;
    // One list for each of the nine stages 0 to 8.
    std::vector<std::vector<int32_t>> loadedByStage = std::vector<std::vector<int32_t>>(9);
    std::vector<uint32_t> sleeps;
};

class ReloaderTest : public ::testing::Test {
protected:
    void SetUp() override { g_reloadStage = 0; }
    void TearDown() override { g_reloadStage = 0; }
    RecordingReloaderHost host;
};

TEST_F(ReloaderTest, NineCallsMakeOneReloadAndTheCounterStartsOver) {
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(RunReloaderStage(host), 0) << "stage " << i;
    // The ninth call ends the reload with E_FAIL and resets the counter to 0. The restore calls
    // must appear once each, in the order below.
    EXPECT_EQ(RunReloaderStage(host), E_FAIL);
    EXPECT_EQ(g_reloadStage, 0);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"devices", "quad+clock", "renderstates", "panels", "music"}));
    g_reloadStage = 42;
    EXPECT_EQ(RunReloaderStage(host), E_FAIL) << "an unknown stage ends the reload";
}

TEST_F(ReloaderTest, TexturesAreSplitInQuartersOverStagesTwoToFive) {
    while (RunReloaderStage(host) == 0) {
    }
    // Stage boundaries are floor(10*k/4) for k = 0 to 4, that is 0, 2, 5, 7 and 10, giving ranges
    // 0-1, 2-4, 5-6 and 7-9. Texture 3 is dropped from the second range.
    const std::vector<std::vector<int32_t>> expected = {{},        {}, {0, 1}, {2, 4}, {5, 6},
                                                        {7, 8, 9}, {}, {},     {}};
    EXPECT_EQ(host.loadedByStage, expected) << "texture 3 is not preloaded and stays unloaded";
}

TEST_F(ReloaderTest, StageSevenSleepsOnlyForWhatIsLeftOfTwoSeconds) {
    const struct {
        uint32_t perTextureMs;
        std::vector<uint32_t> sleeps;
    } cases[] = {{0, {2000}}, {30, {1730}}, {500, {}}};
    for (const auto& c : cases) {
        RecordingReloaderHost h;
        h.perTextureMs = c.perTextureMs;
        g_reloadStage = 0;
        while (RunReloaderStage(h) == 0) {
        }
        EXPECT_EQ(h.sleeps, c.sleeps) << c.perTextureMs << " ms a texture";
    }
}

TEST_F(ReloaderTest, SevenLettersLightOneMoreAtEachStage) {
    GuiControlDesc desc("LoadingPanel02");
    GuiPanel panel(&desc);
    for (int32_t i = 0; i < 21; ++i) {
        desc.Reset("LLabel");
        // The seven checked labels, at odd offsets from child 7, start visible. A count of 0 after
        // the first call therefore shows that the reloader hid them.
        desc.visible = i >= 7 && i % 2 == 0 ? 1 : 0;
        panel.AddChild(new GuiLabel(&desc));
    }
    host.panel = &panel;
    for (int32_t stage = 0; stage <= 8; ++stage) {
        RunReloaderStage(host);
        int32_t lit = 0;
        // Children 8, 10 and so on up to 20 are the letters; after the call for stage s, s of them
        // are lit, capped at 7.
        for (int32_t i = 0; i < 7; ++i) lit += panel.GetChild(7 + 2 * i + 1)->IsVisible();
        EXPECT_EQ(lit, stage < 7 ? stage : 7) << "call for stage " << stage;
    }
}

}  // namespace
