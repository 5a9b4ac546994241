/*
 * Tests RunLoaderStage, which advances the shared g_loadStage counter by one stage per call
 * through a LoaderHost, together with PreloadBatch and RewindLoaderAfterReset. RecordingLoaderHost
 * fakes the clock, which moves only through Sleep and LoadGameData, and records every host call,
 * sleep and texture load. MakeLetterPanel and CountLit let a test count the loading letters lit
 * after each call. The fixture resets g_loadStage in SetUp and TearDown, so each test starts from
 * stage 0.
 */
#include "loader/staged_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/gui_control_desc.h"
#include "gui/gui_label.h"
#include "gui/gui_panel.h"

namespace {

// A loading panel with n shadow letters and n unlit/lit pairs, built from real controls.
std::unique_ptr<GuiPanel> MakeLetterPanel(int32_t n) {
    // One description is reused: Reset renames it for each label and the text is set again, giving
    // 3n labels that all read "A".
    GuiControlDesc desc("LoadingPanel01");
    auto panel = std::make_unique<GuiPanel>(&desc);
    for (int32_t i = 0; i < 3 * n; ++i) {
        desc.Reset("LLabel");
        desc.text = "A";
        panel->AddChild(new GuiLabel(&desc));
    }
    return panel;
}

// Reads the layout that the loader drives: n shadows, then for letter i the unlit label at n + 2i
// and the lit one at n + 2i + 1. It also fails the test if a letter shows both labels or neither.
int32_t CountLit(const GuiControl& panel, int32_t n) {
    int32_t lit = 0;
    for (int32_t i = 0; i < n; ++i) {
        const bool unlitShown = panel.GetChild(n + 2 * i)->IsVisible() != 0;
        const bool litShown = panel.GetChild(n + 2 * i + 1)->IsVisible() != 0;
        EXPECT_NE(unlitShown, litShown) << "letter " << i << " shows exactly one of its labels";
        if (litShown) ++lit;
    }
    return lit;
}

// Even texture indices count as preloaded. An empty text is reported as null, which the loader
// treats as no loading text.
class RecordingLoaderHost : public LoaderHost {
public:
    uint32_t GetTickCount() override { return now; }
    void Sleep(uint32_t ms) override {
        sleeps.push_back(ms);
        now += ms;
    }
    GuiControl* FindLoadingPanel() override { return panel; }
    const char* GetLoadingText() override { return text.empty() ? nullptr : text.c_str(); }
    void SetUpCursorAndSound() override { calls.push_back("cursor+sound"); }
    void CreateDeviceObjects() override { calls.push_back("create"); }
    void RegisterSprites() override { calls.push_back("register"); }
    void DeclarePanelsFirstHalf() override { calls.push_back("declare1"); }
    void DeclarePanelsSecondHalf() override { calls.push_back("declare2"); }
    void RecreateDeviceObjects() override { calls.push_back("recreate"); }
    int32_t GetTextureCount() override { return textureCount; }
    bool IsTexturePreloaded(int32_t index) override { return index % 2 == 0; }
    void EnsureTextureLoaded(int32_t index) override { loaded.push_back(index); }
    void SetupRenderStates() override { calls.push_back("renderstates"); }
    void LayoutMainMenuName() override { calls.push_back("layout"); }
    bool IsGameDataLoaded() override { return dataLoaded; }
    void LoadGameData() override {
        calls.push_back("loaddata");
        dataLoaded = true;
        // Loading data is the only work that advances the clock, so workMs alone sets the time
        // elapsed before stage 12.
        now += workMs;
    }

    // The start tick the first call records, checked below.
    uint32_t now = 50000;
    uint32_t workMs = 0;
    GuiControl* panel = nullptr;
    std::string text;
    int32_t textureCount = 0;
    bool dataLoaded = false;
    std::vector<std::string> calls;
    std::vector<int32_t> loaded;
    std::vector<uint32_t> sleeps;
};

class StagedLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { g_loadStage = 0; }
    void TearDown() override { g_loadStage = 0; }
    RecordingLoaderHost host;
};

TEST_F(StagedLoaderTest, FourteenCallsRunTheStagesInOrderAndTheLastReportsTheEnd) {
    // Calls for stages 0 to 12 return 0 and leave the counter one higher. From 13 on, each call
    // returns E_FAIL and the counter stays at 13.
    for (int32_t stage = 0; stage < 13; ++stage) {
        EXPECT_EQ(RunLoaderStage(host), 0) << "stage " << stage;
        EXPECT_EQ(g_loadStage, stage + 1);
    }
    EXPECT_EQ(RunLoaderStage(host), E_FAIL);
    EXPECT_EQ(RunLoaderStage(host), E_FAIL) << "stays finished";
    EXPECT_EQ(g_loadStage, 13);
    // With no textures, the nine host calls run once each in this order.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"cursor+sound", "create", "register", "declare1", "declare2",
                                        "recreate", "renderstates", "layout", "loaddata"}));
    EXPECT_EQ(g_loadStartTick, 50000u);
}

struct LetterCase {
    int32_t letters;
    // Each entry is the count checked after a call; the lists show the counts repeat or skip, as
    // 4, 4, 6 for twelve letters, rather than rising by one.
    std::vector<int32_t> litPerStage;  // before stages 0..13
};

