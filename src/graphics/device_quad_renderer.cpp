/*
 * Forwards the quad queue's renderer calls to the current render device, the state-block manager
 * and the vertex-buffer manager. Each call is guarded, so a missing device or manager turns it
 * into a no-op or a failure. Slot buffers are four-vertex, two-primitive buffers that the
 * vertex-buffer manager owns and names by id. AddSlotBuffer makes one, PrepareSlotBuffer readies
 * it and hands out its device buffer, WriteSlotBuffer fills it and ReleaseSlotBuffer releases it.
 */
#include "graphics/device_quad_renderer.h"

#include <cstring>

#include "platform/gfx/d3d_device.h"
#include "render/buffer_managers.h"
#include "render/render_hooks.h"
#include "render/state_block_manager.h"

namespace {

constexpr int kQuadLayout = 2;  // 0x144, 28-byte vertices

}  // namespace

bool DeviceQuadRenderer::HasDevice() {
    return RenderDevice() != nullptr;
}

HRESULT DeviceQuadRenderer::BeginScene() {
    IDirect3DDevice8* device = RenderDevice();
    return device ? device->BeginScene() : E_FAIL;
}

HRESULT DeviceQuadRenderer::EndScene() {
    IDirect3DDevice8* device = RenderDevice();
    return device ? device->EndScene() : E_FAIL;
}

void DeviceQuadRenderer::ApplyStateBlock(int32_t id) {
    if (stateBlocks_) stateBlocks_->Apply(id);
}

void DeviceQuadRenderer::SetVertexFormat(DWORD format) {
    if (IDirect3DDevice8* device = RenderDevice()) device->SetVertexShader(format);
}

void DeviceQuadRenderer::SetTexture(IDirect3DTexture8* texture) {
    if (IDirect3DDevice8* device = RenderDevice()) device->SetTexture(0, texture);
}

void DeviceQuadRenderer::SetStreamSource(IDirect3DVertexBuffer8* buffer, UINT stride) {
    if (IDirect3DDevice8* device = RenderDevice()) device->SetStreamSource(0, buffer, stride);
}

void DeviceQuadRenderer::DrawPrimitive(UINT type, UINT startVertex, UINT primitiveCount) {
    if (IDirect3DDevice8* device = RenderDevice()) device->DrawPrimitive(type, startVertex, primitiveCount);
}

int32_t DeviceQuadRenderer::AddSlotBuffer() {
    // Without a vertex-buffer manager, -1 stands for "no slot buffer".
    return vertexBuffers_ ? vertexBuffers_->Add(4, kQuadLayout, 0, -1, nullptr) : -1;
}

IDirect3DVertexBuffer8* DeviceQuadRenderer::PrepareSlotBuffer(int32_t id) {
    VertexBuffer* buffer = vertexBuffers_ ? vertexBuffers_->Get(id) : nullptr;
    if (!buffer) return nullptr;
    buffer->SetPrimitiveCount(2);
    // A buffer with more than four vertices keeps its count; only a smaller one is raised to the
    // quad's four.
    if (buffer->GetVertexCount() < 4) buffer->SetVertexCount(4);
    buffer->SetLayout(kQuadLayout);
    return buffer->GetD3DBuffer();
}

HRESULT DeviceQuadRenderer::WriteSlotBuffer(IDirect3DVertexBuffer8* buffer, const void* bytes, UINT size) {
    BYTE* data = nullptr;
    // The buffer must be non-null. An oversized write copies nothing, still unlocks and returns
    // E_FAIL.
    if (FAILED(buffer->Lock(0, 0, &data, 0)) || !data) return E_FAIL;
    if (size <= buffer->Length()) std::memcpy(data, bytes, size);
    buffer->Unlock();
    return size <= buffer->Length() ? 0 : E_FAIL;
}

void DeviceQuadRenderer::ReleaseSlotBuffer(int32_t id) {
    VertexBuffer* buffer = vertexBuffers_ ? vertexBuffers_->Get(id) : nullptr;
    if (buffer) buffer->Release();
}
