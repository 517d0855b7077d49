#pragma once
#include <glm/vec2.hpp>

namespace frontend {

// The part of the output (in output pixels, top-left origin) the game is drawn in.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The game's design shape: a portrait phone screen. Windows and pictures of any other shape show it with
// bars.
inline constexpr int kDesignWidth = 540;
inline constexpr int kDesignHeight = 960;

// The largest centred rectangle of the design's aspect that fits the output; bars fill the rest.
Viewport FitLetterbox(int outputWidth, int outputHeight, int designWidth, int designHeight);

// Maps between the three spaces a desktop window has: window points (what the mouse reports, top-left
// origin; fewer than pixels on a high-density screen), output pixels (top-left origin) and the engine's
// screen points (pixels of the viewport, bottom-left origin, y up).
class ScreenMapping {
public:
    ScreenMapping() = default;
    ScreenMapping(glm::vec2 windowSize, glm::vec2 outputSize, Viewport viewport)
        : windowSize_(windowSize), outputSize_(outputSize), viewport_(viewport) {}

    glm::vec2 WindowToScreen(glm::vec2 windowPoint) const;
    glm::vec2 ScreenToOutput(glm::vec2 screenPoint) const {
        return {static_cast<float>(viewport_.x) + screenPoint.x,
                static_cast<float>(viewport_.y + viewport_.height) - screenPoint.y};
    }
    const Viewport& viewport() const { return viewport_; }

private:
    glm::vec2 windowSize_{1.0f};
    glm::vec2 outputSize_{1.0f};
    Viewport viewport_;
};

} // namespace frontend
