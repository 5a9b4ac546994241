// The GUI controls' backend over the application's device, texture manager, font manager, software
// cursor, sound system, sound cue table and quad queue.
#pragma once

#include <functional>

#include "gui/gui_backend.h"

// Forward declarations suffice because the backend holds these only by reference or pointer.
class FontManager;
class MouseCursor;
class QuadQueue;
class SoundCueTable;
class SoundSystem;
class TextureManager;

// Implements the GUI backend by forwarding each call to one of the members below or to the render
// device; nothing here deletes them, so each must outlive the backend.
class AppGuiBackend : public GuiBackend {
public:
    // Without a sound system or a cue table the controls are silent.
    AppGuiBackend(TextureManager& textures, FontManager& fonts, MouseCursor& cursor, SoundSystem* sound,
                  SoundCueTable* cues, QuadQueue& quads)
        : textures_(textures), fonts_(fonts), cursor_(cursor), sound_(sound), cues_(cues), quads_(quads) {}

    // The device comes from the render layer rather than from a member.
    IDirect3DDevice8* GetDevice() override;
    IDirect3DVertexBuffer8* CreateQuadBuffer(IDirect3DDevice8* device) override;
    void ReleaseQuadBuffer(IDirect3DVertexBuffer8* buffer) override;
    // Writes exactly four vertices and fails without writing when the buffer is shorter than them.
    HRESULT WriteQuad(IDirect3DVertexBuffer8* buffer, const GuiVertex (&vertices)[4]) override;
    uint32_t GetMaxTextureWidth() override;
    void SetVertexFormat(IDirect3DDevice8* device, uint32_t fvf) override;

    int32_t FindTexture(const char* name) override;
    int32_t AddTexture(const char* name, int32_t preload, int32_t stateTag, int32_t width,
                       int32_t height) override;
    bool TextureExists(int32_t index) override;
    bool GetTextureSize(int32_t index, int32_t* width, int32_t* height) override;
    bool AcquireTexture(int32_t index) override;
    bool IsTextureLoaded(int32_t index) override;
    void EnsureLoaded(int32_t index) override;
    float PixelToU(int32_t index, int32_t x) override;
    float PixelToV(int32_t index, int32_t y) override;
    bool IsOpaqueAt(int32_t index, int32_t x, int32_t y) override;
    void QueueQuad(int32_t textureIndex, IDirect3DVertexBuffer8* buffer, int32_t stateBlock) override;

    HRESULT DrawText(int32_t font, int32_t stateBlock, float x, float y, const char* text, int32_t colour,
                     float opacity, int32_t hAlign, int32_t vAlign, float scale) override;
    int32_t GetMaxAdvance(int32_t font) override;
    int32_t GetTextWidth(int32_t font, const char* text) override;
    int32_t GetTextHeight(int32_t font, const char* text) override;

    void SetCursor(int32_t cursorId) override;
    int32_t GetCursorX() override;
    int32_t GetCursorY() override;

    void PlaySoundAt(int32_t wave, float x, float y, float z) override;
    // Answers -1 when no cue table was given.
    int32_t GetCueSoundId(int32_t cue, int32_t tag, int32_t strict) override;

    bool FileExists(const char* name) override;
    // A fixed blink interval, the same on every call and not read from the system.
    uint32_t GetCaretBlinkTime() override { return 530; }

    // The application's file test (the archive first, then the program folder).
    std::function<bool(const char* name)> fileExists;

private:
    TextureManager& textures_;
    FontManager& fonts_;
    MouseCursor& cursor_;
    // May be null; PlaySoundAt then returns at once.
    SoundSystem* sound_;
    // May be null; cue lookups then answer -1.
    SoundCueTable* cues_;
    QuadQueue& quads_;
};
