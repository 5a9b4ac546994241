/*
 * Holds the single installed font source, which two free functions set and read.
 */
#include "graphics/system_font_source.h"

SystemFontSource* SystemFontSource::installed_ = nullptr;

SystemFontSource* GetSystemFontSource() {
    return SystemFontSource::installed_;
}

void SetSystemFontSource(SystemFontSource* source) {
    SystemFontSource::installed_ = source;
}
