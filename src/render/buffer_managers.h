// The two slot tables of vertex and index buffers owned by the application object. A null entry is a free
// slot; the managers own the buffers.
#pragma once

#include <memory>
#include <vector>

#include "render/index_buffer.h"
#include "render/vertex_buffer.h"

// What both tables do alike: place a buffer in the lowest free slot, find it, and release, rebuild or drop
// their buffers together.
template <class Buffer>
class BufferSlots {
public:
    BufferSlots() { buffers_.reserve(1000); }
    virtual ~BufferSlots() { DeleteAll(); }
    BufferSlots(const BufferSlots&) = delete;
    BufferSlots& operator=(const BufferSlots&) = delete;

    Buffer* Get(int slot) const;
    // Releases buffers tagged with another application state; creates missing auto-create buffers.
    HRESULT Refresh();
    HRESULT ReleaseAll();
    HRESULT RecreateAll();
    HRESULT ReleaseTemporary();
    HRESULT DeleteAll();
    size_t Size() const { return buffers_.size(); }

protected:
    // Puts a buffer in the lowest free slot, or appends it; returns the slot.
    int Place(std::unique_ptr<Buffer> buffer, bool temporary);

private:
    std::vector<std::unique_ptr<Buffer>> buffers_;
};

class VertexBufferManager : public BufferSlots<VertexBuffer> {
public:
    int Add(int count, int layout, int autoCreate, int stateTag, VertexBufferFill fill);
    int AddTemporary(int count, int layout, int autoCreate, int stateTag, VertexBufferFill fill);
    IDirect3DVertexBuffer8* GetD3DBuffer(int slot) const;
    DWORD GetFvf(int slot) const;
};

class IndexBufferManager : public BufferSlots<IndexBuffer> {
public:
    int Add(int count, int use32Bit, int autoCreate, int stateTag, IndexBufferFill fill);
    int AddTemporary(int count, int use32Bit, int autoCreate, int stateTag, IndexBufferFill fill);
    IDirect3DIndexBuffer8* GetD3DBuffer(int slot) const;
};

extern template class BufferSlots<VertexBuffer>;
extern template class BufferSlots<IndexBuffer>;
