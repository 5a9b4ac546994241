// The two slot tables of vertex and index buffers owned by the application object. A null entry is a free
// slot; the managers own the buffers.
#pragma once

#include <memory>
#include <vector>

#include "render/index_buffer.h"
#include "render/vertex_buffer.h"

class VertexBufferManager {
public:
    VertexBufferManager() { buffers_.reserve(1000); }
    virtual ~VertexBufferManager() { DeleteAll(); }

    int Add(int count, int layout, int autoCreate, int stateTag, VertexBufferFill fill);
    int AddTemporary(int count, int layout, int autoCreate, int stateTag, VertexBufferFill fill);
    VertexBuffer* Get(int slot) const;
    IDirect3DVertexBuffer8* GetD3DBuffer(int slot) const;
    DWORD GetFvf(int slot) const;
    HRESULT Refresh();
    HRESULT ReleaseAll();
    HRESULT RecreateAll();
    HRESULT ReleaseTemporary();
    HRESULT DeleteAll();
    size_t Size() const { return buffers_.size(); }

private:
    std::vector<std::unique_ptr<VertexBuffer>> buffers_;
};

class IndexBufferManager {
public:
    IndexBufferManager() { buffers_.reserve(1000); }
    virtual ~IndexBufferManager() { DeleteAll(); }

    int Add(int count, int use32Bit, int autoCreate, int stateTag, IndexBufferFill fill);
    int AddTemporary(int count, int use32Bit, int autoCreate, int stateTag, IndexBufferFill fill);
    IndexBuffer* Get(int slot) const;
    IDirect3DIndexBuffer8* GetD3DBuffer(int slot) const;
    HRESULT Refresh();
    HRESULT ReleaseAll();
    HRESULT RecreateAll();
    HRESULT ReleaseTemporary();
    HRESULT DeleteAll();
    size_t Size() const { return buffers_.size(); }

private:
    std::vector<std::unique_ptr<IndexBuffer>> buffers_;
};
