/*
 * Runs the service root against a small HTTP server in the test and checks where a remote value
 * comes from: the override file, the fetched or stored document, the shipped asset, or the default
 * the caller passes. A test usually goes through one or more launches, each making a new engine
 * and service root over the same preferences and data folder, so what one launch stores the next
 * one finds. The log and the recorded analytics events belong to the latest launch, while the
 * server and its request counter last for the whole test. Failures are therefore judged twice: by
 * the one line they log and by the values still answered afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "config_server.h"
#include "engine/core/game_object.h"
#include "services/core/kiln_core.h"
#include "services/core/remote_config/remote_config_module.h"
#include "services/root/desktop_sdk_host.h"
#include "services/root/service_root.h"
#include "services/root/service_types.h"
#include "services/sdk/json_lines/json_lines_reader.h"
#include "services/testing/service_fixture.h"
#include "services/testing/test_modules.h"

using Kiln::Core::KilnCore;
using Kiln::Core::KilnModuleKey;
using Kiln::RemoteConfig::RemoteConfigMode;

namespace {

// The engine is owned here and `core` only points into the launch in progress, so each launch
// replaces it. Members are destroyed in reverse order: the log capture goes before the engine
// whose log it reads, and the server goes after both.
class RemoteConfig : public ::testing::Test, public testing_support::ServiceFixture {
protected:
    void SetUp() override {
        Kiln::Core::RegisterServiceTypes();
        // The analytics asset written below names this module as its component, so the type has to
        // be registered before a service root reads that asset.
        testing_support::RecordingAnalyticsModule::Register();
        for (const char* module : {"ConsentInitializer", "FirebaseInitializer", "RemoteConfigManager"})
            CopyShipped(std::string("Initializers/") + module);
        // Puts the recorder in the place of the shipped analytics module; the cast in Events()
        // depends on it.
        WriteAsset("Initializers/Analytics", R"({"component": "RecordingAnalyticsModule"})");
        CopyShipped("KilnConfigs/AppConfiguration");
        CopyShipped("KilnConfigs/RemoteConfiguration");
    }
    // One launch; true once remote configuration has finished its start-up.
    bool Start(const std::string& url, double timeoutSeconds = 5.0,
               engine::DateTime utc = engine::DateTime::FromCivil(2026, 3, 10, 9, 0, 0,
                                                                  engine::DateTimeKind::Utc)) {
        // The capture refers to the old engine's log and has to go first. The old engine goes
        // before the new one is made, so two launches never run over the same preferences at once.
        log.reset();
        engine.reset();
        engine = MakeEngine(false, utc);
        // Attached before the service root starts, so that messages logged during start-up are
        // caught too.
        log = std::make_unique<engine::LogCapture>(engine->log());
        Kiln::Core::ServiceSettings settings;
        settings.dataDir = data();
        settings.remoteConfigUrl = url;
        settings.remoteConfigTimeoutSeconds = timeoutSeconds;
        core = Kiln::Core::StartServiceRoot(settings);
        // Finalized does not mean fetched: a launch whose fetch fails also ends with true here, so
        // tests tell the two apart by the log and the values.
        return testing_support::StepUntilReal(
            *engine, [&] { return core->IsModuleFinalized(KilnModuleKey::RemoteConfigManager); });
    }
    // Looked up anew on each call, because the manager changes with every launch; before the first
    // one it gives the stand-by.
    Kiln::RemoteConfig::IRemoteConfigManager& Remote() { return KilnCore::RemoteConfigManager(); }
    // Needs a started service root, as `core` is null until then. Each launch has its own
    // recorder, so the counts start again from zero.
    testing_support::RecordingAnalyticsModule& Events() {
        return *dynamic_cast<testing_support::RecordingAnalyticsModule*>(
            core->Modules().Find(KilnModuleKey::AnalyticsManager));
    }
    // The user properties the Firebase stand-in was given, in order.
    std::vector<std::pair<std::string, std::string>> UserProperties() {
        // The properties are read back from the file on disk, so whatever the host still holds has
        // to be written out first.
        engine->FindObjectOfType<Kiln::Core::DesktopSdkHost>()->Flush();
        std::vector<std::pair<std::string, std::string>> properties;
        std::size_t skipped = 0;
        Kiln::Sdk::ReadJsonLines(
            data() / "analytics" / "firebase.jsonl", 0,
            [&](const engine::json::Json& line) {
                if (line["kind"] == "user_property") properties.emplace_back(line["name"], line["value"]);
            },
            skipped);
        return properties;
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the next launch. A stream creates no folders: before the first
    // launch the test has to create the data folder itself.
    void WriteOverride(const std::string& text) {
        std::ofstream(data() / "remote-config-override.json") << text;
    }

    testing_support::ConfigServer server;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::LogCapture> log;
    KilnCore* core = nullptr;
};

TEST_F(RemoteConfig, AGoodDocumentIsFetchedActivatedAndReadByType) {
    EXPECT_EQ(Remote().GetMode(), RemoteConfigMode::DefaultParameter); // stand-by before the root
    ASSERT_TRUE(Start(server.Url("/good")));
    EXPECT_TRUE(Remote().IsInitalized());
    EXPECT_EQ(Remote().GetMode(), RemoteConfigMode::Remote);
    EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 20);
    EXPECT_FLOAT_EQ(Remote().GetFloat("InterstitialInterval", 120.0f), 90.5f);
    // The default passed is the opposite of the server's value, so an answer that fell back to it
    // would show. The numbers above work the same way, such as 20 against a default of 15.
    EXPECT_FALSE(Remote().GetBool("IsRewardedUpgradesAvailable", true));
    EXPECT_EQ(Remote().GetString("FIRName", ""), "pricing");
    // Known remotely: any getter reads it, whatever type the asset gave the key.
    EXPECT_FLOAT_EQ(Remote().GetFloat("IntRuleThreshold", -1.0f), 7.0f);
    // Keys the service does not know answer from the asset, then from the caller.
    EXPECT_TRUE(Remote().GetBool("PreventIntAfterRewarded", false));
    EXPECT_FLOAT_EQ(Remote().GetFloat("NoInterstitialPeriodAtStart", 10.0f), 10.0f);
    EXPECT_TRUE(Remote().HasKey("FIRName"));
    EXPECT_FALSE(Remote().HasKey("NoSuchKey"));

    // This key is the mark of a successful fetch; the tests of failed and absent fetches expect it
    // to be missing.
    EXPECT_TRUE(engine->prefs().HasKey("kiln-last-config-fetch"));
    EXPECT_TRUE(log->Contains("[KILN][REMOTE] Set Firebase user property for Remote Config Fetch with: 0"));
    EXPECT_EQ(UserProperties(), (std::vector<std::pair<std::string, std::string>>{
                                    {"last_rc_fetch", "0"}, {"exp_name", "pricing"}, {"exp_variant", "b"}}));
    ASSERT_EQ(Events().Count("included_in_test"), 1u);
    EXPECT_EQ(*Events().Find("included_in_test")->Parameter("testName"), "pricing");
    EXPECT_EQ(Events().Count("abtest_start"), 1u);

    // The next launch reports the A/B test again but the inclusion only once per installation.
    ASSERT_TRUE(Start(server.Url("/good")));
    EXPECT_EQ(Events().Count("included_in_test"), 0u);
    EXPECT_EQ(Events().Count("abtest_start"), 1u);
    // The mark lies in the preferences under the experiment's name and outlives the engine, which
    // is how the second launch knows the inclusion was already reported.
    EXPECT_EQ(engine->prefs().GetInt("fir-exp-pricing"), 1);
}

// Here the core is added by hand instead of through the service root, which leaves the manager in
// local mode. The asset holds IntRuleThreshold as the integer 5, so GetInt gives 5 while GetFloat
// gives the caller's -1. Once a key is known remotely this strictness is gone, as the test above
// shows with 7.
TEST_F(RemoteConfig, BeforeActivationLookupsAnswerFromTheAssetWithMatchingTypesOnly) {
    engine = MakeEngine();
    core = engine::GameObject::Create("KilnCore")->AddComponent<KilnCore>(); // no outside services: no fetch
    EXPECT_EQ(Remote().GetMode(), RemoteConfigMode::Local);
    EXPECT_EQ(Remote().GetInt("IntRuleThreshold", -1), 5);
    EXPECT_FLOAT_EQ(Remote().GetFloat("IntRuleThreshold", -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(Remote().GetFloat("IntIntervalBeforeThresholdSeconds", -1.0f), 30.0f);
    EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 15);
}

TEST_F(RemoteConfig, EveryBadFetchIsLoggedOnceAndLeavesTheEarlierValuesInForce) {
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"/slow", "no complete answer within 0.3 s"},
        {"/missing", "HTTP status 404"},
        {"/broken", "HTTP status 500"},
        {"/not-json", "/not-json: invalid JSON: parse error at line 1, column 1"},
        {"/huge-value", "FTUEConfigOverride: a value of 204800 bytes"},
        {"/huge-body", "larger than the limit of 1048576 bytes"},
        {"http://127.0.0.1:1/config",
         "http://127.0.0.1:1/config: the request failed (Connection)"}, // nobody listens
        {"ftp://127.0.0.1/config", "not an http:// or https:// address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = c.path;
        // Paths are completed with the server's address, while full addresses go in as they are.
        // The short limit of 0.3 s keeps the slow case quick. No case ever succeeds, so no stored
        // document from an earlier round can answer in a later one.
        ASSERT_TRUE(Start(path.front() == '/' ? server.Url(path) : path, 0.3));
        std::size_t faults = 0;
        for (const auto& line : log->lines())
            if (line.text.rfind("[KILN][REMOTE] Fetch task faulted with: ", 0) == 0) {
                ++faults;
                EXPECT_NE(line.text.find(c.why), std::string::npos) << line.text;
                EXPECT_EQ(line.level, engine::LogLevel::Error);
            }
        // Exactly one line: a count of zero would mean a silent failure, a higher one a fault
        // reported repeatedly.
        EXPECT_EQ(faults, 1u);
        EXPECT_TRUE(log->Contains(
            "[KILN][REMOTE] Failed to fetch new configs, but activated the most up to date values"));
        // 5 is the asset's value; -1 would mean that the failed fetch had also cost the asset's
        // values.
        EXPECT_EQ(Remote().GetInt("IntRuleThreshold", -1), 5);
        EXPECT_EQ(Remote().GetString("FIRName", "none"), "none");
        EXPECT_FALSE(engine->prefs().HasKey("kiln-last-config-fetch"));
        EXPECT_EQ(Events().Count("included_in_test"), 0u);
    }
}

TEST_F(RemoteConfig, AServerThatDripsItsAnswerIsGivenUpAtTheFetchDeadline) {
    // Every byte comes well within any read time-out; only a deadline for the whole fetch ends it.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Start(server.Url("/drip"), 0.4));
    // Measured on the real clock and over the whole launch, not the fetch alone. The lower bound
    // shows that the deadline ended the fetch and not an early error; the upper one leaves room
    // for the rest of the start-up.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(seconds, 0.4);
    EXPECT_LT(seconds, 3.0);
    EXPECT_TRUE(log->Contains("[KILN][REMOTE] Fetch task faulted with: " + server.Url("/drip") +
                              ": no complete answer within 0.4 s"));
    EXPECT_EQ(Remote().GetString("FIRName", "none"), "none");
    EXPECT_EQ(Events().Count("FirstSession"), 1u); // the start-up goes on once the fetch is given up
}

TEST_F(RemoteConfig, CredentialsInTheAddressAreSentButNeverLoggedNorStored) {
    const std::string plain = server.Url("/private");
    const auto withCredentials = [&](const std::string& password) {
        // Cuts the scheme off the plain address and puts it back in front of the name and
        // password, giving scheme, credentials, host and path in that order.
        return "http://designer:" + password + "@" + plain.substr(std::string("http://").size());
    };
    ASSERT_TRUE(Start(withCredentials("s3cret")));
    EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 20);
    // The source is stored without its credentials. That also makes two launches with different
    // passwords count as the same address, on which the last check of this test relies.
    EXPECT_EQ(prefs.GetString("remote-config-cached-source"), plain);

    // Without this setting the second launch, at the same clock time, would be answered by the
    // stored document and the wrong password would never reach the server.
    WriteAsset("KilnConfigs/AppConfiguration", R"({"_environment": 1})"); // fetch afresh
    ASSERT_TRUE(Start(withCredentials("wrong-password")));
    EXPECT_TRUE(log->Contains("[KILN][REMOTE] Fetch task faulted with: " + plain + ": HTTP status 401"));
    for (const auto& line : log->lines()) {
        EXPECT_EQ(line.text.find("wrong-password"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("designer:"), std::string::npos) << line.text;
    }
    // The same address: the last good document stays in force.
    EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 20);
}

TEST_F(RemoteConfig, ValuesOfTheWrongTypeWarnOnceAndGiveTheDefault) {
    ASSERT_TRUE(Start(server.Url("/wrong-types")));
    // Each key is read three times but may warn only once, so the counts below would be 3 if every
    // read warned.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 15);
        EXPECT_EQ(Remote().GetInt("IntRuleThreshold", 5), 5);                       // does not fit 32 bits
        EXPECT_FLOAT_EQ(Remote().GetFloat("InterstitialInterval", 120.0f), 120.0f); // past the float range
        EXPECT_TRUE(Remote().GetBool("IsRewardedUpgradesAvailable", true));
    }
    EXPECT_EQ(
        log->Count(
            "[KILN][REMOTE]MoneyBagTruckCount can not be parsed into 'int'. Returning the default value."),
        1u);
    EXPECT_EQ(log->Count("[KILN][REMOTE]IntRuleThreshold can not be parsed into 'int'."), 1u);
    EXPECT_EQ(log->Count("[KILN][REMOTE]InterstitialInterval can not be parsed into 'float'."), 1u);
    EXPECT_EQ(log->Count("[KILN][REMOTE]IsRewardedUpgradesAvailable can not be parsed into 'bool'."), 1u);
    // A hostile text is only ever handed back as text.
    EXPECT_EQ(Remote().GetString("FTUEConfigOverride", ""), "../../../etc/passwd'; DROP TABLE prefs; --");
    EXPECT_EQ(engine->prefs().GetInt("kiln-sdk-session-count"), 1);
}

// With no source at all, start-up still completes and the manager counts as initialized; only the
// mode tells that the values are the asset's.
TEST_F(RemoteConfig, NoAddressAndNoOverrideMeansAssetValuesAndNoFetch) {
    ASSERT_TRUE(Start(""));
    EXPECT_TRUE(
        log->Contains("[KILN][REMOTE] No Firebase configuration found in project. Can't start Firebase.",
                      engine::LogLevel::Warning));
    EXPECT_EQ(Remote().GetMode(), RemoteConfigMode::Local);
    EXPECT_TRUE(Remote().IsInitalized());
    EXPECT_EQ(Remote().GetInt("IntRuleThreshold", -1), 5);
    EXPECT_FALSE(engine->prefs().HasKey("kiln-last-config-fetch"));
}

TEST_F(RemoteConfig, TheOverrideFileIsAnOfflineSourceWhoseValuesWin) {
    // The override is written before the first launch, when nothing in this test has made the
    // folder yet.
    std::filesystem::create_directories(data());
    WriteOverride(R"({"MoneyBagTruckCount": 30, "FIRVariant": "c"})");
    ASSERT_TRUE(Start(""));
    // The mode is Remote although no server was asked: the override file alone counts as a source.
    EXPECT_EQ(Remote().GetMode(), RemoteConfigMode::Remote);
    EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 30);

    // The two sources are merged key by key. The server gives 20 and variant b, the file 30 and c,
    // and the file wins both; FIRName is only in the server's document and comes through.
    ASSERT_TRUE(Start(server.Url("/good")));
    EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 30); // the designer's value
    EXPECT_EQ(Remote().GetString("FIRVariant", ""), "c");
    EXPECT_EQ(Remote().GetString("FIRName", ""), "pricing"); // the rest from the server
}

TEST_F(RemoteConfig, ABadOverrideFileIsNamedInTheLogAndIgnored) {
    std::filesystem::create_directories(data());
    // The three texts fail at different stages: JSON that breaks off, valid JSON whose root is not
    // an object, and an object with a value of a kind that is not accepted.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"{\"MoneyBagTruckCount\": ", "line 1"},
        {"[1, 2]", "expected an object of keys and values, got array"},
        {R"({"MoneyBagTruckCount": null})",
         "MoneyBagTruckCount: expected a text, number or boolean, got null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteOverride(c.text);
        ASSERT_TRUE(Start(server.Url("/good")));
        // The one fault is the override's own; the server's document is good and must not be lost
        // with it.
        EXPECT_EQ(log->Count("[KILN][REMOTE] Fetch task faulted with: "), 1u);
        EXPECT_TRUE(log->Contains("remote-config-override.json"));
        EXPECT_TRUE(log->Contains(c.why));
        EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 20); // the server's values stand
    }
}

TEST_F(RemoteConfig, TheLastGoodDocumentOutlivesTheRunAndAnswersWithinTheCacheTime) {
    const auto at = [](int hour, int minute) {
        return engine::DateTime::FromCivil(2026, 3, 10, hour, minute, 0, engine::DateTimeKind::Utc);
    };
    const std::string url = server.Url("/flaky");
    ASSERT_TRUE(Start(url, 5.0, at(9, 0)));
    // Twenty minutes later the server is broken: the cached document answers, no request is made.
    server.failing = true;
    ASSERT_TRUE(Start(url, 5.0, at(9, 20)));
    // Still the one request of the first launch: twenty minutes are within the half hour for which
    // a stored document answers.
    EXPECT_EQ(server.flakyRequests, 1);
    EXPECT_EQ(log->Count("Fetch task faulted"), 0u);
    EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 20);
    // Past half an hour a request is made; it fails, and the values of the earlier run stay in force.
    ASSERT_TRUE(Start(url, 5.0, at(9, 45)));
    // At 9:45 the document is 45 minutes old, so the server is asked again. Age decides only
    // whether to ask; when the request fails, the old document still answers with 20.
    EXPECT_EQ(server.flakyRequests, 2);
    EXPECT_EQ(log->Count("[KILN][REMOTE] Fetch task faulted with: "), 1u);
    EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 20);
}

// Both launches have the same clock time, so outside the sandbox the second would be answered from
// storage with a single request. The stored document is still kept as the fallback, which is why
// 20 survives the failed second fetch.
TEST_F(RemoteConfig, InSandboxEveryStartFetchesAfresh) {
    WriteAsset("KilnConfigs/AppConfiguration", R"({"_environment": 1})");
    ASSERT_TRUE(Start(server.Url("/flaky")));
    server.failing = true;
    ASSERT_TRUE(Start(server.Url("/flaky")));
    EXPECT_EQ(server.flakyRequests, 2);
    EXPECT_EQ(log->Count("[KILN][REMOTE] Fetch task faulted with: "), 1u);
    EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 20);
}

TEST_F(RemoteConfig, AStoredDocumentIsCheckedLikeAFetchedOneAndDroppedWhenItFails) {
    // The brackets are balanced and the text, about 400,000 characters, is below the size limit of
    // 1,048,576, so the nesting depth alone gets it refused.
    const std::string deep = "{\"FIRName\": " + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    const struct {
        // Owning strings, since two of the documents are put together at run time.
        std::string document, fetchedAt, why;
    } cases[] = {
        {"not json", "0", "invalid JSON"},
        {R"({"MoneyBagTruckCount": null})", "0", "MoneyBagTruckCount: expected a text, number or boolean"},
        {deep, "0", "nested deeper than 100 levels"},
        {"{\"FIRName\": \"" + std::string(2 * 1024 * 1024, 'x') + "\"}", "0",
         "more than the limit of 1048576"},
        {R"({"MoneyBagTruckCount": 20})", "yesterday", "remote-config-cached-utc-ticks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The server has nothing at this path, so no fetched document can take the place of the
        // dropped one and hide the result.
        const std::string url = server.Url("/missing");
        prefs.SetString("remote-config-cached-document", c.document);
        // The stored source has to equal the address of the launch; otherwise the document would
        // be passed over as another address's and not be checked.
        prefs.SetString("remote-config-cached-source", url);
        prefs.SetString("remote-config-cached-utc-ticks", c.fetchedAt);
        ASSERT_TRUE(Start(url));
        std::size_t dropped = 0;
        for (const auto& line : log->lines())
            if (line.text.find("the stored configuration is dropped") != std::string::npos) {
                ++dropped;
                EXPECT_NE(line.text.find(c.why), std::string::npos) << line.text;
            }
        EXPECT_EQ(dropped, 1u);
        // The entry is removed and not merely skipped, so the next launch does not meet it again.
        EXPECT_FALSE(prefs.HasKey("remote-config-cached-document"));
        // 15 is the caller's default. In the last case the document itself is good and holds 20,
        // but without a readable fetch time it is dropped as well.
        EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 15);
    }
}

TEST_F(RemoteConfig, TheStoredDocumentAnswersOnlyForTheAddressItCameFrom) {
    const auto at = [](int minute) {
        return engine::DateTime::FromCivil(2026, 3, 10, 9, minute, 0, engine::DateTimeKind::Utc);
    };
    ASSERT_TRUE(Start(server.Url("/good"), 5.0, at(0)));
    // Another address within the cache time: a request is made, and its failure leaves the asset's values.
    ASSERT_TRUE(Start(server.Url("/broken"), 5.0, at(5)));
    EXPECT_EQ(log->Count("[KILN][REMOTE] Fetch task faulted with: "), 1u);
    // The stored document holds 20, but it came from another address, so it does not even serve as
    // a fallback here.
    EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 15);
    EXPECT_EQ(Remote().GetString("FIRName", "none"), "none");
    // The first address still finds its own document, without a request.
    ASSERT_TRUE(Start(server.Url("/good"), 5.0, at(10)));
    EXPECT_EQ(log->Count("Fetch task faulted"), 0u);
    EXPECT_EQ(Remote().GetInt("MoneyBagTruckCount", 15), 20);
}

// Start() is not used because it returns only after start-up has ended, too late to subscribe. The
// root is started by hand, the handler is added before any frame runs, and only then is the engine
// stepped.
TEST_F(RemoteConfig, ConfigurationReadyEventIsRaisedOnceWhenStartUpEnds) {
    engine = MakeEngine();
    Kiln::Core::ServiceSettings settings;
    settings.dataDir = data();
    settings.remoteConfigUrl = server.Url("/good");
    core = Kiln::Core::StartServiceRoot(settings);
    int raised = 0;
    Remote().Initialized().Subscribe([&] { ++raised; });
    ASSERT_TRUE(testing_support::StepUntilReal(*engine, [&] { return Remote().IsInitalized(); }));
    // One more frame gives a second raise the chance to show up in the count.
    engine->Step();
    EXPECT_EQ(raised, 1);
}

} // namespace
