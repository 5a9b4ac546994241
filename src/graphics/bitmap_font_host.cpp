/*
 * Holds the installed font host, and falls back to a function-local default host while none is
 * installed.
 */
#include "graphics/bitmap_font_host.h"

BitmapFontHost* BitmapFontHost::installed_ = nullptr;

BitmapFontHost* GetBitmapFontHost() {
    static BitmapFontHost defaultOne;
    return BitmapFontHost::installed_ ? BitmapFontHost::installed_ : &defaultOne;
}

void SetBitmapFontHost(BitmapFontHost* host) {
    BitmapFontHost::installed_ = host;
}
