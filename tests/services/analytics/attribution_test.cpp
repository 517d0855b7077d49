#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "analytics_fixture.h"
#include "services/analytics/attribution/adjust_initializer.h"

using engine::json::Json;

namespace {

class Attribution : public testing_support::AnalyticsFixture {
protected:
    // With bypassSecret true the start is expected to be unsigned; with false a secret is looked
    // for.
    void UseAttribution(bool bypassSecret) {
        for (const char* path :
             {"Initializers/ConsentInitializer", "Initializers/AnalyticsManager",
              "Initializers/AdjustInitializer", "AnalyticsProviders/AdjustAnalyticsProvider",
              "KilnConfigs/AppConfiguration"})
            CopyShipped(path);
        // "Listed" appears twice on purpose, with the tokens "old" and "abc1", to pin down which
        // entry wins.
        WriteAsset("KilnConfigs/AdjustAttribConfiguration",
                   std::string(R"({"_appToken": "tok123", "_logLevel": 1, "_bypassAppSecret": )") +
                       (bypassSecret ? "true" : "false") +
                       R"(, "_adjustEvents": [{"EventId": "Listed", "AdjustEventToken": "old"},
                                              {"EventId": "Listed", "AdjustEventToken": "abc1"}]})");
    }
    std::string WholeDataFolderText() {
        // Without the flush, text still in memory would escape the search and a check for absence
        // would mean little.
        engine->FindObjectOfType<Kiln::Core::DesktopSdkHost>()->Flush();
        std::string text;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data())) {
            // Covers the JSON lines files of all services, in subfolders too; other file types are
            // not read.
            if (entry.path().extension() != ".jsonl") continue;
            std::ifstream in(entry.path());
            std::stringstream s;
            s << in.rdbuf();
            text += s.str();
        }
        return text;
    }
};

TEST_F(Attribution, ListedEventsAreTrackedOnceAfterReadinessAndOthersDroppedAtOnce) {
    UseAttribution(true);
    Start({}, false);
    // Logged before Adjust is ready, so it has to wait in the cache.
    Log("Listed");
    Log("Unlisted");
    // Looked for before any frame is stepped: an event missing from the table is dropped when it
    // is logged, not when the service comes up.
    EXPECT_TRUE(log->Contains("[Adjust] Can not find event. Id: Unlisted"));
    EXPECT_TRUE(Lines("adjust", "event").empty());
    ASSERT_TRUE(StepUntilAllModulesFinished());
    engine->Step();
    Log("Listed");
    const auto tracked = Lines("adjust", "event");
    // One from the cache and one logged after readiness. A cached event sent twice would make
    // three.
    ASSERT_EQ(tracked.size(), 2u);
    for (const Json& line : tracked)
        EXPECT_EQ(line["token"], "abc1"); // the later table entry wins
    // The count is 1 because the unlisted event never entered the cache.
    EXPECT_TRUE(log->Contains("Adjust is ready. Cached Events: 1"));
    EXPECT_TRUE(log->Contains("[Adjust] Found event. Id: Listed, token: abc1"));
}

