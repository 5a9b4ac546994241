// An index buffer that remembers how to build its device buffer (count, width, fill callback), so it can be
// released before a device reset and rebuilt afterwards.
#pragma once

#include "platform/gfx/d3d_resources.h"

class IndexBuffer;
using IndexBufferFill = void (*)(IndexBuffer* buffer);

extern int g_indexBufferSerial;

class IndexBuffer {
public:
    IndexBuffer(int count, int use32Bit, int autoCreate, int stateTag, IndexBufferFill fill);
    virtual ~IndexBuffer();
    IndexBuffer(const IndexBuffer&) = delete;
    IndexBuffer& operator=(const IndexBuffer&) = delete;

    virtual HRESULT Create();
    virtual HRESULT Release();
    virtual HRESULT Recreate();

    IDirect3DIndexBuffer8* GetD3DBuffer();
    int IsCreated() const { return buffer_ ? 1 : 0; }
    int GetIndexCount() const { return count_; }
    void SetIndexCount(int n);
    int Is32Bit() const { return use32Bit_; }
    void Set32Bit(int flag);
    int IsTemporary() const { return temporary_; }
    void SetTemporary(int flag) { temporary_ = flag; }
    int GetSerial() const { return serial_; }
    int GetSlot() const { return slot_; }
    void SetSlot(int slot) { slot_ = slot; }
    int GetStateTag() const { return stateTag_; }
    int GetAutoCreate() const { return autoCreate_; }

private:
    int temporary_ = 0;
    int serial_;
    int slot_ = -1;
    IDirect3DIndexBuffer8* buffer_ = nullptr;
    int count_;
    int use32Bit_;
    IndexBufferFill fill_;
    int stateTag_;
    int autoCreate_;
};
