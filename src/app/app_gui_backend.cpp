/*
 * Serves the GUI controls through the render device, the texture and font managers, the software
 * cursor and the quad queue. A control creates a quad buffer, fills it with four vertices through
 * WriteQuad, then queues it with a texture index and a state block for the queue to draw later.
 * Texture queries take an index and answer false, 0 or 0.0f when no texture has that index.
 */
#include "app/app_gui_backend.h"

#include <cstring>

#include "graphics/font_manager.h"
#include "graphics/mouse_cursor.h"
#include "graphics/quad_queue.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "platform/gfx/d3d_device.h"
#include "render/render_hooks.h"

IDirect3DDevice8* AppGuiBackend::GetDevice() {
    return RenderDevice();
}

IDirect3DVertexBuffer8* AppGuiBackend::CreateQuadBuffer(IDirect3DDevice8* device) {
    IDirect3DVertexBuffer8* buffer = nullptr;
    // Every quad buffer has the GUI's fixed size and vertex format; a missing device and a failed
    // creation both give nullptr.
    if (!device || FAILED(device->CreateVertexBuffer(kGuiQuadBufferBytes, D3DUSAGE_WRITEONLY,
                                                     kGuiVertexFormat, D3DPOOL_DEFAULT, &buffer))) {
        return nullptr;
    }
    return buffer;
}

void AppGuiBackend::ReleaseQuadBuffer(IDirect3DVertexBuffer8* buffer) {
    if (buffer) buffer->Release();
}

HRESULT AppGuiBackend::WriteQuad(IDirect3DVertexBuffer8* buffer, const GuiVertex (&vertices)[4]) {
    BYTE* bytes = nullptr;
    if (!buffer || FAILED(buffer->Lock(0, 0, &bytes, 0)) || !bytes) return E_FAIL;
    // Copies only when the four vertices fit the buffer's reported length, but unlocks in either
    // case so a locked buffer is released.
    const bool fits = sizeof(vertices) <= buffer->Length();
    if (fits) std::memcpy(bytes, vertices, sizeof(vertices));
    buffer->Unlock();
    return fits ? 0 : E_FAIL;
}

uint32_t AppGuiBackend::GetMaxTextureWidth() {
    IDirect3DDevice8* device = RenderDevice();
    D3DCAPS8 caps;
    // A width of 0 reports that there is no device or that its capabilities could not be read.
    if (!device || FAILED(device->GetDeviceCaps(&caps))) return 0;
    return caps.MaxTextureWidth;
}

void AppGuiBackend::SetVertexFormat(IDirect3DDevice8* device, uint32_t fvf) {
    if (device) device->SetVertexShader(fvf);
}

int32_t AppGuiBackend::FindTexture(const char* name) {
    return textures_.FindTexture(name);
}

int32_t AppGuiBackend::AddTexture(const char* name, int32_t preload, int32_t stateTag, int32_t width,
                                  int32_t height) {
    // The loose arguments are gathered into the manager's options record with designated
    // initialisers, in the record's declared order.
    return textures_.AddTexture(name, {.preload = preload, .stateTag = stateTag, .width = width, .height = height});
}

bool AppGuiBackend::TextureExists(int32_t index) {
    return textures_.GetTexture(index) != nullptr;
}

bool AppGuiBackend::GetTextureSize(int32_t index, int32_t* width, int32_t* height) {
    const Texture* texture = textures_.GetTexture(index);
    if (!texture) return false;
    if (width) *width = texture->GetWidth();
    if (height) *height = texture->GetHeight();
    return true;
}

bool AppGuiBackend::AcquireTexture(int32_t index) {
    // Succeeds when the manager hands back a Direct3D texture for the index.
    return textures_.GetD3DTexture(index) != nullptr;
}

bool AppGuiBackend::IsTextureLoaded(int32_t index) {
    const Texture* texture = textures_.GetTexture(index);
    return texture && texture->IsLoaded();
}

void AppGuiBackend::EnsureLoaded(int32_t index) {
    // Does nothing for an unknown index.
    if (Texture* texture = textures_.GetTexture(index)) texture->EnsureLoaded();
}

float AppGuiBackend::PixelToU(int32_t index, int32_t x) {
    const Texture* texture = textures_.GetTexture(index);
    return texture ? texture->PixelToU(x) : 0.0f;
}

float AppGuiBackend::PixelToV(int32_t index, int32_t y) {
    const Texture* texture = textures_.GetTexture(index);
    return texture ? texture->PixelToV(y) : 0.0f;
}

bool AppGuiBackend::IsOpaqueAt(int32_t index, int32_t x, int32_t y) {
    Texture* texture = textures_.GetTexture(index);
    return texture && texture->IsOpaqueAt(x, y);
}

void AppGuiBackend::QueueQuad(int32_t textureIndex, IDirect3DVertexBuffer8* buffer, int32_t stateBlock) {
    // The quad is allocated here and handed to the queue; its texture is whatever the manager
    // returns for the index, null included.
    auto* quad = new TexturedQuad;
    quad->texture = textures_.GetD3DTexture(textureIndex);
    quad->vertexBuffer = buffer;
    quad->stateBlock = stateBlock;
    quads_.QueueQuad(quad);
}

HRESULT AppGuiBackend::DrawText(int32_t font, int32_t stateBlock, float x, float y, const char* text,
                                int32_t colour, float opacity, int32_t hAlign, int32_t vAlign, float scale) {
    // The signed colour is converted to the unsigned packed value the font manager takes, keeping
    // its bit pattern.
    return fonts_.DrawText(font, stateBlock, x, y, text, static_cast<uint32_t>(colour), opacity, hAlign,
                           vAlign, scale);
}

int32_t AppGuiBackend::GetMaxAdvance(int32_t font) {
    return fonts_.GetMaxAdvance(font);
}
int32_t AppGuiBackend::GetTextWidth(int32_t font, const char* text) {
    return fonts_.GetTextWidth(font, text);
}
int32_t AppGuiBackend::GetTextHeight(int32_t font, const char* text) {
    return fonts_.GetTextHeight(font, text);
}

void AppGuiBackend::SetCursor(int32_t cursorId) {
    cursor_.SetCursor(cursorId);
}
int32_t AppGuiBackend::GetCursorX() {
    return cursor_.GetX();
}
int32_t AppGuiBackend::GetCursorY() {
    return cursor_.GetY();
}

bool AppGuiBackend::FileExists(const char* name) {
    // False when no file test has been assigned or the name is null, so an unwired backend reports
    // every file as missing.
    return fileExists && name && fileExists(name);
}
