#pragma once
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

// `crateworks screenshot`: plays a level headless for some simulated seconds and writes what the window
// would show as a PNG, without a display. The level and the moment are always given (there is no picture a
// default would fit): `--level` and `--seconds`, or `--fresh` for a new player's first game, or
// `--until-step` for the moment a tutorial step shows in it.
struct ScreenshotCommand {
    int level = 1;         // 1 for the first level
    double seconds = 0.0;  // simulated; after the step with --until-step
    bool fresh = false;    // a new player's first game: level 1 from its start, the tutorial with it
    std::string untilStep; // a tutorial action id: the bots play until the tutorial shows it
    bool bot = false;
    bool verbose = false; // the game's warnings on stderr too
    std::string out;      // a .png file
    std::string size = "540x960";

    CLI::App* Register(CLI::App& app);
    int Run() const;

private:
    CLI::Option* levelOption_ = nullptr;
    CLI::Option* secondsOption_ = nullptr;
};
