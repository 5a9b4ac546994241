/*
 * Drives the GUI manager's mouse and key entry points against a small tree of controls on the fake
 * backend. It checks where focus, hover, press, keys and cursors end up. Build makes a panel
 * holding a focusable button, which holds another focusable button. The tests focus, hover or
 * press, turn an ancestor off, then read the manager's serials and the fixture's event log.
 */
#include <gtest/gtest.h>

#include "fake_gui_backend.h"
#include "gui/gui_control.h"
#include "gui/gui_image_button.h"
#include "gui/gui_panel.h"

namespace {

class GuiControlInputTest : public GuiFixture {
protected:
    // Panel "Top" holding a focusable button "Btn" that holds a focusable button "Deep".
    void Build() {
        GuiControlDesc d = Desc("Top", 0, 0, 300, 300);
        top = new GuiPanel(&d);
        d = Desc("Btn", 10, 10, 100, 100);
        d.focusable = 1;
        d.onKeyDown = OnKeyDownLog;
        button = new GuiImageButton(&d);
        d = Desc("Deep", 10, 10, 20, 20);
        d.focusable = 1;
        // Deep's key callback refuses every key, which KeysReachOnlyTheFocusedControl depends on.
        d.onKeyDown = OnKeyRefuse;
        deep = new GuiImageButton(&d);
        button->AddChild(deep);
        top->AddChild(button);
        manager.AddTopLevel(top);
        Prepare();
    }
    GuiControl* top = nullptr;
    GuiControl* button = nullptr;
    GuiControl* deep = nullptr;
};

TEST_F(GuiControlInputTest, HidingOrDisablingAnAncestorReleasesFocusHoverAndPress) {
    struct Case {
        const char* what;
        std::function<void(GuiControl*)> off;
    };
    const Case cases[] = {{"hide", [](GuiControl* c) { c->SetVisible(0); }},
                          {"disable", [](GuiControl* c) { c->SetEnabled(0); }}};
    for (const Case& c : cases) {
        // Each case builds a fresh tree and clears the manager at its end, so the second case
        // starts from nothing.
        Build();
        deep->SetFocus(1);
        ASSERT_TRUE(deep->HasFocus()) << c.what;
        manager.OnMouseMove(15, 15);  // hovers Btn
        ASSERT_EQ(manager.GetHoveredId(), button->GetSerial());
        c.off(button);
        EXPECT_FALSE(deep->HasFocus()) << c.what;
        EXPECT_EQ(manager.GetFocusedId(), -1) << c.what;
        EXPECT_EQ(manager.GetHoveredId(), -1) << c.what;
        EXPECT_EQ(button->GetMouseState(), kGuiMouseIdle) << c.what;
        // Neither it nor its children take events now; the panel beneath does.
        EXPECT_EQ(manager.OnMouseDown(25, 25, 0), top) << c.what;
        manager.OnMouseUp(25, 25, 0);
        deep->SetFocus(1);
        EXPECT_FALSE(deep->HasFocus()) << c.what;
        manager.Clear();
    }
}

TEST_F(GuiControlInputTest, HidingThePressedControlEndsTheCapture) {
    Build();
    ASSERT_EQ(manager.OnMouseDown(50, 50, 0), button);
    // Hiding the panel clears the press that its child button held.
    top->SetVisible(0);
    EXPECT_EQ(manager.GetPressedId(), -1);
    top->SetVisible(1);
    // 250,250 is inside the 300 x 300 panel but outside the 100 x 100 button at 10,10, so the
    // panel takes the press.
    EXPECT_EQ(manager.OnMouseDown(250, 250, 0), top);
}

TEST_F(GuiControlInputTest, KeysReachOnlyTheFocusedControl) {
    Build();
    EXPECT_EQ(manager.OnKeyDown('A'), nullptr);  // nothing focused: the key is lost
    button->SetFocus(1);
    EXPECT_EQ(manager.OnKeyDown('A'), button);
    // A focused control whose callback refuses the key does not take it, nor do its children.
    deep->SetFocus(1);
    // Focusing Deep takes the focus away from Btn.
    EXPECT_FALSE(button->HasFocus());
    EXPECT_EQ(manager.OnKeyDown('B'), nullptr);
    // 65 and 66 are 'A' and 'B'. The refused key goes neither to Deep's parent nor anywhere else.
    EXPECT_EQ(Events(), (std::vector<std::string>{"keydown65:Btn", "refused66:Deep"}));
}

TEST_F(GuiControlInputTest, SetFocusedWithAnUnknownSerialStillTakesTheFocus) {
    Build();
    button->SetFocus(1);
    // An unknown serial clears the focus; it is not ignored.
    manager.SetFocused(123456);
    EXPECT_EQ(manager.GetFocusedId(), -1);
    EXPECT_FALSE(button->HasFocus());
}

TEST_F(GuiControlInputTest, DisabledControlIsDrawnInItsDisabledColour) {
    GuiControlDesc d = Desc("Off", 0, 0, 50, 20);
    d.text = "off";
    d.enabled = 0;
    auto* control = new GuiControl(&d);
    manager.AddTopLevel(control);
    Prepare();
    control->Render(0, FakeGuiBackend::Device());
    ASSERT_EQ(backend.Texts().size(), 1u);
    // 0x646464 is the record's default disabled colour.
    EXPECT_EQ(backend.Texts()[0].colour, 0x646464);
    // A disabled control takes no press.
    EXPECT_EQ(manager.OnMouseDown(5, 5, 0), nullptr);
}

TEST_F(GuiControlInputTest, PressAndHoverCursorsFollowTheMouseState) {
    GuiControlDesc d = Desc("Btn", 0, 0, 50, 50);
    d.cursorId = 4;
    auto* control = new GuiControl(&d);
    manager.AddTopLevel(control);
    Prepare();
    manager.OnMouseMove(5, 5);       // hover: cursor 4
    manager.OnMouseMove(6, 6);       // same state: no change
    manager.OnMouseDown(6, 6, 0);    // press: cursor 4 again
    manager.OnMouseUp(100, 100, 0);  // release outside: default
    // Releasing outside the control sets the default cursor, -1. Only the press is logged, with no
    // click for the release.
    EXPECT_EQ(backend.cursors, (std::vector<int32_t>{4, 4, -1}));
    EXPECT_EQ(Events(), std::vector<std::string>{"down:Btn"});
}

}  // namespace
