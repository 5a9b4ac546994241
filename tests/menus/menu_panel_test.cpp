/*
 * Checks MenuPanel, the base of the menu screens: fading in and out by frame time, refusing input
 * until open, escape handling, and ending a running level once certain screens open. Its second
 * half runs over a ServicesRig that installs real texture and GUI managers and registers the
 * border, dim and ornament textures. There it checks the backdrop pieces LayoutBackdrop computes,
 * panel showing and hiding, the effect list, and the modal, hint popup and spare callback helpers.
 * Tests drive Update with explicit times. The first update only notes the time, so a fade moves
 * from the second update on.
 */
#include "menus/menu_panel.h"

#include <gtest/gtest.h>

#include "game/game_shell_test_support.h"
#include "platform/window.h"

namespace shell_test {
namespace {

using MenuPanelTest = GameFixture;

// One fade check: the time passed to Update and the alpha and state expected after it.
struct FadeStep {
    uint32_t now;
    float alpha;
    int32_t state;
};

// The fade runs at 0.08 per 40 ms, that is 0.002 per ms. Any frame is counted as at most 60 ms:
// 0.12 + 0.12 = 0.24.
TEST_F(MenuPanelTest, FadesInByFrameTimeWithALongFrameCapped) {
    MenuPanel panel;
    const FadeStep steps[] = {
        {1000, 0.0f, kMenuOpening},   // the first update only notes the time
        {1040, 0.08f, kMenuOpening},  // one 40 ms step
        {1060, 0.12f, kMenuOpening},  // half a step
        {5000, 0.24f, kMenuOpening},  // a long frame counts as one and a half steps
    };
    for (const FadeStep& s : steps) {
        SCOPED_TRACE("at " + std::to_string(s.now));
        panel.Update(s.now, nullptr);
        EXPECT_NEAR(panel.GetAlpha(), s.alpha, 1e-6);
        EXPECT_EQ(panel.GetState(), s.state);
    }
    uint32_t now = 5000;
    while (panel.GetState() == kMenuOpening) panel.Update(now += 40, nullptr);
    EXPECT_EQ(panel.GetAlpha(), 1.0f);
    EXPECT_EQ(now, 5000u + 10 * 40);

    panel.Close(kActionMap);
    while (!panel.IsClosed()) panel.Update(now += 60, nullptr);
    EXPECT_EQ(panel.GetAlpha(), 0.0f);
    EXPECT_EQ(panel.GetNextAction(), kActionMap);
    EXPECT_EQ(now, 5400u + 9 * 60);  // 0.12 a step: nine steps from 1 to 0
}

// All six input handlers refuse with E_FAIL while the panel fades in.
TEST_F(MenuPanelTest, InputIsRefusedUntilOpenAndEscapeCloses) {
    MenuPanel panel;
    EXPECT_EQ(panel.OnKeyDown(VK_ESCAPE), E_FAIL);
    EXPECT_EQ(panel.OnKeyUp('A'), E_FAIL);
    EXPECT_EQ(panel.OnChar('a'), E_FAIL);
    EXPECT_EQ(panel.OnMouseDown(1, 2, 0), E_FAIL);
    EXPECT_EQ(panel.OnMouseUp(1, 2, 0), E_FAIL);
    EXPECT_EQ(panel.OnMouseMove(1, 2, 0, 0), E_FAIL);
    EXPECT_EQ(panel.GetState(), kMenuOpening);
    panel.SetState(kMenuOpen);
    EXPECT_EQ(panel.OnKeyDown('A'), 0);
    EXPECT_EQ(panel.GetState(), kMenuOpen);
    // Escape on an open panel with no escape control closes it, leaving the next action 0.
    EXPECT_EQ(panel.OnKeyDown(VK_ESCAPE), 0);
    EXPECT_EQ(panel.GetState(), kMenuClosing);
    EXPECT_EQ(panel.GetNextAction(), 0);
}

struct OpenCase {
    int32_t id;
    bool endsLevel;
};

// Ids 1, 2, 3, 10 and 26 end the level once open; 23 and 28 leave it running.
TEST_F(MenuPanelTest, ScreensLeadingAwayEndTheLevelOnceOpen) {
    const OpenCase cases[] = {{1, true},  {2, true},   {3, true},  {10, true},
                              {26, true}, {23, false}, {28, false}};
    for (const OpenCase& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.id));
        game_->StartLevel();
        MenuPanel panel;
        panel.SetScreenId(c.id);
        // Starting at 0.95, one 40 ms step opens the panel, because the first update only notes
        // the time.
        panel.SetAlpha(0.95f);
        panel.Update(100, nullptr);
        panel.Update(140, nullptr);
        EXPECT_EQ(panel.GetState(), kMenuOpen);
        EXPECT_EQ(game_->GetLevel() == nullptr, c.endsLevel);
    }
}

