/*
 * Keeps the GUI's global control states and routes input to the controls. Top-level controls live
 * in a child list, and every control reachable from that list is indexed by serial. The flat focus
 * order is rebuilt whenever the tree grows. The focused, hovered, pressed and modal states are
 * stored as serials and resolved through that index, so a deleted control stops resolving and its
 * id falls back to -1 on the next lookup. Input goes to the modal control when there is one,
 * otherwise to the whole top-level list, and Tab is handled here by walking the focus order.
 */
#include "gui/gui_manager.h"

#include <algorithm>
#include <cstring>

#include "gui/gui_backend.h"
#include "gui/gui_control.h"

namespace {

// The Tab key moves the focus to the next control that takes it.
constexpr uint16_t kKeyTab = 9;

}  // namespace

GuiManager* GuiManager::installed_ = nullptr;

GuiManager* GetGuiManager() {
    // Heap-held so that it outlives every control deleted during shut-down.
    static GuiManager* defaultManager = new GuiManager();
    // An installed manager always wins; SetGuiManager(nullptr) brings the default back.
    return GuiManager::installed_ != nullptr ? GuiManager::installed_ : defaultManager;
}

void SetGuiManager(GuiManager* manager) {
    GuiManager::installed_ = manager;
}

GuiManager::GuiManager() = default;

GuiManager::~GuiManager() {
    Clear();
}

// ---- Tree and lookup ----

void GuiManager::RegisterSubtree(GuiControl* control) {
    std::vector<GuiControl*> flat;
    control->CollectFlat(flat);
    // The control and each descendant enter the map; a serial already present is overwritten by
    // the later control.
    for (GuiControl* c : flat) bySerial_[c->GetSerial()] = c;
}

int32_t GuiManager::AddTopLevel(GuiControl* control) {
    if (control == nullptr || control->GetParent() != nullptr || Contains(control)) return -1;
    int32_t index = topLevel_.Add(control);
    RegisterSubtree(control);
    if (control->IsModal()) control->SetVisible(0);
    // Rebuilt from scratch so the new subtree takes its place in tree order.
    RebuildFocusOrder();
    return index;
}

int32_t GuiManager::IndexOfName(const char* name) const {
    // Null or empty names never match.
    if (name == nullptr || name[0] == '\0') return -1;
    for (int32_t i = 0; i < topLevel_.GetCount(); ++i) {
        GuiControl* control = topLevel_.Get(i);
        // Only the direct top-level controls are compared, by exact case-sensitive name, and the
        // first match wins.
        if (control != nullptr && std::strcmp(control->GetName(), name) == 0) return i;
    }
    return -1;
}

GuiControl* GuiManager::FindByName(const char* name) const {
    return topLevel_.FindByName(name);
}

GuiControl* GuiManager::FindBySerial(int32_t serial) const {
    // Negative serials mean none, so -1 ids resolve to null without a map search.
    if (serial < 0) return nullptr;
    auto it = bySerial_.find(serial);
    return it != bySerial_.end() ? it->second : nullptr;
}

bool GuiManager::Contains(const GuiControl* control) const {
    return control != nullptr && FindBySerial(control->GetSerial()) == control;
}

int32_t GuiManager::IsActive(int32_t serial) const {
    // The control is in the tree and it and every control above it are visible and enabled.
    for (const GuiControl* c = FindBySerial(serial); c != nullptr; c = c->GetParent()) {
        if (!c->IsVisible() || !c->IsEnabled()) return 0;
        // A parentless control found in the map is a top-level one, so the walk ended with
        // everything on the path active; a serial not in the map gives 0.
        if (c->GetParent() == nullptr) return 1;
    }
    return 0;
}

void GuiManager::RebuildFocusOrder() {
    focusOrder_.clear();
    // Tree order is the Tab order; it holds every control, focusable or not, and FocusNext skips
    // any that do not keep focus after SetFocus(1).
    topLevel_.CollectFlat(focusOrder_);
}

void GuiManager::Clear() {
    focusOrder_.clear();
    // The flag stops OnControlDeleted from searching the focus order, which is already empty, for
    // each control DeleteAll removes.
    clearing_ = true;
    topLevel_.DeleteAll();
    clearing_ = false;
    // Cleared only after the deletions, which erase their own entries as they go.
    bySerial_.clear();
}

void GuiManager::InvalidateDeviceObjects() {
    topLevel_.InvalidateDeviceObjects();
}
void GuiManager::RestoreDeviceObjects() {
    topLevel_.RestoreDeviceObjects();
}
void GuiManager::InitDeviceObjects() {
    topLevel_.InitDeviceObjects();
}
void GuiManager::SetDirty() {
    topLevel_.SetDirty();
}

void GuiManager::OnChildAdded(GuiControl* parent, GuiControl* child) {
    // A child added under a parent outside the tree stays unregistered until that parent's subtree
    // is added.
    if (!Contains(parent)) return;
    RegisterSubtree(child);
    RebuildFocusOrder();
}

