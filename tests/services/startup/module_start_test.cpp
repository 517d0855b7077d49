#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "services/ads/ad_manager_module.h"
#include "services/analytics/analytics_manager_module.h"
#include "services/core/dummy_managers.h"
#include "services/core/kiln_core.h"
#include "services/core/remote_config/remote_config_module.h"
#include "services/root/service_root.h"
#include "services/root/service_types.h"
#include "services/testing/scripted_module.h"
#include "services/testing/service_fixture.h"

using Kiln::Core::KilnCore;
using Kiln::Core::KilnModuleKey;
using testing_support::ScriptedModule;

namespace {

class ModuleStart : public ::testing::Test, public testing_support::ServiceFixture {
protected:
    void SetUp() override {
        ScriptedModule::Register();
        ScriptedModule::journal().clear();
    }
    // One scripted module asset per entry: name -> (key, dependencies, finishes at once).
    void Module(const std::string& name, KilnModuleKey key, std::vector<KilnModuleKey> dependencies,
                bool finishAtOnce) {
        std::string deps;
        for (KilnModuleKey d : dependencies) {
            if (!deps.empty()) deps += ',';
            deps += std::to_string(static_cast<int>(d));
        }
        WriteAsset("Initializers/" + name,
                   "{\"component\":\"ScriptedModule\",\"key\":" + std::to_string(static_cast<int>(key)) +
                       ",\"dependencies\":[" + deps +
                       "],\"finishAtOnce\":" + (finishAtOnce ? "true" : "false") + "}");
    }
    static KilnCore* MakeRoot() { return engine::GameObject::Create("KilnCore")->AddComponent<KilnCore>(); }
    static ScriptedModule* Scripted(KilnCore* core, KilnModuleKey key) {
        return dynamic_cast<ScriptedModule*>(core->Modules().Find(key));
    }
    static std::vector<std::string>& Journal() { return ScriptedModule::journal(); }
};

TEST_F(ModuleStart, ModulesStartOnlyAfterTheirDependenciesReportHoweverLate) {
    Module("Ads", KilnModuleKey::AdManager, {KilnModuleKey::ConsentInitializer}, true);
    Module("Analytics", KilnModuleKey::AnalyticsManager, {}, true);
    Module("Consent", KilnModuleKey::ConsentInitializer, {}, false);
    Module("Firebase", KilnModuleKey::FirebaseWrapper, {}, false);
    Module("GameAnalytics", KilnModuleKey::GameAnalyticsWrapper, {KilnModuleKey::ConsentInitializer}, false);
    Module("Remote", KilnModuleKey::RemoteConfigManager, {KilnModuleKey::FirebaseWrapper}, true);
    auto engine = MakeEngine();
    engine::LogCapture log(engine->log());
    KilnCore* core = MakeRoot();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"start:AnalyticsManager", "finish:AnalyticsManager",
                                                   "start:ConsentInitializer", "start:FirebaseWrapper"}));
    EXPECT_TRUE(
        log.Contains("[KILN] Skipping module initialization AdManager. It has 1 more dependencies to be "
                     "initialized."));

    engine::HeadlessRunner(*engine).StepSeconds(30); // dependencies may report much later
    EXPECT_EQ(Journal().size(), 4u);
    EXPECT_FALSE(core->IsModuleFinalized(KilnModuleKey::FirebaseWrapper));

    Scripted(core, KilnModuleKey::FirebaseWrapper)->Finish();
    Scripted(core, KilnModuleKey::ConsentInitializer)->Finish();
    EXPECT_EQ(
        std::vector<std::string>(Journal().begin() + 4, Journal().end()),
        (std::vector<std::string>{"finish:FirebaseWrapper", "start:RemoteConfigManager",
                                  "finish:RemoteConfigManager", "finish:ConsentInitializer",
                                  "start:AdManager", "finish:AdManager", "start:GameAnalyticsWrapper"}));
    EXPECT_FALSE(log.Contains("[KILN] All modules are initialized."));
    Scripted(core, KilnModuleKey::GameAnalyticsWrapper)->Finish();
    EXPECT_EQ(log.Count("[KILN] All modules are initialized. Module Count: 6"), 1u);
    // A second report of a finished module starts nothing again.
    Scripted(core, KilnModuleKey::GameAnalyticsWrapper)->Finish();
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "start:GameAnalyticsWrapper"), 1);
}

