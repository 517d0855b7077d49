/*
 * Covers the ways a tween can end early: by target, by id, through its handle, all at once, or
 * because its target is destroyed. The tests start several tweens, end some of them and keep
 * stepping past the time the rest would have needed, so a tween that wrongly survived would still
 * move its value or raise the completion count. The kill functions return how many tweens they
 * ended, and a completion runs only when the kill asks for it.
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
using engine::Tweens;
using tween_test::FloatTween;
using tween_test::StepFrames;

TEST(TweenKill, ByTargetEndsOnlyThatTargetsTweensWithoutCompletion) {
    Engine engine;
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    int completions = 0;
    engine::DOMove(a, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    engine::DOScale(a, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    engine::DOMove(b, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Half of the 1 s run, so the linear move of a is at x = 5 when it is killed.
    StepFrames(engine, 5, 0.1);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Both the move and the scale have a as their target, hence 2.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    StepFrames(engine, 10, 0.1);
    EXPECT_NEAR(a->position().x, 5.0f, 1e-4f); // stopped where it stood
    EXPECT_EQ(b->position().x, 10.0f);
    EXPECT_EQ(completions, 1); // only b's
}

TEST(TweenKill, ByIdMatchesNamesAndNumbersSeparately) {
    Engine engine;
    float named = 0.0f, numbered = 0.0f, other = 0.0f;
    bool completed = false;
    FloatTween(named, 1.0f, 1.0f).SetId("pulse").OnComplete([&] { completed = true; });
    FloatTween(numbered, 1.0f, 1.0f).SetId(7).OnComplete([&] { completed = true; });
    FloatTween(other, 1.0f, 1.0f).SetId("other");
    engine.Step(0.1);
    // The text "7" and the number 7 are different keys, so this must not touch the numbered tween.
    EXPECT_EQ(Tweens::KillById("7"), 0);
    EXPECT_EQ(Tweens::KillById("pulse"), 1);
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_EQ(Tweens::KillById(7), 0); // already gone
    StepFrames(engine, 12, 0.1);
    EXPECT_FALSE(completed);
    // Only the single frame before the kill moved it: 0.1 s of 1 s.
    EXPECT_NEAR(named, 0.1f, 1e-5f);
    EXPECT_EQ(other, 1.0f);
}

TEST(TweenKill, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    Engine engine;
    auto* t = GameObject::Create("t")->transform();
    int completions = 0;
    auto tween = engine::DOLocalMove(t, {4, 0, 0}, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completions; });
    engine.Step(0.1);
    // The tween is still in its 5 s delay and has never moved, yet a kill with completion puts the
    // end value in place and runs the callback.
    Tweens::Kill(t, true);
    EXPECT_EQ(t->localPosition, glm::vec3(4, 0, 0));
    EXPECT_EQ(completions, 1);
    tween.Kill(true); // a dead handle does nothing
    // Setters on a dead handle are ignored but can still be chained; the callback added here must
    // never run.
    tween.SetEase(Ease::InBack).OnComplete([&] { ++completions; });
    StepFrames(engine, 3, 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(engine::Tween().IsActive()); // an empty handle is a dead one
}

TEST(TweenKill, ADestroyedTargetEndsItsTweensSilently) {
    Engine engine;
    auto* go = GameObject::Create("mover");
    int completions = 0;
    engine::DOMove(go->transform(), {10, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    auto* keeper = GameObject::Create("keeper")->AddComponent<engine::Component>();
    float value = 0.0f;
    int writes = 0;
    // The setter writes to a local float, so only SetTarget ties this tween to keeper's lifetime.
    // The counter shows whether the setter is still called once keeper is gone.
    Tweens::To([&] { return value; },
               [&](float v) {
                   value = v;
                   ++writes;
               },
               1.0f, 0.5f)
        .SetTarget(keeper)
        .OnComplete([&] { ++completions; });
    // Its 5 s are far longer than the 1.2 s stepped here, so if the handle is inactive later, the
    // destroyed target must have ended it.
    auto moverKill = engine::DOScale(go->transform(), 2.0f, 5.0f);
    engine.Step(0.1);
    engine.Destroy(go);
    engine.Destroy(keeper);
    engine.Step(0.1); // still alive during this frame; gone at its end
    // Taken after the frame in which the destroyed objects still lived, since a write during that
    // frame is allowed.
    const int writesBefore = writes;
    StepFrames(engine, 10, 0.1);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(moverKill.IsActive());
    moverKill.Kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(TweenKill, KillAllEndsEveryTween) {
    Engine engine;
    float a = 0.0f, b = 0.0f;
    int completions = 0;
    FloatTween(a, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::DelayedCall(
        0.5f, [&] { ++completions; }, true);
    FloatTween(b, 1.0f, 1.0f).SetId("x");
    // A delayed call counts as a tween too, even on real time. No frame has run yet, so both
    // floats must still be 0 at the end.
    EXPECT_EQ(Tweens::KillAll(), 3);
    StepFrames(engine, 20, 0.1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(a + b, 0.0f);
}

// Kills look tweens up by target and id; a target or id set (or changed) after the tween was made must move
// it in that index, and a kill with completion runs the completions in the order the tweens were made.
TEST(TweenKill, RetargetedAndRenamedTweensAreKilledByTheirNewKeysInCreationOrder) {
    Engine engine;
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::vector<std::string> completed;
    auto first = FloatTween(x, 1.0f, 1.0f).OnComplete([&] { completed.push_back("first"); });
    auto second = FloatTween(y, 1.0f, 1.0f).SetTarget(b).OnComplete([&] { completed.push_back("second"); });
    FloatTween(z, 1.0f, 1.0f).SetId("old").OnComplete([&] { completed.push_back("third"); });
    // This tween had no target set when it was made, so setting one now must make it findable
    // through a.
    first.SetTarget(a);
    second.SetTarget(a); // moves from b to a
    EXPECT_EQ(Tweens::Kill(b), 0);
    EXPECT_EQ(Tweens::KillById("old"), 1);
    // The completions run inside this call. The third tween was killed without completion just
    // before, so its name must not appear in the list.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(completed, (std::vector<std::string>{"first", "second"}));
    StepFrames(engine, 3, 0.1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_FALSE(Tweens::IsTweening(a));
}
