#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "hud_fixture.h"
#include "reliable_ads.h"

namespace {

// The income boost button with the real advertising behind it: the pacing gate, the ad module, its
// provider and the simulated network, the video watched out on the virtual clock.
TEST(HudAds, TheIncomeBoostRunsForAVideoWatchedOnTheSimulatedNetwork) {
    HudRun run;
    run.shop.globalPriceBooster = std::make_shared<BoosterUpgrade>();
    ReliableAds ads(run.analytics);
    auto& network = ads.network();
    const auto& reliable = ads.settingsInForce;
    run.RunSeconds(5);
    ASSERT_TRUE(MyAdManager::isRewardedReady());

    run.Tap("Bottom/IncomeBoostButton");
    EXPECT_TRUE(run.shop.started.empty()); // not before the video ends
    run.RunSeconds(reliable.rewardedRewardAfterSeconds + 1);
    ASSERT_EQ(run.shop.started.size(), 1u);
    EXPECT_EQ(network.stats().impressions[1], 1);
    EXPECT_NE(run.analytics.Find("RewardedAttempt"), nullptr);
}

} // namespace
