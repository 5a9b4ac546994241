/*
 * Key-binding field built on GuiEditBox: while focused, the next key down or mouse button down is
 * stored as a 16-bit code through Bind and shown by name, and the field then gives up focus.
 * GetKeyName turns a code into text using a fixed table, the numpad and function-key ranges, or
 * the low byte itself, and it resets unknown codes to 0. Characters are sent to the base rule, so
 * nothing is typed. Render shows the name or, while waiting for a key, only the caret.
 */
#include "gui/gui_hot_key_edit.h"

#include <cstdio>

#include "gui/gui_backend.h"
#include "gui/gui_manager.h"

namespace {

constexpr uint16_t kKeyEscape = 27;

struct KeyName {
    uint16_t code;
    const char* name;
};

constexpr KeyName kKeyNames[] = {
    {0, "none"},
    {8, "back space"},
    {9, "tab"},
    {12, "clear"},
    {13, "enter"},
    {16, "shift"},
    {17, "control"},
    {19, "pause"},
    {20, "caps lock"},
    {27, "escape"},
    {32, "space"},
    {33, "page up"},
    {34, "page down"},
    {35, "end"},
    {36, "home"},
    {37, "arrow left"},
    {38, "arrow up"},
    {39, "arrow right"},
    {40, "arrow down"},
    {41, "select"},
    {42, "print"},
    {45, "insert"},
    {46, "delete"},
    {91, "left win"},
    {92, "right win"},
    {93, "menu"},
    {106, "numpad *"},
    {107, "numpad +"},
    {108, "separator"},
    {109, "numpad -"},
    {110, "numpad ."},
    {111, "numpad /"},
    {144, "num lock"},
    {145, "scroll lock"},
    {186, ";"},
    {187, "="},
    {188, ","},
    {189, "-"},
    {190, "."},
    {191, "/"},
    {192, "`"},
    {219, "["},
    {220, "|"},
    {221, "]"},
    {222, "'"},
    {0xFF00, "mouse left"},
    {0xFF01, "mouse middle"},
    {0xFF02, "mouse right"},
};

}  // namespace

GuiHotKeyEdit::GuiHotKeyEdit(const GuiControlDesc* desc) : GuiEditBox(desc) {
    type_ = kGuiTypeHotKeyEdit;
    // A floor of 13 keeps every name GetKeyName returns, which is at most 12 characters long, from
    // being cut in Render.
    if (maxChars_ < 13) maxChars_ = 13;
    keyCode_ = desc != nullptr ? desc->hotKey : 0;
    keyChanged_ = desc != nullptr ? desc->onScroll : nullptr;
    SetText(GetKeyName().c_str());
}

GuiHotKeyEdit::~GuiHotKeyEdit() = default;

std::string GuiHotKeyEdit::GetKeyName() {
    for (const KeyName& entry : kKeyNames) {
        if (entry.code == keyCode_) return entry.name;
    }
    char buffer[13];
    // Codes 96 to 105 become numpad 0 to 9 (100 gives numpad 4), and codes 112 to 123 become f1 to
    // f12 (112 gives f1).
    if (keyCode_ >= 96 && keyCode_ <= 105) {
        std::snprintf(buffer, sizeof(buffer), "numpad %d", keyCode_ - 96);
        return buffer;
    }
    if (keyCode_ >= 112 && keyCode_ <= 123) {
        std::snprintf(buffer, sizeof(buffer), "f%d", keyCode_ - 111);
        return buffer;
    }
    // Only the low byte is tested, so any code whose low byte is 32 or more shows as that single
    // byte; a lower byte resets the code to 0, which means this call can change state.
    uint8_t low = static_cast<uint8_t>(keyCode_ & 0xFF);
    if (low >= 32) return std::string(1, static_cast<char>(low));
    keyCode_ = 0;
    return "none";
}

void GuiHotKeyEdit::SetKeyCode(uint16_t code) {
    if (code == keyCode_) return;
    keyCode_ = code;
    SetText(GetKeyName().c_str());
    contentDirty_ = 1;
}

HRESULT GuiHotKeyEdit::Update() {
    contentDirty_ = 0;
    return 0;
}

void GuiHotKeyEdit::Bind(uint16_t code) {
    SetKeyCode(code);
    // keyChanged_ fires on every Bind, even when SetKeyCode found the code unchanged.
    if (keyChanged_ != nullptr) keyChanged_(this);
}

GuiControl* GuiHotKeyEdit::OnKeyDown(uint16_t key) {
    if (AnyPressed()) return GuiControl::OnKeyDown(key);
    if (!enabled_ || !visible_) return nullptr;
    if (!focused_) return children_.OnKeyDown(key);
    // Escape binds nothing, but like any other key it still fires onKeyDown_ and ends the capture
    // by giving up focus.
    if (key != kKeyEscape) {
        PlayTypeSoundAtCentre();
        Bind(key);
    }
    if (onKeyDown_ != nullptr) onKeyDown_(this, key);
    SetFocus(0);
    return this;
}

GuiControl* GuiHotKeyEdit::OnMouseDown(int32_t x, int32_t y, int32_t button) {
    if (focused_ && enabled_ && visible_) {
        bool captured = AnyPressed();
        PlayTypeSound(static_cast<float>(x), static_cast<float>(y));
        // Button 0 binds the left mouse code, 2 binds the right one and any other button binds the
        // middle one; the click is handled even outside the field and while a press is captured.
        Bind(button == 0 ? kGuiKeyMouseLeft : button == 2 ? kGuiKeyMouseRight : kGuiKeyMouseMiddle);
        if (onKeyDown_ != nullptr) onKeyDown_(this, keyCode_);
        SetFocus(0);
        // The binding click does not take focus back, unlike the GuiEditBox path used when the
        // field is not focused.
        if (!captured && button == 0 && HitTest(x, y)) {
            HoverStep(hoverSetsDirty_);
            if (onMouseDown_ != nullptr) onMouseDown_(this, 0, x, y);
        }
        return this;
    }
    return GuiEditBox::OnMouseDown(x, y, button);
}

GuiControl* GuiHotKeyEdit::OnChar(uint8_t character) {
    // Skips GuiEditBox::OnChar, so typed characters never enter the text.
    return GuiControl::OnChar(character);
}

HRESULT GuiHotKeyEdit::Render(uint32_t time, IDirect3DDevice8* device) {
    if (device == nullptr) return E_FAIL;
    if (!visible_) return 0;
    HRESULT result = 0;
    if (!PrepareQuadDraw(time, device, &result)) return result;
    StepCaret(time);
    // Because GetKeyName is called on each frame, an unnamed code is also reset to 0 here.
    std::string shown = GetKeyName();
    if (autoWidth_ && maxChars_ >= 0 && shown.size() > static_cast<size_t>(maxChars_))
        shown.resize(maxChars_);
    // An unbound code of 0 draws in the disabled colour.
    int32_t colour = enabled_ && keyCode_ != 0 ? normalColour_ : disabledColour_;
    // A field waiting for a key shows only the blinking caret.
    if (focused_) shown = caretOn_ ? "|" : "";
    DrawTextAtAnchor(shown.c_str(), colour);
    return children_.Render(time, device);
}
