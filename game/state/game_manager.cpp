/*
 * Sets the process up, gets a game into currentGameData and keeps it on disk. Awake takes the
 * stored game or builds a fresh one, then LoadPlayfield hands the level data to the level loader,
 * whose callback sets _levelLoaded. The timer, pause, quit and frame-end saves wait for that flag,
 * and all of them go through SaveGameData, which writes the money and the game as two separate
 * results. Failures to read a level or the map are logged and turned into null or empty data, so
 * no exception from parsing them leaves the loading methods.
 */
#include "game/state/game_manager.h"

#include <exception>
#include <locale>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/json/json.h"
#include "engine/prefs/preference_store.h"
#include "engine/presentation/haptics.h"
#include "engine/resources/resources.h"
#include "game/state/current_game.h"
#include "game/state/game_manager_hooks.h"
#include "game/state/json_reader.h"
#include "game/state/lazy.h"
#include "game/state/level_loader.h"
#include "game/state/packaging_level_data.h"
#include "services/core/kiln_core.h"
#include "tutorial/game_tutorials/ftue_config_asset.h"

namespace {
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The authored tutorial; one that can't be read is logged and the tutorial has no steps.
Kiln::FTUE::FTUEConfig LoadTutorialConfig(const std::string& resourcePath) {
    auto& engine = engine::Engine::Current();
    std::string error;
    if (auto config = Kiln::FTUE::LoadFTUEConfig(engine.resources(), resourcePath, error)) return *config;
    engine.log().Error("[FTUE] {0}; the tutorial has no steps.", error);
    return {};
}
} // namespace

void GameManager::Awake() {
    auto& engine = engine::Engine::Current();
    // C++ streams created after this use the classic locale, so numbers are written and read with
    // a dot whatever the device's language is.
    std::locale::global(std::locale::classic());
    _levelLoaded = false;
    engine.input().multiTouchEnabled = false;
    engine.time().targetFrameRate = 60;
    // Set before the pool, the tutorial and the loader are started, so code they run can already
    // reach this manager through Lazy.
    Lazy::gameManager = this;
    if (auto* pool = GameManagerHooks::itemPool) pool->SetStackingConfig(_settings.stackingConfig);
    engine.prefs().SetInt(UserRatedKey, 1);
    if (auto* ads = GameManagerHooks::adPacingRules) ads->Initialize();
    engine.DontDestroyOnLoad(gameObject());
    engine::GetHaptics().SetEnabled(CurrentGame::vibrate());
    // The stored-game flag must be taken before LoadPlayfield, whose callback saves: asked after
    // that, a new player could look like one with an older game.
    if (auto* tutorial = GameManagerHooks::gameTutorial)
        tutorial->Initialize(LoadTutorialConfig(_settings.defaultConfig), _store.HasStoredGame());

    _levelLoader = gameObject()->GetComponent<LevelLoader>();
    // A loader already on the object is kept as it is; the scene name from the settings is used
    // only for one added here.
    if (!_levelLoader) _levelLoader = gameObject()->AddComponent<LevelLoader>(_settings.playfieldSceneName);
    LoadGameData();
    LoadPlayfield(false);

    // Every purchase spends money; its frame ends with the purchase complete (the money and what it
    // bought), and that is when it is saved.
    _currencyToken = CurrentGame::CurrencyChanged.Subscribe([this](double previous, double now) {
        // Only a drop marks the frame: 500 to 300 does, 300 to 500 doesn't. Saving right here
        // could catch a purchase half done, so the handler leaves the work to LateUpdate. The
        // reset to the level-start money can be such a drop too.
        if (now < previous) _saveAtFrameEnd = true;
    });
    StartRoutine(AutosaveRoutine());
}

void GameManager::LateUpdate() {
    if (!_saveAtFrameEnd) return;
    // Cleared before the level check, so several purchases in one frame cost one save and a drop
    // during the first load leaves no flag behind. The load's callback saves that money when the
    // level is in place.
    _saveAtFrameEnd = false;
    if (_levelLoaded) SaveGameData();
}

void GameManager::OnDestroy() {
    // The handler captures `this`, so it must not stay subscribed once the manager is gone. Token
    // 0 stands for no subscription.
    if (_currencyToken) CurrentGame::CurrencyChanged.Unsubscribe(_currencyToken);
    _currencyToken = 0;
}

