/*
 * Keeps a control's owned children in the order they were added. Searches go depth first: each
 * list checks its own controls and then asks each control, through FindChild, FindChildBySerial or
 * IsChildActive, to search its own child list, so the recursion alternates between lists and
 * controls. Device, layout and render calls are forwarded in order. Input events are offered from
 * last to first through OfferLastToFirst, and the control that takes the event is returned.
 * Destroying the list deletes every control in it.
 */
#include "gui/gui_child_list.h"

#include <cstring>

#include "gui/gui_control.h"

GuiChildList::GuiChildList() = default;

GuiChildList::~GuiChildList() {
    DeleteAll();
}

int32_t GuiChildList::DeleteAll() {
    // Entries are cleared one by one so that a control deleted later never sees a freed sibling.
    for (size_t i = 0; i < controls_.size(); ++i) {
        GuiControl* control = controls_[i];
        controls_[i] = nullptr;
        delete control;
    }
    controls_.clear();
    return 0;
}

int32_t GuiChildList::Add(GuiControl* control) {
    // The control loses focus before it is appended. The returned index is the new count minus
    // one, so the first control added gets 0.
    if (control == nullptr) return -1;
    control->SetFocus(0);
    controls_.push_back(control);
    return GetCount() - 1;
}

GuiControl* GuiChildList::Get(int32_t index) const {
    // A negative index or one past the end answers null.
    if (index < 0 || index >= GetCount()) return nullptr;
    return controls_[static_cast<size_t>(index)];
}

GuiControl* GuiChildList::FindByName(const char* name) const {
    // A null or empty name matches nothing, even a control whose name is empty.
    if (name == nullptr || name[0] == '\0') return nullptr;
    for (GuiControl* control : controls_) {
        if (control == nullptr) continue;
        if (std::strcmp(control->GetName(), name) == 0) return control;
        // Each control is compared before its children are searched, so a match higher in the tree
        // wins over one below it.
        if (GuiControl* found = control->FindChild(name)) return found;
    }
    return nullptr;
}

GuiControl* GuiChildList::FindBySerial(int32_t serial) const {
    // A negative serial matches nothing.
    if (serial < 0) return nullptr;
    for (GuiControl* control : controls_) {
        if (control == nullptr) continue;
        if (control->GetSerial() == serial) return control;
        if (GuiControl* found = control->FindChildBySerial(serial)) return found;
    }
    return nullptr;
}

int32_t GuiChildList::IsActive(int32_t serial) const {
    if (serial < 0) return 0;
    for (GuiControl* control : controls_) {
        if (control == nullptr) continue;
        // Once the control is found, its own visibility and enablement decide the answer. The
        // controls above it are checked by IsChildActive, which answers 0 for a hidden or disabled
        // control before looking at its children.
        if (control->GetSerial() == serial) return control->IsVisible() && control->IsEnabled() ? 1 : 0;
        if (control->IsChildActive(serial)) return 1;
    }
    return 0;
}

int32_t GuiChildList::CollectFlat(std::vector<GuiControl*>& out) const {
    for (GuiControl* control : controls_) {
        // Each control adds itself and then its subtree, so out receives the tree in pre-order.
        if (control != nullptr) control->CollectFlat(out);
    }
    return 0;
}

int32_t GuiChildList::InitDeviceObjects() {
    for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->InitDeviceObjects();
    return 0;
}

int32_t GuiChildList::InvalidateDeviceObjects() {
    for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->InvalidateDeviceObjects();
    return 0;
}

int32_t GuiChildList::RestoreDeviceObjects() {
    for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->RestoreDeviceObjects();
    return 0;
}

int32_t GuiChildList::SetDirty() {
    for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->SetDirty();
    return 0;
}

int32_t GuiChildList::Layout() {
    for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->Layout();
    return 0;
}

int32_t GuiChildList::Render(uint32_t time, IDirect3DDevice8* device) {
    for (size_t i = 0; i < controls_.size(); ++i) {
        // Controls that report IsOwnerDrawn are left out of this pass.
        if (!controls_[i]->IsOwnerDrawn()) controls_[i]->Render(time, device);
    }
    return 0;
}

namespace {

// Input goes to the last added control first; the first control that takes the event ends the search.
// The count is re-read each step because a callback may change the list.
template <typename Offer>
GuiControl* OfferLastToFirst(const std::vector<GuiControl*>& controls, Offer offer) {
    for (size_t i = controls.size(); i > 0; --i) {
        // If a callback shrinks the list, i can point past its end, and that step is skipped. For
        // example, with a size of 5, a callback at i = 5 that removes three controls leaves a size
        // of 2: i = 4 and i = 3 are skipped, and i = 2 is read.
        if (i > controls.size()) continue;
        GuiControl* control = controls[i - 1];
        if (control == nullptr) continue;
        if (GuiControl* taken = offer(control)) return taken;
    }
    return nullptr;
}

}  // namespace

GuiControl* GuiChildList::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    return OfferLastToFirst(controls_, [&](GuiControl* c) { return c->OnMouseDown(x, y, button); });
}

GuiControl* GuiChildList::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    return OfferLastToFirst(controls_, [&](GuiControl* c) { return c->OnMouseUp(x, y, button); });
}

GuiControl* GuiChildList::OnMouseMove(int32_t x, int32_t y) {
    return OfferLastToFirst(controls_, [&](GuiControl* c) { return c->OnMouseMove(x, y); });
}

GuiControl* GuiChildList::OnKeyDown(uint16_t key) {
    return OfferLastToFirst(controls_, [&](GuiControl* c) { return c->OnKeyDown(key); });
}

GuiControl* GuiChildList::OnKeyUp(uint16_t key) {
    return OfferLastToFirst(controls_, [&](GuiControl* c) { return c->OnKeyUp(key); });
}

GuiControl* GuiChildList::OnChar(uint8_t character) {
    return OfferLastToFirst(controls_, [&](GuiControl* c) { return c->OnChar(character); });
}
