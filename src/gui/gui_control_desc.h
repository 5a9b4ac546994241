// The creation record of every control: a creator resets it with the new control's name, fills the
// fields that differ from the defaults and passes its address to the control's constructor, which copies
// what it needs. The record owns nothing.
#pragma once

#include <cstdint>

#include "base/cue_ids.h"

class GuiControl;

// Event callbacks; the control passes itself first. Results of key and character callbacks: 0 or more
// means the event was taken.
using GuiMouseButtonCallback = int32_t (*)(GuiControl* control, int32_t button, int32_t x, int32_t y);
using GuiMouseMoveCallback = int32_t (*)(GuiControl* control, int32_t x, int32_t y);
using GuiKeyCallback = int32_t (*)(GuiControl* control, uint16_t key);
using GuiCharCallback = int32_t (*)(GuiControl* control, uint8_t character);
using GuiNotifyCallback = int32_t (*)(GuiControl* control);

class GuiControlDesc {
public:
    explicit GuiControlDesc(const char* controlName = nullptr);
    ~GuiControlDesc();

    // Keeps the name pointer itself (no copy), then SetDefaults.
    void Reset(const char* controlName);
    // Every field but the name back to its default; the four sounds draw a variant of their cue each.
    void SetDefaults();

    const char* name = nullptr;
    int32_t focusable = 0;
    int32_t enabled = 1;
    int32_t visible = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    const char* text = nullptr;
    int32_t userTag = 0;
    int32_t checked = 0;
    int32_t cursorId = 0;
    int32_t fontIndex = 0;
    int32_t modalResult = 0;
    int32_t textureTag = -1;
    int32_t preload = 1;
    const char* imageName = nullptr;
    int32_t radioGroup = 0;
    const int32_t* textOffset = nullptr;  // (x, y) pair, copied by the control
    int32_t hAlign = 1;
    int32_t vAlign = 1;
    int32_t normalColour = 0xB4B4B4;
    int32_t pressedColour = 0xFFFFFF;
    int32_t disabledColour = 0x646464;
    int32_t maxChars = 10;
    GuiMouseButtonCallback onMouseDown = nullptr;
    GuiMouseButtonCallback onMouseUp = nullptr;
    GuiMouseMoveCallback onMouseMove = nullptr;
    GuiKeyCallback onKeyDown = nullptr;
    GuiKeyCallback onKeyUp = nullptr;
    GuiCharCallback onChar = nullptr;
    GuiNotifyCallback onHide = nullptr;
    GuiNotifyCallback onShow = nullptr;
    GuiNotifyCallback onClick = nullptr;
    GuiNotifyCallback onTextChanged = nullptr;
    GuiNotifyCallback onScroll = nullptr;
    uint16_t hotKey = 13;
    int32_t draggable = 1;
    const char* prevImage = nullptr;
    const char* nextImage = nullptr;
    int32_t range = 100;
    int32_t position = 0;
    int32_t vertical = 1;
    const char* thumbImage = nullptr;
    const char* trackImage = nullptr;
    const char* trackHighlightImage = nullptr;
    int32_t marginTop = 0;
    int32_t marginBottom = 0;
    int32_t marginLeft = 0;
    int32_t marginRight = 0;
    int32_t childrenOverItems = 0;
    const char* selectionImage = nullptr;
    GuiNotifyCallback onSelChange = nullptr;
    int32_t segments = 10;
    int32_t clickSound = -1;
    int32_t typeSound = -1;
    int32_t slideSound = -1;
    int32_t selectSound = -1;
};
