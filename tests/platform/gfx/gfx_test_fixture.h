// A small device with the four sprite state blocks recorded, for pixel tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "render/render_hooks.h"
#include "render/state_block_manager.h"

// Texture coordinates of a quad's top-left and bottom-right corners.
struct Uv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct SpriteVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

class GfxDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        d3d_ = new IDirect3D8();
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = 32;
        pp.BackBufferHeight = 32;
        pp.Windowed = 1;
        ASSERT_EQ(S_OK, d3d_->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                           &pp, &device_));
        GetRenderHooks().device = [this] { return device_; };
        blocks_.DeleteAll();
        SetDefaultSpriteStates(device_, 0x7F7F7F7F);
        RecordSpriteStateBlocks(&blocks_, device_, 0);
        device_->SetVertexShader(0x144);
    }
    void TearDown() override {
        blocks_.Release();
        if (texture_) texture_->Release();
        device_->Release();
        d3d_->Release();
        GetRenderHooks() = RenderHooks{};
    }

    // A texture of w x h A8R8G8B8 texels given row by row.
    IDirect3DTexture8* MakeTexture(int w, int h, const std::vector<uint32_t>& texels) {
        if (texture_) texture_->Release();
        EXPECT_EQ(S_OK, device_->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture_));
        D3DLOCKED_RECT lr;
        EXPECT_EQ(S_OK, texture_->LockRect(0, &lr, nullptr, 0));
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, &texels[y * w], w * 4);
        texture_->UnlockRect(0);
        return texture_;
    }

    // Draws a quad as the sprite queue does: a strip top-left, bottom-left, top-right, bottom-right.
    void DrawQuad(float x, float y, float w, float h, uint32_t color, const Uv& uv = {}) {
        const float u0 = uv.u0, v0 = uv.v0, u1 = uv.u1, v1 = uv.v1;
        SpriteVertex v[4] = {{x, y, 10, 1, color, u0, v0},
                             {x, y + h, 10, 1, color, u0, v1},
                             {x + w, y, 10, 1, color, u1, v0},
                             {x + w, y + h, 10, 1, color, u1, v1}};
        device_->SetVertexShader(0x144);  // applying an "all" block brings back the recorded format
        ASSERT_EQ(S_OK, device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(SpriteVertex)));
    }

    IDirect3D8* d3d_ = nullptr;
    IDirect3DDevice8* device_ = nullptr;
    IDirect3DTexture8* texture_ = nullptr;
    StateBlockManager blocks_;
};
