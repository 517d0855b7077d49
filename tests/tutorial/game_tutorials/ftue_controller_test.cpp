/*
 * Exercises the tutorial controller end to end: each test takes the scene's FTUE instance, hands
 * Initialize a small authored configuration, then drives it through Manager. What it did is read
 * back from the engine's preference store, where the flags lie as JSON text. Initialize has to
 * come first, because Manager is null until then.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/prefs/memory_preference_store.h"
#include "services/testing/recording_analytics_manager.h"
#include "tutorial/game_tutorials/ftue.h"

using Kiln::FTUE::FTUEConfig;
using Kiln::FTUE::FTUEManager;
using Kiln::FTUE::ScriptedAction;

namespace {

// The order of the members matters: scope holds a reference to analytics, so it is declared after
// it and destroyed before it.
struct FTUEController : ::testing::Test {
    engine::Engine engine;
    testing_support::RecordingAnalyticsManager analytics;
    Kiln::Core::ScopedAnalyticsManager scope{analytics};

    // The fallback text lets a test tell a key that was never written from one that holds a value.
    std::string StoredContext() { return engine.prefs().GetString(FTUEManager::FTUEContextKey, "<none>"); }
};

} // namespace

TEST_F(FTUEController, IsASceneSingletonWithAnEngineAfterInitialize) {
    FTUE* ftue = FTUE::Instance();
    ASSERT_NE(ftue, nullptr);
    EXPECT_EQ(FTUE::Instance(), ftue);
    EXPECT_EQ(ftue->Manager, nullptr);
    EXPECT_FALSE(ftue->Completed()); // no engine yet: not completed, and nothing breaks
    // Saving before Initialize has to leave the store untouched, so the key is still absent on the
    // next line.
    ftue->SaveData();
    EXPECT_EQ(StoredContext(), "<none>");

    ftue->Initialize(FTUEConfig({ScriptedAction("init_step", "init_tutorial")}));
    ASSERT_NE(ftue->Manager, nullptr);
    EXPECT_EQ(ftue->parkingAssistantFreeGiven, "parking_free_given");
    EXPECT_EQ(ftue->movableBoosterFreeGiven, "movable_free_given");
}

TEST_F(FTUEController, EveryActionCompletesAtOnceAndEachCompletionSaves) {
    FTUE* ftue = FTUE::Instance();
    // The second action's trigger is the first one's id, so a single start_tutorial completes
    // drag_tutorial, which in turn starts and completes prepare_tutorial.
    ftue->Initialize(FTUEConfig({ScriptedAction("drag_tutorial", "start_tutorial"),
                                 ScriptedAction("prepare_tutorial", "drag_tutorial")}));
    std::vector<std::string> savedAtCompletion;
    // Subscribing after Initialize puts this listener behind the controller's own, which is what
    // lets it see the text already saved.
    ftue->Manager->ActionCompleted.Subscribe(
        [&](const ScriptedAction&) { savedAtCompletion.push_back(StoredContext()); });

    ftue->Manager->TriggerAction("start_tutorial");

    EXPECT_TRUE(ftue->Manager->EvaluateBoolean("drag_tutorial && prepare_tutorial"));
    EXPECT_EQ(StoredContext(), R"({"_contextVars":{"drag_tutorial":"True","prepare_tutorial":"True"}})");
    // An empty list: both actions have finished by the time TriggerAction returns.
    EXPECT_EQ(engine.prefs().GetString(FTUEManager::FTUEOngoingKey), "[]");
    // The controller's save ran before later listeners, so each completion is already stored when reported.
    EXPECT_EQ(savedAtCompletion,
              (std::vector<std::string>{R"({"_contextVars":{"drag_tutorial":"True"}})", StoredContext()}));
}

TEST_F(FTUEController, PauseAndQuitSaveTheFlags) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> send;
        bool saves;
    };
    const std::vector<Case> cases = {
        {"pause", [](engine::Engine& e) { e.SendApplicationPause(true); }, true},
        {"resume", [](engine::Engine& e) { e.SendApplicationPause(false); }, false},
        {"quit", [](engine::Engine& e) { e.SendApplicationQuit(); }, true},
    };
    FTUE* ftue = FTUE::Instance();
    ftue->Initialize(FTUEConfig());
    engine.Step();
    for (const auto& c : cases) {
        // Dropping the key each round means that text found afterwards was written by this round's
        // event. SetData alone does not store anything, which the resume case shows.
        engine.prefs().DeleteKey(FTUEManager::FTUEContextKey);
        ftue->Manager->SetData("drag_completed", true);
        c.send(engine);
        EXPECT_EQ(StoredContext() != "<none>", c.saves) << c.name;
    }
}

TEST_F(FTUEController, CompletedReadsAndWritesTheTutorialFlag) {
    FTUE* ftue = FTUE::Instance();
    ftue->Initialize(FTUEConfig({ScriptedAction("tutorial_completed", "finish")}));
    EXPECT_FALSE(ftue->Completed());
    ftue->SetCompleted(true);
    EXPECT_TRUE(ftue->Completed());
    // Clearing the flag here leaves the trigger below as the only thing that can set it again.
    ftue->SetCompleted(false);
    EXPECT_FALSE(ftue->Completed());
    ftue->Manager->TriggerAction("finish"); // an authored action of that id also completes the tutorial
    EXPECT_TRUE(ftue->Completed());
}
