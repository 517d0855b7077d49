#include "game/sim/simulation.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/sim/state_checksum.h"
#include "game/startup/game_startup.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/state/level_loader.h"
#include "game/ui/autoplay/hud_auto_player.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/level_flow/map_popup.h"
#include "services/ads/ad_config.h"
#include "services/ads/ad_revenue_tally.h"
#include "services/core/kiln_core.h"
#include "services/core/service_settings.h"
#include "services/root/desktop_service_start.h"
#include "tutorial/game_tutorials/ftue.h"
#include "tutorial/game_tutorials/tutorial_names.h"

namespace {
constexpr std::int64_t kLoadFrames = 60 * 10; // a level change takes about 2 s of game time and a few frames
}

Simulation::Simulation(SimulationConfig config) : _config(std::move(config)) {
    _recording.level = _config.level;
    _recording.seed = _config.seed;
    _recording.frames = _config.frames;
    _recording.settings = TapeSettings{_config.ads, _config.contentDir};
}

Simulation::~Simulation() {
    if (_subscribed) CurrentGame::CurrencyChanged.Unsubscribe(_currencyToken);
    if (_session) engine().input().onDelivered = nullptr;
}

engine::Engine& Simulation::engine() {
    return _session->engine();
}

bool Simulation::Fail(std::string message) {
    _error = std::move(message);
    return false;
}

