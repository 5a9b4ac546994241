/*
 * Holds the lines as owned strings and draws them itself inside a text area, which is cut from a
 * back-panel child by the margins. A scroll-bar child on the right decides which lines show, and
 * both children are found again by their serials. Each Render recomputes the scroll range from the
 * line count, so the bar follows the list. The bar's position counts half rows, and an odd
 * position shifts the drawing up by half a row. The input handlers let the children answer first,
 * pass on answers from other children, and claim presses on the scroll bar or back panel for the
 * list.
 */
#include "gui/gui_text_list.h"

#include <algorithm>
#include <utility>

#include "gui/gui_backend.h"
#include "gui/gui_manager.h"
#include "gui/gui_panel.h"
#include "gui/gui_scroll_bar.h"

namespace {

constexpr int32_t kScrollBarWidth = 26;
constexpr int32_t kInitialCapacity = 1000;

}  // namespace

GuiTextList::GuiTextList(const GuiControlDesc* desc) : GuiControl(desc) {
    items_.reserve(kInitialCapacity);
    focused_ = 0;
    focusable_ = 0;
    type_ = kGuiTypeTextList;
    if (desc != nullptr) {
        marginTop_ = std::max(desc->marginTop, 0);
        marginBottom_ = std::max(desc->marginBottom, 0);
        marginLeft_ = std::max(desc->marginLeft, 0);
        marginRight_ = std::max(desc->marginRight, 0);
        childrenOverItems_ = desc->childrenOverItems;
    }
    const int32_t w = width_;
    const int32_t h = height_;

    GuiControlDesc record;
    PrepareChildRecord(&record, "ScrollBar", desc, nullptr);
    if (desc != nullptr) {
        record.prevImage = desc->prevImage;
        record.nextImage = desc->nextImage;
        record.thumbImage = desc->thumbImage;
        record.trackImage = desc->trackImage;
        record.trackHighlightImage = desc->trackHighlightImage;
    }
    // The bar takes the rightmost 26 pixels, starting two pixels above the top; the back panel
    // gets the remaining width.
    record.x = w - kScrollBarWidth;
    record.y = -2;
    record.width = kScrollBarWidth;
    record.height = h;
    // Copied here because record is prepared again for the back panel below.
    GuiControlDesc scrollRecord = record;

    // The list's own image is the back panel's.
    PrepareChildRecord(&record, "BackPanel", desc, desc != nullptr ? desc->imageName : nullptr);
    record.focusable = 0;
    record.draggable = 0;
    record.x = 0;
    record.y = 0;
    record.width = w - kScrollBarWidth;
    record.height = h;

    backPanelSerial_ = AdoptChild(new GuiPanel(&record));
    auto* scrollBar = new GuiScrollBar(&scrollRecord);
    scrollBarSerial_ = AdoptChild(scrollBar);
    // There are no lines yet, so there is nothing to scroll until Render sets the range.
    scrollBar->SetRange(0);
}

GuiTextList::~GuiTextList() = default;

GuiScrollBar* GuiTextList::GetScrollBar() const {
    return static_cast<GuiScrollBar*>(FindChildBySerial(scrollBarSerial_));
}

GuiPanel* GuiTextList::GetBackPanel() const {
    return static_cast<GuiPanel*>(FindChildBySerial(backPanelSerial_));
}

// ---- Lines ----

int32_t GuiTextList::AddItem(const char* text) {
    if (text == nullptr) return -1;
    items_.emplace_back(text);
    contentDirty_ = 1;
    return GetItemCount() - 1;
}

void GuiTextList::InsertItem(int32_t index, const char* text) {
    if (text == nullptr) return;
    // An index equal to the count, or any negative index, appends: with 3 lines, InsertItem(3,
    // ...) and InsertItem(-1, ...) both add a fourth line at the end.
    if (index >= 0 && index < GetItemCount()) {
        items_.insert(items_.begin() + index, std::string(text));
    } else {
        items_.emplace_back(text);
    }
    contentDirty_ = 1;
}

void GuiTextList::SetItem(int32_t index, const char* text) {
    if (text == nullptr || index < 0 || index >= GetItemCount()) return;
    items_[static_cast<size_t>(index)] = text;
    contentDirty_ = 1;
}

void GuiTextList::DeleteItem(int32_t index) {
    if (index < 0 || index >= GetItemCount()) return;
    items_.erase(items_.begin() + index);
    contentDirty_ = 1;
}

void GuiTextList::SwapItems(int32_t i, int32_t j) {
    if (i < 0 || i >= GetItemCount() || j < 0 || j >= GetItemCount()) return;
    std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
    contentDirty_ = 1;
}

