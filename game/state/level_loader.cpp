/*
 * Replaces the playfield scene over several frames in one coroutine. Load starts it and _loading
 * keeps a second one out until it ends. The new playfield announces itself through
 * Lazy::PlayField, which the routine waits for before handing over the level.
 */
#include "game/state/level_loader.h"

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/state/lazy.h"
#include "game/state/level_playfield.h"

bool LevelLoader::Load(LevelDataPtr levelData, std::function<void()> callback) {
    if (_loading) return false;
    // Set before the routine starts, so a further Load is refused from here on; each exit of
    // LoadRoutine must clear it again.
    _loading = true;
    StartRoutine(LoadRoutine(std::move(levelData), std::move(callback)));
    return true;
}

engine::Routine LevelLoader::LoadRoutine(LevelDataPtr levelData, std::function<void()> callback) {
    auto& engine = engine::Engine::Current();
    auto& scenes = engine.scenes();
    if (engine::Scene* previous = scenes.GetSceneByName(playfieldSceneName)) {
        scenes.UnloadScene(previous);
        co_await engine::NextFrame();
    }
    // Without this the wait for registration below could be met by an entry left from the previous
    // playfield.
    Lazy::PlayField.Clear();

    auto load = scenes.LoadSceneAsync(playfieldSceneName, engine::LoadSceneMode::Additive);
    if (!load) { // not a registered scene: the scene manager has logged it
        _loading = false;
        co_return;
    }
    // Only a plain pointer in the awaited condition: the compiler may destroy the awaiter's copy twice.
    const engine::AsyncOperation* operation = load.get();
    co_await engine::WaitUntil([operation] { return operation->isDone; });
    scenes.SetActiveScene(scenes.GetSceneByName(playfieldSceneName));
    engine.log().Info("A0");
    co_await engine::WaitUntil([] { return static_cast<bool>(Lazy::PlayField); });
    co_await engine::NextFrame();

    auto* playfield = Lazy::PlayField.As<ILevelPlayfield>();
    if (!playfield) {
        engine.log().Error("[LEVEL] The registered playfield can't load levels; level not loaded.");
        _loading = false;
        co_return;
    }
    playfield->LoadLevel(levelData);
    // Cleared before the callback, so the callback can itself start the next load.
    _loading = false;
    if (callback) callback();
}