bool Simulation::Start() {
    // Refused before the game starts: nothing is saved and no service writes a line for a run that can't be.
    const int levels = InputTape::LevelCount();
    if (_config.level < 1 || _config.level > levels)
        return Fail(fmt::format("level {}: the game has levels 1 to {}", _config.level, levels));
    if (_config.lastLevel != 0 && (_config.lastLevel < _config.level || _config.lastLevel > levels))
        return Fail(fmt::format("levels {}-{}: the game has levels 1 to {}", _config.level, _config.lastLevel,
                                levels));
    if (_config.frames < 0 || _config.frames > InputTape::MaxFrames)
        return Fail(fmt::format("{} frames: a run is 0 to {} frames ({})", _config.frames,
                                InputTape::MaxFrames, InputTape::MaxFramesInWords));
    if (_config.replay) {
        const std::string mismatch = TapeSettingsMismatch(_config.replay->settings, *_recording.settings);
        if (!mismatch.empty()) return Fail("the tape can't be replayed: " + mismatch);
    }
    GameStartOptions options;
    options.seed = _config.seed;
    options.contentDir = _config.contentDir;
    options.dataDir = _config.dataDir;
    options.consoleLevel = _config.consoleLevel;
    options.startServices = [ads = _config.ads, prepare = _config.prepareContent](
                                engine::Engine& engine, const std::optional<std::filesystem::path>& dataDir) {
        if (prepare) prepare(engine);
        Kiln::Core::StartDesktopServices(
            engine, dataDir, [ads](Kiln::Core::ServiceSettings& settings) { settings.adsEnabled = ads; });
    };
    _session = std::make_unique<GameSession>(std::move(options));
    // From the first level load on: a fresh game's tutorial begins with it.
    if (FTUE* tutorial = FTUE::Instance(); tutorial && tutorial->Manager)
        _tutorialSteps.Observe(*tutorial->Manager, [this] { return simulatedSeconds(); });
    if (!_session->RunUntilLevelLoaded(kLoadFrames)) return Fail("the first level did not load");
    if (!MoveToLevel()) return false;
    if (_config.ads) {
        // The desktop's ad units are the ones the provider asks for.
        const auto adConfig = Kiln::Ads::AdConfig::Load();
        if (!adConfig) return Fail("advertising is on but its configuration can't be read");
        _adTally = std::make_unique<Kiln::Ads::AdRevenueTally>(
            Kiln::Core::KilnCore::AdManager(), adConfig->AppLovinIntAdUnitAndroid(),
            adConfig->AppLovinRewardedAdUnitAndroid(), adConfig->AppLovinBannerAdUnitAndroid());
        _adTally->SetLevel(_config.level);
    }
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
    StartPlayers();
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

void Simulation::StartPlayers() {
    engine::Input& input = engine().input();
    if (_config.record)
        input.onDelivered = [this](const engine::Input::InputEvent& event) {
            _recording.events.push_back({_frame, event});
        };
    if (_config.replay) return;
    if (auto* hud = Lazy::mainHud.As<MainHud>()) {
        HudAutoPlayer::Options options;
        options.buyDockLevels = true;
        options.travel = _config.lastLevel != 0; // else the run stays on its level
        options.finger = WarehouseBot::kFinger;
        options.watchAds = _config.ads; // without ads an offer that asks for a video is left alone
        // A newcomer leaves the global upgrades alone until the tutorial has led there.
        options.holdUpgrades = [] {
            FTUE* tutorial = FTUE::Instance();
            return tutorial && tutorial->Manager &&
                   tutorial->Manager->Config().GetAction(std::string(TutorialNames::GlobalTutorial)) &&
                   !tutorial->Manager->EvaluateBoolean(
                       std::string(TutorialNames::GlobalUpgradeIndicatorClicked));
        };
        _hudPlayer = std::make_unique<HudAutoPlayer>(*hud, options);
    }
}

void Simulation::StepFrame() {
    engine::Input& input = engine().input();
    if (_config.replay) {
        const auto& events = _config.replay->events;
        while (_replayNext < events.size() && events[_replayNext].frame == _frame)
            input.Replay(events[_replayNext++].event);
    } else if (_idleSince) {
        // A lesson's cover leaves nothing else to press: what it lifts is tapped, idling or not.
        if (!_follower.Tick(input) && _hudPlayer) _hudPlayer->Tick();
    } else if (!_bot.busy(_frame) && _follower.Tick(input)) {
        // What the tutorial lifts above its cover is the one thing to press.
    } else if (_hudPlayer && MapPopup::Current() && !_bot.busy(_frame)) {
        // The map covers the playfield: a drag would reach nothing, so the HUD player goes on.
        _hudPlayer->Tick();
    } else if (_bot.busy(_frame) || !_hudPlayer || !_hudPlayer->busy()) {
        // One finger at a time: a drag goes on to its end; between drags the HUD player may plan a tap.
        if (!_bot.Tick(_frame, input) && _hudPlayer) _hudPlayer->Tick();
    } else {
        _hudPlayer->Tick();
    }
    engine().Step(kFrameSeconds);
    ++_frame;
    if (_config.idleFromSeconds && !_idleSince && !_config.replay &&
        simulatedSeconds() >= *_config.idleFromSeconds)
        StartIdling();
    _timeline.Observe(simulatedSeconds(), _hudPlayer ? &_hudPlayer->actions() : nullptr, _moneyEarned);
    // Impressions count for the level in play.
    if (_adTally && !_timeline.levels().empty()) {
        const int level = _timeline.levels().back().level;
        _adTally->SetLevel(level);
        if (const auto it = _adTally->PerLevel().find(level); it != _adTally->PerLevel().end())
            _timeline.NoteAdsShown(level, it->second.interstitials + it->second.rewarded + it->second.other);
    }
    if (_config.lastLevel != 0 && _timeline.Completed(_config.lastLevel)) {
        _finished = true;
        _recording.frames = _frame; // a replay of the tape stops here too
    }
}

void Simulation::StartIdling() {
    if (_bot.busy(_frame) || (_hudPlayer && _hudPlayer->busy())) return; // a gesture ends first
    _idleSince = simulatedSeconds();
    _earnedWhenIdle = _moneyEarned;
    auto* hud = Lazy::mainHud.As<MainHud>();
    if (!hud) return;
    HudAutoPlayer::Options options;
    options.claimGifts = options.travel = options.buyUpgrades = options.buyDockLevels = false;
    options.onlyTheAssistant = true;
    options.watchAds = _config.ads;
    options.finger = WarehouseBot::kFinger;
    _hudPlayer = std::make_unique<HudAutoPlayer>(*hud, options);
}

double Simulation::idleIncomePerMinute() const {
    if (!_idleSince) return 0.0;
    const double minutes = (simulatedSeconds() - *_idleSince) / 60.0;
    return minutes > 0.0 ? (_moneyEarned - _earnedWhenIdle) / minutes : 0.0;
}

std::string Simulation::Checksum() {
    GameManager* manager = _session->gameManager();
    manager->SaveGameData();
    return GameStateChecksum(engine(), manager->settings().playfieldSceneName);
}