engine::Routine GameManager::AutosaveRoutine() {
    for (;;) {
        // The wait comes first, so the first autosave is due after 30 seconds of game time, which
        // is 15 real seconds at a time scale of 2. A turn that falls before the level is loaded is
        // skipped, not made up for.
        co_await engine::WaitForSeconds(AutosaveSeconds);
        if (_levelLoaded) SaveGameData();
    }
}

void GameManager::LoadGameData() {
    auto& log = engine::Engine::Current().log();
    std::optional<GameData> stored;
    if (_store.HasStoredGame()) stored = _store.Load();
    // Emptying `stored` on refusal sends an unusable game down the same path as a missing one.
    if (stored && !TakeStoredGame(std::move(*stored))) stored.reset();
    if (stored) {
        log.Info("[DEBUG] Loaded exising data");
        if (!currentGameData.mapData) {
            log.Warning("[DEBUG] The stored game has no map; the map starts again.");
            currentGameData.mapData = InitMapData();
        }
    } else {
        // A refused stored game has already been moved into currentGameData, so everything is
        // reset before the fresh level and map go in. The level data may still come back null;
        // LoadPlayfield then logs that and stops.
        currentGameData = GameData{};
        currentGameData.levelData = GetLevelData(currentGameData.levelNo);
        currentGameData.mapData = InitMapData();
        // No "LevelStarted_" here: the load's callback sends it once the level is in place, so a fresh
        // game counts one start like any other.
        const auto* level = currentGameData.levelData ? currentGameData.levelData->Packaging() : nullptr;
        log.Info("[DEBUG] Loaded fresh level. _productData is null: {0}",
                 TrueFalse(!level || !level->_productData));
    }
    // Recorded last, because TakeStoredGame may have changed the number. FinishLevel() relies on
    // it to put back a levelNo its caller has overwritten.
    _levelNoInPlay = currentGameData.levelNo;
    LogLoadedUpgrades();
}

bool GameManager::TakeStoredGame(GameData stored) {
    currentGameData = std::move(stored);
    const int storedNo = currentGameData.levelNo;
    if (storedNo >= 0 && storedNo < levelCount()) return true;
    // The stored level data can't be told to belong to any listed city, so it is never played under
    // another city's number: the nearest listed level starts from its own file, and the stored text is
    // kept aside for inspection. The map and the keys are the player's whatever the level.
    auto& log = engine::Engine::Current().log();
    // With 6 levels a stored 9 becomes 5 and a stored -2 becomes 0. With an empty list the result
    // is no valid index either, so GetLevelData returns null and the stored game is refused.
    const int nearest = storedNo < 0 ? 0 : levelCount() - 1;
    // Read before the store or the number is touched, so a refusal leaves only currentGameData for
    // LoadGameData to reset.
    LevelDataPtr levelData = GetLevelData(nearest);
    if (!levelData) return false;
    log.Error("[LEVEL] The stored level number {0} is outside the {1} levels; level {2} starts from its own "
              "file.",
              storedNo, levelCount(), nearest);
    _store.SetAsideLoaded();
    currentGameData.levelNo = nearest;
    currentGameData.levelData = std::move(levelData);
    return true;
}

void GameManager::LogLoadedUpgrades() const {
    const auto* level = currentGameData.levelData ? currentGameData.levelData->Packaging() : nullptr;
    if (!level) return;
    auto& log = engine::Engine::Current().log();
    for (const auto& upgrade : level->availableUpdgrades) {
        if (!upgrade) continue;
        // The third value is True when the upgrade has no effects.
        log.Info("[DEBUG] Loaded upgrade: {0}, {1}, {2},", upgrade->Id(), upgrade->IconName(),
                 TrueFalse(upgrade->Effects().empty()));
        for (const auto& effect : upgrade->Effects())
            if (effect) log.Info("[DEBUG] Effects: {0}, {1}", effect->name, effect->modifiers.size());
    }
}

