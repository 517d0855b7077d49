/*
 * Checks how a config from the remote config manager replaces the one passed to Initialize. Each
 * test hands a fake manager to the global KilnCore before Initialize and takes it out again at the
 * end. Which config won is read from the recorded start events or from the manager's own config.
 */
#include <gtest/gtest.h>

#include "ftue_test_support.h"
#include "services/testing/fake_remote_config_manager.h"

using namespace ftue_test;

TEST(FTUERemoteOverride, ReplacesTheAuthoredConfigOrKeepsIt) {
    struct Case {
        const char* overrideText;
        std::vector<std::string> expectedIds;
        bool logsError;
    };
    // Empty text means no override, while "{}" is a valid config without actions, so nothing
    // starts. Text that can't be parsed, or has a field of the wrong type, leaves the authored
    // config in force and logs an error. Fields may be left out, as remote_b shows.
    const std::vector<Case> cases = {
        {"", {"authored"}, false},
        {R"({"_actions":[{"_actionId":"remote_a","_type":0,"_metadata":[{"key":"speed","value":"1.5"}],)"
         R"("_dependencyFormula":"","_trigger":"go","_repeats":false},{"_actionId":"remote_b","_trigger":"go"}]})",
         {"remote_a", "remote_b"},
         false},
        {"{}", {}, false},
        {"{not json", {"authored"}, true},
        {R"({"_actions":[{"_actionId":"x","_repeats":"yes"}]})", {"authored"}, true},
        {R"({"_actions":{"_actionId":"x"}})", {"authored"}, true},
    };
    for (const auto& c : cases) {
        auto engine = EngineWithStore();
        testing_support::FakeRemoteConfigManager remote;
        remote.strings[FTUEManager::FTUEConfigKey] = c.overrideText;
        Kiln::Core::KilnCore::SetRemoteConfigManager(&remote);
        testing_support::RecordingAnalyticsManager analytics;
        Kiln::Core::ScopedAnalyticsManager scope(analytics);
        engine::LogCapture log(engine->log());

        FTUEManager manager;
        manager.Initialize(FTUEConfig({ScriptedAction("authored", "go")}));
        manager.SetTrackerMap({});
        manager.TriggerAction("go");

        std::vector<std::string> started;
        // Picks out the start events by their prefix and keeps their order, which must match the
        // config's.
        for (const auto& e : analytics.events)
            if (e.EventId.rfind("FTUE_Action_Started_", 0) == 0) started.push_back(*e.Parameter("actionId"));
        EXPECT_EQ(started, c.expectedIds) << c.overrideText;
        EXPECT_EQ(log.Contains("[FTUE] Can not override config. Error:\n", engine::LogLevel::Error),
                  c.logsError)
            << c.overrideText;
        if (auto action = manager.Config().GetAction("remote_a")) {
            EXPECT_DOUBLE_EQ(action->GetNumber("speed"), 1.5);
        }
        // The fake is a local of this pass, so the global pointer must not outlive it.
        Kiln::Core::KilnCore::SetRemoteConfigManager(nullptr);
    }
}

TEST(FTUERemoteOverride, RestoredRecordsMatchTheAuthoredConfig) {
    auto engine = EngineWithStore();
    engine->prefs().SetString(FTUEManager::FTUEOngoingKey, R"([{"_actionId":"authored_only"}])");
    testing_support::FakeRemoteConfigManager remote;
    remote.strings[FTUEManager::FTUEConfigKey] = R"({"_actions":[{"_actionId":"remote","_trigger":"go"}]})";
    Kiln::Core::KilnCore::SetRemoteConfigManager(&remote);

    FTUEManager manager;
    manager.Initialize(FTUEConfig({ScriptedAction("authored_only", "go")}));
    // The record survives because it is matched against the authored config, so an ongoing id may
    // have no action in the config in force.
    EXPECT_EQ(manager.OngoingActionIds(), std::vector<std::string>{"authored_only"});
    EXPECT_EQ(manager.Config().GetAction("authored_only"), nullptr);
    Kiln::Core::KilnCore::SetRemoteConfigManager(nullptr);
}
