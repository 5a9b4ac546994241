// The scene device over the software Direct3D device.
#pragma once

#include "scene3d/scene_device.h"

// A forward declaration is enough here, since the class holds only a pointer.
class IDirect3DDevice8;

// Puts a SceneDevice face on one Direct3D device, so scene code draws through the interface.
class D3DSceneDevice : public SceneDevice {
public:
    // The pointer is stored as given, and every call uses it unchecked, so it must be non-null and
    // live as long as this object.
    explicit D3DSceneDevice(IDirect3DDevice8* device) : device_(device) {}

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX* matrix) override;
    HRESULT SetMaterial(const D3DMATERIAL8* material) override;
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SetVertexShader(DWORD fvf) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertex) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                                 UINT primitiveCount) override;

    // Gives the raw device to code that needs calls outside the SceneDevice interface.
    IDirect3DDevice8* Device() const { return device_; }

private:
    IDirect3DDevice8* device_;
};