void GuiManager::OnControlDeleted(GuiControl* control) {
    auto it = bySerial_.find(control->GetSerial());
    // A control not in the map, or whose serial now names another control, is ignored, so a late
    // delete cannot remove another control's entry.
    if (it == bySerial_.end() || it->second != control) return;
    bySerial_.erase(it);
    if (clearing_) return;
    // Keep the focus order free of deleted controls.
    auto pos = std::find(focusOrder_.begin(), focusOrder_.end(), control);
    if (pos != focusOrder_.end()) focusOrder_.erase(pos);
}

void GuiManager::ClearPressedIf(int32_t serial) {
    if (pressedId_ == serial) pressedId_ = -1;
}

void GuiManager::ClearHoveredIf(int32_t serial) {
    if (hoveredId_ == serial) hoveredId_ = -1;
}

// ---- States ----

GuiControl* GuiManager::Lookup(int32_t* id) {
    GuiControl* control = FindBySerial(*id);
    // Resetting the id on a failed lookup forgets a deleted focused, hovered, pressed or modal
    // control on the next getter call.
    if (control == nullptr) *id = -1;
    return control;
}

GuiControl* GuiManager::GetFocusedControl() {
    return Lookup(&focusedId_);
}
GuiControl* GuiManager::GetHoveredControl() {
    return Lookup(&hoveredId_);
}
GuiControl* GuiManager::GetPressedControl() {
    return Lookup(&pressedId_);
}
GuiControl* GuiManager::GetModalControl() {
    return Lookup(&modalId_);
}

void GuiManager::SetFocused(int32_t serial) {
    // An unknown serial clears focus. The id changes before the previous control's SetFocus(0)
    // runs, so anything that call reads from the manager already sees the new id.
    if (FindBySerial(serial) == nullptr) serial = -1;
    GuiControl* previous = GetFocusedControl();
    focusedId_ = serial;
    if (previous != nullptr) previous->SetFocus(0);
}

void GuiManager::SetHovered(int32_t serial) {
    // Hover is frozen while a press is held, so dragging over other controls does not take it.
    if (GetPressedControl() != nullptr) return;
    if (serial == hoveredId_) return;
    GuiControl* previous = GetHoveredControl();
    hoveredId_ = serial;
    GuiControl* hovered = GetHoveredControl();
    // The previous control drops to idle and is redrawn; its cursor is reset only when nothing new
    // is hovered, otherwise the cursor is left to the newly hovered control.
    if (previous != nullptr) {
        if (hovered == nullptr) previous->SetCursorState(-1, kGuiMouseIdle);
        previous->mouseState_ = kGuiMouseIdle;
        previous->contentDirty_ = 1;
    }
    if (hovered != nullptr) pressedId_ = -1;
}

void GuiManager::SetPressed(int32_t serial) {
    // The id is stored even for an unknown serial; only a known control clears the hover, first
    // idling a different hovered control so that it is redrawn without its hover look.
    pressedId_ = serial;
    GuiControl* pressed = FindBySerial(serial);
    if (pressed == nullptr) return;
    GuiControl* hovered = GetHoveredControl();
    if (hovered != nullptr && hovered != pressed) {
        hovered->mouseState_ = kGuiMouseIdle;
        hovered->contentDirty_ = 1;
    }
    hoveredId_ = -1;
}

void GuiManager::SetModal(int32_t serial) {
    // With -1 or an unknown serial the modal state simply ends. Otherwise any press, focus or
    // hover outside the modal subtree is ended, and a move at the cursor lets the modal's controls
    // pick up the hover.
    modalId_ = serial;
    GuiControl* modal = GetModalControl();
    if (modal == nullptr) return;
    GuiControl* pressed = GetPressedControl();
    if (pressed != nullptr && !modal->IsAncestorOf(pressed)) {
        // Released just outside its top left corner, so no click follows.
        pressed->OnMouseUp(pressed->GetAbsX() - 1, pressed->GetAbsY() - 1, 0);
    }
    GuiControl* focused = GetFocusedControl();
    if (focused != nullptr && !modal->IsAncestorOf(focused)) focused->SetFocus(0);
    GuiControl* hovered = GetHoveredControl();
    if (hovered != nullptr && !modal->IsAncestorOf(hovered)) {
        hovered->SetCursorState(-1, kGuiMouseIdle);
        hovered->mouseState_ = kGuiMouseIdle;
        hovered->contentDirty_ = 1;
    }
    GuiBackend* backend = GetGuiBackend();
    OnMouseMove(backend->GetCursorX(), backend->GetCursorY());
}

