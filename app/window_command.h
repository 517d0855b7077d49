#pragma once
#include <optional>
#include <string>

namespace CLI {
class App;
}
struct GameStartOptions;

// The default command: the game in a window, playing the player's saved game.
struct WindowCommand {
    // Plays until the player quits; returns the exit code.
    static int Run(const std::optional<std::string>& dataDir);
    // How the window starts the game: on the machine's UTC and local clocks (days played and booster end
    // times are real ones), through the loader scene and its splash, with the simulated ads on screen.
    static GameStartOptions StartOptions(const std::optional<std::string>& dataDir);
};
