/*
 * Moves the player from a finished level to the next and handles the developer keys. FinishLevel
 * starts a routine that celebrates for two seconds of game time, then swaps number, data and
 * money, saves, and has the playfield loaded. During the waits currentGameData still describes the
 * old level, so an autosave or a pause then stores that level whole.
 */
#include "engine/core/engine.h"
#include "engine/core/invariant_text.h"
#include "engine/input/input.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/game_manager_hooks.h"
#include "game/state/lazy.h"
#include "game/state/level_playfield.h"
#include "services/core/kiln_core.h"

void GameManager::FinishLevel(int nextLevelNo) {
    StartRoutine(FinishLevelRoutine(nextLevelNo));
}

void GameManager::FinishLevel() {
    // Read before it is overwritten: if the caller raised levelNo from 2 to 3, `next` is 3,
    // levelNo returns to 2 and the routine gets 3.
    const int next = currentGameData.levelNo;
    currentGameData.levelNo = _levelNoInPlay;
    FinishLevel(next);
}

void GameManager::PlayLevelFinishAnimation(const std::function<void()>& callback) {
    // Calling an empty std::function would throw, hence the test. The callback runs before this
    // method returns.
    if (callback) callback();
}

engine::Routine GameManager::FinishLevelRoutine(int nextLevelNo) {
    if (auto* highlights = GameManagerHooks::focusHighlights) highlights->DropAllHighlights(true);
    co_await engine::WaitForSeconds(0.5);
    // Looked up after the wait, so no playfield pointer is held while other frames run.
    if (auto* playfield = Lazy::PlayField.As<ILevelPlayfield>()) playfield->PlayConfetti();
    co_await engine::WaitForSeconds(1.5);

    LevelDataPtr next = GetLevelData(nextLevelNo);
    if (!next) {
        // The change happens whole or not at all: the level in play stays, under its own number.
        engine::Engine::Current().log().Error("[LEVEL] Level {0} can't be loaded; level {1} stays in play.",
                                              nextLevelNo, currentGameData.levelNo);
        co_return;
    }
    // Everything that makes the next level changes in this one step and goes into one save, so a stop at
    // any moment restarts into one whole level: before it the old one, after it the new one at 300.
    SetNextLevelAchieved(true);
    currentGameData.levelNo = nextLevelNo;
    currentGameData.levelData = std::move(next);
    // Must change together with levelNo, or a later FinishLevel() would put back the wrong number.
    _levelNoInPlay = nextLevelNo;
    // A missing map or map item only skips the marker; the level change goes on.
    if (MapItemData* item = currentGameData.mapData ? currentGameData.mapData->ItemAt(nextLevelNo) : nullptr)
        item->state = MapItemState::Current;
    CurrentGame::SetMoney(LevelStartMoney);
    // Saved before the load starts. _levelLoaded is still set from the previous level, so timer
    // and pause saves go on during the load and store the new level.
    SaveGameData();

    // The finished level is taken as the one before the next: moving to 3 reports 2.
    const std::string finished = std::to_string(nextLevelNo - 1);
    Kiln::Core::KilnCore::AnalyticsManager().LogEvent(Kiln::Analytics::KilnAnalyticsEvent(
        "LevelFinished", 0.0f,
        {{"levelNo", finished},
         {"playtime", engine::FormatInvariant(Kiln::Core::KilnCore::TotalPlayTime())}}));
    LogEvent("LevelFinished_" + finished);
    LoadPlayfield(true);
}

void GameManager::Update() {
    ReadDeveloperKeys();
}

void GameManager::ReadDeveloperKeys() {
    auto& engine = engine::Engine::Current();
    const auto& input = engine.input();
    if (input.GetKeyDown(engine::Key::Space)) CurrentGame::SetMoney(CurrentGame::money() + 100000.0);
    if (input.GetKeyDown(engine::Key::X)) CurrentGame::SetMoney(CurrentGame::money() + 10000000.0);
    // Presses multiply, so two make the game four times as fast. Waits in game time, such as the
    // autosave's, shorten with it.
    if (input.GetKeyDown(engine::Key::RightArrow)) engine.time().timeScale *= 2.0;
    if (input.GetKeyDown(engine::Key::LeftArrow)) engine.time().timeScale /= 2.0;
    if (input.GetKeyDown(engine::Key::P)) {
        // With 6 levels, level 5 is the last: 5 + 1 reaches the count and the key only logs.
        if (currentGameData.levelNo + 1 >= levelCount()) {
            engine.log().Warning("[DEBUG] Level {0} is the last one; there is no next level.",
                                 currentGameData.levelNo);
            return;
        }
        FinishLevel(currentGameData.levelNo + 1);
    }
}
