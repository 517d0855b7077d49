#pragma once
#include <cstdint>
#include <functional>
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
    // One simulation step; empty: the engine's own step, nobody playing but the player.
    std::function<void()> step;
    // Closes the window after this many steps (0: when the player quits).
    std::int64_t stepLimit = 0;
    // The engine measures its systems in every step, not only while the overlay shows them.
    bool measureSteps = false;
    // Told once the renderer is built (nothing drawn yet) and once after the last frame, with the window
    // still open, e.g. to read the memory then.
    enum class Moment { Ready, LastFrame };
    std::function<void(Moment)> observe;
};

// What a window's run cost: steps run and their summed seconds, frames drawn and theirs.
struct WindowReport {
    std::int64_t steps = 0;
    double stepSeconds = 0.0;
    double stepCpuSeconds = 0.0; // the steps' own CPU time
    // The first step of each frame (after the frame before was drawn) and the steps after it in the frame.
    std::int64_t laterSteps = 0;
    double firstStepSeconds = 0.0;
    double laterStepSeconds = 0.0;
    std::int64_t frames = 0;
    double frameSeconds = 0.0;
};

// Opens the window and plays the running engine in it until the player quits (Escape with no popup open,
// or closing the window): fixed simulation steps, input, drawing, sound and rumble. On the way out the
// application's pause and quit notifications run, so the game saves. Returns the process exit code.
int RunGameWindow(engine::Engine& engine, const WindowOptions& options, WindowReport* report = nullptr);

} // namespace frontend