TEST_F(Attribution, StartsAfterConsentWithoutMeasurementConsentOnThisPlatform) {
    UseAttribution(true);
    Start({}, false);
    ASSERT_TRUE(StepUntilAllModulesFinished());
    const auto start = Lines("adjust", "start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]["appToken"], "tok123");
    EXPECT_EQ(start[0]["environment"], "production");
    // Unsigned, since this configuration bypasses the app secret.
    EXPECT_FALSE(start[0]["signed"].get<bool>());
    // This is the name written for the _logLevel of 1 in the configuration.
    EXPECT_EQ(start[0]["logLevel"], "Debug");
    const auto consent = Lines("adjust", "measurement_consent");
    ASSERT_EQ(consent.size(), 1u);
    EXPECT_FALSE(consent[0]["consent"].get<bool>());
    EXPECT_TRUE(log->Contains("[Adjust] Consent: False"));
    EXPECT_TRUE(log->Contains("[Adjust] Session success. "));
    // With the bypass on, the log must not mention a secret at all, not even as missing.
    EXPECT_FALSE(log->Contains("secret"));
}

TEST_F(Attribution, TheAppSecretComesFromTheSettingsAndIsNeverWrittenDown) {
    UseAttribution(false);
    Kiln::Core::ServiceSettings settings;
    // Five different nine-digit numbers, so each can be searched for by itself and is unlikely to
    // turn up by chance.
    settings.adjustAppSecret =
        Kiln::Sdk::AdjustAppSecret{987654321, 111222333, 444555666, 777888999, 123123123};
    Start(settings, false);
    ASSERT_TRUE(StepUntilAllModulesFinished());
    // Shows that the secret was really used; without this the searches below would pass even if it
    // had been ignored.
    EXPECT_TRUE(Lines("adjust", "start")[0]["signed"].get<bool>());
    const std::string everything = WholeDataFolderText();
    // The log is searched as well as the files, because a message could give a part away just as a
    // data line could.
    std::string logText;
    for (const auto& line : log->lines())
        logText += line.text + "\n";
    for (const char* part : {"987654321", "111222333", "444555666", "777888999", "123123123"}) {
        EXPECT_EQ(everything.find(part), std::string::npos);
        EXPECT_EQ(logText.find(part), std::string::npos);
    }
}

TEST_F(Attribution, ASecretInTheContentIsRefusedByName) {
    UseAttribution(false);
    // Replaces the configuration UseAttribution wrote, so it must come after that call and before
    // Start.
    WriteAsset("KilnConfigs/AdjustAttribConfiguration", R"({"_appToken": "t", "_secretId": 5})");
    Start({}, false);
    // The refusal stops attribution alone; the other modules still have to finish.
    ASSERT_TRUE(StepUntilAllModulesFinished());
    EXPECT_TRUE(
        log->Contains("KilnConfigs/AdjustAttribConfiguration: _secretId: the app secret must not be kept in "
                      "the content",
                      engine::LogLevel::Error));
    // No start line at all, so the token beside the refused field is not used either.
    EXPECT_TRUE(Lines("adjust", "start").empty());
}

TEST_F(Attribution, MissingConfigurationLeavesAttributionOffWithoutHoldingTheOthers) {
    UseAttribution(true);
    // Everything else stays in place, so the missing configuration is the one difference from a
    // working start.
    std::filesystem::remove(content() / "Resources/KilnConfigs/AdjustAttribConfiguration.json");
    Start({}, false);
    ASSERT_TRUE(StepUntilAllModulesFinished());
    EXPECT_TRUE(log->Contains(
        "No attribution configuration is found in the project. Please create one under the path "
        "\"Resources/KilnConfigs\" with the default name.",
        engine::LogLevel::Error));
    EXPECT_TRUE(Lines("adjust", "start").empty());
}

TEST_F(Attribution, AdImpressionsAreTrackedAsRevenue) {
    UseAttribution(true);
    Start({}, false);
    ASSERT_TRUE(StepUntilAllModulesFinished());
    Kiln::Ads::ImpressionData impression{
        Kiln::Ads::AdRevenueSource::AppLovinMAX, 0.0125, "USD", "AppLovin", "unit-1", "GlobalUpgrade"};
    // Raised straight on the manager's event, so no ad has to be loaded or shown.
    Kiln::Core::KilnCore::AdManager().ImpressionSuccess().Invoke(impression);
    // Only the source changes, so a difference between the two lines comes from how the source is
    // mapped to a name.
    impression.source = Kiln::Ads::AdRevenueSource::IronSource;
    Kiln::Core::KilnCore::AdManager().ImpressionSuccess().Invoke(impression);
    const auto revenue = Lines("adjust", "ad_revenue");
    ASSERT_EQ(revenue.size(), 2u);
    EXPECT_EQ(revenue[0]["source"], "applovin_max_sdk");
    EXPECT_EQ(revenue[1]["source"], "ironsource_sdk");
    EXPECT_EQ(revenue[0]["revenue"], 0.0125);
    EXPECT_EQ(revenue[0]["currency"], "USD");
    EXPECT_EQ(revenue[0]["adUnit"], "unit-1");
    EXPECT_EQ(revenue[0]["placement"], "GlobalUpgrade");
    EXPECT_TRUE(
        log->Contains("[Adjust] Ad Impression Success.\nSource: applovin_max_sdk\nRevenue: 0.0125\nNetwork: "
                      "AppLovin\nAdUnit: unit-1\nPlacement: GlobalUpgrade"));
}

} // namespace
