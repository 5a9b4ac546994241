// A vertex buffer that remembers how to build its device buffer (count, layout, fill callback), so it can be
// released before a device reset and rebuilt afterwards.
#pragma once

#include <cstdint>

#include "platform/gfx/d3d_resources.h"

class VertexBuffer;
using VertexBufferFill = void (*)(VertexBuffer* buffer);

extern int g_vertexBufferSerial;

class VertexBuffer {
public:
    VertexBuffer(int count, int layout, int autoCreate, int stateTag, VertexBufferFill fill);
    virtual ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    virtual HRESULT Create();
    virtual HRESULT Release();
    virtual HRESULT Recreate();

    IDirect3DVertexBuffer8* GetD3DBuffer();
    int IsCreated() const { return buffer_ ? 1 : 0; }
    DWORD GetFvf() const { return LayoutFvf(layout_); }
    UINT GetStride() const { return LayoutStride(layout_); }
    int GetVertexCount() const { return count_; }
    void SetVertexCount(int n);
    int GetLayout() const { return layout_; }
    void SetLayout(int layout);
    int GetPrimitiveCount() const { return primitiveCount_; }
    void SetPrimitiveCount(int n);
    int IsTemporary() const { return temporary_; }
    void SetTemporary(int flag) { temporary_ = flag; }
    int GetSerial() const { return serial_; }
    int GetSlot() const { return slot_; }
    void SetSlot(int slot) { slot_ = slot; }
    int GetStateTag() const { return stateTag_; }
    int GetAutoCreate() const { return autoCreate_; }

    // The five vertex layouts: 0x112/32, 0x142/24, 0x144/28, 0x212/40, 0x244/36; any other is 0/0.
    static DWORD LayoutFvf(int layout);
    static UINT LayoutStride(int layout);

private:
    int temporary_ = 0;
    int serial_;
    int slot_ = -1;
    IDirect3DVertexBuffer8* buffer_ = nullptr;
    int count_;
    int layout_;
    VertexBufferFill fill_;
    int primitiveCount_ = 0;
    int stateTag_;
    int autoCreate_;
};
