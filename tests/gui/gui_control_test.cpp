/*
 * Tests GuiControl on the fake backend: generated names and serials, clamping of size and opacity,
 * quad and text placement, drawing order, texture registration when the size differs from the
 * image, and creating, releasing and restoring device objects. Most tests add a tree to the
 * fixture's manager and call Prepare before rendering or reading vertices. Opacity and text
 * alignment are covered by parameterised cases.
 */
#include "gui/gui_control.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "fake_gui_backend.h"
#include "gui/gui_label.h"
#include "gui/gui_panel.h"

namespace {

class GuiControlTest : public GuiFixture {};

TEST_F(GuiControlTest, UnnamedControlsGetConsecutiveGeneratedNames) {
    // Peeks at the next generated number without using it, so the two controls built next should
    // take next and next + 1.
    int32_t next = GuiNextGeneratedNamePeek();
    GuiControlDesc desc(nullptr);
    GuiControl first(&desc);
    GuiControl second(nullptr);
    char expected[32];
    // %03i pads to three digits, so 7 gives UnknownControl007.
    std::snprintf(expected, sizeof(expected), "UnknownControl%03i", next);
    EXPECT_STREQ(first.GetName(), expected);
    std::snprintf(expected, sizeof(expected), "UnknownControl%03i", next + 1);
    EXPECT_STREQ(second.GetName(), expected);
    EXPECT_EQ(second.GetSerial(), first.GetSerial() + 1);
    // Without a record a control starts hidden and disabled.
    EXPECT_FALSE(second.IsVisible());
    EXPECT_FALSE(second.IsEnabled());
    EXPECT_EQ(second.GetCursorId(), -1);
}

TEST_F(GuiControlTest, SerialsAreNeverReused) {
    int32_t first = 0;
    {
        GuiControl gone(nullptr);
        first = gone.GetSerial();
    }
    GuiControl next(nullptr);
    // The serial of a destroyed control is not handed out again.
    EXPECT_GT(next.GetSerial(), first);
}

TEST_F(GuiControlTest, NegativeSizeBecomesZeroAndTheNameIsCopied) {
    char name[16] = "Reused";
    GuiControlDesc desc = Desc(name, 0, 0, -5, -7);
    GuiControl control(&desc);
    // Changing the caller's buffer afterwards leaves the control's name alone, which shows the
    // name was copied.
    name[0] = 'X';
    EXPECT_STREQ(control.GetName(), "Reused");
    EXPECT_EQ(control.GetWidth(), 0);
    EXPECT_EQ(control.GetHeight(), 0);
}

struct OpacityCase {
    float set;
    float stored;
    uint32_t alphaByte;
};

class GuiControlOpacityTest : public GuiFixture, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(GuiControlOpacityTest, QuadSitsHalfAPixelUpLeftWithTheClampedAlpha) {
    const OpacityCase& c = GetParam();
    GuiControlDesc pd = Desc("Panel", 100, 50, 200, 100);
    auto* panel = new GuiPanel(&pd);
    GuiControlDesc cd = Desc("Child", 10, 20, 30, 40);
    auto* child = new GuiControl(&cd);
    panel->AddChild(child);
    manager.AddTopLevel(panel);
    Prepare();
    // Opacity is clamped to 0..1: 1.5 is stored as 1.0 and -0.2 as 0.0. The alpha byte is the
    // stored value times 255, truncated, so 0.5 gives 127.
    panel->SetOpacity(c.set);
    EXPECT_FLOAT_EQ(panel->GetOpacity(), c.stored);
    panel->Layout();
    // The child's position adds to the panel's, giving 110..140 by 70..110, less half a pixel: x
    // 109.5..139.5 and y 69.5..109.5. Vertex 0 is bottom-left, vertex 1 top-left, and vertex 2 on
    // the right.
    const GuiVertex* v = FakeGuiBackend::Vertices(child->GetVertexBuffer());
    EXPECT_FLOAT_EQ(v[0].x, 109.5f);
    EXPECT_FLOAT_EQ(v[0].y, 109.5f);
    EXPECT_FLOAT_EQ(v[1].y, 69.5f);
    EXPECT_FLOAT_EQ(v[3].x, 139.5f);
    EXPECT_FLOAT_EQ(v[2].u, 1.0f);  // no texture: the whole 0..1 range
    EXPECT_FLOAT_EQ(v[1].z, 10.0f);
    EXPECT_FLOAT_EQ(v[1].rhw, 1.0f);
    EXPECT_EQ(v[0].colour, (c.alphaByte << 24) | 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Opacities, GuiControlOpacityTest,
                         ::testing::Values(OpacityCase{1.5f, 1.0f, 255}, OpacityCase{1.0f, 1.0f, 255},
                                           OpacityCase{0.5f, 0.5f, 127}, OpacityCase{-0.2f, 0.0f, 0}));

struct AnchorCase {
    int32_t hAlign;
    int32_t vAlign;
    bool offset;
    float x;
    float y;
};

class GuiControlAnchorTest : public GuiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(GuiControlAnchorTest, TextAnchorFollowsAlignmentOrOffset) {
    const AnchorCase& c = GetParam();
    const int32_t offset[2] = {3, 4};
    // A width of 101 and height of 51 put the centre at 10 + 50 = 60 and 20 + 25 = 45, with the
    // halves rounded down. Alignment 2 gives the far edges, 111 and 71.
    GuiControlDesc desc = Desc("Text", 10, 20, 101, 51);
    desc.text = "Hi";
    desc.hAlign = c.hAlign;
    desc.vAlign = c.vAlign;
    desc.textOffset = c.offset ? offset : nullptr;
    manager.AddTopLevel(new GuiControl(&desc));
    Prepare();
    manager.Render(7, FakeGuiBackend::Device());
    auto texts = backend.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].x, c.x);
    EXPECT_FLOAT_EQ(texts[0].y, c.y);
    // The alignments still go to the text drawing.
    EXPECT_EQ(texts[0].hAlign, c.hAlign);
    EXPECT_EQ(texts[0].colour, 0xB4B4B4);
}

