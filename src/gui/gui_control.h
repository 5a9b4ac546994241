// The base of every widget: a rectangle relative to its parent, drawn as one textured quad (its image)
// with an optional line of text on top, then its children. Controls form a tree; each owns its children.
// They refer to one another by serial numbers that are never reused, and report events through plain
// callbacks set from their creation record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/gui_child_list.h"
#include "gui/gui_control_desc.h"
#include "platform/types.h"

class GuiManager;
class IDirect3DDevice8;
class IDirect3DVertexBuffer8;

// Control type ids.
enum GuiControlType : int32_t {
    kGuiTypeControl = 0,
    kGuiTypeImageButton = 1,
    kGuiTypeCheckBox = 2,
    kGuiTypeRadioButton = 3,
    kGuiTypeMenuButton = 4,
    kGuiTypeSegmentBar = 5,
    kGuiTypeAnimBar = 6,
    kGuiTypeLabel = 7,
    kGuiTypeTextBlock = 8,
    kGuiTypeEditBox = 9,
    kGuiTypeHotKeyEdit = 10,
    kGuiTypePanel = 11,
    kGuiTypeSliderThumb = 12,
    kGuiTypeModalPanel = 13,
    kGuiTypeSpinner = 14,
    kGuiTypeScrollBar = 15,
    kGuiTypeTextList = 16,
    kGuiTypeSelectList = 17,
};

// Mouse states.
constexpr int32_t kGuiMouseIdle = 0;
constexpr int32_t kGuiMouseHover = 1;
constexpr int32_t kGuiMousePressed = 2;

// State block ids used by the controls' drawing.
constexpr int32_t kGuiStateBlockDefault = 0;
constexpr int32_t kGuiStateBlockPoint = 1;
constexpr int32_t kGuiStateBlockAdditive = 3;

class GuiControl {
public:
    // desc may be null: the control then starts hidden and disabled with a generated name.
    explicit GuiControl(const GuiControlDesc* desc);
    GuiControl(const GuiControl&) = delete;
    GuiControl& operator=(const GuiControl&) = delete;