// The main menu's create-player flag pushes the create-player screen once the menu opens, then
// clears itself. The third frame checks that no second screen follows.
TEST_F(MenuPanelTest, CreatePlayerScreenFollowsOnceOpen) {
    MenuPanel::Register();
    ShellScreen* menu = game_->PushScreen(kScreenMainMenu, nullptr);
    menu->SetCreatePlayerOnOpen(1);
    menu->SetAlpha(1.0f);
    game_->FrameMove(100, nullptr);
    game_->FrameMove(140, nullptr);
    EXPECT_EQ(StackIds(), (std::vector<int32_t>{kScreenMainMenu, kScreenCreatePlayer}));
    EXPECT_EQ(menu->GetCreatePlayerOnOpen(), 0);
    game_->FrameMove(180, nullptr);
    EXPECT_EQ(game_->GetScreenCount(), 2);
}

}  // namespace
}  // namespace shell_test

// ---------------------------------------------------------------------------------------------------------
// The screen base over real managers: textures, the GUI manager and the cursor position.

#include "gui/gui_menu_button.h"
#include "gui/gui_panel.h"
#include "level/effect.h"
#include "loader/declaration_fixture.h"
#include "menus/front_end_host.h"
#include "menus/modal_panel.h"
#include "menus/spare_callbacks.h"

namespace menu_test {
namespace {

using shell_test::GameFixture;

// Adds a ServicesRig over the game fixture, installed in SetUp and removed in TearDown. The
// textures are registered empty under the names LayoutBackdrop looks up.
class MenuScreenTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        rig_.Install();
        for (const char* name : {"black01.bmp", "menu_border01.bmp", "menu_border02.bmp", "menu_border03.bmp",
                                 "menu_border04.bmp", "menu_border05.bmp", "menu_border06.bmp",
                                 "menu_border07.bmp", "menu_border08.bmp", "menu_border09.bmp",
                                 "menu_ornament01.png"})
            rig_.textures.AddTexture(name, {});
        // clicks_ is static and so outlives each test; it is emptied before each one.
        clicks_.clear();
    }
    void TearDown() override {
        rig_.Uninstall();
        GameFixture::TearDown();
    }

    // A top-level panel holding one button whose click is recorded; returns the panel's index.
    int32_t AddButtonPanel(const char* name, GuiMenuButton** button) {
        GuiControlDesc desc(name);
        auto* panel = new GuiPanel(&desc);
        const int32_t index = rig_.gui.AddTopLevel(panel);
        desc.Reset("Button01");
        desc.width = 100;
        desc.height = 40;
        desc.x = 10;
        desc.y = 20;
        // The lambda captures nothing, so it can convert to the callback type. That is why the
        // clicks go to the static clicks_.
        desc.onMouseDown = [](GuiControl* c, int32_t b, int32_t x, int32_t y) {
            clicks_.push_back({c->GetName(), b, x, y});
            return 0;
        };
        *button = new GuiMenuButton(&desc);
        panel->AddChild(*button);
        return index;
    }

