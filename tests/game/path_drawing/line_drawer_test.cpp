/*
 * Plays finger gestures against a LineDrawer in a small live scene and checks the points it
 * records, the vertices of its line and the clean-up after a refusal. Tests name world points; the
 * fixture turns them into screen points, feeds them to the scripted input and steps the engine so
 * the drawer can react. The expected counts rest on a spacing of 0.3 between recorded points.
 */
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/presentation/line_renderer.h"
#include "game/playfield/path_drawing/line_drawer.h"

namespace {

// A camera looking straight down on an invisible drawing plane, and the path drawer; the finger is the
// engine's scripted input at the screen points the camera gives.
class LineDrawerTest : public testing::Test {
protected:
    LineDrawerTest() {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform()->localPosition = {0.0f, 20.0f, 0.0f};
        camera->transform()->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
        camera_ = camera->AddComponent<engine::Camera>();
        engine::GameObject* plane = engine::GameObject::Create("DrawPlane");
        plane->layer = engine::LayerMask::NameToLayer("DrawLayer");
        auto* surface = plane->AddComponent<engine::BoxCollider>();
        // -0.05 plus half the height of 0.1 puts the top at y = 0, the height of the world points
        // the tests use.
        surface->center = {0.0f, -0.05f, 0.0f}; // its top is the ground
        surface->size = {40.0f, 0.1f, 40.0f};
        drawer_ = engine::GameObject::Create("Drawer")->AddComponent<LineDrawer>();
        engine_.Step();
    }

    glm::vec2 Screen(glm::vec3 world) const { return glm::vec2(camera_->WorldToScreenPoint(world)); }
    // The press gets a step of its own, so the finger is already down when StartDrawing runs; the
    // second step gives the drawer a frame to react.
    void FingerDownAndDraw(glm::vec3 at) {
        engine_.input().PressFinger(0, Screen(at));
        engine_.Step();
        drawer_->StartDrawing();
        engine_.Step();
    }
    void MoveFinger(glm::vec3 to) {
        engine_.input().MoveFinger(0, Screen(to));
        engine_.Step();
    }

    engine::Engine engine_;
    engine::Camera* camera_ = nullptr;
    LineDrawer* drawer_ = nullptr;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_LT(glm::length(actual - expected), 2e-3f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

} // namespace

TEST_F(LineDrawerTest, RecordsPointsAStepApartTowardsTheFinger) {
    const glm::vec3 start{1.0f, 0.0f, 2.0f};
    FingerDownAndDraw(start);
    engine_.Step();
    ASSERT_EQ(drawer_->pathPoints.size(), 1u) << "a finger held still records one point";
    ExpectNear(drawer_->pathPoints[0], start, "first point");

    // 0.25 is short of 0.3 and is not recorded, so the next distance still counts from the start:
    // 1.0 gives points at 0.3, 0.6 and 0.9, and the remaining 0.1 is too short for another.
    MoveFinger(start + glm::vec3(0.25f, 0.0f, 0.0f));
    EXPECT_EQ(drawer_->pathPoints.size(), 1u) << "less than a step adds nothing";

    MoveFinger(start + glm::vec3(1.0f, 0.0f, 0.0f));
    ASSERT_EQ(drawer_->pathPoints.size(), 4u) << "1.0 from the last point: three points";
    for (int i = 1; i < 4; ++i)
        ExpectNear(drawer_->pathPoints[i], start + glm::vec3(0.3f * static_cast<float>(i), 0.0f, 0.0f),
                   "step");
    EXPECT_EQ(drawer_->lineRenderer->positionCount(), 4) << "one vertex per point";
}

TEST_F(LineDrawerTest, ConfirmingExtendsToTheEndPointAndTurnsTheLineAround) {
    const glm::vec3 start{0.0f, 0.0f, 0.0f};
    FingerDownAndDraw(start);
    MoveFinger(start + glm::vec3(0.0f, 0.0f, 1.0f));
    drawer_->EndDrawing();
    // Copied before the confirmation, since the drawer extends its own list: four points up to
    // 0.9, then 1.2, 1.5 and 1.8; 2.1 would pass the end point at 2.0.
    const std::vector<glm::vec3> followerCopy = drawer_->pathPoints;
    ASSERT_EQ(followerCopy.size(), 4u);

    drawer_->SetDrawingWithEndPoint(start + glm::vec3(0.0f, 0.0f, 2.0f));
    ASSERT_EQ(drawer_->pathPoints.size(), 7u) << "extended at once, up to the last full step";
    ExpectNear(drawer_->pathPoints.back(), start + glm::vec3(0.0f, 0.0f, 1.8f), "last extension point");
    engine_.Step();

    engine::LineRenderer& line = *drawer_->lineRenderer;
    ASSERT_EQ(line.positionCount(), 7);
    for (int i = 0; i < 7; ++i)
        ExpectNear(line.GetPosition(i), drawer_->pathPoints[static_cast<std::size_t>(6 - i)],
                   "reversed vertex");
    EXPECT_EQ(line.material, drawer_->setMaterial);
    EXPECT_EQ(followerCopy.size(), 4u) << "the follower's copy has no extension points";
}

TEST_F(LineDrawerTest, ARefusedLineIsDestroyedWithBothListsEmpty) {
    FingerDownAndDraw({0.0f, 0.0f, 0.0f});
    MoveFinger({1.0f, 0.0f, 0.0f});
    drawer_->EndDrawing();
    // Held apart from the drawer's member, so the test can still ask afterwards whether the object
    // exists.
    engine::Ref<engine::LineRenderer> line = drawer_->lineRenderer;
    drawer_->StartRoutine(drawer_->DrawNegativeAnim());
    engine_.Step();
    EXPECT_EQ(line->materialColor, glm::vec4(1, 0, 0, 1));
    // The 60 steps are an upper bound: the line must be gone by then, no matter when.
    for (int i = 0; i < 60; ++i)
        engine_.Step();
    EXPECT_FALSE(line) << "the line's object is gone";
    EXPECT_TRUE(drawer_->pathPoints.empty());
    EXPECT_TRUE(drawer_->alternatePathPoints.empty());
}
