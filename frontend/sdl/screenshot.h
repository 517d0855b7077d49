#pragma once
#include <string>

namespace frontend {

class FrameDescription;

struct ScreenshotOptions {
    int width = 540;
    int height = 960;
    std::string contentDir;                  // holds Models/ and Sprites/
    FrameDescription* description = nullptr; // filled with what the picture shows, when given
};

// Draws the current engine's frame as the window would show it, through the same GL renderer on a hidden
// window of SDL's offscreen driver (Mesa's software rasteriser serves it without a display or GPU), and
// writes it to `pngFile`. The engine's screen should already have the size (set it before the game
// starts, so widgets lay out for it). Empty on success, else what went wrong.
std::string WriteScreenshot(const std::string& pngFile, const ScreenshotOptions& options);

} // namespace frontend
