/*
 * Tests QuadQueue against RecordingRenderer, which logs each renderer call as a short string and
 * stands in for textures and vertex buffers with small numbers times 16, so a whole frame can be
 * compared to an expected list. The fixture attaches the renderer before precreating 100 slots,
 * since slot buffers come from the renderer's AddSlotBuffer, whose ids start at 1000. The tests
 * cover state batching, reuse and growth of the per-frame slot pool, quads deleted one frame late,
 * a failed BeginScene, building a quad from a texture rectangle, and the pool that allocates quad
 * records.
 */
#include "graphics/quad_queue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fake_texture_host.h"
#include "graphics/texture.h"

namespace {

// Multiplying by 16 keeps the fake pointer aligned and nonzero for n above 0; SetTexture divides
// by 16 to log n again.
IDirect3DTexture8* FakeTex(uintptr_t n) {
    return reinterpret_cast<IDirect3DTexture8*>(n * 16);
}

// Records every call the queue makes, as short strings, and keeps the bytes written into each slot buffer.
class RecordingRenderer : public QuadRenderer {
public:
    bool HasDevice() override { return device; }
    HRESULT BeginScene() override {
        calls.push_back("begin");
        return beginResult;
    }
    HRESULT EndScene() override {
        calls.push_back("end");
        return 0;
    }
    void ApplyStateBlock(int32_t id) override { calls.push_back("block " + std::to_string(id)); }
    void SetVertexFormat(DWORD format) override { calls.push_back("format " + std::to_string(format)); }
    void SetTexture(IDirect3DTexture8* t) override {
        calls.push_back("texture " + std::to_string(reinterpret_cast<uintptr_t>(t) / 16));
    }
    void SetStreamSource(IDirect3DVertexBuffer8* b, UINT stride) override {
        calls.push_back("stream " + std::to_string(reinterpret_cast<uintptr_t>(b) / 16) + " " +
                        std::to_string(stride));
    }
    void DrawPrimitive(UINT type, UINT start, UINT count) override {
        calls.push_back("draw " + std::to_string(type) + " " + std::to_string(start) + " " +
                        std::to_string(count));
    }
    int32_t AddSlotBuffer() override { return nextId++; }
    // Buffer pointers are (id + 1) * 16, so the id logged by SetStreamSource is one above the slot
    // id; slot 1000 shows as "stream 1001".
    IDirect3DVertexBuffer8* PrepareSlotBuffer(int32_t id) override {
        if (id == missingId) return nullptr;
        return reinterpret_cast<IDirect3DVertexBuffer8*>(static_cast<uintptr_t>(id + 1) * 16);
    }
    HRESULT WriteSlotBuffer(IDirect3DVertexBuffer8* b, const void* bytes, UINT size) override {
        if (failWrite) return E_FAIL;
        // The pointer is turned back into the slot id, so the keys of `written` are the ids in
        // queue.Slots().
        auto& store = written[reinterpret_cast<uintptr_t>(b) / 16 - 1];
        store.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
        return 0;
    }
    void ReleaseSlotBuffer(int32_t id) override { released.push_back(id); }

    // The calls after BeginScene's default set-up.
    std::vector<std::string> DrawCalls() const {
        // Skips "begin" plus the state block and vertex format that every frame in these traces
        // sets before its first texture.
        return std::vector<std::string>(calls.begin() + 3, calls.end());
    }

    bool device = true;
    HRESULT beginResult = 0;
    bool failWrite = false;
    int32_t missingId = -100;
    int32_t nextId = 1000;
    std::vector<std::string> calls;
    std::map<int32_t, std::vector<uint8_t>> written;
    std::vector<int32_t> released;
};

// Counts deletions of quads, to see when the queue lets them go.
int g_deleted = 0;
// The destructor override makes any deletion of a queued quad visible through g_deleted.
struct CountedQuad : TexturedQuad {
    ~CountedQuad() override { ++g_deleted; }
};

TexturedQuad* Quad(int32_t block, uintptr_t texture) {
    auto* q = new CountedQuad;
    q->stateBlock = block;
    q->texture = FakeTex(texture);
    return q;
}

class QuadQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_deleted = 0;
        queue.SetRenderer(&renderer);
        queue.PrecreateQuadSlots(100);
    }
    RecordingRenderer renderer;
    QuadQueue queue;
};

