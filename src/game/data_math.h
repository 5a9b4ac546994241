// Small numeric helpers of the data code.
#pragma once

#include <cmath>
#include <cstdint>

namespace data_math {

// Nearest integer with halves going up (2.5 -> 3, -2.5 -> -2), kept inside the int32 range.
inline int32_t RoundNearest(double x) {
    if (std::isnan(x)) return 0;
    double f = std::floor(x);
    double v = (x - f >= 0.5) ? f + 1.0 : f;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace data_math
