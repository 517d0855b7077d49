#pragma once
#include <string>

namespace engine {
class Scene;
}

// The game scene the app start loads behind the splash. The game fills it (its start-up: the game
// manager, the level loader, the tutorial hook); the app start only needs its name and its builder.
class IGameScene {
public:
    virtual ~IGameScene() = default;
    virtual std::string SceneName() const = 0;
    virtual void Build(engine::Scene& scene) = 0;
};
