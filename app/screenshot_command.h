#pragma once
#include <string>

namespace CLI {
class App;
}

// `crateworks screenshot`: plays a level headless for some simulated seconds and writes what the window
// would show as a PNG, without a display. The level and the moment are always given: there is no picture
// a default would fit.
struct ScreenshotCommand {
    int level = 1;        // 1 for the first level
    double seconds = 0.0; // simulated
    bool bot = false;
    bool verbose = false; // the game's warnings on stderr too
    std::string out;      // a .png file
    std::string size = "540x960";

    CLI::App* Register(CLI::App& app);
    int Run() const;
};
