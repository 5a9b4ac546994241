/*
 * Software cursor logic: the table maps cursor ids to animated textures in the host's manager, and
 * MouseCursor keeps the position, the current cursor and frame, and its own four-vertex buffer.
 * Render steps the frame by time, takes the new frame's rectangle, rewrites the buffer when
 * something changed and queues one quad drawn from it. SelectFrame takes the hot spot and frame 0
 * of the current cursor; the device methods create, recreate or release the buffer and then call
 * SelectFrame. Every outside call goes through GetMouseCursorHost, so with the default host no
 * buffer is made and nothing is drawn.
 */
#include "graphics/mouse_cursor.h"

#include <cstring>

#include "graphics/anim_texture_host.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/frame_rect.h"
#include "graphics/mouse_cursor_host.h"

namespace {

constexpr uint32_t kTriangleStrip = 5;
constexpr float kCursorZ = 10.0f;

}  // namespace

// ---- CursorAnimation and its table ----

AnimTexture* CursorAnimation::GetAnimTexture() const {
    // A negative index means no animated texture, so the manager is not asked.
    if (animation < 0) return nullptr;
    AnimTextureManager* anims = GetMouseCursorHost()->GetAnimTextureManager();
    return anims ? anims->GetAnimTexture(animation) : nullptr;
}

// Returns the new entry's id, which is the index it was pushed at; ids stay valid until Clear, as
// nothing else removes entries.
int32_t CursorAnimationTable::Add(const char* name, int32_t frameCount, int32_t hotspotX, int32_t hotspotY,
                                  int32_t animation) {
    auto entry = std::make_unique<CursorAnimation>();
    entry->hotspotX = hotspotX;
    entry->hotspotY = hotspotY;
    AnimTextureManager* anims = GetMouseCursorHost()->GetAnimTextureManager();
    // A new entry keeps the given frame count and, with a name and a manager, registers a texture
    // of that name; with a null name it keeps animation -1 and never draws. An existing index
    // takes its frame count and name from that texture, or leaves them 0 and none when the manager
    // does not know it.
    if (animation < 0) {
        entry->frameCount = frameCount;
        if (name) {
            entry->name = name;
            if (anims)
                entry->animation = anims->AddAnimTexture(name, frameCount, 1, -1, kTexturePlain, 1, 0, 0);
        }
    } else {
        entry->animation = animation;
        if (AnimTexture* existing = anims ? anims->GetAnimTexture(animation) : nullptr) {
            entry->frameCount = existing->GetFrameCount();
            entry->name = existing->GetName();
        }
    }
    entries_.push_back(std::move(entry));
    return GetCount() - 1;
}

CursorAnimation* CursorAnimationTable::Get(int32_t id) const {
    if (id < 0 || id >= GetCount()) return nullptr;
    return entries_[id].get();
}

int32_t CursorAnimationTable::FindIndex(const char* name) const {
    // Two passes let an exact name win over an earlier partial one: with "arrow_big" at 0 and
    // "arrow" at 1, key "arrow" gives 1, while key "big" gives 0 by containment.
    if (!name || !*name) return -1;
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (entries_[i]->name && *entries_[i]->name == name) return i;
    }
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (entries_[i]->name && entries_[i]->name->find(name) != std::string::npos) return i;
    }
    return -1;
}

CursorAnimation* CursorAnimationTable::Find(const char* name) const {
    return Get(FindIndex(name));
}

CursorAnimation* CursorAnimationTable::Animated(int32_t id) const {
    CursorAnimation* entry = Get(id);
    // Filters out entries without an animation, so the lookups below never hand -1 to the manager.
    return entry && entry->animation >= 0 ? entry : nullptr;
}

Texture* CursorAnimationTable::GetFrameTexture(int32_t id, int32_t frame) {
    CursorAnimation* entry = Animated(id);
    AnimTextureManager* anims = GetMouseCursorHost()->GetAnimTextureManager();
    if (!entry || !anims) return nullptr;
    // The manager receives entry->rect and fills it with the frame's rectangle; TakeFrameRect
    // reads it afterwards, so this lookup must run first.
    return anims->GetFrameTexture(entry->animation, frame, entry->rect);
}

Texture* CursorAnimationTable::GetFrameTextureAtTime(int32_t id, float t) {
    CursorAnimation* entry = Animated(id);
    AnimTextureManager* anims = GetMouseCursorHost()->GetAnimTextureManager();
    if (!entry || !anims) return nullptr;
    return anims->GetFrameTextureAtTime(entry->animation, t, entry->rect);
}

IDirect3DTexture8* CursorAnimationTable::GetD3DTexture(int32_t id, int32_t frame) {
    CursorAnimation* entry = Animated(id);
    AnimTextureManager* anims = GetMouseCursorHost()->GetAnimTextureManager();
    if (!entry || !anims) return nullptr;
    return anims->GetD3DTexture(entry->animation, frame);
}

