// One-line text entry: types printable characters at the end of its text while text and caret still fit
// its width, deletes the last character with Backspace, plays a typing sound and draws a shadowed text
// with a blinking caret. Its text holds at most kGuiEditBoxMaxText characters.
#pragma once

#include <cstdint>
#include <string_view>

#include "gui/gui_label.h"

constexpr size_t kGuiEditBoxMaxText = 99;

// True for a character the field types: a printable one of Windows-1252 (DEL is none, nor are the five
// bytes the code page leaves undefined).
bool IsEditBoxCharacter(uint8_t character);
// True for a text that can be typed into a field and confirmed: not empty, at most kGuiEditBoxMaxText
// characters, each one the field types.
bool IsEditBoxText(std::string_view text);

class GuiEditBox : public GuiLabel {
public:
    explicit GuiEditBox(const GuiControlDesc* desc);
    ~GuiEditBox() override;

    HRESULT InitDeviceObjects() override;
    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    HRESULT Update() override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnKeyDown(uint16_t key) override;
    GuiControl* OnChar(uint8_t character) override;

    int32_t IsCaretOn() const { return caretOn_; }

protected:
    // Plays the typing sound at a point.
    void PlayTypeSound(float x, float y) const;
    void PlayTypeSoundAtCentre() const;
    // The caret's phase change while focused.
    void StepCaret(uint32_t time);

    int32_t caretOn_ = 0;
    uint32_t caretBlinkTime_ = 0;
    uint32_t caretTime_ = 0;
    GuiNotifyCallback onTextChanged_ = nullptr;
    int32_t typeSound_ = -1;
};
