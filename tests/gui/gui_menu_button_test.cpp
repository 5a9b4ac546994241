/*
 * Tests the menu button through a fixture that has ConstructMenuButton build an
 * AnsweredMenuButton, which writes every level callback (tooltip requests, hint queries,
 * spotlights) into the fixture's FakeLevelAnswers. SetUp installs that constructor hook and sets
 * the clock scale, and TearDown removes both so later suites get plain buttons. Build makes three
 * slice images with known transparent areas and puts a "Play" button on a back panel. The tests
 * then drive the manager with mouse, key and Render calls and read back sounds, logged events and
 * button state. A separate suite swaps in a cue backend to check where click sounds are placed.
 */
#include "gui/gui_menu_button.h"

#include <gtest/gtest.h>

#include "fake_gui_backend.h"
#include "base/services.h"
#include "gui/gui_panel.h"

namespace {

// The running level as the test's menu buttons see it: what it answers and what reached it.
struct FakeLevelAnswers {
    // Returned by HasLevel; tooltip requests and hinting both stop when a test sets it to false.
    bool hasLevel = true;
    // IsPanelButtonHinted answers 1 only for this tag, so -1 leaves the button's tag 7 unhinted
    // unless a test sets it.
    int32_t hintedTag = -1;
    std::vector<MenuButtonTooltip> tooltips;
    // The lines are copied when the request arrives, so the checks read them later without
    // following the request's pointer.
    std::vector<std::vector<std::string>> tooltipLines;
    // One entry per queued spotlight, stored as {x, y, radius, blink}.
    std::vector<std::array<float, 4>> spotlights;
};

// The menu button class the test registers, as the level layer registers its own.
class AnsweredMenuButton : public GuiMenuButton {
public:
    // Keeps a reference to the fixture's link, which is a fixture member and so lives as long as
    // any button built in a test.
    AnsweredMenuButton(const GuiControlDesc* desc, FakeLevelAnswers& level) : GuiMenuButton(desc), level_(level) {}
    bool HasLevel() const override { return level_.hasLevel; }
    int32_t IsPanelButtonHinted(int32_t userTag) const override { return userTag == level_.hintedTag ? 1 : 0; }
    void AddTooltipRequest(const MenuButtonTooltip& tooltip) override {
        level_.tooltips.push_back(tooltip);
        level_.tooltipLines.push_back(*tooltip.lines);
    }
    void QueueSpotlightIfTutorial(float x, float y, float radius, float blink) override {
        level_.spotlights.push_back({x, y, radius, blink});
    }

private:
    FakeLevelAnswers& level_;
};

// Any wave id the button must pass on unchanged; the tests compare it with the recorded sound's
// wave.
constexpr int32_t kClickWave = 9;

// A button "Play" at (100, 100), 100 x 25 (the reference height, so its slices are drawn at their own
// size): the left cap spans x 72..88, the middle 88..212, the right cap 212..228, all from y 85 to 141.
class GuiMenuButtonTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // The hook below is a captureless lambda, so it finds the running fixture through the
        // static self, which must be set before any ConstructMenuButton call.
        self = this;
        SetMenuButtonConstructor(
            [](const GuiControlDesc* desc) -> GuiMenuButton* { return new AnsweredMenuButton(desc, self->link); });
        GetServices().clock.scale = 1.0f;  // 40 ms frames
    }
    void TearDown() override {
        // Without clearing the hook, later fixtures would still build AnsweredMenuButtons bound to
        // a fixture that no longer exists.
        SetMenuButtonConstructor(nullptr);
        GetServices().clock = FrameClock{};
        GuiFixture::TearDown();
    }

    // Logs how many sounds have already played when onClick runs, so "sounds 1" shows the click
    // sound comes before the callback.
    static int32_t ClickWithSounds(GuiControl* c) {
        Log("click(sounds " + std::to_string(self->backend.sounds.size()) + ")", c);
        return 0;
    }

    GuiMenuButton* Build(int32_t animated = 1, int32_t enabled = 1) {
        // Left cap: transparent in its left half. Middle: its first column is opaque in the upper 40 rows.
        backend.AddImageFile("mb_01.bmp", 16, 56, [](int32_t x, int32_t) { return x >= 8; });
        // Where y is 40 or more, only columns after the first are opaque.
        backend.AddImageFile("mb_02.bmp", 32, 56, [](int32_t x, int32_t y) { return x > 0 || y < 40; });
        backend.AddImageFile("mb_03.bmp", 16, 56);
        // Each slice is registered and acquired before the button is built.
        for (const char* name : {"mb_01.bmp", "mb_02.bmp", "mb_03.bmp"})
            backend.AcquireTexture(backend.Register(name));
        GuiControlDesc d = Desc("Back", 0, 0, 400, 400);
        auto* back = new GuiPanel(&d);
        d = Desc("Play", 100, 100, 100, 25, "mb_01.bmp");
        d.text = "Play";
        d.focusable = 1;
        d.enabled = enabled;
        d.clickSound = kClickWave;
        d.onClick = ClickWithSounds;
        d.onKeyDown = OnKeyDownLog;
        // Tag 7 is the value HintedPlainButtonBlinksAndAsksForASpotlight puts in hintedTag.
        d.userTag = 7;
        auto* button = ConstructMenuButton(&d);
        button->SetAnimated(animated);
        // The null middle line comes back as an empty string in the recorded request.
        std::vector<const char*> lines = {"Start", nullptr, "the level"};
        button->SetTooltipLines(&lines);
        back->AddChild(button);
        manager.AddTopLevel(back);
        Prepare();
        return button;
    }
    void Frames(int n) {
        // Times run 0, 40, 80 ms; with scale 1 the hover time grows 0.04 per frame.
        for (int i = 0; i < n; ++i) manager.Render(static_cast<uint32_t>(i * 40), FakeGuiBackend::Device());
    }

    FakeLevelAnswers link;
    static inline GuiMenuButtonTest* self = nullptr;
};

