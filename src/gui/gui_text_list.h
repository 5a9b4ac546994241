// A scrolling list of text lines drawn over a background panel, with a vertical scroll bar at its right
// edge. The list owns its lines. Its scroll bar counts half lines, so the list moves half a row per step.
// The select list builds on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_control.h"

class GuiPanel;
class GuiScrollBar;

class GuiTextList : public GuiControl {
public:
    explicit GuiTextList(const GuiControlDesc* desc);
    ~GuiTextList() override;

    HRESULT Layout() override;
    HRESULT InitDeviceObjects() override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    HRESULT Update() override;
    void Free() override;
    int32_t HitTest(int32_t x, int32_t y) override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnMouseMove(int32_t x, int32_t y) override;
    GuiControl* OnKeyDown(uint16_t key) override;
    GuiControl* OnKeyUp(uint16_t key) override;
    GuiControl* OnChar(uint8_t character) override;
    // The keyboard focus of a list is the focus of its scroll bar's thumb.
    void SetFocus(int32_t focus) override;

    // ---- Lines (null strings are refused; the list keeps its own copies) ----
    // Index of the new line, -1 for null.
    int32_t AddItem(const char* text);
    // Inserts before an existing line; any other index appends.
    void InsertItem(int32_t index, const char* text);
    // Replaces an existing line; nothing for a bad index or null.
    void SetItem(int32_t index, const char* text);
    void DeleteItem(int32_t index);
    void SwapItems(int32_t i, int32_t j);
    void Clear();
    // Null out of range.
    const char* GetItem(int32_t index) const;
    int32_t GetItemCount() const { return static_cast<int32_t>(items_.size()); }

    int32_t IsFocused() const;
    // Scrolls to the last line.
    HRESULT ScrollToEnd();

    GuiScrollBar* GetScrollBar() const;
    GuiPanel* GetBackPanel() const;
    int32_t GetTextLeft() const { return textLeft_; }
    int32_t GetTextTop() const { return textTop_; }
    int32_t GetTextRight() const { return textRight_; }
    int32_t GetTextBottom() const { return textBottom_; }
    // Height of a row: the font's "W" at the text scale, 10 when the font gives none.
    int32_t LineHeight() const;
    // The scroll range in half lines that the list keeps on its scroll bar.
    int32_t HalfLineRange() const;

protected:
    // The text area from the back panel and the margins.
    void ComputeTextArea();
    // Sizes the list around its scroll bar and back panel, puts the scroll bar at the panel's right (and
    // the panel at x 0 when placeBackPanel) and works out the text area. Without either part the list
    // hides and the answer is false.
    bool FitToParts(bool placeBackPanel);
    // The shared part of the input handlers: a child's answer, adjusted as the list does.
    enum class Taker { kNone, kScrollBar, kBackPanel, kOther };
    Taker WhoTook(const GuiControl* control) const;
    // Renders every child but the back panel.
    void RenderChildrenOverItems(uint32_t time, IDirect3DDevice8* device);

    std::vector<std::string> items_;
    int32_t scrollBarSerial_ = -1;
    int32_t backPanelSerial_ = -1;
    int32_t textLeft_ = 0;
    int32_t textTop_ = 0;
    int32_t textRight_ = 0;
    int32_t textBottom_ = 0;
    int32_t marginTop_ = 0;
    int32_t marginBottom_ = 0;
    int32_t marginLeft_ = 0;
    int32_t marginRight_ = 0;
    int32_t childrenOverItems_ = 0;
};
