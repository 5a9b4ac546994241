/*
 * Single-line text entry built on GuiLabel: typed characters are only ever appended at the end,
 * Backspace removes the last one, and a left click inside takes focus. The character filter
 * decides both what OnChar accepts and what IsEditBoxText allows as a whole text. OnChar and
 * OnKeyDown act only while the field is focused and otherwise pass the event to the children.
 * Render advances the caret blink through StepCaret and draws the text, then the caret, then the
 * children.
 */
#include "gui/gui_edit_box.h"

#include <string>

#include "gui/gui_backend.h"
#include "gui/gui_manager.h"

namespace {
constexpr uint16_t kKeyBackspace = 8;
constexpr uint8_t kFirstPrintable = 32;
constexpr uint8_t kDelete = 127;  // what Ctrl+Backspace types

// The bytes Windows-1252 leaves without a character: no key types them, and no name holds them.
bool UndefinedInCodePage(uint8_t character) {
    return character == 0x81 || character == 0x8D || character == 0x8F || character == 0x90 ||
           character == 0x9D;
}
}  // namespace

// Rejects control codes below 32, DEL and the undefined bytes; every other byte, including those
// from 128 up, is accepted.
bool IsEditBoxCharacter(uint8_t character) {
    return character >= kFirstPrintable && character != kDelete && !UndefinedInCodePage(character);
}

// An empty text fails, as does one of 100 or more characters.
bool IsEditBoxText(std::string_view text) {
    if (text.empty() || text.size() > kGuiEditBoxMaxText) return false;
    for (char c : text)
        if (!IsEditBoxCharacter(static_cast<uint8_t>(c))) return false;
    return true;
}

GuiEditBox::GuiEditBox(const GuiControlDesc* desc) : GuiLabel(desc) {
    type_ = kGuiTypeEditBox;
    focusable_ = desc != nullptr ? desc->focusable : 0;
    mouseState_ = kGuiMouseIdle;
    caretBlinkTime_ = GetGuiBackend()->GetCaretBlinkTime();
    onTextChanged_ = desc != nullptr ? desc->onTextChanged : nullptr;
    typeSound_ = desc != nullptr ? desc->typeSound : -1;
    textCap_ = kGuiEditBoxMaxText;
    // A descriptor text already over the cap is cut here, since OnChar checks the cap only when it
    // appends.
    if (text_ && text_->size() > textCap_) text_->resize(textCap_);
}

GuiEditBox::~GuiEditBox() = default;

HRESULT GuiEditBox::InitDeviceObjects() {
    // The caret's width is kept free beside the text.
    FitAutoWidth("|");
    height_ = FontLineHeight();
    return FinishDeviceObjects();
}

// There is no per-frame work; the method only clears the redraw flag.
HRESULT GuiEditBox::Update() {
    contentDirty_ = 0;
    return 0;
}

void GuiEditBox::PlayTypeSound(float x, float y) const {
    GetGuiBackend()->PlaySoundAt(typeSound_, x, y, 0.0f);
}

void GuiEditBox::PlayTypeSoundAtCentre() const {
    PlayTypeSound(static_cast<float>(absX_) + static_cast<float>(width_) / 2.0f,
                  static_cast<float>(absY_) + static_cast<float>(height_) / 2.0f);
}

