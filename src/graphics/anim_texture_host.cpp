#include "graphics/anim_texture_host.h"

namespace {

AnimTextureHost g_defaultAnimTextureHost;
AnimTextureHost* g_installedAnimTextureHost = nullptr;

}  // namespace

AnimTextureHost* GetAnimTextureHost() {
    return g_installedAnimTextureHost ? g_installedAnimTextureHost : &g_defaultAnimTextureHost;
}

void SetAnimTextureHost(AnimTextureHost* host) {
    g_installedAnimTextureHost = host;
}