TEST_F(ModuleStart, MissingDependenciesAndCyclesAreReportedOnceAndHoldNobodyElse) {
    Module("Ads", KilnModuleKey::AdManager, {KilnModuleKey::ConsentInitializer}, true); // consent is absent
    Module("Analytics", KilnModuleKey::AnalyticsManager, {}, true);
    Module("Facebook", KilnModuleKey::FacebookWrapper, {KilnModuleKey::GameAnalyticsWrapper}, true);
    Module("GameAnalytics", KilnModuleKey::GameAnalyticsWrapper, {KilnModuleKey::FacebookWrapper}, true);
    Module("Remote", KilnModuleKey::RemoteConfigManager, {KilnModuleKey::GameAnalyticsWrapper}, true);
    Module("Firebase", KilnModuleKey::FirebaseWrapper, {}, false);
    auto engine = MakeEngine();
    engine::LogCapture log(engine->log());
    KilnCore* core = MakeRoot();
    Scripted(core, KilnModuleKey::FirebaseWrapper)->Finish();
    engine::HeadlessRunner(*engine).StepSeconds(5);

    EXPECT_EQ(Journal(), (std::vector<std::string>{"start:AnalyticsManager", "finish:AnalyticsManager",
                                                   "start:FirebaseWrapper", "finish:FirebaseWrapper"}));
    EXPECT_EQ(log.Count("[KILN][CORE] Module AdManager depends on ConsentInitializer, which is not among the "
                        "initializers: it will not start."),
              1u);
    EXPECT_EQ(
        log.Count("[KILN][CORE] Modules FacebookWrapper, GameAnalyticsWrapper depend on each other in a "
                  "cycle: none of them will start."),
        1u);
    EXPECT_EQ(
        log.Count("[KILN][CORE] Module RemoteConfigManager waits for GameAnalyticsWrapper, which cannot "
                  "start: it will not start either."),
        1u);
    EXPECT_FALSE(log.Contains("[KILN] All modules are initialized."));
    EXPECT_FALSE(log.Contains("Skipping module initialization AdManager"));
}

