#pragma once
#include "game/app_start/game_scene.h"

namespace engine {
class SceneManager;
class Scene;
} // namespace engine

inline constexpr const char* LoaderSceneName = "Loader";

// Registers the loader scene at build index 0 and the game's scene at index 1, the one index the app start
// relies on. Call before any other scene is registered. `game` must outlive the scene manager.
void RegisterAppScenes(engine::SceneManager& scenes, IGameScene& game);

// The loader scene: the splash canvas with its logo, and the AppLoader that plays it.
void BuildLoaderScene(engine::Scene& scene);