// Only changes of state are sent. A new state block sends block, texture and format again; quads
// with the same block and texture only bind their own slot buffer and draw; a change of texture
// alone sends just the texture.
TEST_F(QuadQueueTest, EqualQuadsApplyStateOnce) {
    queue.QueueQuad(Quad(0, 5));
    queue.QueueQuad(Quad(2, 5));
    queue.QueueQuad(Quad(2, 5));
    queue.QueueQuad(Quad(2, 6));
    ASSERT_EQ(queue.DrawFrame(), 0);
    std::vector<std::string> expected = {"begin",
                                         "block 0",
                                         "format 324",
                                         "texture 5",
                                         "stream 1001 28",
                                         "draw 5 0 2",
                                         "block 2",
                                         "texture 5",
                                         "format 324",
                                         "stream 1002 28",
                                         "draw 5 0 2",
                                         "stream 1003 28",
                                         "draw 5 0 2",
                                         "texture 6",
                                         "stream 1004 28",
                                         "draw 5 0 2",
                                         "end"};
    EXPECT_EQ(renderer.calls, expected);
}

// One hundred slots are precreated, so quad 100 overflows the pool; it grows to 102, one past the
// last slot taken.
TEST_F(QuadQueueTest, SlotPoolGrowsOneBeyondTheLastTaken) {
    for (int i = 0; i < 101; ++i) queue.QueueQuad(Quad(0, 1));
    EXPECT_EQ(queue.Current()[99]->slot, 99);
    EXPECT_EQ(queue.Current()[100]->slot, 100);
    EXPECT_EQ(queue.Slots().size(), 102u);
    ASSERT_EQ(queue.DrawFrame(), 0);
    EXPECT_EQ(queue.NextSlot(), 0);
    queue.QueueQuad(Quad(0, 1));
    EXPECT_EQ(queue.Current()[0]->slot, 0);  // the pool starts again each frame
    EXPECT_EQ(queue.Slots().size(), 102u);
}

// A quad that already has a vertex buffer is streamed from that buffer, takes no slot (slot stays
// -1) and has nothing written for it.
TEST_F(QuadQueueTest, AQuadWithItsOwnBufferTakesNoSlot) {
    TexturedQuad* own = Quad(0, 1);
    own->vertexBuffer = reinterpret_cast<IDirect3DVertexBuffer8*>(uintptr_t{77} * 16);
    queue.QueueQuad(own);
    EXPECT_EQ(own->slot, -1);
    EXPECT_EQ(queue.NextSlot(), 0);
    ASSERT_EQ(queue.Flush(), 0);
    EXPECT_EQ(renderer.DrawCalls()[1], "stream 77 28");
    EXPECT_TRUE(renderer.written.empty());
}

TEST_F(QuadQueueTest, QuadsAreDeletedAFrameLate) {
    queue.QueueQuad(Quad(0, 1));
    // A null quad is not queued: Current still holds one.
    queue.QueueQuad(nullptr);
    EXPECT_EQ(queue.Current().size(), 1u);
    ASSERT_EQ(queue.DrawFrame(), 0);
    // After one DrawFrame the quad moves to Previous and is still alive.
    EXPECT_EQ(g_deleted, 0);
    EXPECT_EQ(queue.Previous().size(), 1u);
    ASSERT_EQ(queue.DrawFrame(), 0);  // an empty frame still turns the queue over
    EXPECT_EQ(g_deleted, 1);
    EXPECT_TRUE(queue.Previous().empty());
}

// On a BeginScene failure, DrawFrame returns that error, sends nothing else and leaves the queued
// quads in Current for a later frame.
TEST_F(QuadQueueTest, AFailedBeginSceneDrawsNothingAndKeepsTheFrame) {
    queue.QueueQuad(Quad(0, 1));
    renderer.beginResult = D3DERR_DEVICELOST;
    EXPECT_EQ(queue.DrawFrame(), D3DERR_DEVICELOST);
    EXPECT_EQ(renderer.calls, std::vector<std::string>{"begin"});
    EXPECT_EQ(queue.Current().size(), 1u);
}

