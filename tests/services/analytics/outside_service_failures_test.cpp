/*
 * Starts the service root against scripted Firebase and Facebook SDKs and checks that trouble in
 * one of them does not lose analytics events. The fixture copies the shipped assets, creates an
 * engine and plugs the fakes into the shared service table; a test then adjusts a fake, starts the
 * root and steps the engine. Results are read from the fakes' records, the captured log and the
 * state of the modules. Any scripting must come before StartRoot, because startup consults the
 * SDKs at once.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "services/analytics/analytics_manager_module.h"
#include "services/analytics/facebook_analytics_provider.h"
#include "services/core/kiln_core.h"
#include "services/root/service_types.h"
#include "services/sdk/sdk_services.h"
#include "services/testing/service_fixture.h"

using Kiln::Core::KilnCore;
using Kiln::Core::KilnModuleKey;

namespace {

// Answers the dependency check inside the call itself, so the failure is reported during startup
// and needs no engine step.
class BrokenFirebaseApp final : public Kiln::Sdk::IFirebaseApp {
public:
    void CheckAndFixDependenciesAsync(std::function<void(Kiln::Sdk::DependencyStatus)> onDone) override {
        onDone(Kiln::Sdk::DependencyStatus::UnavailableMissing);
    }
    bool HasDefaultApp() const override { return false; }
    bool IsCrashlyticsCollectionEnabled() const override { return false; }
};

// Both LogEvent overloads feed one list, which preserves the order across them. Parameters are
// dropped, so tests can compare names but not contents.
class RecordingFirebase final : public Kiln::Sdk::IFirebaseAnalytics {
public:
    std::vector<std::string> names;
    void LogEvent(const std::string& name) override { names.push_back(name); }
    void LogEvent(const std::string& name, const Parameters&) override { names.push_back(name); }
    void SetUserProperty(const std::string&, const std::string&) override {}
};

// A Facebook SDK that is either up from the start or never comes up.
class ScriptedFacebook final : public Kiln::Sdk::IFacebookSdk {
public:
    bool initialized = false;
    int activations = 0;
    std::vector<std::string> events;
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()>, std::function<void(bool)>) override {} // never answers
    void ActivateApp() override { ++activations; }
    void LogAppEvent(const std::string& name, float, const Parameters&) override { events.push_back(name); }
    void SetAdvertiserTrackingEnabled(bool) override {}
};

class OutsideServiceFailures : public ::testing::Test, public testing_support::ServiceFixture {
protected:
    void SetUp() override {
        Kiln::Core::RegisterServiceTypes();
        for (const char* path :
             {"Initializers/ConsentInitializer", "Initializers/FirebaseInitializer",
              "Initializers/FacebookInitializer", "Initializers/AnalyticsManager",
              "AnalyticsProviders/FirebaseAnalyticsProvider", "AnalyticsProviders/FacebookAnalyticsProvider",
              "KilnConfigs/AppConfiguration"})
            CopyShipped(path);
        engine = MakeEngine();
        log = std::make_unique<engine::LogCapture>(engine->log());
        auto& services = Kiln::Sdk::Services();
        services.firebaseApp = &firebaseApp;
        services.firebaseAnalytics = &firebase;
        services.facebook = &facebook;
    }
    // Adding the component runs the startup: the tests check the log, activations and finished
    // modules right after this call, before any step.
    KilnCore* StartRoot() { return engine::GameObject::Create("KilnCore")->AddComponent<KilnCore>(); }

    // Members are destroyed in reverse order, so the log capture goes before the engine it listens
    // to, and the fakes outlive both.
    BrokenFirebaseApp firebaseApp;
    RecordingFirebase firebase;
    ScriptedFacebook facebook;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::LogCapture> log;
};

TEST_F(OutsideServiceFailures, AFirebaseDependencyProblemIsLoggedAndEventsStillFlow) {
    KilnCore* core = StartRoot();
    EXPECT_TRUE(log->Contains("Could not resolve all Firebase dependencies: UnavailableMissing",
                              engine::LogLevel::Error));
    // The module counts as finished despite the failed check; otherwise whatever waits for it
    // would be held up.
    EXPECT_TRUE(core->IsModuleFinalized(KilnModuleKey::FirebaseWrapper));
    // Events reach the provider on the first step, not during startup.
    engine->Step();
    EXPECT_EQ(firebase.names, (std::vector<std::string>{"NewSession", "retention_0"}));
}

TEST_F(OutsideServiceFailures, AFacebookSdkThatNeverComesUpKeepsItsEventsCached) {
    KilnCore* core = StartRoot();
    // Ten simulated seconds give a timeout or a late flush the chance to show up; neither may
    // finish the module or send events.
    engine::HeadlessRunner(*engine).StepSeconds(10);
    EXPECT_FALSE(core->IsModuleFinalized(KilnModuleKey::FacebookWrapper));
    EXPECT_TRUE(facebook.events.empty());
    auto* provider = engine->FindObjectOfType<Kiln::Analytics::FacebookAnalyticsProvider>();
    ASSERT_NE(provider, nullptr);
    // Two matches the number of events that the other tests see delivered at startup.
    EXPECT_EQ(provider->CachedCount(), 2u);
}

TEST_F(OutsideServiceFailures, AFacebookSdkAlreadyUpIsActivatedAndTheModuleFinishes) {
    // Must be set before the root starts, since Init here ignores its callbacks and could not
    // report a later success.
    facebook.initialized = true;
    KilnCore* core = StartRoot();
    EXPECT_EQ(facebook.activations, 1);
    EXPECT_TRUE(core->IsModuleFinalized(KilnModuleKey::FacebookWrapper));
    engine->Step();
    EXPECT_EQ(facebook.events, (std::vector<std::string>{"NewSession", "retention_0"}));
}

} // namespace
