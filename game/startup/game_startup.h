#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/time/clock.h"
#include "game/state/game_manager_settings.h"

class GameManager;

struct GameStartOptions {
    std::uint64_t seed = 1;
    std::string contentDir; // the folder holding Resources/; empty = the shipped content
    // The player's data folder (the preference store lives there); empty = an in-memory store.
    std::optional<std::filesystem::path> dataDir;
    GameManagerSettings settings;
    // The lowest level the log prints on the console; empty = the engine's default (warnings and up).
    std::optional<engine::LogLevel> consoleLevel;
    // The "services" step: starts the service root (consent, remote configuration, ads, analytics) over the
    // engine and the data folder, after the store is open and before anything of the game is made. Empty =
    // the desktop service root over the data folder (none without a data folder: the stand-bys answer).
    std::function<void(engine::Engine&, const std::optional<std::filesystem::path>& dataDir)> startServices;
    // Where "now" comes from; empty = the engine's virtual clock, so a headless run replays exactly.
    std::unique_ptr<engine::Clock> clock;
    // Starts as the app does: the loader scene plays the splash while the game scene loads behind it, held
    // back until remote configuration is ready. Off, the game scene is made at once.
    bool throughLoaderScene = false;
};

// The whole game, started the one way the app, the simulator and the window start it: an engine over the
// player's store, every layer's templates, scenes and hook providers installed, then the game manager,
// which loads the saved game and brings in the level.
class GameSession {
public:
    explicit GameSession(GameStartOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& engine() { return *engine_; }
    // Null until the game scene is in (through the loader scene, once the splash lets it in).
    GameManager* gameManager() const { return gameManager_; }

    // Steps frames until the game scene is in and the game manager has its level in place (false if it did
    // not within maxFrames); then checks the level's own seams.
    bool RunUntilLevelLoaded(std::int64_t maxFrames = 600);

    // Every seam found empty, by name; each was also logged as an error. Empty when the game is whole.
    const std::vector<std::string>& emptySeams() const { return emptySeams_; }
    // A problem opening the player's store, when there was one.
    const std::string& storeProblem() const { return storeProblem_; }
    bool ok() const { return emptySeams_.empty() && storeProblem_.empty(); }

private:
    class GameScene;
    void Report(const std::vector<std::string>& empty);
    void BuildGameScene(GameManagerSettings settings);

    std::unique_ptr<GameScene> gameScene_; // before the engine: its scene manager holds on to it
    std::unique_ptr<engine::Engine> engine_;
    GameManager* gameManager_ = nullptr;
    std::vector<std::string> emptySeams_;
    std::string storeProblem_;
};
