#include "graphics/mouse_cursor_host.h"

namespace {

MouseCursorHost g_defaultMouseCursorHost;
MouseCursorHost* g_installedMouseCursorHost = nullptr;

}  // namespace

MouseCursorHost* GetMouseCursorHost() {
    return g_installedMouseCursorHost ? g_installedMouseCursorHost : &g_defaultMouseCursorHost;
}

void SetMouseCursorHost(MouseCursorHost* host) {
    g_installedMouseCursorHost = host;
}
