/*
 * Keeps the host SetMouseCursorHost installed, answering with a built-in default while none is.
 */
#include "graphics/mouse_cursor_host.h"

MouseCursorHost* MouseCursorHost::installed_ = nullptr;

MouseCursorHost* GetMouseCursorHost() {
    static MouseCursorHost defaultOne;
    return MouseCursorHost::installed_ ? MouseCursorHost::installed_ : &defaultOne;
}

void SetMouseCursorHost(MouseCursorHost* host) {
    MouseCursorHost::installed_ = host;
}
