/*
 * Pins down when tween callbacks fire and what they may do: start, update and completion order,
 * loops, delayed calls, changes made from inside a completion, and routines that wait for a tween.
 * Callbacks write into local variables or a list of names, and the tests step the engine by 0.1 s
 * and compare what was recorded. Most subjects are linear float tweens, so a value at a given time
 * is simple arithmetic.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_test_support.h"
#include "engine/tween/tweens.h"

using engine::Ease;
using engine::Engine;
using engine::LoopType;
using engine::Tweens;
using tween_test::FloatTween;
using tween_test::StepFrames;

TEST(TweenCallbacks, StartReadsTheValueAfterTheDelayThenUpdatesThenCompletes) {
    Engine engine;
    float value = 0.0f;
    std::vector<std::string> calls;
    // The delay ends on the second frame, which starts the tween and already updates it at
    // progress 0. With the start read as 6, the next frames give 8 and 10, and the last frame of
    // the test must add nothing.
    FloatTween(value, 10.0f, 0.2f)
        .SetDelay(0.2f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update " + std::to_string(static_cast<int>(value + 0.5f))); })
        .OnComplete([&] { calls.push_back("complete"); });
    engine.Step(0.1);
    value = 6.0f; // changed during the delay: the tween reads its start value only when the delay is over
    StepFrames(engine, 4, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update 6", "update 8", "update 10", "complete"}));
}

TEST(TweenCallbacks, LoopsEndWhereTheirTypeSays) {
    struct Case {
        int loops;
        LoopType type;
        float valueAt1_2s;
        float endValue;
    };
    // At 1.2 s the second loop is 0.2 s old: Yoyo runs backwards from 10 to 8, Restart forwards
    // from 0 to 2. An even number of Yoyo loops therefore ends on the start value and an odd
    // number on the end value.
    const Case cases[] = {
        {2, LoopType::Yoyo, 8.0f, 0.0f},
        {3, LoopType::Yoyo, 8.0f, 10.0f},
        {2, LoopType::Restart, 2.0f, 10.0f},
    };
    for (const auto& c : cases) {
        Engine engine;
        float value = 0.0f;
        int completions = 0;
        FloatTween(value, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        StepFrames(engine, 12, 0.1);
        EXPECT_NEAR(value, c.valueAt1_2s, 1e-4f) << c.loops;
        // Steps well past the last loop, so a second completion or a further write would show up.
        StepFrames(engine, 10 * c.loops, 0.1);
        EXPECT_EQ(value, c.endValue) << c.loops;
        EXPECT_EQ(completions, 1) << c.loops;
    }
}

TEST(TweenCallbacks, InfiniteYoyoKeepsGoingAndCompleteStopsIt) {
    Engine engine;
    float value = 0.0f;
    auto tween = FloatTween(value, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    StepFrames(engine, 52, 0.1); // 10 loops and 0.2 s of a forward one
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(value, 0.4f, 1e-4f);
    bool completed = false;
    // A loop count of -1 has no end of its own, so completion comes only through this call; a
    // callback added to a running tween still counts.
    tween.OnComplete([&] { completed = true; }).Complete();
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenCallbacks, DelayedCallRunsOnceAfterItsTime) {
    Engine engine;
    std::vector<std::string> calls;
    Tweens::DelayedCall(0.3f, [&] { calls.push_back("game"); });
    auto killed = Tweens::DelayedCall(0.1f, [&] { calls.push_back("killed"); });
    // The last argument puts the call on real time, which is why it still fires after the time
    // scale drops to 0.
    Tweens::DelayedCall(
        0.5f, [&] { calls.push_back("real"); }, true);
    killed.Kill();
    StepFrames(engine, 2, 0.1);
    EXPECT_TRUE(calls.empty());
    StepFrames(engine, 1, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"game"}));
    engine.time().timeScale = 0.0;
    StepFrames(engine, 5, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"game", "real"}));
}

// A completion that kills a tween still waiting for its turn in the same pass, and starts another one:
// the killed tween neither moves nor completes, and the new one waits for the next frame.
TEST(TweenCallbacks, CompletionMayKillAndStartTweensInTheSameFrame) {
    Engine engine;
    float first = 0.0f, doomed = 0.0f, late = 0.0f;
    bool doomedCompleted = false, lateCompleted = false;
    // Declared before the first tween so that its completion can capture the handle by reference;
    // the handle is filled in only afterwards, but before any frame runs.
    engine::Tween doomedTween;
    FloatTween(first, 1.0f, 0.3f).OnComplete([&] {
        doomedTween.Kill();
        FloatTween(late, 1.0f, 0.2f).OnComplete([&] { lateCompleted = true; });
    });
    doomedTween = FloatTween(doomed, 1.0f, 0.3f).OnComplete([&] { doomedCompleted = true; });

    StepFrames(engine, 3, 0.1);
    EXPECT_EQ(first, 1.0f);
    EXPECT_NEAR(doomed, 0.6667f, 1e-3f); // left where the second frame put it
    EXPECT_FALSE(doomedCompleted);
    EXPECT_FALSE(doomedTween.IsActive());
    EXPECT_EQ(late, 0.0f);
    engine.Step(0.1);
    EXPECT_NEAR(late, 0.5f, 1e-5f);
    engine.Step(0.1);
    EXPECT_TRUE(lateCompleted);
    StepFrames(engine, 5, 0.1);
    EXPECT_FALSE(doomedCompleted);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(TweenCallbacks, ARoutineCanWaitForATween) {
    Engine engine;
    float value = 0.0f;
    std::vector<std::int64_t> resumedAt;
    auto* host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
    // The coroutine reads its captures through this lambda object, so the lambda must stay alive
    // until the routine has finished. Calling a temporary lambda instead would leave the
    // references dangling.
    auto routine = [&]() -> engine::Routine {
        co_await FloatTween(value, 1.0f, 0.3f).WaitForCompletion();
        resumedAt.push_back(Engine::Current().time().frameCount);
        auto killed = FloatTween(value, 5.0f, 10.0f);
        // The handle is copied into the call, and killing the copy ends the same tween. Made in
        // frame 4, the call is first stepped in frame 5, and the routine goes on in frame 6.
        Tweens::DelayedCall(0.1f, [killed]() mutable { killed.Kill(); });
        co_await killed.WaitForCompletion(); // a killed tween ends the wait too
        resumedAt.push_back(Engine::Current().time().frameCount);
    };
    host->StartRoutine(routine());
    StepFrames(engine, 10, 0.1);
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{4, 6}));
}
