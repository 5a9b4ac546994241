#include "platform/gfx/d3d_resources.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Blocks from this size on are mappings of their own.
constexpr size_t kMappedBlockBytes = 64 * 1024;
// Blocks from this size on are laid on whole huge pages: the first write of each 4 KB page of fresh memory
// costs a trip into the system (dear on a virtual machine), of each huge page one. What the block leaves of
// its last huge page goes back once the block is first filled.
constexpr size_t kHugeBlockBytes = 1024 * 1024;
constexpr size_t kHugePageBytes = 2 * 1024 * 1024;

size_t RoundUp(size_t bytes, size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

// The length of a mapped block's mapping.
size_t MappingBytes(size_t bytes) {
    return bytes >= kHugeBlockBytes ? RoundUp(bytes, kHugePageBytes) : bytes;
}

// A mapping of `length` (whole huge pages) that starts on a huge page, asked to be backed by huge pages.
void* MapOnHugePages(size_t length) {
    void* raw = mmap(nullptr, length + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return MAP_FAILED;
    auto* start = static_cast<uint8_t*>(raw);
    auto* aligned = reinterpret_cast<uint8_t*>(RoundUp(reinterpret_cast<uintptr_t>(start), kHugePageBytes));
    if (aligned > start) munmap(start, static_cast<size_t>(aligned - start));
    const size_t after = static_cast<size_t>(start + length + kHugePageBytes - (aligned + length));
    if (after) munmap(aligned + length, after);
#ifdef MADV_HUGEPAGE
    madvise(aligned, length, MADV_HUGEPAGE);  // a hint: without it the block is the same, only slower to fill
#endif
    return aligned;
}

size_t PageBytes() {
    static const size_t page = [] {
        const long size = sysconf(_SC_PAGESIZE);
        return size > 0 ? static_cast<size_t>(size) : size_t{4096};
    }();
    return page;
}

bool IsZero(const uint8_t* p, size_t n) {
    // Words at a time; the first non-zero word ends the look.
    const size_t words = n / sizeof(uint64_t);
    for (size_t i = 0; i < words; ++i) {
        uint64_t w;
        std::memcpy(&w, p + i * sizeof(uint64_t), sizeof w);
        if (w != 0) return false;
    }
    for (size_t i = words * sizeof(uint64_t); i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

// Blocks from a page up to the mapped size are cut from chunks laid on huge pages, each block whole pages,
// so that filling them costs no trip into the system a page either. A freed block waits for the next block
// of its page count and is zeroed again when it is handed out. Textures are made and freed on the main
// thread only.
class PagePool {
public:
    void* Take(size_t bytes) {
        const size_t page = PageBytes(), pages = RoundUp(bytes, page) / page, size = pages * page;
        if (void* p = free_[pages]) {
            Unpoison(p, size);
            std::memcpy(&free_[pages], p, sizeof(void*));
            std::memset(p, 0, size);
            return p;
        }
        if (left_ < size) {
            void* chunk = MapOnHugePages(kHugePageBytes);
            if (chunk == MAP_FAILED) throw std::bad_alloc();
            next_ = static_cast<uint8_t*>(chunk);
            left_ = kHugePageBytes;
        }
        void* p = next_;
        next_ += size;
        left_ -= size;
        return p;
    }

    void Give(void* p, size_t bytes) {
        const size_t page = PageBytes(), pages = RoundUp(bytes, page) / page;
        std::memcpy(p, &free_[pages], sizeof(void*));
        free_[pages] = p;
        Poison(p, pages * page);
    }

private:
    static constexpr size_t kFreeLists = 16;  // 1 to 15 pages: below the mapped size at 4 KB pages

    // A freed block is out of bounds for the address checker until it is handed out again.
    static void Poison([[maybe_unused]] void* p, [[maybe_unused]] size_t size) {
#if defined(__SANITIZE_ADDRESS__)
        __asan_poison_memory_region(static_cast<uint8_t*>(p) + sizeof(void*), size - sizeof(void*));
#endif
    }
    static void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] size_t size) {
#if defined(__SANITIZE_ADDRESS__)
        __asan_unpoison_memory_region(p, size);
#endif
    }

    void* free_[kFreeLists] = {};
    uint8_t* next_ = nullptr;
    size_t left_ = 0;
};

PagePool& Pool() {
    static PagePool* pool = new PagePool;  // outlives every texture, however late it goes
    return *pool;
}

// Blocks the pool serves: whole pages below the mapped size.
bool Pooled(size_t bytes) {
    return bytes >= PageBytes() && bytes < kMappedBlockBytes && RoundUp(bytes, PageBytes()) < kMappedBlockBytes;
}

// Zero pages waiting to go back. Each hand-back makes every processor the program runs on drop its cached
// page translations, and on a virtual machine that costs far more than the hand-back itself, so the pages
// of many levels go back together, in one call, before anything can write to them again.
std::vector<iovec>& PendingZeroPages() {
    static auto* pending = new std::vector<iovec>;  // outlives every texture, however late it goes
    return *pending;
}

// Hands the ranges back in one call where the system takes a list for the program itself (each range
// still only once), one call a range otherwise.
void HandBack(std::vector<iovec>& ranges) {
    size_t done = 0;
#if defined(SYS_pidfd_open) && defined(SYS_process_madvise)
    // A descriptor of this process each time: one kept across a fork would name the parent.
    const long self = syscall(SYS_pidfd_open, getpid(), 0);
    if (self >= 0) {
        constexpr size_t kMostAtOnce = 1024;  // the kernel's limit on a list
        while (done < ranges.size()) {
            const size_t count = std::min(kMostAtOnce, ranges.size() - done);
            size_t want = 0;
            for (size_t i = 0; i < count; ++i) want += ranges[done + i].iov_len;
            const long advised =
                syscall(SYS_process_madvise, static_cast<int>(self), ranges.data() + done, count, MADV_DONTNEED, 0);
            if (advised < 0) break;
            // A short answer covers whole ranges from the front; the rest go one at a time below.
            size_t covered = static_cast<size_t>(advised);
            if (covered == want) {
                done += count;
                continue;
            }
            while (covered >= ranges[done].iov_len) covered -= ranges[done++].iov_len;
            break;
        }
        close(static_cast<int>(self));
    }
#endif
    for (size_t i = done; i < ranges.size(); ++i) madvise(ranges[i].iov_base, ranges[i].iov_len, MADV_DONTNEED);
    ranges.clear();
}

void QueueZeroPages(uint8_t* start, size_t bytes) {
    std::vector<iovec>& pending = PendingZeroPages();
    pending.push_back({start, bytes});
    if (pending.size() >= 4096) HandBack(pending);
}

// Forgets waiting ranges inside a block that goes back whole.
void ForgetZeroPagesIn(const void* block, size_t bytes) {
    std::vector<iovec>& pending = PendingZeroPages();
    const auto* begin = static_cast<const uint8_t*>(block);
    std::erase_if(pending, [&](const iovec& r) {
        const auto* at = static_cast<const uint8_t*>(r.iov_base);
        return at >= begin && at < begin + bytes;
    });
}

}  // namespace

void ReturnQueuedZeroPages() {
    std::vector<iovec>& pending = PendingZeroPages();
    if (!pending.empty()) HandBack(pending);
}

void* AllocateZeroedBytes(size_t bytes) {
    if (bytes >= kMappedBlockBytes) {
        const size_t length = MappingBytes(bytes);
        void* p = length != bytes
                      ? MapOnHugePages(length)
                      : mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return p;
    }
    if (Pooled(bytes)) return Pool().Take(bytes);
    void* p = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void FreeZeroedBytes(void* p, size_t bytes) {
    if (!p) return;
    if (bytes >= kMappedBlockBytes) {
        ForgetZeroPagesIn(p, MappingBytes(bytes));
        munmap(p, MappingBytes(bytes));
        return;
    }
    if (Pooled(bytes)) return Pool().Give(p, bytes);
    std::free(p);
}

void PopulateForFill(uint8_t* block, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    if (!block || bytes < kMappedBlockBytes) return;
    // One call maps every page of the block; without it the fill stops at each fresh page for a fault, and
    // on a virtual machine each of those trips costs several times the clearing of the page. A kernel that
    // does not know the request leaves the pages to the faults, as before.
    madvise(block, RoundUp(bytes, PageBytes()), MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)bytes;
#endif
}

void ReleaseZeroPages(uint8_t* block, size_t bytes) {
    if (!block || bytes < kMappedBlockBytes) return;
    const size_t length = MappingBytes(bytes);
    if (length != bytes) {
        // On huge pages only the unused end of the last one goes back: handing back the zero pages inside
        // would break the huge pages up again, at a cost to every processor the program runs on.
        const size_t used = RoundUp(bytes, PageBytes());
        if (length > used) QueueZeroPages(block + used, length - used);
        return;
    }
    // A mapping starts on a page, so every page but a part-used last one lies inside the block.
    const size_t page = PageBytes();
    const size_t whole = bytes / page * page;
    size_t runStart = 0, runBytes = 0;
    for (size_t at = 0; at < whole; at += page) {
        if (IsZero(block + at, page)) {
            if (runBytes == 0) runStart = at;
            runBytes += page;
            continue;
        }
        if (runBytes) QueueZeroPages(block + runStart, runBytes);
        runBytes = 0;
    }
    if (runBytes) QueueZeroPages(block + runStart, runBytes);
}

IDirect3DTexture8::IDirect3DTexture8(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                     D3DPOOL pool)
    : format_(format), usage_(usage), pool_(pool) {
    UINT w = width, h = height;
    UINT maxLevels = 1;
    for (UINT a = w, b = h; a > 1 || b > 1; a = a > 1 ? a / 2 : 1, b = b > 1 ? b / 2 : 1) ++maxLevels;
    if (levels == 0 || levels > maxLevels) levels = maxLevels;
    int bytes = GfxFormatBytes(format);
    for (UINT i = 0; i < levels; ++i) {
        GfxTextureLevel level;
        level.width = w;
        level.height = h;
        level.pitch = static_cast<int32_t>(w) * bytes;
        level.bits.resize(static_cast<size_t>(level.pitch) * h);  // zero bytes from the allocator
        levels_.push_back(std::move(level));
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    locked_.assign(levels_.size(), false);
    filled_.assign(levels_.size(), false);
}

HRESULT IDirect3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const {
    if (!desc || level >= levels_.size()) return D3DERR_INVALIDCALL;
    const GfxTextureLevel& l = levels_[level];
    desc->Format = format_;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = usage_;
    desc->Pool = pool_;
    desc->Size = static_cast<UINT>(l.bits.size());
    desc->MultiSampleType = 0;
    desc->Width = l.width;
    desc->Height = l.height;
    return S_OK;
}

void IDirect3DTexture8::ReturnQueued() {
    ReturnQueuedZeroPages();
    queuedZeroPages_ = false;
}

uint64_t IDirect3DTexture8::NextSerial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

HRESULT IDirect3DTexture8::LockArea(UINT level, D3DLOCKED_RECT* out, const LockBox* part, DWORD) {
    LONG left = part ? part->left : 0, top = part ? part->top : 0;
    const LONG right = part ? part->right : 0, bottom = part ? part->bottom : 0;
    if (!out || level >= levels_.size() || locked_[level]) return D3DERR_INVALIDCALL;
    GfxTextureLevel& l = levels_[level];
    if (part) {
        if (left < 0 || top < 0 || left >= right || top >= bottom || static_cast<UINT>(right) > l.width ||
            static_cast<UINT>(bottom) > l.height)
            return D3DERR_INVALIDCALL;
    } else {
        left = top = 0;
    }
    // Pages of this texture waiting to go back would take the coming writes with them: they go first.
    if (queuedZeroPages_) ReturnQueued();
    // The first whole lock of a level is the fill after it is made: every page of it is about to be written.
    if (!part && !filled_[level]) PopulateForFill(l.bits.data(), l.bits.size());
    serial_ = NextSerial();
    out->Pitch = l.pitch;
    out->pBits = l.bits.data() + static_cast<size_t>(top) * l.pitch +
                 static_cast<size_t>(left) * GfxFormatBytes(format_);
    locked_[level] = true;
    return S_OK;
}

HRESULT IDirect3DTexture8::UnlockRect(UINT level) {
    if (level >= levels_.size() || !locked_[level]) return D3DERR_INVALIDCALL;
    locked_[level] = false;
    serial_ = NextSerial();
    // A level is filled once after it is made (a picture's transparent surround is often whole pages of
    // zero texels); later locks change a few texels and are not looked over again.
    if (!filled_[level]) {
        filled_[level] = true;
        GfxTextureLevel& l = levels_[level];
        ReleaseZeroPages(l.bits.data(), l.bits.size());
        queuedZeroPages_ = true;
    }
    return S_OK;
}

HRESULT GfxBuffer::Lock(UINT offset, UINT size, BYTE** data, DWORD) {
    if (!data || locked_) return D3DERR_INVALIDCALL;
    if (offset > bytes_.size() || (size != 0 && size > bytes_.size() - offset)) return D3DERR_INVALIDCALL;
    *data = bytes_.data() + offset;
    locked_ = true;
    return S_OK;
}

HRESULT GfxBuffer::Unlock() {
    if (!locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    return S_OK;
}
