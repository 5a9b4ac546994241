// A software Direct3D device drawing into an X8R8G8B8 back buffer, for the tests that read its pixels.
#pragma once

#include <cstdint>

#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"

namespace test_device {

// The interface and a windowed device of width x height; false when the device cannot be made.
inline bool Create(int width, int height, IDirect3D8** d3d, IDirect3DDevice8** device) {
    *d3d = Direct3DCreate8(220);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = static_cast<UINT>(width);
    pp.BackBufferHeight = static_cast<UINT>(height);
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = 1;
    return *d3d && (*d3d)->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                        device) == S_OK;
}

// The state the game draws its sprites in: no culling (sprite strips wind counter-clockwise), alpha
// blending, texture times vertex colour, `filter` both ways, and screen-space vertices with a colour and
// one texture coordinate.
inline void SetSpriteState(IDirect3DDevice8* device, DWORD filter) {
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
}

// Draws texels (r[0], r[1]) to (r[2], r[3]) of `texture` at (x, y, w, h) with the vertex colour `argb`, as
// the quad queue's flush draws a rectangle: a triangle strip, top-left, bottom-left, top-right, bottom-right,
// texture coordinates from texels times (su, sv).
inline HRESULT DrawTexelRect(IDirect3DDevice8* device, IDirect3DTexture8* texture, float x, float y, float w,
                             float h, const int32_t* r, float su, float sv, uint32_t argb) {
    struct Vertex {
        float x, y, z, rhw;
        uint32_t colour;
        float u, v;
    };
    Vertex v[4] = {{x, y, 10, 1, argb, r[0] * su, r[1] * sv},
                   {x, y + h, 10, 1, argb, r[0] * su, r[3] * sv},
                   {x + w, y, 10, 1, argb, r[2] * su, r[1] * sv},
                   {x + w, y + h, 10, 1, argb, r[2] * su, r[3] * sv}};
    device->SetTexture(0, texture);
    return device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Vertex));
}

inline void Release(IDirect3D8*& d3d, IDirect3DDevice8*& device) {
    if (device) device->Release();
    if (d3d) d3d->Release();
    device = nullptr;
    d3d = nullptr;
}

}  // namespace test_device
