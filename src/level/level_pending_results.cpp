// Stand-ins for operations the result screens call that other work provides.
#include <algorithm>
#include <cmath>

#include "base/services.h"
#include "graphics/font_manager.h"
#include "level/level.h"

// Filled by the hud work.
float Level::TextBlockHeight(const std::vector<std::string>* lines, int32_t font, float scale) {
    const FontManager* fonts = GetServices().fonts;
    if (!lines || !fonts) return 0.0f;
    const float h = static_cast<float>(fonts->GetTextHeight(font, "W")) * scale;
    return std::ceil(static_cast<float>(lines->size()) * h);
}

// Filled by the hud work.
float Level::TextBlockWidth(const std::vector<std::string>* lines, int32_t font, float scale) {
    const FontManager* fonts = GetServices().fonts;
    if (!lines || !fonts) return 0.0f;
    float widest = 0.0f;
    for (const std::string& line : *lines)
        widest = std::max(widest, static_cast<float>(fonts->GetTextWidth(font, line.c_str())) * scale);
    return std::ceil(widest);
}
