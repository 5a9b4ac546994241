/*
 * Each SceneDevice call is passed unchanged to the wrapped Direct3D device, and its HRESULT is
 * returned as is; nothing is cached or checked here.
 */
#include "scene3d/d3d_scene_device.h"

#include "platform/gfx/d3d_device.h"

HRESULT D3DSceneDevice::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX* matrix) {
    return device_->SetTransform(type, matrix);
}
HRESULT D3DSceneDevice::SetMaterial(const D3DMATERIAL8* material) {
    return device_->SetMaterial(material);
}
HRESULT D3DSceneDevice::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
    return device_->SetTexture(stage, texture);
}
// The value is written by the device; this layer adds no default.
HRESULT D3DSceneDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    return device_->GetRenderState(state, value);
}
HRESULT D3DSceneDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    return device_->SetRenderState(state, value);
}
HRESULT D3DSceneDevice::SetVertexShader(DWORD fvf) {
    return device_->SetVertexShader(fvf);
}
// The stride goes to the device as given; the caller must match it to the buffer's layout.
HRESULT D3DSceneDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
    return device_->SetStreamSource(stream, buffer, stride);
}
// The base vertex is added by the device to every index of later indexed draws.
HRESULT D3DSceneDevice::SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertex) {
    return device_->SetIndices(indices, baseVertex);
}
HRESULT D3DSceneDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
    return device_->DrawPrimitive(type, startVertex, primitiveCount);
}
// The argument order is that of the device call: minimum index and vertex count, then start index
// and primitive count.
HRESULT D3DSceneDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                             UINT startIndex, UINT primitiveCount) {
    return device_->DrawIndexedPrimitive(type, minIndex, numVertices, startIndex, primitiveCount);
}
