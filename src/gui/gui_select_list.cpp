/*
 * Draws and drives a selectable text list on top of GuiTextList's text area and scroll bar. The
 * scroll bar's position is the index of the item in the top row, and its range is kept at the item
 * count minus the visible rows, so items p to p + rows - 1 are shown. A selection change raises
 * the content flag and scrolls the selection into view. Render then settles pending content,
 * places the selection bar over the selected row when that row is shown, writes the bar's quad
 * through LayoutSelection, and queues the bar, then the rows, then the focus overlay.
 */
#include "gui/gui_select_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/gui_backend.h"
#include "gui/gui_image_variants.h"
#include "gui/gui_manager.h"
#include "gui/gui_panel.h"
#include "gui/gui_scroll_bar.h"

namespace {

constexpr uint16_t kKeyUp = 38;
constexpr uint16_t kKeyDown = 40;
// Room kept free at the right of a line before it is shrunk.
constexpr int32_t kLineSlack = 8;

}  // namespace

GuiSelectList::GuiSelectList(const GuiControlDesc* desc) : GuiTextList(desc) {
    type_ = kGuiTypeSelectList;
    if (desc != nullptr) {
        onSelChange_ = desc->onSelChange;
        selectSound_ = desc->selectSound;
        if (desc->selectionImage != nullptr) imageName_ = desc->selectionImage;
    }
}

GuiSelectList::~GuiSelectList() {
    ReleaseBarBuffer();
}

void GuiSelectList::ReleaseBarBuffer() {
    ReleaseQuadBuffer(&barBuffer_);
}

// Counts whole lines only: a text area 100 pixels tall with 18-pixel lines holds 5 rows.
int32_t GuiSelectList::VisibleRows() const {
    return (textBottom_ - textTop_) / LineHeight();
}

void GuiSelectList::UpdateRange() {
    GuiScrollBar* scrollBar = GetScrollBar();
    if (scrollBar == nullptr) return;
    // 12 items in 5 rows give a range of 7, whose last position shows items 7 to 11; fewer items
    // than rows give 0. SetRange is called only on a change because it re-applies the position.
    const int32_t range = std::max(GetItemCount() - VisibleRows(), 0);
    if (range != scrollBar->GetRange()) scrollBar->SetRange(range);
}

// ---- Selection ----

void GuiSelectList::SetSelection(int32_t index) {
    if (index == selection_) return;
    // The bar is hidden before the index is checked, so a rejected index still hides it until
    // Render places it again.
    barVisible_ = 0;
    if (index < -1 || index >= GetItemCount()) return;
    contentDirty_ = 1;
    selection_ = index;
    // Every accepted change plays the select sound, a clear to -1 included, and onSelChange runs
    // before the list scrolls.
    GetGuiBackend()->PlaySoundAt(selectSound_, static_cast<float>(absX_ + width_ / 2),
                                 static_cast<float>(absY_ + height_ / 2), 0.0f);
    if (onSelChange_ != nullptr) onSelChange_(this);
    ScrollToSelection();
}

HRESULT GuiSelectList::ScrollToSelection() {
    GuiScrollBar* scrollBar = GetScrollBar();
    if (scrollBar == nullptr) return 0;
    UpdateRange();
    const int32_t p = scrollBar->GetPosition();
    const int32_t rows = VisibleRows();
    // The view counts as holding the selection when p <= selection <= p + rows - 2. Otherwise the
    // position is set so that the selection lands in the bottom row, or to 0 when it fits the
    // first page. With 5 rows: from p 0, selection 8 gives position 4 (items 4 to 8); from p 10,
    // selection 2 gives 0 and selection 7 gives 3.
    if (!(p - 1 < selection_ && selection_ < p - 1 + rows)) {
        scrollBar->SetPosition(selection_ < rows ? 0 : selection_ + 1 - rows);
    }
    contentDirty_ = 1;
    return 0;
}

int32_t GuiSelectList::ItemAtPoint(int32_t x, int32_t y) const {
    if (x < absX_ + textLeft_ || x >= absX_ + textRight_ || y < absY_ + textTop_ || y >= absY_ + textBottom_)
        return -1;
    GuiScrollBar* scrollBar = GetScrollBar();
    if (scrollBar == nullptr) return -1;
    const int32_t p = scrollBar->GetPosition();
    const int32_t lineHeight = LineHeight();
    // Only the visible rows are tested, skipping rows below the last item.
    for (int32_t i = p; i < p + VisibleRows(); ++i) {
        if (i < 0 || i >= GetItemCount()) continue;
        const int32_t top = absY_ + textTop_ + lineHeight * (i - p);
        if (y >= top && y < top + lineHeight) return i;
    }
    return -1;
}

// ---- Device objects ----