// When the slot write fails, the quad still takes slot 0 and advances NextSlot, but it keeps no
// vertex buffer.
TEST_F(QuadQueueTest, SlotsWithoutAWritableBufferAreStillUsedUp) {
    renderer.failWrite = true;
    TexturedQuad* q = Quad(0, 1);
    queue.QueueQuad(q);
    EXPECT_EQ(q->slot, 0);
    EXPECT_EQ(q->vertexBuffer, nullptr);
    EXPECT_EQ(queue.NextSlot(), 1);
    queue.ReleaseQuadSlots();
    // Releasing hands back every slot in the pool, including the one whose write failed.
    EXPECT_EQ(renderer.released.size(), queue.Slots().size());
}

// `colour` is given with red in the low byte; `vertexColour` is the ARGB the vertices must carry,
// with alpha from `alpha` times 255.
struct RectCase {
    const char* label;
    uint32_t colour;
    float alpha;
    uint32_t vertexColour;
    friend void PrintTo(const RectCase& c, std::ostream* os) { *os << c.label; }
};

class QueueTextureRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(QueueTextureRect, BuildsTheQuadFromTheSourceRectangle) {
    FakeTextureHost host;
    RecordingRenderer renderer;
    QuadQueue queue;
    queue.SetRenderer(&renderer);
    // Only the 64-by-32 size matters here: the source rectangle is divided by it to get texture
    // coordinates.
    Texture texture("t", 0, -1, nullptr, 0, 64, 32, nullptr, 0, 0, 0, 0);
    const int32_t source[4] = {16, 8, 48, 24};
    ASSERT_EQ(
        queue.QueueTextureRect(3, 10, 20, 32, 16, &texture, source, GetParam().colour, GetParam().alpha), 0);
    ASSERT_EQ(queue.Current().size(), 1u);
    const TexturedQuad& q = *queue.Current()[0];
    EXPECT_EQ(q.stateBlock, 3);
    EXPECT_EQ(q.texture, texture.GetD3DTexture());
    // Corners in the order top-left, bottom-left, top-right, bottom-right. x runs from 10 to 10 +
    // 32 = 42 and y from 20 to 20 + 16 = 36; u is 16/64 = 0.25 to 48/64 = 0.75, and v is 8/32 =
    // 0.25 to 24/32 = 0.75.
    const QuadVertex expected[4] = {{10, 20, 10, 1, GetParam().vertexColour, 0.25f, 0.25f},
                                    {10, 36, 10, 1, GetParam().vertexColour, 0.25f, 0.75f},
                                    {42, 20, 10, 1, GetParam().vertexColour, 0.75f, 0.25f},
                                    {42, 36, 10, 1, GetParam().vertexColour, 0.75f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q.vertices[i].x, expected[i].x) << i;
        EXPECT_EQ(q.vertices[i].y, expected[i].y) << i;
        EXPECT_EQ(q.vertices[i].z, 10.0f);
        EXPECT_EQ(q.vertices[i].rhw, 1.0f);
        EXPECT_EQ(q.vertices[i].colour, expected[i].colour) << i;
        EXPECT_EQ(q.vertices[i].u, expected[i].u) << i;
        EXPECT_EQ(q.vertices[i].v, expected[i].v) << i;
    }
    EXPECT_EQ(q.slot, 0);  // a queue never given slots makes its first one
    ASSERT_EQ(renderer.written.count(queue.Slots()[0]), 1u);
    // 112 bytes are the four vertices at the 28-byte stride the stream calls use, so the slot
    // holds exactly q.vertices.
    EXPECT_EQ(std::memcmp(renderer.written[queue.Slots()[0]].data(), q.vertices, 112), 0);
}

