/*
 * Builds, drops and rebuilds one device vertex buffer from its remembered count, layout number and
 * fill callback, with the same lifecycle as IndexBuffer. The byte size and vertex format come from
 * a five-entry table indexed by layout number.
 */
#include "render/vertex_buffer.h"

#include "platform/gfx/d3d_device.h"
#include "render/render_hooks.h"

int g_vertexBufferSerial = 0;

namespace {

struct Layout {
    DWORD fvf;
    UINT stride;
};
// Each entry gives the vertex format code and the vertex size in bytes for that layout number.
constexpr Layout kLayouts[5] = {{0x112, 32}, {0x142, 24}, {0x144, 28}, {0x212, 40}, {0x244, 36}};

}  // namespace

DWORD VertexBuffer::LayoutFvf(int layout) {
    return layout >= 0 && layout < 5 ? kLayouts[layout].fvf : 0;
}
UINT VertexBuffer::LayoutStride(int layout) {
    return layout >= 0 && layout < 5 ? kLayouts[layout].stride : 0;
}

VertexBuffer::VertexBuffer(int count, int layout, int autoCreate, int stateTag, VertexBufferFill fill)
    : serial_(g_vertexBufferSerial++),
      count_(count),
      layout_(layout),
      fill_(fill),
      stateTag_(stateTag),
      autoCreate_(autoCreate) {}

VertexBuffer::~VertexBuffer() {
    VertexBuffer::Release();
}

HRESULT VertexBuffer::Create() {
    if (buffer_) Release();
    IDirect3DDevice8* device = RenderDevice();
    if (!device) return E_FAIL;
    if (count_ < 1) return E_FAIL;
    // An out-of-range layout makes no device buffer, yet the fill still runs and S_OK is returned,
    // with IsCreated at 0.
    if (layout_ >= 0 && layout_ < 5) {
        // 1000 vertices of layout 3 take 1000 × 40 = 40000 bytes; the product is taken in 64 bits
        // so it cannot wrap before the size check.
        uint64_t length = static_cast<uint64_t>(count_) * LayoutStride(layout_);
        if (length > 0xFFFFFFFFull ||
            FAILED(device->CreateVertexBuffer(static_cast<UINT>(length), D3DUSAGE_WRITEONLY,
                                              LayoutFvf(layout_), D3DPOOL_DEFAULT, &buffer_))) {
            buffer_ = nullptr;
            return E_FAIL;
        }
    }
    if (fill_) fill_(this);
    return S_OK;
}

HRESULT VertexBuffer::Release() {
    if (buffer_) {
        buffer_->Release();
        buffer_ = nullptr;
    }
    return S_OK;
}

HRESULT VertexBuffer::Recreate() {
    if (!buffer_) return S_OK;
    Release();
    return Create();
}

IDirect3DVertexBuffer8* VertexBuffer::GetD3DBuffer() {
    if (!buffer_) Create();
    return buffer_;
}

void VertexBuffer::SetVertexCount(int n) {
    if (n == count_ || n < 0) return;
    count_ = n;
    // The layout or count change reaches the device only for a buffer that already exists.
    Recreate();
}

void VertexBuffer::SetLayout(int layout) {
    if (layout == layout_) return;
    layout_ = layout;
    Recreate();
}

void VertexBuffer::SetPrimitiveCount(int n) {
    // The primitive count is only stored and never rebuilds the buffer; negative values are
    // ignored.
    if (n != primitiveCount_ && n >= 0) primitiveCount_ = n;
}
