#include "game/state/app_start/app_scenes.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "game/state/app_start/app_loader.h"

using Kiln::Idle::ItemVisualization::AnimationCurve;

void RegisterAppScenes(engine::SceneManager& scenes, IGameScene& game) {
    scenes.Register(LoaderSceneName, [](engine::Scene& scene) { BuildLoaderScene(scene); });
    scenes.Register(game.SceneName(), [&game](engine::Scene& scene) { game.Build(scene); });
}

void BuildLoaderScene(engine::Scene&) {
    engine::GameObject* splash = engine::GameObject::Create("SplashCanvas");
    auto* canvas = splash->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1000; // over everything the game scene shows while it fades
    auto* group = splash->AddComponent<engine::CanvasGroup>();
    engine::GameObject* logo = engine::GameObject::Create("Logo", splash->transform());
    auto* image = logo->AddComponent<engine::Image>();
    image->sprite = "Splash/Logo";

    auto* loader = engine::GameObject::Create("AppLoader")->AddComponent<AppLoader>();
    loader->_logo = image;
    loader->_splashCanvas = group;
    // Fade the logo in over the first quarter and hold; grow it slightly over the whole splash.
    loader->_alphaCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 0.25f, 1.0f);
    loader->_scaleCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}
