// Two display-only bars for a value from 0 to 100: the segment bar draws a row of repeated segment
// images, one per lit segment; the animation bar draws the frame of an animated texture that the value
// chooses. Neither takes input of its own or the focus.
#pragma once

#include <cstdint>

#include "gui/gui_control.h"

class Texture;

class GuiSegmentBar : public GuiControl {
public:
    explicit GuiSegmentBar(const GuiControlDesc* desc);
    ~GuiSegmentBar() override;

    HRESULT InitDeviceObjects() override;
    HRESULT Layout() override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseMove(int32_t x, int32_t y) override;
    GuiControl* OnKeyDown(uint16_t key) override;
    GuiControl* OnKeyUp(uint16_t key) override;
    GuiControl* OnChar(uint8_t character) override;

    // Ignored when equal to the value or outside 0..100.
    virtual void SetValue(int32_t value);
    int32_t GetValue() const { return value_; }
    int32_t GetSegments() const { return segments_; }
    int32_t GetLitSegments() const { return litSegments_; }
    int32_t GetSegmentWidth() const { return segmentWidth_; }

protected:
    // The control's quad from (absX, absY), `width` wide, with the given texture coordinates.
    HRESULT WriteBarQuad(int32_t width, float u0, float v0, float u1, float v1);

    int32_t value_ = 0;
    int32_t segments_ = 10;
    int32_t litSegments_ = 0;
    int32_t segmentWidth_ = 0;
};

// What the animation bar asks of the animated-texture manager. The default link knows no animation.
class GuiAnimBarLink {
public:
    virtual ~GuiAnimBarLink() = default;
    virtual int32_t FindAnimTexture(const char* /*name*/) { return -1; }
    virtual int32_t AddAnimTexture(const char* /*name*/, int32_t /*frameCount*/, int32_t /*preload*/,
                                   int32_t /*stateTag*/) {
        return -1;
    }
    // The texture and texel rectangle (left, top, right, bottom) of a frame; null when there is none.
    virtual Texture* GetFrameTexture(int32_t /*anim*/, int32_t /*frame*/, int32_t* /*rect*/) {
        return nullptr;
    }
    // The texture of the frame shown at time t (0..1 across the animation).
    virtual Texture* GetFrameTextureAtTime(int32_t /*anim*/, float /*t*/) { return nullptr; }
    virtual float PixelToU(Texture* /*texture*/, int32_t /*x*/) { return 0.0f; }
    virtual float PixelToV(Texture* /*texture*/, int32_t /*y*/) { return 0.0f; }
    virtual void ReleaseTexture(Texture* /*texture*/) {}
    virtual void LoadTexture(Texture* /*texture*/) {}
    // Queues the control's quad drawn with the animation's texture at time t; false without one.
    virtual bool QueueFrameAtTime(int32_t /*anim*/, float /*t*/, IDirect3DVertexBuffer8* /*buffer*/) {
        return false;
    }

private:
    // The one SetAnimBarLink installed; null while the default answers.
    static GuiAnimBarLink* installed_;
    friend GuiAnimBarLink* GetAnimBarLink();
    friend void SetAnimBarLink(GuiAnimBarLink* link);
};

GuiAnimBarLink* GetAnimBarLink();
// Installs the link (not owned); null goes back to the default link.
void SetAnimBarLink(GuiAnimBarLink* link);

class GuiAnimBar : public GuiSegmentBar {
public:
    explicit GuiAnimBar(const GuiControlDesc* desc);
    ~GuiAnimBar() override;

    HRESULT InitDeviceObjects() override;
    HRESULT Layout() override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    // Keeps only the frame that the new value shows loaded.
    void SetValue(int32_t value) override;
    int32_t GetAnimation() const { return animation_; }

private:
    int32_t animation_ = -1;
};