    // The defaulted equality lets whole click lists be compared in one EXPECT.
    struct Click {
        std::string name;
        int32_t button, x, y;
        bool operator==(const Click&) const = default;
    };
    static inline std::vector<Click> clicks_;
    services_test::ServicesRig rig_;
};

struct PieceCase {
    const char* image;
    float x, y, w, h;
};

// 440 x 215 with 34 pixels of border on each side gives an outer 508 x 283. The corners are 50 x
// 50, the edges 508 - 100 = 408 wide and 283 - 100 = 183 tall, and border09 fills the middle.
TEST_F(MenuScreenTest, FramedWindowPlacesItsNinePiecesAroundTheRoundedCorner) {
    MenuPanel screen;
    screen.SetSize(440.0f, 215.0f);
    screen.SetAlpha(0.5f);
    const std::vector<BackdropPiece> pieces = screen.LayoutBackdrop();
    // One dim layer, nine frame pieces and one ornament, in that order.
    ASSERT_EQ(pieces.size(), 1u + 9u + 1u);

    // The dim layer over the whole screen at 0.6 of the fade.
    EXPECT_EQ(pieces[0].texture, rig_.textures.FindTexture("black01.bmp"));
    EXPECT_EQ(pieces[0].x, 0.0f);
    EXPECT_EQ(pieces[0].w, 800.0f);
    EXPECT_EQ(pieces[0].h, 600.0f);
    EXPECT_FLOAT_EQ(pieces[0].alpha, 0.3f);
    // The dim layer uses state block 0 and the frame pieces use 1.
    EXPECT_EQ(pieces[0].stateBlock, 0);

    // Outer 508 x 283 centred on (400, 300): the corner at (146, 158.5 -> 159).
    constexpr PieceCase kPieces[] = {
        {"menu_border01.bmp", 146, 159, 50, 50},  {"menu_border02.bmp", 196, 159, 408, 50},
        {"menu_border03.bmp", 604, 159, 50, 50},  {"menu_border08.bmp", 146, 209, 50, 183},
        {"menu_border09.bmp", 196, 209, 408, 183}, {"menu_border04.bmp", 604, 209, 50, 183},
        {"menu_border07.bmp", 146, 392, 50, 50},  {"menu_border06.bmp", 196, 392, 408, 50},
        {"menu_border05.bmp", 604, 392, 50, 50},
    };
    for (size_t i = 0; i < std::size(kPieces); ++i) {
        const BackdropPiece& p = pieces[1 + i];
        SCOPED_TRACE(kPieces[i].image);
        EXPECT_EQ(p.texture, rig_.textures.FindTexture(kPieces[i].image));
        EXPECT_EQ(p.x, kPieces[i].x);
        EXPECT_EQ(p.y, kPieces[i].y);
        EXPECT_EQ(p.w, kPieces[i].w);
        EXPECT_EQ(p.h, kPieces[i].h);
        EXPECT_EQ(p.alpha, 0.5f);
        EXPECT_EQ(p.stateBlock, 1);
        EXPECT_FALSE(p.section);
    }
    // The ornament shows the middle of its 800 x 600 picture at one texel per pixel, at half the fade.
    const BackdropPiece& ornament = pieces[10];
    EXPECT_TRUE(ornament.section);
    // The ornament is 25 pixels larger than the content (465 x 240) and stands 22 pixels inside
    // the outer corner. 240 of the picture's 600 rows is 0.4, centred from 0.3 to 0.7.
    EXPECT_EQ(ornament.x, 168.0f);
    EXPECT_EQ(ornament.y, 181.0f);
    EXPECT_EQ(ornament.w, 465.0f);
    EXPECT_EQ(ornament.h, 240.0f);
    EXPECT_FLOAT_EQ(ornament.u0, (1.0f - 465.0f / 800.0f) / 2.0f);
    EXPECT_FLOAT_EQ(ornament.u1, ornament.u0 + 465.0f / 800.0f);
    EXPECT_FLOAT_EQ(ornament.v0, 0.3f);
    EXPECT_FLOAT_EQ(ornament.v1, 0.7f);
    EXPECT_FLOAT_EQ(ornament.alpha, 0.25f);
}