void GuiTextList::Clear() {
    items_.clear();
    contentDirty_ = 1;
}

const char* GuiTextList::GetItem(int32_t index) const {
    if (index < 0 || index >= GetItemCount()) return nullptr;
    return items_[static_cast<size_t>(index)].c_str();
}

// Reports the focus of the scroll bar's thumb; 0 when the bar is missing.
int32_t GuiTextList::IsFocused() const {
    GuiScrollBar* scrollBar = GetScrollBar();
    return scrollBar != nullptr ? scrollBar->IsThumbFocused() : 0;
}

void GuiTextList::SetFocus(int32_t focus) {
    if (GuiScrollBar* scrollBar = GetScrollBar()) scrollBar->SetFocus(focus);
}

// ---- Metrics ----

int32_t GuiTextList::LineHeight() const {
    return FontLineHeight();
}

int32_t GuiTextList::HalfLineRange() const {
    // A one-pixel row still scrolls by one pixel per step.
    const int32_t half = std::max(LineHeight() / 2, 1);
    // Worked case: rows 20 high give halves of 10, and a 100-pixel text area holds 10 halves. Then
    // 12 lines give 2*12+1-10 = 15, so positions run 0..15, and four lines give max(9-10, 0) = 0.
    // The extra half leaves half a row of space below the last line at the end.
    const int32_t visibleHalves = (textBottom_ - textTop_) / half;
    return std::max(2 * GetItemCount() + 1 - visibleHalves, 0);
}

HRESULT GuiTextList::ScrollToEnd() {
    if (GuiScrollBar* scrollBar = GetScrollBar()) {
        const int32_t range = HalfLineRange();
        // The range is written only when it changes; then the bar goes to its end, so the last
        // line sits at the bottom.
        if (range != scrollBar->GetRange()) scrollBar->SetRange(range);
        scrollBar->SetPosition(range);
    }
    contentDirty_ = 1;
    return 0;
}

void GuiTextList::ComputeTextArea() {
    GuiPanel* b = GetBackPanel();
    if (b == nullptr) return;
    const int32_t bx = b->GetX();
    const int32_t by = b->GetY();
    const int32_t bw = b->GetWidth();
    const int32_t bh = b->GetHeight();
    textLeft_ = bx + marginLeft_;
    textTop_ = by + marginTop_;
    textRight_ = bx + bw - marginRight_;
    textBottom_ = by + bh - marginBottom_;
    // The clamps keep the area inside the panel and at least one pixel each way. A 100x50 panel at
    // 0,0 with marginTop 60 and marginBottom 10 gives top 60, clamped to 49, and bottom 40, raised
    // to 50.
    if (textTop_ < by) textTop_ = by;
    if (textLeft_ < bx) textLeft_ = bx;
    if (textTop_ >= by + bh) textTop_ = by + bh - 1;
    if (textLeft_ >= bx + bw) textLeft_ = bx + bw - 1;
    if (textBottom_ <= textTop_) textBottom_ = textTop_ + 1;
    if (textRight_ <= textLeft_) textRight_ = textLeft_ + 1;
    if (textBottom_ > by + bh) textBottom_ = by + bh;
    if (textRight_ > bx + bw) textRight_ = bx + bw;
}

// ---- Device objects, layout and drawing ----

bool GuiTextList::FitToParts(bool placeBackPanel) {
    GuiScrollBar* scrollBar = GetScrollBar();
    GuiPanel* backPanel = GetBackPanel();
    if (scrollBar == nullptr || backPanel == nullptr) {
        SetVisible(0);
        return false;
    }
    // The list spans both parts side by side; the bar keeps the y it was given in the constructor.
    SetWidth(scrollBar->GetWidth() + backPanel->GetWidth());
    SetHeight(std::max(scrollBar->GetHeight(), backPanel->GetHeight()));
    scrollBar->SetX(backPanel->GetWidth());
    if (placeBackPanel) backPanel->SetX(0);
    ComputeTextArea();
    return true;
}

HRESULT GuiTextList::InitDeviceObjects() {
    // Children are initialised first, so FitToParts reads their sizes after their own
    // initialisation.
    children_.InitDeviceObjects();
    if (!FitToParts(true)) return E_FAIL;
    if (FAILED(CreateVertexBuffer())) return E_FAIL;
    // Both flags are set so the first Render lays out and refreshes.
    geometryDirty_ = 1;
    contentDirty_ = 1;
    return 0;
}

