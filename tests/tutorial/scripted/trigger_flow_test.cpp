/*
 * Runs an FTUEManager through TriggerAction and checks the analytics events, notifications and
 * handler calls that come out. A test calls Init to load its actions before it triggers or
 * evaluates, and then reads the fixture's recorder and its list of handled ids. The id of a
 * completed action is itself a trigger, which is how actions chain. Formulas are checked both as
 * prerequisites, where they decide whether an action starts, and through direct evaluation.
 */
#include <gtest/gtest.h>

#include "ftue_test_support.h"

using namespace ftue_test;

namespace {

// Members are built top to bottom and torn down in reverse, so the recorder must stay above the
// scope that refers to it, and the manager goes before both.
struct TriggerFlow : ::testing::Test {
    std::unique_ptr<engine::Engine> engine = EngineWithStore();
    testing_support::RecordingAnalyticsManager analytics;
    Kiln::Core::ScopedAnalyticsManager scope{analytics};
    FTUEManager manager;
    std::vector<std::string> handled;

    void Init(std::vector<ScriptedAction> actions) {
        manager.Initialize(FTUEConfig(std::move(actions)));
        // With no tracker for its type, an action completes within the trigger that starts it.
        manager.SetTrackerMap({});
        for (const auto& action : manager.Config().Actions())
            manager.RegisterAction(action->ActionId(),
                                   [this](const ScriptedAction& a) { handled.push_back(a.ActionId()); });
    }
};

} // namespace

// The trigger for step_b fires inside the start of step_a, after step_a is reported complete but
// before its handler. Completions therefore read a, b while handlers unwind as b, a.
TEST_F(TriggerFlow, ChainedActionsCompleteInOrderAndHandlersRunInnermostFirst) {
    Init({ScriptedAction("step_a", "start"), ScriptedAction("step_b", "step_a")});
    std::vector<std::string> completed;
    manager.ActionCompleted.Subscribe([&](const ScriptedAction& a) { completed.push_back(a.ActionId()); });

    manager.TriggerAction("start");

    EXPECT_EQ(analytics.EventIds(),
              (std::vector<std::string>{"FTUE_Action_Started_step_a", "FTUE_Action_Completed_step_a",
                                        "FTUE_Action_Started_step_b", "FTUE_Action_Completed_step_b"}));
    EXPECT_EQ(completed, (std::vector<std::string>{"step_a", "step_b"}));
    EXPECT_EQ(handled, (std::vector<std::string>{"step_b", "step_a"}));
    // The id of a completed action reads as true in a formula, so later prerequisites can name it.
    EXPECT_TRUE(manager.EvaluateBoolean("step_a && step_b"));
    EXPECT_TRUE(manager.OngoingActionIds().empty());

    const auto& started = analytics.events[0];
    ASSERT_TRUE(started.Parameters.has_value());
    EXPECT_EQ(started.Parameters->size(), 2u);
    EXPECT_EQ(*started.Parameter("actionId"), "step_a");
    // No engine frame has run, so the play time is still zero; parameter values are compared as
    // text.
    EXPECT_EQ(*started.Parameter("totalPlayTime"), "0");
    const auto& done = analytics.events[1];
    for (const char* name : {"actionId", "totalPlayTime", "inGameDuration", "rtDuration"})
        EXPECT_NE(done.Parameter(name), nullptr) << name;
}

TEST_F(TriggerFlow, NonRepeatingActionStartsOnceRepeatingOneEachTime) {
    // Both actions wait for the same trigger: the first tap runs both in configured order, the
    // second only the repeating one, and a trigger nobody is bound to adds nothing.
    Init({ScriptedAction("once", "tap"), ScriptedAction("every_time", "tap", "", /*repeats=*/true)});
    manager.TriggerAction("tap");
    manager.TriggerAction("tap");
    manager.TriggerAction("nothing_bound");
    EXPECT_EQ(handled, (std::vector<std::string>{"once", "every_time", "every_time"}));
}

