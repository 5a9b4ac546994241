#include "gui/gui_progress_bar.h"

#include <gtest/gtest.h>

#include "fake_gui_backend.h"
#include "graphics/anim_texture.h"
#include "graphics/texture.h"
#include "services_fixture.h"

namespace {

class GuiProgressBarTest : public GuiFixture {};

TEST_F(GuiProgressBarTest, SegmentBarLightsWholeSegmentsAndRepeatsItsImage) {
    backend.AddImageFile("seg.bmp", 12, 8);
    GuiControlDesc d = Desc("Bar", 10, 20, 120, 8, "seg.bmp");
    d.segments = 10;
    auto* bar = new GuiSegmentBar(&d);
    manager.AddTopLevel(bar);
    Prepare();
    EXPECT_EQ(bar->GetSegmentWidth(), 12);
    struct {
        int32_t value;
        int32_t lit;
    } steps[] = {{55, 5}, {100, 10}, {101, 10}, {-1, 10}, {9, 0}, {10, 1}};
    for (const auto& s : steps) {
        bar->SetValue(s.value);
        EXPECT_EQ(bar->GetLitSegments(), s.lit) << "value " << s.value;
    }
    EXPECT_EQ(bar->GetValue(), 10);
    bar->Layout();
    const GuiVertex* v = FakeGuiBackend::Vertices(bar->GetVertexBuffer());
    EXPECT_FLOAT_EQ(v[0].x, 9.5f);
    EXPECT_FLOAT_EQ(v[2].x, 10 + 12 - 0.5f);
    EXPECT_FLOAT_EQ(v[2].u, 1.0f) << "one repeat per lit segment";
    EXPECT_FLOAT_EQ(v[0].v, 1.0f);
    EXPECT_EQ(bar->OnMouseDown(15, 22, 0), nullptr) << "a bar takes no input";
    EXPECT_FALSE(bar->IsFocusable());
}

// The animated-texture manager and quad queue the animation bar reaches through the services object, with
// "meter.bmp": an animation whose frames each lie on a part image (a texture) of their own.
class AnimBarTest : public GuiProgressBarTest {
protected:
    // One frame of w x h at (left, top) on each of `parts` parts.
    void AddMeter(int32_t parts, int32_t w, int32_t h, int32_t left = 0, int32_t top = 0) {
        std::vector<uint8_t> table = Words({w, h, parts});
        for (int32_t p = 0; p < parts; ++p) {
            const std::vector<uint8_t> frame = Words({1, 0, left, top});
            table.insert(table.end(), frame.begin(), frame.end());
            // Registered as mip-mapped alpha textures of one level, each part is read as its level 0.
            world.device.images["METER_PART0" + std::to_string(p) + "_mm00.BMP"] =
                SolidImage(40, 10, {9, 9, 9}, true);
        }
        world.graphicsHosts.files[AnimTexture::FrameTableName("meter.bmp")] = table;
    }
    // The texture of part p of the bar's animation.
    Texture* Part(const GuiAnimBar& bar, int32_t p) {
        const AnimTexture* animation = world.animations.GetAnimTexture(bar.GetAnimation());
        return animation ? world.textures.GetTexture(animation->GetFirstPartTexture() + p) : nullptr;
    }

    ServicesWorld world;
};

TEST_F(AnimBarTest, KeepsOnlyTheShownFrameLoaded) {
    AddMeter(4, 40, 10);
    GuiControlDesc d = Desc("Anim", 0, 0, 0, 0, "meter.bmp");
    d.segments = 4;
    auto* bar = new GuiAnimBar(&d);
    manager.AddTopLevel(bar);
    Prepare();
    ASSERT_NE(bar->GetAnimation(), -1) << "registered with the animated-texture manager";
    EXPECT_EQ(world.animations.FindAnimTexture("meter.bmp"), bar->GetAnimation());
    EXPECT_EQ(bar->GetWidth(), 40) << "sized from the first frame";
    EXPECT_EQ(bar->GetHeight(), 10);
    ASSERT_EQ(Part(*bar, 0)->Load(), S_OK);
    bar->SetValue(10);
    EXPECT_TRUE(Part(*bar, 0)->IsLoaded()) << "still the first frame";
    EXPECT_FALSE(Part(*bar, 2)->IsLoaded());
    bar->SetValue(60);
    EXPECT_FALSE(Part(*bar, 0)->IsLoaded()) << "the old frame let go";
    EXPECT_TRUE(Part(*bar, 2)->IsLoaded()) << "the new frame loaded";
    bar->SetValue(101);
    EXPECT_EQ(bar->GetValue(), 60);
    manager.Render(0, FakeGuiBackend::Device());
    const std::vector<TexturedQuad> quads = world.Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, Part(*bar, 2)->GetD3DTexture()) << "the frame at 0.6";
    EXPECT_EQ(quads[0].vertexBuffer, bar->GetVertexBuffer());
    EXPECT_EQ(quads[0].stateBlock, kGuiStateBlockPoint);
}

// Without the managers the bar knows no animation and queues nothing.
TEST_F(GuiProgressBarTest, AnimationBarWithoutManagersDrawsNothing) {
    GuiControlDesc d = Desc("Anim", 0, 0, 30, 8, "meter.bmp");
    d.segments = 4;
    auto* bar = new GuiAnimBar(&d);
    manager.AddTopLevel(bar);
    Prepare();
    EXPECT_EQ(bar->GetAnimation(), -1);
    bar->SetValue(60);
    EXPECT_EQ(bar->GetValue(), 60);
    EXPECT_EQ(manager.Render(0, FakeGuiBackend::Device()), 0);
}

// A frame whose right and bottom edges wrapped past the int range (a damaged frame table) still gives its
// own width and height, and laying the bar out at that size stays defined.
TEST_F(AnimBarTest, TakesItsSizeFromAWrappedFrame) {
    AddMeter(1, 64, 0x7FFFFFFF, 0x7FFFFFF0, 0x7FFFFFFF);
    GuiControlDesc d = Desc("Anim", 5, 5, 0, 0, "meter.bmp");
    d.segments = 4;
    auto* bar = new GuiAnimBar(&d);
    manager.AddTopLevel(bar);
    Prepare();
    EXPECT_EQ(bar->GetWidth(), 64);
    EXPECT_EQ(bar->GetHeight(), 0x7FFFFFFF);
    EXPECT_EQ(bar->Layout(), 0);
}

}  // namespace
