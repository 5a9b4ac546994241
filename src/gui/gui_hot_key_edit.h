// A key-binding field: once focused it binds the next key or mouse button, shows it by name and gives
// the focus up. Escape ends the capture and keeps the old binding.
#pragma once

#include <string>

#include "gui/gui_edit_box.h"

constexpr uint16_t kGuiKeyMouseLeft = 0xFF00;
constexpr uint16_t kGuiKeyMouseMiddle = 0xFF01;
constexpr uint16_t kGuiKeyMouseRight = 0xFF02;

class GuiHotKeyEdit : public GuiEditBox {
public:
    explicit GuiHotKeyEdit(const GuiControlDesc* desc);
    ~GuiHotKeyEdit() override;

    HRESULT Render(uint32_t time, IDirect3DDevice8* device) override;
    HRESULT Update() override;
    GuiControl* OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    GuiControl* OnKeyDown(uint16_t key) override;
    GuiControl* OnChar(uint8_t character) override;

    uint16_t GetKeyCode() const { return keyCode_; }
    void SetKeyCode(uint16_t code);
    // The bound key's name; a code without a name becomes 0 ("none").
    std::string GetKeyName();

private:
    void Bind(uint16_t code);

    uint16_t keyCode_ = 0;
    GuiNotifyCallback keyChanged_ = nullptr;
};
