/*
 * Brings a game session up in a fixed order: engine, preference store, services, scenes and
 * templates, hooks, then the first scene. The game itself is built either at once or by the loader
 * through GameScene, and both ways end in BuildGameScene. RunUntilLevelLoaded then steps the
 * engine until the manager it made has a level. Seams found empty at start-up or after the level
 * loads are logged and gathered in emptySeams_.
 */
#include "game/startup/game_startup.h"

#include "engine/core/game_object.h"
#include "engine/platform/data_dir.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/scene/scene_manager.h"
#include "game/app_start/app_scenes.h"
#include "game/level/playfield_scene.h"
#include "game/products/product_repo.h"
#include "game/startup/game_hook_providers.h"
#include "game/startup/seam_check.h"
#include "game/startup/standby_hooks.h"
#include "game/state/game_manager.h"
#include "game/ui/audio/game_music.h"
#include "game/ui/hud/hud_templates.h"
#include "game/ui/settings/settings_popup_template.h"
#include "game/ui/tutorial/game_tutorial.h"
#include "game/ui/tutorial/tutorial_guide_templates.h"
#include "services/root/desktop_service_start.h"

namespace {
// Takes the options by reference because the clock is moved out of them; the constructor goes on
// using the other fields.
engine::Engine::Options EngineOptions(GameStartOptions& options) {
    engine::Engine::Options engineOptions;
    engineOptions.seed = options.seed;
    engineOptions.contentDir = options.contentDir;
    engineOptions.clock = std::move(options.clock);
    return engineOptions;
}
} // namespace

// The game scene the loader lets in after the splash.
class GameSession::GameScene final : public IGameScene {
public:
    GameScene(GameSession& session, GameManagerSettings settings)
        : session_(session), settings_(std::move(settings)) {}
    std::string SceneName() const override { return "Game"; }
    // The settings are moved out, so this scene can hand them over only once.
    void Build(engine::Scene&) override { session_.BuildGameScene(std::move(settings_)); }

private:
    GameSession& session_;
    GameManagerSettings settings_;
};

GameSession::GameSession(GameStartOptions options)
    : engine_(std::make_unique<engine::Engine>(EngineOptions(options))) {
    engine::Engine& engine = *engine_;
    if (options.consoleLevel) engine.log().SetConsoleLevel(*options.consoleLevel);
    // The store is opened once the engine exists, so a store that had to be set aside is logged.
    if (options.dataDir) {
        auto store = engine::SqlitePreferenceStore::Open(engine::PreferenceFilePath(*options.dataDir));
        // A store that is not persistent is still installed below; the problem is only noted, and
        // the session starts anyway.
        if (!store->persistent())
            storeProblem_ = "the preference store " + store->path().string() + " could not be opened";
        engine.SetPreferenceStore(std::move(store));
    }
    // A caller's own function replaces the desktop services altogether.
    if (options.startServices)
        options.startServices(engine, options.dataDir);
    else
        Kiln::Core::StartDesktopServices(engine, options.dataDir);
    if (options.throughLoaderScene) {
        // The loader and the game scene take the first two build indexes, before the playfield's.
        gameScene_ = std::make_unique<GameScene>(*this, options.settings);
        RegisterAppScenes(engine.scenes(), *gameScene_);
    }
    ProductRepo::Install();
    PlayfieldScene::Register(engine, options.settings.playfieldSceneName);
    RegisterHudTemplates();
    RegisterSettingsPopupTemplate();
    RegisterTutorialGuideTemplates(engine.templates());
    InstallGameTutorial();
    InstallGameHookProviders();
    InstallStandbyHooks();
    // Must follow the installs above, or the seams they fill would be listed as empty.
    Report(EmptyStartSeams(engine, options.settings.playfieldSceneName));
    // The loader's way has its own copy of the settings, since playfieldSceneName is still read
    // after that copy is made. This is their last use, so the direct way can move them.
    if (gameScene_)
        engine.scenes().LoadScene(LoaderSceneName);
    else
        BuildGameScene(std::move(options.settings));
}

void GameSession::BuildGameScene(GameManagerSettings settings) {
    // The HUD first, so the money has its display when the saved game comes in.
    engine::GameObject::Instantiate("MainHud");
    CreateGameMusic();
    // Through the loader, gameManager_ stays empty until the game scene is built, which is why its
    // users test it first.
    gameManager_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>(std::move(settings));
}

GameSession::~GameSession() {
    // Sent from the destructor's body, while the engine and the manager still exist; members are
    // destroyed only after it.
    if (gameManager_ && engine_) engine_->SendApplicationQuit();
}

bool GameSession::RunUntilLevelLoaded(std::int64_t maxFrames) {
    const auto loaded = [this] { return gameManager_ && gameManager_->levelLoaded(); };
    // Tested before each step, so a level already in place costs no frame and a maxFrames of 0
    // only asks.
    for (std::int64_t i = 0; i < maxFrames && !loaded(); ++i)
        engine_->Step();
    if (!loaded()) {
        engine_->log().Error("[LEVEL] The level was not in place after {0} frames.", maxFrames);
        return false;
    }
    // Level seams can only be judged once the level is in place, so a timeout returns before this.
    Report(EmptyLevelSeams());
    for (const std::string& seam : StandInSeams())
        engine_->log().Warning("[KILN][CORE] {0} is left to its stand-in.", seam);
    return true;
}

// Appends without looking for duplicates, so a seam reported twice is listed twice.
void GameSession::Report(const std::vector<std::string>& empty) {
    for (const std::string& seam : empty) {
        engine_->log().Error("[KILN][CORE] Nothing provides {0}: that part of the game would be skipped.",
                             seam);
        emptySeams_.push_back(seam);
    }
}
