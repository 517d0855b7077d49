/*
 * Starts coroutines on host components and checks in which frame each one resumes, ends or is
 * stopped. The helper routines write the current frame number into a Trace owned by the test, so
 * comparing its frames compares timing. A test constructs its Engine first, because Mark reads the
 * current one, then starts its routines and drives frames through a HeadlessRunner. StartRoutine
 * runs a body up to its first wait straight away, so a mark made before any wait carries frame 0.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"

using engine::Engine;
using engine::GameObject;
using engine::Routine;

namespace {
struct Host : engine::Component {};

Host* MakeHost() {
    return GameObject::Create("host")->AddComponent<Host>();
}

// Frame number at which each step of a routine resumed.
struct Trace {
    std::vector<std::int64_t> frames;
    void Mark() { frames.push_back(Engine::Current().time().frameCount); }
};

// Marks on both sides of the wait, so one entry means still waiting and two mean finished. The
// Trace is held by reference across the suspension and must outlive it.
Routine WaitGame(Trace& t, double seconds) {
    t.Mark();
    co_await engine::WaitForSeconds(seconds);
    t.Mark();
}
Routine WaitReal(Trace& t, double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    t.Mark();
}
Routine Frames(Trace& t, int n) {
    for (int i = 0; i < n; ++i) {
        co_await engine::NextFrame();
        t.Mark();
    }
}
} // namespace

TEST(Routines, RunToTheFirstWaitAtOnceThenResumeFramesLater) {
    Engine engine;
    Trace t;
    auto handle = MakeHost()->StartRoutine(WaitGame(t, 0.05));
    EXPECT_EQ(t.frames, (std::vector<std::int64_t>{0}));
    EXPECT_TRUE(handle.running());
    engine::HeadlessRunner(engine, 0.02).Step(3);
    EXPECT_EQ(t.frames, (std::vector<std::int64_t>{0, 3})) << "0.02 * 3 >= 0.05";
    EXPECT_FALSE(handle.running());
}

TEST(Routines, GameWaitsHonourTimeScaleIncludingZeroButRealWaitsDoNot) {
    Engine engine;
    Trace game, real, zero;
    auto* host = MakeHost();
    engine.time().timeScale = 0.0;
    host->StartRoutine(WaitGame(game, 0.1));
    host->StartRoutine(WaitReal(real, 0.1));
    host->StartRoutine(WaitGame(zero, 0.0));
    engine::HeadlessRunner run(engine, 0.05);
    // Ten frames of 0.05 s give 0.5 s of real time, five times the 0.1 s asked for. The real wait
    // ends in frame 2, as 0.05 * 2 reaches 0.1.
    run.Step(10);
    EXPECT_EQ(game.frames.size(), 1u) << "frozen game time never ends a positive wait";
    EXPECT_EQ(real.frames, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(zero.frames, (std::vector<std::int64_t>{0, 1}))
        << "a zero wait ends next frame even at scale 0";
    engine.time().timeScale = 1.0;
    run.Step(1);
    EXPECT_EQ(game.frames.size(), 1u) << "frozen frames added no game time";
    // Game time counts from the unfreezing: 0.05 s after the previous frame, 0.1 s after this one,
    // which ends the wait.
    run.Step(1);
    EXPECT_EQ(game.frames.size(), 2u);
}

TEST(Routines, ConditionsAndNestedRoutines) {
    Engine engine;
    bool flag = false;
    std::vector<std::string> steps;
    // These lambdas need names that last through the steps: a coroutine lambda's captures live in
    // the closure object, not in the coroutine's own frame.
    auto child = [&]() -> Routine {
        steps.push_back("child start");
        co_await engine::NextFrame();
        steps.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        co_await engine::WaitUntil([&] { return flag; });
        steps.push_back("flag set");
        co_await child();
        steps.push_back("after child");
        co_await engine::WaitWhile([&] { return flag; });
        steps.push_back("flag cleared");
        co_await engine::RoutineHandle{}; // an empty handle resumes next frame
        steps.push_back("after empty");
    };
    MakeHost()->StartRoutine(parent());
    engine::HeadlessRunner run(engine);
    run.Step(3);
    EXPECT_TRUE(steps.empty());
    flag = true;
    // A single frame carries the parent past its condition and on into the child, which runs to
    // its own first wait within that same resume.
    run.Step(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"flag set", "child start"}));
    run.Step(2);
    EXPECT_EQ(steps.back(), "after child");
    flag = false;
    run.Step(1);
    EXPECT_EQ(steps.back(), "flag cleared");
    run.Step(1);
    EXPECT_EQ(steps.back(), "after empty");
}

TEST(Routines, AwaitingAHandleResumesWhenThatRoutineEnds) {
    Engine engine;
    Trace worker, waiter;
    auto* host = MakeHost();
    auto work = host->StartRoutine(Frames(worker, 3));
    auto wait = [&](engine::RoutineHandle h) -> Routine {
        co_await h;
        waiter.Mark();
    };
    host->StartRoutine(wait(work));
    engine::HeadlessRunner(engine).Step(5);
    ASSERT_EQ(worker.frames.size(), 3u);
    ASSERT_EQ(waiter.frames.size(), 1u);
    // The waiter may resume in the very frame the worker ends or in a later one; only resuming
    // earlier is ruled out.
    EXPECT_GE(waiter.frames[0], worker.frames.back());
}

TEST(Routines, StopByHandleAndEndWithTheirComponentOrObject) {
    Engine engine;
    Trace a, b, c;
    auto* host = MakeHost();
    // A hundred frames is far beyond the seven stepped here, so none of the three routines can end
    // by itself and blur what stopped it.
    auto ha = host->StartRoutine(Frames(a, 100));
    auto* other = MakeHost();
    other->StartRoutine(Frames(b, 100));
    auto* third = MakeHost();
    third->StartRoutine(Frames(c, 100));
    engine::HeadlessRunner run(engine);
    run.Step(2);
    host->StopRoutine(ha);
    engine.Destroy(other);
    third->gameObject()->SetActive(false);
    run.Step(5);
    EXPECT_EQ(a.frames.size(), 2u);
    EXPECT_EQ(b.frames.size(), 3u) << "the destroyed component's routine runs until the frame ends";
    EXPECT_EQ(c.frames.size(), 2u) << "deactivation stops routines";
    EXPECT_FALSE(ha.running());
    EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST(Routines, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    Engine engine;
    engine::LogCapture log(engine.log());
    auto boom = []() -> Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("kaput");
    };
    Trace ok;
    // Both routines share one host, which shows that the exception leaves even a sibling on the
    // same component running.
    auto* host = MakeHost();
    host->StartRoutine(boom());
    host->StartRoutine(Frames(ok, 2));
    engine::HeadlessRunner(engine).Step(3);
    EXPECT_TRUE(log.Contains("kaput", engine::LogLevel::Error));
    EXPECT_EQ(ok.frames.size(), 2u);
}
