/*
 * Exercises the Direct3D 8 device the fixture supplies as device_: textures, vertex and index
 * buffers, state blocks, device loss and reset, clears, scenes and saving the back buffer as PNG.
 * Each test works through the device's Direct3D-style calls plus test hooks such as Pixel,
 * SetCreateFailure, ForceDeviceLost and SetPresenter, and checks the HRESULTs they return. Lock,
 * scene and recording calls must pair up: a second lock, unlock, BeginScene or EndScene in a row
 * is refused. Resources a test makes are released by that test.
 */
#include <cstdio>
#include <string>

#include "platform/gfx/back_buffer_png.h"
#include "platform/gfx/gfx_test_fixture.h"

namespace {

// Left, top, right and bottom edges handed to LockRect; right and bottom lie outside the area, so
// {2, 1, 3, 2} is the single texel at column 2, row 1.
struct Rect {
    LONG left, top, right, bottom;
};

TEST_F(GfxDeviceTest, TexturesAreZeroFilledAndLockBySubRectangle) {
    // Each format goes through the same checks, with the texel size from GfxFormatBytes so that
    // byte offsets scale per format.
    for (D3DFORMAT format : {D3DFMT_R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A8}) {
        IDirect3DTexture8* t = nullptr;
        // Asking for 0 levels gives the full chain down to 1x1.
        ASSERT_EQ(S_OK, device_->CreateTexture(6, 4, 0, 0, format, D3DPOOL_MANAGED, &t));
        EXPECT_EQ(3u, t->GetLevelCount());  // 6x4, 3x2, 1x1
        D3DSURFACE_DESC desc;
        ASSERT_EQ(S_OK, t->GetLevelDesc(1, &desc));
        EXPECT_EQ(3u, desc.Width);
        EXPECT_EQ(2u, desc.Height);
        EXPECT_EQ(format, desc.Format);
        D3DLOCKED_RECT whole;
        ASSERT_EQ(S_OK, t->LockRect(0, &whole, nullptr, 0));
        const int bytes = GfxFormatBytes(format);
        // The pitch equals width times texel size, so rows are packed without padding: with
        // A8R8G8B8 it is 6 * 4 = 24 bytes.
        EXPECT_EQ(6 * bytes, whole.Pitch);
        // Pitch * 4 covers all four rows of level 0, and every byte of it starts as zero.
        for (int i = 0; i < whole.Pitch * 4; ++i) ASSERT_EQ(0, static_cast<uint8_t*>(whole.pBits)[i]);
        D3DLOCKED_RECT again;
        EXPECT_EQ(D3DERR_INVALIDCALL, t->LockRect(0, &again, nullptr, 0));  // already locked
        ASSERT_EQ(S_OK, t->UnlockRect(0));
        const Rect part{2, 1, 3, 2};
        D3DLOCKED_RECT sub;
        ASSERT_EQ(S_OK, t->LockRect(0, &sub, &part, 0));
        // A sub-rectangle lock points into the same storage, one row down and two texels across:
        // for A8R8G8B8 that is 24 + 2 * 4 = 32 bytes in.
        EXPECT_EQ(static_cast<uint8_t*>(whole.pBits) + whole.Pitch + 2 * bytes, sub.pBits);
        t->UnlockRect(0);
        // A right edge of 7 passes the width of 6, so the lock is refused.
        const Rect outside{5, 0, 7, 1};
        EXPECT_EQ(D3DERR_INVALIDCALL, t->LockRect(0, &sub, &outside, 0));
        t->Release();
    }
}

TEST_F(GfxDeviceTest, TwentyFourBitTexelsAreStoredRedGreenBlue) {
    IDirect3DTexture8* t = nullptr;
    // One level of two texels, so the 6 bytes below fill it exactly.
    ASSERT_EQ(S_OK, device_->CreateTexture(2, 1, 1, 0, D3DFMT_R8G8B8, D3DPOOL_MANAGED, &t));
    D3DLOCKED_RECT lr;
    t->LockRect(0, &lr, nullptr, 0);
    const uint8_t bytes[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    std::memcpy(lr.pBits, bytes, 6);
    t->UnlockRect(0);
    blocks_.Apply(kStateBlockOpaque);
    device_->SetTexture(0, t);
    // Point filtering keeps each texel's colour from blending with its neighbour's.
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    DrawQuad(-0.5f, -0.5f, 2, 1, 0xFFFFFFFF);
    // Bytes 11, 22, 33 come back as red 0x11, green 0x22 and blue 0x33 with alpha 0xFF, so the
    // texel is stored in memory as red, green, blue.
    EXPECT_EQ(0xFF112233u, device_->Pixel(0, 0));
    EXPECT_EQ(0xFF445566u, device_->Pixel(1, 0));
    t->Release();
}

TEST_F(GfxDeviceTest, BuffersLockWithinBounds) {
    IDirect3DVertexBuffer8* vb = nullptr;
    // The buffer is 112 bytes long, and every lock is checked against that size.
    ASSERT_EQ(S_OK, device_->CreateVertexBuffer(112, D3DUSAGE_WRITEONLY, 0x144, D3DPOOL_DEFAULT, &vb));
    BYTE* p = nullptr;
    // Offset 100 plus 20 bytes reaches 120, which is past the 112-byte end.
    EXPECT_EQ(D3DERR_INVALIDCALL, vb->Lock(100, 20, &p, 0));
    // A size of 0 locks the whole buffer, and all 112 bytes read as zero.
    ASSERT_EQ(S_OK, vb->Lock(0, 0, &p, 0));
    for (int i = 0; i < 112; ++i) ASSERT_EQ(0, p[i]);
    EXPECT_EQ(S_OK, vb->Unlock());
    // Unlocking a buffer that is not locked is refused.
    EXPECT_EQ(D3DERR_INVALIDCALL, vb->Unlock());
    vb->Release();
    IDirect3DIndexBuffer8* ib = nullptr;
    // An index buffer takes only index formats, so a colour format is refused.
    EXPECT_EQ(D3DERR_INVALIDCALL, device_->CreateIndexBuffer(8, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &ib));
    // From here on, creation fails as if video memory had run out, and the out pointer is left
    // null.
    device_->SetCreateFailure(true);
    EXPECT_EQ(D3DERR_OUTOFVIDEOMEMORY,
              device_->CreateIndexBuffer(8, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &ib));
    EXPECT_EQ(nullptr, ib);
}

TEST_F(GfxDeviceTest, StateBlocksByTypeCaptureTheirOwnParts) {
    IDirect3DTexture8* t = MakeTexture(1, 1, {0});
    device_->SetTexture(0, t);
    device_->SetVertexShader(0x142);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    DWORD all, pixel, vertex;
    // All three blocks are taken from the same state: all of it, its pixel part and its vertex
    // part.
    ASSERT_EQ(S_OK, device_->CreateStateBlock(D3DSBT_ALL, &all));
    ASSERT_EQ(S_OK, device_->CreateStateBlock(D3DSBT_PIXELSTATE, &pixel));
    ASSERT_EQ(S_OK, device_->CreateStateBlock(D3DSBT_VERTEXSTATE, &vertex));
    // Each case first moves all four values away, so whatever a block leaves alone still shows the
    // changed value.
    auto change = [&] {
        device_->SetTexture(0, nullptr);
        device_->SetVertexShader(0x112);
        device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    };
    // Per block: whether texture 0 comes back, and the shader, source blend and cull mode expected
    // after applying it. The pixel block restores only the source blend; the vertex block restores
    // the shader and cull mode.
    struct Expect {
        DWORD block;
        bool texture;
        DWORD fvf, src, cull;
    } cases[] = {{all, true, 0x142, D3DBLEND_ONE, D3DCULL_CW},
                 {pixel, false, 0x112, D3DBLEND_ONE, D3DCULL_NONE},
                 {vertex, false, 0x142, D3DBLEND_ZERO, D3DCULL_CW}};
    for (const Expect& e : cases) {
        change();
        ASSERT_EQ(S_OK, device_->ApplyStateBlock(e.block));
        IDirect3DTexture8* got = nullptr;
        device_->GetTexture(0, &got);
        EXPECT_EQ(e.texture, got == t) << e.block;
        // GetTexture hands back a reference that must be released.
        if (got) got->Release();
        DWORD v;
        device_->GetVertexShader(&v);
        EXPECT_EQ(e.fvf, v) << e.block;
        device_->GetRenderState(D3DRS_SRCBLEND, &v);
        EXPECT_EQ(e.src, v) << e.block;
        device_->GetRenderState(D3DRS_CULLMODE, &v);
        EXPECT_EQ(e.cull, v) << e.block;
    }
}

TEST_F(GfxDeviceTest, RecordedBlockHoldsOnlyWhatWasSetAndCaptureRefreshesIt) {
    device_->SetRenderState(D3DRS_ALPHAREF, 1);
    // Between BeginStateBlock and EndStateBlock, Set calls are recorded into the block instead of
    // being applied.
    ASSERT_EQ(S_OK, device_->BeginStateBlock());
    device_->SetRenderState(D3DRS_ALPHAREF, 7);
    DWORD v;
    device_->GetRenderState(D3DRS_ALPHAREF, &v);
    EXPECT_EQ(1u, v);  // recording does not change the device
    DWORD block;
    ASSERT_EQ(S_OK, device_->EndStateBlock(&block));
    // The block recorded no alpha function, so applying it leaves this D3DCMP_LESS in place.
    device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS);
    device_->ApplyStateBlock(block);
    device_->GetRenderState(D3DRS_ALPHAREF, &v);
    EXPECT_EQ(7u, v);
    device_->GetRenderState(D3DRS_ALPHAFUNC, &v);
    EXPECT_EQ(D3DCMP_LESS, v);
    device_->SetRenderState(D3DRS_ALPHAREF, 9);
    // Capture takes the device's current value, 9, into the block's recorded state.
    device_->CaptureStateBlock(block);
    device_->SetRenderState(D3DRS_ALPHAREF, 0);
    device_->ApplyStateBlock(block);
    device_->GetRenderState(D3DRS_ALPHAREF, &v);
    EXPECT_EQ(9u, v);
    EXPECT_EQ(S_OK, device_->DeleteStateBlock(block));
    // A deleted block's handle can no longer be applied.
    EXPECT_EQ(D3DERR_INVALIDCALL, device_->ApplyStateBlock(block));
}

TEST_F(GfxDeviceTest, LostDeviceCodesAndReset) {
    EXPECT_EQ(S_OK, device_->TestCooperativeLevel());
    // Test hook that puts the device into the lost state.
    device_->ForceDeviceLost();
    EXPECT_EQ(static_cast<HRESULT>(0x88760868u), device_->TestCooperativeLevel());
    // While the device is lost, both Present and Reset return D3DERR_DEVICELOST.
    EXPECT_EQ(D3DERR_DEVICELOST, device_->Present(nullptr, nullptr, nullptr, nullptr));
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = 16;
    pp.BackBufferHeight = 8;
    EXPECT_EQ(D3DERR_DEVICELOST, device_->Reset(&pp));
    // Once the device reports that it can be reset, Reset succeeds and takes the new back buffer
    // size from pp.
    device_->ForceDeviceNotReset();
    EXPECT_EQ(static_cast<HRESULT>(0x88760869u), device_->TestCooperativeLevel());
    EXPECT_EQ(4u, device_->StateBlockCount());
    ASSERT_EQ(S_OK, device_->Reset(&pp));
    EXPECT_EQ(S_OK, device_->TestCooperativeLevel());
    EXPECT_EQ(0u, device_->StateBlockCount());  // a reset frees every block
    EXPECT_EQ(16, device_->BackBufferWidth());
    int shown = 0;
    // Present hands the back buffer to this callback; the pitch of 64 is 16 pixels of 4 bytes
    // each.
    device_->SetPresenter([&](const uint32_t*, int w, int h, int pitch) {
        ++shown;
        EXPECT_EQ(16, w);
        EXPECT_EQ(8, h);
        EXPECT_EQ(64, pitch);
    });
    EXPECT_EQ(S_OK, device_->Present(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(1, shown);
}

TEST_F(GfxDeviceTest, ClearFillsRectanglesAndScenesNest) {
    // Covers columns 1 and 2 of rows 2 and 3, since right and bottom lie outside: (2, 3) is filled
    // and (3, 3) is not.
    const D3DRECT r{1, 2, 3, 4};
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    device_->Clear(1, &r, D3DCLEAR_TARGET, 0xFFABCDEF, 1, 0);
    EXPECT_EQ(0xFFABCDEFu, device_->Pixel(1, 2));
    EXPECT_EQ(0xFFABCDEFu, device_->Pixel(2, 3));
    EXPECT_EQ(0xFF000000u, device_->Pixel(3, 3));
    EXPECT_EQ(S_OK, device_->BeginScene());
    // Scenes do not nest: a second BeginScene before EndScene is refused, as is an EndScene with
    // no scene open.
    EXPECT_EQ(D3DERR_INVALIDCALL, device_->BeginScene());
    EXPECT_EQ(S_OK, device_->EndScene());
    EXPECT_EQ(D3DERR_INVALIDCALL, device_->EndScene());
}

TEST_F(GfxDeviceTest, SavesTheBackBufferAsPng) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1, 0);
    std::string path = std::string(QUINDLE_BINARY_DIR) + "/gfx_back_buffer_test.png";
    ASSERT_TRUE(SaveBackBufferPng(*device_, path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, f);
    unsigned char sig[8] = {};
    EXPECT_EQ(8u, std::fread(sig, 1, 8, f));
    std::fclose(f);
    // The file is removed before the signature checks, so a failing check leaves no file behind.
    std::remove(path.c_str());
    // A PNG signature starts with byte 0x89 followed by 'P'.
    EXPECT_EQ(0x89, sig[0]);
    EXPECT_EQ('P', sig[1]);
    // A path inside a folder that does not exist makes the save return false.
    EXPECT_FALSE(SaveBackBufferPng(*device_, "/nonexistent-folder/x.png"));
}

}  // namespace