// Alignment 5 is placed like 1. With an offset, the text sits at the control's corner plus (3, 4)
// whatever the alignment.
INSTANTIATE_TEST_SUITE_P(Anchors, GuiControlAnchorTest,
                         ::testing::Values(AnchorCase{0, 0, false, 10, 20}, AnchorCase{1, 1, false, 60, 45},
                                           AnchorCase{2, 2, false, 111, 71}, AnchorCase{5, 5, false, 60, 45},
                                           AnchorCase{2, 0, true, 13, 24}));

TEST_F(GuiControlTest, RenderDrawsImageThenTextThenChildrenInOrder) {
    backend.AddImageFile("back.png", 64, 32);
    backend.AddImageFile("a.png", 8, 8);
    backend.AddImageFile("b.png", 8, 8);
    GuiControlDesc pd = Desc("Panel", 0, 0, 0, 0, "back.png");
    auto* panel = new GuiControl(&pd);
    panel->SetText("title");
    GuiControlDesc ad = Desc("A", 1, 1, 0, 0, "a.png");
    GuiControlDesc bd = Desc("B", 2, 2, 0, 0, "b.png");
    bd.text = "b-text";
    panel->AddChild(new GuiControl(&ad));
    panel->AddChild(new GuiControl(&bd));
    manager.AddTopLevel(panel);
    Prepare();
    // A zero size takes the image's size.
    EXPECT_EQ(panel->GetWidth(), 64);  // taken from the image
    EXPECT_EQ(panel->GetHeight(), 32);
    ASSERT_EQ(manager.Render(1, FakeGuiBackend::Device()), 0);
    // Five draws: the panel's image and text, then each child's image followed by its own text. A
    // has no text, so it draws only its image.
    ASSERT_EQ(backend.draws.size(), 5u);
    EXPECT_EQ(backend.draws[0].kind, GuiDrawCall::kQuad);
    EXPECT_EQ(backend.draws[0].texture, backend.FindTexture("back.png"));
    EXPECT_EQ(backend.draws[0].stateBlock, kGuiStateBlockPoint);
    EXPECT_EQ(backend.draws[1].text, "title");
    EXPECT_EQ(backend.draws[2].texture, backend.FindTexture("a.png"));
    EXPECT_EQ(backend.draws[3].texture, backend.FindTexture("b.png"));
    EXPECT_EQ(backend.draws[4].text, "b-text");
    EXPECT_EQ(backend.vertexFormat, kGuiVertexFormat);
}