void GuiManager::SetRadioGroup(int32_t serial) {
    GuiControl* control = FindBySerial(serial);
    // Unknown, non-radio or already checked controls are left as they are, so a second call does
    // nothing.
    if (control == nullptr || control->checked_ == 1 || control->type_ != kGuiTypeRadioButton) return;
    control->checked_ = 1;
    control->contentDirty_ = 1;
    // The focus order holds every control in the tree, so each checked radio button of the same
    // group is cleared, under whatever parent it sits.
    for (GuiControl* other : focusOrder_) {
        if (other == control || other->type_ != kGuiTypeRadioButton) continue;
        if (other->radioGroup_ != control->radioGroup_ || !other->checked_) continue;
        other->checked_ = 0;
        other->contentDirty_ = 1;
    }
}

int32_t GuiManager::IndexInFocusOrder(const GuiControl* control) const {
    auto pos = std::find(focusOrder_.begin(), focusOrder_.end(), control);
    return pos != focusOrder_.end() ? static_cast<int32_t>(pos - focusOrder_.begin()) : -1;
}

GuiControl* GuiManager::FocusNext(int32_t forward) {
    // Tab does not move focus while a press is held.
    if (GetPressedControl() != nullptr) return nullptr;
    GuiControl* modal = GetModalControl();
    GuiControl* focused = GetFocusedControl();
    // The search starts after the focused control, or after the modal control when nothing is
    // focused; with neither it starts from one end of the order.
    int32_t start = -1;
    if (focused != nullptr) {
        start = IndexInFocusOrder(focused);
    } else if (modal != nullptr) {
        start = IndexInFocusOrder(modal);
    }
    // Snapshot: a focus change may run callbacks, but never changes the order itself.
    std::vector<GuiControl*> order = focusOrder_;
    const int32_t count = static_cast<int32_t>(order.size());
    std::vector<int32_t> sequence;
    sequence.reserve(order.size());
    // With 5 controls and start 2, forward visits 3, 4, 0, 1 and backward visits 1, 0, 4, 3; the
    // start itself is never visited again.
    if (start < 0) {
        for (int32_t i = 0; i < count; ++i) sequence.push_back(forward ? i : count - 1 - i);
    } else if (forward) {
        for (int32_t i = start + 1; i < count; ++i) sequence.push_back(i);
        for (int32_t i = 0; i < start; ++i) sequence.push_back(i);
    } else {
        for (int32_t i = start - 1; i >= 0; --i) sequence.push_back(i);
        for (int32_t i = count - 1; i > start; --i) sequence.push_back(i);
    }
    for (int32_t i : sequence) {
        GuiControl* candidate = order[static_cast<size_t>(i)];
        // Candidates deleted by an earlier candidate's callbacks are skipped, as are those outside
        // the modal subtree.
        if (!Contains(candidate)) continue;
        if (modal != nullptr && !modal->IsAncestorOf(candidate)) continue;
        candidate->SetFocus(1);
        // A candidate counts only if it keeps focus after SetFocus(1); when none does, null is
        // returned.
        if (candidate->HasFocus()) return candidate;
    }
    return nullptr;
}

// ---- Input and drawing ----

GuiControl* GuiManager::OnMouseMove(int32_t x, int32_t y) {
    if (GuiControl* modal = GetModalControl()) return modal->OnMouseMove(x, y);
    return topLevel_.OnMouseMove(x, y);
}

GuiControl* GuiManager::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    // A focused key-binding field takes the press, so that mouse buttons can be bound.
    GuiControl* focused = GetFocusedControl();
    if (focused != nullptr && focused->GetType() == kGuiTypeHotKeyEdit)
        return focused->OnMouseDown(x, y, button);
    // A modal control gets the input alone; the rest of the tree does not see it.
    if (GuiControl* modal = GetModalControl()) return modal->OnMouseDown(x, y, button);
    return topLevel_.OnMouseDown(x, y, button);
}

GuiControl* GuiManager::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    if (GuiControl* modal = GetModalControl()) return modal->OnMouseUp(x, y, button);
    return topLevel_.OnMouseUp(x, y, button);
}

GuiControl* GuiManager::OnKeyDown(uint16_t key) {
    // Tab is taken here before any control, modal or not, sees it, and it only moves forward.
    if (key == kKeyTab) return FocusNext(1);
    if (GuiControl* modal = GetModalControl()) return modal->OnKeyDown(key);
    return topLevel_.OnKeyDown(key);
}

GuiControl* GuiManager::OnKeyUp(uint16_t key) {
    if (GuiControl* modal = GetModalControl()) return modal->OnKeyUp(key);
    return topLevel_.OnKeyUp(key);
}

GuiControl* GuiManager::OnChar(uint8_t character) {
    if (GuiControl* modal = GetModalControl()) return modal->OnChar(character);
    return topLevel_.OnChar(character);
}

HRESULT GuiManager::Render(uint32_t time, IDirect3DDevice8* device) {
    if (device == nullptr) return E_FAIL;
    // The vertex format is set once for the whole tree before anything is drawn.
    GetGuiBackend()->SetVertexFormat(device, kGuiVertexFormat);
    return topLevel_.Render(time, device);
}