// A left press plays the click at the press point, then calls onClick and then onMouseDown. The
// button takes focus but stays in hover and is never marked pressed, and the release adds no
// second sound.
TEST_F(GuiMenuButtonTest, LeftPressPlaysTheClickThenCallsClickThenMouseDownWithoutPressing) {
    GuiMenuButton* button = Build();
    EXPECT_EQ(manager.OnMouseDown(150, 100, 0), button);
    EXPECT_EQ(Events(), (std::vector<std::string>{"click(sounds 1):Play", "down:Play"}));
    ASSERT_EQ(backend.sounds.size(), 1u);
    EXPECT_EQ(backend.sounds[0].wave, kClickWave);
    EXPECT_FLOAT_EQ(backend.sounds[0].x, 150.0f);
    EXPECT_EQ(manager.GetPressedId(), -1) << "a menu button is never pressed";
    EXPECT_EQ(button->GetMouseState(), kGuiMouseHover);
    EXPECT_TRUE(button->HasFocus());
    Events().clear();
    EXPECT_EQ(manager.OnMouseUp(150, 100, 0), button);
    EXPECT_EQ(Events(), (std::vector<std::string>{"up:Play"}));
    EXPECT_EQ(backend.sounds.size(), 1u);
}

// Button 1 is still taken by the button, but it logs nothing, plays nothing and does not take
// focus.
TEST_F(GuiMenuButtonTest, RightPressIsTakenAndDoesNothing) {
    GuiMenuButton* button = Build();
    EXPECT_EQ(manager.OnMouseDown(150, 100, 1), button);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(backend.sounds.empty());
    EXPECT_FALSE(button->HasFocus());
}

// Key 13 clicks at the centre: x = 100 + 100 / 2 = 150 and y = 100 + 25 / 2 = 112, so the half
// pixel is dropped.
TEST_F(GuiMenuButtonTest, EnterOnTheFocusedButtonClicksAtItsCentre) {
    GuiMenuButton* button = Build();
    button->SetFocus(1);
    EXPECT_EQ(manager.OnKeyDown(13), button);
    EXPECT_EQ(Events(), (std::vector<std::string>{"click(sounds 1):Play", "keydown13:Play"}));
    EXPECT_FLOAT_EQ(backend.sounds[0].x, 150.0f);
    EXPECT_FLOAT_EQ(backend.sounds[0].y, 112.0f);
}

