#pragma once

#include <cmath>

namespace platform {

// Round to the nearest integer, halves to the even neighbour.
inline long roundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double diff = value - lower;
    long result = static_cast<long>(lower);
    if (diff > 0.5 || (diff == 0.5 && (result % 2 != 0)))
        ++result;
    return result;
}

} // namespace platform