// In alpha_above_one_wraps, 2.0 times 255 is 510, which wraps to 254 (0xFE) in the alpha byte. In
// bgr_order, 0x00332211 becomes 0xFF112233.
INSTANTIATE_TEST_SUITE_P(Cases, QueueTextureRect,
                         ::testing::Values(RectCase{"opaque_red", 0x000000FF, 1.0f, 0xFFFF0000u},
                                           RectCase{"half_alpha", 0x000000FF, 0.5f, 0x7FFF0000u},
                                           RectCase{"bgr_order", 0x00332211, 1.0f, 0xFF112233u},
                                           RectCase{"alpha_above_one_wraps", 0x0, 2.0f, 0xFE000000u}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST(QueueTextureRectFailures, QueueNothing) {
    FakeTextureHost host;
    RecordingRenderer renderer;
    QuadQueue queue;
    queue.SetRenderer(&renderer);
    Texture texture("t", 0, -1, nullptr, 0, 64, 32, nullptr, 0, 0, 0, 0);
    Texture missing("m", 0, -1, "missing.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    const int32_t source[4] = {0, 0, 1, 1};
    // The calls give, in order, a null texture, a null source rectangle, a texture whose picture
    // is a file, and a renderer without a device. Each returns E_FAIL without queueing.
    EXPECT_EQ(queue.QueueTextureRect(0, 0, 0, 1, 1, nullptr, source, 0, 1), E_FAIL);
    EXPECT_EQ(queue.QueueTextureRect(0, 0, 0, 1, 1, &texture, nullptr, 0, 1), E_FAIL);
    EXPECT_EQ(queue.QueueTextureRect(0, 0, 0, 1, 1, &missing, source, 0, 1), E_FAIL);
    renderer.device = false;
    EXPECT_EQ(queue.QueueTextureRect(0, 0, 0, 1, 1, &texture, source, 0, 1), E_FAIL);
    EXPECT_TRUE(queue.Current().empty());
}

// Frames of the given quad counts through a queue without a device. After every frame the pool holds free
// blocks for one more like it, and after the first it takes no chunk from the system allocator while the
// frames stay within two fifths of the first. The counts start well above anything an earlier test left in
// the pool.
TEST(QuadPool, FramesAfterTheFirstTakeNoChunk) {
    const struct {
        const char* label;
        std::vector<int> quads;  // per frame
    } cases[] = {
        {"steady", {40000, 40000, 40000, 40000, 40000}},
        {"a fifth more", {60000, 72000, 72000, 60000, 72000}},
        {"a third more", {100000, 133000, 133000, 133000}},
        {"a quiet frame between busy ones", {90000, 10, 90000, 90000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QuadQueue queue;
        // Holds the count after frame 0; every later frame must leave it unchanged.
        int64_t chunksAfterFirst = -1;
        for (size_t frame = 0; frame < c.quads.size(); ++frame) {
            for (int i = 0; i < c.quads[frame]; ++i) queue.QueueQuad(new TexturedQuad);
            queue.EndFrame();
            // EndFrame alone must leave enough free blocks for a frame of the same size.
            EXPECT_GE(TexturedQuad::PoolBlocksFree(), c.quads[frame]) << "frame " << frame;
            if (frame == 0) chunksAfterFirst = TexturedQuad::PoolChunksTaken();
        }
        EXPECT_EQ(TexturedQuad::PoolChunksTaken(), chunksAfterFirst);
        // Empties the queue, so the next case starts with the pool refilled rather than with quads
        // still held.
        queue.DeleteAll();
    }
}

// A record derived from the quad with fields of its own is of another size: it goes to the system allocator
// and back, and the pool neither lends it a block nor takes its memory in.
TEST(QuadPool, ALargerDerivedRecordBypassesThePool) {
    // extra makes this type larger than TexturedQuad, which is what sends it around the pool.
    struct LargerQuad : TexturedQuad {
        char extra[64] = {};
    };
    QuadQueue queue;
    queue.QueueQuad(new TexturedQuad);
    queue.EndFrame();  // the pool has free blocks now
    const int64_t freeBefore = TexturedQuad::PoolBlocksFree();
    auto* larger = new LargerQuad;
    EXPECT_EQ(TexturedQuad::PoolBlocksFree(), freeBefore);
    larger->extra[63] = 1;  // the whole record is usable (the address sanitizer watches the bytes)
    queue.QueueQuad(larger);
    queue.DeleteAll();
    EXPECT_EQ(TexturedQuad::PoolBlocksFree(), freeBefore + 1) << "only the plain quad went back";
}

}  // namespace
