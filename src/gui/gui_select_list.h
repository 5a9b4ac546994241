// The list box of the menus: a text list with one selected line, drawn as a selection bar under the
// line's text (with a focus overlay while the list has the keyboard focus), chosen with the mouse or the
// up and down keys and kept in view. It scrolls by whole lines: its scroll bar's position is the top row.
// Lines wider than the list are drawn smaller.
#pragma once

#include <cstdint>

#include "gui/gui_text_list.h"

class GuiBackend;

class GuiSelectList : public GuiTextList {
public:
    explicit GuiSelectList(const GuiControlDesc* desc);
    ~GuiSelectList() override;

    HRESULT Layout() override;
    HRESULT InitDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;
    HRESULT RestoreDeviceObjects() override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    HRESULT Update() override;
    void Free() override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnKeyDown(uint16_t key) override;

    // -1 clears the selection; an index outside -1..count-1 only hides the bar until the next draw.
    void SetSelection(int32_t index);
    int32_t GetSelection() const { return selection_; }
    // The line under a screen point, -1 when none.
    int32_t ItemAtPoint(int32_t x, int32_t y) const;
    // Brings the selection into view (the bottom row when it was out of view). 0.
    virtual HRESULT ScrollToSelection();
    // Writes the selection bar's quad; E_FAIL when the buffer cannot be written.
    HRESULT LayoutSelection();

    int32_t GetSelectionImage() const { return selectionImage_; }
    int32_t GetFocusImage() const { return focusImage_; }
    int32_t IsBarVisible() const { return barVisible_; }
    int32_t GetBarLeft() const { return barLeft_; }
    int32_t GetBarTop() const { return barTop_; }
    int32_t GetBarRight() const { return barRight_; }
    int32_t GetBarBottom() const { return barBottom_; }
    IDirect3DVertexBuffer8* GetBarBuffer() const { return barBuffer_; }
    // Rows that fit the text area.
    int32_t VisibleRows() const;

private:
    // Keeps the scroll bar's range equal to the rows that do not fit.
    void UpdateRange();
    void ReleaseBarBuffer();
    // Shows the selection bar over the selected row, `firstShown` being the item in the top row.
    void PlaceBar(int32_t firstShown, int32_t lineHeight);
    // Draws item `item` in row `row` of the text area, in its colour and with its shadow.
    void DrawRow(GuiBackend* backend, int32_t item, int32_t row, int32_t lineHeight) const;

    int32_t selectionImage_ = -1;
    int32_t focusImage_ = -1;
    int32_t barLeft_ = 0;
    int32_t barTop_ = 0;
    int32_t barRight_ = 0;
    int32_t barBottom_ = 0;
    int32_t barVisible_ = 0;
    int32_t barDirty_ = 0;
    IDirect3DVertexBuffer8* barBuffer_ = nullptr;
    GuiNotifyCallback onSelChange_ = nullptr;
    int32_t selection_ = -1;
    int32_t selectSound_ = -1;
};
