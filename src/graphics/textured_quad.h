// The draw record of one sprite quad: four pre-transformed vertices, the texture, the state block and the
// vertex buffer it is drawn from.
#pragma once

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
};