HRESULT GuiSelectList::InitDeviceObjects() {
    children_.InitDeviceObjects();
    // The selection image is registered by name. The focus overlay uses the _f variant of that
    // name, registered through MakeVariantIfFileExists.
    if (imageName_) {
        if (selectionImage_ < 0)
            selectionImage_ = MakeVariantFindOrRegister(*imageName_, preload_, textureTag_, 0, 0);
        std::string focusName;
        if (focusImage_ < 0 && MakeImageVariantName(imageName_->c_str(), "_f", &focusName)) {
            focusImage_ = MakeVariantIfFileExists(focusName, preload_, textureTag_, 0, 0, -1);
        }
    }
    // The back panel keeps its own x here.
    if (!FitToParts(false)) return E_FAIL;
    if (FAILED(CreateVertexBuffer()) || FAILED(CreateQuadBuffer(&barBuffer_))) return E_FAIL;
    // All three flags are raised so that the next Render runs Update and Layout and rewrites the
    // bar's quad.
    barDirty_ = 1;
    geometryDirty_ = 1;
    contentDirty_ = 1;
    ScrollToSelection();
    return 0;
}

HRESULT GuiSelectList::InvalidateDeviceObjects() {
    // The bar buffer is released along with the base class's device objects.
    ReleaseBarBuffer();
    return GuiTextList::InvalidateDeviceObjects();
}

HRESULT GuiSelectList::RestoreDeviceObjects() {
    // The bar buffer is recreated only while the list still holds one; the raised flag makes the
    // next Render rewrite its quad.
    if (barBuffer_ != nullptr) {
        if (FAILED(RecreateQuadBuffer(&barBuffer_))) return E_FAIL;
        barDirty_ = 1;
    }
    return GuiTextList::RestoreDeviceObjects();
}

void GuiSelectList::Free() {
    ReleaseBarBuffer();
    GuiTextList::Free();
}

HRESULT GuiSelectList::Update() {
    // Clears the flags, hides the bar until Render places it again, and drops a selection that the
    // item list no longer reaches, without a sound or onSelChange.
    contentDirty_ = 0;
    barVisible_ = 0;
    if (selection_ >= GetItemCount()) selection_ = -1;
    return 0;
}

// ---- Layout and drawing ----

HRESULT GuiSelectList::Layout() {
    GuiTextList::Layout();
    return LayoutSelection();
}

HRESULT GuiSelectList::LayoutSelection() {
    // With no selection nothing is written, and barDirty_ stays raised.
    if (selection_ == -1) return 0;
    barDirty_ = 0;
    ComputeAbsolutePosition();
    if (barBuffer_ == nullptr) return 0;
    GuiBackend* backend = GetGuiBackend();
    // The height of W in the list's font and scale sets how much of the texture one line covers;
    // 10 is the fallback when that comes out zero.
    float lineHeight = static_cast<float>(backend->GetTextHeight(fontIndex_, "W")) * textScale_;
    if (lineHeight <= 0.0f) lineHeight = 10.0f;
    float vTop = 0.0f;
    float vBottom = 1.0f;
    if (GuiPanel* b = GetBackPanel()) {
        // The bar is clipped horizontally to the back panel.
        if (barLeft_ < b->GetX()) barLeft_ = b->GetX();
        if (barRight_ >= b->GetX() + b->GetWidth()) barRight_ = b->GetX() + b->GetWidth() - 1;
    }
    // Clipping to the text area crops the texture by the same fraction. With a line height of 20
    // and the bar starting 5 pixels above the text area, vTop becomes 0.25, so only the image's
    // lower three quarters show.
    if (barTop_ < textTop_) {
        vTop = static_cast<float>(textTop_ - barTop_) / lineHeight;
        barTop_ = textTop_;
    }
    if (barBottom_ > textBottom_) {
        vBottom = 1.0f - static_cast<float>(barBottom_ - textBottom_) / lineHeight;
        barBottom_ = textBottom_;
    }
    if (barTop_ >= barBottom_) barVisible_ = 0;
    float uMax = 1.0f;
    float vMax = 1.0f;
    // The v range is scaled by the extents TextureExtent reports for the selection image.
    TextureExtent(selectionImage_, &uMax, &vMax);
    vTop *= vMax;
    vBottom *= vMax;
    if (!barVisible_) return 0;
    // The bar sits three pixels left of the text area's quarter margins.
    return WriteRectQuad(barBuffer_,
                         {absX_ + barLeft_ - 3, absY_ + barTop_, absX_ + barRight_ - 3, absY_ + barBottom_},
                         {0.0f, vTop, uMax, vBottom});
}

void GuiSelectList::PlaceBar(int32_t firstShown, int32_t lineHeight) {
    barVisible_ = 1;
    barDirty_ = 1;
    // The bar reaches a quarter of each side margin beyond the text area; with a left margin of 16
    // it starts 4 pixels left of the text. Its top is the selected row's offset from the first
    // shown item.
    barLeft_ = textLeft_ - marginLeft_ / 4;
    barRight_ = textRight_ + marginRight_ / 4;
    barTop_ = textTop_ + lineHeight * (selection_ - firstShown);
    barBottom_ = barTop_ + lineHeight;
}

