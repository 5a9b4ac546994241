/*
 * Implements the shared slot table behind the vertex and index buffer managers. Place puts a
 * buffer in the lowest null entry or appends one, and tells the buffer its slot so it can be found
 * again through Get. Refresh, ReleaseAll, RecreateAll, ReleaseTemporary and DeleteAll each walk
 * every non-null entry. Only ReleaseTemporary and DeleteAll free entries, so the slot numbers of
 * other buffers stay valid across releases and rebuilds. The two managers add thin constructors
 * and lookups that answer null or 0 for an unknown slot.
 */
#include "render/buffer_managers.h"

#include "render/render_hooks.h"

template <class Buffer>
int BufferSlots<Buffer>::Place(std::unique_ptr<Buffer> buffer, bool temporary) {
    // The buffer is marked before placing so that ReleaseTemporary can find it later.
    if (temporary) buffer->SetTemporary(1);
    int slot = -1;
    // The first null entry wins: with slots 0 and 2 in use and 1 freed, the new buffer gets slot
    // 1.
    for (size_t i = 0; i < buffers_.size(); ++i)
        if (!buffers_[i]) {
            slot = static_cast<int>(i);
            break;
        }
    if (slot < 0) {
        slot = static_cast<int>(buffers_.size());
        buffers_.push_back(nullptr);
    }
    buffer->SetSlot(slot);
    buffers_[slot] = std::move(buffer);
    return slot;
}

template <class Buffer>
Buffer* BufferSlots<Buffer>::Get(int slot) const {
    // Negative and past-the-end slots give null, and so does a freed slot because its entry is
    // null.
    if (slot < 0 || static_cast<size_t>(slot) >= buffers_.size()) return nullptr;
    return buffers_[slot].get();
}

template <class Buffer>
HRESULT BufferSlots<Buffer>::Refresh() {
    int state = RenderApplicationState();
    for (auto& b : buffers_) {
        if (!b) continue;
        // A negative tag ties the buffer to no state. A buffer tagged with another state is
        // released but keeps its slot.
        if (b->GetStateTag() >= 0 && b->GetStateTag() != state)
            b->Release();
        else if (!b->IsCreated() && b->GetAutoCreate())
            b->Create();
    }
    return S_OK;
}

template <class Buffer>
HRESULT BufferSlots<Buffer>::ReleaseAll() {
    for (auto& b : buffers_)
        if (b) b->Release();
    return S_OK;
}

template <class Buffer>
HRESULT BufferSlots<Buffer>::RecreateAll() {
    for (auto& b : buffers_)
        if (b) b->Recreate();
    return S_OK;
}

template <class Buffer>
HRESULT BufferSlots<Buffer>::ReleaseTemporary() {
    for (auto& b : buffers_)
        if (b && b->IsTemporary()) {
            b->Release();
            b.reset();
        }
    return S_OK;
}

template <class Buffer>
HRESULT BufferSlots<Buffer>::DeleteAll() {
    // Every buffer is released before the table is emptied, and the next Place starts again at
    // slot 0.
    ReleaseAll();
    buffers_.clear();
    return S_OK;
}

// The template's members are defined only in this file, and these instantiations match the extern
// declarations the header makes.
template class BufferSlots<VertexBuffer>;
template class BufferSlots<IndexBuffer>;

int VertexBufferManager::Add(int count, int layout, int autoCreate, int stateTag, VertexBufferFill fill) {
    return Place(std::make_unique<VertexBuffer>(count, layout, autoCreate, stateTag, fill), false);
}

int VertexBufferManager::AddTemporary(int count, int layout, int autoCreate, int stateTag,
                                      VertexBufferFill fill) {
    return Place(std::make_unique<VertexBuffer>(count, layout, autoCreate, stateTag, fill), true);
}

IDirect3DVertexBuffer8* VertexBufferManager::GetD3DBuffer(int slot) const {
    VertexBuffer* b = Get(slot);
    return b ? b->GetD3DBuffer() : nullptr;
}

DWORD VertexBufferManager::GetFvf(int slot) const {
    VertexBuffer* b = Get(slot);
    return b ? b->GetFvf() : 0;
}

int IndexBufferManager::Add(int count, int use32Bit, int autoCreate, int stateTag, IndexBufferFill fill) {
    return Place(std::make_unique<IndexBuffer>(count, use32Bit, autoCreate, stateTag, fill), false);
}

int IndexBufferManager::AddTemporary(int count, int use32Bit, int autoCreate, int stateTag,
                                     IndexBufferFill fill) {
    return Place(std::make_unique<IndexBuffer>(count, use32Bit, autoCreate, stateTag, fill), true);
}

IDirect3DIndexBuffer8* IndexBufferManager::GetD3DBuffer(int slot) const {
    IndexBuffer* b = Get(slot);
    return b ? b->GetD3DBuffer() : nullptr;
}
