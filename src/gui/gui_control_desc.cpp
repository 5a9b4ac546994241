/*
 * Fills the creation record that controls are built from. The constructor and Reset both store the
 * name and then call SetDefaults. SetDefaults writes the same values as the header's initialisers
 * for every field except the four sounds, which it asks the GUI backend for, cue by cue.
 */
#include "gui/gui_control_desc.h"

#include "gui/gui_backend.h"

// Construction runs SetDefaults through Reset, so even a fresh record queries the GUI backend for
// its sounds.
GuiControlDesc::GuiControlDesc(const char* controlName) {
    Reset(controlName);
}

GuiControlDesc::~GuiControlDesc() = default;

void GuiControlDesc::Reset(const char* controlName) {
    name = controlName;
    SetDefaults();
}

// The name is left untouched, so a creator can reuse one record for several controls by calling
// Reset with each new name.
void GuiControlDesc::SetDefaults() {
    focusable = 0;
    enabled = 1;
    visible = 1;
    x = 0;
    y = 0;
    width = 0;
    height = 0;
    text = nullptr;
    userTag = 0;
    checked = 0;
    cursorId = 0;
    fontIndex = 0;
    modalResult = 0;
    textureTag = -1;
    preload = 1;
    imageName = nullptr;
    radioGroup = 0;
    textOffset = nullptr;
    hAlign = 1;
    vAlign = 1;
    normalColour = 0xB4B4B4;
    pressedColour = 0xFFFFFF;
    disabledColour = 0x646464;
    maxChars = 10;
    onMouseDown = nullptr;
    onMouseUp = nullptr;
    onMouseMove = nullptr;
    onKeyDown = nullptr;
    onKeyUp = nullptr;
    onChar = nullptr;
    onHide = nullptr;
    onShow = nullptr;
    onClick = nullptr;
    onTextChanged = nullptr;
    onScroll = nullptr;
    hotKey = 13;
    draggable = 1;
    prevImage = nullptr;
    nextImage = nullptr;
    range = 100;
    position = 0;
    vertical = 1;
    thumbImage = nullptr;
    trackImage = nullptr;
    trackHighlightImage = nullptr;
    marginTop = 0;
    marginBottom = 0;
    marginLeft = 0;
    marginRight = 0;
    childrenOverItems = 0;
    selectionImage = nullptr;
    onSelChange = nullptr;
    segments = 10;
    // One draw per cue, in this order: the click, type, slide and select sounds.
    GuiBackend* backend = GetGuiBackend();
    clickSound = backend->GetCueSoundId(kCueDefaultClick, -1, 0);
    typeSound = backend->GetCueSoundId(kCueDefaultType, -1, 0);
    slideSound = backend->GetCueSoundId(kCueDefaultSlide, -1, 0);
    selectSound = backend->GetCueSoundId(kCueDefaultSelect, -1, 0);
}
