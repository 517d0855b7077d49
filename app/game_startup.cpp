#include "app/game_startup.h"

#include <iostream>

#include "app/level_preview_playfield.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/platform/data_dir.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/playfield/templates/grid_object_templates.h"
#include "game/state/game_manager.h"
#include "game/state/level_loader.h"
#include "game/ui/settings/settings_popup_template.h"

std::unique_ptr<engine::Engine> GameStartup::MakePlayerEngine(const std::optional<std::string>& dataDir) {
    engine::Engine::Options options;
    auto store =
        engine::SqlitePreferenceStore::Open(engine::PreferenceFilePath(engine::DataDirectory(dataDir)));
    if (!store->persistent())
        std::cerr << "warning: " << store->path().string() << " can't be written; this game won't be saved\n";
    options.prefs = std::move(store);
    return std::make_unique<engine::Engine>(std::move(options));
}

std::unique_ptr<engine::Engine> GameStartup::MakeThrowAwayEngine(std::uint64_t seed) {
    engine::Engine::Options options;
    options.seed = seed;
    return std::make_unique<engine::Engine>(std::move(options));
}

GameManager* GameStartup::Start(engine::Engine& engine) {
    for (const std::string& problem : RegisterGridObjectTemplates())
        std::cerr << problem << '\n';
    RegisterLevelPreviewScene();
    RegisterSettingsPopupTemplate();
    (void)engine; // current already; taken so callers can't start a game without one
    return engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
}

bool GameStartup::WaitForLevel(engine::Engine& engine, GameManager& manager) {
    engine::HeadlessRunner runner(engine);
    return runner.StepUntil(
        [&] { return manager.levelLoaded() && !(manager.levelLoader() && manager.levelLoader()->loading()); },
        60 * 10);
}

bool GameStartup::SwitchToLevel(GameManager& manager, int levelIndex) {
    if (levelIndex == manager.currentGameData.levelNo) return true;
    LevelDataPtr level = manager.GetLevelData(levelIndex);
    if (!level) return false;
    manager.currentGameData.levelNo = levelIndex;
    manager.currentGameData.levelData = std::move(level);
    manager.LoadPlayfield(true);
    return true;
}
