/*
 * Brings the game up on an engine for the desktop program. A caller makes an engine with one of
 * the two Make functions, hands it to Start, and can then step it with WaitForLevel or move it
 * with SwitchToLevel. That engine has to be the current one when Start runs, because the music is
 * set up through Engine::Current().
 */
#include "app/game_startup.h"

#include <iostream>

#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/platform/data_dir.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/presentation/audio_source.h"
#include "game/playfield/packaging/game_hook_providers.h"
#include "game/playfield/packaging/playfield_scene.h"
#include "game/playfield/products/product_repo.h"
#include "game/state/game_manager.h"
#include "game/state/level_loader.h"
#include "game/ui/audio/kiln_audio_source.h"
#include "game/ui/audio/sound_clips.h"
#include "game/ui/hud/hud_templates.h"
#include "game/ui/settings/settings_popup_template.h"

namespace {
// The music plays for the whole run, through the switch the player sets.
void CreateMusic() {
    auto* music = engine::GameObject::Create("Music");
    engine::Engine::Current().DontDestroyOnLoad(music);
    auto* source = music->AddComponent<engine::AudioSource>();
    source->clip = SoundClips::Music;
    source->loop = true;
    // The clip and the loop flag are set before this call, which starts the playing.
    music->AddComponent<KilnAudioSource>(true)->fadePlay(1.0f);
}
} // namespace

std::unique_ptr<engine::Engine> GameStartup::MakePlayerEngine(const std::optional<std::string>& dataDir) {
    engine::Engine::Options options;
    auto store =
        engine::SqlitePreferenceStore::Open(engine::PreferenceFilePath(engine::DataDirectory(dataDir)));
    // A store that can't be written is still used: the player gets a warning and can play, but
    // loses the progress at the end. The check comes before the store is moved into the options.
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
    // Registration comes before creation, since "MainHud" below is instantiated by name from the
    // registered templates.
    ProductRepo::Install();
    PlayfieldScene::Register(engine);
    RegisterHudTemplates();
    RegisterSettingsPopupTemplate();
    InstallPlayfieldHookProviders();
    // The game scene: the HUD first, so the money has its display when the saved game comes in.
    engine::GameObject::Instantiate("MainHud");
    CreateMusic();
    // The manager comes last because it loads the saved level, which needs the scene, the hooks
    // and the HUD in place.
    return engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
}

bool GameStartup::WaitForLevel(engine::Engine& engine, GameManager& manager) {
    engine::HeadlessRunner runner(engine);
    // Waits for both conditions, as a level can be marked loaded while its loader is still busy;
    // no loader at all counts as idle. The limit is 600 frames, ten seconds at 60 a second.
    return runner.StepUntil(
        [&] { return manager.levelLoaded() && !(manager.levelLoader() && manager.levelLoader()->loading()); },
        60 * 10);
}

bool GameStartup::SwitchToLevel(GameManager& manager, int levelIndex) {
    // Already on that level: success, and the playfield is not loaded again.
    if (levelIndex == manager.currentGameData.levelNo) return true;
    LevelDataPtr level = manager.GetLevelData(levelIndex);
    // The level is fetched before anything changes, so an index without a level leaves the current
    // game as it was.
    if (!level) return false;
    // Number and data change together, before the load, so they never describe two different
    // levels while the playfield is loading.
    manager.currentGameData.levelNo = levelIndex;
    manager.currentGameData.levelData = std::move(level);
    manager.LoadPlayfield(true);
    return true;
}