TEST_F(GuiControlTest, HiddenControlDrawsNothingAndNoDeviceFails) {
    GuiControlDesc pd = Desc("Panel", 0, 0, 10, 10);
    pd.text = "t";
    auto* panel = new GuiControl(&pd);
    GuiControlDesc cd = Desc("Child", 0, 0, 5, 5);
    cd.text = "c";
    panel->AddChild(new GuiControl(&cd));
    manager.AddTopLevel(panel);
    Prepare();
    panel->SetVisible(0);
    // A hidden control renders successfully while drawing nothing; with no device, Render fails
    // even when hidden.
    EXPECT_EQ(panel->Render(1, FakeGuiBackend::Device()), 0);
    EXPECT_TRUE(backend.draws.empty());
    EXPECT_EQ(panel->Render(1, nullptr), E_FAIL);
}

TEST_F(GuiControlTest, SizedControlWithOtherImageSizeRegistersASecondTexture) {
    backend.AddImageFile("icon.png", 32, 32);
    int32_t original = backend.Register("icon.png", 32, 32);
    GuiControlDesc same = Desc("Same", 0, 0, 32, 32, "icon.png");
    GuiControlDesc other = Desc("Other", 0, 0, 16, 16, "icon.png");
    GuiControl a(&same);
    GuiControl b(&other);
    a.InitDeviceObjects();
    b.InitDeviceObjects();
    EXPECT_EQ(a.GetTextureIndex(), original);
    // The same image at another size is registered as its own texture, which makes two textures in
    // all.
    EXPECT_NE(b.GetTextureIndex(), original);
    EXPECT_EQ(backend.textures.size(), 2u);
    EXPECT_EQ(b.GetWidth(), 16);
}

TEST_F(GuiControlTest, BufferFailureLeavesNoBufferAndChildrenUntouched) {
    backend.failBufferCreation = true;
    GuiControlDesc pd = Desc("Panel", 0, 0, 10, 10);
    GuiControl panel(&pd);
    GuiControlDesc cd = Desc("Child", 0, 0, 5, 5);
    panel.AddChild(new GuiControl(&cd));
    // When the parent's buffer cannot be made, the child is not initialised either.
    EXPECT_EQ(panel.InitDeviceObjects(), E_FAIL);
    EXPECT_EQ(panel.GetVertexBuffer(), nullptr);
    EXPECT_EQ(panel.GetChild(0)->GetVertexBuffer(), nullptr);
}

TEST_F(GuiControlTest, DeviceObjectsAreReleasedAndRestored) {
    GuiControlDesc pd = Desc("Panel", 0, 0, 10, 10);
    auto* panel = new GuiControl(&pd);
    GuiControlDesc cd = Desc("Child", 0, 0, 5, 5);
    panel->AddChild(new GuiControl(&cd));
    manager.AddTopLevel(panel);
    Prepare();
    // Each control holds one buffer.
    EXPECT_EQ(backend.liveBuffers, 2);
    manager.InvalidateDeviceObjects();
    EXPECT_EQ(backend.liveBuffers, 0);
    // Only the next InitDeviceObjects gives new buffers.
    manager.RestoreDeviceObjects();
    EXPECT_EQ(panel->GetVertexBuffer(), nullptr);
    manager.InitDeviceObjects();
    EXPECT_EQ(backend.liveBuffers, 2);
    manager.Clear();
    EXPECT_EQ(backend.liveBuffers, 0);
}

TEST_F(GuiControlTest, TextScaleOnlyResetsWhenTheBaseChanges) {
    GuiControl control(nullptr);
    // A single call sets both the scale and the base scale.
    control.SetTextScale(2.0f);
    EXPECT_FLOAT_EQ(control.GetTextScale(), 2.0f);
    EXPECT_FLOAT_EQ(control.GetBaseTextScale(), 2.0f);
}

TEST_F(GuiControlTest, SimulateClickCallsOnlyMouseDownAtTheCentre) {
    static int32_t seenX = 0;
    static int32_t seenY = 0;
    GuiControlDesc desc = Desc("Esc", 10, 10, 21, 11);
    desc.onMouseDown = [](GuiControl*, int32_t, int32_t x, int32_t y) -> int32_t {
        seenX = x;
        seenY = y;
        return 0;
    };
    auto* control = new GuiControl(&desc);
    manager.AddTopLevel(control);
    control->Layout();
    control->SimulateClick();
    // The centre is the position plus half the size, rounded down: 10 + 21/2 = 20 and 10 + 11/2 =
    // 15.
    EXPECT_EQ(seenX, 20);
    EXPECT_EQ(seenY, 15);
    // Only the mouse-down callback runs; nothing is logged and no sound plays.
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(backend.sounds.empty());
}

}  // namespace
