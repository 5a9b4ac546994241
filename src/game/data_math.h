// Small numeric helpers of the data code.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/utility.h"

namespace data_math {

// RoundNearest (halves go up) as an integer, kept inside the int32 range.
inline int32_t RoundToInt(double x) {
    if (std::isnan(x)) return 0;
    float v = RoundNearest(static_cast<float>(x));
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace data_math
