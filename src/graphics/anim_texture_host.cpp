/*
 * Keeps the one installed host, and hands out a function-local default host while none is
 * installed.
 */
#include "graphics/anim_texture_host.h"

AnimTextureHost* AnimTextureHost::installed_ = nullptr;

AnimTextureHost* GetAnimTextureHost() {
    static AnimTextureHost defaultOne;
    return AnimTextureHost::installed_ ? AnimTextureHost::installed_ : &defaultOne;
}

void SetAnimTextureHost(AnimTextureHost* host) {
    AnimTextureHost::installed_ = host;
}