TEST_F(TriggerFlow, PrerequisitesAreEvaluatedOverTutorialVariables) {
    struct Case {
        const char* formula;
        bool starts;
    };
    // With flag true, off false and coins 3, the rows also pin operators down: coins ^ 2 is a
    // power (9 < 5 fails), and in "off or coins - 3" the subtraction goes first, leaving false or
    // 0. A name never set counts as false.
    const std::vector<Case> cases = {
        {"", true},
        {"never_set", false},
        {"!never_set", true},
        {"not never_set", true},
        {"flag", true},
        {"coins >= 3", true},
        {"coins > 3", false},
        {"flag and coins == 3", true},
        {"flag && (coins ^ 2 < 5)", false},
        {"off or coins - 3", false},
        {"flag xor off", true},
    };
    std::vector<ScriptedAction> actions;
    for (std::size_t i = 0; i < cases.size(); ++i)
        actions.emplace_back("case_" + std::to_string(i), "check", cases[i].formula);
    Init(std::move(actions));
    // Prerequisites are read when the trigger comes, so values set after Init still count, but
    // they must be in place before the one trigger below.
    manager.SetData("flag", true);
    manager.SetData("off", false);
    manager.SetData("coins", 3.0);

    manager.TriggerAction("check");

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string id = "case_" + std::to_string(i);
        const bool ran = std::find(handled.begin(), handled.end(), id) != handled.end();
        EXPECT_EQ(ran, cases[i].starts) << cases[i].formula;
    }
}

TEST_F(TriggerFlow, BrokenPrerequisiteIsLoggedAndLaterActionsStillRun) {
    engine::LogCapture log(engine->log());
    // The first formula lacks its right operand. That counts as a prerequisite not met, and the
    // next action on the same trigger still gets its turn.
    Init({ScriptedAction("broken", "go", "flag &&"), ScriptedAction("fine", "go")});
    manager.TriggerAction("go");
    EXPECT_EQ(handled, std::vector<std::string>{"fine"});
    EXPECT_TRUE(log.Contains("[FTUE] Can not evaluate the prerequisite of broken", engine::LogLevel::Error));
    EXPECT_FALSE(manager.EvaluateBoolean("broken"));
}

// A formula that can't be evaluated yields false or 0.0 to the caller, so callers can't tell it
// from a real false or zero by the result alone.
TEST_F(TriggerFlow, EvaluationNeverFails) {
    Init({});
    manager.SetData("level", 2.5);
    EXPECT_DOUBLE_EQ(manager.EvaluateNumber("level * 2"), 5.0);
    EXPECT_FALSE(manager.EvaluateBoolean("(("));
    EXPECT_DOUBLE_EQ(manager.EvaluateNumber("1 +"), 0.0);
}

TEST_F(TriggerFlow, TrackedActionStaysOngoingUntilItsTrackerCompletes) {
    Init({ScriptedAction("tracked", "go", "", false, ActionType::Serve), ScriptedAction("after", "tracked")});
    std::shared_ptr<ManualTracker> tracker;
    // The factory also stores the tracker in the local variable, so the test can complete the very
    // object the manager is waiting on.
    manager.SetTrackerMap({{ActionType::Serve, [&] { return tracker = std::make_shared<ManualTracker>(); }}});
    int startedEvents = 0;
    manager.ActionStarted.Subscribe([&](const Kiln::FTUE::ActionEntry& e) {
        ++startedEvents;
        // The two match only because the tracker is made before ActionStarted is raised.
        EXPECT_EQ(e.tracker, tracker);
    });

    Kiln::Core::KilnCore::BeginSessionPart();
    manager.TriggerAction("go");
    manager.TriggerAction("go"); // already under way
    ASSERT_TRUE(tracker && tracker->tracking);
    EXPECT_EQ(startedEvents, 1);
    EXPECT_EQ(manager.OngoingActionIds(), std::vector<std::string>{"tracked"});
    EXPECT_EQ(handled, std::vector<std::string>{"tracked"}); // the step's handler runs as it starts

    // Ninety steps of one second pass between start and completion, which is the "90" expected in
    // all three durations below.
    for (int i = 0; i < 90; ++i)
        engine->Step(1.0);
    tracker->CompleteTask();

    EXPECT_FALSE(tracker->tracking);
    EXPECT_TRUE(manager.OngoingActionIds().empty());
    // Completion triggers "after" but doesn't run the tracked action's handler a second time.
    EXPECT_EQ(handled, (std::vector<std::string>{"tracked", "after"}));
    const auto* completed = analytics.Find("FTUE_Action_Completed_tracked");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(*completed->Parameter("rtDuration"), "90");
    EXPECT_EQ(*completed->Parameter("inGameDuration"), "90");
    EXPECT_EQ(*completed->Parameter("totalPlayTime"), "90");
}
