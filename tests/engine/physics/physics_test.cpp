/*
 * Checks ray casts against box colliders, the mapping between layer names and mask bits, and where
 * a ray crosses a plane. Most of the physics tests build boxes with MakeBox and shoot kDown at
 * them, so an expected distance is 50 minus the height of a box's top face. Objects are created
 * without naming an engine, and each test that makes one constructs its local Engine first.
 * Results come back through a RaycastHit that is reused from cast to cast.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/plane.h"

using namespace engine;

namespace {

// Returns the collider, and the tests reach its object through gameObject(). With the default size
// of 1 the faces lie 0.5 from the position, so a box at y = 10 has its top at 10.5.
BoxCollider* MakeBox(const char* name, const char* layer, glm::vec3 position,
                     glm::vec3 size = glm::vec3(1.0f)) {
    auto* go = GameObject::Create(name);
    go->layer = LayerMask::NameToLayer(layer);
    go->transform()->localPosition = position;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

// Starts above the boxes, the highest of which sits at y = 20, so the box with the highest top is
// the nearest hit.
const Ray kDown({0, 50, 0}, {0, -1, 0});

} // namespace

TEST(Physics, RayHitsTheNearestLiveColliderOnTheMask) {
    Engine engine;
    BoxCollider* low = MakeBox("dock", "TruckLayer", {0, 0, 0});
    BoxCollider* high = MakeBox("truck", "TruckLayer", {0, 10, 0});
    BoxCollider* otherLayer = MakeBox("plane", "DrawLayer", {0, 20, 0});
    const int trucks = LayerMask::GetMask("TruckLayer");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, 100, trucks, hit));
    EXPECT_EQ(hit.collider, high);
    // The top of high is at 10.5, and 50 - 10.5 = 39.5.
    EXPECT_FLOAT_EQ(hit.distance, 39.5f);
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.gameObject()->name(), "truck");

    struct Case {
        const char* name;
        std::function<void()> change;
        BoxCollider* expected;
    };
    // The cases run in order and their changes add up. The second enables the collider again, so
    // that only the inactive object hides high, and high then stays inactive for the rest of the
    // test.
    const Case cases[] = {
        {"collider disabled", [&] { high->SetEnabled(false); }, low},
        {"object inactive",
         [&] {
             high->SetEnabled(true);
             high->gameObject()->SetActive(false);
         },
         low},
        {"out of reach", [] {}, nullptr}, // cast below with a short distance
    };
    for (const auto& c : cases) {
        c.change();
        // The top of low is at 0.5, which is 49.5 from the ray's start: 100 reaches it, 45 does
        // not.
        const float reach = c.expected ? 100.0f : 45.0f;
        const bool found = Physics::Raycast(kDown, reach, trucks, hit);
        EXPECT_EQ(found ? hit.collider : nullptr, c.expected) << c.name;
    }
    EXPECT_FALSE(Physics::Raycast(kDown, 45.0f, trucks, hit));
    // A miss also clears the collider that an earlier cast left in hit.
    EXPECT_EQ(hit.collider, nullptr);

    ASSERT_TRUE(Physics::Raycast(kDown, 100, LayerMask::GetMask("DrawLayer", "TruckLayer"), hit));
    // Its top at 20.5 is only 29.5 away, so it comes first once the mask admits its layer.
    EXPECT_EQ(hit.collider, otherLayer);
    engine.DestroyImmediate(otherLayer->gameObject());
    ASSERT_TRUE(Physics::Raycast(kDown, 100, LayerMask::GetMask("DrawLayer", "TruckLayer"), hit));
    // With otherLayer destroyed and high still inactive, low is the one left to hit.
    EXPECT_EQ(hit.collider, low);
}

TEST(Physics, TriggersAreHitUnlessExcluded) {
    Engine engine;
    BoxCollider* zone = MakeBox("drop zone", "TruckLayer", {0, 5, 0});
    zone->isTrigger = true;
    BoxCollider* dock = MakeBox("dock", "TruckLayer", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, 100, LayerMask::kEverything, hit));
    EXPECT_EQ(hit.collider, zone);
    // The last argument leaves triggers out, so the ray passes through the zone, whose top is at
    // 5.5, and reaches the dock below.
    ASSERT_TRUE(Physics::Raycast(kDown, 100, LayerMask::kEverything, hit, false));
    EXPECT_EQ(hit.collider, dock);
    EXPECT_EQ(Physics::RaycastAll(kDown).size(), 2u);
}

TEST(Physics, BoxesTurnAndScaleWithTheirObject) {
    Engine engine;
    auto* parent = GameObject::Create("dock");
    parent->transform()->localScale = {2, 1, 1};
    parent->transform()->SetEulerAngles({0, 0, 45});
    auto* zoneObject = GameObject::Create("zone", parent->transform());
    auto* zone = zoneObject->AddComponent<BoxCollider>();
    zone->center = {1, 0, 0};
    // Local box x in [0.5, 1.5] is world x in [1, 3] before the turn; turned 45° about Z it tilts up.
    const float c = std::sqrt(0.5f);
    // The scale takes local x from 1 to 2, and the 45° turn spreads that evenly over x and y: 2 *
    // 0.7071 = 1.414 each.
    const glm::vec3 middle = glm::vec3(2 * c, 2 * c, 0); // world point of local (1, 0, 0)
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Ray(middle + glm::vec3(0, 0, -10), {0, 0, 1}), 100, LayerMask::kEverything, hit));
    // Depth is not scaled, so the near face is at z = -0.5, which is 9.5 from the start at z =
    // -10.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // Beside the turned box where an unturned one would have been.
    EXPECT_FALSE(Physics::Raycast(Ray({2.9f, 0, -10}, {0, 0, 1}), 100, LayerMask::kEverything, hit));
    // A ray that starts inside a box does not hit it.
    EXPECT_FALSE(Physics::Raycast(Ray(middle, {0, 0, 1}), 100, LayerMask::kEverything, hit));
}

TEST(LayerMask, NamesMapToBitsAndUnknownNamesAreReported) {
    Engine engine;
    LogCapture log(engine.log());
    const int truck = LayerMask::NameToLayer("TruckLayer");
    const int draw = LayerMask::NameToLayer("DrawLayer");
    // Shifting by a negative count is undefined, so the test stops here if a name has no layer.
    ASSERT_GE(truck, 0);
    ASSERT_GE(draw, 0);
    EXPECT_NE(truck, draw);
    EXPECT_EQ(LayerMask::LayerToName(truck), "TruckLayer");
    EXPECT_EQ(LayerMask::GetMask("TruckLayer", "DrawLayer"), (1 << truck) | (1 << draw));
    for (const char* name : {"MovableBooster", "PlayfieldBooster", "PathLayer", "Default"})
        EXPECT_GE(LayerMask::NameToLayer(name), 0) << name;
    // The unknown name adds no bit to the mask and is reported by a warning that quotes it.
    EXPECT_EQ(LayerMask::GetMask("TrukLayer"), 0);
    EXPECT_TRUE(log.Contains("TrukLayer", LogLevel::Warning));
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
}

TEST(Plane, RayCrossesAHorizontalPlane) {
    struct Case {
        const char* name;
        Ray ray;
        bool hits;
        float enter;
    };
    const float diagonal = std::sqrt(2.0f) * 10.0f;
    const Case cases[] = {
        {"straight down", Ray({0, 10, 0}, {0, -1, 0}), true, 9.0f},
        {"slanted", Ray({0, 11, 0}, {1, -1, 0}), true, diagonal},
        {"parallel", Ray({0, 5, 0}, {1, 0, 0}), false, 0.0f},
        {"pointing away", Ray({0, 10, 0}, {0, 1, 0}), false, -9.0f},
    };
    // The first argument is the normal and the second a point on the plane, so this is y = 1.
    // Straight down from y = 10 gives 9. The slanted ray drops by 10 along a direction of unit
    // length, which gives 10 * sqrt(2), about 14.14.
    const Plane plane({0, 2, 0}, glm::vec3(4, 1, 4)); // normal need not be unit length
    for (const auto& c : cases) {
        // Starts at a value no case expects, because enter is written on a miss too: 0 for the
        // parallel ray and -9 for a plane behind the start.
        float enter = -1;
        EXPECT_EQ(plane.Raycast(c.ray, enter), c.hits) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.name;
    }
}
