// The quad queue's renderer over the display device, the vertex-buffer manager (which owns the pooled slot
// buffers) and the state-block manager.
#pragma once

#include "graphics/quad_queue.h"

class StateBlockManager;
class VertexBufferManager;

// Renderer over the display device. Neither manager is owned here and either may be null; then
// state blocks are not applied and slot buffers cannot be made.
class DeviceQuadRenderer : public QuadRenderer {
public:
    DeviceQuadRenderer(VertexBufferManager* vertexBuffers, StateBlockManager* stateBlocks)
        : vertexBuffers_(vertexBuffers), stateBlocks_(stateBlocks) {}

    bool HasDevice() override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    void ApplyStateBlock(int32_t id) override;
    void SetVertexFormat(DWORD format) override;
    void SetTexture(IDirect3DTexture8* texture) override;
    void SetStreamSource(IDirect3DVertexBuffer8* buffer, UINT stride) override;
    void DrawPrimitive(UINT type, UINT startVertex, UINT primitiveCount) override;
    // Slot buffers are named by the vertex-buffer manager's ids; -1 means none could be added.
    int32_t AddSlotBuffer() override;
    IDirect3DVertexBuffer8* PrepareSlotBuffer(int32_t id) override;
    // Copies size bytes into the locked buffer. Returns 0 on success, and E_FAIL when the lock
    // fails or size exceeds the buffer's length.
    HRESULT WriteSlotBuffer(IDirect3DVertexBuffer8* buffer, const void* bytes, UINT size) override;
    void ReleaseSlotBuffer(int32_t id) override;

private:
    VertexBufferManager* vertexBuffers_;
    StateBlockManager* stateBlocks_;
};
