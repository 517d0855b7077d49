#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "services/analytics/analytics_manager_module.h"
#include "services/analytics/base_analytics_provider.h"
#include "services/root/service_types.h"

using engine::json::Json;

namespace {

class AnalyticsFanOut : public testing_support::AnalyticsFixture {};

// Takes one text field from each line in file order, so a whole sequence can be compared at once.
// The field must hold a string, as get throws on another type.
std::vector<std::string> Field(const std::vector<Json>& lines, const char* field) {
    std::vector<std::string> out;
    for (const Json& line : lines)
        out.push_back(line[field].get<std::string>());
    return out;
}

TEST_F(AnalyticsFanOut, EveryEventReachesEveryProviderInOrderOnceItsServiceIsReady) {
    Start();
    auto* manager =
        dynamic_cast<Kiln::Analytics::AnalyticsManager*>(&Kiln::Core::KilnCore::AnalyticsManager());
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->Providers().size(), 4u);
    // Logged before any outside service is up.
    Log("Early-Event", {{"level-id", "3"}, {"user-id", "u 1"}, {"note", "two words"}});
    // Has no parameters, to cover the path where a provider sends the name alone.
    Log("FirstSessionPlain");
    ASSERT_TRUE(StepUntilAllModulesFinished());
    engine->Step(); // the providers notice their services on the next frame
    // Logged after the services are up, so it is the one event here that is not cached. The value
    // 1.5 is exact in binary, so it can be compared for equality after float and JSON.
    Log("LevelStarted_2", {{"level", "2"}}, 1.5f);

    const auto firebase = Lines("firebase", "event");
    const std::vector<std::string> firebaseNames = Field(firebase, "name");
    // The root's own session events came first; ours follow in the order logged, none twice.
    const std::vector<std::string> expected = {"NewSession",        "retention_0",  "Early_Event",
                                               "FirstSessionPlain", "FirstSession", "LevelStarted_2"};
    EXPECT_EQ(firebaseNames, expected);
    // Firebase gets underscores for hyphens in names and keys, while the values keep their spaces.
    EXPECT_EQ(firebase[2]["parameters"],
              Json::parse(R"({"level_id": "3", "user_id": "u 1", "note": "two words"})"));
    EXPECT_FALSE(firebase[3].contains("parameters")); // an event without parameters goes by name alone

    const std::vector<std::string> design = Field(Lines("gameanalytics", "design_event"), "eventId");
    // GameAnalytics gets one id with the parameter values joined by colons: level-id 3 and the
    // note without its space give "Early-Event:3:twowords", and the user-id value is left out.
    EXPECT_EQ(design, (std::vector<std::string>{"NewSession:1:0", "retention_0", "Early-Event:3:twowords",
                                                "FirstSessionPlain", "FirstSession", "LevelStarted_2:2"}));

    const auto facebook = Lines("facebook", "app_event");
    // Facebook keeps the hyphen in the event name, unlike Firebase.
    EXPECT_EQ(Field(facebook, "name"),
              (std::vector<std::string>{"NewSession", "retention_0", "Early-Event", "FirstSessionPlain",
                                        "FirstSession", "LevelStarted_2"}));
    EXPECT_EQ(facebook.back()["valueToSum"], 1.5);
    EXPECT_EQ(facebook.back()["parameters"], Json::parse(R"({"level": "2"})"));

    // Five of the six expected events came before Firebase was ready; LevelStarted_2 came after.
    EXPECT_TRUE(log->Contains("Firebase Analytics ready. Cached Events: 5"));
    // The fourth provider is checked through the log, since its file is not read in this test.
    EXPECT_TRUE(log->Contains("Sending LevelStarted_2 to the provider AdjustAnalyticsProvider"));
}

