/*
 * Collects a frame's quads in current_ and gives each quad without its own vertex buffer the next
 * slot from slots_, counted by nextSlot_, writing its vertices there. Flush draws current_, and
 * EndFrame must follow it: it frees the quads kept from the frame before, keeps this frame's, and
 * resets nextSlot_ so the same slots are written again. Slot ids come from the renderer; -1 stands
 * for a slot made without one.
 */
#include "graphics/quad_queue.h"

#include "graphics/texture.h"

QuadQueue::QuadQueue() {
    // Room for 10000 quads and slots up front, so frames below that count add entries without
    // reallocating.
    current_.reserve(10000);
    previous_.reserve(10000);
    slots_.reserve(10000);
}

QuadQueue::~QuadQueue() {
    DeleteAll();
}

void QuadQueue::AddSlot() {
    slots_.push_back(renderer_ ? renderer_->AddSlotBuffer() : -1);
}

int32_t QuadQueue::QueueQuad(TexturedQuad* quad) {
    if (!quad) return 0;
    current_.push_back(quad);
    // A quad that already has a vertex buffer is drawn from it and takes no slot.
    if (quad->vertexBuffer) return 0;
    // The list always holds one slot beyond the last one taken; a queue that was never given slots makes
    // its first one here.
    if (nextSlot_ >= static_cast<int32_t>(slots_.size())) AddSlot();
    quad->slot = nextSlot_;
    if (renderer_) {
        IDirect3DVertexBuffer8* buffer = renderer_->PrepareSlotBuffer(slots_[static_cast<size_t>(nextSlot_)]);
        if (buffer) {
            quad->vertexBuffer = buffer;
            // A failed write clears the buffer, but the slot is still used up because nextSlot_
            // advances below.
            if (FAILED(renderer_->WriteSlotBuffer(buffer, quad->vertices, sizeof quad->vertices))) {
                quad->vertexBuffer = nullptr;
            }
        }
    }
    ++nextSlot_;
    if (nextSlot_ >= static_cast<int32_t>(slots_.size())) AddSlot();
    return 0;
}

HRESULT QuadQueue::QueueTextureRect(int32_t stateBlock, float x, float y, float w, float h, Texture* texture,
                                    const int32_t* sourceRect, uint32_t colour, float alpha) {
    if (!renderer_ || !renderer_->HasDevice() || !sourceRect || !texture) return E_FAIL;
    if (!texture->IsLoaded()) texture->Load();
    IDirect3DTexture8* d3dTexture = texture->GetD3DTexture();
    if (!d3dTexture) return E_FAIL;
    auto* quad = new TexturedQuad;
    quad->texture = d3dTexture;
    quad->stateBlock = stateBlock;
    float uLeft = texture->PixelToU(sourceRect[0]);
    float vTop = texture->PixelToV(sourceRect[1]);
    float uRight = texture->PixelToU(sourceRect[2]);
    float vBottom = texture->PixelToV(sourceRect[3]);
    // The alpha byte is alpha x 255 truncated, of which the low 8 bits are kept; out-of-range or NaN
    // opacities are held to the int range first.
    float scaled = alpha * 255.0f;
    int64_t alphaInt = 0;
    if (scaled == scaled)
        alphaInt =
            scaled > 2.0e9f ? 2000000000 : (scaled < -2.0e9f ? -2000000000 : static_cast<int64_t>(scaled));
    // Example: colour 0x00336699 with alpha 0.5 gives 127 (0x7F) and the vertex colour 0x7F996633,
    // with red and blue swapped into ARGB order.
    uint32_t alphaByte = static_cast<uint32_t>(alphaInt) & 0xFFu;
    uint32_t red = colour & 0xFFu, green = (colour >> 8) & 0xFFu, blue = (colour >> 16) & 0xFFu;
    uint32_t vertexColour = (alphaByte << 24) | (red << 16) | (green << 8) | blue;
    // Corners run top-left, bottom-left, top-right, bottom-right, each with the matching texel
    // corner.
    const float xs[4] = {x, x, x + w, x + w};
    const float ys[4] = {y, y + h, y, y + h};
    const float us[4] = {uLeft, uLeft, uRight, uRight};
    const float vs[4] = {vTop, vBottom, vTop, vBottom};
    for (int i = 0; i < 4; ++i) {
        QuadVertex& v = quad->vertices[i];
        v.x = xs[i];
        v.y = ys[i];
        v.z = 10.0f;
        v.rhw = 1.0f;
        v.colour = vertexColour;
        v.u = us[i];
        v.v = vs[i];
    }
    QueueQuad(quad);
    return 0;
}

