// Owns the top-level controls and keeps the four ids that make control states global: the focused,
// hovered, pressed and modal control, each held as a serial. A lookup of an id whose control is gone
// clears the id. Serial lookups go through a map of exactly the controls reachable from the top-level
// list, so a subtree that was built but not yet added is not part of the tree.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gui/gui_child_list.h"
#include "platform/types.h"

class GuiControl;
class IDirect3DDevice8;

class GuiManager {
public:
    GuiManager();
    virtual ~GuiManager();
    GuiManager(const GuiManager&) = delete;
    GuiManager& operator=(const GuiManager&) = delete;

    // ---- Tree and lookup ----
    // -1 for null, or for a control that already has a parent or is already in the tree (either would
    // give it two owners); otherwise appended (a modal control is hidden at once) and its index returned.
    int32_t AddTopLevel(GuiControl* control);
    GuiControl* GetTopLevel(int32_t index) const { return topLevel_.Get(index); }
    int32_t GetTopLevelCount() const { return topLevel_.GetCount(); }
    int32_t IndexOfName(const char* name) const;
    GuiControl* FindByName(const char* name) const;
    GuiControl* FindBySerial(int32_t serial) const;
    int32_t IsActive(int32_t serial) const;
    void RebuildFocusOrder();
    void Clear();
    void InvalidateDeviceObjects();
    void RestoreDeviceObjects();
    void InitDeviceObjects();
    void SetDirty();
    const std::vector<GuiControl*>& GetFocusOrder() const { return focusOrder_; }
    // True when the control is reachable from the top-level list.
    bool Contains(const GuiControl* control) const;

    // ---- States ----
    int32_t GetFocusedId() const { return focusedId_; }
    int32_t GetHoveredId() const { return hoveredId_; }
    int32_t GetPressedId() const { return pressedId_; }
    int32_t GetModalId() const { return modalId_; }
    GuiControl* GetFocusedControl();
    GuiControl* GetHoveredControl();
    GuiControl* GetPressedControl();
    GuiControl* GetModalControl();
    void SetFocused(int32_t serial);
    void SetHovered(int32_t serial);
    void SetPressed(int32_t serial);
    void SetModal(int32_t serial);
    void SetRadioGroup(int32_t serial);
    GuiControl* FocusNext(int32_t forward);

    // ---- Input and drawing ----
    GuiControl* OnMouseMove(int32_t x, int32_t y);
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button);
    GuiControl* OnMouseUp(int32_t x, int32_t y, int32_t button);
    GuiControl* OnKeyDown(uint16_t key);
    GuiControl* OnKeyUp(uint16_t key);
    GuiControl* OnChar(uint8_t character);
    HRESULT Render(uint32_t time, IDirect3DDevice8* device);

    // ---- Bookkeeping the controls call ----
    // A child joined a parent: when the parent is in the tree, the child's subtree enters it.
    void OnChildAdded(GuiControl* parent, GuiControl* child);
    // A control is being deleted: it leaves the lookup map and the focus order.
    void OnControlDeleted(GuiControl* control);
    // Direct id resets used when a press or hover ends.
    void ClearPressedIf(int32_t serial);
    void ClearHoveredIf(int32_t serial);

private:
    GuiControl* Lookup(int32_t* id);
    void RegisterSubtree(GuiControl* control);
    int32_t IndexInFocusOrder(const GuiControl* control) const;

    int32_t focusedId_ = -1;
    int32_t hoveredId_ = -1;
    int32_t pressedId_ = -1;
    int32_t modalId_ = -1;
    GuiChildList topLevel_;
    std::vector<GuiControl*> focusOrder_;
    std::unordered_map<int32_t, GuiControl*> bySerial_;
    bool clearing_ = false;

private:
    // The one SetGuiManager installed; null while the default answers.
    static GuiManager* installed_;
    friend GuiManager* GetGuiManager();
    friend void SetGuiManager(GuiManager* manager);
};

// The application's GUI manager; a shared default one while none is installed. Never null.
GuiManager* GetGuiManager();
// Installs the manager (not owned); null goes back to the default one.
void SetGuiManager(GuiManager* manager);
