/*
 * Checks the vertex and index buffer managers on a small windowed device. The fixture points the
 * render hooks at its own fields. Tests can then withdraw the device, set the application state,
 * and answer the index format check while recording what was asked. The tests cover the layout
 * table, slot numbering and reuse, creation failures, lazy creation and recreation on change,
 * refresh by application state, and index width. TearDown deletes all buffers before releasing the
 * device, then resets the hooks.
 */
#include "render/buffer_managers.h"

#include <gtest/gtest.h>

#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "render/render_hooks.h"

namespace {

class BufferManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = 8;
        pp.BackBufferHeight = 8;
        pp.Windowed = 1;
        ASSERT_EQ(S_OK, d3d_.CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x20, &pp, &device_));
        RenderHooks& h = GetRenderHooks();
        // Setting withDevice_ to false makes the hook return null, which Create must treat as
        // failure.
        h.device = [this] { return withDevice_ ? device_ : nullptr; };
        h.applicationState = [this] { return state_; };
        // Records the last format query and answers with index32_.
        h.checkDeviceFormat = [this](D3DFORMAT f, D3DRESOURCETYPE t, DWORD usage) {
            asked_ = {f, t, usage};
            return index32_;
        };
        // fills_ is static, so it is reset for each test.
        fills_ = 0;
    }
    void TearDown() override {
        vertices_.DeleteAll();
        indices_.DeleteAll();
        device_->Release();
        // Resets the hooks so no lambda capturing this fixture outlives it.
        GetRenderHooks() = RenderHooks{};
    }

    // Static because CountFill is passed as a plain function pointer with no fixture to reach.
    static inline int fills_ = 0;
    static void CountFill(VertexBuffer*) { ++fills_; }

    IDirect3D8 d3d_;
    IDirect3DDevice8* device_ = nullptr;
    bool withDevice_ = true;
    bool index32_ = true;
    int state_ = 6;
    struct Asked {
        D3DFORMAT format = 0;
        D3DRESOURCETYPE type = 0;
        // A usage of 99 tells a recorded 0 apart from no query at all.
        DWORD usage = 99;
    } asked_;
    VertexBufferManager vertices_;
    IndexBufferManager indices_;
};

// Layouts 0 to 4 map to fixed FVFs and strides, and any other layout gives 0 for both. Example:
// 0x112 is D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, that is 12 + 12 + 8 = 32 bytes.
TEST_F(BufferManagerTest, LayoutsGiveFormatAndStride) {
    const struct {
        int layout;
        DWORD fvf;
        UINT stride;
    } table[] = {{0, 0x112, 32}, {1, 0x142, 24}, {2, 0x144, 28}, {3, 0x212, 40},
                 {4, 0x244, 36}, {5, 0, 0},      {-1, 0, 0}};
    for (const auto& row : table) {
        int slot = vertices_.Add(4, row.layout, 0, -1, nullptr);
        EXPECT_EQ(row.fvf, vertices_.GetFvf(slot)) << row.layout;
        EXPECT_EQ(row.stride, vertices_.Get(slot)->GetStride()) << row.layout;
        if (row.stride) {
            // This passes only when GfxFvfStride of the FVF equals the table's stride.
            EXPECT_EQ(row.fvf, GfxFvfStride(row.fvf) == row.stride ? row.fvf : 0u);
        }
    }
}

TEST_F(BufferManagerTest, SlotLookupsOutOfRangeGiveNothing) {
    int serial = g_vertexBufferSerial;
    // Slots are numbered in the order they are added, temporary ones included.
    EXPECT_EQ(0, vertices_.Add(4, 2, 0, -1, nullptr));
    EXPECT_EQ(1, vertices_.AddTemporary(4, 2, 0, -1, nullptr));
    EXPECT_EQ(2, vertices_.Add(4, 2, 0, -1, nullptr));
    // Each Add takes the next serial, so the third buffer gets the start value plus 2.
    EXPECT_EQ(serial + 2, vertices_.Get(2)->GetSerial());
    for (int slot : {-1, 3, 1000}) {
        EXPECT_EQ(nullptr, vertices_.Get(slot)) << slot;
        EXPECT_EQ(nullptr, vertices_.GetD3DBuffer(slot)) << slot;
        EXPECT_EQ(0u, vertices_.GetFvf(slot)) << slot;
    }
    vertices_.ReleaseTemporary();
    EXPECT_EQ(nullptr, vertices_.Get(1));
    EXPECT_EQ(1, vertices_.Add(4, 2, 0, -1, nullptr));  // the lowest free slot is reused
    EXPECT_EQ(1, vertices_.Get(1)->GetSlot());
}

// Create fails with a count below 1, with no device, or when the device refuses. The fill callback
// runs only after a successful creation.
TEST_F(BufferManagerTest, CreationFailuresLeaveNoBuffer) {
    int slot = vertices_.Add(0, 2, 0, -1, &CountFill);
    EXPECT_EQ(E_FAIL, vertices_.Get(slot)->Create());  // count below 1
    withDevice_ = false;
    vertices_.Get(slot)->SetVertexCount(4);
    EXPECT_EQ(E_FAIL, vertices_.Get(slot)->Create());
    EXPECT_EQ(nullptr, vertices_.GetD3DBuffer(slot));
    withDevice_ = true;
    device_->SetCreateFailure(true);
    EXPECT_EQ(E_FAIL, vertices_.Get(slot)->Create());
    EXPECT_EQ(0, vertices_.Get(slot)->IsCreated());
    EXPECT_EQ(0, fills_);
    device_->SetCreateFailure(false);
    // GetD3DBuffer creates the buffer on demand once creation can succeed, and that is the first
    // fill.
    EXPECT_NE(nullptr, vertices_.GetD3DBuffer(slot));
    EXPECT_EQ(1, fills_);
}

