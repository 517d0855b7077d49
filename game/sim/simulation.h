#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/sim/input_tape.h"
#include "game/sim/level_timeline.h"
#include "game/sim/tutorial_follower.h"
#include "game/sim/tutorial_steps_log.h"
#include "game/sim/warehouse_bot.h"

#include "game/sim/warehouse_counts.h"

class GameSession;
namespace Kiln::Ads {
class AdRevenueTally;
}
namespace engine {
class Engine;
}

struct SimulationConfig {
    int level = 1; // 1-based, as the level files are numbered
    // When set: the HUD player collects keys and travels the map on, and the run stops once this level's key
    // is collected (or at `frames`). 0 = the run stays on `level`.
    int lastLevel = 0;
    std::uint64_t seed = 1;
    std::int64_t frames = 60 * 60;                // fixed 1/60 s frames, at most InputTape::MaxFrames
    std::string contentDir;                       // empty = the shipped content
    std::optional<std::filesystem::path> dataDir; // empty = an in-memory store
    std::optional<InputTape> replay;              // when set, its actions are played instead of the bot's
    std::optional<engine::LogLevel> consoleLevel; // empty = the engine's default
    // Advertising on: the simulated network serves ads, watched out on the virtual clock, and the run counts
    // their impressions and revenue. Off (the default), every ad request answers "not available", so a run's
    // play does not depend on the network's draws.
    bool ads = false;
    // Keep every input event delivered on the tape (recording()), for --record or a replay; off, the tape
    // holds its header only, so a long run's memory does not grow with its input.
    bool record = false;
    // Idling: the bots play this many simulated seconds, then stop; from then on nobody plays but the HUD
    // player hiring the parking assistant whenever it asks (free the first time, then for a video only with
    // `ads`), so the assistant alone sends the trucks. A lesson's cover is still answered (it leaves nothing
    // else to press).
    std::optional<double> idleFromSeconds;
    // Called once the engine is up and before anything of the game is made: a benchmark or test may put
    // in-memory texts over the shipped assets here (Resources::OverrideText).
    std::function<void(engine::Engine&)> prepareContent;
};

// The whole game run headless: started as the app starts it, moved to the chosen level through the game's
// own level change, then stepped in fixed frames. Before each frame either the players queue their touches
// (a tap on what the tutorial lifts above its cover, when it lifts something; else the truck bot's drags,
// and between them the HUD player's taps: gifts, global upgrades once the tutorial has shown them, dock
// levels through the dock popup) or a tape's events for that frame are queued. When recording, every event
// delivered is kept on a tape, so a run can be replayed to the same state.
class Simulation {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit Simulation(SimulationConfig config);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Starts the game and brings in the level; false with error() saying why. A level the game doesn't
    // have or more frames than InputTape::MaxFrames are refused before anything starts.
    bool Start();
    // One frame: this frame's actions, then the engine's step.
    void StepFrame();
    void Run() {
        while (!done())
            StepFrame();
    }
    bool done() const { return _frame >= _config.frames || _finished; }
    // The last level of a multi-level run had its key collected.
    bool finished() const { return _finished; }
    std::int64_t framesRun() const { return _frame; }
    double simulatedSeconds() const { return static_cast<double>(_frame) * kFrameSeconds; }

    engine::Engine& engine();
    GameSession& session() { return *_session; }
    const InputTape& recording() const { return _recording; }
    const std::string& error() const { return _error; }
    const WarehouseBot& bot() const { return _bot; }
    // Per level played: when it was entered and completed, sampled money and deliveries, purchases.
    const LevelTimeline& timeline() const { return _timeline; }
    // Each tutorial action the run showed, with when.
    const TutorialStepsLog& tutorialSteps() const { return _tutorialSteps; }
    // Money earned since the level began (spending not taken off).
    double moneyEarned() const { return _moneyEarned; }
    WarehouseCounts Counts() const { return CountWarehouse(); }
    // Impressions and revenue per level when advertising is on; empty otherwise.
    const Kiln::Ads::AdRevenueTally* adTally() const { return _adTally.get(); }
    // An idle run: the simulated second the players stopped (empty while they still play) and the money
    // earned per minute since then.
    std::optional<double> idleSince() const { return _idleSince; }
    double idleIncomePerMinute() const;
    // Saves the game as the game manager does, then hashes the saved game and the playfield.
    std::string Checksum();

private:
    bool MoveToLevel();
    bool Fail(std::string message);
    void StartPlayers();
    // An idle run's switch: from then on only the assistant's hire is taken.
    void StartIdling();

    SimulationConfig _config;
    TutorialStepsLog _tutorialSteps; // outlives the session, whose tutorial reports to it
    std::unique_ptr<GameSession> _session;
    WarehouseBot _bot;
    TutorialFollower _follower{WarehouseBot::kFinger};
    std::unique_ptr<HudAutoPlayer> _hudPlayer;
    std::unique_ptr<Kiln::Ads::AdRevenueTally> _adTally;
    InputTape _recording;
    std::size_t _replayNext = 0;
    std::int64_t _frame = 0;
    double _moneyEarned = 0.0;
    std::uint64_t _currencyToken = 0;
    bool _subscribed = false;
    bool _finished = false; // the last level of a multi-level run is complete
    LevelTimeline _timeline;
    std::optional<double> _idleSince;
    double _earnedWhenIdle = 0.0;
    std::string _error;
};
