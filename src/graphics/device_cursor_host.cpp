/*
 * Carries out the cursor host's device calls, fetching the current render device on each call.
 * With no device, creating a buffer returns null. Buffers are write-only, in the default pool and
 * use the quad vertex format. Writes copy into the whole locked buffer, and QueueBufferQuad wraps
 * the texture and buffer in a new TexturedQuad that goes to the quad queue.
 */
#include "graphics/device_cursor_host.h"

#include <cstring>

#include "graphics/quad_queue.h"
#include "platform/gfx/d3d_device.h"
#include "render/render_hooks.h"

bool DeviceCursorHost::GetCursorPos(int32_t* x, int32_t* y) {
    // An unset cursorPos callback reports no position instead of failing.
    return cursorPos && cursorPos(x, y);
}

bool DeviceCursorHost::HasDevice() {
    return RenderDevice() != nullptr;
}

IDirect3DVertexBuffer8* DeviceCursorHost::CreateVertexBuffer(uint32_t length) {
    IDirect3DDevice8* device = RenderDevice();
    IDirect3DVertexBuffer8* buffer = nullptr;
    if (!device || FAILED(device->CreateVertexBuffer(length, D3DUSAGE_WRITEONLY, kQuadVertexFormat,
                                                     D3DPOOL_DEFAULT, &buffer))) {
        return nullptr;
    }
    return buffer;
}

void DeviceCursorHost::ReleaseVertexBuffer(IDirect3DVertexBuffer8* buffer) {
    if (buffer) buffer->Release();
}

HRESULT DeviceCursorHost::WriteVertexBuffer(IDirect3DVertexBuffer8* buffer, const void* data, uint32_t size) {
    BYTE* bytes = nullptr;
    if (!buffer || FAILED(buffer->Lock(0, 0, &bytes, 0)) || !bytes) return E_FAIL;
    // An oversized write copies nothing but still unlocks, so the buffer is never left locked, and
    // the result is E_FAIL.
    bool fits = size <= buffer->Length();
    if (fits) std::memcpy(bytes, data, size);
    buffer->Unlock();
    return fits ? 0 : E_FAIL;
}

HRESULT DeviceCursorHost::QueueBufferQuad(IDirect3DTexture8* texture, IDirect3DVertexBuffer8* buffer,
                                          uint32_t primitiveType, uint32_t primitiveCount,
                                          int32_t stateBlock) {
    if (!queue_) return E_FAIL;
    auto* quad = new TexturedQuad;
    quad->texture = texture;
    quad->vertexBuffer = buffer;
    quad->primitiveType = primitiveType;
    quad->primitiveCount = primitiveCount;
    quad->stateBlock = stateBlock;
    return queue_->QueueQuad(quad);
}
