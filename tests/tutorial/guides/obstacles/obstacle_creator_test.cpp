/*
 * Checks the blocks that fence off part of the scene around given objects, with holes cut out for
 * others. ObstacleCreator measures the objects, builds a block object with a BoxMesh and walls,
 * and keeps it in a list until it is deleted. The tests read the volume from the mesh's boxes, and
 * use raycasts to find out what the walls stop. Bounds are also measured on their own, since they
 * decide the size of a block.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "tutorial/guides/obstacles/box_mesh.h"
#include "tutorial/guides/obstacles/obstacle_creator.h"
#include "tutorial/kit_test_support.h"

using Kiln::FTUE::Utils::Box;
using Kiln::FTUE::Utils::BoxMesh;
using Kiln::FTUE::Utils::ObstacleCreator;
using kit_test::ExpectNear;

namespace {

struct Obstacles : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 0.6f};

    // A station measured by a box collider, turned and scaled with its object.
    engine::GameObject* Station(const char* name, glm::vec3 at, glm::vec3 size) {
        // The collider sits on the object itself, centred where the object is placed, so at and
        // size describe the measured box directly.
        auto* go = engine::GameObject::Create(name);
        go->transform()->localPosition = at;
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    // The sum equals the block's volume only while its boxes do not overlap, so a double-covered
    // region would show up as too large a number.
    static float Volume(const engine::GameObject* obstacle) {
        float v = 0.0f;
        for (const Box& b : obstacle->GetComponent<BoxMesh>()->boxes)
            v += b.Volume();
        return v;
    }
    // The name has to be compared because the stations have colliders too, and a ray that meets
    // one of those must not count as blocked by a wall.
    static bool Blocks(engine::Ray ray) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(ray, hit, 100.0f) &&
               hit.gameObject()->name() == ObstacleCreator::WallName;
    }
};

} // namespace

TEST_F(Obstacles, BlocksAroundObjectsWithAHoleCutOut) {
    // The yard reaches from -3 to 3 on x and z and the dock from 0 to 2, so the hole lies wholly
    // inside the block.
    auto* yard = Station("Yard", {0.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 6.0f});
    auto* dock = Station("Dock", {1.0f, 0.5f, 1.0f}, {2.0f, 1.0f, 2.0f});
    ObstacleCreator::Options options;
    options.useColliders = true;
    options.topY = 2.0f;
    options.bottomY = 0.0f; // the block stands 2 high, whatever the objects' heights
    engine::GameObject* obstacle = ObstacleCreator::CreateObstacle(yard, dock, grey, options);
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->name(), ObstacleCreator::ObstacleName);
    // 72 for the full block less 8 for the hole leaves 64. Both use the height of 2 from the
    // options, although the objects are only 1 high.
    EXPECT_FLOAT_EQ(Volume(obstacle), 6.0f * 6.0f * 2.0f - 2.0f * 2.0f * 2.0f);
    EXPECT_EQ(obstacle->GetComponent<BoxMesh>()->color, grey);
    ASSERT_EQ(ObstacleCreator::Obstacles().size(), 1u);

    // Walls stop what crosses the sides, on the outside and into the hole; from above the top lets through.
    EXPECT_TRUE(Blocks({{-10.0f, 1.5f, -2.0f}, {1.0f, 0.0f, 0.0f}}));
    // Cast at a height of 1.5, above the stations' own colliders, which end at 1, so only a wall
    // can be in the way.
    EXPECT_TRUE(Blocks({{1.0f, 1.5f, 10.0f}, {0.0f, 0.0f, -1.0f}}));
    // The block has walls but no lid. What this ray can meet below is the yard's collider, which
    // does not carry the wall's name.
    EXPECT_FALSE(Blocks({{-2.0f, 10.0f, -2.0f}, {0.0f, -1.0f, 0.0f}}));
    EXPECT_FALSE(Blocks({{-10.0f, 3.0f, -2.0f}, {1.0f, 0.0f, 0.0f}})); // over the top

    EXPECT_TRUE(ObstacleCreator::DeleteObstacle(obstacle));
    // The first call took the block off the list, so asking again has to report that there was
    // nothing to delete.
    EXPECT_FALSE(ObstacleCreator::DeleteObstacle(obstacle));
    runner.Step();
    EXPECT_FALSE(Blocks({{-10.0f, 1.5f, -2.0f}, {1.0f, 0.0f, 0.0f}}));
}

TEST_F(Obstacles, MergingPutsOneBoxAroundSeveralObjects) {
    auto* left = Station("Left", {-3.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
    auto* right = Station("Right", {3.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
    struct Case {
        bool mergeMain;
        float volume;
    };
    // Merged, one box spans from -3.5 to 3.5, which is 7 by 1 by 1. Unmerged, each object keeps
    // its own unit box, and the gap between them stays open.
    for (const Case& c : {Case{true, 7.0f}, Case{false, 2.0f}}) {
        SCOPED_TRACE(c.mergeMain);
        ObstacleCreator::Options options;
        options.useColliders = true;
        options.mergeMain = c.mergeMain;
        engine::GameObject* obstacle = ObstacleCreator::CreateObstacle({left, right}, {}, grey, options);
        ASSERT_NE(obstacle, nullptr);
        EXPECT_FLOAT_EQ(Volume(obstacle), c.volume);
    }
    // Nothing is deleted between the rounds, so the blocks of both cases are still listed.
    EXPECT_EQ(ObstacleCreator::Obstacles().size(), 2u);
    // With two blocks the valid indices are 0 and 1, so 2 is refused and the list stays as it was.
    EXPECT_FALSE(ObstacleCreator::DeleteObstacle(2));
    // The index is spelled as a size_t because a plain 0 could also mean a null object pointer,
    // which would make the call ambiguous.
    EXPECT_TRUE(ObstacleCreator::DeleteObstacle(std::size_t{0}));
    EXPECT_EQ(ObstacleCreator::Obstacles().size(), 1u);
}

TEST_F(Obstacles, NothingIsMadeWithoutAMainBox) {
    auto* bare = engine::GameObject::Create("Bare"); // neither collider nor mesh
    ObstacleCreator::Options options;
    // A main object that is absent and one that has nothing to measure both come to no block,
    // whatever is given as the hole.
    EXPECT_EQ(ObstacleCreator::CreateObstacle(nullptr, bare, grey, options), nullptr);
    EXPECT_EQ(ObstacleCreator::CreateObstacle(bare, nullptr, grey, options), nullptr);
    EXPECT_TRUE(ObstacleCreator::Obstacles().empty());
    // Measuring no objects at all gives the default box.
    EXPECT_EQ(ObstacleCreator::GetBounds(true, false, {}), Box{});
}

TEST_F(Obstacles, BoundsFollowTheObjectsPlacementAndChildren) {
    // A cube made for a box measures as that box.
    const Box box{{1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f}};
    engine::GameObject* cube = ObstacleCreator::CreateCube(box);
    // Both flags are off, so the cube is measured by its mesh and without looking at children.
    const Box measured = ObstacleCreator::GetBounds(false, false, {cube});
    ExpectNear(measured.center, box.center);
    ExpectNear(measured.size, box.size);

    // A collider on a turned child counts only with includeChildren, and by its turned corners.
    auto* parent = engine::GameObject::Create("Parent");
    auto* child = Station("Child", {4.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f});
    child->transform()->SetParent(parent->transform(), true);
    // A quarter turn about y swaps the extents on x and z, so the collider of 2 by 1 by 1 has to
    // measure as 1 by 1 by 2.
    child->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    // The parent has no collider of its own, so without its children there is nothing to measure.
    EXPECT_EQ(ObstacleCreator::GetBounds(false, true, {parent}), Box{});
    const Box turned = ObstacleCreator::GetBounds(true, true, {parent});
    ExpectNear(turned.center, {4.0f, 0.0f, 0.0f});
    ExpectNear(turned.size, {1.0f, 1.0f, 2.0f});
}