HRESULT QuadQueue::PrecreateQuadSlots(int32_t n) {
    while (static_cast<int32_t>(slots_.size()) < n) AddSlot();
    return 0;
}

HRESULT QuadQueue::ReleaseQuadSlots() {
    if (!renderer_) return 0;
    // Ids are kept, so the next QueueQuad that takes a slot has PrepareSlotBuffer create its
    // buffer again.
    for (int32_t id : slots_) renderer_->ReleaseSlotBuffer(id);
    return 0;
}

HRESULT QuadQueue::Flush() {
    if (!renderer_) return E_FAIL;
    HRESULT hr = renderer_->BeginScene();
    if (FAILED(hr)) return hr;
    renderer_->ApplyStateBlock(0);
    renderer_->SetVertexFormat(kQuadVertexFormat);
    // Block 0 and the quad format are set before the loop and tracked so that repeated state is
    // not sent again. A change of block re-sends texture and format whatever they were. Example:
    // three block-0 quads with textures A, A, B give two SetTexture calls.
    int32_t currentBlock = 0;
    IDirect3DTexture8* currentTexture = nullptr;
    DWORD currentFormat = kQuadVertexFormat;
    for (TexturedQuad* quad : current_) {
        if (quad->stateBlock != currentBlock) {
            renderer_->ApplyStateBlock(quad->stateBlock);
            currentBlock = quad->stateBlock;
            renderer_->SetTexture(quad->texture);
            currentTexture = quad->texture;
            renderer_->SetVertexFormat(quad->vertexFormat);
            currentFormat = quad->vertexFormat;
        } else {
            if (quad->texture != currentTexture) {
                renderer_->SetTexture(quad->texture);
                currentTexture = quad->texture;
            }
            if (quad->vertexFormat != currentFormat) {
                renderer_->SetVertexFormat(quad->vertexFormat);
                currentFormat = quad->vertexFormat;
            }
        }
        renderer_->SetStreamSource(quad->vertexBuffer, quad->stride);
        renderer_->DrawPrimitive(quad->primitiveType, quad->startVertex, quad->primitiveCount);
    }
    hr = renderer_->EndScene();
    return FAILED(hr) ? hr : 0;
}

void QuadQueue::EndFrame() {
    // The old quads are freed before this frame's are moved in; in the other order the new ones
    // would be freed at once. With 800 quads, the pool call below asks for 900 free blocks and
    // room for 1600.
    for (TexturedQuad* quad : previous_) delete quad;
    previous_.clear();
    previous_.insert(previous_.end(), current_.begin(), current_.end());
    // The next frame's quads are made while these are still held: free blocks for a frame like this one and
    // a little, and room for much busier ones when the pool has to grow anyway.
    TexturedQuad::ReservePoolBlocks(current_.size() + current_.size() / 8, 2 * current_.size());
    // previous_ now owns these quads, so current_ is emptied without deleting, and the next frame
    // writes the slots from the first again.
    current_.clear();
    nextSlot_ = 0;
}

HRESULT QuadQueue::DrawFrame() {
    HRESULT hr = Flush();
    if (FAILED(hr)) return hr;
    // A failed Flush skips this step, so current_ keeps its quads and the next frame's quads are
    // drawn after them.
    EndFrame();
    return 0;
}

void QuadQueue::DeleteAll() {
    for (TexturedQuad* quad : previous_) delete quad;
    for (TexturedQuad* quad : current_) delete quad;
    previous_.clear();
    current_.clear();
}
