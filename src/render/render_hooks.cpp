/*
 * Holds the single RenderHooks, a function-local static made on first use, and readers that answer
 * null, 0 or false while a hook is empty.
 */
#include "render/render_hooks.h"

RenderHooks& GetRenderHooks() {
    static RenderHooks hooks;
    return hooks;
}

IDirect3DDevice8* RenderDevice() {
    RenderHooks& h = GetRenderHooks();
    return h.device ? h.device() : nullptr;
}

int RenderApplicationState() {
    RenderHooks& h = GetRenderHooks();
    return h.applicationState ? h.applicationState() : 0;
}

bool RenderDeviceLostThisFrame() {
    RenderHooks& h = GetRenderHooks();
    return h.deviceLostThisFrame ? h.deviceLostThisFrame() : false;
}