void GuiSelectList::DrawRow(GuiBackend* backend, int32_t item, int32_t row, int32_t lineHeight) const {
    const char* line = GetItem(item);
    if (line == nullptr) return;
    // A disabled list draws every line in the disabled colour; otherwise the selected line takes
    // the pressed colour.
    int32_t colour = normalColour_;
    if (!enabled_) {
        colour = disabledColour_;
    } else if (item == selection_) {
        colour = pressedColour_;
    }
    // A line too wide for the text area shrinks to fit it and is centred in its row's height.
    const int32_t available = textRight_ - textLeft_ - kLineSlack;
    float scale = textScale_;
    const float width = static_cast<float>(backend->GetTextWidth(fontIndex_, line)) * scale;
    int32_t offset = 0;
    if (static_cast<float>(available) < width) {
        scale = scale * static_cast<float>(available) / width;
        const float textHeight = static_cast<float>(backend->GetTextHeight(fontIndex_, line)) * scale;
        offset = static_cast<int32_t>(std::ceil((static_cast<float>(lineHeight) - textHeight) / 2.0f));
    }
    const float opacity = GetEffectiveOpacity();
    const float x = static_cast<float>(absX_ + textLeft_);
    const float y = static_cast<float>(absY_ + textTop_ + offset + lineHeight * row);
    // A black shadow one pixel right and down, then the line in its colour.
    backend->DrawText(fontIndex_, kGuiStateBlockDefault, x + 1.0f, y + 1.0f, line, 0, opacity, 0, 0, scale);
    backend->DrawText(fontIndex_, kGuiStateBlockDefault, x, y, line, colour, opacity, 0, 0, scale);
}

HRESULT GuiSelectList::Render(uint32_t time, IDirect3DDevice8* device) {
    if (device == nullptr) return E_FAIL;
    if (!visible_) return 0;
    // Pending content changes are settled first, so a selection past the item count is dropped
    // before drawing.
    if (contentDirty_) Update();
    if (!childrenOverItems_) {
        if (GuiPanel* backPanel = GetBackPanel()) backPanel->Render(time, device);
    }
    GuiBackend* backend = GetGuiBackend();
    // Without the vertex buffer only Layout runs this frame, and no rows are drawn.
    if (vertexBuffer_ == nullptr) {
        Layout();
    } else {
        if (geometryDirty_) Layout();
        GuiScrollBar* scrollBar = GetScrollBar();
        UpdateRange();
        const int32_t lineHeight = LineHeight();
        const int32_t rows = VisibleRows();
        const int32_t p = scrollBar != nullptr ? scrollBar->GetPosition() : 0;
        // The bar is placed only while the selected row is on screen. A selection of -1 never is,
        // because the position is clamped to 0 or more.
        if (scrollBar != nullptr && p <= selection_ && selection_ < p + rows) PlaceBar(p, lineHeight);
        if (barBuffer_ != nullptr) {
            if (barDirty_) LayoutSelection();
            // The selection image is queued first so the row text draws over it. The focus overlay
            // is queued after the rows, and only while the list has the focus.
            if (selection_ >= 0 && barVisible_ && selectionImage_ >= 0 &&
                backend->AcquireTexture(selectionImage_)) {
                backend->QueueQuad(selectionImage_, barBuffer_, kGuiStateBlockPoint);
            }
        }
        if (scrollBar != nullptr) {
            for (int32_t i = p; i < p + rows; ++i) DrawRow(backend, i, i - p, lineHeight);
        }
        if (barBuffer_ != nullptr && selection_ >= 0 && barVisible_ && IsFocused() && focusImage_ >= 0 &&
            backend->AcquireTexture(focusImage_)) {
            backend->QueueQuad(focusImage_, barBuffer_, kGuiStateBlockPoint);
        }
    }
    // With childrenOverItems_ clear, the back panel was already drawn under the items and
    // RenderChildrenOverItems draws the rest; otherwise all children draw after the items.
    if (!childrenOverItems_) {
        RenderChildrenOverItems(time, device);
        return 0;
    }
    return children_.Render(time, device);
}

// ---- Input ----

GuiControl* GuiSelectList::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    // A left click on a shown line, with no press held, selects that line and claims the event.
    // Anything else, such as a click on the scroll bar, goes to the text list.
    if (!AnyPressed() && enabled_ && visible_ && button == 0) {
        const int32_t item = ItemAtPoint(x, y);
        if (item >= 0) {
            SetSelection(item);
            SetFocus(1);
            HoverStep(true);
            if (onClick_ != nullptr) onClick_(this);
            if (onMouseDown_ != nullptr) onMouseDown_(this, button, x, y);
            return this;
        }
    }
    return GuiTextList::OnMouseDown(x, y, button);
}

GuiControl* GuiSelectList::OnKeyDown(uint16_t key) {
    if (!AnyPressed() && enabled_ && visible_ && IsFocused()) {
        // Up and down move by one and stop at the ends; with no selection the keys go to the text
        // list. At an end SetSelection sees no change, yet onKeyDown is still called.
        if ((key == kKeyUp || key == kKeyDown) && selection_ >= 0) {
            if (key == kKeyUp) {
                SetSelection(std::max(selection_ - 1, 0));
            } else {
                SetSelection(std::min(selection_ + 1, GetItemCount() - 1));
            }
            if (onKeyDown_ != nullptr) onKeyDown_(this, key);
            return this;
        }
    }
    return GuiTextList::OnKeyDown(key);
}