IDirect3DTexture8* CursorAnimationTable::GetD3DTextureAtTime(int32_t id, float t) {
    CursorAnimation* entry = Animated(id);
    AnimTextureManager* anims = GetMouseCursorHost()->GetAnimTextureManager();
    if (!entry || !anims) return nullptr;
    return anims->GetD3DTextureAtTime(entry->animation, t);
}

// ---- MouseCursor ----

MouseCursor::MouseCursor() {
    int32_t x = 0, y = 0;
    // The position stays at -1,-1 when the host does not know it.
    if (GetMouseCursorHost()->GetCursorPos(&x, &y)) {
        x_ = x;
        y_ = y;
    }
}

MouseCursor::~MouseCursor() {
    // The buffer goes back to the host before the table is emptied.
    DeleteDeviceObjects();
    animations_.Clear();
}

void MouseCursor::SetPosition(int32_t x, int32_t y) {
    // Unchanged input returns early so the buffer is not rewritten on every mouse report.
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    dirty_ = 1;
}

void MouseCursor::SetX(int32_t x) {
    if (x == x_) return;
    x_ = x;
    dirty_ = 1;
}

void MouseCursor::SetY(int32_t y) {
    if (y == y_) return;
    y_ = y;
    dirty_ = 1;
}

void MouseCursor::SetCursor(int32_t id) {
    if (id == cursorId_) return;
    // A negative id falls back to the default cursor, and does nothing when the default is already
    // shown: with cursor 3 and default 1, SetCursor(-1) shows 1, and a second SetCursor(-1)
    // returns here.
    if (id >= 0) {
        cursorId_ = id;
    } else if (cursorId_ != defaultCursorId_) {
        cursorId_ = defaultCursorId_;
    } else {
        return;
    }
    SelectFrame();
    dirty_ = 1;
}

void MouseCursor::SetDefaultCursor(int32_t id) {
    if (id < 0 || id == defaultCursorId_) return;
    // The default is shown at once only while it was the cursor in use: at start both are -1, so
    // SetDefaultCursor(2) shows cursor 2.
    const bool showingDefault = cursorId_ == defaultCursorId_;
    defaultCursorId_ = id;
    if (showingDefault) SetCursor(id);
}

void MouseCursor::SetFrameTime(int32_t ms) {
    // Negative durations are ignored and the old value kept.
    if (ms >= 0) frameTime_ = static_cast<uint32_t>(ms);
}

void MouseCursor::SetLoopPause(int32_t ms) {
    if (ms >= 0) loopPause_ = static_cast<uint32_t>(ms);
}

void MouseCursor::SetFrame(int32_t n) {
    CursorAnimation* entry = animations_.Get(cursorId_);
    const int32_t count = entry ? entry->frameCount : 0;
    // Any frame outside the current cursor's range, or any frame when there is no current cursor,
    // becomes 0.
    frame_ = (n < 0 || n >= count) ? 0 : n;
}

void MouseCursor::TakeFrameRect(const CursorAnimation& entry, Texture* texture) {
    AnimTextureHost* textures = GetAnimTextureHost();
    frameWidth_ = FrameRectWidth(entry.rect);
    frameHeight_ = FrameRectHeight(entry.rect);
    uLeft_ = 0.0f;
    vTop_ = 0.0f;
    uRight_ = 1.0f;
    vBottom_ = 1.0f;
    const int32_t width = textures->GetTextureWidth(texture);
    const int32_t height = textures->GetTextureHeight(texture);
    if (width > 0) {
        // The rectangle is left, top, right, bottom in texels, divided by the texture's size: {32,
        // 0, 64, 32} on a 128×32 texture gives u 0.25 to 0.5 and v 0 to 1. A size of zero keeps
        // the full 0 to 1 range.
        uLeft_ = static_cast<float>(entry.rect[0]) / static_cast<float>(width);
        uRight_ = static_cast<float>(entry.rect[2]) / static_cast<float>(width);
    }
    if (height > 0) {
        vTop_ = static_cast<float>(entry.rect[1]) / static_cast<float>(height);
        vBottom_ = static_cast<float>(entry.rect[3]) / static_cast<float>(height);
    }
}

HRESULT MouseCursor::SelectFrame() {
    CursorAnimation* entry = animations_.Get(cursorId_);
    Texture* texture = animations_.GetFrameTexture(cursorId_, 0);
    frameWidth_ = 0;
    frameHeight_ = 0;
    hotspotX_ = entry ? entry->hotspotX : 0;
    hotspotY_ = entry ? entry->hotspotY : 0;
    // Leaving the frame size at 0 makes Render skip drawing. A texture found here implies an
    // entry, since the lookup went through Animated.
    if (!texture) return E_FAIL;
    AnimTextureHost* textures = GetAnimTextureHost();
    textures->EnsureLoaded(texture);
    if (!textures->IsLoaded(texture)) return E_FAIL;
    TakeFrameRect(*entry, texture);
    return 0;
}