HRESULT GuiTextList::Layout() {
    if (GetBackPanel() != nullptr) ComputeTextArea();
    geometryDirty_ = 0;
    ComputeAbsolutePosition();
    children_.Layout();
    return 0;
}

HRESULT GuiTextList::Update() {
    contentDirty_ = 0;
    return 0;
}

void GuiTextList::Free() {
    // Lines are dropped before the base class frees the rest.
    Clear();
    GuiControl::Free();
}

void GuiTextList::RenderChildrenOverItems(uint32_t time, IDirect3DDevice8* device) {
    for (int32_t i = 0; i < children_.GetCount(); ++i) {
        GuiControl* child = children_.Get(i);
        // Skips the back panel, which Render draws earlier, and any owner-drawn child.
        if (child->GetSerial() != backPanelSerial_ && !child->IsOwnerDrawn()) child->Render(time, device);
    }
}

HRESULT GuiTextList::Render(uint32_t time, IDirect3DDevice8* device) {
    if (device == nullptr) return E_FAIL;
    if (!visible_) return 0;
    if (contentDirty_) Update();
    // With childrenOverItems_ zero, the panel is drawn first, under the lines, and the other
    // children after them. Otherwise all children, panel included, are drawn after the lines.
    if (!childrenOverItems_) {
        if (GuiPanel* backPanel = GetBackPanel()) backPanel->Render(time, device);
    }
    GuiScrollBar* scrollBar = nullptr;
    // Without a vertex buffer the list only lays out and scrollBar stays null, so no lines are
    // drawn this frame.
    if (vertexBuffer_ == nullptr) {
        Layout();
    } else {
        if (geometryDirty_) Layout();
        scrollBar = GetScrollBar();
    }
    if (scrollBar != nullptr) {
        const int32_t range = HalfLineRange();
        if (range != scrollBar->GetRange()) scrollBar->SetRange(range);
        const int32_t lineHeight = LineHeight();
        const int32_t half = std::max(lineHeight / 2, 1);
        const int32_t visibleHalves = (textBottom_ - textTop_) / half;
        const int32_t p = scrollBar->GetPosition();
        const int32_t first = p / 2;
        const int32_t offset = (p % 2 != 0) ? -half : 0;
        // Rounds the visible halves up to rows, and the loop tries one row more, so a half-shifted
        // view still fills its bottom. For example, 10 halves give 5 rows, so lines first..first+5
        // are tried; indices past the end are skipped.
        const int32_t shownRows = visibleHalves / 2 + (visibleHalves % 2 != 0 ? 1 : 0);
        const int32_t colour = enabled_ ? normalColour_ : disabledColour_;
        const float opacity = GetEffectiveOpacity();
        GuiBackend* backend = GetGuiBackend();
        for (int32_t i = first; i <= first + shownRows; ++i) {
            const char* line = GetItem(i);
            if (line == nullptr) continue;
            const int32_t y = absY_ + textTop_ + offset + lineHeight * (i - first);
            // Each line is drawn twice: first with colour 0, one pixel right and down as a shadow,
            // then in the enabled or disabled colour.
            backend->DrawText(fontIndex_, kGuiStateBlockDefault, static_cast<float>(absX_ + textLeft_ + 1),
                              static_cast<float>(y + 1), line, 0, opacity, 0, 0, textScale_);
            backend->DrawText(fontIndex_, kGuiStateBlockDefault, static_cast<float>(absX_ + textLeft_),
                              static_cast<float>(y), line, colour, opacity, 0, 0, textScale_);
        }
    }
    if (!childrenOverItems_) {
        RenderChildrenOverItems(time, device);
        return 0;
    }
    return children_.Render(time, device);
}

int32_t GuiTextList::HitTest(int32_t x, int32_t y) {
    if (x < absX_ || x >= absX_ + width_ || y < absY_ || y >= absY_ + height_) return 0;
    if (GuiPanel* backPanel = GetBackPanel()) {
        if (backPanel->HitTest(x, y)) return 1;
    }
    // Outside the panel, the point must lie in the text area.
    return x >= absX_ + textLeft_ && x < absX_ + textRight_ && y >= absY_ + textTop_ &&
                   y < absY_ + textBottom_
               ? 1
               : 0;
}

// ---- Input ----

GuiTextList::Taker GuiTextList::WhoTook(const GuiControl* control) const {
    if (control == nullptr) return Taker::kNone;
    if (control->GetSerial() == scrollBarSerial_) return Taker::kScrollBar;
    if (control->GetSerial() == backPanelSerial_) return Taker::kBackPanel;
    return Taker::kOther;
}

