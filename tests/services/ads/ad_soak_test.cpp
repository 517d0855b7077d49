#include <gtest/gtest.h>

#include "ad_stack_fixture.h"
#include "engine/core/headless_runner.h"
#include "services/ads/pacing/my_ad_manager.h"

namespace {

class AdSoak : public testing_support::AdStackFixture {};

// A thousand requests on the virtual clock against a network that fails often in every way it can: each
// is answered exactly once, no reward is paid twice, no routine or timer is left behind, and once the
// network behaves the provider has both ads loaded again.
TEST_F(AdSoak, AThousandCyclesOfLoadFailRetryShowAndReward) {
    StartAds(R"({"fillRate": 0.7, "loadFailureRate": 0.2, "showFailureRate": 0.1, "midShowFailureRate": 0.1,
                 "loadLatencyMinSeconds": 0.2, "loadLatencyMaxSeconds": 3, "initSeconds": 0.5,
                 "autoViewer": true, "interstitialCloseAfterSeconds": 3, "rewardedCloseAfterSeconds": 3,
                 "rewardedRewardAfterSeconds": 8})");
    engine::HeadlessRunner frames(*engine, 0.25);
    ASSERT_TRUE(frames.StepUntil([&] { return provider().IsInitCompleted(); }, 100));
    MyAdManager::Initialize();
    frames.StepSeconds(5);
    const std::size_t routinesAtStart = engine->routines().liveCount();

    int rewardsPaid = 0, interstitialsSeen = 0;
    ads().RewardedVideoRewarded().Subscribe([&](std::string) { ++rewardsPaid; });
    ads().InterstitialClosed().Subscribe([&](bool seen) { interstitialsSeen += seen ? 1 : 0; });

    constexpr int Cycles = 1000;
    std::vector<int> answers(Cycles, 0);
    int granted = 0;
    auto& draw = engine->random();
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        MyAdManager::showRewarded("booster", [&, cycle](bool ok) {
            ++answers[cycle];
            granted += ok ? 1 : 0;
        });
        const bool closeEarly = draw.Range(0, 4) == 0;
        const bool pauseOnce = draw.Range(0, 5) == 0;
        for (int frame = 0; frame < 400 && answers[cycle] == 0; ++frame) {
            if (closeEarly) network().CloseAd(); // as soon as the close button is there
            if (pauseOnce && frame == 8) {
                engine->SendApplicationPause(true);
                frames.StepSeconds(30);
                engine->SendApplicationPause(false);
            }
            frames.Step();
        }
        ASSERT_EQ(answers[cycle], 1) << "cycle " << cycle << " was not answered";
        frames.StepSeconds(draw.Range(0.0f, 6.0f)); // the player plays on a while
    }
    frames.StepSeconds(10);
    for (int cycle = 0; cycle < Cycles; ++cycle)
        ASSERT_EQ(answers[cycle], 1) << "cycle " << cycle;
    EXPECT_GT(granted, Cycles / 4);
    EXPECT_LT(granted, Cycles);
    EXPECT_LE(granted, rewardsPaid + interstitialsSeen);
    EXPECT_GT(network().stats().loadsFailed, 100);
    EXPECT_FALSE(provider().hasPendingRewardedCallback());

    // The network behaves again: within the longest retry delay both ads are loaded.
    auto reliable = network().CurrentSettings();
    reliable.fillRate = 1;
    reliable.loadFailureRate = 0;
    network().SetSettingsSource([reliable] { return reliable; });
    frames.StepSeconds(70);
    EXPECT_TRUE(ads().IsRewardedAvailable());
    EXPECT_TRUE(ads().IsInterstitialAvailable());
    EXPECT_LE(engine->routines().liveCount(), routinesAtStart + 1);
    EXPECT_LE(network().pendingTimers(), 1u);
    MyAdManager::UnregisterFromEvents();
}

// The same seed plays the same advertisements: every answer, failure and cent of revenue again.
TEST_F(AdSoak, ASeededRunReplaysExactly) {
    auto play = [&] {
        StartAds(
            R"({"fillRate": 0.6, "loadFailureRate": 0.3, "showFailureRate": 0.2, "midShowFailureRate": 0.2,
                     "revenueJitter": 0.5})");
        engine::HeadlessRunner frames(*engine, 0.25);
        MyAdManager::Initialize();
        std::string answers;
        for (int cycle = 0; cycle < 100; ++cycle) {
            MyAdManager::showRewarded("booster", [&](bool ok) { answers += ok ? '1' : '0'; });
            frames.StepSeconds(20);
        }
        MyAdManager::UnregisterFromEvents();
        const auto stats = network().stats();
        std::string summary = answers + " " + std::to_string(stats.loadsFailed) + " " +
                              std::to_string(stats.impressions[1]) + " " + std::to_string(stats.revenue);
        Stop();
        return summary;
    };
    const std::string first = play();
    EXPECT_EQ(play(), first);
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

} // namespace
