#include "render/buffer_managers.h"

#include "render/render_hooks.h"

namespace {

// Puts a buffer in the lowest free slot, or appends it; returns the slot.
template <class T>
int Place(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> buffer) {
    int slot = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]) {
            slot = static_cast<int>(i);
            break;
        }
    if (slot < 0) {
        slot = static_cast<int>(list.size());
        list.push_back(nullptr);
    }
    buffer->SetSlot(slot);
    list[slot] = std::move(buffer);
    return slot;
}

template <class T>
T* At(const std::vector<std::unique_ptr<T>>& list, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size()) return nullptr;
    return list[slot].get();
}

// Releases buffers tagged with another application state; creates missing auto-create buffers.
template <class T>
void RefreshList(std::vector<std::unique_ptr<T>>& list) {
    int state = RenderApplicationState();
    for (auto& b : list) {
        if (!b) continue;
        if (b->GetStateTag() >= 0 && b->GetStateTag() != state)
            b->Release();
        else if (!b->IsCreated() && b->GetAutoCreate())
            b->Create();
    }
}

template <class T>
void ReleaseTemporaryList(std::vector<std::unique_ptr<T>>& list) {
    for (auto& b : list)
        if (b && b->IsTemporary()) {
            b->Release();
            b.reset();
        }
}

}  // namespace

int VertexBufferManager::Add(int count, int layout, int autoCreate, int stateTag, VertexBufferFill fill) {
    return Place(buffers_, std::make_unique<VertexBuffer>(count, layout, autoCreate, stateTag, fill));
}

int VertexBufferManager::AddTemporary(int count, int layout, int autoCreate, int stateTag,
                                      VertexBufferFill fill) {
    auto buffer = std::make_unique<VertexBuffer>(count, layout, autoCreate, stateTag, fill);
    buffer->SetTemporary(1);
    return Place(buffers_, std::move(buffer));
}

VertexBuffer* VertexBufferManager::Get(int slot) const {
    return At(buffers_, slot);
}

IDirect3DVertexBuffer8* VertexBufferManager::GetD3DBuffer(int slot) const {
    VertexBuffer* b = Get(slot);
    return b ? b->GetD3DBuffer() : nullptr;
}

DWORD VertexBufferManager::GetFvf(int slot) const {
    VertexBuffer* b = Get(slot);
    return b ? b->GetFvf() : 0;
}

HRESULT VertexBufferManager::Refresh() {
    RefreshList(buffers_);
    return S_OK;
}

HRESULT VertexBufferManager::ReleaseAll() {
    for (auto& b : buffers_)
        if (b) b->Release();
    return S_OK;
}

HRESULT VertexBufferManager::RecreateAll() {
    for (auto& b : buffers_)
        if (b) b->Recreate();
    return S_OK;
}

HRESULT VertexBufferManager::ReleaseTemporary() {
    ReleaseTemporaryList(buffers_);
    return S_OK;
}

HRESULT VertexBufferManager::DeleteAll() {
    ReleaseAll();
    buffers_.clear();
    return S_OK;
}

int IndexBufferManager::Add(int count, int use32Bit, int autoCreate, int stateTag, IndexBufferFill fill) {
    return Place(buffers_, std::make_unique<IndexBuffer>(count, use32Bit, autoCreate, stateTag, fill));
}

int IndexBufferManager::AddTemporary(int count, int use32Bit, int autoCreate, int stateTag,
                                     IndexBufferFill fill) {
    auto buffer = std::make_unique<IndexBuffer>(count, use32Bit, autoCreate, stateTag, fill);
    buffer->SetTemporary(1);
    return Place(buffers_, std::move(buffer));
}

IndexBuffer* IndexBufferManager::Get(int slot) const {
    return At(buffers_, slot);
}

IDirect3DIndexBuffer8* IndexBufferManager::GetD3DBuffer(int slot) const {
    IndexBuffer* b = Get(slot);
    return b ? b->GetD3DBuffer() : nullptr;
}

HRESULT IndexBufferManager::Refresh() {
    RefreshList(buffers_);
    return S_OK;
}

HRESULT IndexBufferManager::ReleaseAll() {
    for (auto& b : buffers_)
        if (b) b->Release();
    return S_OK;
}

HRESULT IndexBufferManager::RecreateAll() {
    for (auto& b : buffers_)
        if (b) b->Recreate();
    return S_OK;
}

HRESULT IndexBufferManager::ReleaseTemporary() {
    ReleaseTemporaryList(buffers_);
    return S_OK;
}

HRESULT IndexBufferManager::DeleteAll() {
    ReleaseAll();
    buffers_.clear();
    return S_OK;
}
