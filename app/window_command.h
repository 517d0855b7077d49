#pragma once
#include <optional>
#include <string>

namespace CLI {
class App;
}

// The default command: the game in a window, playing the player's saved game.
struct WindowCommand {
    // Plays until the player quits; returns the exit code.
    static int Run(const std::optional<std::string>& dataDir);
};
