// Device resources of the software device: textures with their levels, vertex buffers and index buffers.
// Each is reference counted the way the game expects: Release drops one reference and frees at zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "platform/gfx/d3d_types.h"

class GfxResource {
public:
    GfxResource() = default;
    GfxResource(const GfxResource&) = delete;
    GfxResource& operator=(const GfxResource&) = delete;
    virtual ~GfxResource() = default;

    uint32_t AddRef() { return ++refs_; }
    uint32_t Release() {
        uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    uint32_t RefCount() const { return refs_; }

private:
    uint32_t refs_ = 1;
};

// Memory that is already zero. A large block comes straight from the system as its own mapping: its pages
// take no memory until written, and pages that hold only zero bytes can be handed back (ReleaseZeroPages)
// while reading as zero as before. A block of whole pages below that size is cut from a pool laid on huge
// pages (a freed one is zeroed when it is handed out again); a smaller one comes from calloc. No pass
// writes zeros over fresh memory, and the element construction that resizing does is left out.
void* AllocateZeroedBytes(size_t bytes);
void FreeZeroedBytes(void* p, size_t bytes);
// Maps every page of a large zeroed block at once, ahead of a pass that writes the whole block; does nothing
// for a small block (or where the system cannot). Pages the pass leaves zero go back with ReleaseZeroPages.
void PopulateForFill(uint8_t* block, size_t bytes);
// Hands the whole pages of a large zeroed block that hold only zero bytes back to the system; they read as
// zero afterwards and take memory again only when written. Does nothing for a small block. The pages wait
// in a queue, with those of other blocks, until ReturnQueuedZeroPages (a block freed meanwhile leaves the
// queue): nothing may write to them before that.
void ReleaseZeroPages(uint8_t* block, size_t bytes);
// Hands back every page queued by ReleaseZeroPages, all in one call where the system allows. Textures call
// it before a lock of theirs, the device at each present.
void ReturnQueuedZeroPages();

template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    explicit ZeroedAllocator(const ZeroedAllocator<U>&) {}

    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(AllocateZeroedBytes(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) { FreeZeroedBytes(p, n * sizeof(T)); }
    // Default construction leaves the zero bytes; any other construction is the usual one.
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const {
        return true;
    }
};

// One mip level of a texture: tightly packed rows of texels, zero-filled when made.
struct GfxTextureLevel {
    UINT width = 0;
    UINT height = 0;
    int32_t pitch = 0;
    std::vector<uint8_t, ZeroedAllocator<uint8_t>> bits;
};

class IDirect3DTexture8 : public GfxResource {
public:
    // Makes a texture of `levels` levels (0 means the whole chain down to 1 x 1).
    IDirect3DTexture8(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);

    UINT GetLevelCount() const { return static_cast<UINT>(levels_.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const;

    // Locks a level whole (no rectangle) or a sub-rectangle given by any record with left, top, right,
    // bottom.
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* out, std::nullptr_t, DWORD flags) {
        return LockArea(level, out, nullptr, flags);
    }
    template <class Rect>
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* out, const Rect* rect, DWORD flags) {
        if (!rect) return LockArea(level, out, nullptr, flags);
        const LockBox box{rect->left, rect->top, rect->right, rect->bottom};
        return LockArea(level, out, &box, flags);
    }
    HRESULT UnlockRect(UINT level);

    D3DFORMAT Format() const { return format_; }
    const GfxTextureLevel& Level(UINT i) const { return levels_[i]; }
    // Writable access: the texels may change, so the texture takes a new serial (and its queued zero pages
    // go back first).
    GfxTextureLevel& Level(UINT i) {
        if (queuedZeroPages_) ReturnQueued();
        serial_ = NextSerial();
        return levels_[i];
    }

    // A number that names this texture's texels as they are now: no other texture has it, and the texture
    // takes a new one whenever its texels may change (a lock, an unlock, writable access to a level). What
    // is worked out from the texels can be kept under it.
    uint64_t Serial() const { return serial_; }

private:
    struct LockBox {
        LONG left, top, right, bottom;
    };
    // Locks the part of a level inside the box, or the whole level without one.
    HRESULT LockArea(UINT level, D3DLOCKED_RECT* out, const LockBox* part, DWORD flags);

    D3DFORMAT format_;
    DWORD usage_;
    D3DPOOL pool_;
    std::vector<GfxTextureLevel> levels_;
    std::vector<bool> locked_;
    std::vector<bool> filled_;  // unlocked once since it was made
    bool queuedZeroPages_ = false;  // pages of a level may be waiting in the zero-page queue
    uint64_t serial_ = NextSerial();

    void ReturnQueued();

    static uint64_t NextSerial();
};

// A linear block of bytes shared by vertex and index buffers.
class GfxBuffer : public GfxResource {
public:
    GfxBuffer(UINT length, DWORD usage, D3DPOOL pool) : bytes_(length, 0), usage_(usage), pool_(pool) {}

    // Locks `size` bytes from `offset` (size 0: to the end); E_FAIL/invalid call when out of range or locked.
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock();

    UINT Length() const { return static_cast<UINT>(bytes_.size()); }
    const uint8_t* Data() const { return bytes_.data(); }
    bool IsLocked() const { return locked_; }

protected:
    std::vector<uint8_t> bytes_;
    DWORD usage_;
    D3DPOOL pool_;
    bool locked_ = false;
};

class IDirect3DVertexBuffer8 : public GfxBuffer {
public:
    IDirect3DVertexBuffer8(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
        : GfxBuffer(length, usage, pool), fvf_(fvf) {}
    DWORD Fvf() const { return fvf_; }

private:
    DWORD fvf_;
};

class IDirect3DIndexBuffer8 : public GfxBuffer {
public:
    IDirect3DIndexBuffer8(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
        : GfxBuffer(length, usage, pool), format_(format) {}
    D3DFORMAT Format() const { return format_; }

private:
    D3DFORMAT format_;
};
