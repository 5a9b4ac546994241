// The owning list of a control's children (and of the GUI manager's top-level controls). Device, layout
// and drawing calls run first to last, so a later control lies on top; input runs last to first, so the
// upper control gets the event first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

class GuiControl;
class IDirect3DDevice8;

class GuiChildList {
public:
    GuiChildList();
    virtual ~GuiChildList();
    GuiChildList(const GuiChildList&) = delete;
    GuiChildList& operator=(const GuiChildList&) = delete;

    // Deletes every control, first to last, and empties the list.
    int32_t DeleteAll();
    // -1 for null; otherwise the control loses the focus and is appended; returns its index. The parent
    // is not set here.
    int32_t Add(GuiControl* control);
    GuiControl* Get(int32_t index) const;
    int32_t GetCount() const { return static_cast<int32_t>(controls_.size()); }

    // Depth first, each control before its own children; names compared exactly.
    GuiControl* FindByName(const char* name) const;
    GuiControl* FindBySerial(int32_t serial) const;
    // 1 when the control is in this subtree and it and every control above it here are visible and enabled.
    int32_t IsActive(int32_t serial) const;
    int32_t CollectFlat(std::vector<GuiControl*>& out) const;

    int32_t InitDeviceObjects();
    int32_t InvalidateDeviceObjects();
    int32_t RestoreDeviceObjects();
    int32_t SetDirty();
    int32_t Layout();
    int32_t Render(uint32_t time, IDirect3DDevice8* device);

    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button);
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button);
    GuiControl* OnMouseMove(int32_t x, int32_t y);
    GuiControl* OnKeyDown(uint16_t key);
    GuiControl* OnKeyUp(uint16_t key);
    GuiControl* OnChar(uint8_t character);

private:
    std::vector<GuiControl*> controls_;
};
