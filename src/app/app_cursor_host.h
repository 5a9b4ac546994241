// The software cursor's view of the application: the window's mouse position, the device for its own
// vertex buffer, and the animated-texture manager. Queuing its quad waits for the quad queue's owner.
#pragma once

#include "graphics/mouse_cursor_host.h"

class GameApp;

class AppCursorHost : public MouseCursorHost {
public:
    explicit AppCursorHost(GameApp& app) : app_(app) {}

    bool GetCursorPos(int32_t* x, int32_t* y) override;
    bool HasDevice() override;
    IDirect3DVertexBuffer8* CreateVertexBuffer(uint32_t length) override;
    void ReleaseVertexBuffer(IDirect3DVertexBuffer8* buffer) override;
    HRESULT WriteVertexBuffer(IDirect3DVertexBuffer8* buffer, const void* data, uint32_t size) override;
    AnimTextureManager* GetAnimTextureManager() override;

private:
    GameApp& app_;
};
