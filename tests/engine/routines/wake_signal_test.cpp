#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using engine::Engine;
using engine::GameObject;
using engine::Routine;

namespace {
engine::Component* SignalHost() {
    return GameObject::Create("host")->AddComponent<engine::Component>();
}
} // namespace

TEST(WakeSignal, AConditionIsAskedOnceAfterItsWaitBeganThenOnlyAfterARaise) {
    Engine engine;
    engine::WakeSignal changed;
    bool ready = false;
    int asked = 0;
    std::int64_t resumedAt = -1;
    auto waiter = [&]() -> Routine {
        auto condition = [&] {
            ++asked;
            return ready;
        };
        co_await engine::WaitUntil(condition, changed);
        resumedAt = engine.time().frameCount;
    };
    SignalHost()->StartRoutine(waiter());
    for (int i = 0; i < 5; ++i)
        engine.Step(0.02);
    EXPECT_EQ(asked, 1) << "asked in the first pass after the wait began, then left alone";
    changed.Raise();
    engine.Step(0.02);
    EXPECT_EQ(asked, 2) << "a raise with the condition still false asks once and keeps waiting";
    EXPECT_EQ(resumedAt, -1);
    ready = true; // without a raise nothing looks
    engine.Step(0.02);
    EXPECT_EQ(resumedAt, -1);
    changed.Raise();
    changed.Raise(); // two raises before a pass ask once
    engine.Step(0.02);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(resumedAt, 8);
    changed.Raise(); // the wait is over: nothing is asked any more
    engine.Step(0.02);
    EXPECT_EQ(asked, 3);
}

// A raise in the middle of the routines pass reaches a routine the pass has not come to yet in that very
// pass, and one it has passed in the next, as if every condition were asked in start order.
TEST(WakeSignal, ARaiseDuringThePassKeepsTheOrderOfAskedWaits) {
    Engine engine;
    engine::WakeSignal changed;
    bool ready = false;
    std::vector<std::string> order;
    auto* host = SignalHost();
    auto signaled = [&](const char* name) -> Routine {
        auto condition = [&] { return ready; };
        co_await engine::WaitUntil(condition, changed);
        order.push_back(std::string(name) + " " + std::to_string(engine.time().frameCount));
    };
    auto raiser = [&]() -> Routine {
        co_await engine::WaitForSeconds(0.03);
        ready = true;
        changed.Raise();
        order.push_back("raise " + std::to_string(engine.time().frameCount));
    };
    host->StartRoutine(signaled("before"));
    host->StartRoutine(raiser());
    host->StartRoutine(signaled("after"));
    for (int i = 0; i < 4; ++i)
        engine.Step(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"raise 2", "after 2", "before 3"}));
}

TEST(WakeSignal, WaitWhileEndsOnARaiseThatFindsItFalseAndStoppedRoutinesAreLetGo) {
    Engine engine;
    engine::WakeSignal changed;
    bool busy = true;
    int resumed = 0;
    auto* host = SignalHost();
    auto waiter = [&]() -> Routine {
        auto condition = [&] { return busy; };
        co_await engine::WaitWhile(condition, changed);
        ++resumed;
    };
    host->StartRoutine(waiter());
    auto stopped = host->StartRoutine(waiter());
    engine.Step(0.02);
    host->StopRoutine(stopped);
    busy = false;
    changed.Raise();
    engine.Step(0.02);
    EXPECT_EQ(resumed, 1) << "the stopped routine stays stopped";
    changed.Raise();
    EXPECT_TRUE(changed.empty()) << "a raise lets go of the routines no longer waiting";
}

// An item's "gone" is listened to by every landing on it and raised once, when the item is destroyed:
// the waits that ended through the other signal must not pile up on it.
TEST(WakeSignal, ASignalNeverRaisedLetsGoOfWaitsThatEndedThroughAnother) {
    Engine engine;
    engine::WakeSignal landed, gone;
    bool done = false;
    int resumed = 0;
    auto* host = SignalHost();
    auto waiter = [&]() -> Routine {
        auto condition = [&] { return done; };
        auto wait = engine::WaitUntil(condition, {&landed, &gone}); // named: see WaitUntil
        co_await wait;
        ++resumed;
    };
    for (int round = 0; round < 200; ++round) {
        done = false;
        host->StartRoutine(waiter());
        engine.Step(0.02);
        done = true;
        landed.Raise();
        engine.Step(0.02);
    }
    EXPECT_EQ(resumed, 200);
    EXPECT_LE(gone.listenerCount(), 16u);
    done = false;
    host->StartRoutine(waiter());
    engine.Step(0.02);
    done = true;
    gone.Raise(); // still reaches the wait that listens now
    engine.Step(0.02);
    EXPECT_EQ(resumed, 201);
}
