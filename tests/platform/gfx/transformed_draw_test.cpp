/*
 * Checks transformed drawing through the device fixture by reading back the 32 x 32 back buffer.
 * SetUpCamera must run first in each test: it clears, applies the opaque state block, unbinds the
 * texture, and sets a camera 100 units in front of the origin looking along +z. One test compares
 * an indexed list with a strip, then checks out-of-range draws; the other checks a line's width
 * and that geometry behind the eye leaves nothing.
 */
#include "platform/gfx/gfx_test_fixture.h"

namespace {

// Vertex layout read by the draws below: position, packed colour, texture coordinate; its size is
// the stride given to every draw.
struct ColouredVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

class TransformedDrawTest : public GfxDeviceTest {
protected:
    void SetUpCamera() {
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
        blocks_.Apply(kStateBlockOpaque);
        device_->SetTexture(0, nullptr);
        D3DXMATRIX world, view, proj;
        D3DXVECTOR3 eye(0, 0, -100), at(0, 0, 0), up(0, 1, 0);
        D3DXMatrixIdentity(&world);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        // The near plane is at 10 and the far plane at 5000, so anything closer than 10 units in
        // front of the eye is clipped.
        D3DXMatrixPerspectiveFovLH(&proj, 0.7853982f, 1.0f, 10.0f, 5000.0f);
        device_->SetTransform(D3DTS_WORLD, &world);
        device_->SetTransform(D3DTS_VIEW, &view);
        device_->SetTransform(D3DTS_PROJECTION, &proj);
        device_->SetVertexShader(0x142);
    }
    // A square of half-size 20 around the origin in the z = 0 plane: about 15.5 pixels across on 32 x 32.
    const ColouredVertex square_[4] = {{-20, 20, 0, 0xFF00FF00, 0, 0},
                                       {20, 20, 0, 0xFF00FF00, 1, 0},
                                       {-20, -20, 0, 0xFF00FF00, 0, 1},
                                       {20, -20, 0, 0xFF00FF00, 1, 1}};
};

TEST_F(TransformedDrawTest, IndexedAndPlainListsDrawTheSameSquare) {
    SetUpCamera();
    IDirect3DVertexBuffer8* vb = nullptr;
    ASSERT_EQ(S_OK,
              device_->CreateVertexBuffer(sizeof square_, D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_DEFAULT, &vb));
    BYTE* p;
    vb->Lock(0, 0, &p, 0);
    std::memcpy(p, square_, sizeof square_);
    vb->Unlock();
    IDirect3DIndexBuffer8* ib = nullptr;
    // 12 bytes holds six 16-bit indices, two triangles.
    ASSERT_EQ(S_OK, device_->CreateIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &ib));
    // These are the same two triangles a strip over vertices 0 to 3 draws, so the later strip draw
    // must match the list draw pixel for pixel.
    const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    ib->Lock(0, 0, &p, 0);
    std::memcpy(p, idx, sizeof idx);
    ib->Unlock();
    device_->SetStreamSource(0, vb, sizeof(ColouredVertex));
    device_->SetIndices(ib, 0);
    ASSERT_EQ(S_OK, device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2));
    // Copied before the next clear, as the comparison with the strip draw needs it.
    std::vector<uint32_t> indexed(device_->BackBuffer(), device_->BackBuffer() + 32 * 32);
    EXPECT_EQ(0xFF00FF00u, device_->Pixel(16, 16));
    EXPECT_EQ(0u, device_->Pixel(2, 2));
    int drawn = 0;
    for (uint32_t px : indexed) drawn += px != 0;
    EXPECT_NEAR(239, drawn, 20);  // 2 x 20 x cot(pi / 8) / 100 x 16 = 15.5 pixels across

    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    ASSERT_EQ(S_OK, device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2));
    for (int i = 0; i < 32 * 32; ++i) ASSERT_EQ(indexed[i], device_->BackBuffer()[i]) << i;

    EXPECT_EQ(D3DERR_INVALIDCALL,
              device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 4, 2));  // past the end
    // Starting at vertex 2, one list triangle needs vertices 2 to 4, but the buffer holds only
    // four.
    EXPECT_EQ(D3DERR_INVALIDCALL, device_->DrawPrimitive(D3DPT_TRIANGLELIST, 2, 1));
    device_->SetStreamSource(0, nullptr, 0);
    device_->SetIndices(nullptr, 0);
    vb->Release();
    ib->Release();
}

TEST_F(TransformedDrawTest, LinesAndBehindTheEye) {
    SetUpCamera();
    const ColouredVertex line[2] = {{-20, 0, 0, 0xFFFF0000, 0, 0}, {20, 0, 0, 0xFFFF0000, 0, 0}};
    ASSERT_EQ(S_OK, device_->DrawPrimitiveUP(D3DPT_LINELIST, 1, line, sizeof(ColouredVertex)));
    int red = 0;
    // The line at y = 0 lands near row 16; rows 14 to 17 allow for rounding.
    for (int x = 0; x < 32; ++x)
        for (int y = 14; y < 18; ++y) red += device_->Pixel(x, y) == 0xFFFF0000u;
    EXPECT_NEAR(15, red, 1);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    ColouredVertex behind[4];
    // Moving the square to z = -300 puts it 200 units behind the eye at -100, so every pixel must
    // stay clear.
    for (int i = 0; i < 4; ++i) behind[i] = square_[i], behind[i].z = -300;
    ASSERT_EQ(S_OK, device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, behind, sizeof(ColouredVertex)));
    for (int i = 0; i < 32 * 32; ++i) ASSERT_EQ(0u, device_->BackBuffer()[i]);
}

}  // namespace
