/*
 * Checks how the simulated ad network takes its settings, from the ad configuration asset and from
 * remote config floats. Broken content is written before the engine starts, then the captured log
 * is searched for the message that names the field. The remote test works on a running stack and
 * reads CurrentSettings afresh, so overrides count without a restart.
 */
#include <gtest/gtest.h>

#include "ad_stack_fixture.h"
#include "services/ads/ad_config.h"
#include "services/testing/fake_remote_config_manager.h"

namespace {

class AdSettings : public testing_support::AdStackFixture {};

// A wrong value in the network's settings is named with its file and field, and the defaults apply.
TEST_F(AdSettings, AWrongSettingIsRefusedNamingTheFieldAndTheDefaultsApply) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"fillRate": 1.5})",
         "KilnConfigs/AdConfiguration: _simulatedNetwork.fillRate: expected number from 0 to 1"},
        {R"({"loadLatencyMinSeconds": 3, "loadLatencyMaxSeconds": 1})",
         "_simulatedNetwork.loadLatencyMaxSeconds: expected number of at least loadLatencyMinSeconds"},
        {R"({"networks": []})", "_simulatedNetwork.networks: expected at least one network name"},
        {R"({"loadErrors": [{"code": "x"}]})", "_simulatedNetwork.loadErrors[0].code: expected integer"},
    };
    for (const auto& [settings, message] : cases) {
        SCOPED_TRACE(settings);
        StartAds(settings);
        EXPECT_TRUE(log->Contains(message, engine::LogLevel::Error));
        // Comparing with a default-constructed settings object keeps the test right if the default
        // fill rate changes.
        EXPECT_EQ(network().CurrentSettings().fillRate, Kiln::Sdk::SimulatedNetworkSettings{}.fillRate);
        // Ends this case's engine and log, so the next case can't pass on a message logged by an
        // earlier one.
        Stop();
    }
}

TEST_F(AdSettings, AMediationKeyInTheContentIsRefusedByName) {
    WriteAsset("KilnConfigs/AdConfiguration",
               R"({"_appLovinSdkKey": "abc", "_appLovinIntAdUnitAndroid": "i"})");
    engine = MakeEngine();
    // The capture has to be in place before Load, which is called directly here without starting
    // the service root.
    log = std::make_unique<engine::LogCapture>(engine->log());
    EXPECT_FALSE(Kiln::Ads::AdConfig::Load());
    EXPECT_TRUE(
        log->Contains("KilnConfigs/AdConfiguration: _appLovinSdkKey: the mediation key is not kept in the "
                      "content; set CRATEWORKS_APPLOVIN_SDK_KEY instead"));
}

TEST_F(AdSettings, RemoteValuesOverrideTheNetworkAtEveryLoadAndOutOfRangeOnesAreIgnored) {
    StartAds(testing_support::ReliableNetwork);
    testing_support::FakeRemoteConfigManager remote;
    Kiln::Core::KilnCore::SetRemoteConfigManager(&remote);
    remote.floats = {
        {"AdSimFillRate", 0.25f}, {"AdSimShowFailureRate", 7.0f}, {"AdSimRewardedRevenue", 0.5f}};
    const auto settings = network().CurrentSettings();
    EXPECT_EQ(settings.fillRate, 0.25f);
    // The remote 7 is refused, so the 0 from ReliableNetwork stays.
    EXPECT_EQ(settings.showFailureRate, 0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(settings.rewardedRevenue), 0.5f);
    EXPECT_TRUE(log->Contains("[AppLovin] Remote value AdSimShowFailureRate = 7 is out of range; keeping 0.",
                              engine::LogLevel::Warning));
    // The manager is a local of this test, so the global pointer to it is cleared before it goes
    // out of scope.
    Kiln::Core::KilnCore::SetRemoteConfigManager(nullptr);
}

} // namespace
