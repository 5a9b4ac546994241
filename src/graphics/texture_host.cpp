#include "graphics/texture_host.h"

namespace {

TextureHost& DefaultHost() {
    static TextureHost host;
    return host;
}

TextureHost* g_textureHost = nullptr;

}  // namespace

TextureHost* GetTextureHost() {
    return g_textureHost ? g_textureHost : &DefaultHost();
}

void SetTextureHost(TextureHost* host) {
    g_textureHost = host;
}
