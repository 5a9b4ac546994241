/*
 * Answers the software cursor's requests through the application object: the window's mouse
 * position, whether a device exists, a write-only default-pool vertex buffer for its quad, and the
 * animated-texture manager. Each call reports failure on a missing window, device or buffer
 * instead of touching it.
 */
#include "app/app_cursor_host.h"

#include <cstring>

#include "app/game_app.h"
#include "platform/gfx/d3d_device.h"

namespace {

constexpr DWORD kScreenQuadFvf = 0x144;  // pre-transformed position, colour, one texture

}  // namespace

bool AppCursorHost::GetCursorPos(int32_t* x, int32_t* y) {
    PlatformWindow* window = app_.GetWindow();
    if (!window || !x || !y) return false;
    int wx = 0, wy = 0;
    // The outputs are written only after the window reports a position, so on failure the caller's
    // values stay as they were.
    if (!window->GetCursorPos(&wx, &wy)) return false;
    *x = wx;
    *y = wy;
    return true;
}

bool AppCursorHost::HasDevice() {
    return app_.GetDevice() != nullptr;
}

IDirect3DVertexBuffer8* AppCursorHost::CreateVertexBuffer(uint32_t length) {
    IDirect3DDevice8* device = app_.GetDevice();
    if (!device) return nullptr;
    IDirect3DVertexBuffer8* buffer = nullptr;
    if (FAILED(
            device->CreateVertexBuffer(length, D3DUSAGE_WRITEONLY, kScreenQuadFvf, D3DPOOL_DEFAULT, &buffer)))
        return nullptr;
    return buffer;
}

void AppCursorHost::ReleaseVertexBuffer(IDirect3DVertexBuffer8* buffer) {
    if (buffer) buffer->Release();
}

HRESULT AppCursorHost::WriteVertexBuffer(IDirect3DVertexBuffer8* buffer, const void* data, uint32_t size) {
    if (!buffer || !data) return E_FAIL;
    BYTE* bytes = nullptr;
    // Offset and size 0 lock the whole buffer; size must fit within the buffer's length, which the
    // copy takes from the caller.
    if (FAILED(buffer->Lock(0, 0, &bytes, 0)) || !bytes) return E_FAIL;
    std::memcpy(bytes, data, size);
    buffer->Unlock();
    return S_OK;
}

AnimTextureManager* AppCursorHost::GetAnimTextureManager() {
    return &app_.GetAnimTextureManager();
}
