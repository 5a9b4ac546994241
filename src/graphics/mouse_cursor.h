// The software mouse cursor: an animated sprite at the mouse position, offset by a hot spot, queued as the
// last quad of the frame. It keeps the mouse position for the whole program, a table of cursor animations,
// and one 4-vertex buffer of its own that is rewritten only when the position, the cursor or the frame
// changes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

class AnimTexture;
class IDirect3DDevice8;
class IDirect3DTexture8;
class IDirect3DVertexBuffer8;
class Texture;

class CursorAnimation {
public:
    virtual ~CursorAnimation() = default;
    // The entry's animated texture; null without one.
    AnimTexture* GetAnimTexture() const;

    int32_t rect[4] = {0, 0, 0, 0};  // the frame last looked up through this entry
    int32_t frameCount = 0;
    int32_t animation = -1;  // index in the animated-texture manager; negative: none
    int32_t hotspotX = 0;
    int32_t hotspotY = 0;
    std::optional<std::string> name;
};

class CursorAnimationTable {
public:
    CursorAnimationTable() { entries_.reserve(1000); }
    virtual ~CursorAnimationTable() = default;

    // Without an animation index (negative) and with a name, registers an animated texture of that name.
    int32_t Add(const char* name, int32_t frameCount, int32_t hotspotX, int32_t hotspotY, int32_t animation);
    CursorAnimation* Get(int32_t id) const;
    // Exact name first, then the first name containing the key; null / -1 for a null or empty key.
    CursorAnimation* Find(const char* name) const;
    int32_t FindIndex(const char* name) const;
    // The frame's Texture; the entry's rectangle takes the frame's rectangle.
    Texture* GetFrameTexture(int32_t id, int32_t frame);
    Texture* GetFrameTextureAtTime(int32_t id, float t);
    IDirect3DTexture8* GetD3DTexture(int32_t id, int32_t frame);
    IDirect3DTexture8* GetD3DTextureAtTime(int32_t id, float t);
    void Clear() { entries_.clear(); }
    int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }

private:
    // The entry when it has an animation; else null.
    CursorAnimation* Animated(int32_t id) const;

    std::vector<std::unique_ptr<CursorAnimation>> entries_;
};

// One vertex of format 0x144: position, rhw, colour 0xAARRGGBB, texture coordinates (28 bytes).
struct CursorVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(CursorVertex) == 28);

class MouseCursor {
public:
    static constexpr uint32_t kBufferBytes = 4 * sizeof(CursorVertex);

    MouseCursor();
    virtual ~MouseCursor();
    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;

    virtual HRESULT SelectFrame();
    virtual HRESULT FillVertexBuffer();
    virtual HRESULT InitDeviceObjects();
    virtual HRESULT InvalidateDeviceObjects();
    virtual HRESULT RestoreDeviceObjects();
    virtual HRESULT Render(uint32_t timeMs, IDirect3DDevice8* device);
    virtual HRESULT DeleteDeviceObjects();

    void SetPosition(int32_t x, int32_t y);
    int32_t GetX() const { return x_; }
    int32_t GetY() const { return y_; }
    void SetX(int32_t x);
    void SetY(int32_t y);
    void SetCursor(int32_t id);
    void SetDefaultCursor(int32_t id);
    void SetFrameTime(int32_t ms);
    void SetLoopPause(int32_t ms);
    void SetFrame(int32_t n);

    CursorAnimationTable& GetAnimations() { return animations_; }
    int32_t GetCursorId() const { return cursorId_; }
    int32_t GetDefaultCursorId() const { return defaultCursorId_; }
    int32_t GetFrame() const { return frame_; }
    uint32_t GetFrameTime() const { return frameTime_; }
    uint32_t GetLoopPause() const { return loopPause_; }
    int32_t GetFrameWidth() const { return frameWidth_; }
    int32_t GetFrameHeight() const { return frameHeight_; }
    int32_t GetHotspotX() const { return hotspotX_; }
    int32_t GetHotspotY() const { return hotspotY_; }
    bool IsDirty() const { return dirty_ != 0; }
    IDirect3DVertexBuffer8* GetVertexBuffer() const { return vertexBuffer_; }
    // The four vertices as FillVertexBuffer writes them for the current state.
    void BuildVertices(CursorVertex out[4]) const;

private:
    // Frame size and texture coordinates from the entry's rectangle on that texture.
    void TakeFrameRect(const CursorAnimation& entry, Texture* texture);
    HRESULT CreateBuffer();
    void ReleaseBuffer();

    float uLeft_ = 0, vTop_ = 0, uRight_ = 1, vBottom_ = 1;
    int32_t frameWidth_ = 0;
    int32_t frameHeight_ = 0;
    int32_t hotspotX_ = 0;
    int32_t hotspotY_ = 0;
    int32_t x_ = -1;
    int32_t y_ = -1;
    uint32_t frameTime_ = 30;
    uint32_t loopPause_ = 1000;
    int32_t cursorId_ = -1;
    int32_t defaultCursorId_ = -1;
    int32_t frame_ = 0;
    uint32_t lastStepTime_ = 0;
    int32_t dirty_ = 0;
    IDirect3DVertexBuffer8* vertexBuffer_ = nullptr;
    CursorAnimationTable animations_;
};
