/*
 * Checks what the manager writes to the preference store and what it makes of stored text when it
 * loads. Tests seed or copy a memory store, let Initialize load it, then look at the evaluated
 * variables, the ongoing action ids and the text saved back. Context variables and ongoing records
 * live under separate keys, each with its own error message. Where actions are triggered, the
 * tracker map is set first, after Initialize.
 */
#include <gtest/gtest.h>

#include "engine/time/clock.h"
#include "ftue_test_support.h"

using namespace ftue_test;

namespace {

// Triggering "start" finishes "intro" at once, and its id in turn triggers "tracked", which then
// waits on its Serve tracker.
std::vector<ScriptedAction> TwoActions() {
    return {ScriptedAction("intro", "start"),
            ScriptedAction("tracked", "intro", "", false, ActionType::Serve)};
}

// Nothing completes a ManualTracker here, so "tracked" is still ongoing when the state is saved.
Kiln::FTUE::ActionTrackerMap ManualTrackers() {
    return {{ActionType::Serve, [] { return std::make_shared<ManualTracker>(); }}};
}

} // namespace

TEST(FTUEPersistence, StateSurvivesARestartInTheStoredFormats) {
    engine::MemoryPreferenceStore saved;
    std::int64_t packedStart = 0;
    {
        auto engine = EngineWithStore();
        FTUEManager manager;
        manager.Initialize(FTUEConfig(TwoActions()));
        manager.SetTrackerMap(ManualTrackers());
        manager.SetData("coins", 2.5);
        manager.TriggerAction("start");
        manager.SaveData();
        // No frame is stepped after the trigger, so this must equal the time that the record holds
        // as both start and last update.
        packedStart = engine->clock().Now().ToBinary(engine->clock().UtcOffsetHours());
        // Copied out because the store goes away with its engine at the end of the block.
        saved = Store(*engine);
    }
    // Numbers and booleans are both stored as text, in the order they were set: coins before the
    // trigger, intro by it.
    EXPECT_EQ(saved.GetString(FTUEManager::FTUEContextKey),
              R"({"_contextVars":{"coins":"2.5","intro":"True"}})");
    EXPECT_EQ(saved.GetString(FTUEManager::FTUEOngoingKey),
              R"([{"_actionId":"tracked","_lastVersionCode":"1.0.0","_lastUpdateDate":)" +
                  std::to_string(packedStart) + R"(,"_startDate":)" + std::to_string(packedStart) +
                  R"(,"_startPlaytime":0.0,"_metadata":{}}])");
    EXPECT_LT(packedStart, 0); // local kind: bit 63 set

    auto engine = EngineWithStore(saved);
    testing_support::RecordingAnalyticsManager analytics;
    // In place before the second manager exists, so an action that started again would leave an
    // event.
    Kiln::Core::ScopedAnalyticsManager scope(analytics);
    FTUEManager manager;
    manager.Initialize(FTUEConfig(TwoActions()));
    manager.SetTrackerMap(ManualTrackers());

    EXPECT_TRUE(manager.EvaluateBoolean("intro"));
    EXPECT_DOUBLE_EQ(manager.EvaluateNumber("coins"), 2.5);
    EXPECT_EQ(manager.OngoingActionIds(), std::vector<std::string>{"tracked"});
    manager.TriggerAction("start");
    manager.TriggerAction("intro"); // the restored record keeps "tracked" from starting again
    EXPECT_TRUE(analytics.events.empty());
}

TEST(FTUEPersistence, OngoingRecordOfAnUnknownActionIsDropped) {
    auto engine = EngineWithStore();
    // The second record has only an id, which is enough: missing fields don't make it broken.
    engine->prefs().SetString(FTUEManager::FTUEOngoingKey,
                              R"([{"_actionId":"removed_step","_startDate":0},{"_actionId":"kept"}])");
    FTUEManager manager;
    manager.Initialize(FTUEConfig({ScriptedAction("kept", "x")}));
    EXPECT_EQ(manager.OngoingActionIds(), std::vector<std::string>{"kept"});
}

