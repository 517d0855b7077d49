#include <gtest/gtest.h>

#include "engine/prefs/temp_folder.h"
#include "engine/ui/text.h"
#include "game/ui/ads/pacing_hud_ads.h"
#include "hud_fixture.h"
#include "services/ads/pacing/my_ad_manager.h"
#include "services/root/service_root.h"
#include "services/sdk/mediation/mediation_network_host.h"

namespace {

// The income boost button with the real advertising behind it: the pacing gate, the ad module, its
// provider and the simulated network, the video watched out on the virtual clock.
TEST(HudAds, TheIncomeBoostRunsForAVideoWatchedOnTheSimulatedNetwork) {
    HudRun run;
    run.shop.globalPriceBooster = std::make_shared<BoosterUpgrade>();
    TempFolder data;
    Kiln::Core::ServiceSettings settings;
    settings.dataDir = data.path();
    Kiln::Core::StartServiceRoot(settings);
    Kiln::Core::ScopedAnalyticsManager recorded(run.analytics); // the root installed its own
    auto& network = Kiln::Sdk::MediationNetworkHost::Current()->network();
    auto reliable = network.CurrentSettings();
    reliable.fillRate = 1;
    reliable.loadFailureRate = reliable.showFailureRate = reliable.midShowFailureRate = 0;
    network.SetSettingsSource([reliable] { return reliable; });
    HudAds::Install(nullptr);
    PacingHudAds::Install();
    MyAdManager::Initialize();
    run.RunSeconds(5);
    ASSERT_TRUE(MyAdManager::isRewardedReady());

    run.Tap("Bottom/IncomeBoostButton");
    EXPECT_TRUE(run.shop.started.empty()); // not before the video ends
    run.RunSeconds(reliable.rewardedRewardAfterSeconds + 1);
    ASSERT_EQ(run.shop.started.size(), 1u);
    EXPECT_EQ(network.stats().impressions[1], 1);
    EXPECT_NE(run.analytics.Find("RewardedAttempt"), nullptr);
    MyAdManager::UnregisterFromEvents();
}

} // namespace