TEST_F(ModuleStart, DuplicateKeysAndUnknownTypesAreReportedAndLeftOut) {
    Module("A", KilnModuleKey::AnalyticsManager, {}, true);
    Module("B", KilnModuleKey::AnalyticsManager, {}, true);
    WriteAsset("Initializers/C", R"({"component": "NoSuchModule"})");
    WriteAsset("Initializers/D", R"({"component": "ScriptedModule", "key": 42})");
    auto engine = MakeEngine();
    engine::LogCapture log(engine->log());
    KilnCore* core = MakeRoot();
    EXPECT_EQ(core->Modules().ModuleCount(), 1u);
    EXPECT_TRUE(
        log.Contains("[KILN][CORE] Two initializers use the module key AnalyticsManager; only the first is "
                     "kept.",
                     engine::LogLevel::Error));
    EXPECT_TRUE(
        log.Contains("Initializers/C: component: unknown type \"NoSuchModule\"", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Initializers/D: key: expected value from 0 to 9", engine::LogLevel::Error));
}

TEST_F(ModuleStart, AccessorsAnswerWithStandbysUntilTheRealManagersAreIn) {
    auto engine = MakeEngine(/*shippedContent=*/true);
    EXPECT_NE(dynamic_cast<Kiln::Core::DummyRemoteConfigManager*>(&KilnCore::RemoteConfigManager()), nullptr);
    EXPECT_NE(dynamic_cast<Kiln::Core::DummyAnalyticsManager*>(&KilnCore::AnalyticsManager()), nullptr);
    EXPECT_EQ(KilnCore::ConsentManager(), nullptr);

    Kiln::Core::ServiceSettings settings;
    settings.dataDir = data();
    engine::LogCapture log(engine->log());
    KilnCore* core = Kiln::Core::StartServiceRoot(settings);
    EXPECT_NE(dynamic_cast<Kiln::RemoteConfig::RemoteConfigManager*>(&KilnCore::RemoteConfigManager()),
              nullptr);
    EXPECT_NE(dynamic_cast<Kiln::Analytics::AnalyticsManager*>(&KilnCore::AnalyticsManager()), nullptr);
    EXPECT_NE(KilnCore::ConsentManager(), nullptr);
    // The ad module is in, but its network is not up yet: a rewarded show is answered false at once.
    ASSERT_NE(dynamic_cast<Kiln::Ads::AdManager*>(&KilnCore::AdManager()), nullptr);
    std::vector<bool> answers;
    KilnCore::AdManager().ShowRewardedVideo("Test", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});

    // A manager module that goes away stops answering; the stand-by takes its place.
    engine->DestroyImmediate(core->Modules().Find(KilnModuleKey::RemoteConfigManager)->gameObject());
    EXPECT_NE(dynamic_cast<Kiln::Core::DummyRemoteConfigManager*>(&KilnCore::RemoteConfigManager()), nullptr);

    engine->Destroy(core->gameObject());
    engine->Step();
    EXPECT_EQ(KilnCore::Instance(), nullptr);
    EXPECT_NE(dynamic_cast<Kiln::Core::DummyRemoteConfigManager*>(&KilnCore::RemoteConfigManager()), nullptr);
    EXPECT_EQ(KilnCore::ConsentManager(), nullptr);
}

TEST_F(ModuleStart, ShippedModulesStartInTheirDependencyOrder) {
    auto engine = MakeEngine(/*shippedContent=*/true);
    engine::LogCapture log(engine->log());
    Kiln::Core::ServiceSettings settings;
    settings.dataDir = data();
    KilnCore* core = Kiln::Core::StartServiceRoot(settings);
    ASSERT_TRUE(engine::HeadlessRunner(*engine).StepUntil(
        [&] { return log.Contains("[KILN] All modules are initialized. Module Count: 8"); }, 600));

    const auto index = [&](const std::string& text) {
        const auto& lines = log.lines();
        return std::find_if(lines.begin(), lines.end(),
                            [&](const engine::LogLine& l) { return l.text == text; }) -
               lines.begin();
    };
    const auto started = [&](const char* key) {
        return index(std::string("[KILN] Starting initialization for ") + key);
    };
    const auto finished = [&](const char* key) {
        return index(std::string("[KILN] Finalized initialization for ") + key);
    };
    EXPECT_GT(started("RemoteConfigManager"), finished("FirebaseWrapper"));
    EXPECT_GT(started("GameAnalyticsWrapper"), finished("ConsentInitializer"));
    EXPECT_GT(started("AdManager"), finished("ConsentInitializer"));
    for (const char* key :
         {"ConsentInitializer", "FirebaseWrapper", "AnalyticsManager", "AppsFlyerWrapper", "FacebookWrapper"})
        EXPECT_LT(started(key), finished("FirebaseWrapper")) << key << " waits for nobody";
    for (KilnModuleKey key : {KilnModuleKey::ConsentInitializer, KilnModuleKey::FirebaseWrapper,
                              KilnModuleKey::RemoteConfigManager, KilnModuleKey::AnalyticsManager,
                              KilnModuleKey::AppsFlyerWrapper, KilnModuleKey::FacebookWrapper,
                              KilnModuleKey::GameAnalyticsWrapper, KilnModuleKey::AdManager})
        EXPECT_TRUE(core->IsModuleFinalized(key)) << Kiln::Core::ToString(key);
    EXPECT_TRUE(log.Contains(
        "[CORE] Found initializer: RemoteConfigManager (Kiln.RemoteConfig.RemoteConfigManager)"));
}

TEST_F(ModuleStart, ASecondRootIsRejected) {
    auto engine = MakeEngine();
    KilnCore* first = MakeRoot();
    MakeRoot();
    engine->Step();
    EXPECT_EQ(KilnCore::Instance(), first);
    EXPECT_EQ(engine->FindObjectsOfType<KilnCore>().size(), 1u);
}

TEST_F(ModuleStart, MissingAppConfigurationIsLoggedWithAHint) {
    auto engine = MakeEngine();
    engine::LogCapture log(engine->log());
    MakeRoot();
    EXPECT_TRUE(
        log.Contains("[KILN][CORE] No app configuration is found in the project. Please create one under the "
                     "path \"Resources/KilnConfigs\" with the default name.",
                     engine::LogLevel::Error));
    EXPECT_EQ(KilnCore::Configuration(), nullptr);
}

} // namespace
