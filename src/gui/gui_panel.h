// The image container of the interface: draws one image (with disabled and pressed variants), tests hits
// against the image's alpha so transparent parts let clicks through, can be dragged, and keeps its
// children centred in an 800 x 600 layout area when made wider or taller. The modal panel starts hidden
// and takes all input while shown.
#pragma once

#include "gui/gui_control.h"

class GuiPanel : public GuiControl {
public:
    explicit GuiPanel(const GuiControlDesc* desc);
    ~GuiPanel() override;

    HRESULT InitDeviceObjects() override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    HRESULT Update() override;
    int32_t HitTest(int32_t x, int32_t y) override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseMove(int32_t x, int32_t y) override;
    int32_t SetWidth(int32_t width) override;
    int32_t SetHeight(int32_t height) override;
    virtual int32_t SetImage(int32_t textureIndex);

    int32_t ArrangeTitlePanels();
    int32_t IsDraggable() const { return draggable_; }
    int32_t GetDisabledImage() const { return disabledImage_; }
    int32_t GetPressedImage() const { return pressedImage_; }

protected:
    // The image for the current state.
    int32_t SelectImage() const;
    // The disabled and pressed images: the "_e" and "_p" variants where such files exist, else found by
    // name, else the panel's own image; only those not yet known.
    void RegisterStateVariants();
    // Queues the selected image from the panel's buffer.
    void QueueImage(int32_t image);
    // What the panel shows when it renders: the image for its state.
    virtual void QueueImages();

    int32_t lastMouseX_ = 0;
    int32_t lastMouseY_ = 0;
    int32_t disabledImage_ = -1;
    int32_t pressedImage_ = -1;
    int32_t draggable_ = 1;
    // The slider thumb takes the focus when pressed.
    bool focusOnPress_ = false;
};

class GuiModalPanel : public GuiPanel {
public:
    explicit GuiModalPanel(const GuiControlDesc* desc);
    ~GuiModalPanel() override;
};
