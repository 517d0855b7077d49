/*
 * Runs a camera rig and a few camera components through whole engine frames and checks where
 * objects end up. The fixture sets the screen size, builds the rig and steps once, so each test
 * body starts after a first frame. Tests then create objects, queue touch input where needed, step
 * again and compare with the camera the rig exposes. Nothing moves without a step, so each check
 * follows enough frames for its component.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/playfield/camera_control/billboard.h"
#include "game/playfield/camera_control/camera_drag_z.h"
#include "game/playfield/camera_control/camera_rig.h"
#include "game/playfield/camera_control/grid_editor_controller.h"
#include "game/playfield/camera_control/object_screen_position.h"

namespace {

class CameraHelpersTest : public ::testing::Test {
protected:
    CameraHelpersTest() {
        // The drags and the full-screen cover below are given in pixels of this 540 by 960 screen;
        // 270 is its horizontal middle.
        engine.screen().width = 540;
        engine.screen().height = 960;
        rig = CreateCameraRig({});
        engine.Step();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
    engine::Engine engine;
    GridEditorController* rig = nullptr;
};

TEST_F(CameraHelpersTest, ALabelPinnedOverAnObjectFollowsItOnScreen) {
    auto* canvasObject = engine::GameObject::Create("canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>();
    auto* label =
        engine::GameObject::Create("label", canvasObject->transform())->AddComponent<engine::RectTransform>();
    auto* crate = engine::GameObject::Create("crate");
    auto* pin = crate->AddComponent<ObjectScreenPosition>();
    pin->canvas = canvas;
    pin->uiElement = label;

    // Two places are tried so that a label positioned only once would fail on the second.
    for (const glm::vec3 place : {glm::vec3(2.0f, 0.0f, 3.0f), glm::vec3(-4.0f, 0.0f, -6.0f)}) {
        crate->transform()->SetPosition(place);
        Steps(1);
        // Taken from the same camera after the step, so the test asks for agreement with the
        // camera and holds no fixed pixel numbers.
        const glm::vec3 expected = rig->MainRenderCamera()->WorldToScreenPoint(place);
        EXPECT_NEAR(label->screenPosition().x, expected.x, 0.01f);
        EXPECT_NEAR(label->screenPosition().y, expected.y, 0.01f);
    }
}

TEST_F(CameraHelpersTest, ABillboardFacesTheWayTheCameraLooks) {
    auto* sign = engine::GameObject::Create("sign");
    sign->transform()->SetEulerAngles({0.0f, 37.0f, 0.0f});
    sign->AddComponent<Billboard>();
    Steps(2);
    const glm::vec3 forward = sign->transform()->forward();
    const glm::vec3 wanted = rig->MainRenderCamera()->transform()->forward();
    // The dot product of two unit vectors is 1 only when they point the same way; roll around that
    // direction is not checked.
    EXPECT_NEAR(glm::dot(forward, wanted), 1.0f, 1e-4f);
}

TEST_F(CameraHelpersTest, DragScrollsAlongZWithinLimitsAndGlidesToAStop) {
    auto* scroller = engine::GameObject::Create("scroller")->AddComponent<CameraDragZ>();
    scroller->minZ = -3.0f;
    scroller->maxZ = 3.0f;
    // The finger stays down after these 40 pixels until ReleaseFinger below, so the dragged
    // distance can be read before any glide begins.
    engine.input().Drag({270.0f, 300.0f}, {270.0f, 340.0f}, 4, 0, false);
    Steps(5);
    const float dragged = scroller->transform()->position().z;
    EXPECT_LT(dragged, 0.0f); // dragging up moves towards lower z
    EXPECT_GE(dragged, -3.0f);
    engine.input().ReleaseFinger(0);
    Steps(1);
    // Measured one frame after the release, as the reference for the decay: 120 frames later less
    // than a hundredth of it may remain.
    const float speed = std::abs(scroller->velocity.z);
    Steps(120);
    EXPECT_LT(std::abs(scroller->velocity.z), speed * 0.01f);
    const float glided = scroller->transform()->position().z;
    EXPECT_LT(glided, dragged - 0.05f); // went on after the release

    // The same drag with a near limit stops at it.
    scroller->minZ = glided - 0.1f;
    engine.input().Drag({270.0f, 300.0f}, {270.0f, 340.0f}, 4);
    Steps(60);
    EXPECT_FLOAT_EQ(scroller->transform()->position().z, glided - 0.1f);

    // A press that starts over the interface is not a drag.
    auto* canvasObject = engine::GameObject::Create("canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>()->sizeDelta = {540.0f, 960.0f};
    auto* cover = engine::GameObject::Create("cover", canvasObject->transform());
    cover->AddComponent<engine::RectTransform>()->sizeDelta = {540.0f, 960.0f};
    cover->AddComponent<engine::Image>();
    // This drag goes down, towards higher z. The scroller rests on its lower limit, so an upward
    // drag would be held there anyway and prove nothing.
    engine.input().Drag({270.0f, 300.0f}, {270.0f, 200.0f}, 4);
    Steps(8);
    EXPECT_FALSE(scroller->isDragging);
    EXPECT_FLOAT_EQ(scroller->transform()->position().z, glided - 0.1f);
}

} // namespace
