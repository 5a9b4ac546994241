/*
 * Two bars driven by a value from 0 to 100. The segment bar lights the value's share of its
 * segments with one quad whose width and texture repeat count both follow the lit count; Layout
 * rebuilds it when SetValue marks the geometry dirty. The animation bar picks the frame at time
 * value / 100 of a registered animation on every render and draws it over the full width with the
 * first frame's texel rectangle. When a value change moves to another frame, it swaps which frame
 * texture is loaded. Both bars pass all input to their children.
 */
#include "gui/gui_progress_bar.h"

#include "base/services.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/frame_rect.h"
#include "graphics/quad_queue.h"
#include "graphics/texture.h"
#include "gui/gui_backend.h"

namespace {

constexpr int32_t kDefaultSegments = 10;
// Top of the value range; SetValue ignores values outside 0 to this.
constexpr int32_t kFullValue = 100;

// The bar's animation is registered as the game registers its animations: mip-mapped alpha frames of one
// level, no power-of-two rounding, linear filtering.
constexpr int32_t kAnimMipLevels = 1;

AnimTextureManager* Animations() {
    return GetServices().animations;
}

// The texture of the frame shown at time t (0..1 across the animation); null when there is none.
Texture* FrameTextureAtTime(int32_t animation, float t) {
    AnimTextureManager* animations = Animations();
    int32_t rect[4] = {0, 0, 0, 0};
    // The rectangle is filled but discarded; only the texture is used, to compare frames.
    return animations ? animations->GetFrameTextureAtTime(animation, t, rect) : nullptr;
}

// The texture and texel rectangle (left, top, right, bottom) of a frame; null when there is none.
Texture* FrameTexture(int32_t animation, int32_t frame, int32_t* rect) {
    AnimTextureManager* animations = Animations();
    return animations ? animations->GetFrameTexture(animation, frame, rect) : nullptr;
}

}  // namespace

// ---- Segment bar ----

GuiSegmentBar::GuiSegmentBar(const GuiControlDesc* desc) : GuiControl(desc) {
    focusable_ = 0;
    focused_ = 0;
    checked_ = 0;
    type_ = kGuiTypeSegmentBar;
    // Counts below 1 fall back to 10, which also keeps the division below from dividing by zero.
    segments_ = desc != nullptr ? desc->segments : kDefaultSegments;
    if (segments_ < 1) segments_ = kDefaultSegments;
    // A width of 200 over 10 segments gives 20. A width under the count gives 0, which
    // InitDeviceObjects fills from the texture.
    segmentWidth_ = width_ / segments_;
    value_ = 0;
    litSegments_ = 0;
    // value_ is already 0 here, so this call returns at once and no segment is lit.
    SetValue(0);
}

GuiSegmentBar::~GuiSegmentBar() = default;

void GuiSegmentBar::SetValue(int32_t value) {
    // Repeated and out-of-range values are ignored.
    if (value == value_ || value < 0 || value > kFullValue) return;
    value_ = value;
    // Rounds down: with 10 segments, value 55 lights 5 and value 100 lights all 10.
    litSegments_ = static_cast<int32_t>(static_cast<int64_t>(segments_) * value / kFullValue);
    if (litSegments_ > segments_) litSegments_ = segments_;
    geometryDirty_ = 1;
}

HRESULT GuiSegmentBar::InitDeviceObjects() {
    GuiBackend* backend = GetGuiBackend();
    if (imageName_ && textureIndex_ < 0) {
        textureIndex_ = backend->FindTexture(imageName_->c_str());
        // The segment repeats across the bar, so its texture is registered at the segment's size.
        if (textureIndex_ < 0)
            textureIndex_ =
                backend->AddTexture(imageName_->c_str(), preload_, textureTag_, segmentWidth_, height_);
    }
    int32_t w = 0;
    int32_t h = 0;
    if (textureIndex_ >= 0 && backend->AcquireTexture(textureIndex_) &&
        backend->GetTextureSize(textureIndex_, &w, &h)) {
        // The texture's width is used only when the constructor's division gave no segment width.
        // The bar's width then snaps to whole segments, so 205 over 10 segments becomes 200.
        if (segmentWidth_ < 1) segmentWidth_ = w;
        width_ = segmentWidth_ * segments_;
        if (height_ < 1) height_ = h;
    }
    if (FAILED(CreateVertexBuffer())) return E_FAIL;
    geometryDirty_ = 1;
    return children_.InitDeviceObjects();
}

HRESULT GuiSegmentBar::WriteBarQuad(int32_t width, float u0, float v0, float u1, float v1) {
    // A width taken from a damaged frame table may be anything; the edges wrap as the frame's own do.
    return WriteRectQuad(vertexBuffer_, {absX_, absY_, WrapAdd32(absX_, width), WrapAdd32(absY_, height_)},
                         {u0, v0, u1, v1});
}

HRESULT GuiSegmentBar::Layout() {
    geometryDirty_ = 0;
    ComputeAbsolutePosition();
    // No lit segment gives a zero-width quad, so with 10 segments values 0 to 9 show nothing.
    if (vertexBuffer_ != nullptr) {
        // One texture repeat per lit segment.
        if (FAILED(WriteBarQuad(segmentWidth_ * litSegments_, 0.0f, 0.0f, static_cast<float>(litSegments_),
                                1.0f)))
            return E_FAIL;
    }
    children_.Layout();
    return 0;
}