// Setters on an uncreated buffer only store the value. After creation, an equal value, a negative
// count, or the same layout causes no recreation. A changed count or layout recreates and refills.
TEST_F(BufferManagerTest, SettersRecreateOnlyOnChange) {
    int slot = vertices_.Add(4, 2, 0, -1, &CountFill);
    VertexBuffer* b = vertices_.Get(slot);
    b->SetVertexCount(8);  // not created yet: only stored
    EXPECT_EQ(0, b->IsCreated());
    EXPECT_EQ(8, b->GetVertexCount());
    EXPECT_EQ(S_OK, b->Recreate());  // never created: stays uncreated
    EXPECT_EQ(0, b->IsCreated());
    // This call creates the buffer even though Recreate did not.
    ASSERT_NE(nullptr, b->GetD3DBuffer());
    EXPECT_EQ(1, fills_);
    b->SetVertexCount(8);
    b->SetVertexCount(-3);
    b->SetLayout(2);
    EXPECT_EQ(1, fills_);
    b->SetVertexCount(6);
    EXPECT_EQ(2, fills_);
    // 6 vertices at layout 2's 28-byte stride gives 168 bytes.
    EXPECT_EQ(6u * 28u, b->GetD3DBuffer()->Length());
    b->SetLayout(1);
    EXPECT_EQ(6u * 24u, b->GetD3DBuffer()->Length());
    b->SetPrimitiveCount(-1);
    EXPECT_EQ(0, b->GetPrimitiveCount());
    b->SetPrimitiveCount(2);
    EXPECT_EQ(2, b->GetPrimitiveCount());
}

// Layout 5 has no FVF, so Create reports success and creates nothing, yet the fill callback still
// runs.
TEST_F(BufferManagerTest, OddLayoutSucceedsWithoutBuffer) {
    int slot = vertices_.Add(4, 5, 0, -1, &CountFill);
    EXPECT_EQ(S_OK, vertices_.Get(slot)->Create());
    EXPECT_EQ(0, vertices_.Get(slot)->IsCreated());
    EXPECT_EQ(1, fills_);
}

// The third Add argument marks a buffer for Refresh, and the fourth is the application state it
// belongs to, with -1 meaning any. Refresh creates matching buffers and releases those whose state
// no longer matches, keeping their slots. Buffers with a third argument of 0 are left alone.
TEST_F(BufferManagerTest, RefreshFollowsTheApplicationState) {
    int loading = vertices_.Add(4, 2, 1, 1, nullptr);
    int always = vertices_.Add(4, 2, 1, -1, nullptr);
    int manual = vertices_.Add(4, 2, 0, -1, nullptr);
    state_ = 1;
    vertices_.Refresh();
    EXPECT_EQ(1, vertices_.Get(loading)->IsCreated());
    EXPECT_EQ(1, vertices_.Get(always)->IsCreated());
    EXPECT_EQ(0, vertices_.Get(manual)->IsCreated());
    state_ = 6;
    vertices_.Refresh();
    EXPECT_EQ(0, vertices_.Get(loading)->IsCreated());
    EXPECT_NE(nullptr, vertices_.Get(loading));
    EXPECT_EQ(1, vertices_.Get(always)->IsCreated());
    vertices_.ReleaseAll();
    // Recreate only acts on buffers that are created, so nothing comes back until Refresh runs.
    vertices_.RecreateAll();  // right after a release it changes nothing
    EXPECT_EQ(0, vertices_.Get(always)->IsCreated());
    vertices_.Refresh();
    EXPECT_EQ(1, vertices_.Get(always)->IsCreated());
}

// With the 32-bit flag, the manager asks the format check for D3DFMT_INDEX32 as a texture with
// usage 0. If accepted, indices are 4 bytes and 6 of them take 24 bytes. If refused, the flag
// drops to 0 and they take 12 bytes.
TEST_F(BufferManagerTest, IndexWidthFollowsTheFormatTest) {
    const struct {
        bool accepted;
        int flagAfter;
        UINT bytes;
    } table[] = {{true, 1, 4 * 6}, {false, 0, 2 * 6}};
    for (const auto& row : table) {
        index32_ = row.accepted;
        int slot = indices_.Add(6, 1, 0, -1, nullptr);
        IDirect3DIndexBuffer8* ib = indices_.GetD3DBuffer(slot);
        ASSERT_NE(nullptr, ib);
        EXPECT_EQ(row.flagAfter, indices_.Get(slot)->Is32Bit());
        EXPECT_EQ(row.bytes, ib->Length());
        EXPECT_EQ(D3DFMT_INDEX32, asked_.format);
        EXPECT_EQ(D3DRTYPE_TEXTURE, asked_.type);
        EXPECT_EQ(0u, asked_.usage);
    }
    int slot = indices_.Add(6, 0, 0, -1, nullptr);
    EXPECT_EQ(12u, indices_.GetD3DBuffer(slot)->Length());
    EXPECT_EQ(nullptr, indices_.Get(-1));
}

}  // namespace
