#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "tutorial/guides/obstacles/box.h"

namespace engine {
class GameObject;
}

namespace Kiln::FTUE::Utils {

// Builds a solid block around objects with holes cut out, to block input or movement around a region
// while a step wants the player elsewhere. The block is drawn from a BoxMesh on the "obstacle" object;
// its steep faces are "wall" children with flat box colliders, so rays from above pass its top while
// anything crossing its sides is stopped.
class ObstacleCreator {
public:
    static constexpr const char* ObstacleName = "obstacle";
    static constexpr const char* WallName = "wall";

    struct Options {
        std::optional<float> topY, bottomY; // both given: every box spans exactly [bottomY, topY]
        bool includeChildren = true;
        bool useColliders = false; // measure objects by their box colliders, else by their box meshes
        bool mergeMain = true;     // one box around all main objects, else one each
        bool mergeHoles = true;
    };

    // The obstacle object, or null (nothing made) when no main object gives a box with volume, or the
    // holes leave nothing.
    static engine::GameObject* CreateObstacle(engine::GameObject* main, engine::GameObject* hole,
                                              const glm::vec4& color, const Options& options);
    static engine::GameObject* CreateObstacle(const std::vector<engine::GameObject*>& mains,
                                              const std::vector<engine::GameObject*>& holes,
                                              const glm::vec4& color, const Options& options);
    // False, changing nothing, when there is no such obstacle.
    static bool DeleteObstacle(std::size_t index);
    static bool DeleteObstacle(engine::GameObject* obstacle);
    static const std::vector<engine::Ref<engine::GameObject>>& Obstacles();

    // The smallest world box around the objects' colliders or box meshes (their children's too, with
    // includeChildren). Objects with neither are skipped; with none at all the box is empty, at the origin.
    static Box GetBounds(bool includeChildren, bool useColliders,
                         const std::vector<engine::GameObject*>& objects);
    // A scene object showing the box: a unit BoxMesh placed at its centre and scaled to its size.
    static engine::GameObject* CreateCube(const Box& bounds);
};

} // namespace Kiln::FTUE::Utils