class LoaderLetterTest : public StagedLoaderTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LoaderLetterTest, LettersLightByTheFloatFractionOfTwelve) {
    const LetterCase& c = GetParam();
    auto panel = MakeLetterPanel(c.letters);
    host.panel = panel.get();
    // Only the text's length matters: it sets how many letters the loader drives.
    host.text = std::string(static_cast<size_t>(c.letters), 'x');
    for (size_t stage = 0; stage < c.litPerStage.size(); ++stage) {
        RunLoaderStage(host);
        EXPECT_EQ(CountLit(*panel, c.letters), c.litPerStage[stage]) << "call for stage " << stage;
    }
    RunLoaderStage(host);
    EXPECT_EQ(CountLit(*panel, c.letters), c.letters) << "every call after the end shows every letter";
}

INSTANTIATE_TEST_SUITE_P(Texts, LoaderLetterTest,
                         ::testing::Values(LetterCase{12, {0, 1, 2, 3, 4, 4, 6, 6, 8, 9, 9, 11, 12, 12}},
                                           LetterCase{10, {0, 0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 10}}));

TEST_F(StagedLoaderTest, MissingPanelOrTextLeavesTheLettersAlone) {
    auto panel = MakeLetterPanel(4);
    // Child 5 is one of the unlit or lit labels; it keeps the visibility it was built with.
    host.panel = panel.get();  // no text: n is 0, nothing is touched
    g_loadStage = 12;
    RunLoaderStage(host);
    EXPECT_EQ(panel->GetChild(5)->IsVisible(), 1);
    host.panel = nullptr;
    host.text = "abcd";
    // Stage 12 leaves the counter at 13, so this call returns E_FAIL even though the host returns
    // a null panel.
    EXPECT_EQ(RunLoaderStage(host), E_FAIL);
}

// The five ranges are half-open and chain end to start. For 1003 the bounds 0, 200, 401, 601, 802
// and 1003 equal 1003 * k / 5 rounded down; for 3 some ranges are empty; for 0 all of them are.
TEST(PreloadBatchTest, FiveBatchesCoverEveryIndexOnce) {
    const struct {
        int32_t count;
        std::vector<std::pair<int32_t, int32_t>> ranges;
    } cases[] = {
        {1003, {{0, 200}, {200, 401}, {401, 601}, {601, 802}, {802, 1003}}},
        {3, {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 3}}},
        {0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        for (int32_t k = 0; k < 5; ++k) {
            const IndexRange r = PreloadBatch(c.count, k);
            EXPECT_EQ(r.first, c.ranges[static_cast<size_t>(k)].first) << c.count << " batch " << k;
            EXPECT_EQ(r.end, c.ranges[static_cast<size_t>(k)].second) << c.count << " batch " << k;
        }
    }
}

TEST_F(StagedLoaderTest, TextureStagesLoadOnlyPreloadedTexturesOnceEach) {
    host.textureCount = 1003;
    while (RunLoaderStage(host) == 0) {
    }
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < 1003; i += 2) expected.push_back(i);
    // Across the five batches each even index is loaded once, in ascending order, and odd ones
    // never.
    EXPECT_EQ(host.loaded, expected);
}

TEST_F(StagedLoaderTest, StageTwelveHoldsTheScreenUntilTwoSecondsAfterStageZero) {
    const struct {
        uint32_t workMs;
        std::vector<uint32_t> sleeps;
    } cases[] = {{500, {1500}}, {1999, {1}}, {2000, {}}, {5000, {}}};
    for (const auto& c : cases) {
        // A fresh host for each case restarts the clock at 50000 and clears the loaded-data flag.
        RecordingLoaderHost h;
        h.workMs = c.workMs;
        g_loadStage = 0;
        while (RunLoaderStage(h) == 0) {
        }
        EXPECT_EQ(h.sleeps, c.sleeps) << "work " << c.workMs;
    }
}

TEST_F(StagedLoaderTest, ATickBeforeStageZeroCountsAsNoTimePassed) {
    g_loadStartTick = 1000;
    // A negative elapsed time counts as zero, so the full 2000 ms is slept.
    host.now = 900;  // the signed difference is negative
    g_loadStage = 12;
    RunLoaderStage(host);
    EXPECT_EQ(host.sleeps, std::vector<uint32_t>{2000});
}

TEST_F(StagedLoaderTest, ResetRewindsToTheFirstDeviceStageAndNeverRedoesRegistration) {
    const struct {
        int32_t counter;
        int32_t after;
    } cases[] = {{10, 6}, {5, 5}, {6, 6}, {13, 6}, {0, 0}};
    for (const auto& c : cases) {
        g_loadStage = c.counter;
        RewindLoaderAfterReset();
        EXPECT_EQ(g_loadStage, c.after) << "counter " << c.counter;
    }

    while (RunLoaderStage(host) == 0) {
    }
    // Clearing the log leaves only the calls made after the rewind, and IsGameDataLoaded now
    // returns true.
    host.calls.clear();
    g_loadStage = 13;
    RewindLoaderAfterReset();
    while (RunLoaderStage(host) == 0) {
    }
    EXPECT_EQ(host.calls, (std::vector<std::string>{"recreate", "renderstates", "layout"}))
        << "registration and declaration never run twice, and the data is not loaded again";
}

}  // namespace