TEST_F(AnalyticsFanOut, UserPropertiesAndAdvertiserTrackingFollowTheStart) {
    Start();
    ASSERT_TRUE(StepUntilAllModulesFinished());
    engine->Step();
    // Set after the start but before the wait. The exact list below also shows that no other
    // network status was reported earlier, as that would add an entry.
    engine->screen().internetReachability = engine::NetworkReachability::ViaCarrier;
    engine::HeadlessRunner(*engine).StepSeconds(3.5);
    std::vector<std::pair<std::string, std::string>> properties;
    for (const Json& line : Lines("firebase", "user_property"))
        properties.emplace_back(line["name"], line["value"]);
    EXPECT_EQ(properties, (std::vector<std::pair<std::string, std::string>>{
                              {"test_user", "false"}, {"network_status", "ViaCarrier"}}));
    // Consent is Incompatible on this platform: Facebook may track, attribution measures nothing.
    const auto tracking = Lines("facebook", "advertiser_tracking");
    // Fatal, because the next check reads the first element.
    ASSERT_EQ(tracking.size(), 1u);
    EXPECT_TRUE(tracking[0]["enabled"].get<bool>());
    EXPECT_EQ(Lines("facebook", "activate_app").size(), 1u);
    EXPECT_EQ(Lines("gameanalytics", "initialize").size(), 1u);
}

TEST_F(AnalyticsFanOut, WithoutProviderTemplatesEventsAreDropped) {
    Kiln::Core::RegisterServiceTypes();
    // The manager is the only asset written, so it starts with no provider to hand events to.
    WriteAsset("Initializers/AnalyticsManager", R"({"component": "AnalyticsManager"})");
    Start({}, /*shipped=*/false);
    Log("Dropped");
    engine::HeadlessRunner(*engine).Step(10);
    // The manager logs "Sending <id> to the provider" for each hand-over, so the missing text
    // shows that none took place.
    EXPECT_FALSE(log->Contains("Sending Dropped"));
    EXPECT_TRUE(Lines("firebase").empty());
}

TEST_F(AnalyticsFanOut, EventsWaitInMemoryAndReachTheFilesOnlyAtAFlush) {
    Kiln::Core::ServiceSettings settings;
    settings.analyticsFlushSeconds = 2.0;
    Start(settings);
    ASSERT_TRUE(StepUntilAllModulesFinished());
    engine->Step();
    const auto file = data() / "analytics" / "gameanalytics.jsonl";
    engine::HeadlessRunner runner(*engine);
    // Slightly longer than the flush interval of 2 seconds, so a flush has passed and the size
    // read next is a settled starting point.
    runner.StepSeconds(2.1);
    const auto before = std::filesystem::file_size(file);
    Log("Buffered");
    // One frame is far shorter than the interval, so the new event must still be in memory.
    engine->Step();
    EXPECT_EQ(std::filesystem::file_size(file), before);
    runner.StepSeconds(2.1);
    EXPECT_GT(std::filesystem::file_size(file), before);
    // Pausing writes at once.
    Log("AtPause");
    // Measured after logging: had Log written by itself, the line would already be counted here
    // and the growth below would not appear.
    const auto beforePause = std::filesystem::file_size(file);
    engine->SendApplicationPause(true);
    EXPECT_GT(std::filesystem::file_size(file), beforePause);
}

} // namespace

namespace {

TEST_F(AnalyticsFanOut, TheQuitEventReachesTheFilesWhenTheGameEnds) {
    Start();
    ASSERT_TRUE(StepUntilAllModulesFinished());
    engine::HeadlessRunner(*engine).StepSeconds(1.0);
    engine->SendApplicationQuit();
    // The engine is destroyed before reading, so the file holds what a finished game leaves
    // behind. Lines can't be used from here on, as it needs a live engine to flush.
    log.reset();
    engine.reset();
    std::size_t skipped = 0;
    std::vector<std::string> names;
    Kiln::Sdk::ReadJsonLines(
        data() / "analytics" / "firebase.jsonl", 0,
        [&](const Json& line) {
            if (line["kind"] == "event") names.push_back(line["name"]);
        },
        skipped);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "SessionTimeQuit");
}

} // namespace
