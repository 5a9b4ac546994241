// What the controls ask of the rest of the program: the device's buffers, the texture manager, the
// font manager, the mouse cursor, the sound system, the cue table and the file lookup. The controls hold
// their logic (tree, serials, layout, focus, input) themselves and reach everything outside through one
// GuiBackend, so that they run and can be checked without a device. The application installs a backend
// that forwards to its managers; until then a null backend answers "nothing there".
#pragma once

#include <cstdint>

#include "platform/types.h"

class IDirect3DDevice8;
class IDirect3DVertexBuffer8;

// One pre-transformed vertex of a control's quad (vertex format 0x144: x, y, z, rhw, diffuse, u, v).
struct GuiVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 0.0f;
    uint32_t colour = 0;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(GuiVertex) == 28, "a control's vertex is 28 bytes");

constexpr uint32_t kGuiVertexFormat = 0x144;  // XYZRHW | DIFFUSE | TEX1
constexpr uint32_t kGuiQuadBufferBytes = 4 * sizeof(GuiVertex);

class GuiBackend {
public:
    virtual ~GuiBackend() = default;

    // ---- Device ----
    // The application's device; null while there is none.
    virtual IDirect3DDevice8* GetDevice() = 0;
    // A write-only vertex buffer of kGuiQuadBufferBytes in the default pool; null on failure.
    virtual IDirect3DVertexBuffer8* CreateQuadBuffer(IDirect3DDevice8* device) = 0;
    virtual void ReleaseQuadBuffer(IDirect3DVertexBuffer8* buffer) = 0;
    // Locks the whole buffer, writes the four vertices and unlocks; E_FAIL when the lock fails.
    virtual HRESULT WriteQuad(IDirect3DVertexBuffer8* buffer, const GuiVertex (&vertices)[4]) = 0;
    // MaxTextureWidth of the device's capabilities.
    virtual uint32_t GetMaxTextureWidth() = 0;
    // Sets the device's vertex shader to a fixed vertex format.
    virtual void SetVertexFormat(IDirect3DDevice8* device, uint32_t fvf) = 0;

    // ---- Textures (indexes into the texture manager; -1 none) ----
    virtual int32_t FindTexture(const char* name) = 0;
    // Registers a texture read from its file under that name, in that size (0 x 0: the image's size).
    virtual int32_t AddTexture(const char* name, int32_t preload, int32_t stateTag, int32_t width,
                               int32_t height) = 0;
    // True when the index names a texture of the manager.
    virtual bool TextureExists(int32_t index) = 0;
    // The texture's image size as it stands (no loading); false for a bad index.
    virtual bool GetTextureSize(int32_t index, int32_t* width, int32_t* height) = 0;
    // The texture's Direct3D texture, loading it on demand: true when one can be had.
    virtual bool AcquireTexture(int32_t index) = 0;
    // True when the texture's Direct3D texture exists now (no loading).
    virtual bool IsTextureLoaded(int32_t index) = 0;
    // Loads the texture when it is not loaded.
    virtual void EnsureLoaded(int32_t index) = 0;
    virtual float PixelToU(int32_t index, int32_t x) = 0;
    virtual float PixelToV(int32_t index, int32_t y) = 0;
    virtual bool IsOpaqueAt(int32_t index, int32_t x, int32_t y) = 0;
    // Queues one textured quad drawn from the control's own buffer; the queue owns the quad record only.
    virtual void QueueQuad(int32_t textureIndex, IDirect3DVertexBuffer8* buffer, int32_t stateBlock) = 0;

    // ---- Fonts ----
    virtual HRESULT DrawText(int32_t font, int32_t stateBlock, float x, float y, const char* text,
                             int32_t colour, float opacity, int32_t hAlign, int32_t vAlign, float scale) = 0;
    virtual int32_t GetMaxAdvance(int32_t font) = 0;
    virtual int32_t GetTextWidth(int32_t font, const char* text) = 0;
    virtual int32_t GetTextHeight(int32_t font, const char* text) = 0;

    // ---- Mouse cursor ----
    // Shows the cursor animation; -1 returns to the default cursor.
    virtual void SetCursor(int32_t cursorId) = 0;
    virtual int32_t GetCursorX() = 0;
    virtual int32_t GetCursorY() = 0;

    // ---- Sound ----
    // Plays the bank wave once at the sound volume and places the new sound at (x, y, z).
    virtual void PlaySoundAt(int32_t wave, float x, float y, float z) = 0;
    // The cue table's wave for a cue (tag -1 with strict 0 picks a variant at random).
    virtual int32_t GetCueSoundId(int32_t cue, int32_t tag, int32_t strict) = 0;

    // ---- System ----
    virtual bool FileExists(const char* name) = 0;
    // Milliseconds between caret phase changes.
    virtual uint32_t GetCaretBlinkTime() = 0;

private:
    // The one SetGuiBackend installed; null while the default answers.
    static GuiBackend* installed_;
    friend GuiBackend* GetGuiBackend();
    friend void SetGuiBackend(GuiBackend* backend);
};

// Answers as if no device, texture, font, cursor or sound existed.
class NullGuiBackend : public GuiBackend {
public:
    IDirect3DDevice8* GetDevice() override { return nullptr; }
    IDirect3DVertexBuffer8* CreateQuadBuffer(IDirect3DDevice8*) override { return nullptr; }
    void ReleaseQuadBuffer(IDirect3DVertexBuffer8*) override {}
    HRESULT WriteQuad(IDirect3DVertexBuffer8*, const GuiVertex (&)[4]) override { return E_FAIL; }
    uint32_t GetMaxTextureWidth() override { return 0; }
    void SetVertexFormat(IDirect3DDevice8*, uint32_t) override {}
    int32_t FindTexture(const char*) override { return -1; }
    int32_t AddTexture(const char*, int32_t, int32_t, int32_t, int32_t) override { return -1; }
    bool TextureExists(int32_t) override { return false; }
    bool GetTextureSize(int32_t, int32_t*, int32_t*) override { return false; }
    bool AcquireTexture(int32_t) override { return false; }
    bool IsTextureLoaded(int32_t) override { return false; }
    void EnsureLoaded(int32_t) override {}
    float PixelToU(int32_t, int32_t) override { return 0.0f; }
    float PixelToV(int32_t, int32_t) override { return 0.0f; }
    bool IsOpaqueAt(int32_t, int32_t, int32_t) override { return false; }
    void QueueQuad(int32_t, IDirect3DVertexBuffer8*, int32_t) override {}
    HRESULT DrawText(int32_t, int32_t, float, float, const char*, int32_t, float, int32_t, int32_t,
                     float) override {
        return E_FAIL;
    }
    int32_t GetMaxAdvance(int32_t) override { return 0; }
    int32_t GetTextWidth(int32_t, const char*) override { return 0; }
    int32_t GetTextHeight(int32_t, const char*) override { return 0; }
    void SetCursor(int32_t) override {}
    int32_t GetCursorX() override { return 0; }
    int32_t GetCursorY() override { return 0; }
    void PlaySoundAt(int32_t, float, float, float) override {}
    int32_t GetCueSoundId(int32_t, int32_t, int32_t) override { return -1; }
    bool FileExists(const char*) override { return false; }
    uint32_t GetCaretBlinkTime() override { return 530; }
};

// The installed backend, or a shared null backend when none is installed. Never null.
GuiBackend* GetGuiBackend();
// Installs a backend (not owned); null goes back to the null backend.
void SetGuiBackend(GuiBackend* backend);
