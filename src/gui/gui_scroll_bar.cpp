/*
 * Builds the scroll bar out of five child controls that it owns through its child list and finds
 * again by serial number, so every method looks its parts up afresh and copes with any of them
 * being absent. The constructor puts the children in a default layout. InitDeviceObjects then
 * rearranges them around the sizes the children report after their own initialisation.
 * SetPosition, LayoutThumb and TrackPosition map between the position and the thumb's pixel offset
 * in both directions. Each input handler first lets the children take the event and then acts by
 * which part took it, so presses, drags and keys on the arrows, track or thumb become position
 * changes.
 */
#include "gui/gui_scroll_bar.h"

#include <algorithm>

#include "gui/gui_backend.h"
#include "gui/gui_image_button.h"
#include "gui/gui_manager.h"
#include "gui/gui_panel.h"
#include "gui/gui_slider_thumb.h"
#include "platform/os.h"

namespace {

constexpr int32_t kArrowSize = 26;
constexpr int32_t kThumbLength = 16;
// Minimum gap in milliseconds between two slide sounds, checked against the GetTickCount
// difference in SetPosition.
constexpr int32_t kSlideSoundGap = 200;
constexpr uint16_t kKeyLeft = 37;
constexpr uint16_t kKeyUp = 38;
constexpr uint16_t kKeyRight = 39;
constexpr uint16_t kKeyDown = 40;

// A child's rectangle relative to the bar, copied into the shared record before the child is
// created.
struct ChildPlace {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

}  // namespace

GuiScrollBar::GuiScrollBar(const GuiControlDesc* desc) : GuiControl(desc) {
    type_ = kGuiTypeScrollBar;
    focused_ = 0;
    focusable_ = 0;
    if (desc != nullptr) {
        slideSound_ = desc->slideSound;
        vertical_ = desc->vertical;
        onScroll_ = desc->onScroll;
    }
    // Default places come from the desc's size: vertical puts the arrows at the ends, the track
    // between them and the thumb at the track's top. InitDeviceObjects later moves the arrows,
    // track and highlight to fit the children's real sizes.
    const int32_t w = width_;
    const int32_t h = height_;
    ChildPlace prev{0, 1, w, kArrowSize};
    ChildPlace next{0, h - kArrowSize, w, kArrowSize};
    ChildPlace track{0, kArrowSize, w, h - 2 * kArrowSize};
    ChildPlace thumb{0, kArrowSize, w, kThumbLength};
    // Horizontal splits the width into quarters: for width 200, prev sits at 3 and is 50 wide, the
    // track spans 50..150, next starts at 150, and the thumb is 50 wide at the track's start.
    if (!vertical_) {
        const int32_t quarter = w / 4;
        const int32_t half = w / 2;
        prev = {3, 0, quarter, h};
        next = {quarter + half, 0, quarter, h};
        track = {quarter, 0, half, h};
        thumb = {quarter, 0, quarter, h};
    }

    // One record is reused for all five children; common refills it through PrepareChildRecord and
    // then sets the place, so the flags that follow each call must be written after that refill.
    GuiControlDesc record;
    const auto common = [&](const char* name, const char* image, ChildPlace place) {
        PrepareChildRecord(&record, name, desc, image);
        record.x = place.x;
        record.y = place.y;
        record.width = place.width;
        record.height = place.height;
    };
    common("BackPanel", desc ? desc->trackImage : nullptr, track);
    record.focusable = 0;
    record.draggable = 0;
    // AdoptChild returns the serial that the Get accessors later use to look the child up.
    trackSerial_ = AdoptChild(new GuiPanel(&record));

    // The highlight starts with the track's rectangle; LayoutThumb then cuts its length down to
    // the thumb's middle.
    common("HLBackPanel", desc ? desc->trackHighlightImage : nullptr, track);
    record.focusable = 0;
    record.draggable = 0;
    highlightSerial_ = AdoptChild(new GuiPanel(&record));

    common("ButtonPrev", desc ? desc->prevImage : nullptr, prev);
    record.focusable = 0;
    prevSerial_ = AdoptChild(new GuiImageButton(&record));

    common("ButtonNext", desc ? desc->nextImage : nullptr, next);
    record.focusable = 0;
    nextSerial_ = AdoptChild(new GuiImageButton(&record));

    // The thumb carries the bar's keyboard focus, so it is the one part that may take it.
    common("SliderPanel", desc ? desc->thumbImage : nullptr, thumb);
    record.focusable = 1;
    thumbSerial_ = AdoptChild(new GuiSliderThumb(&record));

    // A default range and position are set first, so the arrows' enabled state and the thumb are
    // correct even without a desc. The range is applied before the position so that a position
    // such as 300 is not first clamped to the default range of 100. A nonzero desc position inside
    // the range counts as a change, so it already plays the slide sound and calls onScroll here.
    SetRange(100);
    SetPosition(0);
    if (desc != nullptr) {
        SetRange(desc->range);
        SetPosition(desc->position);
    }
}

GuiScrollBar::~GuiScrollBar() = default;

GuiSliderThumb* GuiScrollBar::GetThumb() const {
    return static_cast<GuiSliderThumb*>(FindChildBySerial(thumbSerial_));
}

// Identifies which of the bar's own children a control is, by its serial. A null control, or a
// control from any other part of the tree, gives kNone, and the handlers then pass the event
// through unchanged.
GuiScrollBar::Part GuiScrollBar::PartOf(const GuiControl* control) const {
    if (control == nullptr) return Part::kNone;
    const int32_t serial = control->GetSerial();
    if (serial == prevSerial_) return Part::kPrev;
    if (serial == nextSerial_) return Part::kNext;
    if (serial == thumbSerial_) return Part::kThumb;
    if (serial == trackSerial_) return Part::kTrack;
    if (serial == highlightSerial_) return Part::kHighlight;
    return Part::kNone;
}

// The change test uses the request before clamping: with range 10 and position 3, a request of 12
// moves the position to 10 but neither plays the sound nor calls onScroll. The arrows' enabled
// state and the thumb's place are refreshed on every call, change or not.
void GuiScrollBar::SetPosition(int32_t position) {
    const bool change = position != position_ && position >= 0 && position <= range_;
    position_ = std::clamp(position, 0, range_);
    if (GuiControl* prev = GetPrevButton()) prev->SetEnabled(position_ > 0 ? 1 : 0);
    if (GuiControl* next = GetNextButton()) next->SetEnabled(position_ < range_ ? 1 : 0);
    LayoutThumb();
    if (!change) return;
    const uint32_t now = GetTickCount();
    // Casting the unsigned difference to signed keeps the 200 ms gap correct across a wrap of the
    // tick counter.
    if (static_cast<int32_t>(now - lastSlideTick_) > kSlideSoundGap) {
        lastSlideTick_ = now;
        GetGuiBackend()->PlaySoundAt(slideSound_, static_cast<float>(absX_ + width_ / 2),
                                     static_cast<float>(absY_ + height_ / 2), 0.0f);
    }
    if (onScroll_ != nullptr) onScroll_(this);
}

void GuiScrollBar::SetRange(int32_t range) {
    if (range < 0) return;
    range_ = range;
    // Re-applying the current position clamps it into the new range and refreshes the arrows and
    // thumb; a position already inside the range is no change.
    SetPosition(position_);
}

int32_t GuiScrollBar::IsThumbFocused() const {
    GuiSliderThumb* thumb = GetThumb();
    return thumb != nullptr && thumb->HasFocus() ? 1 : 0;
}

void GuiScrollBar::SetFocus(int32_t focus) {
    if (GuiSliderThumb* thumb = GetThumb()) thumb->SetFocus(focus);
}

void GuiScrollBar::LayoutThumb() {
    GuiControl* thumb = GetThumb();
    GuiControl* track = GetTrack();
    GuiControl* highlight = GetTrackHighlight();
    if (thumb == nullptr || track == nullptr || highlight == nullptr) return;
    // Maps the position onto the thumb's free travel along the track. Example: track 200 long,
    // thumb 16, travel 184; position 50 of range 100 gives 50 * 184 / 100 = 92 pixels from the
    // track's start. The 64-bit product keeps large ranges from overflowing. A zero range, or a
    // thumb no shorter than the track, leaves the thumb at the start.
    const auto place = [&](int32_t start, int32_t trackLength, int32_t thumbLength) {
        const int32_t travel = trackLength - thumbLength;
        if (range_ <= 0 || travel <= 0) return start;
        if (position_ == range_) return start + travel;
        return start + static_cast<int32_t>(static_cast<int64_t>(position_) * travel / range_);
    };
    if (vertical_) {
        thumb->SetX(0);
        const int32_t y = place(track->GetY(), track->GetHeight(), thumb->GetHeight());
        thumb->SetY(y);
        // The highlight runs from the track's start to the thumb's middle: in the example above,
        // 92 + 16 / 2 = 100 pixels.
        highlight->SetHeight(y - track->GetY() + thumb->GetHeight() / 2);
    } else {
        thumb->SetY(0);
        const int32_t x = place(track->GetX(), track->GetWidth(), thumb->GetWidth());
        thumb->SetX(x);
        highlight->SetWidth(x - track->GetX() + thumb->GetWidth() / 2);
    }
}

// Inverse of LayoutThumb's mapping, in screen coordinates. With the track starting at 300, a thumb
// of 16 and a travel of 184, a pointer at 400 gives t = 400 - 300 - 8 = 92 and position 100 * 92 /
// 184 = 50. Pointers before or past the track clamp to 0 or to the range.
int32_t GuiScrollBar::TrackPosition(int32_t x, int32_t y) const {
    GuiControl* thumb = GetThumb();
    GuiControl* track = GetTrack();
    if (thumb == nullptr || track == nullptr) return position_;
    const int32_t pointer = vertical_ ? y : x;
    const int32_t trackStart = vertical_ ? track->GetAbsY() : track->GetAbsX();
    const int32_t trackLength = vertical_ ? track->GetHeight() : track->GetWidth();
    const int32_t thumbLength = vertical_ ? thumb->GetHeight() : thumb->GetWidth();
    const int32_t travel = trackLength - thumbLength;
    // With no room to travel, every pointer maps to position 0.
    if (travel <= 0) return 0;
    const int32_t t = std::clamp(pointer - trackStart - thumbLength / 2, 0, travel);
    return static_cast<int32_t>(static_cast<int64_t>(range_) * t / travel);
}

HRESULT GuiScrollBar::InitDeviceObjects() {
    // Children are initialised first because their sizes, such as the thumb's texture size, drive
    // the layout below. A missing part hides the bar and fails.
    children_.InitDeviceObjects();
    GuiControl* prev = GetPrevButton();
    GuiControl* next = GetNextButton();
    GuiControl* thumb = GetThumb();
    GuiControl* track = GetTrack();
    GuiControl* highlight = GetTrackHighlight();
    if (!prev || !next || !thumb || !track || !highlight) {
        SetVisible(0);
        return E_FAIL;
    }
    if (vertical_) {
        // Vertical: the bar is as wide as its widest part and as tall as the two arrows plus the
        // track, and the highlight starts where the track does.
        SetWidth(std::max({prev->GetWidth(), next->GetWidth(), thumb->GetWidth(), track->GetWidth()}));
        SetHeight(prev->GetHeight() + next->GetHeight() + track->GetHeight());
        track->SetY(prev->GetHeight());
        // The next arrow overlaps the track by one pixel.
        next->SetY(track->GetHeight() + prev->GetHeight() - 1);
        highlight->SetY(prev->GetHeight());
    } else {
        SetWidth(prev->GetWidth() + next->GetWidth() + track->GetWidth());
        SetHeight(std::max({prev->GetHeight(), next->GetHeight(), thumb->GetHeight(), track->GetHeight()}));
        track->SetX(prev->GetWidth());
        // Horizontal: the next arrow is pulled three pixels left, over the track's end.
        next->SetX(track->GetWidth() + prev->GetWidth() - 3);
        highlight->SetX(prev->GetWidth());
    }
    // Re-applying the position places the thumb for the new sizes; the dirty flag makes the next
    // Render call Layout.
    SetPosition(position_);
    geometryDirty_ = 1;
    return 0;
}

HRESULT GuiScrollBar::Render(uint32_t time, IDirect3DDevice8* device) {
    if (!visible_) return 0;
    // The bar has no image of its own; only its children draw.
    if (geometryDirty_) Layout();
    return children_.Render(time, device);
}

int32_t GuiScrollBar::HitTest(int32_t x, int32_t y) {
    // A point counts only when it is inside the bar's rectangle and also on one of its parts, so
    // gaps between parts are not hit.
    if (x < absX_ || x >= absX_ + width_ || y < absY_ || y >= absY_ + height_) return 0;
    GuiControl* parts[] = {GetPrevButton(), GetNextButton(), GetThumb(), GetTrack(), GetTrackHighlight()};
    for (GuiControl* part : parts) {
        if (part != nullptr && part->HitTest(x, y)) return 1;
    }
    return 0;
}

GuiControl* GuiScrollBar::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    if (!enabled_ || !visible_) return nullptr;
    // Whether a press was already held is read before the children see the event, because a child
    // may take the press during it.
    const bool held = AnyPressed();
    GuiControl* taken = children_.OnMouseDown(x, y, button);
    const Part part = PartOf(taken);
    // Events that no part of the bar took are returned exactly as the children returned them.
    if (part == Part::kNone) return taken;
    // Other mouse buttons are claimed but change nothing.
    if (button != 0) return this;
    // With a press already held, or on an arrow or the thumb, the bar only takes the focus and
    // reports the press; the arrows step on release instead.
    if (held || part == Part::kPrev || part == Part::kNext || part == Part::kThumb) {
        SetFocus(1);
        if (onMouseDown_ != nullptr) onMouseDown_(this, button, x, y);
        return this;
    }
    // A click on the track: the panel keeps no press, the position jumps to the click and the thumb is
    // grabbed there so that the user can drag on.
    taken->OnMouseUp(x, y, button);
    if (onMouseDown_ != nullptr) onMouseDown_(this, button, x, y);
    SetFocus(1);
    SetPosition(TrackPosition(x, y));
    if (GuiSliderThumb* thumb = GetThumb()) thumb->Grab(x, y);
    return this;
}

