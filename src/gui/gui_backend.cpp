#include "gui/gui_backend.h"

GuiBackend* GuiBackend::installed_ = nullptr;

GuiBackend* GetGuiBackend() {
    // Heap-held so that controls deleted during shut-down still find it.
    static NullGuiBackend* nullBackend = new NullGuiBackend();
    return GuiBackend::installed_ != nullptr ? GuiBackend::installed_ : nullBackend;
}

void SetGuiBackend(GuiBackend* backend) {
    GuiBackend::installed_ = backend;
}