GuiControl* GuiSegmentBar::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    // The bar itself never takes input; each handler returns whatever a child takes, or null.
    return children_.OnMouseDown(x, y, button);
}
GuiControl* GuiSegmentBar::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    return children_.OnMouseUp(x, y, button);
}
GuiControl* GuiSegmentBar::OnMouseMove(int32_t x, int32_t y) {
    return children_.OnMouseMove(x, y);
}
GuiControl* GuiSegmentBar::OnKeyDown(uint16_t key) {
    return children_.OnKeyDown(key);
}
GuiControl* GuiSegmentBar::OnKeyUp(uint16_t key) {
    return children_.OnKeyUp(key);
}
GuiControl* GuiSegmentBar::OnChar(uint8_t character) {
    return children_.OnChar(character);
}

// ---- Animation bar ----

GuiAnimBar::GuiAnimBar(const GuiControlDesc* desc) : GuiSegmentBar(desc) {
    type_ = kGuiTypeAnimBar;
    // Stays -1 until InitDeviceObjects finds or adds the animation.
    animation_ = -1;
}

GuiAnimBar::~GuiAnimBar() = default;

// Unlike the segment bar, this sets no dirty flag because the quad does not change; QueueFrame
// picks the frame from value_ at render time.
void GuiAnimBar::SetValue(int32_t value) {
    if (value == value_ || value < 0 || value > kFullValue) return;
    // Both frames are looked up before value_ changes, the old one from the value being left.
    Texture* oldFrame = FrameTextureAtTime(animation_, static_cast<float>(value_) / kFullValue);
    Texture* newFrame = FrameTextureAtTime(animation_, static_cast<float>(value) / kFullValue);
    value_ = value;
    // The old texture is released and the new one loaded only when both frames exist and differ,
    // so a change within one frame costs nothing.
    if (oldFrame != nullptr && newFrame != nullptr && oldFrame != newFrame) {
        oldFrame->Release();
        newFrame->Load();
    }
}

HRESULT GuiAnimBar::InitDeviceObjects() {
    AnimTextureManager* animations = Animations();
    // Looked up by name first, and added with the segment count among its arguments only when not
    // found.
    if (imageName_ && animation_ < 0 && animations) {
        animation_ = animations->FindAnimTexture(imageName_->c_str());
        if (animation_ < 0)
            animation_ = animations->AddAnimTexture(imageName_->c_str(), segments_, preload_, textureTag_,
                                                    kTextureMipMapAlpha, kAnimMipLevels, 0, 0);
    }
    int32_t rect[4] = {0, 0, 0, 0};
    if (FrameTexture(animation_, 0, rect) != nullptr) {
        // Unsized bars take frame 0's rectangle size.
        if (width_ < 1) width_ = FrameRectWidth(rect);
        if (height_ < 1) height_ = FrameRectHeight(rect);
    }
    if (FAILED(CreateVertexBuffer())) return E_FAIL;
    geometryDirty_ = 1;
    return children_.InitDeviceObjects();
}

HRESULT GuiAnimBar::Layout() {
    geometryDirty_ = 0;
    ComputeAbsolutePosition();
    if (vertexBuffer_ != nullptr) {
        // Every frame is drawn with the first frame's rectangle.
        int32_t rect[4] = {0, 0, 0, 0};
        Texture* frame = FrameTexture(animation_, 0, rect);
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 1.0f;
        float v1 = 1.0f;
        // Without a frame, the full texture range 0 to 1 is kept.
        if (frame != nullptr) {
            u0 = frame->PixelToU(rect[0]);
            v0 = frame->PixelToV(rect[1]);
            u1 = frame->PixelToU(rect[2]);
            v1 = frame->PixelToV(rect[3]);
        }
        // The quad always spans the full width; the value shows only through which frame is drawn.
        if (FAILED(WriteBarQuad(width_, u0, v0, u1, v1))) return E_FAIL;
    }
    children_.Layout();
    return 0;
}

HRESULT GuiAnimBar::Render(uint32_t time, IDirect3DDevice8* device) {
    if (!visible_) return 0;
    if (contentDirty_) Update();
    if (vertexBuffer_ != nullptr) {
        if (geometryDirty_) Layout();
        QueueFrame();
    } else {
        // Without a buffer, Layout still runs on every render for the position and the children,
        // but no frame is queued.
        Layout();
    }
    return children_.Render(time, device);
}

// A quad on the bar's own buffer with the shown frame's texture, drawn with point filtering like every
// control's quad.
void GuiAnimBar::QueueFrame() {
    AnimTextureManager* animations = Animations();
    QuadQueue* quads = GetServices().quads;
    // A missing manager, queue or texture silently skips the bar's own quad for this render.
    if (!animations || !quads) return;
    IDirect3DTexture8* texture =
        animations->GetD3DTextureAtTime(animation_, static_cast<float>(value_) / kFullValue);
    if (!texture) return;
    // A new quad is made on every render and handed to the queue with the bar's buffer.
    auto* quad = new TexturedQuad;
    quad->texture = texture;
    quad->vertexBuffer = vertexBuffer_;
    quad->stateBlock = kGuiStateBlockPoint;
    quads->QueueQuad(quad);
}
