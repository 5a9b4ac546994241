/*
 * Tests the scroll bar: its five children and their layout, clamping of position and range, the
 * arrows' enabled states, and thumb and highlight placement. It also covers the slide sound's 200
 * ms throttle, thumb dragging, track clicks, arrow clicks and arrow keys. The fixture points the
 * OS tick at its own tick field so the tests set time exactly. CountScroll records each onScroll
 * call and the position at that moment. Build resets the sounds and counters after Prepare so each
 * test counts only its own actions.
 */
#include "gui/gui_scroll_bar.h"

#include <gtest/gtest.h>

#include <set>

#include "fake_gui_backend.h"
#include "gui/gui_slider_thumb.h"
#include "platform/os.h"

namespace {

// A vertical bar at (100, 50), 26 x 200: arrows of 26, a track of 148 from y 76 and a thumb of 16, so the
// thumb travels 132 pixels. The previous arrow sits one pixel low and covers the track's first row.
constexpr int32_t kBarX = 100;
constexpr int32_t kBarY = 50;
// 50 + 26 = 76, the first track row on screen.
constexpr int32_t kTrackTop = kBarY + 26;
// 148 - 16 = 132 pixels of thumb travel.
constexpr int32_t kTravel = 148 - 16;
constexpr int32_t kSlideWave = 77;

class GuiScrollBarTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // The slide-sound throttle reads this hook, so moving tick moves the bar's clock.
        os::SetTickHook([this] { return tick; });
        scrolls = 0;
    }
    void TearDown() override {
        os::SetTickHook(nullptr);
        GuiFixture::TearDown();
    }

    static int32_t CountScroll(GuiControl* control) {
        ++scrolls;
        // Stored at callback time, so the test can match callbacks to the distinct positions it
        // saw.
        positions.push_back(static_cast<GuiScrollBar*>(control)->GetPosition());
        return 0;
    }

    GuiScrollBar* Build(int32_t vertical = 1) {
        GuiControlDesc d = Desc("Bar", kBarX, kBarY, vertical ? 26 : 200, vertical ? 200 : 20);
        d.vertical = vertical;
        d.slideSound = kSlideWave;
        d.onScroll = CountScroll;
        d.onKeyDown = OnKeyDownLog;
        auto* bar = new GuiScrollBar(&d);
        manager.AddTopLevel(bar);
        Prepare();
        // Cleared after Prepare so only sounds and callbacks from the test's own actions are
        // counted.
        backend.sounds.clear();
        scrolls = 0;
        positions.clear();
        return bar;
    }

    // A frame between inputs: moved children take their new screen positions.
    void Frame() {
        manager.Render(0, FakeGuiBackend::Device());
        backend.draws.clear();
    }

    size_t SlideSounds() const {
        size_t n = 0;
        // Other sounds in the backend list are skipped; only the slide wave counts.
        for (const GuiSoundCall& s : backend.sounds) n += s.wave == kSlideWave ? 1 : 0;
        return n;
    }

    uint32_t tick = 10000;
    static inline int scrolls = 0;
    static inline std::vector<int32_t> positions;
};

// Height 200 is split into two 26-pixel arrows and a 148-pixel track. The next arrow starts at 26
// + 148 - 1 = 173.
TEST_F(GuiScrollBarTest, ChildrenAreBuiltInDrawingOrderAndLaidOutAroundTheTrack) {
    GuiScrollBar* bar = Build();
    const char* order[] = {"BackPanel", "HLBackPanel", "ButtonPrev", "ButtonNext", "SliderPanel"};
    ASSERT_EQ(bar->GetChildCount(), 5);
    for (int32_t i = 0; i < 5; ++i) EXPECT_STREQ(bar->GetChild(i)->GetName(), order[i]);
    EXPECT_EQ(bar->GetWidth(), 26);
    EXPECT_EQ(bar->GetHeight(), 26 + 26 + 148);
    EXPECT_EQ(bar->GetTrack()->GetY(), 26);
    EXPECT_EQ(bar->GetNextButton()->GetY(), 148 + 26 - 1) << "the next arrow overlaps the track by a pixel";
    EXPECT_EQ(bar->GetTrackHighlight()->GetY(), 26);
    EXPECT_FALSE(bar->IsFocusable());
}

