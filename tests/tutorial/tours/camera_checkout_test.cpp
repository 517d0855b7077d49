/*
 * Steps a headless engine frame by frame to check that a camera tour borrows the follow camera and
 * gives it back unchanged. SetUp hands the rig and its home target to the shared CameraCheckout; a
 * queued stop begins on the next frame. During a tour the rig follows a proxy without damping, so
 * the proxy's position is also where the camera looks. Afterwards the rig has its home target,
 * damping and distance again. The callbacks append to one list, which serves both as the expected
 * order and as the signal that a stop was reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/follow_camera.h"
#include "tutorial/kit_test_support.h"
#include "tutorial/tours/camera_checkout.h"

using Kiln::FTUE::CameraCheckout;
using kit_test::ExpectNear;

namespace {

// The playfield's rig: a top-down camera 30 units over what it follows, catching up in 0.15 s.
struct Tours : ::testing::Test {
    // The engine has to come first, because the members below are created in it while the fixture
    // is being constructed.
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    engine::Camera* camera = kit_test::TopDownCamera(engine);
    engine::FollowCamera* rig = nullptr;
    engine::Transform* home = engine::GameObject::Create("Scroller")->transform();
    CameraCheckout* tours = CameraCheckout::Instance();
    std::vector<std::string> calls;

    void SetUp() override {
        home->SetPosition({0.0f, 0.0f, -2.0f});
        rig = camera->gameObject()->AddComponent<engine::FollowCamera>();
        rig->follow = home;
        rig->cameraDistance = 30.0f;
        rig->damping = glm::vec3(0.15f);
        runner.Step();
        tours->Set(rig, home);
    }
    // Makes a callback that records its label and the frame it ran on, such as "arrive@42". The
    // tests cut the frame off again and compare labels and order only.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(engine.time().frameCount)); };
    }
    // Where the rig looks: the point under the camera on the ground.
    glm::vec3 Looking() const {
        // The 30 is the distance given to the rig in SetUp, so this finds the ground point only
        // while no zoom is in effect.
        return camera->transform()->position() + camera->transform()->forward() * 30.0f;
    }
    // One step comes before the first check because a freshly queued tour still reports idle until
    // a frame has run. The cap of 1800 frames makes a tour that never ends fail the test instead
    // of hanging it.
    int StepUntilIdle() {
        int frames = 0;
        runner.Step();
        ++frames;
        while (!tours->Idle() && frames < 60 * 30) {
            runner.Step();
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST_F(Tours, ACheckoutWithoutDurationsPansStaysNotAndReturnsOnGameTime) {
    const glm::vec3 dock(3.0f, 0.0f, 4.0f);
    tours->Queue(dock, 0.0f, std::nullopt, std::nullopt, std::nullopt, std::nullopt, Note("finish"),
                 Note("arrive"));
    EXPECT_TRUE(tours->Idle());
    runner.Step();
    EXPECT_FALSE(tours->Idle());
    ASSERT_NE(tours->Proxy(), nullptr);
    EXPECT_EQ(rig->follow.get(), tours->Proxy());
    // With damping left on, the camera would trail the proxy and miss the tight tolerances used
    // below.
    EXPECT_EQ(rig->damping, glm::vec3(0.0f));

    // Stopped game time holds the pan where it is.
    engine.time().timeScale = 0.0;
    // Thirty frames would be the entire 0.5 s pan at 60 frames a second, so a proxy still at home
    // shows that the pan doesn't run on real time.
    runner.Step(30);
    ExpectNear(tours->Proxy()->position(), home->position(), 1e-4f);
    engine.time().timeScale = 1.0;

    runner.Step(31); // 0.5 s of pan, and the frame that reports it
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].substr(0, 6), "arrive");
    ExpectNear(Looking(), dock, 1e-3f);

    const int back = StepUntilIdle();
    EXPECT_NEAR(back, 31, 2); // 0.5 s back
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].substr(0, 6), "finish");
    EXPECT_EQ(rig->follow.get(), home);
    EXPECT_EQ(rig->damping, glm::vec3(0.15f)); // the rig's own damping again
    EXPECT_EQ(tours->Proxy(), nullptr);
    // Proxy() is already null here; the extra frame lets the proxy's object really be destroyed
    // before the scene is searched for its name.
    runner.Step();
    for (const engine::Transform* t : engine.FindObjectsOfType<engine::Transform>(true))
        EXPECT_NE(t->gameObject()->name(), CameraCheckout::ProxyName);
    ExpectNear(Looking(), home->position(), 1e-3f);
}

TEST_F(Tours, TwoCheckoutsGoStraightFromOneToTheOtherAndReturnOnce) {
    // The straight line between these stops passes home at (0, 0, -2) at a distance of 4, while a
    // detour through home would bring it close to 0. The limit of 2 used below lies between the
    // two.
    const glm::vec3 first(4.0f, 0.0f, 0.0f), second(-4.0f, 0.0f, 6.0f);
    tours->Queue(first, 0.0f, 0.2f, std::nullopt, std::nullopt, std::nullopt, Note("finish first"),
                 Note("arrive first"));
    tours->Queue(second, 0.0f, 0.2f, std::nullopt, std::nullopt, std::nullopt, Note("finish second"),
                 Note("arrive second"));
    float closestToHome = 1e9f;
    bool sawFirst = false;
    const int frames = [&] {
        int n = 0;
        runner.Step();
        while (!tours->Idle() && n < 600) {
            if (tours->Proxy()) {
                const glm::vec3 p = tours->Proxy()->position();
                if (glm::length(p - first) < 1e-3f) sawFirst = true;
                // Sampling starts at the first stop and ends with the third call, the arrival at
                // the second, so the real return home isn't counted.
                if (sawFirst && calls.size() < 3)
                    closestToHome = std::min(closestToHome, glm::length(p - home->position()));
            }
            runner.Step();
            ++n;
        }
        return n;
    }();
    EXPECT_TRUE(sawFirst);
    // Between the two stops the camera never came near home: it went straight across.
    EXPECT_GT(closestToHome, 2.0f);
    std::vector<std::string> order;
    for (const std::string& c : calls)
        order.push_back(c.substr(0, c.find('@')));
    EXPECT_EQ(order,
              (std::vector<std::string>{"arrive first", "finish first", "arrive second", "finish second"}));
    // Two pans, two stays and one return of 0.5, 0.2, 0.5, 0.2 and 0.5 seconds (114 frames), and a frame
    // or so at each hand-over from one part to the next.
    EXPECT_GE(frames, 114);
    // Going home between the stops would replace one half-second pan with two, adding 30 frames
    // and breaking this limit.
    EXPECT_LE(frames, 123);
}

TEST_F(Tours, AMovingTargetIsFollowedThroughTheStay) {
    engine::Transform* truck = engine::GameObject::Create("Truck")->transform();
    truck->SetPosition({2.0f, 0.0f, 0.0f});
    tours->Queue(truck, 0.0f, 1.0f, std::nullopt, std::nullopt, std::nullopt, {}, Note("arrive"));
    runner.StepUntil([&] { return !calls.empty(); }, 120);
    // Thirty frames are half of the one-second stay, so the proxy still exists throughout the
    // loop.
    for (int i = 0; i < 30; ++i) {
        truck->SetPosition(truck->position() + glm::vec3(0.05f, 0.0f, 0.02f));
        runner.Step();
        ExpectNear(tours->Proxy()->position(), truck->position(), 1e-4f);
        ExpectNear(Looking(), truck->position(), 1e-3f);
    }
}

TEST_F(Tours, AZoomScalesTheFramingDistanceForTheTourOnly) {
    tours->Queue(glm::vec3(1.0f, 0.0f, 1.0f), 0.0f, 0.5f, std::nullopt, std::nullopt, 0.5f, {},
                 Note("arrive"));
    runner.StepUntil([&] { return !calls.empty(); }, 120);
    // The zoom multiplies the rig's distance: 30 * 0.5 gives 15 by the time of arrival, and the
    // return undoes it.
    EXPECT_NEAR(rig->cameraDistance, 15.0f, 1e-4f);
    StepUntilIdle();
    EXPECT_NEAR(rig->cameraDistance, 30.0f, 1e-4f);
}

TEST_F(Tours, AnInterruptedTourHandsTheCameraBackAtOnce) {
    tours->Queue(glm::vec3(5.0f, 0.0f, 5.0f), 0.0f, 2.0f, std::nullopt, std::nullopt, 0.5f, Note("finish"),
                 Note("arrive"));
    tours->Queue(glm::vec3(-5.0f, 0.0f, 5.0f));
    runner.Step(10); // mid-pan
    // This reference doesn't keep the proxy alive; it turns false once the object is destroyed,
    // which is checked further down.
    engine::Ref<engine::Transform> proxy(tours->Proxy());
    ASSERT_TRUE(proxy);
    tours->Interrupt();
    EXPECT_TRUE(tours->Idle());
    // The stop that had not begun is dropped together with the running one.
    EXPECT_EQ(tours->Queued(), 0u);
    EXPECT_EQ(rig->follow.get(), home);
    EXPECT_EQ(rig->damping, glm::vec3(0.15f));
    EXPECT_EQ(rig->cameraDistance, 30.0f);
    // One second is several times the 0.15 s damping, enough for the glide home and for a leftover
    // callback or zoom to show itself.
    runner.Step(60);
    EXPECT_FALSE(proxy);
    EXPECT_TRUE(calls.empty());                     // the cut-off stops report nothing
    EXPECT_EQ(rig->cameraDistance, 30.0f);          // no zoom tween lives on
    ExpectNear(Looking(), home->position(), 1e-2f); // glided back by the rig's own damping

    // A later tour runs as usual.
    tours->Queue(glm::vec3(1.0f, 0.0f, 0.0f), 0.0f, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                 Note("finish"));
    StepUntilIdle();
    // A single call means that the earlier tour's callbacks did not turn up late either.
    EXPECT_EQ(calls.size(), 1u);
}