// 432 x 155 gives an outer 500 x 223. Centred on (400, 360) that puts the corner at 400 - 250 =
// 150 and 360 - 111.5 = 248.5.
TEST_F(MenuScreenTest, WindowCornersRoundHalvesUpAndWideOrnamentsClamp) {
    MenuPanel screen;
    screen.SetSize(432.0f, 155.0f);
    screen.SetCentre(D3DXVECTOR3(400.0f, 360.0f, 0.0f));
    std::vector<BackdropPiece> pieces = screen.LayoutBackdrop();
    EXPECT_EQ(pieces[1].x, 150.0f);
    EXPECT_EQ(pieces[1].y, 249.0f);  // 248.5 rounds up
    EXPECT_EQ(pieces[9].x + pieces[9].w - pieces[1].x, 500.0f);
    EXPECT_EQ(pieces[9].y + pieces[9].h - pieces[1].y, 223.0f);

    // A 900-pixel ornament is wider than the 800-pixel picture, so u clamps to the whole picture.
    screen.SetSize(900.0f, 100.0f);
    pieces = screen.LayoutBackdrop();
    EXPECT_EQ(pieces[10].u0, 0.0f);
    EXPECT_EQ(pieces[10].u1, 1.0f);
}

// An unframed, undimmed screen with no picture lays out nothing. With a picture it lays out one
// piece at full fade, centred: (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250.
TEST_F(MenuScreenTest, UnframedScreensDrawTheirPictureOrNothingAndRenderNeedsADevice) {
    MenuPanel screen;
    screen.SetFramed(0);
    screen.SetDimmed(0);
    screen.SetAlpha(0.8f);
    EXPECT_TRUE(screen.LayoutBackdrop().empty());

    const int32_t picture = rig_.textures.AddTexture("back04.jpg", {.useFile = 0, .width = 200, .height = 100});
    screen.SetBackgroundTexture(picture);
    screen.SetSize(200.0f, 100.0f);
    const std::vector<BackdropPiece> pieces = screen.LayoutBackdrop();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].texture, picture);
    EXPECT_EQ(pieces[0].x, 300.0f);
    EXPECT_EQ(pieces[0].y, 250.0f);
    EXPECT_EQ(pieces[0].alpha, 0.8f);
    EXPECT_EQ(pieces[0].stateBlock, 0);

    // An index no texture holds resets the background to -1.
    screen.SetBackgroundTexture(999);
    EXPECT_EQ(screen.GetBackgroundTexture(), -1);
    EXPECT_EQ(screen.Render(0, nullptr), E_FAIL);
}

// The panel starts hidden. Show makes it visible, and leaving the block destroys the screen, which
// hides it again.
TEST_F(MenuScreenTest, ShowRevealsThePanelsAndTheScreenHidesThemWhenItGoes) {
    GuiMenuButton* button = nullptr;
    const int32_t index = AddButtonPanel("SamplePanel01", &button);
    GuiControl* panel = rig_.gui.GetTopLevel(index);
    panel->SetVisible(0);
    {
        class Sample : public MenuPanel {
        public:
            explicit Sample(int32_t i) : index_(i) {}
            int32_t Setup() override {
                AddGuiPanel(index_);
                AddGuiPanel(-1);  // a panel never declared is skipped everywhere
                return 0;
            }
            int32_t index_;
        } screen(index);
        screen.Show();
        EXPECT_EQ(panel->IsVisible(), 1);
        screen.SetState(kMenuOpen);
        screen.SetAlpha(1.0f);
        // Once open, mouse and key input pass to the panels and return 0.
        EXPECT_EQ(screen.OnMouseMove(50, 40, 0, 0), 0);
        EXPECT_EQ(screen.OnKeyDown('A'), 0);
    }
    EXPECT_EQ(panel->IsVisible(), 0);
}

