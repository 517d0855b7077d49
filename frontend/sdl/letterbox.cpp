/*
 * Fits the design's shape into the output and converts window points into the engine's screen
 * points, measured from that fitted area.
 */
#include "frontend/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace frontend {

Viewport FitLetterbox(int outputWidth, int outputHeight, int designWidth, int designHeight) {
    if (outputWidth <= 0 || outputHeight <= 0 || designWidth <= 0 || designHeight <= 0) return {};
    // The smaller ratio wins so that both sides fit: 540x960 in 1920x1080 gives 1.125, a 608x1080
    // viewport (607.5 rounds up) and x = 656.
    const double scale = std::min(static_cast<double>(outputWidth) / designWidth,
                                  static_cast<double>(outputHeight) / designHeight);
    Viewport v;
    v.width = std::clamp(static_cast<int>(std::lround(designWidth * scale)), 1, outputWidth);
    v.height = std::clamp(static_cast<int>(std::lround(designHeight * scale)), 1, outputHeight);
    v.x = (outputWidth - v.width) / 2;
    v.y = (outputHeight - v.height) / 2;
    return v;
}

// Scales to output pixels, then measures from the viewport's bottom-left corner. Nothing is
// clamped: a point on the bars comes out negative or past the viewport's size.
glm::vec2 ScreenMapping::WindowToScreen(glm::vec2 windowPoint) const {
    const glm::vec2 ratio{windowSize_.x > 0.0f ? outputSize_.x / windowSize_.x : 1.0f,
                          windowSize_.y > 0.0f ? outputSize_.y / windowSize_.y : 1.0f};
    const glm::vec2 output = windowPoint * ratio;
    return {output.x - static_cast<float>(viewport_.x),
            static_cast<float>(viewport_.y + viewport_.height) - output.y};
}

} // namespace frontend
