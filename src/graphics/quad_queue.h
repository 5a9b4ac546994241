// The queue through which all 2D drawing goes. Callers hand it heap-allocated quads; it copies the vertices
// of quads without a buffer of their own into pooled 4-vertex buffers ("slots"), draws the whole queue once a
// frame in queueing order (skipping redundant state-block and texture changes), and deletes each quad at the
// end of the frame after the one in which it was drawn. Quads come from their own pool (textured_quad.h),
// which the end of each frame tops up for the next.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/textured_quad.h"

class Texture;

// The device and the vertex-buffer manager as the queue uses them.
class QuadRenderer {
public:
    virtual ~QuadRenderer() = default;

    virtual bool HasDevice() = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual void ApplyStateBlock(int32_t id) = 0;
    virtual void SetVertexFormat(DWORD format) = 0;
    virtual void SetTexture(IDirect3DTexture8* texture) = 0;
    virtual void SetStreamSource(IDirect3DVertexBuffer8* buffer, UINT stride) = 0;
    virtual void DrawPrimitive(UINT type, UINT startVertex, UINT primitiveCount) = 0;

    // A new 4-vertex buffer in the quad layout, registered with the vertex-buffer manager and not created
    // yet; returns its id.
    virtual int32_t AddSlotBuffer() = 0;
    // The slot's device buffer, created on demand after making sure it holds 2 primitives, at least 4
    // vertices and the quad layout; null when the slot or its buffer is missing.
    virtual IDirect3DVertexBuffer8* PrepareSlotBuffer(int32_t id) = 0;
    // Locks the buffer whole, copies the bytes in and unlocks it.
    virtual HRESULT WriteSlotBuffer(IDirect3DVertexBuffer8* buffer, const void* bytes, UINT size) = 0;
    // Releases the slot's device buffer; the id stays valid and the buffer is made again on next use.
    virtual void ReleaseSlotBuffer(int32_t id) = 0;
};

class QuadQueue {
public:
    QuadQueue();
    ~QuadQueue();
    QuadQueue(const QuadQueue&) = delete;
    QuadQueue& operator=(const QuadQueue&) = delete;

    void SetRenderer(QuadRenderer* renderer) { renderer_ = renderer; }
    QuadRenderer* GetRenderer() const { return renderer_; }

    // Takes ownership of the quad (allocated with new); a null quad is ignored. Always 0.
    int32_t QueueQuad(TexturedQuad* quad);
    // Queues the quad that shows a rectangle (left, top, right, bottom in texels) of a texture. colour is
    // 0x00BBGGRR, alpha 0..1. E_FAIL without a device, texture, source rectangle or device texture.
    HRESULT QueueTextureRect(int32_t stateBlock, float x, float y, float w, float h, Texture* texture,
                             const int32_t* sourceRect, uint32_t colour, float alpha);
    // Adds slots until the list holds n. Always 0.
    HRESULT PrecreateQuadSlots(int32_t n);
    // Releases the device buffer of every slot (ids stay). Always 0.
    HRESULT ReleaseQuadSlots();

    // Draws the current list between BeginScene and EndScene; a failed BeginScene or EndScene is returned at
    // once.
    HRESULT Flush();
    // Deletes the previous frame's quads, makes this frame's the previous ones, starts the slot pool again
    // and tops the quad pool up for a frame like this one.
    void EndFrame();
    // Flush, then the end-of-frame step when the flush succeeded.
    HRESULT DrawFrame();
    // Deletes every quad of both lists (display-mode change, shut-down).
    void DeleteAll();

    const std::vector<TexturedQuad*>& Current() const { return current_; }
    const std::vector<TexturedQuad*>& Previous() const { return previous_; }
    const std::vector<int32_t>& Slots() const { return slots_; }
    int32_t NextSlot() const { return nextSlot_; }

private:
    void AddSlot();

    QuadRenderer* renderer_ = nullptr;
    std::vector<TexturedQuad*> current_;
    std::vector<TexturedQuad*> previous_;
    std::vector<int32_t> slots_;
    int32_t nextSlot_ = 0;
};
