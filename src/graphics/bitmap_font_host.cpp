#include "graphics/bitmap_font_host.h"

namespace {

BitmapFontHost g_defaultBitmapFontHost;
BitmapFontHost* g_installedBitmapFontHost = nullptr;

}  // namespace

BitmapFontHost* GetBitmapFontHost() {
    return g_installedBitmapFontHost ? g_installedBitmapFontHost : &g_defaultBitmapFontHost;
}

void SetBitmapFontHost(BitmapFontHost* host) {
    g_installedBitmapFontHost = host;
}
