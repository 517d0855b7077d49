#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/state/game_data.h"
#include "game/state/game_data_store.h"
#include "game/state/game_manager_settings.h"

class LevelLoader;

// Lives for the whole run: sets the process up, loads or creates the saved game, has the playfield scene
// loaded for the current level, owns the money flow and moves the player from level to level.
class GameManager : public engine::Component {
public:
    static constexpr const char* NextLevelAchievedKey = "nxt_lvl_achieved";
    static constexpr const char* UserRatedKey = "user-rated";
    static constexpr double LevelStartMoney = 300.0;
    // Seconds of game time between two saves while a level is in play, so a crash or a kill loses at
    // most this much play; purchases are saved at the end of their frame besides.
    static constexpr double AutosaveSeconds = 30.0;

    explicit GameManager(GameManagerSettings settings = {}) : _settings(std::move(settings)) {}

    GameData currentGameData;

    void LoadGameData();
    // Loads `level`'s file; null (logged) when the index has no level or the file can't be read.
    LevelDataPtr GetLevelData(int level);
    MapDataPtr InitMapData();
    // Loads the playfield for the current level; once it is in place sends "LevelStarted_<n>", allows
    // saving on pause, sets the money to 300 when `resetMoney`, and saves.
    void LoadPlayfield(bool resetMoney);
    // Saves the money always, and the game when its level has cells. False when anything was not made
    // durable (no usable level, or the store failed); the next save point tries again.
    bool SaveGameData();

    // Adds earned money with feedback; amounts of 0 or less do nothing.
    void EarnCurrency(double amount, glm::vec3 worldPosition, bool useAnim, bool addMinuteIncome = false);
    // Refused (false, nothing changed) when the money would drop below 0.
    bool ChangeCurrency(double delta);
    bool HasCurrency(double amount) const;
    void PlayXpParticles(double amount, glm::vec3 worldPosition, bool useAnim);

    // Celebrates, then moves to level `nextLevelNo`. Until the next level is in, the game is the level in
    // play; at the change its number, its data and the level-start money are set and saved together.
    void FinishLevel(int nextLevelNo);
    // The same for a caller that has already put the next number in levelNo: the number goes back to the
    // level in play at once, so no save sees one level's data under the other's number.
    void FinishLevel();
    void PlayLevelFinishAnimation(const std::function<void()>& callback);

    bool NextLevelAchieved() const;
    void SetNextLevelAchieved(bool achieved);

    bool levelLoaded() const { return _levelLoaded; }
    int levelCount() const { return static_cast<int>(_settings.levelDataNames.size()); }
    const GameManagerSettings& settings() const { return _settings; }
    LevelLoader* levelLoader() const { return _levelLoader; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine FinishLevelRoutine(int nextLevelNo);
    engine::Routine AutosaveRoutine();
    // Takes a stored game in; one whose level number is outside the list gets the nearest level's own
    // data. False when even that level can't be read (a fresh game starts).
    bool TakeStoredGame(GameData stored);
    void ReadDeveloperKeys();
    void LogLoadedUpgrades() const;
    void LogEvent(const std::string& id);

    GameManagerSettings _settings;
    LevelLoader* _levelLoader = nullptr;
    GameDataStore _store;
    bool _levelLoaded = false;
    bool _saveAtFrameEnd = false; // money was spent this frame: a purchase
    std::uint64_t _currencyToken = 0;
    int _levelNoInPlay = 0; // the level whose data currentGameData holds
};
