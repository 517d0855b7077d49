#pragma once
#include <functional>
#include <string>

#include "frontend/sdl/letterbox.h"

namespace frontend {

class FrameDescription;

struct ScreenshotOptions {
    int width = kDesignWidth; // the picture's, as a window's: another shape than the design's gets bars
    int height = kDesignHeight;
    std::string contentDir;                  // holds Models/ and Sprites/
    FrameDescription* description = nullptr; // filled with what the picture shows, when given
    // The frames just before the picture, stepped here and watched without drawing, so that motion that
    // builds up over frames (a truck's lean, a squash, confetti, coins in flight) shows in the picture as
    // in the window. None by default.
    std::function<void()> stepFrame;
    int leadFrames = 0;
};

// Draws the current engine's frame as the window would show it, through the same GL renderer on the
// process's headless GL context (Mesa's software rasteriser serves it without a display or GPU), and writes
// it to `pngFile`. The engine's screen should already have the size of the picture's view (set it before the
// game starts, so widgets lay out for it). Empty on success, else what went wrong.
std::string WriteScreenshot(const std::string& pngFile, const ScreenshotOptions& options);

// Where the game's view sits in a picture of that size, as in a window of that size: the design's shape,
// centred, with bars at the sides (or above and below).
inline Viewport PictureView(const ScreenshotOptions& options) {
    return FitLetterbox(options.width, options.height, kDesignWidth, kDesignHeight);
}

} // namespace frontend