GuiControl* GuiScrollBar::OnMouseUp(int32_t x, int32_t y, int32_t button) {
    if (!enabled_ || !visible_) return nullptr;
    const bool held = AnyPressed();
    GuiControl* taken = children_.OnMouseUp(x, y, button);
    const Part part = PartOf(taken);
    if (part == Part::kNone) return taken;
    // Only the release of a held left-button press acts. An arrow steps by one only when the
    // pointer is still over it, so sliding off an arrow before release cancels the step. onClick
    // fires for a release on any part.
    if (!held || button != 0) return this;
    if (part == Part::kPrev && taken->HitTest(x, y)) SetPosition(position_ - 1);
    if (part == Part::kNext && taken->HitTest(x, y)) SetPosition(position_ + 1);
    if (onClick_ != nullptr) onClick_(this);
    if (onMouseUp_ != nullptr) onMouseUp_(this, button, x, y);
    return this;
}

GuiControl* GuiScrollBar::OnMouseMove(int32_t x, int32_t y) {
    if (!enabled_ || !visible_) return nullptr;
    const bool held = AnyPressed();
    GuiControl* taken = children_.OnMouseMove(x, y);
    const Part part = PartOf(taken);
    if (part == Part::kNone) return taken;
    // While a press is held, moving over the thumb drags it: the position follows the pointer
    // through TrackPosition. A plain hover only reports the move.
    if (held && part == Part::kThumb) SetPosition(TrackPosition(x, y));
    if (onMouseMove_ != nullptr) onMouseMove_(this, x, y);
    return this;
}

