// The contrast of two colours as the web's accessibility guidelines measure it: (L1 + 0.05) / (L2 + 0.05)
// of their relative luminances, the lighter first; 4.5 : 1 is the least a body text needs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wcag {

// One sRGB channel (0..255) made linear.
inline double Channel(uint32_t c) {
    const double s = static_cast<double>(c & 0xFFu) / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}
inline double Luminance(uint32_t r, uint32_t g, uint32_t b) {
    return 0.2126 * Channel(r) + 0.7152 * Channel(g) + 0.0722 * Channel(b);
}
inline double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace wcag
