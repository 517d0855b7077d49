/*
 * Runs the transform tweens on real game objects in a live engine and checks where the transform
 * is midway and at the end. Each test creates its objects after the engine, starts tweens, then
 * advances time by hand with StepFrames, so the expected positions follow from elapsed time over
 * duration. Midway and composed world values are compared with a tolerance, while values the tween
 * writes at its end are mostly compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_test_support.h"
#include "engine/tween/tweens.h"

using engine::Ease;
using engine::Engine;
using engine::GameObject;
using tween_test::StepFrames;

namespace {
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(TransformTweens, JumpArcsAboveItsPathAndLandsOnTheEnd) {
    struct Case {
        int jumps;
        float heightAtQuarter;
        float heightAtHalf;
    };
    // With one jump the arc peaks at half time: a quarter of the way it is at 4 * 2 * 0.25 * 0.75
    // = 1.5, and halfway at 2. Two jumps put the first peak at the quarter and a landing, height
    // 0, at the half.
    for (const Case c : {Case{1, 1.5f, 2.0f}, Case{2, 2.0f, 0.0f}}) {
        Engine engine;
        auto* t = GameObject::Create("bag")->transform();
        t->localPosition = {0, 1, 0};
        engine::DOJump(t, {4, 1, 8}, 2.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
        StepFrames(engine, 5, 0.05);
        ExpectNear(t->position(), {1, 1 + c.heightAtQuarter, 2});
        StepFrames(engine, 5, 0.05);
        ExpectNear(t->position(), {2, 1 + c.heightAtHalf, 4});
        StepFrames(engine, 10, 0.05);
        EXPECT_EQ(t->position(), glm::vec3(4, 1, 8));
    }
}

TEST(TransformTweens, LocalJumpMovesInTheParentsSpace) {
    Engine engine;
    auto* parent = GameObject::Create("dock")->transform();
    parent->localPosition = {100, 0, 0};
    auto* t = GameObject::Create("bag", parent)->transform();
    engine::DOLocalJump(t, {0, 0, 2}, 1.0f, 1, 0.5f);
    StepFrames(engine, 5, 0.05);
    // Half of the 0.5 s has passed, so a jump of height 1 is at or near its top.
    EXPECT_GT(t->localPosition.y, 0.9f);
    StepFrames(engine, 5, 0.05);
    EXPECT_EQ(t->localPosition, glm::vec3(0, 0, 2));
    ExpectNear(t->position(), {100, 0, 2});
}

TEST(TransformTweens, WorldMoveEndsOnTheWorldPointUnderAMovedParent) {
    Engine engine;
    auto* parent = GameObject::Create("p")->transform();
    parent->localPosition = {5, 0, 0};
    parent->localScale = glm::vec3(2.0f);
    auto* t = GameObject::Create("c", parent)->transform();
    engine::DOMove(t, {1, 2, 3}, 0.3f);
    StepFrames(engine, 3, 0.1);
    // The parent sits at x = 5 with scale 2, so the child must end at local (-2, 1, 1.5) to stand
    // on this world point.
    ExpectNear(t->position(), {1, 2, 3});
}

TEST(TransformTweens, RotationTakesTheShortWayRound) {
    Engine engine;
    auto* t = GameObject::Create("actor")->transform();
    t->SetLocalEulerAngles({0, 350, 0});
    engine::DOLocalRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    StepFrames(engine, 5, 0.1);
    ExpectNear(t->forward(), {0, 0, 1}); // through 0, not through 180
    StepFrames(engine, 5, 0.1);
    const float yaw = glm::radians(10.0f);
    // A yaw turns forward from +Z towards +X, hence sine in x and cosine in z.
    ExpectNear(t->forward(), {std::sin(yaw), 0, std::cos(yaw)});
}

TEST(TransformTweens, LookAtEndsFacingTheTarget) {
    Engine engine;
    auto* t = GameObject::Create("truck")->transform();
    t->localPosition = {1, 0, 1};
    engine::DOLookAt(t, {11, 0, 1}, 0.5f);
    StepFrames(engine, 5, 0.1);
    ExpectNear(t->forward(), {1, 0, 0});
}

TEST(TransformTweens, SingleAxisAndRelativeTweensLeaveTheOtherAxesAlone) {
    Engine engine;
    auto* t = GameObject::Create("stage")->transform();
    t->localScale = {2, 3, 4};
    t->localPosition = {1, 1, 1};
    engine::DOScaleY(t, 0.0f, 0.2f);
    // Relative makes the given vector an offset from the start, so y ends at 1 - 50 = -49 and x
    // and z stay at 1.
    engine::DOLocalMove(t, {0, -50, 0}, 0.2f).SetRelative();
    StepFrames(engine, 2, 0.1);
    EXPECT_EQ(t->localScale, glm::vec3(2, 0, 4));
    EXPECT_EQ(t->localPosition, glm::vec3(1, -49, 1));
}