GuiControl* GuiTextList::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    if (!enabled_ || !visible_) return nullptr;
    // Sampled before the children handle the press, so it tells whether something was already
    // pressed.
    const bool held = AnyPressed();
    GuiControl* taken = children_.OnMouseDown(x, y, button);
    const Taker taker = WhoTook(taken);
    if (taker != Taker::kNone) {
        if (button == 0) mouseState_ = kGuiMouseIdle;
        if (taker == Taker::kOther) return taken;
        // Non-left presses on the bar or panel are claimed without callbacks.
        if (button != 0) return this;
        if (taker == Taker::kBackPanel && !held) {
            // The panel keeps no press.
            taken->OnMouseUp(x, y, button);
        }
        // A press on the panel always focuses the list's thumb; a press on the bar does so only
        // when held.
        if (held || taker == Taker::kBackPanel) SetFocus(1);
        if (onClick_ != nullptr) onClick_(this);
        if (onMouseDown_ != nullptr) onMouseDown_(this, button, x, y);
        return this;
    }
    // No child answered, so the press must be fresh and inside the list.
    if (held || !HitTest(x, y)) return nullptr;
    if (button == 0) {
        SetFocus(1);
        HoverStep(true);
        if (onClick_ != nullptr) onClick_(this);
        if (onMouseDown_ != nullptr) onMouseDown_(this, button, x, y);
        // A left press on the text area ends with CloseModalWithResult, after the callbacks.
        CloseModalWithResult();
    }
    return this;
}

GuiControl* GuiTextList::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    if (!enabled_ || !visible_) return nullptr;
    const bool held = AnyPressed();
    GuiControl* taken = children_.OnMouseUp(x, y, button);
    const Taker taker = WhoTook(taken);
    if (taker != Taker::kNone) {
        if (button == 0) mouseState_ = kGuiMouseIdle;
        if (taker == Taker::kOther) return taken;
        // Only a left release with something held counts; other releases are claimed quietly.
        if (!held || button != 0) return this;
        if (taker == Taker::kScrollBar) contentDirty_ = 1;
        if (onMouseUp_ != nullptr) onMouseUp_(this, button, x, y);
        return this;
    }
    if (held || !HitTest(x, y)) return nullptr;
    if (button == 0) HoverStep(true);
    return this;
}

GuiControl* GuiTextList::OnMouseMove(int32_t x, int32_t y) {
    if (!enabled_ || !visible_) return nullptr;
    const bool held = AnyPressed();
    GuiControl* taken = children_.OnMouseMove(x, y);
    const Taker taker = WhoTook(taken);
    if (taker != Taker::kNone) {
        // Reset on any move a child takes, whatever the button.
        mouseState_ = kGuiMouseIdle;
        if (taker == Taker::kOther) return taken;
        if (held && taker == Taker::kScrollBar) contentDirty_ = 1;
        if (onMouseMove_ != nullptr) onMouseMove_(this, x, y);
        return this;
    }
    // While something is held, moves off the children go unclaimed; a move outside the list turns
    // its hover off.
    if (held) return nullptr;
    if (!HitTest(x, y)) {
        HoverOff();
        return nullptr;
    }
    HoverStep(true);
    if (onMouseMove_ != nullptr) onMouseMove_(this, x, y);
    return this;
}

GuiControl* GuiTextList::OnKeyDown(uint16_t key) {
    if (!enabled_ || !visible_) return nullptr;
    const bool held = AnyPressed();
    GuiControl* taken = children_.OnKeyDown(key);
    const Taker taker = WhoTook(taken);
    if (taker == Taker::kNone || taker == Taker::kOther) return taken;
    // Only a key on the bar with nothing held marks the content dirty.
    if (!held && taker == Taker::kScrollBar) contentDirty_ = 1;
    if (onKeyDown_ != nullptr) onKeyDown_(this, key);
    return this;
}

GuiControl* GuiTextList::OnKeyUp(uint16_t key) {
    if (!enabled_ || !visible_) return nullptr;
    GuiControl* taken = children_.OnKeyUp(key);
    const Taker taker = WhoTook(taken);
    if (taker == Taker::kNone || taker == Taker::kOther) return taken;
    if (onKeyUp_ != nullptr) onKeyUp_(this, key);
    return this;
}

GuiControl* GuiTextList::OnChar(uint8_t character) {
    if (!enabled_ || !visible_) return nullptr;
    GuiControl* taken = children_.OnChar(character);
    const Taker taker = WhoTook(taken);
    if (taker == Taker::kNone || taker == Taker::kOther) return taken;
    if (onChar_ != nullptr) onChar_(this, character);
    return this;
}