// With range 0, any position clamps to 0, so both arrows are disabled and the thumb sits at the
// top of the track.
TEST_F(GuiScrollBarTest, RangeZeroDisablesBothArrowsAndParksTheThumb) {
    GuiScrollBar* bar = Build();
    bar->SetPosition(40);
    bar->SetRange(0);
    EXPECT_EQ(bar->GetPosition(), 0);
    EXPECT_FALSE(bar->GetPrevButton()->IsEnabled());
    EXPECT_FALSE(bar->GetNextButton()->IsEnabled());
    EXPECT_EQ(bar->GetThumb()->GetY(), bar->GetTrack()->GetY());
    bar->SetPosition(1);
    EXPECT_EQ(bar->GetPosition(), 0);
}

struct PositionCase {
    const char* name;
    int32_t range;
    int32_t start;
    int32_t request;
    int32_t expected;
    int expectedScrolls;
};

class GuiScrollBarPositionTest : public GuiScrollBarTest,
                                 public ::testing::WithParamInterface<PositionCase> {};

// Adding 1000 to tick puts each request outside the throttle window, so every real change sounds.
// The prev arrow is enabled only above 0, and the next arrow only below the range.
TEST_P(GuiScrollBarPositionTest, OnlyAChangeInsideTheRangeSoundsAndCallsBack) {
    const PositionCase& c = GetParam();
    GuiScrollBar* bar = Build();
    bar->SetRange(c.range);
    bar->SetPosition(c.start);
    scrolls = 0;
    backend.sounds.clear();
    tick += 1000;
    bar->SetPosition(c.request);
    EXPECT_EQ(bar->GetPosition(), c.expected);
    EXPECT_EQ(scrolls, c.expectedScrolls);
    EXPECT_EQ(SlideSounds(), static_cast<size_t>(c.expectedScrolls));
    EXPECT_EQ(bar->GetPrevButton()->IsEnabled(), c.expected > 0 ? 1 : 0);
    EXPECT_EQ(bar->GetNextButton()->IsEnabled(), c.expected < c.range ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuiScrollBarPositionTest,
                         ::testing::Values(PositionCase{"InsideRange", 10, 2, 7, 7, 1},
                                           PositionCase{"SameValue", 10, 4, 4, 4, 0},
                                           PositionCase{"OnePastTheEndClampsSilently", 10, 3, 11, 10, 0},
                                           PositionCase{"NegativeClampsSilently", 10, 3, -1, 0, 0},
                                           PositionCase{"ToTheEnd", 10, 3, 10, 10, 1},
                                           PositionCase{"ToZero", 10, 3, 0, 0, 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Clamping caused by a smaller range is silent and calls nothing back. A negative range is
// rejected and the old one kept.
TEST_F(GuiScrollBarTest, LoweringTheRangeBelowThePositionClampsWithoutSoundOrCallback) {
    GuiScrollBar* bar = Build();
    bar->SetPosition(60);
    scrolls = 0;
    backend.sounds.clear();
    tick += 1000;
    bar->SetRange(20);
    EXPECT_EQ(bar->GetPosition(), 20);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(SlideSounds(), 0u);
    bar->SetRange(-5);
    EXPECT_EQ(bar->GetRange(), 20) << "a negative range is ignored";
}

// The thumb's y is 26 + position * 132 / 100 in integer arithmetic, so 50 gives 92 and 99 gives
// 156 (130.68 drops to 130). The highlight reaches the thumb's middle, 8 pixels past its top. The
// range here is the default, and 100 is its end.
TEST_F(GuiScrollBarTest, ThumbFollowsThePositionAndTheHighlightReachesItsMiddle) {
    GuiScrollBar* bar = Build();
    struct {
        int32_t position;
        int32_t thumbY;
    } cases[] = {{0, 26},
                 {1, 26 + 1 * kTravel / 100},
                 {50, 26 + 50 * kTravel / 100},
                 {99, 26 + 99 * kTravel / 100},
                 {100, 26 + kTravel}};
    for (const auto& c : cases) {
        bar->SetPosition(c.position);
        EXPECT_EQ(bar->GetThumb()->GetY(), c.thumbY) << "position " << c.position;
        EXPECT_EQ(bar->GetThumb()->GetX(), 0);
        EXPECT_EQ(bar->GetTrackHighlight()->GetHeight(), c.thumbY - 26 + 8) << "position " << c.position;
    }
}

// A sound plays only when more than 200 ms have passed since the last one: 1100 and 1200 are
// silent, 1201 is 201 ms after 1000, 1401 is exactly 200 ms and silent, and 1402 plays. Every
// change still calls back. The sound is at the bar's centre (113, 150).
TEST_F(GuiScrollBarTest, SlideSoundPlaysAtMostOncePer200Milliseconds) {
    GuiScrollBar* bar = Build();
    struct {
        uint32_t at;
        bool sound;
    } steps[] = {{1000, true}, {1100, false}, {1200, false}, {1201, true}, {1401, false}, {1402, true}};
    tick = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        tick = steps[i].at;
        const size_t before = SlideSounds();
        bar->SetPosition(static_cast<int32_t>(i) + 1);
        EXPECT_EQ(SlideSounds() - before, steps[i].sound ? 1u : 0u) << "at " << steps[i].at;
    }
    EXPECT_EQ(scrolls, static_cast<int>(std::size(steps)));
    ASSERT_FALSE(backend.sounds.empty());
    EXPECT_FLOAT_EQ(backend.sounds[0].x, static_cast<float>(kBarX + 13));
    EXPECT_FLOAT_EQ(backend.sounds[0].y, static_cast<float>(kBarY + 100));
}

// About 50 moves 3 ms apart stay inside one 200 ms window, so there is one slide sound. The
// starting position 0 is removed because reaching it is no change.
TEST_F(GuiScrollBarTest, DraggingTheThumbAcrossTheTrackSoundsOnceAndReportsEveryPosition) {
    GuiScrollBar* bar = Build();
    const int32_t x = kBarX + 10;
    manager.OnMouseDown(x, kTrackTop + 4, 0);
    ASSERT_EQ(manager.GetPressedControl(), bar->GetThumb());
    EXPECT_TRUE(bar->IsThumbFocused());
    std::set<int32_t> seen;
    for (int32_t y = kTrackTop; y <= kTrackTop + 148; y += 3) {
        tick += 3;
        manager.OnMouseMove(x, y);
        Frame();
        seen.insert(bar->GetPosition());
    }
    manager.OnMouseUp(x, kTrackTop + 148, 0);
    EXPECT_EQ(bar->GetPosition(), 100);
    EXPECT_EQ(SlideSounds(), 1u);
    seen.erase(0);
    EXPECT_EQ(static_cast<size_t>(scrolls), seen.size()) << "one callback per distinct position";
    EXPECT_EQ(std::set<int32_t>(positions.begin(), positions.end()), seen);
}

struct TrackClickCase {
    const char* name;
    int32_t start;
    int32_t y;
    int32_t expected;
};

class GuiScrollBarTrackTest : public GuiScrollBarTest,
                              public ::testing::WithParamInterface<TrackClickCase> {};

// The thumb's centre goes to the click: position = (y - 76 - 8) * 100 / 132. Middle: y 150 gives
// 66 * 100 / 132 = 50. VeryStart clamps at 0, and VeryEnd (138) clamps at 100. The thumb stays
// pressed so the drag can go on.
TEST_P(GuiScrollBarTrackTest, ClickOnTheTrackJumpsAndGrabsTheThumb) {
    const TrackClickCase& c = GetParam();
    GuiScrollBar* bar = Build();
    bar->SetPosition(c.start);
    Frame();
    GuiControl* taken = manager.OnMouseDown(kBarX + 5, c.y, 0);
    EXPECT_EQ(taken, bar);
    EXPECT_EQ(bar->GetPosition(), c.expected);
    EXPECT_EQ(manager.GetPressedControl(), bar->GetThumb()) << "the user can drag on";
    EXPECT_TRUE(bar->IsThumbFocused());
    manager.OnMouseUp(kBarX + 5, c.y, 0);
    EXPECT_EQ(manager.GetPressedControl(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuiScrollBarTrackTest,
                         ::testing::Values(TrackClickCase{"VeryStart", 50, kTrackTop + 2, 0},
                                           TrackClickCase{"VeryEnd", 0, kTrackTop + 146, 100},
                                           TrackClickCase{"Middle", 0, kTrackTop + 8 + kTravel / 2, 50}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The next arrow is at 50 + 173, so y 233 is on it. A press on the prev arrow that is released at
// y 170, over the track, does not step. All three presses still log "click:Bar".
TEST_F(GuiScrollBarTest, ArrowClicksStepOnlyWhenReleasedOnTheArrow) {
    GuiScrollBar* bar = Build();
    bar->SetPosition(5);
    const int32_t nextY = kBarY + 173 + 10;
    manager.OnMouseDown(kBarX + 5, nextY, 0);
    manager.OnMouseUp(kBarX + 5, nextY, 0);
    EXPECT_EQ(bar->GetPosition(), 6);
    manager.OnMouseDown(kBarX + 5, kBarY + 10, 0);
    manager.OnMouseUp(kBarX + 5, kBarY + 10, 0);
    EXPECT_EQ(bar->GetPosition(), 5);
    manager.OnMouseDown(kBarX + 5, kBarY + 10, 0);
    manager.OnMouseUp(kBarX + 5, kBarY + 120, 0);
    EXPECT_EQ(bar->GetPosition(), 5) << "released off the arrow";
    int clicks = 0;
    for (const std::string& e : Events()) clicks += e == "click:Bar" ? 1 : 0;
    EXPECT_EQ(clicks, 3);
}

struct KeyCase {
    const char* name;
    int32_t vertical;
    uint16_t key;
    int32_t step;
};

class GuiScrollBarKeyTest : public GuiScrollBarTest, public ::testing::WithParamInterface<KeyCase> {};

// A vertical bar steps with up 38 and down 40, and a horizontal one with left 37 and right 39. Any
// other key is taken and passed to onKeyDown without moving the thumb.
TEST_P(GuiScrollBarKeyTest, FocusedThumbStepsWithItsArrowsAndTakesOtherKeys) {
    const KeyCase& c = GetParam();
    GuiScrollBar* bar = Build(c.vertical);
    bar->SetPosition(10);
    bar->SetFocus(1);
    ASSERT_TRUE(bar->IsThumbFocused());
    Events().clear();
    EXPECT_EQ(manager.OnKeyDown(c.key), bar);
    EXPECT_EQ(bar->GetPosition(), 10 + c.step);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0], "keydown" + std::to_string(c.key) + ":Bar");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuiScrollBarKeyTest,
    ::testing::Values(KeyCase{"VerticalUp", 1, 38, -1}, KeyCase{"VerticalDown", 1, 40, 1},
                      KeyCase{"VerticalLeftIgnored", 1, 37, 0}, KeyCase{"HorizontalLeft", 0, 37, -1},
                      KeyCase{"HorizontalRight", 0, 39, 1}, KeyCase{"HorizontalDownIgnored", 0, 40, 0},
                      KeyCase{"LetterTakenWithoutMoving", 1, 65, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GuiScrollBarTest, HorizontalBarPlacesItsPartsSideBySide) {
    GuiScrollBar* bar = Build(0);
    // Quarter 50, half 100: arrows of 50, a track of 100.
    EXPECT_EQ(bar->GetWidth(), 50 + 50 + 100);
    EXPECT_EQ(bar->GetHeight(), 20);
    EXPECT_EQ(bar->GetTrack()->GetX(), 50);
    // The next arrow overlaps the track by 3 pixels here, against 1 on the vertical bar.
    EXPECT_EQ(bar->GetNextButton()->GetX(), 100 + 50 - 3);
    bar->SetPosition(100);
    // A 50-wide thumb on a 100 track travels 50, so position 100 puts it at 50 + 50. The highlight
    // reaches its middle: 50 + 25.
    EXPECT_EQ(bar->GetThumb()->GetX(), 50 + (100 - 50));
    EXPECT_EQ(bar->GetThumb()->GetY(), 0);
    EXPECT_EQ(bar->GetTrackHighlight()->GetWidth(), 50 + 25);
}

// A disabled bar does not take a press on its track, so the position stays 0.
TEST_F(GuiScrollBarTest, DisabledBarTakesNothing) {
    GuiScrollBar* bar = Build();
    bar->SetEnabled(0);
    EXPECT_EQ(manager.OnMouseDown(kBarX + 5, kTrackTop + 50, 0), nullptr);
    EXPECT_EQ(bar->GetPosition(), 0);
}

}  // namespace
