/*
 * Checks a manager that keeps device state blocks under integer indexes. The fixture has already
 * recorded four sprite configurations under indexes 0 to 3. The tests cover the states each block
 * sets on the device, and that a block applied with a bad index changes nothing. They also check
 * that a failed creation still uses up its index and that blocks come back under the same indexes
 * after a lost-device reset. Last, they cover recording through Begin, Create, Refresh and End,
 * and how every call fails once the device hook returns null.
 */
#include "render/state_block_manager.h"

#include "platform/gfx/gfx_test_fixture.h"

namespace {

// Blocks 1 and 2 each differ from block 0 in one state: block 1 uses point magnification on stage
// 1, and block 2 turns alpha blending off. Block 3 changes the destination blend and the stage 0
// alpha operation.
TEST_F(GfxDeviceTest, FourConfigurationsUnderIndexesZeroToThree) {
    ASSERT_EQ(4, blocks_.Count());
    const struct {
        int block;
        DWORD blend, dest, alphaOp, mag;
    } table[] = {{0, 1, D3DBLEND_INVSRCALPHA, D3DTOP_MODULATE, D3DTEXF_LINEAR},
                 {1, 1, D3DBLEND_INVSRCALPHA, D3DTOP_MODULATE, D3DTEXF_POINT},
                 {2, 0, D3DBLEND_INVSRCALPHA, D3DTOP_MODULATE, D3DTEXF_LINEAR},
                 {3, 1, D3DBLEND_ONE, D3DTOP_SELECTARG2, D3DTEXF_LINEAR}};
    // The rows are applied in order, so the device is left holding block 3's states, which the
    // check after the failed applies relies on.
    for (const auto& row : table) {
        ASSERT_EQ(S_OK, blocks_.Apply(row.block));
        DWORD v;
        device_->GetRenderState(D3DRS_ALPHABLENDENABLE, &v);
        EXPECT_EQ(row.blend, v) << row.block;
        device_->GetRenderState(D3DRS_DESTBLEND, &v);
        EXPECT_EQ(row.dest, v) << row.block;
        device_->GetTextureStageState(0, D3DTSS_ALPHAOP, &v);
        EXPECT_EQ(row.alphaOp, v) << row.block;
        device_->GetTextureStageState(1, D3DTSS_MAGFILTER, &v);
        EXPECT_EQ(row.mag, v) << row.block;
    }
    // Both indexes lie outside 0 .. Count() - 1.
    EXPECT_EQ(E_FAIL, blocks_.Apply(4));
    EXPECT_EQ(E_FAIL, blocks_.Apply(-1));
    DWORD v;
    device_->GetRenderState(D3DRS_DESTBLEND, &v);
    EXPECT_EQ(D3DBLEND_ONE, v);  // the failed apply changed nothing
}

TEST_F(GfxDeviceTest, SquareOnlyDeviceMakesBlockOneLikeBlockZero) {
    // After DeleteAll, recording starts again from index 0, so the block under test is the new
    // block 1.
    blocks_.DeleteAll();
    SetDefaultSpriteStates(device_, 0x77777777);
    RecordSpriteStateBlocks(&blocks_, device_, D3DPTEXTURECAPS_SQUAREONLY);
    blocks_.Apply(1);
    DWORD v;
    device_->GetTextureStageState(0, D3DTSS_MINFILTER, &v);
    EXPECT_EQ(D3DTEXF_LINEAR, v);
}

// While deviceLostThisFrame answers true, Release empties the manager's list but leaves the four
// blocks on the device until Reset frees them. Re-recording then puts four blocks back under the
// old indexes.
TEST_F(GfxDeviceTest, AfterResetTheConfigurationsComeBackUnderTheSameIndexes) {
    bool lost = true;
    GetRenderHooks().deviceLostThisFrame = [&] { return lost; };
    blocks_.Release();  // during a reset frame no device call is made
    EXPECT_EQ(0, blocks_.Count());
    EXPECT_EQ(4u, device_->StateBlockCount());
    device_->ForceDeviceNotReset();
    D3DPRESENT_PARAMETERS pp;
    ASSERT_EQ(S_OK, device_->Reset(&pp));
    EXPECT_EQ(0u, device_->StateBlockCount());  // the device freed them: none leak
    // Cleared before recording so that the manager calls the device again.
    lost = false;
    SetDefaultSpriteStates(device_, 0x7F7F7F7F);
    RecordSpriteStateBlocks(&blocks_, device_, 0);
    EXPECT_EQ(4, blocks_.Count());
    EXPECT_EQ(4u, device_->StateBlockCount());
    EXPECT_EQ(S_OK, blocks_.Apply(3));
    // The hook is removed so that later tests see a device that is not lost.
    GetRenderHooks().deviceLostThisFrame = nullptr;
}

// A failed Create still takes its index. The returns run 0, then -1 (slot 1 is kept but empty),
// then 2, for a count of 3. Apply and Delete on the empty slot fail.
TEST_F(GfxDeviceTest, FailedCreationKeepsItsIndex) {
    blocks_.DeleteAll();
    EXPECT_EQ(S_OK, blocks_.DeleteAll());  // on an empty list nothing happens
    EXPECT_EQ(0, blocks_.Create(0));
    device_->SetStateBlockFailure(true);
    EXPECT_EQ(-1, blocks_.Create(0));
    device_->SetStateBlockFailure(false);
    // The result is 2 and not 1 because the failed slot keeps its place.
    EXPECT_EQ(2, blocks_.Create(0));
    EXPECT_EQ(3, blocks_.Count());
    EXPECT_EQ(E_FAIL, blocks_.Apply(1));
    EXPECT_EQ(S_OK, blocks_.Apply(2));
    EXPECT_EQ(E_FAIL, blocks_.Delete(1));
    EXPECT_EQ(S_OK, blocks_.Delete(2));
    EXPECT_EQ(E_FAIL, blocks_.Apply(2));  // a deleted block is gone for good
}

TEST_F(GfxDeviceTest, RecordingThroughTheManager) {
    blocks_.DeleteAll();
    // Begin opens a recording under the next free index, which is 0 here.
    EXPECT_EQ(0, blocks_.Begin());
    EXPECT_EQ(0, blocks_.RecordingIndex());
    device_->SetRenderState(D3DRS_ALPHAREF, 5);
    EXPECT_EQ(1, blocks_.Create(1));  // ends the open recording first: it becomes block 0
    EXPECT_EQ(-1, blocks_.RecordingIndex());
    EXPECT_EQ(2, blocks_.Count());
    EXPECT_EQ(2, blocks_.Begin());
    // After Refresh there are three blocks, and End then finds no open recording and returns -1.
    EXPECT_EQ(S_OK, blocks_.Refresh());
    EXPECT_EQ(3, blocks_.Count());
    EXPECT_EQ(-1, blocks_.End());
    // ALPHAREF is changed to 0 so that applying block 0 must restore the 5 it recorded.
    device_->SetRenderState(D3DRS_ALPHAREF, 0);
    EXPECT_EQ(S_OK, blocks_.Apply(0));
    DWORD v;
    device_->GetRenderState(D3DRS_ALPHAREF, &v);
    EXPECT_EQ(5u, v);
    EXPECT_EQ(S_OK, blocks_.Capture(0));
    // With the device hook returning null, the calls that return an index give -1 and the others
    // give E_FAIL.
    GetRenderHooks().device = [] { return static_cast<IDirect3DDevice8*>(nullptr); };
    EXPECT_EQ(-1, blocks_.Create(0));
    EXPECT_EQ(-1, blocks_.Begin());
    EXPECT_EQ(E_FAIL, blocks_.Apply(0));
    EXPECT_EQ(E_FAIL, blocks_.Capture(0));
    // The real device is restored for the tests that follow.
    GetRenderHooks().device = [this] { return device_; };
}

}  // namespace
