#pragma once
#include <cmath>

namespace Kiln::Sdk {

// Banner heights in pixels for a screen density: density / 160 x (factor x points), computed in single
// precision and rounded half to even (480 dpi gives 186 for 62 points, 162 for 54).
inline int BannerHeightPixels(float dpi, float factor, float points) {
    const float height = dpi / 160.0f * (factor * points);
    return static_cast<int>(std::nearbyint(height)); // the default rounding mode: halves to even
}

inline constexpr float AndroidBannerPoints = 62.0f;
inline constexpr float IosBannerPoints = 54.0f;

} // namespace Kiln::Sdk
