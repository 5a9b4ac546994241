#include "gui/gui_progress_bar.h"

#include <gtest/gtest.h>

#include "fake_gui_backend.h"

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

// An animation of four frames, each a texture of its own.
class FakeAnimLink : public GuiAnimBarLink {
public:
    int32_t FindAnimTexture(const char*) override { return -1; }
    int32_t AddAnimTexture(const char*, int32_t frameCount, int32_t, int32_t) override {
        frames = frameCount;
        return 3;
    }
    Texture* GetFrameTexture(int32_t anim, int32_t frame, int32_t* rect) override {
        if (anim != 3) return nullptr;
        for (int i = 0; i < 4; ++i) rect[i] = firstRect[i];
        return Frame(frame);
    }
    Texture* GetFrameTextureAtTime(int32_t anim, float t) override {
        if (anim != 3) return nullptr;
        int32_t frame = static_cast<int32_t>(t * static_cast<float>(frames));
        return Frame(frame < frames ? frame : frames - 1);
    }
    void ReleaseTexture(Texture* texture) override { log.push_back("release " + Name(texture)); }
    void LoadTexture(Texture* texture) override { log.push_back("load " + Name(texture)); }
    bool QueueFrameAtTime(int32_t, float t, IDirect3DVertexBuffer8*) override {
        queued.push_back(t);
        return true;
    }

    Texture* Frame(int32_t frame) { return reinterpret_cast<Texture*>(&slots[frame]); }
    std::string Name(Texture* texture) {
        return std::to_string(reinterpret_cast<char*>(texture) - reinterpret_cast<char*>(slots));
    }

    int32_t frames = 0;
    int32_t firstRect[4] = {0, 0, 40, 10};
    char slots[8] = {};
    std::vector<std::string> log;
    std::vector<float> queued;
};

TEST_F(GuiProgressBarTest, AnimationBarKeepsOnlyTheShownFrameLoaded) {
    FakeAnimLink animLink;
    SetAnimBarLink(&animLink);
    GuiControlDesc d = Desc("Anim", 0, 0, 0, 0, "meter.bmp");
    d.segments = 4;
    auto* bar = new GuiAnimBar(&d);
    manager.AddTopLevel(bar);
    Prepare();
    EXPECT_EQ(animLink.frames, 4);
    EXPECT_EQ(bar->GetWidth(), 40) << "sized from the first frame";
    EXPECT_EQ(bar->GetHeight(), 10);
    bar->SetValue(10);
    EXPECT_TRUE(animLink.log.empty()) << "still the first frame";
    bar->SetValue(60);
    EXPECT_EQ(animLink.log, (std::vector<std::string>{"release 0", "load 2"}));
    bar->SetValue(101);
    EXPECT_EQ(bar->GetValue(), 60);
    manager.Render(0, FakeGuiBackend::Device());
    ASSERT_EQ(animLink.queued.size(), 1u);
    EXPECT_FLOAT_EQ(animLink.queued[0], 0.6f);
    SetAnimBarLink(nullptr);
}

// A frame whose right and bottom edges wrapped past the int range (a damaged frame table) still gives its
// own width and height, and laying the bar out at that size stays defined.
TEST_F(GuiProgressBarTest, AnimationBarTakesItsSizeFromAWrappedFrame) {
    FakeAnimLink animLink;
    const int32_t left = 0x7FFFFFF0;
    const int32_t top = 0x7FFFFFFF;
    animLink.firstRect[0] = left;
    animLink.firstRect[1] = top;
    animLink.firstRect[2] = static_cast<int32_t>(static_cast<uint32_t>(left) + 64u);
    animLink.firstRect[3] = static_cast<int32_t>(static_cast<uint32_t>(top) + 0x7FFFFFFFu);
    SetAnimBarLink(&animLink);
    GuiControlDesc d = Desc("Anim", 5, 5, 0, 0, "meter.bmp");
    d.segments = 4;
    auto* bar = new GuiAnimBar(&d);
    manager.AddTopLevel(bar);
    Prepare();
    EXPECT_EQ(bar->GetWidth(), 64);
    EXPECT_EQ(bar->GetHeight(), 0x7FFFFFFF);
    EXPECT_EQ(bar->Layout(), 0);
    SetAnimBarLink(nullptr);
}

}  // namespace
