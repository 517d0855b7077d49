/*
 * Builds a blocking object from the measured bounds of some objects minus those of others.
 * CreateObstacle measures mains and holes through Boxes and GetBounds, lets BoxSolid do the
 * cutting, then makes one object that shows the pieces, with a child collider for each wall. Each
 * obstacle made goes into a shared list, which Obstacles exposes and both DeleteObstacle calls
 * shrink.
 */
#include "tutorial/guides/obstacles/obstacle_creator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/physics/box_collider.h"
#include "tutorial/guides/obstacles/box_mesh.h"
#include "tutorial/guides/obstacles/box_solid.h"

namespace Kiln::FTUE::Utils {

namespace {

// The list lives as long as the program. The first call also registers a reset that empties it
// without destroying the objects.
std::vector<engine::Ref<engine::GameObject>>& ActiveObstacles() {
    static std::vector<engine::Ref<engine::GameObject>> obstacles;
    static bool registered = [] {
        engine::RegisterStaticReset([] { obstacles.clear(); });
        return true;
    }();
    (void)registered;
    return obstacles;
}

// All eight corners go through the matrix because a turned box reaches further along the world
// axes: a unit cube turned 45 degrees about y measures about 1.41 in x and z.
void Encapsulate(std::optional<Box>& bounds, const glm::mat4& toWorld, const Box& local) {
    const glm::vec3 lo = local.min(), hi = local.max();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const glm::vec3 world(toWorld * glm::vec4(p, 1.0f));
        if (bounds)
            bounds->Encapsulate(world);
        else
            bounds = Box{world, glm::vec3(0.0f)};
    }
}

template <class T>
std::vector<T*> Parts(engine::GameObject& go, bool includeChildren) {
    return includeChildren ? go.GetComponentsInChildren<T>() : go.GetComponents<T>();
}

std::vector<Box> Boxes(const std::vector<engine::GameObject*>& objects, bool merge,
                       const ObstacleCreator::Options& options) {
    std::vector<Box> boxes;
    // Merged objects give one box that also fills the gaps: unit cubes at x 0 and 4 become a span
    // from -0.5 to 4.5.
    if (merge) {
        if (!objects.empty())
            boxes.push_back(
                ObstacleCreator::GetBounds(options.includeChildren, options.useColliders, objects));
    } else {
        for (engine::GameObject* go : objects)
            if (go)
                boxes.push_back(
                    ObstacleCreator::GetBounds(options.includeChildren, options.useColliders, {go}));
    }
    // Both heights must be set, or the measured extent stays. A top at or below the bottom makes
    // an empty box, which UnionMinusHoles drops.
    if (options.topY && options.bottomY)
        for (Box& box : boxes)
            box = BoundsExtensions::AdjustY(box, *options.topY, *options.bottomY);
    return boxes;
}

} // namespace

Box ObstacleCreator::GetBounds(bool includeChildren, bool useColliders,
                               const std::vector<engine::GameObject*>& objects) {
    std::optional<Box> bounds;
    for (engine::GameObject* go : objects) {
        if (!go) continue;
        if (useColliders) {
            for (const engine::BoxCollider* collider : Parts<engine::BoxCollider>(*go, includeChildren))
                Encapsulate(bounds, collider->transform()->localToWorldMatrix(),
                            Box{collider->center, glm::abs(collider->size)});
        } else {
            for (const BoxMesh* mesh : Parts<BoxMesh>(*go, includeChildren))
                for (const Box& box : mesh->boxes)
                    Encapsulate(bounds, mesh->transform()->localToWorldMatrix(), box);
        }
    }
    // Nothing to measure gives a box of zero size, which counts as empty and so neither blocks nor
    // cuts.
    return bounds.value_or(Box{});
}

engine::GameObject* ObstacleCreator::CreateCube(const Box& bounds) {
    auto* cube = engine::GameObject::Create("Cube");
    cube->transform()->localPosition = bounds.center;
    cube->transform()->localScale = bounds.size;
    cube->AddComponent<BoxMesh>();
    return cube;
}

engine::GameObject* ObstacleCreator::CreateObstacle(engine::GameObject* main, engine::GameObject* hole,
                                                    const glm::vec4& color, const Options& options) {
    std::vector<engine::GameObject*> mains, holes;
    if (main) mains.push_back(main);
    if (hole) holes.push_back(hole);
    return CreateObstacle(mains, holes, color, options);
}

engine::GameObject* ObstacleCreator::CreateObstacle(const std::vector<engine::GameObject*>& mains,
                                                    const std::vector<engine::GameObject*>& holes,
                                                    const glm::vec4& color, const Options& options) {
    // The solid is computed from the boxes directly (see BoxSolid), so no cube objects are made on the way.
    const BoxSolid solid = BoxSolid::UnionMinusHoles(Boxes(mains, options.mergeMain, options),
                                                     Boxes(holes, options.mergeHoles, options));
    // Null when there is no main to measure or the holes take it all; nothing is created or listed
    // then.
    if (solid.Empty()) return nullptr;
    auto* obstacle = engine::GameObject::Create(ObstacleName);
    auto* mesh = obstacle->AddComponent<BoxMesh>();
    // Pieces and walls are in world units but stored as local ones, so the obstacle has to stay at
    // the origin, unturned and unscaled, to match what was measured.
    mesh->boxes = solid.pieces;
    mesh->color = color;
    for (const Wall& wall : solid.walls) {
        // Only upright faces get a collider; top and bottom have none.
        auto* child = engine::GameObject::Create(WallName, obstacle->transform());
        auto* collider = child->AddComponent<engine::BoxCollider>();
        collider->center = wall.face.center;
        collider->size = wall.face.size;
    }
    ActiveObstacles().emplace_back(obstacle);
    return obstacle;
}

const std::vector<engine::Ref<engine::GameObject>>& ObstacleCreator::Obstacles() {
    return ActiveObstacles();
}

bool ObstacleCreator::DeleteObstacle(std::size_t index) {
    auto& obstacles = ActiveObstacles();
    if (index >= obstacles.size()) return false;
    // The object may be gone already; its entry is still removed, and later entries move down by
    // one.
    if (engine::GameObject* go = obstacles[index].get()) engine::Engine::Current().Destroy(go);
    obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool ObstacleCreator::DeleteObstacle(engine::GameObject* obstacle) {
    auto& obstacles = ActiveObstacles();
    // Only listed obstacles are destroyed; null or an unknown object returns false.
    auto it = obstacle ? std::find(obstacles.begin(), obstacles.end(), obstacle) : obstacles.end();
    if (it == obstacles.end()) return false;
    engine::Engine::Current().Destroy(obstacle);
    obstacles.erase(it);
    return true;
}

} // namespace Kiln::FTUE::Utils
