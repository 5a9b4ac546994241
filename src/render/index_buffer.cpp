/*
 * Builds, drops and rebuilds one device index buffer from its remembered count, index width and
 * fill callback. Create releases any old buffer, gets the device through RenderDevice, picks 16-
 * or 32-bit indices, makes a write-only default-pool buffer and then runs the fill. Recreate
 * rebuilds only a buffer that exists, so the setters just store new settings on an uncreated
 * buffer, and GetD3DBuffer creates it on first use.
 */
#include "render/index_buffer.h"

#include <cstdint>

#include "platform/gfx/d3d_device.h"
#include "render/render_hooks.h"

// Each constructor takes the next value as that buffer's serial.
int g_indexBufferSerial = 0;

IndexBuffer::IndexBuffer(int count, int use32Bit, int autoCreate, int stateTag, IndexBufferFill fill)
    : serial_(g_indexBufferSerial++),
      count_(count),
      use32Bit_(use32Bit),
      fill_(fill),
      stateTag_(stateTag),
      autoCreate_(autoCreate) {}

IndexBuffer::~IndexBuffer() {
    // The qualified call runs this class's Release, dropping the device buffer.
    IndexBuffer::Release();
}

HRESULT IndexBuffer::Create() {
    if (buffer_) Release();
    IDirect3DDevice8* device = RenderDevice();
    if (!device) return E_FAIL;
    // A count under 1 makes no buffer, so GetD3DBuffer returns null.
    if (count_ < 1) return E_FAIL;
    D3DFORMAT format = D3DFMT_INDEX16;
    uint64_t width = 2;
    if (use32Bit_ == 1) {
        // The game asks with the texture resource type here, and so do we.
        const auto& check = GetRenderHooks().checkDeviceFormat;
        // An unwired hook or a failed test sets use32Bit_ to 0, so Is32Bit reports the width
        // actually built, and a later Set32Bit(1) tries again.
        if (check && check(D3DFMT_INDEX32, D3DRTYPE_TEXTURE, 0)) {
            format = D3DFMT_INDEX32;
            width = 4;
        } else {
            use32Bit_ = 0;
        }
    }
    // The product is taken in 64 bits so it cannot wrap before the size check; 100000 indices at 4
    // bytes give 400000 bytes.
    uint64_t length = static_cast<uint64_t>(count_) * width;
    if (length > 0xFFFFFFFFull ||
        FAILED(device->CreateIndexBuffer(static_cast<UINT>(length), D3DUSAGE_WRITEONLY, format,
                                         D3DPOOL_DEFAULT, &buffer_))) {
        // A failed create leaves IsCreated at 0.
        buffer_ = nullptr;
        return E_FAIL;
    }
    // The fill runs after every successful create, rebuilds included, so it must write the whole
    // contents.
    if (fill_) fill_(this);
    return S_OK;
}

HRESULT IndexBuffer::Release() {
    if (buffer_) {
        buffer_->Release();
        buffer_ = nullptr;
    }
    return S_OK;
}

HRESULT IndexBuffer::Recreate() {
    // An uncreated buffer stays uncreated; its next GetD3DBuffer builds it with the current
    // settings.
    if (!buffer_) return S_OK;
    Release();
    return Create();
}

IDirect3DIndexBuffer8* IndexBuffer::GetD3DBuffer() {
    // On failure this returns null and tries again on the next call.
    if (!buffer_) Create();
    return buffer_;
}

void IndexBuffer::SetIndexCount(int n) {
    // Negative counts are ignored; zero is stored, but Create then fails.
    if (n == count_ || n < 0) return;
    count_ = n;
    Recreate();
}

void IndexBuffer::Set32Bit(int flag) {
    if (flag == use32Bit_) return;
    use32Bit_ = flag;
    Recreate();
}
