/*
 * Registers the two scene builders and assembles the loader scene in code. The builders run only
 * when their scene is loaded. The splash canvas is built first, because the AppLoader made at the
 * end needs its logo image and canvas group.
 */
#include "game/app_start/app_scenes.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/app_start/app_loader.h"

using Kiln::Idle::ItemVisualization::AnimationCurve;

void RegisterAppScenes(engine::SceneManager& scenes, IGameScene& game) {
    // Registration order gives the build indices: the loader takes 0 and the game takes 1, which
    // AppLoader loads by number.
    scenes.Register(LoaderSceneName, [](engine::Scene& scene) { BuildLoaderScene(scene); });
    // The game is captured by reference and used when the scene is built, long after this call
    // returns.
    scenes.Register(game.SceneName(), [&game](engine::Scene& scene) { game.Build(scene); });
}

void BuildLoaderScene(engine::Scene&) {
    engine::GameObject* splash = engine::GameObject::Create("SplashCanvas");
    splash->AddComponent<engine::RectTransform>();
    auto* canvas = splash->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1000; // over everything the game scene shows while it fades
    auto* scaler = splash->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540.0f, 960.0f};
    scaler->matchWidthOrHeight = 0.5f;
    auto* group = splash->AddComponent<engine::CanvasGroup>();
    // A backdrop over the whole screen, so the game shows only as the splash fades.
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", splash->transform());
    auto* backdropRect = backdrop->AddComponent<engine::RectTransform>();
    // Anchors from corner to corner with no extra size stretch the backdrop to its parent's full
    // rectangle.
    backdropRect->anchorMin = glm::vec2(0.0f);
    backdropRect->anchorMax = glm::vec2(1.0f);
    backdropRect->sizeDelta = glm::vec2(0.0f);
    backdrop->AddComponent<engine::Image>()->color = {0.14f, 0.18f, 0.27f, 1.0f};
    engine::GameObject* logo = engine::GameObject::Create("Logo", splash->transform());
    logo->AddComponent<engine::RectTransform>()->sizeDelta = glm::vec2(240.0f);
    auto* image = logo->AddComponent<engine::Image>();
    image->sprite = "Splash/Logo";

    auto* loader = engine::GameObject::Create("AppLoader")->AddComponent<AppLoader>();
    // These fields must be set before AppLoader::Start runs, since its routine reads them.
    loader->_logo = image;
    loader->_splashCanvas = group;
    // Fade the logo in over the first quarter and hold; grow it slightly over the whole splash.
    loader->_alphaCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 0.25f, 1.0f);
    // With the default _scaleAmount of 0.2, the logo grows from 1.0 to 1.2 times its size.
    loader->_scaleCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}