struct HitCase {
    const char* name;
    int32_t x;
    int32_t y;
    int32_t hit;
};

class GuiMenuButtonHitTest : public GuiMenuButtonTest, public ::testing::WithParamInterface<HitCase> {};

// HitTest and a real mouse press must agree, so the manager routes presses by the same pixel test.
TEST_P(GuiMenuButtonHitTest, SlicesDecideByTheirOwnPixels) {
    const HitCase& c = GetParam();
    GuiMenuButton* button = Build();
    EXPECT_EQ(button->HitTest(c.x, c.y), c.hit);
    EXPECT_EQ(manager.OnMouseDown(c.x, c.y, 0) == button, c.hit == 1);
}

// Worked cases: x 74 is cap column 2 (transparent, below 8) and x 85 is column 13 (opaque). y 124
// is middle row 39 (opaque through y < 40) and y 125 is row 40, transparent even at x 150. x 227
// is the right cap's last column, and y 85..140 covers the 56 image rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuiMenuButtonHitTest,
    ::testing::Values(HitCase{"LeftOfTheCap", 71, 100, 0}, HitCase{"TransparentCapPixel", 74, 100, 0},
                      HitCase{"OpaqueCapPixel", 85, 100, 1}, HitCase{"MiddleUpperRow", 150, 124, 1},
                      HitCase{"MiddleLowerRowFollowsFirstColumn", 150, 125, 0},
                      HitCase{"RightCap", 227, 100, 1}, HitCase{"RightOfTheCap", 228, 100, 0},
                      HitCase{"AboveThePieces", 150, 84, 0}, HitCase{"TopRow", 150, 85, 1},
                      HitCase{"BelowThePieces", 150, 141, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// With animation off, the desc rectangle 100..200 x 100..125 decides, so x 80 misses even though
// the left cap's opaque column would cover it in animated mode.
TEST_F(GuiMenuButtonTest, PlainModeHitsTheButtonRectangle) {
    GuiMenuButton* button = Build(0);
    EXPECT_EQ(button->HitTest(80, 100), 0);
    EXPECT_EQ(button->HitTest(110, 110), 1);
}

struct TooltipCase {
    const char* name;
    bool hasLevel;
    int frames;
    size_t requests;
};

class GuiMenuButtonTooltipTest : public GuiMenuButtonTest,
                                 public ::testing::WithParamInterface<TooltipCase> {};

// Hovering at (140, 110) arms the tooltip. Each request carries the cursor position, scale 0.6,
// second scale -1, layer 7 and panel flag 0.
TEST_P(GuiMenuButtonTooltipTest, TooltipStartsAfterHalfASecondOfHoverAndOnlyWithALevel) {
    const TooltipCase& c = GetParam();
    link.hasLevel = c.hasLevel;
    GuiMenuButton* button = Build();
    backend.cursorX = 140;
    backend.cursorY = 110;
    manager.OnMouseMove(140, 110);
    ASSERT_TRUE(button->IsTooltipArmed());
    Frames(c.frames);
    EXPECT_EQ(link.tooltips.size(), c.requests);
    // The hover time stops at the 0.5 delay instead of growing without limit.
    EXPECT_LE(button->GetHoverTime(), 0.5f) << "the hover time rests at the delay";
    if (!link.tooltips.empty()) {
        const MenuButtonTooltip& t = link.tooltips.back();
        EXPECT_EQ(t.x, 140);
        EXPECT_EQ(t.y, 110);
        EXPECT_FLOAT_EQ(t.scale, 0.6f);
        EXPECT_FLOAT_EQ(t.secondScale, -1.0f);
        EXPECT_EQ(t.layer, 7);
        EXPECT_EQ(t.panelFlag, 0);
        EXPECT_EQ(link.tooltipLines.back(), (std::vector<std::string>{"Start", "", "the level"}));
    }
}

// The hover time grows by 0.04 a frame: 12 frames stay below the 0.5 delay, the 13th starts the fade.
INSTANTIATE_TEST_SUITE_P(Cases, GuiMenuButtonTooltipTest,
                         ::testing::Values(TooltipCase{"TwelveFrames", true, 12, 0},
                                           TooltipCase{"ThirteenFrames", true, 13, 1},
                                           TooltipCase{"TwentyFrames", true, 20, 8},
                                           TooltipCase{"NoLevel", false, 20, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The fade grows by 0.08 per frame: 0.08 on frame 13 and 0.16 on frame 14. The anchor follows the
// backend cursor each frame, and ResetGlow clears both fade and hover time, so the next frame
// sends no request.
TEST_F(GuiMenuButtonTest, TooltipFadesInFollowsTheCursorAndVanishesAfterResetGlow) {
    GuiMenuButton* button = Build();
    backend.cursorX = 140;
    backend.cursorY = 110;
    manager.OnMouseMove(140, 110);
    Frames(13);
    EXPECT_NEAR(button->GetTooltipFade(), 0.08f, 1e-6f);
    backend.cursorX = 150;
    Frames(1);
    EXPECT_FLOAT_EQ(button->GetTooltipAnchorX(), 150.0f);
    EXPECT_NEAR(button->GetTooltipFade(), 0.16f, 1e-6f);
    button->ResetGlow();
    link.tooltips.clear();
    Frames(1);
    EXPECT_TRUE(link.tooltips.empty());
    EXPECT_FLOAT_EQ(button->GetTooltipFade(), 0.0f);
    EXPECT_FLOAT_EQ(button->GetHoverTime(), 0.0f);
}

// After the press, 20 frames of hover (enough for 8 requests otherwise) produce none.
TEST_F(GuiMenuButtonTest, ClickDisarmsTheTooltip) {
    GuiMenuButton* button = Build();
    manager.OnMouseMove(140, 110);
    manager.OnMouseDown(140, 110, 0);
    EXPECT_FALSE(button->IsTooltipArmed());
    Frames(20);
    EXPECT_TRUE(link.tooltips.empty());
}

// The disabled button stays idle under the mouse but still counts hover time from the backend
// cursor, so its tooltip comes on frame 13 as usual.
TEST_F(GuiMenuButtonTest, DisabledButtonShowsItsTooltipUnderTheRestingCursor) {
    // The disabled look's three pieces, loaded as the loader leaves them.
    for (const char* name : {"mb_01_e.bmp", "mb_02_e.bmp", "mb_03_e.bmp"}) {
        backend.AddImageFile(name, 16, 56);
        backend.AcquireTexture(backend.Register(name));
    }
    GuiMenuButton* button = Build(1, 0);
    EXPECT_EQ(button->GetDisabledImage(), 0);
    backend.cursorX = 150;
    backend.cursorY = 100;
    manager.OnMouseMove(150, 100);
    EXPECT_EQ(button->GetMouseState(), kGuiMouseIdle);
    Frames(13);
    EXPECT_EQ(link.tooltips.size(), 1u);
}

// A hinted plain button raises its blink by 0.1 per frame (0.3 after 3 frames) and queues a
// spotlight each frame at its centre (150, 112) with radius 50, half of its width. The blink
// reaches 1 at frame 10 and falls back to 0.9 and 0.8 at frames 11 and 12. Losing the level clears
// the hint and the blink on the next frame.
TEST_F(GuiMenuButtonTest, HintedPlainButtonBlinksAndAsksForASpotlight) {
    link.hintedTag = 7;
    GuiMenuButton* button = Build(0);
    Frames(3);
    EXPECT_TRUE(button->IsHinted());
    EXPECT_NEAR(button->GetHintBlink(), 0.3f, 1e-6f);
    ASSERT_EQ(link.spotlights.size(), 3u);
    EXPECT_FLOAT_EQ(link.spotlights[2][0], 150.0f);
    EXPECT_FLOAT_EQ(link.spotlights[2][1], 112.0f);
    EXPECT_FLOAT_EQ(link.spotlights[2][2], 50.0f);
    Frames(9);
    EXPECT_FLOAT_EQ(button->GetHintBlink(), 0.8f) << "the blink turns back at 1";
    link.hasLevel = false;
    Frames(1);
    EXPECT_FALSE(button->IsHinted());
    EXPECT_FLOAT_EQ(button->GetHintBlink(), 0.0f);
}

TEST_F(GuiMenuButtonTest, StateImagesComeFromTheNameAndNoneWithoutAnImageExtension) {
    GuiMenuButton* button = Build();
    EXPECT_GE(button->GetDisabledImage(), 0);
    // Without an _h or _p file, the hover and pressed looks fall back to the normal texture.
    EXPECT_EQ(button->GetHoverImage(), button->GetTextureIndex()) << "no _h file: the normal image";
    EXPECT_EQ(button->GetPressedImage(), button->GetTextureIndex());
    EXPECT_GE(button->GetFocusImage(), 0);

    // ".raw" is not treated as an image extension, so no state image is looked up and all four
    // stay -1.
    GuiControlDesc d = Desc("Odd", 0, 0, 50, 25, "button.raw");
    auto* odd = ConstructMenuButton(&d);
    manager.AddTopLevel(odd);
    odd->InitDeviceObjects();
    EXPECT_EQ(odd->GetDisabledImage(), -1);
    EXPECT_EQ(odd->GetHoverImage(), -1);
    EXPECT_EQ(odd->GetFocusImage(), -1);
    EXPECT_EQ(odd->GetPressedImage(), -1);
}

// While lit, the text scale rises 0.01 per rendered frame, whatever the time gap (640 to 1000 ms
// is still one step). After going dark it falls 0.01 per frame.
TEST_F(GuiMenuButtonTest, BlinkPulsesTheTextScaleWhileLitAndEasesBackAfterwards) {
    GuiMenuButton* button = Build();
    button->SetBlink(1);
    struct {
        uint32_t time;
        float scale;
    } frames[] = {
        {100, 1.0f},  // not lit yet
        {520, 1.0f},  // lights up in this frame; the pulse follows from the next
        {560, 1.01f},  {600, 1.02f},  {640, 1.03f}, {1000, 1.04f},  // 480 ms since it lit: still lit
        {1040, 1.05f},  // 520 ms: goes dark in this frame, after the pulse step
        {1080, 1.04f}, {1120, 1.03f},
    };
    for (const auto& f : frames) {
        manager.Render(f.time, FakeGuiBackend::Device());
        EXPECT_NEAR(button->GetTextScale(), f.scale, 1e-5f) << "at " << f.time;
    }
}

// Cue waves that stay put: cue n has wave n * 10.
class FixedCueBackend : public FakeGuiBackend {
public:
    // Only the cue number matters; the other two arguments are ignored.
    int32_t GetCueSoundId(int32_t cue, int32_t, int32_t) override { return cue * 10; }
};

struct ClickSoundCase {
    const char* name;
    int32_t wave;
    float x;
    float y;
};

// Derives from GuiFixture, not GuiMenuButtonTest, so no constructor hook is set and plain
// GuiMenuButtons are built directly.
class GuiMenuButtonSoundTest : public GuiFixture, public ::testing::WithParamInterface<ClickSoundCase> {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        SetGuiBackend(&cues);
    }
    FixedCueBackend cues;
};

// With FixedCueBackend, 330 and 340 are the waves of cues 33 and 34; both play at (54, 61) rather
// than at the press (310, 205). Wave 220 plays at the press point.
TEST_P(GuiMenuButtonSoundTest, TutorSoundsComeFromTheTutorsCorner) {
    const ClickSoundCase& c = GetParam();
    GuiControlDesc d = Desc("Tutor", 300, 200, 40, 20);
    d.clickSound = c.wave;
    auto* button = new GuiMenuButton(&d);
    button->SetAnimated(0);
    manager.AddTopLevel(button);
    Prepare();
    ASSERT_EQ(manager.OnMouseDown(310, 205, 0), button);
    ASSERT_EQ(cues.sounds.size(), 1u);
    EXPECT_EQ(cues.sounds[0].wave, c.wave);
    EXPECT_FLOAT_EQ(cues.sounds[0].x, c.x);
    EXPECT_FLOAT_EQ(cues.sounds[0].y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuiMenuButtonSoundTest,
                         ::testing::Values(ClickSoundCase{"TutorOff", 330, 54.0f, 61.0f},
                                           ClickSoundCase{"TutorOn", 340, 54.0f, 61.0f},
                                           ClickSoundCase{"OtherSound", 220, 310.0f, 205.0f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
