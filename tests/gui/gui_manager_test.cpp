/*
 * Exercises the manager's control tree through lookups by name, serial and top-level index, hit
 * testing by position, image transparency and ancestor activity. It also covers the ownership
 * rules of AddChild and AddTopLevel, and the focus order. Controls are added, prepared, then
 * driven through the manager's mouse and key entry points, with outcomes read from returned
 * takers, the pressed, hovered, focused and modal ids, and control state. A visible modal panel
 * limits input to itself until it closes with a result.
 */
#include "gui/gui_manager.h"

#include <gtest/gtest.h>

#include "fake_gui_backend.h"
#include "gui/gui_image_button.h"
#include "gui/gui_panel.h"

namespace {

class GuiManagerTest : public GuiFixture {
protected:
    // Panel "Top" (0,0 200x200) holding "Left" (10,10 50x50) and "Right" (30,30 50x50), which overlap,
    // and "Right" holds "Inner" (5,5 10x10).
    void BuildTree() {
        GuiControlDesc d = Desc("Top", 0, 0, 200, 200);
        top = new GuiPanel(&d);
        d = Desc("Left", 10, 10, 50, 50);
        left = new GuiControl(&d);
        d = Desc("Right", 30, 30, 50, 50);
        right = new GuiControl(&d);
        d = Desc("Inner", 5, 5, 10, 10);
        // Child positions are relative to the parent, so on screen Inner spans (35, 35) to (45,
        // 45).
        inner = new GuiControl(&d);
        right->AddChild(inner);
        top->AddChild(left);
        top->AddChild(right);
        manager.AddTopLevel(top);
        Prepare();
    }
    GuiControl* top = nullptr;
    GuiControl* left = nullptr;
    GuiControl* right = nullptr;
    GuiControl* inner = nullptr;
};

TEST_F(GuiManagerTest, FindByNameIsDepthFirstAndCaseSensitive) {
    GuiControlDesc d = Desc("First", 0, 0, 10, 10);
    auto* first = new GuiControl(&d);
    d = Desc("Twin", 0, 0, 1, 1);
    auto* deepTwin = new GuiControl(&d);
    first->AddChild(deepTwin);
    d = Desc("Twin", 0, 0, 1, 1);
    auto* secondTop = new GuiControl(&d);
    manager.AddTopLevel(first);
    manager.AddTopLevel(secondTop);
    struct Case {
        const char* name;
        GuiControl* expected;
    };
    const Case cases[] = {
        {"Twin", deepTwin}, {"twin", nullptr}, {"First", first}, {"", nullptr}, {nullptr, nullptr}};
    // Depth-first order reaches the nested Twin before the later top-level one. Lookups are
    // case-sensitive, and an empty or null name finds nothing.
    for (const Case& c : cases)
        EXPECT_EQ(manager.FindByName(c.name), c.expected) << (c.name ? c.name : "null");
    EXPECT_EQ(manager.IndexOfName("Twin"), 1);  // top level only
    EXPECT_EQ(manager.IndexOfName("First"), 0);
    EXPECT_EQ(manager.FindBySerial(deepTwin->GetSerial()), deepTwin);
}

TEST_F(GuiManagerTest, LaterAddedOverlappingChildTakesThePress) {
    BuildTree();
    struct Case {
        int32_t x, y;
        GuiControl* expected;
    };
    const Case cases[] = {
        {55, 55, right}, {15, 15, left}, {37, 37, inner}, {150, 150, top}, {250, 5, nullptr}};
    // (55, 55) lies in both Left (10 to 60) and Right (30 to 80), and Right wins as the later
    // child. (37, 37) is inside Right and its child Inner, and Inner wins as the deeper control.
    // Each press is released, so the next one starts with nothing pressed.
    for (const Case& c : cases) {
        GuiControl* taken = manager.OnMouseDown(c.x, c.y, 0);
        EXPECT_EQ(taken, c.expected) << c.x << "," << c.y;
        if (taken != nullptr) manager.OnMouseUp(c.x, c.y, 0);
    }
}

TEST_F(GuiManagerTest, TransparentPanelTexelPassesTheClickBeneath) {
    backend.AddImageFile("under.png", 100, 100);
    // The upper panel is transparent on its left half.
    backend.AddImageFile("over.png", 100, 100, [](int32_t x, int32_t) { return x >= 50; });
    GuiControlDesc d = Desc("Under", 0, 0, 0, 0, "under.png");
    auto* under = new GuiPanel(&d);
    d = Desc("Over", 0, 0, 0, 0, "over.png");
    auto* over = new GuiPanel(&d);
    manager.AddTopLevel(under);
    manager.AddTopLevel(over);
    Prepare();
    // At x 10 the later panel's texel is transparent, so the press goes to the panel beneath. At x
    // 70 the texel is opaque and the later panel takes it.
    EXPECT_EQ(manager.OnMouseDown(10, 10, 0), under);
    manager.OnMouseUp(10, 10, 0);
    EXPECT_EQ(manager.OnMouseDown(70, 10, 0), over);
}

TEST_F(GuiManagerTest, HiddenOrDisabledAncestorMakesAControlInactive) {
    BuildTree();
    EXPECT_TRUE(manager.IsActive(inner->GetSerial()));
    right->SetVisible(0);
    // Hiding Right leaves Inner's own flag set, so activity is judged by walking up the ancestors.
    EXPECT_TRUE(inner->IsVisible());
    EXPECT_FALSE(manager.IsActive(inner->GetSerial()));
    EXPECT_EQ(manager.OnMouseDown(37, 37, 0), left);  // neither it nor its children are hit
    manager.OnMouseUp(37, 37, 0);
    right->SetVisible(1);
    top->SetEnabled(0);
    EXPECT_FALSE(manager.IsActive(inner->GetSerial()));
    EXPECT_FALSE(manager.IsActive(-1));
}

TEST_F(GuiManagerTest, SubtreeJoinsTheTreeOnlyWhenItsTopIsAdded) {
    GuiControlDesc d = Desc("Loose", 0, 0, 10, 10);
    auto* loose = new GuiPanel(&d);
    d = Desc("Kid", 0, 0, 5, 5);
    auto* kid = new GuiControl(&d);
    loose->AddChild(kid);
    // Before AddTopLevel the subtree can't be found by serial and adds nothing to the focus order.
    // After it, the focus order lists parents before children.
    EXPECT_EQ(manager.FindBySerial(kid->GetSerial()), nullptr);
    EXPECT_TRUE(manager.GetFocusOrder().empty());
    manager.AddTopLevel(loose);
    EXPECT_EQ(manager.FindBySerial(kid->GetSerial()), kid);
    EXPECT_EQ(manager.GetFocusOrder(), (std::vector<GuiControl*>{loose, kid}));
    // Adding to a parent already in the tree enters the tree at once.
    d = Desc("Late", 0, 0, 5, 5);
    auto* late = new GuiControl(&d);
    EXPECT_EQ(kid->AddChild(late), 0);
    EXPECT_EQ(manager.FindBySerial(late->GetSerial()), late);
    EXPECT_EQ(manager.GetFocusOrder().back(), late);
}

TEST_F(GuiManagerTest, AddChildAndAddTopLevelRefuseSecondOwners) {
    BuildTree();
    GuiControlDesc d = Desc("Other", 0, 0, 5, 5);
    GuiControl other(&d);
    GuiModalPanel modal(&d);
    struct Case {
        const char* what;
        GuiControl* parent;
        GuiControl* child;
    };
    // Each case is refused with -1: a null child, a child already in the tree, one with another
    // parent, a modal panel, or the parent itself.
    const Case cases[] = {{"null", &other, nullptr},
                          {"in tree", &other, inner},
                          {"has parent", top, left},
                          {"modal", &other, &modal},
                          {"itself", &other, &other}};
    for (const Case& c : cases) EXPECT_EQ(c.parent->AddChild(c.child), -1) << c.what;
    // Re-adding a top-level control or adding a nested one is refused, so the top-level count
    // stays at one.
    EXPECT_EQ(manager.AddTopLevel(top), -1);
    EXPECT_EQ(manager.AddTopLevel(inner), -1);
    EXPECT_EQ(manager.GetTopLevelCount(), 1);
}

TEST_F(GuiManagerTest, StalePressedIdClearsItselfOnFirstLookup) {
    GuiControlDesc d = Desc("Btn", 0, 0, 20, 20);
    auto* panel = new GuiPanel(&d);
    d = Desc("Btn", 0, 0, 20, 20);
    auto* button = new GuiImageButton(&d);
    panel->AddChild(button);
    manager.AddTopLevel(panel);
    Prepare();
    ASSERT_EQ(manager.OnMouseDown(5, 5, 0), button);
    int32_t serial = button->GetSerial();
    EXPECT_EQ(manager.GetPressedId(), serial);
    // Clear doesn't reset the pressed id. The stale serial is dropped only when GetPressedControl
    // fails to find it.
    manager.Clear();
    EXPECT_EQ(manager.GetPressedId(), serial);
    EXPECT_EQ(manager.GetPressedControl(), nullptr);
    EXPECT_EQ(manager.GetPressedId(), -1);
}

TEST_F(GuiManagerTest, PressClearsHoverAndReleaseHoversAgain) {
    BuildTree();
    manager.OnMouseMove(15, 15);
    EXPECT_EQ(manager.GetHoveredId(), left->GetSerial());
    manager.OnMouseDown(15, 15, 0);
    EXPECT_EQ(manager.GetHoveredId(), -1);
    EXPECT_EQ(manager.GetPressedId(), left->GetSerial());
    manager.SetHovered(top->GetSerial());  // ignored while pressed
    EXPECT_EQ(manager.GetHoveredId(), -1);
    // Releasing over the pressed control makes it hovered again.
    manager.OnMouseUp(15, 15, 0);
    EXPECT_EQ(manager.GetPressedId(), -1);
    EXPECT_EQ(manager.GetHoveredId(), left->GetSerial());
    EXPECT_EQ(left->GetMouseState(), kGuiMouseHover);
}

TEST_F(GuiManagerTest, FocusNextVisitsFocusableControlsAndWraps) {
    GuiControlDesc d = Desc("Panel", 0, 0, 100, 100);
    auto* panel = new GuiPanel(&d);
    GuiControl* buttons[3];
    const char* names[3] = {"B0", "B1", "B2"};
    for (int i = 0; i < 3; ++i) {
        d = Desc(names[i], 0, 0, 10, 10);
        d.focusable = 1;
        buttons[i] = new GuiImageButton(&d);
        panel->AddChild(buttons[i]);
    }
    d = Desc("NotFocusable", 0, 0, 10, 10);
    panel->AddChild(new GuiImageButton(&d));
    manager.AddTopLevel(panel);
    // The disabled B1 and the non-focusable button are skipped. From no focus the first step lands
    // on B0. Forward from B2 wraps to B0, backward from B0 wraps to B2, and only the latest target
    // keeps focus.
    buttons[1]->SetEnabled(0);
    struct Step {
        int32_t forward;
        GuiControl* expected;
    };
    const Step steps[] = {{1, buttons[0]}, {1, buttons[2]}, {1, buttons[0]}, {0, buttons[2]}};
    for (const Step& s : steps) {
        EXPECT_EQ(manager.FocusNext(s.forward), s.expected);
        EXPECT_EQ(manager.GetFocusedId(), s.expected->GetSerial());
    }
    EXPECT_FALSE(buttons[0]->HasFocus());
    EXPECT_TRUE(buttons[2]->HasFocus());
    // Tab through the manager moves the focus too.
    EXPECT_EQ(manager.OnKeyDown(9), buttons[0]);
}

TEST_F(GuiManagerTest, RadioButtonsOfOneGroupInTwoPanelsExcludeEachOther) {
    GuiControl* radios[3];
    GuiControlDesc d = Desc("PanelA", 0, 0, 100, 100);
    auto* panelA = new GuiPanel(&d);
    d = Desc("PanelB", 0, 200, 100, 100);
    auto* panelB = new GuiPanel(&d);
    const char* names[3] = {"R0", "R1", "R2"};
    for (int i = 0; i < 3; ++i) {
        // R2 goes into PanelB at (0, 200) with y 40, so it spans 240 to 250, where the press at
        // (5, 245) lands.
        d = Desc(names[i], 0, 20 * i, 10, 10);
        d.radioGroup = 2;
        d.checked = i == 0 ? 1 : 0;
        radios[i] = new GuiRadioButton(&d);
        (i < 2 ? panelA : panelB)->AddChild(radios[i]);
    }
    d = Desc("OtherGroup", 50, 0, 10, 10);
    d.radioGroup = 3;
    d.checked = 1;
    auto* other = new GuiRadioButton(&d);
    panelB->AddChild(other);
    // Not yet in the tree: a click cannot check it.
    radios[2]->SetChecked(1);
    EXPECT_FALSE(radios[2]->GetChecked());
    manager.AddTopLevel(panelA);
    manager.AddTopLevel(panelB);
    Prepare();
    // Checking R2 clears R0 in the other panel, because membership goes by group number and not by
    // parent. Group 3 is untouched, and one sound plays.
    ASSERT_EQ(manager.OnMouseDown(5, 245, 0), radios[2]);
    EXPECT_EQ(
        std::vector<int32_t>({radios[0]->GetChecked(), radios[1]->GetChecked(), radios[2]->GetChecked()}),
        std::vector<int32_t>({0, 0, 1}));
    EXPECT_TRUE(other->GetChecked());
    EXPECT_EQ(backend.sounds.size(), 1u);
    // SetChecked(0) never unchecks a radio button.
    radios[2]->SetChecked(0);
    EXPECT_TRUE(radios[2]->GetChecked());
}

TEST_F(GuiManagerTest, ModalPanelTakesInputAndClosesWithAResult) {
    BuildTree();
    GuiControlDesc d = Desc("Dialog", 300, 0, 100, 100);
    auto* modal = new GuiModalPanel(&d);
    d = Desc("Ok", 10, 10, 20, 20);
    d.modalResult = 7;
    auto* ok = new GuiImageButton(&d);
    modal->AddChild(ok);
    d.visible = 1;
    manager.AddTopLevel(modal);
    Prepare();
    EXPECT_FALSE(modal->IsVisible());
    manager.OnMouseDown(15, 15, 0);  // press outside: released without a click once the dialog opens
    // Showing the modal makes it the modal control and drops the press held on Left, so no click
    // follows.
    modal->SetVisible(1);
    EXPECT_EQ(manager.GetModalId(), modal->GetSerial());
    EXPECT_EQ(manager.GetPressedId(), -1);
    EXPECT_EQ(manager.OnMouseDown(15, 15, 0), nullptr);  // outside the dialog: nothing takes it
    d = Desc("Second", 0, 0, 10, 10);
    auto* second = new GuiModalPanel(&d);
    manager.AddTopLevel(second);
    second->SetVisible(1);
    // A second modal cannot open while the first is shown.
    EXPECT_FALSE(second->IsVisible());
    // Ok spans (310, 10) to (330, 30) inside Dialog. Its release closes the dialog with the
    // button's modal result of 7 and clears the modal id.
    ASSERT_EQ(manager.OnMouseDown(315, 15, 0), ok);
    manager.OnMouseUp(315, 15, 0);
    EXPECT_FALSE(modal->IsVisible());
    EXPECT_EQ(modal->GetCloseResult(), 7);
    EXPECT_EQ(manager.GetModalId(), -1);
}

}  // namespace
