#include "graphics/textured_quad.h"

#include <algorithm>
#include <new>
#include <vector>

// gcc says __SANITIZE_ADDRESS__, clang __has_feature(address_sanitizer).
#if defined(__SANITIZE_ADDRESS__)
#define QUAD_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUAD_POOL_ASAN 1
#endif
#endif

#if defined(QUAD_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#define QUAD_POOL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define QUAD_POOL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define QUAD_POOL_POISON(block, size) ((void)(block), (void)(size))
#define QUAD_POOL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace {

// The step in which chunks grow, in blocks. A busy street queues a few thousand quads a frame.
constexpr std::size_t kChunkBlocks = 512;

// One free block, threaded through the free list. Freed blocks are poisoned under the address sanitizer,
// so a quad used after the queue let it go still shows up there; the link is read with the block unpoisoned.
struct FreeBlock {
    FreeBlock* next;
};
static_assert(sizeof(FreeBlock) <= sizeof(TexturedQuad));

class QuadPool {
public:
    void* Take() {
        if (!free_) Grow();
        FreeBlock* block = free_;
        QUAD_POOL_UNPOISON(block, sizeof(TexturedQuad));
        free_ = block->next;
        --freeCount;
        return block;
    }

    void Give(void* memory) {
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = free_;
        free_ = block;
        ++freeCount;
        QUAD_POOL_POISON(block, sizeof(TexturedQuad));
    }

    void Reserve(std::size_t least, std::size_t target) {
        if (freeCount >= static_cast<int64_t>(least)) return;
        const int64_t wanted = static_cast<int64_t>(std::max(least, target)) - freeCount;
        Grow(static_cast<std::size_t>(wanted));
    }

    int64_t chunks = 0;
    int64_t blocks = 0;
    int64_t freeCount = 0;

private:
    // One chunk of at least `wanted` blocks, rounded up to whole steps. Chunks are never handed back: the
    // pool keeps what the busiest frames needed.
    void Grow(std::size_t wanted = 1) {
        static_assert(alignof(TexturedQuad) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        const std::size_t n = (wanted + kChunkBlocks - 1) / kChunkBlocks * kChunkBlocks;
        auto* chunk = static_cast<unsigned char*>(::operator new(n * sizeof(TexturedQuad)));
        chunkStarts_.push_back(chunk);
        ++chunks;
        blocks += static_cast<int64_t>(n);
        for (std::size_t i = n; i-- > 0;) Give(chunk + i * sizeof(TexturedQuad));
    }

    FreeBlock* free_ = nullptr;
    // Every chunk by its start: the free list runs through poisoned blocks, where the leak checker does not
    // look for pointers.
    std::vector<void*> chunkStarts_;
};

// Made on first use and never destroyed, so that quads deleted by objects that outlive the statics (a queue
// held by a static) still have their pool.
QuadPool& Pool() {
    static QuadPool* const pool = new QuadPool;
    return *pool;
}

}  // namespace

void* TexturedQuad::operator new(std::size_t size) {
    if (size != sizeof(TexturedQuad)) return ::operator new(size);
    return Pool().Take();
}

void TexturedQuad::operator delete(void* block, std::size_t size) {
    if (!block) return;
    if (size != sizeof(TexturedQuad)) {
        ::operator delete(block);
        return;
    }
    Pool().Give(block);
}

void TexturedQuad::ReservePoolBlocks(std::size_t least, std::size_t target) {
    Pool().Reserve(least, target);
}

int64_t TexturedQuad::PoolChunksTaken() {
    return Pool().chunks;
}

int64_t TexturedQuad::PoolBlocksHeld() {
    return Pool().blocks;
}

int64_t TexturedQuad::PoolBlocksFree() {
    return Pool().freeCount;
}
