#include "game/sim/simulation.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/playfield/packaging/packaging_playfield.h"
#include "game/sim/state_checksum.h"
#include "game/startup/game_startup.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/state/level_loader.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {
constexpr std::int64_t kLoadFrames = 60 * 10; // a level change takes about 2 s of game time and a few frames
}

Simulation::Simulation(SimulationConfig config) : _config(std::move(config)) {
    _recording.level = _config.level;
    _recording.seed = _config.seed;
    _recording.frames = _config.frames;
}

Simulation::~Simulation() {
    if (_subscribed) CurrentGame::CurrencyChanged.Unsubscribe(_currencyToken);
}

engine::Engine& Simulation::engine() {
    return _session->engine();
}

bool Simulation::Fail(std::string message) {
    _error = std::move(message);
    return false;
}

bool Simulation::Start() {
    GameStartOptions options;
    options.seed = _config.seed;
    options.contentDir = _config.contentDir;
    options.dataDir = _config.dataDir;
    options.consoleLevel = _config.consoleLevel;
    _session = std::make_unique<GameSession>(std::move(options));
    GameManager* manager = _session->gameManager();
    if (_config.level < 1 || _config.level > manager->levelCount())
        return Fail(
            fmt::format("--level {}: the game has levels 1 to {}", _config.level, manager->levelCount()));
    if (!_session->RunUntilLevelLoaded(kLoadFrames)) return Fail("the first level did not load");
    if (!MoveToLevel()) return false;
    if (!_session->ok()) {
        std::string names;
        for (const std::string& seam : _session->emptySeams())
            names += (names.empty() ? "" : ", ") + seam;
        return Fail(_session->storeProblem().empty() ? "nothing provides " + names
                                                     : _session->storeProblem());
    }
    _currencyToken = CurrentGame::CurrencyChanged.Subscribe([this](double previous, double current) {
        if (current > previous) _moneyEarned += current - previous;
    });
    _subscribed = true;
    return true;
}

bool Simulation::MoveToLevel() {
    GameManager* manager = _session->gameManager();
    const int levelNo = _config.level - 1;
    if (manager->currentGameData.levelNo == levelNo) return true;
    // The way the city map moves a player on: the level number first, then the game's level change.
    manager->currentGameData.levelNo = levelNo;
    manager->FinishLevel();
    LevelLoader* loader = manager->levelLoader();
    bool started = false;
    for (std::int64_t i = 0; i < kLoadFrames; ++i) {
        engine().Step(kFrameSeconds);
        started = started || loader->loading();
        if (started && !loader->loading()) break;
    }
    if (!started || loader->loading() || !Lazy::PlayField)
        return Fail(fmt::format("level {} did not load", _config.level));
    return true;
}

void Simulation::Give(const PlayerAction& action) {
    _recording.actions.push_back(action);
    if (action.kind != PlayerActionKind::BuyDockLevel) {
        QueueFingerAction(engine().input(), action);
        return;
    }
    // The dock popup's buy button: the same operation, refused (and so harmless) when it can't be paid.
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    if (!playfield || action.dock >= static_cast<int>(playfield->truckSupplyGridObjects.size())) return;
    if (GridObjectTruckSupply* dock =
            playfield->truckSupplyGridObjects[static_cast<std::size_t>(action.dock)].get())
        dock->BuyNextLevel();
}

void Simulation::StepFrame() {
    if (_config.replay) {
        const auto& actions = _config.replay->actions;
        while (_replayNext < actions.size() && actions[_replayNext].frame == _frame)
            Give(actions[_replayNext++]);
    } else {
        for (const PlayerAction& action : _bot.Tick(_frame))
            Give(action);
    }
    engine().Step(kFrameSeconds);
    ++_frame;
}

std::string Simulation::Checksum() {
    GameManager* manager = _session->gameManager();
    manager->SaveGameData();
    return GameStateChecksum(engine(), manager->settings().playfieldSceneName);
}
