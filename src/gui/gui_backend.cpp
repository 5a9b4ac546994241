#include "gui/gui_backend.h"

namespace {
GuiBackend* g_installedBackend = nullptr;
}  // namespace

GuiBackend* GetGuiBackend() {
    // Heap-held so that controls deleted during shut-down still find it.
    static NullGuiBackend* nullBackend = new NullGuiBackend();
    return g_installedBackend != nullptr ? g_installedBackend : nullBackend;
}

void SetGuiBackend(GuiBackend* backend) {
    g_installedBackend = backend;
}
