/*
 * Creates a Direct3D 8 object and a windowed 800x600 device, checks that device creation returns
 * S_OK, then releases both.
 */
#include <gtest/gtest.h>
#include "platform/gfx/direct3d8.h"
#include "platform/gfx/d3d_device.h"
TEST(Smoke, Creates) {
    IDirect3D8* d3d = Direct3DCreate8(220);
    D3DPRESENT_PARAMETERS pp; pp.BackBufferWidth = 800; pp.BackBufferHeight = 600; pp.Windowed = 1;
    IDirect3DDevice8* dev = nullptr;
    ASSERT_EQ(S_OK, d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x40, &pp, &dev));
    dev->Release(); d3d->Release();
}
