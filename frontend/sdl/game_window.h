#pragma once
#include <string>

#include "frontend/sdl/letterbox.h"

namespace engine {
class Engine;
}

namespace frontend {

struct WindowOptions {
    std::string title = "Crateworks";
    int width = kDesignWidth; // the window's first size; it may be resized, the view keeps the design's shape
    int height = kDesignHeight;
    std::string contentDir; // holds Sprites/ and Audio/
    bool vsync = true;
};

// Opens the window and plays the running engine in it until the player quits (Escape with no popup open,
// or closing the window): fixed simulation steps, input, drawing, sound and rumble. On the way out the
// application's pause and quit notifications run, so the game saves. Returns the process exit code.
int RunGameWindow(engine::Engine& engine, const WindowOptions& options);

} // namespace frontend
