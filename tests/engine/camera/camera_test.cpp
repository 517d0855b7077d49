/*
 * Checks how the camera converts between world, viewport and screen points, how the follow rig
 * frames its target, and how screen points map into canvases. The expected values come from round
 * trips or from simple geometry on a 1080 by 1920 portrait screen, which MakeCamera sets up. An
 * Engine has to exist before any object is created, because GameObject::Create is not handed one
 * and the objects belong to the current engine. Tests that need time to pass call Step themselves.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/follow_camera.h"
#include "engine/camera/rect_transform_utility.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/plane.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

// Compares axis by axis, so a failure names the component that is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Builds a tagged orthographic camera that Camera::main can find. The size is half the view's
// height: with 5, the view is 10 units high and 2 * 5 * 1080 / 1920 = 5.625 wide. The engine owns
// the object, so callers do not delete the result.
Camera* MakeCamera(Engine& engine, glm::vec3 position, glm::vec3 eulerDegrees, float size = 5.0f) {
    engine.screen().width = 1080;
    engine.screen().height = 1920;
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->localPosition = position;
    go->transform()->SetEulerAngles(eulerDegrees);
    auto* camera = go->AddComponent<Camera>();
    camera->orthographicSize = size;
    return camera;
}

} // namespace

TEST(Camera, WorldScreenRoundTripForAnyRotation) {
    const glm::vec3 rotations[] = {{0, 0, 0}, {60, 0, 0}, {90, 0, 0}, {55, 30, 0}, {40, -20, 15}};
    const glm::vec3 points[] = {{0, 0, 0}, {3, 0, 7}, {-2.5f, 1, -4}, {10, -3, 20}};
    Engine engine;
    for (const glm::vec3& rotation : rotations) {
        Camera* camera = MakeCamera(engine, {1, 20, -15}, rotation, 7.5f);
        for (const glm::vec3& p : points) {
            SCOPED_TRACE(testing::Message() << "rotation " << rotation.x << "," << rotation.y << ","
                                            << rotation.z << " point " << p.x << "," << p.y << "," << p.z);
            // The z of the screen point carries the depth along the view, and ScreenToWorldPoint
            // needs it to get back to the same world point.
            const glm::vec3 screen = camera->WorldToScreenPoint(p);
            ExpectNear(camera->ScreenToWorldPoint(screen), p);
            ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p);
            // The ray through the screen point passes through the world point.
            const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
            const glm::vec3 toPoint = p - ray.origin;
            // Projects the point onto the ray and expects to land on the point itself, which holds
            // only if the ray passes through it. The dot product gives a true distance because the
            // direction has unit length.
            ExpectNear(ray.origin + ray.direction * glm::dot(toPoint, ray.direction), p);
        }
        // Removed at once, so that cameras from earlier rotations do not pile up in the engine.
        engine.DestroyImmediate(camera->gameObject());
    }
}

TEST(Camera, ViewportCornersOfATopDownCamera) {
    Engine engine;
    // Looking straight down: screen right is world +X, screen up is world +Z.
    Camera* camera = MakeCamera(engine, {2, 10, 3}, {90, 0, 0}, 5.0f);
    // This is 2.8125, so with the camera at x = 2 the view runs from -0.8125 to 4.8125 on the
    // ground.
    const float halfWidth = 5.0f * 1080.0f / 1920.0f;
    struct Corner {
        glm::vec2 viewport;
        glm::vec3 world;
    };
    const Corner corners[] = {
        {{0, 0}, {2 - halfWidth, 0, 3 - 5}}, {{1, 0}, {2 + halfWidth, 0, 3 - 5}},
        {{0, 1}, {2 - halfWidth, 0, 3 + 5}}, {{1, 1}, {2 + halfWidth, 0, 3 + 5}},
        {{0.5f, 0.5f}, {2, 0, 3}},
    };
    for (const auto& c : corners) {
        // The depth is 10 because the camera hangs 10 units above the ground plane, where the
        // expected corners lie.
        ExpectNear(camera->ViewportToWorldPoint(glm::vec3(c.viewport, 10.0f)), c.world);
        ExpectNear(camera->WorldToViewportPoint(c.world), glm::vec3(c.viewport, 10.0f));
        ExpectNear(camera->ViewportToScreenPoint(glm::vec3(c.viewport, 0)),
                   glm::vec3(c.viewport.x * 1080, c.viewport.y * 1920, 0));
        // The z value of 4 must pass through unchanged; just x and y are scaled by the screen
        // size.
        ExpectNear(camera->ScreenToViewportPoint(glm::vec3(c.viewport.x * 1080, c.viewport.y * 1920, 4)),
                   glm::vec3(c.viewport, 4));
    }
}

TEST(Camera, ScreenRayMeetsTheGroundUnderTheFinger) {
    Engine engine;
    Camera* camera = MakeCamera(engine, {0, 15, -10}, {50, 0, 0});
    const Plane ground({0, 1, 0}, glm::vec3(0.0f));
    const glm::vec3 target(1.5f, 0, 4);
    float enter = 0;
    // Goes from a known ground point to the screen and back out as a ray, so the hit must be the
    // starting point.
    const Ray ray = camera->ScreenPointToRay(glm::vec2(camera->WorldToScreenPoint(target)));
    ASSERT_TRUE(ground.Raycast(ray, enter));
    ExpectNear(ray.GetPoint(enter), target);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Engine engine;
    // An untagged camera created first shows that creation order alone does not make a camera the
    // main one.
    auto* other = GameObject::Create("overlay")->AddComponent<Camera>();
    Camera* first = MakeCamera(engine, {}, {});
    Camera* second = MakeCamera(engine, {}, {});
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Deactivating the object must count just as disabling the component did above, which leaves
    // no candidate and gives null.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

TEST(FollowCamera, FramesItsTargetAndEasesAfterIt) {
    Engine engine;
    Camera* camera = MakeCamera(engine, {}, {60, 0, 0});
    auto* rig = camera->gameObject()->AddComponent<FollowCamera>();
    auto* target = GameObject::Create("follow")->transform();
    target->localPosition = {0, 0, 5};
    rig->follow = target;
    rig->cameraDistance = 20;
    rig->offset = {0, 1, 0};
    rig->orthographicSize = 9;
    // Zero damping makes the rig jump to its goal in one step, so the framing can be checked
    // exactly.
    rig->damping = glm::vec3(0.0f);
    engine.Step();
    const glm::vec3 framed = camera->transform()->position();
    // The framed point is the target plus the offset, (0, 0, 5) + (0, 1, 0) = (0, 1, 5), and the
    // camera sits 20 units behind it along its own view direction.
    ExpectNear(framed, glm::vec3(0, 1, 5) - camera->transform()->forward() * 20.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9);
    // The framed point sits in the middle of the view.
    ExpectNear(camera->WorldToViewportPoint({0, 1, 5}), {0.5f, 0.5f, 20});

    rig->damping = glm::vec3(0.5f);
    // Opens a gap of 10 units. If about 1% is left after 0.5 s, one step of 1/60 s leaves 10 *
    // 0.01^(1/30), or about 8.6, which lies within the bounds below.
    target->localPosition.z += 10;
    engine.Step(1.0 / 60.0);
    const float firstGap = glm::distance(camera->transform()->position(), rig->DesiredPosition());
    EXPECT_GT(firstGap, 5.0f);
    EXPECT_LT(firstGap, 10.0f);
    // With the step above this makes 30 steps, or 0.5 s, so about 1% of 10 units remains, which is
    // 0.1.
    for (int i = 0; i < 29; ++i)
        engine.Step(1.0 / 60.0);
    // Half a second of damping closes all but about one percent of the gap.
    EXPECT_NEAR(glm::distance(camera->transform()->position(), rig->DesiredPosition()), 0.1f, 0.01f);
}

TEST(RectTransformUtility, ScreenPointsMapIntoOverlayAndWorldCanvases) {
    Engine engine;
    Camera* camera = MakeCamera(engine, {0, 12, -8}, {55, 10, 0});

    auto* hud = GameObject::Create("hud");
    hud->AddComponent<Canvas>()->scaleFactor = 2.0f;
    auto* hudRect = hud->AddComponent<RectTransform>();
    glm::vec2 local;
    // The point is 100 right of and 50 below the screen's centre at (540, 960). Dividing by the
    // scale factor of 2 gives (50, -25).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*hudRect, {540 + 100, 960 - 50},
                                                                         nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, -25, 1e-3f);

    // A world-space label over an actor: a widget point goes to the world and back through the camera.
    auto* label = GameObject::Create("progress");
    auto* canvas = label->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    label->transform()->localPosition = {3, 1, 2};
    label->transform()->SetEulerAngles({55, 10, 0});
    // At this scale the 200 by 100 rectangle covers 2 by 1 world units.
    label->transform()->localScale = glm::vec3(0.01f);
    label->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    auto* bar = GameObject::Create("bar", label->transform())->AddComponent<RectTransform>();
    bar->anchoredPosition = {30, 10};
    const glm::vec2 point(12, -7);
    const glm::vec3 world = RectTransformUtility::LocalToWorldPoint(*bar, point);
    // The bar's position adds to the point inside it: (30, 10) + (12, -7) = (42, 3) in the label's
    // space.
    ExpectNear(world, label->transform()->TransformPoint({42, 3, 0}));
    const glm::vec2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, world);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*bar, screen, nullptr, local));
    // The tolerance is looser than for the overlay because the 0.01 scale magnifies errors: 0.0005
    // world units already make 0.05 here.
    EXPECT_NEAR(local.x, point.x, 0.05f);
    EXPECT_NEAR(local.y, point.y, 0.05f);
    (void)camera;
}

// No Step runs between a change and the query after it, so a result of Camera::main() that was
// refreshed once per frame would fail here.
TEST(Camera, MainSeesARetagOrDeactivationAtOnce) {
    Engine engine;
    auto* first = GameObject::Create("first")->AddComponent<Camera>();
    auto* second = GameObject::Create("second")->AddComponent<Camera>();
    second->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), second);
    first->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), first); // the earlier camera wins as soon as it carries the tag
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    engine.DestroyImmediate(second->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}