LevelDataPtr GameManager::GetLevelData(int level) {
    auto& log = engine::Engine::Current().log();
    // Checked before the lookup below, where the cast would turn -1 into a huge index. Callers can
    // pass a number one past the last level and just test for null.
    if (level < 0 || level >= levelCount()) {
        log.Error("[LEVEL] There is no level {0}: the game lists {1} level files.", level, levelCount());
        return nullptr;
    }
    const std::string path = "Levels/" + _settings.levelDataNames[static_cast<std::size_t>(level)];
    log.Info("[DEBUG] Loading: {0}", path);
    const auto text = JsonReader::LoadJsonFromFile(path);
    if (!text) return nullptr;
    log.Info("[DEBUG] Loading json: {0}", *text);
    try {
        LevelDataPtr levelData = LevelData::FromText(*text, path);
        // SaveGameData makes the same test, so a level let through without cells could be loaded
        // but never saved.
        if (!levelData->HasCells()) {
            log.Error("[LEVEL] {0}: width, height: a level of {1} x {2} cells can't be played.", path,
                      levelData->width, levelData->height);
            return nullptr;
        }
        return levelData;
    } catch (const std::exception& error) {
        // A damaged file ends as null just like a missing one, so callers need a single check.
        log.Error("[LEVEL] {0}", error.what());
        return nullptr;
    }
}

// The result is never null: a missing or unreadable map file gives a map without cities, and the
// level can still be played.
MapDataPtr GameManager::InitMapData() {
    auto& engine = engine::Engine::Current();
    auto map = std::make_shared<MapData>();
    const std::string& path = _settings.mapJsonResourcePath;
    const auto text = engine.resources().LoadText(path);
    if (!text) {
        engine.log().Error("[LEVEL] The city map \"{0}\" is missing; the map has no cities.", path);
        return map;
    }
    try {
        *map = MapData::FromMapJson(engine::json::ParseFile(*text, path), path);
    } catch (const std::exception& error) {
        engine.log().Error("[LEVEL] {0}", error.what());
    }
    return map;
}

void GameManager::LoadPlayfield(bool resetMoney) {
    const std::string levelText = std::to_string(currentGameData.levelNo);
    if (auto* properties = GameManagerHooks::userProperties)
        properties->SetUserProperty("userLevel", levelText);
    if (!currentGameData.levelData) {
        engine::Engine::Current().log().Error("[LEVEL] No level data for level {0}; nothing to load.",
                                              levelText);
        return;
    }
    // The load may finish after this manager is destroyed, so the callback holds a Ref and gives
    // up when it has become null.
    engine::Ref<GameManager> self(this);
    _levelLoader->Load(currentGameData.levelData, [self, resetMoney] {
        GameManager* manager = self.get();
        if (!manager) return;
        manager->LogEvent("LevelStarted_" + std::to_string(manager->currentGameData.levelNo));
        manager->_levelLoaded = true;
        // Comes before the save so that the save holds the 300. FinishLevelRoutine has already set
        // it once; doing it again drops whatever was earned or spent while the playfield was
        // loading.
        if (resetMoney) CurrentGame::SetMoney(LevelStartMoney);
        manager->SaveGameData();
    });
}

bool GameManager::SaveGameData() {
    auto& engine = engine::Engine::Current();
    // Has to run before the preferences are saved below, since that is the step that writes the
    // money out.
    CurrentGame::SaveMoney();
    const auto& level = currentGameData.levelData;
    bool saved = false;
    if (level && level->HasCells())
        saved = _store.Save(currentGameData);
    else
        engine.log().Error("Invalid level data. Save skipped!");
    // The money is written even when the game is not; a store that failed keeps both pending, so the
    // next save point tries again.
    const bool moneySaved = engine.prefs().Save();
    // Both saves have been tried by now, so a failure of the first doesn't keep the second from
    // running.
    return saved && moneySaved;
}

bool GameManager::NextLevelAchieved() const {
    return engine::Engine::Current().prefs().GetInt(NextLevelAchievedKey, 0) != 0;
}

void GameManager::SetNextLevelAchieved(bool achieved) {
    // This only changes the value in memory until the preferences are saved; FinishLevelRoutine
    // sets it just before SaveGameData so it goes out with the new level.
    engine::Engine::Current().prefs().SetInt(NextLevelAchievedKey, achieved ? 1 : 0);
}

void GameManager::OnApplicationPause(bool paused) {
    // Only going into the pause saves; coming back has nothing new to keep.
    if (paused && _levelLoaded) SaveGameData();
}

void GameManager::OnApplicationQuit() {
    if (_levelLoaded) SaveGameData();
}

void GameManager::LogEvent(const std::string& id) {
    Kiln::Core::KilnCore::AnalyticsManager().LogEvent(Kiln::Analytics::KilnAnalyticsEvent(id));
}