// The escape control is clicked even when hidden and the screen stays open. A serial held by no
// panel does nothing, and -1 falls back to closing.
TEST_F(MenuScreenTest, EscapeClicksTheEscapeControlEvenHiddenOrClosesWithoutOne) {
    GuiMenuButton* button = nullptr;
    MenuPanel screen;
    screen.AddGuiPanel(AddButtonPanel("SamplePanel01", &button));
    screen.SetEscapeControl(button->GetSerial());

    EXPECT_EQ(screen.OnKeyDown(VK_ESCAPE), E_FAIL);  // still fading in
    EXPECT_TRUE(clicks_.empty());

    screen.SetState(kMenuOpen);
    button->SetVisible(0);
    EXPECT_EQ(screen.OnKeyDown(VK_ESCAPE), 0);
    // Button 0 at the control's centre (its absolute place is the origin until it is laid out).
    EXPECT_EQ(clicks_, (std::vector<Click>{{"Button01", 0, 50, 20}}));
    EXPECT_EQ(screen.GetState(), kMenuOpen);

    screen.SetEscapeControl(button->GetSerial() + 1000);  // held by no panel: nothing happens
    EXPECT_EQ(screen.OnKeyDown(VK_ESCAPE), 0);
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(screen.GetState(), kMenuOpen);

    screen.SetEscapeControl(-1);
    EXPECT_EQ(screen.OnKeyDown(VK_ESCAPE), 0);
    EXPECT_EQ(screen.GetState(), kMenuClosing);
}

// Logs every update with its list index and its own deletion, and finishes after life updates.
class CountedEffect : public Effect {
public:
    explicit CountedEffect(int32_t life, std::vector<std::string>* log, std::string name)
        : life_(life), log_(log), name_(std::move(name)) {}
    ~CountedEffect() override { log_->push_back("delete " + name_); }
    int32_t Update(uint32_t, IDirect3DDevice8*) override {
        log_->push_back("update " + name_ + " at " + std::to_string(GetListIndex()));
        if (--life_ <= 0) SetFinished(true);
        return 0;
    }
    int32_t Draw(uint32_t, IDirect3DDevice8*) override {
        log_->push_back("draw " + name_);
        return 0;
    }

private:
    int32_t life_;
    std::vector<std::string>* log_;
    std::string name_;
};

// A null effect is refused with -1. Insert indexes clamp: -4 goes to the front and 99 to the end.
TEST_F(MenuScreenTest, EffectsUpdateWithTheirIndexAndFinishedOnesGoAtOnce) {
    std::vector<std::string> log;
    {
        MenuPanel screen;
        EXPECT_EQ(screen.AddEffect(nullptr), -1);
        EXPECT_EQ(screen.AddEffect(new CountedEffect(2, &log, "a")), 0);
        EXPECT_EQ(screen.AddEffect(new CountedEffect(1, &log, "b")), 1);
        EXPECT_EQ(screen.InsertEffect(new CountedEffect(5, &log, "c"), -4), 0);
        EXPECT_EQ(screen.InsertEffect(new CountedEffect(5, &log, "d"), 99), 3);
        EXPECT_EQ(screen.InsertEffect(nullptr, 0), -1);
        screen.Update(100, nullptr);
        // Order c, a, b, d. Finished b is deleted during the same update, so d is updated at index
        // 2.
        EXPECT_EQ(log, (std::vector<std::string>{"update c at 0", "update a at 1", "update b at 2", "delete b",
                                                 "update d at 2"}));
        log.clear();
        screen.Update(140, nullptr);
        // a finishes and is deleted in the second update, moving d to index 1; the screen's
        // destructor deletes the remaining two.
        EXPECT_EQ(log, (std::vector<std::string>{"update c at 0", "update a at 1", "delete a", "update d at 1"}));
        EXPECT_EQ(screen.GetEffectCount(), 2);
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"delete c", "delete d"}));
}