GuiControl* GuiScrollBar::OnKeyDown(uint16_t key) {
    if (!enabled_ || !visible_) return nullptr;
    const bool held = AnyPressed();
    GuiControl* taken = children_.OnKeyDown(key);
    const Part part = PartOf(taken);
    if (part == Part::kNone) return taken;
    // Without a held press, the arrow keys of the bar's own axis step the position by one. Any
    // other key gives a step of 0, which re-applies the position without a change.
    if (!held && part == Part::kThumb) {
        int32_t step = 0;
        if (key == (vertical_ ? kKeyUp : kKeyLeft)) step = -1;
        if (key == (vertical_ ? kKeyDown : kKeyRight)) step = 1;
        SetPosition(position_ + step);
    }
    // Keys that reached the highlight panel are not reported unless a press is held.
    if (held || part != Part::kHighlight) {
        if (onKeyDown_ != nullptr) onKeyDown_(this, key);
    }
    return this;
}

GuiControl* GuiScrollBar::OnKeyUp(uint16_t key) {
    if (!enabled_ || !visible_) return nullptr;
    GuiControl* taken = children_.OnKeyUp(key);
    const Part part = PartOf(taken);
    if (part == Part::kNone) return taken;
    // As with key downs, key ups that reached the highlight panel are not reported.
    if (part != Part::kHighlight && onKeyUp_ != nullptr) onKeyUp_(this, key);
    return this;
}

GuiControl* GuiScrollBar::OnChar(uint8_t character) {
    if (!enabled_ || !visible_) return nullptr;
    GuiControl* taken = children_.OnChar(character);
    const Part part = PartOf(taken);
    if (part == Part::kNone) return taken;
    if (part != Part::kHighlight && onChar_ != nullptr) onChar_(this, character);
    return this;
}