GuiControl* GuiEditBox::OnChar(uint8_t character) {
    if (AnyPressed()) return enabled_ && visible_ ? children_.OnChar(character) : nullptr;
    if (!enabled_ || !visible_) return nullptr;
    if (!focused_) return children_.OnChar(character);
    if (!IsEditBoxCharacter(character)) return nullptr;
    // The sound and onChar_ come before the fit check, so a character that is then refused still
    // sounds and is still reported.
    PlayTypeSoundAtCentre();
    if (onChar_ != nullptr) onChar_(this, character);
    if (!text_) text_.emplace();
    std::string candidate = *text_;
    candidate.push_back(static_cast<char>(character));
    GuiBackend* backend = GetGuiBackend();
    // Example: a text 90 wide plus a caret 4 wide at textScale_ 1.5 needs 141, so a width_ of 140
    // refuses the character; the float product is truncated toward zero.
    int32_t needed =
        static_cast<int32_t>(static_cast<float>(backend->GetTextWidth(fontIndex_, candidate.c_str()) +
                                                backend->GetTextWidth(fontIndex_, "|")) *
                             textScale_);
    // Text and caret must fit the width; the text never outgrows its capacity.
    if (candidate.size() <= kGuiEditBoxMaxText && needed <= width_) {
        *text_ = candidate;
        if (onTextChanged_ != nullptr) onTextChanged_(this);
        contentDirty_ = 1;
    }
    // A refused character is still consumed.
    return this;
}

GuiControl* GuiEditBox::OnKeyDown(uint16_t key) {
    if (AnyPressed()) return enabled_ && visible_ ? children_.OnKeyDown(key) : nullptr;
    if (!enabled_ || !visible_) return nullptr;
    if (!focused_) return children_.OnKeyDown(key);
    if (key == kKeyBackspace) {
        PlayTypeSoundAtCentre();
        if (onKeyDown_ != nullptr) onKeyDown_(this, key);
        if (text_ && !text_->empty()) {
            text_->pop_back();
            if (onTextChanged_ != nullptr) onTextChanged_(this);
            contentDirty_ = 1;
        }
        return this;
    }
    // Other keys are consumed only when onKeyDown_ exists and returns 0 or more; there is no caret
    // movement, because text is only added and removed at the end.
    return onKeyDown_ != nullptr && onKeyDown_(this, key) >= 0 ? this : nullptr;
}

GuiControl* GuiEditBox::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    bool done = false;
    GuiControl* result = PassiveButtonOpening(x, y, button, true, &done);
    if (done) return result;
    if (button == 0) {
        HoverStep(hoverSetsDirty_);
        if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
        // Focus is requested only for the left button and only after hover and onMouseDown_; other
        // buttons inside are consumed without focusing.
        SetFocus(1);
    }
    return this;
}

void GuiEditBox::StepCaret(uint32_t time) {
    if (!focused_) return;
    // Unsigned subtraction keeps the interval right across a wrap of time; caretOn_ starts at 0,
    // so the caret first shows after one blink interval.
    if (time - caretTime_ > caretBlinkTime_) {
        caretOn_ = caretOn_ ? 0 : 1;
        contentDirty_ = 1;
        caretTime_ = time;
    }
}

HRESULT GuiEditBox::Render(uint32_t time, IDirect3DDevice8* device) {
    if (device == nullptr) return E_FAIL;
    if (!visible_) return 0;
    HRESULT result = 0;
    if (!PrepareQuadDraw(time, device, &result)) return result;
    StepCaret(time);
    int32_t colour = enabled_ ? normalColour_ : disabledColour_;
    if (!text_) text_.emplace();
    CutToMaxChars();
    int32_t ax = 0;
    int32_t ay = 0;
    TextAnchor(&ax, &ay);
    const float opacity = GetEffectiveOpacity();
    const char* text = text_->c_str();
    DrawShadowedText(static_cast<float>(ax), static_cast<float>(ay), text, colour, opacity);
    if (focused_ && caretOn_) {
        float tw = static_cast<float>(GetGuiBackend()->GetTextWidth(fontIndex_, text)) * textScale_;
        float cx = static_cast<float>(ax);
        // An hAlign_ of 0 places the caret the full text width past the anchor and 1 places it
        // half of that (a text 80 wide gives 40); any other value leaves it at the anchor itself.
        if (hAlign_ == 0) {
            cx += tw;
        } else if (hAlign_ == 1) {
            cx += tw / 2.0f;
        }
        DrawShadowedText(cx, static_cast<float>(ay), "|", colour, opacity);
    }
    return children_.Render(time, device);
}
