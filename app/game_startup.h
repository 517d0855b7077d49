#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"

class GameManager;

// The game as the desktop runs it: an engine over the player's saved data (or over a throw-away store),
// with the content's templates and the playfield scene, and the game manager started.
struct GameStartup {
    // The engine over the player's preference store, in the data folder (`dataDir` overrides the
    // default folder).
    static std::unique_ptr<engine::Engine> MakePlayerEngine(const std::optional<std::string>& dataDir);
    // The engine over a store in memory, for runs that must not touch the player's game.
    static std::unique_ptr<engine::Engine> MakeThrowAwayEngine(std::uint64_t seed = 1);
    // Registers the scenes and templates and creates the game manager (which loads the saved level).
    static GameManager* Start(engine::Engine& engine);
    // Moves the game to level `levelIndex` (0 for the first) as entering it from the map would.
    static bool SwitchToLevel(GameManager& manager, int levelIndex);
    // Steps until the level has loaded (at most a few seconds of frames).
    static bool WaitForLevel(engine::Engine& engine, GameManager& manager);
};
