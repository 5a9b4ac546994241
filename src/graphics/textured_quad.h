// The draw record of one sprite quad: four pre-transformed vertices, the texture, the state block and the
// vertex buffer it is drawn from.
//
// Every sprite drawn makes one quad a frame, and the quad queue deletes it a frame later, so quads come from
// a pool of their own: a deleted quad's block goes onto a free list and the next `new TexturedQuad` takes it
// back, and the system allocator is asked only when the free list is empty (for a chunk of blocks at once).
// At the end of each frame the queue makes sure the free list holds one more frame like it and an eighth,
// and when it has to grow it grows for two such frames, so once a street's first frame is drawn its quads
// no longer reach the system allocator while the frames stay within two fifths of it.
// Quads are made and deleted on the drawing thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

class IDirect3DTexture8;
class IDirect3DVertexBuffer8;

// One vertex of the pre-transformed, coloured, textured layout (x, y, z, rhw, colour, u, v): 28 bytes.
struct QuadVertex {
    float x = 0, y = 0, z = 0, rhw = 0;
    uint32_t colour = 0;  // 0xAARRGGBB
    float u = 0, v = 0;
};
static_assert(sizeof(QuadVertex) == 28);

constexpr DWORD kQuadVertexFormat = 0x144;  // position with rhw, diffuse colour, one texture coordinate pair
constexpr UINT kQuadTriangleStrip = 5;

struct TexturedQuad {
    int32_t slot = -1;  // pooled buffer index in the queue's slot list; -1 while not pooled
    uint32_t vertexFormat = kQuadVertexFormat;
    int32_t stateBlock = 0;  // state block applied before drawing
    IDirect3DTexture8* texture = nullptr;
    // The buffer drawn from. Null when queued: the quad takes a pooled slot. A caller that sets it draws from
    // a buffer of its own, which neither the quad nor the queue releases.
    IDirect3DVertexBuffer8* vertexBuffer = nullptr;
    uint32_t stride = 28;
    uint32_t primitiveType = kQuadTriangleStrip;
    uint32_t startVertex = 0;
    uint32_t primitiveCount = 2;
    QuadVertex vertices[4];

    virtual ~TexturedQuad() = default;

    // From the pool; a derived record of another size goes to the system allocator.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // Makes sure the pool has at least `least` free blocks; when it must grow, it grows to `target`.
    static void ReservePoolBlocks(std::size_t least, std::size_t target);
    // How many chunks of blocks the pool has taken from the system allocator since the program started, how
    // many quad blocks they hold together (neither ever goes down), and how many of those are free.
    static int64_t PoolChunksTaken();
    static int64_t PoolBlocksHeld();
    static int64_t PoolBlocksFree();
};
