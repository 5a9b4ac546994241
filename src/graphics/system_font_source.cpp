#include "graphics/system_font_source.h"

namespace {

SystemFontSource* g_systemFontSource = nullptr;

}  // namespace

SystemFontSource* GetSystemFontSource() {
    return g_systemFontSource;
}

void SetSystemFontSource(SystemFontSource* source) {
    g_systemFontSource = source;
}
