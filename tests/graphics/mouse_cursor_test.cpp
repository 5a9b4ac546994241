/*
 * Checks MouseCursor and CursorAnimationTable against FakeGraphicsHosts. The fixture writes a
 * frame description file for mouse01.bmp, registers it as an animated texture with a 128 x 64 fake
 * atlas, and adds it as cursor 0 with frame time 15 ms and loop pause 2000 ms before creating the
 * device objects. Render picks the frame for the given time, rewrites the four-vertex buffer only
 * when the position or frame changed, and queues one buffer quad. The tests read back frames,
 * written vertices and queued quads, and check how cursor ids, defaults and table lookups resolve.
 */
#include "graphics/mouse_cursor.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fake_graphics_hosts.h"

namespace {

// A non-null stand-in for the device: Render only asks whether there is one.
IDirect3DDevice8* Device() {
    // The static gives one fixed non-null address that every call returns.
    static int tag;
    return reinterpret_cast<IDirect3DDevice8*>(&tag);
}

// mouse01.bmp: 32 x 32 frames side by side in one 128 x 64 part (frameCount frames).
void AddCursorFiles(FakeGraphicsHosts& host, int frameCount) {
    // The header values are 32, 32, 1 and the frame count, followed by three values per frame
    // whose second is the frame's x offset, 32 x i.
    std::vector<int32_t> words = {32, 32, 1, frameCount};
    for (int i = 0; i < frameCount; ++i) words.insert(words.end(), {0, 32 * i, 0});
    std::vector<uint8_t> bytes;
    // Each value is serialised on its own and appended, giving the bytes stored as MOUSE01.DAT.
    for (int32_t w : words) {
        auto one = Words({w});
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    host.files["MOUSE01.DAT"] = bytes;
}

class MouseCursorTest : public ::testing::Test {
protected:
    void Build(int frameCount) {
        AddCursorFiles(host_, frameCount);
        // The animation's first texture is fake 0. Its size is set after registering, so frame UVs
        // divide by 128 and 64.
        int anim = host_.anims.AddAnimTexture("mouse01.bmp", 0, 1, -1, 2, 1, 0, 0);
        host_.Fake(0)->width = 128;
        host_.Fake(0)->height = 64;
        cursor_ = std::make_unique<MouseCursor>();
        // Cursor 0 uses that animation with hot spot 2, 2. Its count argument 0 is replaced by the
        // animation's frame count.
        cursor_->GetAnimations().Add(nullptr, 0, 2, 2, anim);
        cursor_->SetDefaultCursor(0);
        cursor_->SetCursor(0);
        cursor_->SetFrameTime(15);
        cursor_->SetLoopPause(2000);
        // Creating the device objects last gives Render a vertex buffer to write.
        cursor_->InitDeviceObjects();
    }
    std::vector<CursorVertex> Written() const {
        std::vector<CursorVertex> v(4);
        // Copies the four vertices out of the most recently created buffer.
        std::memcpy(v.data(), host_.buffers.back()->bytes.data(), MouseCursor::kBufferBytes);
        return v;
    }
    FakeGraphicsHosts host_;
    std::unique_ptr<MouseCursor> cursor_;
};

TEST_F(MouseCursorTest, StartsAtTheSystemCursor) {
    // The constructor reads the system cursor position. Without one, both coordinates are -1, and
    // frame time, loop pause and cursor id start at 30, 1000 and -1.
    host_.cursorX = 17;
    host_.cursorY = 23;
    MouseCursor known;
    EXPECT_EQ(known.GetX(), 17);
    EXPECT_EQ(known.GetY(), 23);
    host_.hasCursorPos = false;
    MouseCursor unknown;
    EXPECT_EQ(unknown.GetX(), -1);
    EXPECT_EQ(unknown.GetY(), -1);
    EXPECT_EQ(unknown.GetFrameTime(), 30u);
    EXPECT_EQ(unknown.GetLoopPause(), 1000u);
    EXPECT_EQ(unknown.GetCursorId(), -1);
}

TEST_F(MouseCursorTest, FrameZeroHoldsForTheLoopPauseAndTheOthersForTheFrameTime) {
    Build(4);
    // Rendered every 10 ms from t = 1000: frame 0 until the first call more than 2000 ms after the start,
    // then each further frame for the first call more than 15 ms after the previous step (20 ms here).
    struct Step {
        uint32_t from, to;
        int frame;
    };
    // Frame 3 ends at 3060, so the call at 3070 returns to frame 0. That frame then holds until
    // 5080, the first call more than 2000 ms later.
    const Step expected[] = {{1000, 3000, 0}, {3010, 3020, 1}, {3030, 3040, 2},
                             {3050, 3060, 3}, {3070, 5070, 0}, {5080, 5090, 1}};
    for (const Step& s : expected) {
        for (uint32_t t = s.from; t <= s.to; t += 10) {
            ASSERT_EQ(cursor_->Render(t, Device()), 0);
            ASSERT_EQ(cursor_->GetFrame(), s.frame) << "t = " << t;
        }
    }
    ASSERT_FALSE(host_.bufferQuads.empty());
    // The last queued quad draws the cursor's own buffer with the frame's texture: two primitives
    // of type 5, in state block 0.
    const QueuedBufferQuad& q = host_.bufferQuads.back();
    EXPECT_EQ(q.buffer, cursor_->GetVertexBuffer());
    EXPECT_EQ(q.texture, AsD3D(host_.Fake(0)));
    EXPECT_EQ(q.primitiveType, 5u);
    EXPECT_EQ(q.primitiveCount, 2u);
    EXPECT_EQ(q.stateBlock, 0);
}

TEST_F(MouseCursorTest, CornersSitAtTheHotSpotPlusHalfAPixel) {
    Build(4);
    // Corners are the position minus hot spot 2, plus 0.5: x runs from 98.5 to 130.5 and y from
    // 48.5 to 80.5 for a 32-pixel frame. u spans 32/128 = 0.25 and v spans 32/64 = 0.5.
    cursor_->SetPosition(100, 50);
    cursor_->Render(1000, Device());
    std::vector<CursorVertex> v = Written();
    const struct {
        float x, y, u, v;
    } want[] = {{98.5f, 80.5f, 0, 0.5f},
                {98.5f, 48.5f, 0, 0},
                {130.5f, 80.5f, 0.25f, 0.5f},
                {130.5f, 48.5f, 0.25f, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, want[i].x) << i;
        EXPECT_FLOAT_EQ(v[i].y, want[i].y) << i;
        EXPECT_FLOAT_EQ(v[i].u, want[i].u) << i;
        EXPECT_FLOAT_EQ(v[i].v, want[i].v) << i;
        EXPECT_FLOAT_EQ(v[i].z, 10.0f);
        EXPECT_FLOAT_EQ(v[i].rhw, 1.0f);
        EXPECT_EQ(v[i].colour, 0xFFFFFFFFu);
    }
    // Calls at 3010, 3030 and 3050 step to frames 1, 2 and 3.
    for (int i = 0; i < 3; ++i) cursor_->Render(3010 + 20 * i, Device());
    v = Written();
    EXPECT_FLOAT_EQ(v[0].u, 0.75f) << "frame 3 starts at x 96 of 128";
    EXPECT_FLOAT_EQ(v[2].u, 1.0f);
}

TEST_F(MouseCursorTest, TheBufferIsRewrittenOnlyWhenSomethingChanged) {
    Build(1);
    cursor_->SetPosition(10, 10);
    // The first render writes the buffer once and leaves the cursor clean.
    cursor_->Render(1000, Device());
    FakeVertexBuffer* buffer = host_.buffers.back().get();
    EXPECT_EQ(buffer->writes, 1);
    EXPECT_FALSE(cursor_->IsDirty());
    cursor_->SetPosition(10, 10);
    EXPECT_FALSE(cursor_->IsDirty()) << "the same point leaves it clean";
    // Seven seconds of renders span several loop pauses, yet with one frame nothing changes, so no
    // write happens.
    for (uint32_t t = 1010; t < 8000; t += 10) cursor_->Render(t, Device());
    EXPECT_EQ(cursor_->GetFrame(), 0) << "a one-frame cursor never changes";
    EXPECT_EQ(buffer->writes, 1);
    cursor_->SetPosition(11, 10);
    EXPECT_TRUE(cursor_->IsDirty());
    cursor_->Render(8000, Device());
    EXPECT_EQ(buffer->writes, 2);
    // Setting each coordinate to its current value leaves the cursor clean; only a real change
    // marks it dirty.
    cursor_->SetX(11);
    cursor_->SetY(10);
    EXPECT_FALSE(cursor_->IsDirty());
    cursor_->SetY(12);
    EXPECT_TRUE(cursor_->IsDirty());
}

TEST_F(MouseCursorTest, NothingIsQueuedWithoutDeviceBufferOrFrameSize) {
    Build(2);
    // Without a device, Render fails at once.
    EXPECT_EQ(cursor_->Render(1000, nullptr), E_FAIL);
    // When fake 0 cannot load, the frame has no size, so Render succeeds but draws nothing.
    host_.Fake(0)->loadable = false;
    host_.Fake(0)->loaded = false;
    EXPECT_EQ(cursor_->SelectFrame(), E_FAIL);
    EXPECT_EQ(cursor_->GetFrameWidth(), 0);
    EXPECT_EQ(cursor_->Render(1000, Device()), 0);
    EXPECT_TRUE(host_.bufferQuads.empty()) << "a frame without a size is not drawn";

    host_.Fake(0)->loadable = true;
    // Invalidate releases and drops the buffer. Restore then has nothing to recreate, and Render
    // queues nothing until InitDeviceObjects builds a new buffer and reads the frame width 32.
    cursor_->InvalidateDeviceObjects();
    EXPECT_EQ(cursor_->GetVertexBuffer(), nullptr);
    EXPECT_TRUE(host_.buffers.back()->released);
    EXPECT_EQ(cursor_->RestoreDeviceObjects(), 0) << "nothing to restore without a buffer";
    EXPECT_EQ(cursor_->Render(1010, Device()), 0);
    EXPECT_TRUE(host_.bufferQuads.empty());
    EXPECT_EQ(cursor_->InitDeviceObjects(), 0);
    EXPECT_EQ(cursor_->GetFrameWidth(), 32);
    EXPECT_EQ(cursor_->Render(1020, Device()), 0);
    EXPECT_EQ(host_.bufferQuads.size(), 1u);

    cursor_->InvalidateDeviceObjects();
    // A failing buffer creation makes InitDeviceObjects fail and leaves no buffer.
    host_.failBufferCreation = true;
    EXPECT_EQ(cursor_->InitDeviceObjects(), E_FAIL);
    EXPECT_EQ(cursor_->GetVertexBuffer(), nullptr);
}

TEST(CursorAnimationTable, FindsExactNamesBeforePartNames) {
    FakeGraphicsHosts host;
    CursorAnimationTable table;
    // Add returns the new entry's index, counting from 0.
    EXPECT_EQ(table.Add("big_arrow.bmp", 3, 0, 0, -1), 0);
    EXPECT_EQ(table.Add("arrow", 1, 4, 5, -1), 1);
    EXPECT_EQ(table.Add(nullptr, 1, 0, 0, -1), 2);
    const struct {
        const char* key;
        int id;
    } cases[] = {{"arrow", 1}, {"arr", 0},    {"ARROW", -1}, {"big_arrow.bmp", 0},
                 {"", -1},     {nullptr, -1}, {"x", -1}};
    // Exact names win; otherwise a key contained in a name matches, and "arr" gives entry 0, the
    // first added. Matching is case sensitive. Empty, null or unmatched keys give -1, for which
    // Find and Get both give null.
    for (const auto& c : cases) {
        EXPECT_EQ(table.FindIndex(c.key), c.id) << (c.key ? c.key : "null");
        EXPECT_EQ(table.Find(c.key), table.Get(c.id));
    }
    EXPECT_EQ(table.Get(0)->frameCount, 3);
    EXPECT_EQ(table.Get(0)->animation, 0) << "a named entry registers its animated texture";
    // Both named entries registered an animation, so the host holds two.
    EXPECT_EQ(host.anims.GetCount(), 2);
    EXPECT_EQ(table.Get(2)->animation, -1);
    // Entries without an animation, and unknown ids, have no texture.
    EXPECT_EQ(table.GetFrameTexture(2, 0), nullptr);
    EXPECT_EQ(table.GetD3DTexture(9, 0), nullptr);
    EXPECT_EQ(table.Get(3), nullptr);
    EXPECT_EQ(table.Get(-1), nullptr);
}

TEST(CursorAnimationTable, TakesCountAndNameFromAnExistingAnimation) {
    FakeGraphicsHosts host;
    AddCursorFiles(host, 3);
    int anim = host.anims.AddAnimTexture("mouse01.bmp", 0, 1, -1, 2, 1, 0, 0);
    CursorAnimationTable table;
    // With an existing animation, the count 9 and the name passed are replaced by the animation's
    // frame count 3 and its file name.
    int id = table.Add("ignored", 9, 2, 2, anim);
    ASSERT_NE(table.Get(id), nullptr);
    EXPECT_EQ(table.Get(id)->frameCount, 3);
    EXPECT_EQ(*table.Get(id)->name, "mouse01.bmp");
    EXPECT_EQ(table.Get(id)->GetAnimTexture(), host.anims.GetAnimTexture(anim));
    // The time lookup returns fake 0 and records the chosen frame's rectangle, where 64 is frame
    // 2's x offset, 32 x 2.
    EXPECT_EQ(table.GetFrameTextureAtTime(id, 1.0f), host.GetTexture(0));
    EXPECT_EQ(table.Get(id)->rect[0], 64) << "the lookup leaves the frame's rectangle in the entry";
    EXPECT_EQ(table.GetD3DTextureAtTime(id, 0.0f), AsD3D(host.Fake(0)));
    // An animation index that names no animation gives count 0 and no name.
    int missing = table.Add(nullptr, 4, 0, 0, 77);
    EXPECT_EQ(table.Get(missing)->frameCount, 0);
    EXPECT_FALSE(table.Get(missing)->name.has_value());
}

TEST_F(MouseCursorTest, CursorChoiceFollowsTheDefault) {
    Build(2);
    cursor_->GetAnimations().Add(nullptr, 1, 0, 0, -1);  // 1
    cursor_->GetAnimations().Add(nullptr, 1, 0, 0, -1);  // 2
    cursor_->GetAnimations().Add(nullptr, 1, 0, 0, -1);  // 3
    cursor_->GetAnimations().Add(nullptr, 1, 0, 0, -1);  // 4
    cursor_->GetAnimations().Add(nullptr, 1, 0, 0, -1);  // 5
    // SetCursor(-1) shows the default. SetDefaultCursor changes what is shown only while the
    // default is showing, and a negative default is ignored.
    const struct {
        const char* what;
        int shown;  // set first
        int call;   // 0: SetCursor, 1: SetDefaultCursor
        int id;
        int wantShown, wantDefault;
    } cases[] = {
        {"default shown, SetCursor(-1)", 0, 0, -1, 0, 0},
        {"SetDefaultCursor(3) while the default shows", 0, 1, 3, 3, 3},
        {"SetDefaultCursor(3) while 5 shows", 5, 1, 3, 5, 3},
        {"SetCursor(-1) goes back to the default", 5, 0, -1, 0, 0},
        {"negative default is ignored", 0, 1, -2, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case builds its own cursor with entries 0 to 5, with default and shown both 0, then
        // shows c.shown before the call under test.
        MouseCursor cursor;
        cursor.GetAnimations().Add(nullptr, 1, 0, 0, -1);
        for (int i = 0; i < 5; ++i) cursor.GetAnimations().Add(nullptr, 1, 0, 0, -1);
        cursor.SetDefaultCursor(0);
        cursor.SetCursor(0);
        cursor.SetCursor(c.shown);
        if (c.call == 0) {
            cursor.SetCursor(c.id);
        } else {
            cursor.SetDefaultCursor(c.id);
        }
        EXPECT_EQ(cursor.GetCursorId(), c.wantShown) << c.what;
        EXPECT_EQ(cursor.GetDefaultCursorId(), c.wantDefault) << c.what;
    }
    // SetFrame accepts only 0 to frame count - 1. Build(2) gives two frames, so both 2 and -1
    // reset it to 0.
    cursor_->SetFrame(1);
    EXPECT_EQ(cursor_->GetFrame(), 1);
    cursor_->SetFrame(2);
    EXPECT_EQ(cursor_->GetFrame(), 0) << "not below the frame count";
    cursor_->SetFrame(-1);
    EXPECT_EQ(cursor_->GetFrame(), 0);
    // Negative times are ignored, keeping the 15 and 2000 set in Build.
    cursor_->SetFrameTime(-5);
    cursor_->SetLoopPause(-5);
    EXPECT_EQ(cursor_->GetFrameTime(), 15u);
    EXPECT_EQ(cursor_->GetLoopPause(), 2000u);
}

}  // namespace
