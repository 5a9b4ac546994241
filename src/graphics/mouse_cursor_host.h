// What the software cursor needs of the rest of the program: the system's cursor position, the device
// (its own 4-vertex buffer), the quad queue (GameApp::QueueQuad with a quad that draws from that buffer) and
// the application's animated-texture manager. The application installs its own host; until one is
// installed the default host has no device and no animations. Tests install their own.
#pragma once

#include <cstdint>

#include "platform/types.h"

class AnimTextureManager;
class IDirect3DTexture8;
class IDirect3DVertexBuffer8;

class MouseCursorHost {
public:
    virtual ~MouseCursorHost() = default;

    // GetCursorPos: false when the position is not known.
    virtual bool GetCursorPos(int32_t* /*x*/, int32_t* /*y*/) { return false; }

    virtual bool HasDevice() { return false; }
    // IDirect3DDevice8::CreateVertexBuffer (length bytes, D3DUSAGE_WRITEONLY, FVF 0x144, D3DPOOL_DEFAULT);
    // null on failure.
    virtual IDirect3DVertexBuffer8* CreateVertexBuffer(uint32_t /*length*/) { return nullptr; }
    virtual void ReleaseVertexBuffer(IDirect3DVertexBuffer8* /*buffer*/) {}
    // Locks the whole buffer (offset 0, size 0, flags 0), copies size bytes, unlocks; E_FAIL when the lock
    // fails.
    virtual HRESULT WriteVertexBuffer(IDirect3DVertexBuffer8* /*buffer*/, const void* /*data*/,
                                      uint32_t /*size*/) {
        return E_FAIL;
    }
    // Allocates a TexturedQuad with that texture, its own vertex buffer, the primitive type and count and
    // the state block, and hands it to GameApp::QueueQuad.
    virtual HRESULT QueueBufferQuad(IDirect3DTexture8* /*texture*/, IDirect3DVertexBuffer8* /*buffer*/,
                                    uint32_t /*primitiveType*/, uint32_t /*primitiveCount*/,
                                    int32_t /*stateBlock*/) {
        return 0;
    }

    virtual AnimTextureManager* GetAnimTextureManager() { return nullptr; }

private:
    // The one SetMouseCursorHost installed; null while the default answers.
    static MouseCursorHost* installed_;
    friend MouseCursorHost* GetMouseCursorHost();
    friend void SetMouseCursorHost(MouseCursorHost* host);
};

// The installed host; never null. SetMouseCursorHost(nullptr) goes back to the default host.
MouseCursorHost* GetMouseCursorHost();
void SetMouseCursorHost(MouseCursorHost* host);
