/*
 * Checks image buttons and check boxes by playing scripted input into the manager and comparing
 * the event log, the sound count, the checked state and the pressed id. A click needs a left press
 * inside and a release inside, and Enter gives a key path to the same click. Click sounds are
 * placed at the release point or at the button centre. State images come from files named with
 * suffixes next to the base image, and the draw order of text and focus overlay is read from the
 * fake backend's draw log.
 */
#include "gui/gui_image_button.h"

#include <gtest/gtest.h>

#include "fake_gui_backend.h"
#include "gui/gui_panel.h"

namespace {

// One step of scripted input: a mouse event at a point, or a key.
struct Input {
    // Key inputs carry the key code in button; x and y are not used for them.
    enum Kind { kDown, kUp, kMove, kKeyDown, kKeyUp } kind;
    int32_t x = 0;
    int32_t y = 0;
    int32_t button = 0;
};

struct ButtonCase {
    const char* name;
    std::vector<Input> inputs;
    std::vector<std::string> events;
    size_t sounds;
};

class GuiImageButtonTest : public GuiFixture, public ::testing::WithParamInterface<ButtonCase> {
protected:
    // A focusable button "Btn" at (100, 100), 40 x 20, on a background panel.
    GuiImageButton* Build() {
        // The 400 x 400 background panel takes the presses and releases that miss the button, so
        // outside points still land on a control.
        GuiControlDesc d = Desc("Back", 0, 0, 400, 400);
        auto* back = new GuiPanel(&d);
        d = Desc("Btn", 100, 100, 40, 20);
        d.focusable = 1;
        d.onKeyDown = OnKeyDownLog;
        d.onKeyUp = OnKeyUpLog;
        auto* button = new GuiImageButton(&d);
        back->AddChild(button);
        manager.AddTopLevel(back);
        Prepare();
        return button;
    }
    void Run(const std::vector<Input>& inputs) {
        for (const Input& in : inputs) {
            switch (in.kind) {
                case Input::kDown:
                    manager.OnMouseDown(in.x, in.y, in.button);
                    break;
                case Input::kUp:
                    manager.OnMouseUp(in.x, in.y, in.button);
                    break;
                case Input::kMove:
                    manager.OnMouseMove(in.x, in.y);
                    break;
                case Input::kKeyDown:
                    manager.OnKeyDown(static_cast<uint16_t>(in.button));
                    break;
                case Input::kKeyUp:
                    manager.OnKeyUp(static_cast<uint16_t>(in.button));
                    break;
            }
        }
    }
};

TEST_P(GuiImageButtonTest, ClicksOnlyOnAReleaseInsideAfterAPressInside) {
    const ButtonCase& c = GetParam();
    GuiImageButton* button = Build();
    Run(c.inputs);
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(backend.sounds.size(), c.sounds);
    // Every case ends unchecked, with no control holding the press, whether or not a click fired.
    EXPECT_EQ(button->GetChecked(), 0);
    EXPECT_EQ(manager.GetPressedId(), -1);
}

// Leaving the button and coming back before the release still clicks, while a release outside logs
// only the press. In the Enter case the press gives focus, the release outside ends it without a
// click, and the key then brings the click, logged between key-down and key-up. Button 2 logs
// nothing.
const ButtonCase kButtonCases[] = {
    {"PressInsideReleaseOutside",
     {{Input::kDown, 110, 110}, {Input::kMove, 300, 300}, {Input::kUp, 300, 300}},
     {"down:Btn"},
     0},
    {"MoveOutAndBackThenRelease",
     {{Input::kDown, 110, 110}, {Input::kMove, 300, 300}, {Input::kMove, 120, 105}, {Input::kUp, 120, 105}},
     {"down:Btn", "up:Btn", "click:Btn"},
     1},
    {"EnterPressAndRelease",
     {{Input::kDown, 110, 110},
      {Input::kUp, 300, 300},
      {Input::kKeyDown, 0, 0, 13},
      {Input::kKeyUp, 0, 0, 13}},
     {"down:Btn", "keydown13:Btn", "click:Btn", "keyup13:Btn"},
     1},
    {"RightPressTakenAndIgnored", {{Input::kDown, 110, 110, 2}, {Input::kUp, 110, 110, 2}}, {}, 0},
};

INSTANTIATE_TEST_SUITE_P(Buttons, GuiImageButtonTest, ::testing::ValuesIn(kButtonCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GuiImageButtonTest, RightPressIsTakenWithoutStateChange) {
    GuiImageButton* button = Build();
    // A right press returns the button as the taker, yet leaves it idle and captures nothing.
    EXPECT_EQ(manager.OnMouseDown(110, 110, 2), button);
    EXPECT_EQ(button->GetMouseState(), kGuiMouseIdle);
    EXPECT_EQ(manager.GetPressedId(), -1);
}

TEST_F(GuiImageButtonTest, ClickSoundPlaysAtTheReleasePointAndEnterAtTheCentre) {
    GuiImageButton* button = Build();
    Run({{Input::kDown, 110, 110}, {Input::kUp, 115, 112}});
    ASSERT_EQ(backend.sounds.size(), 1u);
    EXPECT_EQ(backend.sounds[0].wave, button->GetClickSound());
    EXPECT_FLOAT_EQ(backend.sounds[0].x, 115.0f);
    EXPECT_FLOAT_EQ(backend.sounds[0].y, 112.0f);
    EXPECT_TRUE(button->HasFocus());
    Run({{Input::kKeyDown, 0, 0, 13}, {Input::kKeyUp, 0, 0, 13}});
    ASSERT_EQ(backend.sounds.size(), 2u);
    // The Enter sound sits at the centre: 100 + 40 / 2 = 120 across and 100 + 20 / 2 = 110 down.
    EXPECT_FLOAT_EQ(backend.sounds[1].x, 120.0f);
    EXPECT_FLOAT_EQ(backend.sounds[1].y, 110.0f);
}

TEST_F(GuiImageButtonTest, StateImagesComeFromSuffixedFiles) {
    backend.AddImageFile("arrow.png", 16, 16);
    backend.AddImageFile("arrow_h.png", 16, 16);
    backend.AddImageFile("arrow_p.png", 16, 16);
    // A width and height of 0 are taken from the 16 x 16 image.
    GuiControlDesc d = Desc("Arrow", 10, 10, 0, 0, "arrow.png");
    auto* arrow = new GuiImageButton(&d);
    d = Desc("Odd", 50, 10, 16, 16, "arrow.dds");
    auto* odd = new GuiImageButton(&d);
    manager.AddTopLevel(arrow);
    manager.AddTopLevel(odd);
    Prepare();
    EXPECT_EQ(arrow->GetWidth(), 16);
    // Textures are looked up by upper-case names, which is how the store lists them.
    EXPECT_EQ(arrow->GetHoverImage(), backend.FindTexture("ARROW_H.PNG"));
    EXPECT_EQ(arrow->GetPressedImage(), backend.FindTexture("ARROW_P.PNG"));
    // A disabled texture entry exists under its suffixed name even though no file backs it,
    // whereas the focus image stays -1.
    EXPECT_EQ(backend.textures[static_cast<size_t>(arrow->GetDisabledImage())].name, "ARROW_E.PNG");
    EXPECT_EQ(arrow->GetFocusImage(), -1);
    // A .dds base gets no state images at all.
    EXPECT_EQ(odd->GetHoverImage(), -1);
    EXPECT_EQ(odd->GetPressedImage(), -1);
    EXPECT_EQ(odd->GetDisabledImage(), -1);

    struct Look {
        const char* what;
        std::function<void()> act;
        int32_t texture;
    };
    // Each expected texture is read when the array is built. The steps run in order, so the press
    // follows the hover.
    const Look looks[] = {
        {"normal", [] {}, arrow->GetTextureIndex()},
        {"hover", [&] { manager.OnMouseMove(12, 12); }, arrow->GetHoverImage()},
        {"pressed", [&] { manager.OnMouseDown(12, 12, 0); }, arrow->GetPressedImage()},
    };
    for (const Look& look : looks) {
        look.act();
        backend.draws.clear();
        arrow->Render(1, FakeGuiBackend::Device());
        EXPECT_EQ(backend.QuadTextures(), std::vector<int32_t>{look.texture}) << look.what;
    }
    // The disabled look has no file, so no quad is drawn for it.
    manager.OnMouseUp(300, 300, 0);
    arrow->SetEnabled(0);
    backend.draws.clear();
    arrow->Render(1, FakeGuiBackend::Device());
    EXPECT_TRUE(backend.QuadTextures().empty());
}

TEST_F(GuiImageButtonTest, FocusOverlayIsDrawnAfterTheText) {
    backend.AddImageFile("ok.png", 16, 16);
    backend.AddImageFile("ok_f.png", 16, 16);
    GuiControlDesc d = Desc("Ok", 0, 0, 0, 0, "ok.png");
    d.focusable = 1;
    d.text = "OK";
    auto* ok = new GuiImageButton(&d);
    manager.AddTopLevel(ok);
    Prepare();
    ok->SetFocus(1);
    ok->Render(1, FakeGuiBackend::Device());
    // Three draws are made: the image, then the text, then the focus overlay on top.
    ASSERT_EQ(backend.draws.size(), 3u);
    EXPECT_EQ(backend.draws[1].text, "OK");
    EXPECT_EQ(backend.draws[2].texture, ok->GetFocusImage());
}

TEST_F(GuiImageButtonTest, CheckBoxTogglesOnThePress) {
    GuiControlDesc d = Desc("Check", 0, 0, 20, 20);
    auto* check = new GuiCheckBox(&d);
    manager.AddTopLevel(check);
    Prepare();
    // Each press flips the state at once, before the release.
    for (int expected : {1, 0}) {
        EXPECT_EQ(manager.OnMouseDown(5, 5, 0), check);
        EXPECT_EQ(check->GetChecked(), expected);
        manager.OnMouseUp(5, 5, 0);
    }
    // Each cycle logs click ahead of down and up, and each press plays one sound.
    EXPECT_EQ(Events(), (std::vector<std::string>{"click:Check", "down:Check", "up:Check", "click:Check",
                                                  "down:Check", "up:Check"}));
    EXPECT_EQ(backend.sounds.size(), 2u);
    EXPECT_EQ(manager.GetPressedId(), -1);  // never captures the mouse
}

}  // namespace
