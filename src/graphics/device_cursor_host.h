// The software cursor's host over the display device (its own vertex buffer), the quad queue and the
// animated-texture manager; the application supplies the system cursor position.
#pragma once

#include <functional>

#include "graphics/mouse_cursor_host.h"

class QuadQueue;

class DeviceCursorHost : public MouseCursorHost {
public:
    DeviceCursorHost(QuadQueue* queue, AnimTextureManager* animations)
        : queue_(queue), animations_(animations) {}

    bool GetCursorPos(int32_t* x, int32_t* y) override;
    bool HasDevice() override;
    IDirect3DVertexBuffer8* CreateVertexBuffer(uint32_t length) override;
    void ReleaseVertexBuffer(IDirect3DVertexBuffer8* buffer) override;
    HRESULT WriteVertexBuffer(IDirect3DVertexBuffer8* buffer, const void* data, uint32_t size) override;
    HRESULT QueueBufferQuad(IDirect3DTexture8* texture, IDirect3DVertexBuffer8* buffer,
                            uint32_t primitiveType, uint32_t primitiveCount, int32_t stateBlock) override;
    AnimTextureManager* GetAnimTextureManager() override { return animations_; }

    std::function<bool(int32_t* x, int32_t* y)> cursorPos;

private:
    QuadQueue* queue_;
    AnimTextureManager* animations_;
};
