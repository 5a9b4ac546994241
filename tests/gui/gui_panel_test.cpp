/*
 * Tests panels and slider thumbs. Panels are dragged with the mouse and resized so that their
 * children stay centred while named planes stretch. Images change only to registered textures.
 * Thumbs move with arrow keys, draw a focus overlay, and follow the mouse once grabbed. Each test
 * builds its controls on the shared GuiFixture manager and checks positions, sizes, drawn textures
 * and logged events.
 */
#include "gui/gui_panel.h"

#include <gtest/gtest.h>

#include "fake_gui_backend.h"
#include "gui/gui_slider_thumb.h"

namespace {

class GuiPanelTest : public GuiFixture {};

struct DragCase {
    const char* name;
    int32_t draggable;
    int32_t x;
    int32_t y;
};

class GuiPanelDragTest : public GuiFixture, public ::testing::WithParamInterface<DragCase> {};

// The press at (100, 100) is followed by moves of (+20, -5) and (+10, -5), a total of (+30, -10),
// so a draggable panel ends at (80, 40) and a fixed one stays at (50, 50). Layout then puts the
// child at the panel's x plus its own 150.
TEST_P(GuiPanelDragTest, PressedPanelFollowsTheMouseWithItsChildren) {
    const DragCase& c = GetParam();
    GuiControlDesc d = Desc("Panel", 50, 50, 200, 200);
    d.draggable = c.draggable;
    auto* panel = new GuiPanel(&d);
    d = Desc("Kid", 150, 150, 10, 10);
    auto* kid = new GuiControl(&d);
    panel->AddChild(kid);
    manager.AddTopLevel(panel);
    Prepare();
    ASSERT_EQ(manager.OnMouseDown(100, 100, 0), panel);
    manager.OnMouseMove(120, 95);
    manager.OnMouseMove(130, 90);
    manager.OnMouseUp(130, 90, 0);
    EXPECT_EQ(panel->GetX(), c.x);
    EXPECT_EQ(panel->GetY(), c.y);
    panel->Layout();
    EXPECT_EQ(kid->GetAbsX(), c.x + 150);
    // A panel plays no click and calls no click callback.
    EXPECT_EQ(Events(), (std::vector<std::string>{"down:Panel", "up:Panel"}));
    EXPECT_TRUE(backend.sounds.empty());
    EXPECT_EQ(panel->GetChecked(), 0);
}

INSTANTIATE_TEST_SUITE_P(Drags, GuiPanelDragTest,
                         ::testing::Values(DragCase{"Draggable", 1, 80, 40}, DragCase{"Fixed", 0, 50, 50}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct WidthCase {
    int32_t from;
    int32_t to;
    int32_t shift;
};

class GuiPanelWidthTest : public GuiFixture, public ::testing::WithParamInterface<WidthCase> {};

// The cases fit a shift of half the new width minus half the old, with each width raised to at
// least 800. For example, 700 to 900 gives 450 - 400 = 50, 600 to 700 gives 0, and 801 to 1024
// gives 512 - 400 = 112.
TEST_P(GuiPanelWidthTest, ChildrenStayCentredInTheLayoutArea) {
    const WidthCase& c = GetParam();
    GuiControlDesc d = Desc("Panel", 0, 0, c.from, 600);
    GuiPanel panel(&d);
    d = Desc("Button", 100, 30, 10, 10);
    auto* button = new GuiControl(&d);
    // A TopMenuHorPlane child is pinned to x 0 and takes the panel's new width instead of
    // shifting.
    d = Desc("TopMenuHorPlane01", 7, 0, c.from, 40);
    auto* plane = new GuiPanel(&d);
    d = Desc("PlaneKid", 400, 0, 10, 10);
    auto* planeKid = new GuiControl(&d);
    plane->AddChild(planeKid);
    panel.AddChild(button);
    panel.AddChild(plane);
    panel.SetWidth(c.to);
    EXPECT_EQ(panel.GetWidth(), c.to);
    EXPECT_EQ(button->GetX(), 100 + c.shift);
    EXPECT_EQ(plane->GetX(), 0);
    EXPECT_EQ(plane->GetWidth(), c.to);
    EXPECT_EQ(planeKid->GetX(), 400 + c.shift);  // the stretched plane re-centres its own children
    EXPECT_EQ(button->GetY(), 30);
}

INSTANTIATE_TEST_SUITE_P(Widths, GuiPanelWidthTest,
                         ::testing::Values(WidthCase{800, 1024, 112}, WidthCase{1024, 800, -112},
                                           WidthCase{700, 900, 50}, WidthCase{900, 700, -50},
                                           WidthCase{600, 700, 0}, WidthCase{801, 1024, 112}));

// Going from 600 to 768 moves the button down by (768 - 600) / 2 = 84, to 184. The
// LeftMenuVertPlane child is pinned to y 0 and stretched to 768.
TEST_F(GuiPanelTest, SetHeightMovesChildrenDownAndStretchesVerticalPlanes) {
    GuiControlDesc d = Desc("Panel", 0, 0, 800, 600);
    GuiPanel panel(&d);
    d = Desc("Button", 0, 100, 10, 10);
    auto* button = new GuiControl(&d);
    d = Desc("LeftMenuVertPlane", 0, 9, 10, 600);
    auto* plane = new GuiPanel(&d);
    panel.AddChild(button);
    panel.AddChild(plane);
    panel.SetHeight(768);
    EXPECT_EQ(button->GetY(), 184);
    EXPECT_EQ(plane->GetY(), 0);
    EXPECT_EQ(plane->GetHeight(), 768);
}

// Index 42 was never registered, so SetImage leaves the texture at -1. A registered index replaces
// the normal, disabled and pressed looks together.
TEST_F(GuiPanelTest, SetImageNeedsAKnownTextureAndReplacesEveryLook) {
    int32_t known = backend.Register("other.png");
    GuiControlDesc d = Desc("Panel", 0, 0, 10, 10);
    GuiPanel panel(&d);
    panel.SetImage(42);
    EXPECT_EQ(panel.GetTextureIndex(), -1);
    panel.SetImage(known);
    EXPECT_EQ(panel.GetTextureIndex(), known);
    EXPECT_EQ(panel.GetDisabledImage(), known);
    EXPECT_EQ(panel.GetPressedImage(), known);
}

// Right (0x27) and down (0x28) each move a draggable thumb one pixel, and the key is taken. A
// fixed thumb neither moves nor takes the key.
TEST_F(GuiPanelTest, SliderThumbMovesWithArrowsOnlyWhenDraggable) {
    for (int32_t draggable : {1, 0}) {
        GuiControlDesc d = Desc(draggable ? "Thumb1" : "Thumb0", 20, 20, 10, 10);
        d.focusable = 1;
        d.draggable = draggable;
        auto* thumb = new GuiSliderThumb(&d);
        manager.AddTopLevel(thumb);
        thumb->SetFocus(1);
        ASSERT_TRUE(thumb->HasFocus());
        GuiControl* taken = manager.OnKeyDown(0x27);
        manager.OnKeyDown(0x28);
        EXPECT_EQ(taken, draggable ? thumb : nullptr);
        EXPECT_EQ(thumb->GetX(), draggable ? 21 : 20);
        EXPECT_EQ(thumb->GetY(), draggable ? 21 : 20);
        // Hidden before the next pass, so only the newly built thumb is on screen.
        thumb->SetVisible(0);
    }
}

// The thumb draws its state's image as a panel does, and its focus overlay over it only while focused.
TEST_F(GuiPanelTest, SliderThumbDrawsItsFocusOverlayOverItsImageWhileFocused) {
    backend.AddImageFile("thumb.bmp", 10, 10);
    backend.AddImageFile("thumb_f.bmp", 10, 10);
    backend.AddImageFile("thumb_p.bmp", 10, 10);
    GuiControlDesc d = Desc("Thumb", 20, 20, 0, 0, "thumb.bmp");
    d.focusable = 1;
    auto* thumb = new GuiSliderThumb(&d);
    manager.AddTopLevel(thumb);
    Prepare();
    ASSERT_GE(thumb->GetFocusImage(), 0);
    ASSERT_NE(thumb->GetPressedImage(), thumb->GetTextureIndex());
    // Renders the thumb once and returns the textures of its drawn quads in drawing order.
    const auto drawn = [&] {
        backend.draws.clear();
        thumb->Render(1, FakeGuiBackend::Device());
        return backend.QuadTextures();
    };
    EXPECT_EQ(drawn(), (std::vector<int32_t>{thumb->GetTextureIndex()}));
    thumb->SetFocus(1);
    EXPECT_EQ(drawn(), (std::vector<int32_t>{thumb->GetTextureIndex(), thumb->GetFocusImage()}));
    thumb->Grab(25, 25);
    // While grabbed, the pressed image replaces the normal one and the focus overlay is still
    // drawn on top.
    EXPECT_EQ(drawn(), (std::vector<int32_t>{thumb->GetPressedImage(), thumb->GetFocusImage()}));
}

// Grab marks the thumb as the manager's pressed control and focuses it. The next move of +10 from
// the grab point shifts it from x 20 to 30.
TEST_F(GuiPanelTest, GrabbedThumbIsDraggedByTheFollowingMoves) {
    GuiControlDesc d = Desc("Thumb", 20, 20, 10, 10);
    d.focusable = 1;
    auto* thumb = new GuiSliderThumb(&d);
    manager.AddTopLevel(thumb);
    Prepare();
    thumb->Grab(100, 24);
    EXPECT_EQ(manager.GetPressedId(), thumb->GetSerial());
    EXPECT_TRUE(thumb->HasFocus());
    manager.OnMouseMove(110, 24);
    EXPECT_EQ(thumb->GetX(), 30);
}

}  // namespace
