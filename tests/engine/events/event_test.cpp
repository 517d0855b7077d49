/*
 * Checks which handlers an event calls, above all when its list of handlers changes while it is
 * being raised. Handlers write to a shared list of calls, and the cases compare that list with the
 * exact order expected. Removals take effect at once, even for a raise already under way, while
 * additions wait for the next raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace {

using Calls = std::vector<std::string>;

TEST(Event, HandlersRunInSubscriptionOrderWithTheRaisedArguments) {
    engine::Event<int, const std::string&> event;
    Calls calls;
    for (const char* name : {"first", "second", "third"})
        event.Subscribe([&calls, name](int n, const std::string& s) {
            calls.push_back(std::string(name) + ":" + std::to_string(n) + s);
        });
    event.Invoke(7, "x");
    EXPECT_EQ(calls, (Calls{"first:7x", "second:7x", "third:7x"}));
    EXPECT_EQ(event.count(), 3u);
}

TEST(Event, AHandlerThatUnsubscribesItselfRunsOnceAndTheOthersKeepRunning) {
    engine::Event<> event;
    Calls calls;
    event += [&] { calls.push_back("a"); };
    engine::Event<>::Token once = 0;
    // The assignment takes the token that += returns; the handler captures the variable by
    // reference, so it sees the real token when it runs, not the initial 0.
    once = event += [&] {
        calls.push_back("once");
        event.Unsubscribe(once);
    };
    event += [&] { calls.push_back("c"); };
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"a", "once", "c", "a", "c"}));
    EXPECT_EQ(event.count(), 2u);
}

TEST(Event, RemovingLaterHandlersDuringARaiseStopsThemAtOnce) {
    struct Case {
        const char* what;
        bool clearAll;
        Calls expected; // over two raises; Clear removes the remover as well
    };
    const Case cases[] = {{"unsubscribe", false, {"remover", "remover"}}, {"clear", true, {"remover"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Event<> event;
        Calls calls;
        engine::Event<>::Token later = 0;
        event += [&] {
            calls.push_back("remover");
            if (c.clearAll)
                event.Clear();
            else
                event.Unsubscribe(later);
        };
        later = event += [&] { calls.push_back("later"); };
        event.Invoke();
        event.Invoke();
        EXPECT_EQ(calls, c.expected);
        // The token is already gone in both cases, so a second removal answers false.
        EXPECT_FALSE(event.Unsubscribe(later));
    }
}

TEST(Event, AHandlerAddedDuringARaiseRunsFromTheNextRaise) {
    engine::Event<> event;
    Calls calls;
    bool added = false;
    event += [&] {
        calls.push_back("adder");
        // Without the flag the second raise would add one more handler.
        if (!added) {
            added = true;
            event += [&] { calls.push_back("added"); };
        }
    };
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"adder"}));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"adder", "adder", "added"}));
}

TEST(Event, ANestedRaiseRunsEveryHandlerAndRemovalsInsideItHoldForTheOuterRaise) {
    engine::Event<int> event;
    Calls calls;
    engine::Event<int>::Token third = 0;
    event += [&](int depth) {
        calls.push_back("1@" + std::to_string(depth));
        // Only the outer raise nests, which stops the recursion after one level.
        if (depth == 0) event.Invoke(1);
    };
    event += [&](int depth) {
        calls.push_back("2@" + std::to_string(depth));
        // The third handler goes during the inner raise, before either raise has reached it, so no
        // 3@ line appears at either depth.
        if (depth == 1) event.Unsubscribe(third);
    };
    third = event += [&](int depth) { calls.push_back("3@" + std::to_string(depth)); };
    event += [&](int depth) { calls.push_back("4@" + std::to_string(depth)); };
    event.Invoke(0);
    EXPECT_EQ(calls, (Calls{"1@0", "1@1", "2@1", "4@1", "2@0", "4@0"}));
    EXPECT_EQ(event.count(), 3u);
}

} // namespace
