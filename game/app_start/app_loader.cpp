/*
 * Starts loading the game scene with its activation held back, then runs one routine that plays
 * the splash and polls a flag for remote configuration. The flag is set at once when the module is
 * already finalized, otherwise by a subscribed callback. The routine's paths all end in LoadScene,
 * which drops the subscription, detaches the splash so it survives the scene change, and releases
 * the held scene.
 */
#include "game/app_start/app_loader.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/ui_tweens.h"
#include "services/core/kiln_core.h"

using Kiln::Core::KilnCore;

void AppLoader::Start() {
    KilnCore* core = KilnCore::Instance();
    _remoteInitialized = core && core->IsModuleFinalized(Kiln::Core::KilnModuleKey::RemoteConfigManager);
    if (!_remoteInitialized) {
        // The callback captures this, so the subscription has to be dropped before the loader is
        // destroyed; OnDestroy sees to that.
        _initializedToken =
            KilnCore::RemoteConfigManager().Initialized().Subscribe([this] { OnModuleInitialized(); });
        _subscribed = true;
    }
    auto& scenes = engine::Engine::Current().scenes();
    // With build index 1 at least two scenes must be registered; otherwise _sceneLoadOp stays null
    // and LoadScene has nothing to activate.
    if (scenes.sceneCountInBuildSettings() > static_cast<std::size_t>(GameSceneBuildIndex)) {
        _sceneLoadOp = scenes.LoadSceneAsync(scenes.NameOfBuildIndex(GameSceneBuildIndex));
        if (_sceneLoadOp) _sceneLoadOp->allowSceneActivation = false;
    } else {
        engine::Engine::Current().log().Error("[SPLASH] No game scene is registered after the loader scene.");
    }
    _timeoutRoutine = StartRoutine(TimeoutRoutine(TimeoutSeconds));
}

void AppLoader::OnModuleInitialized() {
    Unsubscribe();
    _remoteInitialized = true;
}

void AppLoader::Unsubscribe() {
    if (!_subscribed) return;
    // Clearing the flag makes later calls return at once: the module callback, the routine,
    // LoadScene and OnDestroy can all come here.
    _subscribed = false;
    KilnCore::RemoteConfigManager().Initialized().Unsubscribe(_initializedToken);
}

engine::Routine AppLoader::TimeoutRoutine(double timeout) {
    auto& engine = engine::Engine::Current();
    double elapsed = 0.0;
    if (_logo) _logo->color.a = 0.0f;
    engine.log().Info("[SPLASH] Starting splash animation.");
    while (elapsed < _splashDuration) {
        const float t = static_cast<float>(elapsed / _splashDuration);
        if (_logo) {
            _logo->color.a = _alphaCurve.Evaluate(t);
            // With _scaleAmount at 0.2, a curve value of 0.5 gives a scale of 1.1.
            _logo->transform()->localScale = glm::vec3(1.0f + _scaleCurve.Evaluate(t) * _scaleAmount);
        }
        co_await engine::NextFrame();
        elapsed += engine.time().deltaTime;
    }
    engine.log().Info("[SPLASH] Splash ended.");
    if (_remoteInitialized) {
        engine.log().Info("[SPLASH] Remote initialized while splash is running.");
        LoadScene();
        co_return;
    }
    engine.log().Info("[SPLASH] Waiting for {0} more seconds.", timeout - elapsed);
    // elapsed still counts the splash, so a 2 second splash leaves about 3 of the 5 seconds.
    while (elapsed < timeout) {
        if (_remoteInitialized) {
            engine.log().Info("[SPLASH] Remote conf initialized bypassing timeout.");
            Unsubscribe();
            LoadScene();
            co_return;
        }
        co_await engine::NextFrame();
        elapsed += engine.time().deltaTime;
    }
    engine.log().Info("[SPLASH] Remote config timeout. Scene loading");
    KilnCore::AnalyticsManager().LogEvent(Kiln::Analytics::KilnAnalyticsEvent("RemoteConfigTimedOut"));
    LoadScene();
}

void AppLoader::LoadScene() {
    auto& engine = engine::Engine::Current();
    Unsubscribe();
    engine.log().Info("[SPLASH] Activating scene");
    if (engine::CanvasGroup* splash = _splashCanvas.get()) {
        engine::GameObject* splashObject = splash->gameObject();
        // The splash outlives the loader scene and fades out over the game.
        if (splashObject->transform()->parent()) splashObject->transform()->SetParent(nullptr);
        engine.DontDestroyOnLoad(splashObject);
        engine::Ref<engine::GameObject> fading(splashObject);
        engine::DOFade(splash, 0.0f, _sceneTransitionDuration)
            .SetEase(engine::Ease::InOutQuart)
            .SetDelay(FadeDelaySeconds)
            .OnComplete([fading] {
                if (fading) engine::Engine::Current().Destroy(fading.get());
            });
    }
    // Released last, so the splash has left the loader scene before the game scene can take over.
    if (_sceneLoadOp) _sceneLoadOp->allowSceneActivation = true;
}