    // ---- Virtual operations, in slot order ----
    virtual HRESULT Layout();
    virtual void SetCursorState(int32_t cursorId, int32_t mouseState);
    virtual HRESULT InitDeviceObjects();
    virtual HRESULT InvalidateDeviceObjects();
    virtual HRESULT RestoreDeviceObjects();
    virtual HRESULT SetDirty();
    virtual HRESULT Render(uint32_t time, IDirect3DDevice8* device);
    virtual HRESULT Update();
    virtual void Free();
    virtual int32_t HitTest(int32_t x, int32_t y);
    virtual GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button);
    virtual GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button);
    virtual GuiControl* OnMouseMove(int32_t x, int32_t y);
    virtual GuiControl* OnKeyDown(uint16_t key);
    virtual GuiControl* OnKeyUp(uint16_t key);
    virtual GuiControl* OnChar(uint8_t character);
    virtual ~GuiControl();
    virtual void SetFocus(int32_t focus);
    virtual int32_t SetWidth(int32_t width);
    virtual int32_t SetHeight(int32_t height);

    // ---- Naming and the tree ----
    void AssignName(const char* name);
    void FixFocusableByType(int32_t focusable);
    // -1 for a null child, one already in the manager's tree, one with a parent, or a modal one.
    int32_t AddChild(GuiControl* child);
    GuiControl* GetChild(int32_t index) const { return children_.Get(index); }
    int32_t GetChildCount() const { return children_.GetCount(); }
    GuiControl* GetParent() const { return parent_; }
    GuiControl* FindChild(const char* name) const;
    GuiControl* FindChildBySerial(int32_t serial) const;
    void CollectFlat(std::vector<GuiControl*>& out);
    int32_t IsChildActive(int32_t serial) const;
    // True when the control lies somewhere below this one.
    bool IsAncestorOf(const GuiControl* control) const;
    int32_t SimulateClick();

    // ---- State (input, focus and visibility) ----
    void SetVisible(int32_t visible);
    void SetEnabled(int32_t enabled);
    void SetChecked(int32_t checked);
    void CloseModalWithResult();
    void CloseModal(int32_t code);

    // ---- Simple setters ----
    void SetX(int32_t x);
    void SetY(int32_t y);
    void SetOpacity(float opacity);
    void SetTextScale(float scale);
    void SetText(const char* text);
    void SetTextColor(int32_t colour);
    void SetFont(int32_t font);
    void SetHAlign(int32_t align);
    void SetVAlign(int32_t align);
    void SetTextOffset(const int32_t* pair);
    void SetCursorId(int32_t cursorId);
    void SetUserTag(int32_t tag) { userTag_ = tag; }
    void SetModalResult(int32_t result) { modalResult_ = result; }
    void SetOwnerDrawn(int32_t ownerDrawn) { ownerDrawn_ = ownerDrawn; }

    // ---- Getters ----
    int32_t GetX() const { return x_; }
    int32_t GetY() const { return y_; }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    int32_t GetAbsX() const { return absX_; }
    int32_t GetAbsY() const { return absY_; }
    const char* GetName() const { return name_.c_str(); }
    const char* GetText() const { return text_ ? text_->c_str() : nullptr; }
    const char* GetImageName() const { return imageName_ ? imageName_->c_str() : nullptr; }
    int32_t GetSerial() const { return serial_; }
    int32_t GetType() const { return type_; }
    int32_t IsVisible() const { return visible_; }
    int32_t IsEnabled() const { return enabled_; }
    int32_t HasFocus() const { return focused_; }
    int32_t IsFocusable() const { return focusable_; }
    float GetOpacity() const { return opacity_; }
    float GetTextScale() const { return textScale_; }
    float GetBaseTextScale() const { return baseTextScale_; }
    int32_t GetCursorId() const { return cursorId_; }
    int32_t GetFontIndex() const { return fontIndex_; }
    int32_t IsOwnerDrawn() const { return ownerDrawn_; }
    int32_t GetUserTag() const { return userTag_; }
    int32_t GetChecked() const { return checked_; }
    int32_t GetMouseState() const { return mouseState_; }
    int32_t GetRadioGroup() const { return radioGroup_; }
    int32_t GetModalResult() const { return modalResult_; }
    int32_t GetCloseResult() const { return closeResult_; }
    int32_t IsModal() const { return modal_; }
    int32_t GetTextureIndex() const { return textureIndex_; }
    int32_t GetClickSound() const { return clickSound_; }
    int32_t IsGeometryDirty() const { return geometryDirty_; }
    int32_t IsContentDirty() const { return contentDirty_; }
    IDirect3DVertexBuffer8* GetVertexBuffer() const { return vertexBuffer_; }
    float GetEffectiveOpacity() const;

    // The text colour of the base rules: disabled, else pressed while mouseState is 2, else normal.
    int32_t GetBaseTextColour() const;

