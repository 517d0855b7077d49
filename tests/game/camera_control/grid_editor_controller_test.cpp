/*
 * Exercises scroll locks, drag scrolling, zooming and limit changes of the grid editor controller
 * on a real camera rig. Input goes in as simulated finger drags, the engine is stepped, and the
 * result is read mainly from the z of the point the camera follows. The fixture fixes the scroll
 * limits at 0 and 12.08 and steps once before each test. Locks and zoom targets show at once,
 * while drags and the lens need frames to take effect.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/follow_camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/playfield/camera_control/camera_rig.h"
#include "game/playfield/camera_control/grid_editor_controller.h"

namespace {

class CameraControlTest : public ::testing::Test {
protected:
    CameraControlTest() {
        engine.screen().width = 540;
        engine.screen().height = 960;
        controller = CreateCameraRig({});
        // The expected values in the tests below lean on these two limits, with the follow point
        // starting at 0.
        controller->cameraMinZ = 0.0f;
        controller->cameraMaxZ = 12.08f;
        engine.Step();
    }
    float followZ() const { return controller->cameraFollow()->position().z; }
    // A finger drag from the middle of the screen by `delta` pixels, then a few frames to settle.
    void DragBy(glm::vec2 delta) {
        const glm::vec2 from{270.0f, 480.0f};
        // The drag is spread over 10 steps and the 14 frames after it leave a margin, so callers
        // can read the final position straight away.
        engine.input().Drag(from, from + delta, 10);
        for (int i = 0; i < 14; ++i)
            engine.Step();
    }

    engine::Engine engine;
    GridEditorController* controller = nullptr;
};

TEST_F(CameraControlTest, LocksAreHeldPerLockerUntilEveryLockerLetsGo) {
    // Only the addresses of these variables matter, as the identities of three lockers; their
    // values are never used.
    int drawer = 0, tutorial = 0, stranger = 0;
    controller->LockScroll(&drawer);
    // Locking twice is not counted twice: the drawer's single unlock below must clear both, or the
    // controller would still be locked at the end.
    controller->LockScroll(&drawer);
    controller->LockScroll(&tutorial);
    EXPECT_FALSE(controller->UnlockScroll(&stranger));
    EXPECT_TRUE(controller->UnlockScroll(&drawer)); // the tutorial still holds it
    // The same drag is repeated once all locks are gone and does scroll, so standing still here is
    // the lock's doing.
    DragBy({0.0f, -200.0f});
    EXPECT_FLOAT_EQ(followZ(), 0.0f);
    EXPECT_FALSE(controller->UnlockScroll(&tutorial));
    EXPECT_FALSE(controller->Locked());
    DragBy({0.0f, -200.0f});
    EXPECT_GT(followZ(), 0.0f);
}

TEST_F(CameraControlTest, VerticalDragScrollsWithinLimitsAndHorizontalDoesNot) {
    DragBy({300.0f, 0.0f});
    EXPECT_FLOAT_EQ(followZ(), 0.0f);
    EXPECT_NEAR(controller->cameraFollow()->position().x, 0.0f, 1e-4f);

    // Pulling the view down by 96 px of a 960 px screen showing 18 units moves 1.8 units deeper.
    DragBy({0.0f, -96.0f});
    EXPECT_NEAR(followZ(), 1.8f, 1e-3f);

    // 5000 pixels ask for 5000 / 960 * 18 = 93.75 units, far past either limit, so the result must
    // be exactly the limit.
    DragBy({0.0f, -5000.0f});
    EXPECT_FLOAT_EQ(followZ(), 12.08f);
    DragBy({0.0f, 5000.0f});
    EXPECT_FLOAT_EQ(followZ(), 0.0f);
}

TEST_F(CameraControlTest, LockToPositionMovesToTheDepthAndHolds) {
    int tour = 0;
    // Of the given position the depth 7.5 is taken, while the height 2 is ignored and y stays 0.
    controller->LockToPosition({3.0f, 2.0f, 7.5f}, &tour);
    EXPECT_TRUE(controller->Locked());
    EXPECT_FLOAT_EQ(followZ(), 7.5f);
    EXPECT_FLOAT_EQ(controller->cameraFollow()->position().y, 0.0f);
    // Without the lock this drag would scroll back by 300 / 960 * 18 = 5.625 units.
    DragBy({0.0f, 300.0f});
    EXPECT_FLOAT_EQ(followZ(), 7.5f);
}

TEST_F(CameraControlTest, ZoomEasesTheLensWithinItsLimits) {
    controller->CameraZoom(100.0f);
    EXPECT_FLOAT_EQ(controller->targetOrthoSize(), 15.0f);
    const float before = controller->VCam()->orthographicSize;
    engine.Step();
    // One frame closes 5 percent of the remaining gap: a lens at 9 would go to 9 + 6 * 0.05 = 9.3.
    EXPECT_NEAR(controller->VCam()->orthographicSize, before + (15.0f - before) * 0.05f, 1e-4f);
    controller->CameraZoom(0.0001f);
    EXPECT_FLOAT_EQ(controller->targetOrthoSize(), 5.0f);
}

TEST(CameraControl, TranslateWithoutCameraLogsAndDoesNothing) {
    engine::Engine engine;
    // Declared after the engine whose log it listens to, so it is destroyed first.
    engine::LogCapture capture(engine.log());
    auto* controller = engine::GameObject::Create("scroller")->AddComponent<GridEditorController>();
    controller->Translate({0.0f, 10.0f});
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("Failed to find camera"), std::string::npos);
}

// Reaching further down keeps the view where it is and lets the lower limit bring the asked depth up to the
// asked height; a level that is reached already changes nothing.
TEST_F(CameraControlTest, ReachingDownKeepsTheViewAndBringsTheNearEdgeAboveTheButtonsAtTheLowerLimit) {
    engine::FollowCamera& rig = *controller->VCam();
    controller->cameraFollow()->SetPosition({0.0f, 0.0f, controller->cameraMaxZ}); // where a level starts
    const glm::vec3 before = rig.DesiredPosition();
    controller->ReachDownTo(50.0f, 0.2f);
    EXPECT_FLOAT_EQ(controller->cameraMaxZ, 12.08f) << "already in reach";

    // The follow point stood on the upper limit and has to rise with it, yet the camera's desired
    // position must stay the same; otherwise the view would jump when the limit changes.
    controller->ReachDownTo(-10.0f, 0.2f);
    EXPECT_GT(controller->cameraMaxZ, 12.08f);
    EXPECT_FLOAT_EQ(followZ(), controller->cameraMaxZ);
    EXPECT_NEAR(glm::distance(rig.DesiredPosition(), before), 0.0f, 1e-4f) << "the view did not move";
    for (int i = 0; i < 6; ++i)
        DragBy({0.0f, 400.0f});
    // An ASSERT, because the measurement below means nothing unless the drags really reached the
    // lower limit.
    ASSERT_FLOAT_EQ(followZ(), controller->cameraMinZ);
    // The rendering camera eases after its follow point, so it gets two more seconds' worth of 60
    // Hz frames to settle before it is read.
    for (int i = 0; i < 120; ++i)
        engine.Step();
    const engine::Camera& camera = *controller->MainRenderCamera();
    // 0.2 of 960 is 192 pixels above the bottom edge, the same fraction that was passed to
    // ReachDownTo. The depth seen there must be the -10 that was asked for.
    const glm::vec3 seen =
        camera.ScreenToWorldPoint({270.0f, 960.0f * 0.2f, camera.transform()->position().y});
    EXPECT_NEAR(seen.z, -10.0f, 0.05f);
}

} // namespace
