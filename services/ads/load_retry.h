#pragma once
#include <algorithm>

namespace Kiln::Ads {

// Seconds before a failed load is tried again: 2, 4, 8, 16, 32, then 64 for every later attempt.
inline double RetryDelaySeconds(int attempt) {
    const int exponent = std::clamp(attempt, 0, 6);
    return static_cast<double>(1 << exponent);
}

} // namespace Kiln::Ads