protected:
    friend class GuiManager;

    // Fills the record of a part the control builds for itself: the name; with the control's own record,
    // the image and the click, type and slide sounds; and the control's cursor, font, texture tag and
    // preloading.
    void PrepareChildRecord(GuiControlDesc* record, const char* name, const GuiControlDesc* desc,
                            const char* image) const;
    // Adds a part the control built for itself and answers the part's serial.
    int32_t AdoptChild(GuiControl* child);
    // Creates a quad buffer when there is none and a device exists; E_FAIL when that fails.
    static HRESULT CreateQuadBuffer(IDirect3DVertexBuffer8** buffer);
    // Releases a quad buffer, if any, and clears it.
    static void ReleaseQuadBuffer(IDirect3DVertexBuffer8** buffer);
    // Releases a quad buffer and makes a new one; E_FAIL, with the buffer cleared, when that fails.
    static HRESULT RecreateQuadBuffer(IDirect3DVertexBuffer8** buffer);
    // The control's own quad buffer, as CreateQuadBuffer.
    HRESULT CreateVertexBuffer();
    // The end of InitDeviceObjects: the quad buffer (E_FAIL when it cannot be made), geometry and content
    // marked, then the children's device objects.
    HRESULT FinishDeviceObjects();
    // Height of a line of text: the font's "W" at the text scale, 10 when the font gives none.
    int32_t FontLineHeight() const;
    // The image's registration of the base class: find, or register in the control's size.
    void RegisterImageSized();
    // Find the image, or register it with the control's size (no size comparison).
    void FindOrRegisterImage();
    // Takes the image's size when both sides are 0 and its texture can be had.
    void TakeImageSizeWhenUnsized();
    // Writes the control's quad at absX/absY with the texture's coordinates.
    HRESULT WriteQuad();
    // Writes a quad over the pixels [left, right) x [top, bottom) into a buffer, white at the control's
    // opacity, with texture coordinates u0 to u1 across and v0 to v1 down.
    struct PixelRect {
        int32_t left, top, right, bottom;
    };
    struct UvRect {
        float u0, v0, u1, v1;
    };
    HRESULT WriteRectQuad(IDirect3DVertexBuffer8* buffer, const PixelRect& rect, const UvRect& uv) const;
    // The texture coordinates of a texture's far edges (loading it); 1 and 1 without a texture.
    static void TextureExtent(int32_t texture, float* uMax, float* vMax);
    // absX/absY from the position and the parent's absolute position.
    void ComputeAbsolutePosition();
    // The anchor of the text: the offset, else the alignments.
    void TextAnchor(int32_t* anchorX, int32_t* anchorY) const;
    // Draws text at a point in the control's font, alignments and text scale.
    void DrawTextAt(float x, float y, const char* text, int32_t colour, float opacity,
                    int32_t stateBlock = kGuiStateBlockDefault) const;
    // The same over a black shadow one pixel down and right.
    void DrawShadowedText(float x, float y, const char* text, int32_t colour, float opacity) const;
    // Draws text at the text anchor with the control's opacity.
    void DrawTextAtAnchor(const char* text, int32_t colour) const;
    // The opening of drawing after the visibility checks: the content brought up to date, and the layout
    // when the geometry changed. Without a buffer the control only lays out and draws its children; the
    // answer is then false and *result is what Render returns.
    bool PrepareQuadDraw(uint32_t time, IDirect3DDevice8* device, HRESULT* result);
    // Plays the click sound at a point.
    void PlayClickSound(float x, float y) const;
    // The start of a press: the pressed cursor, and when the state changes the pressed state and the
    // manager's pressed id. True when the state changed.
    bool TakePress();
    // Ends a mouse press: cursor, mouse state and ids, then hovers what lies under the point.
    void EndPress(int32_t x, int32_t y);
    // The hover step: cursor, mouse state and the manager's hovered id; markContent also marks the content
    // when the state changes.
    void HoverStep(bool markContent = false);
    // The step off the control: idle cursor and state (marking the content when it changes), and the
    // manager's hovered id given up.
    void HoverOff();
    // Returns to idle, marking the content when the state changes.
    void BecomeIdle();
    // Releases focus, hover and press of this control and of its subtree (hiding and disabling).
    void ReleaseStates();
    // Common rule of the key handlers of the base class.
    template <typename Callback, typename Arg, typename ChildOffer>
    GuiControl* KeyRule(Callback callback, Arg arg, ChildOffer offerChildren);
    // Opening of the handlers of controls that are never pressed: while another control is pressed the
    // event only goes to the children; a disabled or hidden control takes nothing; a child that takes the
    // event ends it (a left-button event then sets this control idle, with markContent by BecomeIdle).
    // *done says the result is final.
    template <typename Offer>
    GuiControl* PassiveOpening(Offer offerChildren, bool leftButton, bool* done, bool markContent = false) {
        *done = true;
        if (AnyPressed()) return enabled_ && visible_ ? offerChildren() : nullptr;
        if (!enabled_ || !visible_) return nullptr;
        if (GuiControl* taken = offerChildren()) {
            if (leftButton) {
                if (markContent) {
                    BecomeIdle();
                } else {
                    mouseState_ = kGuiMouseIdle;
                }
            }
            return taken;
        }
        *done = false;
        return nullptr;
    }
    // PassiveOpening of a button press (down) or release, then the hit test: a point off the control
    // ends the event untaken.
    GuiControl* PassiveButtonOpening(int32_t x, int32_t y, int32_t button, bool down, bool* done,
                                     bool markContent = false);
    // The release of a control that is never pressed: a left release on it takes the hover step
    // (markHover passed on) and calls the release callback.
    GuiControl* PassiveMouseUp(int32_t x, int32_t y, int32_t button, bool markIdle, bool markHover);
    // True when the manager's pressed control is this one.
    bool IsPressedOne() const;
    // True when some control is pressed (a stale pressed id clears itself).
    static bool AnyPressed();
    static GuiManager& Manager();

    int32_t textureIndex_ = -1;
    std::optional<std::string> imageName_;
    std::string name_;
    int32_t type_ = kGuiTypeControl;
    GuiControl* parent_ = nullptr;
    GuiChildList children_;
    int32_t clickSound_ = -1;
    int32_t focused_ = 0;
    int32_t focusable_ = 0;
    int32_t enabled_ = 0;
    int32_t visible_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t absX_ = 0;
    int32_t absY_ = 0;
    std::optional<std::string> text_;
    float textScale_ = 1.0f;
    float baseTextScale_ = 1.0f;
    float pulseSpeed_ = 0.04f;
    int32_t radioGroup_ = 0;
    int32_t userTag_ = 0;
    int32_t checked_ = 0;
    int32_t mouseState_ = kGuiMouseIdle;
    int32_t cursorId_ = -1;
    int32_t fontIndex_ = -1;
    int32_t modalResult_ = 0;
    int32_t serial_ = 0;
    int32_t modal_ = 0;
    int32_t textureTag_ = -1;
    int32_t preload_ = 1;
    int32_t geometryDirty_ = 0;
    int32_t contentDirty_ = 0;
    int32_t closeResult_ = 0;
    int32_t normalColour_ = 0xB4B4B4;
    int32_t pressedColour_ = 0xFFFFFF;
    int32_t disabledColour_ = 0x646464;
    GuiMouseButtonCallback onMouseDown_ = nullptr;
    GuiMouseButtonCallback onMouseUp_ = nullptr;
    GuiMouseMoveCallback onMouseMove_ = nullptr;
    GuiKeyCallback onKeyDown_ = nullptr;
    GuiKeyCallback onKeyUp_ = nullptr;
    GuiCharCallback onChar_ = nullptr;
    GuiNotifyCallback onHide_ = nullptr;
    GuiNotifyCallback onShow_ = nullptr;
    GuiNotifyCallback onClick_ = nullptr;
    IDirect3DVertexBuffer8* vertexBuffer_ = nullptr;
    std::optional<std::array<int32_t, 2>> textOffset_;
    int32_t hAlign_ = 1;
    int32_t vAlign_ = 1;
    float opacity_ = 1.0f;
    int32_t ownerDrawn_ = 0;
    // Longest text the control keeps (0: no limit); the edit boxes hold at most 99 characters.
    size_t textCap_ = 0;

private:
    // Serials in making order, and the numbers of controls made without a name.
    static int32_t serialCounter_;
    static int32_t generatedNameCounter_;
    friend int32_t GuiNextSerialPeek();
    friend int32_t GuiNextGeneratedNamePeek();
};

// The process-wide counters behind serials and generated names; they only grow.
int32_t GuiNextSerialPeek();
int32_t GuiNextGeneratedNamePeek();