// The level stays through the fade-in. Once open, the map ends it and a briefing does not.
// DeleteLevel clears any level left before the next id starts one.
TEST_F(MenuScreenTest, TheMapEndsTheRunningLevelOnceOpenAndABriefingDoesNot) {
    for (int32_t id : {kScreenMap, kScreenStartLevel}) {
        SCOPED_TRACE(id);
        game_->StartLevel();
        MenuPanel screen;
        screen.SetScreenId(id);
        screen.Update(1000, nullptr);
        EXPECT_EQ(screen.GetAlpha(), 0.0f);
        uint32_t now = 1000;
        while (screen.GetState() == kMenuOpening) {
            EXPECT_NE(game_->GetLevel(), nullptr) << "the level stays while the screen fades in";
            screen.Update(now += 40, nullptr);
        }
        EXPECT_EQ(game_->GetLevel() == nullptr, id == kScreenMap);
        game_->DeleteLevel();
    }
}

// CloseModalPanel hides the modal panel the GUI holds, and returns 0 again when none is open.
TEST_F(MenuScreenTest, AStateChangeClosesTheOpenModalPanel) {
    GuiControlDesc desc("Modal01");
    auto* modal = new GuiModalPanel(&desc);
    rig_.gui.AddTopLevel(modal);
    modal->SetVisible(1);
    rig_.gui.SetModal(modal->GetSerial());
    ASSERT_EQ(rig_.gui.GetModalControl(), modal);
    EXPECT_EQ(CloseModalPanel(), 0);
    EXPECT_EQ(modal->IsVisible(), 0);
    EXPECT_EQ(CloseModalPanel(), 0);  // nothing open: nothing to do
}

// A missing box fails with E_FAIL. The 300 x 101 box is centred at (800 - 300) / 2 = 250 and (600
// - 101) / 2 = 249.5, shown as 249. The picture goes to its child panel.
TEST_F(MenuScreenTest, HintPopupOpensCentredWithItsPicture) {
    GuiControlDesc desc("HintBox01");
    desc.width = 300;
    desc.height = 101;
    desc.visible = 0;
    auto* popup = new GuiPanel(&desc);
    rig_.gui.AddTopLevel(popup);
    desc.Reset("HintPanel01");
    auto* hint = new GuiPanel(&desc);
    popup->AddChild(hint);
    const int32_t picture = rig_.backend.Register("hint07.png");

    EXPECT_EQ(ShowHintPopup("NoSuchBox", picture), E_FAIL);
    EXPECT_EQ(ShowHintPopup("HintBox01", picture), 0);
    EXPECT_EQ(popup->IsVisible(), 1);
    EXPECT_EQ(popup->GetX(), 250);
    EXPECT_EQ(popup->GetY(), 249);
    EXPECT_EQ(hint->GetTextureIndex(), picture);
}

TEST_F(MenuScreenTest, SpareCallbacksActOnlyOnScreensThatExist) {
    // With no screens on the stack, each spare callback returns 0 and pushes nothing.
    EXPECT_EQ(CloseScreen2Action2(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(PushScreen10OverScreen2(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(CloseScreen15(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(FindScreen15List(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(EmptyCallback07(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(FailCallback(nullptr), E_FAIL);
    EXPECT_EQ(game_->GetScreenCount(), 0);

    // The in-game menu opens again over one already open.
    OpenInGameMenu(nullptr, 0, 0, 0);
    OpenInGameMenu(nullptr, 0, 0, 0);
    EXPECT_EQ(StackIds(), (std::vector<int32_t>{kScreenInGameMenu, kScreenInGameMenu}));
    // CloseMenuScreen closes only the top in-game menu, at index 1, and leaves the one under it
    // opening.
    EXPECT_TRUE(CloseMenuScreen(kScreenInGameMenu, kActionMainMenu));
    EXPECT_EQ(game_->GetScreen(1)->GetState(), kMenuClosing);
    EXPECT_EQ(game_->GetScreen(1)->GetNextAction(), kActionMainMenu);
    EXPECT_EQ(game_->GetScreen(0)->GetState(), kMenuOpening);
}

}  // namespace
}  // namespace menu_test