TEST(FTUEPersistence, BrokenStoredDataIsLoggedAndReset) {
    struct Case {
        const char* key;
        const char* stored;
        const char* error;
    };
    // Valid JSON of the wrong shape counts as broken too, such as null, or a number where an
    // object belongs. For a field of the wrong type the message names its path, down to the index
    // of the record.
    const std::vector<Case> cases = {
        {FTUEManager::FTUEContextKey, "not json at all", "[FTUE] Broken FTUE Data... Resetting. Error:\n"},
        {FTUEManager::FTUEContextKey, "null", "[FTUE] Broken FTUE Data... Resetting. Error:\n"},
        {FTUEManager::FTUEContextKey, R"({"_contextVars":5})", "_contextVars: expected object"},
        {FTUEManager::FTUEContextKey, R"({"_contextVars":{"a":true}})", "_contextVars.a: expected string"},
        {FTUEManager::FTUEOngoingKey, "{", "[FTUE] Broken progress data... Resetting. Error:\n"},
        {FTUEManager::FTUEOngoingKey, R"([{"_actionId":"a","_startDate":"soon"}])", "[0]._startDate"},
    };
    for (const auto& c : cases) {
        auto engine = EngineWithStore();
        engine->prefs().SetString(c.key, c.stored);
        engine::LogCapture log(engine->log());
        FTUEManager manager;
        manager.Initialize(FTUEConfig({ScriptedAction("a", "go")}));
        EXPECT_TRUE(log.Contains(c.error, engine::LogLevel::Error)) << c.stored;
        EXPECT_TRUE(manager.Data().ContextVars().empty()) << c.stored;
        EXPECT_TRUE(manager.OngoingActionIds().empty()) << c.stored;

        manager.SetTrackerMap({});
        manager.TriggerAction("go"); // the tutorial starts from scratch
        EXPECT_TRUE(manager.EvaluateBoolean("a")) << c.stored;
        // A save after the reset puts good text under the context key, whichever key was broken.
        manager.SaveData();
        EXPECT_EQ(engine->prefs().GetString(FTUEManager::FTUEContextKey), R"({"_contextVars":{"a":"True"}})");
    }
}

TEST(FTUEPersistence, RepeatedOngoingIdKeepsTheEntriesBeforeIt) {
    auto engine = EngineWithStore();
    // Loading stops at the second "a": a and b stay, and c is lost although its own record is
    // fine.
    engine->prefs().SetString(FTUEManager::FTUEOngoingKey,
                              R"([{"_actionId":"a"},{"_actionId":"b"},{"_actionId":"a"},{"_actionId":"c"}])");
    engine::LogCapture log(engine->log());
    FTUEManager manager;
    manager.Initialize(
        FTUEConfig({ScriptedAction("a", "x"), ScriptedAction("b", "x"), ScriptedAction("c", "x")}));
    EXPECT_EQ(manager.OngoingActionIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log.Contains("[FTUE] Broken progress data... Resetting.", engine::LogLevel::Error));
}

TEST(FTUEPersistence, StoredVariableTextsBecomeBooleansNumbersOrStayInTheMirror) {
    auto engine = EngineWithStore();
    engine->prefs().SetString(
        FTUEManager::FTUEContextKey,
        R"({"_contextVars":{"half":"2.5","flag":"true","off":"False","odd":"banana"}})");
    engine::LogCapture log(engine->log());
    FTUEManager manager;
    manager.Initialize(FTUEConfig());

    EXPECT_DOUBLE_EQ(manager.EvaluateNumber("half"), 2.5);
    EXPECT_TRUE(manager.EvaluateBoolean("flag"));
    EXPECT_TRUE(manager.EvaluateBoolean("!off"));
    // "banana" sets no variable, so it evaluates as false, but its text is kept and saved back
    // unchanged.
    EXPECT_FALSE(manager.EvaluateBoolean("odd"));
    EXPECT_TRUE(
        log.Contains("Can not parse context variable \"odd\", value: \"banana\"", engine::LogLevel::Error));
    EXPECT_EQ(manager.Data().ContextVars().at("odd"), "banana");

    // Parsed booleans are written in one spelling, so "true" comes back as "True".
    manager.SaveData();
    EXPECT_EQ(engine->prefs().GetString(FTUEManager::FTUEContextKey),
              R"({"_contextVars":{"half":"2.5","flag":"True","off":"False","odd":"banana"}})");
}

TEST(FTUEPersistence, SavingBeforeLoadingLeavesTheStoreAlone) {
    auto engine = EngineWithStore();
    engine->prefs().SetString(FTUEManager::FTUEContextKey, R"({"_contextVars":{"a":"True"}})");
    FTUEManager manager;
    // Initialize has not run, so nothing has been loaded, and writing that empty state would wipe
    // the stored progress.
    manager.SaveData();
    EXPECT_EQ(engine->prefs().GetString(FTUEManager::FTUEContextKey), R"({"_contextVars":{"a":"True"}})");
}