void MouseCursor::BuildVertices(CursorVertex out[4]) const {
    // The quad is shifted so the hot spot sits on the mouse: x 100, hot spot 4 and width 32 give l
    // 96.5 and r 128.5. The order bottom-left, top-left, bottom-right, top-right makes two
    // triangles as a strip.
    const int32_t left = x_ - hotspotX_;
    const int32_t top = y_ - hotspotY_;
    const float l = static_cast<float>(left) + 0.5f;
    const float t = static_cast<float>(top) + 0.5f;
    const float r = static_cast<float>(WrapAdd32(left, frameWidth_)) + 0.5f;
    const float b = static_cast<float>(WrapAdd32(top, frameHeight_)) + 0.5f;
    out[0] = {l, b, kCursorZ, 1.0f, 0xFFFFFFFFu, uLeft_, vBottom_};
    out[1] = {l, t, kCursorZ, 1.0f, 0xFFFFFFFFu, uLeft_, vTop_};
    out[2] = {r, b, kCursorZ, 1.0f, 0xFFFFFFFFu, uRight_, vBottom_};
    out[3] = {r, t, kCursorZ, 1.0f, 0xFFFFFFFFu, uRight_, vTop_};
}

HRESULT MouseCursor::FillVertexBuffer() {
    // Cleared first, so a missing buffer or empty frame is not retried until the next change sets
    // it again.
    dirty_ = 0;
    if (!vertexBuffer_ || frameWidth_ < 1 || frameHeight_ < 1) return 0;
    CursorVertex vertices[4];
    BuildVertices(vertices);
    if (FAILED(GetMouseCursorHost()->WriteVertexBuffer(vertexBuffer_, vertices, kBufferBytes))) return E_FAIL;
    return 0;
}

HRESULT MouseCursor::Render(uint32_t timeMs, IDirect3DDevice8* device) {
    if (!device) return E_FAIL;
    // A stored time of 0 marks the first call, which starts the timing here.
    if (lastStepTime_ == 0) lastStepTime_ = timeMs;
    const int32_t previous = frame_;
    CursorAnimation* entry = animations_.Get(cursorId_);
    if (!entry || !vertexBuffer_) return 0;

    const uint32_t elapsed = timeMs - lastStepTime_;
    // Frame 0 is held for loopPause_ and every other frame for frameTime_, with one step per call
    // at most: with 1000 and 30, a 4-frame cursor rests a second on frame 0, then moves on roughly
    // every 30 ms and wraps from 3 back to 0. The unsigned difference stays right across a timer
    // wrap.
    if ((frame_ == 0 && elapsed > loopPause_) || (frame_ != 0 && elapsed > frameTime_)) {
        lastStepTime_ = timeMs;
        ++frame_;
        if (frame_ >= entry->frameCount) frame_ = 0;
    }
    if (frame_ != previous) {
        dirty_ = 1;
        if (Texture* texture = animations_.GetFrameTexture(cursorId_, frame_)) {
            AnimTextureHost* textures = GetAnimTextureHost();
            textures->EnsureLoaded(texture);
            if (textures->IsLoaded(texture)) TakeFrameRect(*entry, texture);
        }
    }
    if (dirty_) FillVertexBuffer();
    // A frame without a size has nothing written in the buffer: drawing it would show stale vertices.
    if (frameWidth_ < 1 || frameHeight_ < 1) return 0;
    MouseCursorHost* host = GetMouseCursorHost();
    host->QueueBufferQuad(animations_.GetD3DTexture(cursorId_, frame_), vertexBuffer_, kTriangleStrip, 2, 0);
    return 0;
}

HRESULT MouseCursor::CreateBuffer() {
    vertexBuffer_ = GetMouseCursorHost()->CreateVertexBuffer(kBufferBytes);
    return vertexBuffer_ ? 0 : E_FAIL;
}

void MouseCursor::ReleaseBuffer() {
    if (vertexBuffer_) GetMouseCursorHost()->ReleaseVertexBuffer(vertexBuffer_);
    vertexBuffer_ = nullptr;
}

// SelectFrame runs even when no buffer could be made, so the hot spot and frame size are always
// set.
HRESULT MouseCursor::InitDeviceObjects() {
    if (!vertexBuffer_ && GetMouseCursorHost()->HasDevice()) {
        if (FAILED(CreateBuffer())) return E_FAIL;
    }
    dirty_ = 1;
    return SelectFrame();
}

HRESULT MouseCursor::InvalidateDeviceObjects() {
    ReleaseBuffer();
    return 0;
}

HRESULT MouseCursor::RestoreDeviceObjects() {
    // Only a buffer that still exists is made again.
    if (!vertexBuffer_) return 0;
    ReleaseBuffer();
    if (FAILED(CreateBuffer())) return E_FAIL;
    dirty_ = 1;
    return SelectFrame();
}

HRESULT MouseCursor::DeleteDeviceObjects() {
    ReleaseBuffer();
    return 0;
}
