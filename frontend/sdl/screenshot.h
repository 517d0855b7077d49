#pragma once
#include <string>

namespace frontend {

struct ScreenshotOptions {
    int width = 540;
    int height = 960;
    std::string contentDir; // holds Sprites/
};

// Draws the current engine's frame as the window would show it, with SDL's software renderer and no
// display, and writes it to `pngFile`. The engine's screen should already have the size (set it before
// the game starts, so widgets lay out for it). Empty on success, else what went wrong.
std::string WriteScreenshot(const std::string& pngFile, const ScreenshotOptions& options);

} // namespace frontend
