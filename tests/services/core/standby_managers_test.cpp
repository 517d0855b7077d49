/*
 * Covers what KilnCore's static accessors give back when no real manager is registered, and how
 * registration and play time behave around an engine's life. Callers can use the ad, analytics, UI
 * and remote configuration accessors without a null check, while the consent accessor does return
 * null. Although the accessors are static, their state follows the engine, so each test creates
 * one first and a second engine starts clean.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"
#include "services/core/kiln_core.h"
#include "services/testing/recording_analytics_manager.h"

using Kiln::Analytics::KilnAnalyticsEvent;
using Kiln::Core::KilnCore;

TEST(StandbyManagers, AnswerWhenNothingRegistered) {
    engine::Engine engine;
    engine::LogCapture log(engine.log());

    auto& remote = KilnCore::RemoteConfigManager();
    EXPECT_FALSE(remote.IsInitalized());
    EXPECT_FALSE(remote.HasKey("FTUEConfigOverride"));
    EXPECT_EQ(remote.GetMode(), Kiln::RemoteConfig::RemoteConfigMode::DefaultParameter);
    // With no configuration loaded, a getter hands back the caller's own default, so the defaults
    // here are the values expected.
    EXPECT_EQ(remote.GetString("FTUEConfigOverride", "fallback"), "fallback");
    EXPECT_EQ(remote.GetInt("MoneyBagTruckCount", 15), 15);
    EXPECT_FLOAT_EQ(remote.GetFloat("InterstitialInterval", 120.0f), 120.0f);
    EXPECT_TRUE(remote.GetBool("IsRewardedUpgradesAvailable", true));

    EXPECT_EQ(KilnCore::ConsentManager(), nullptr);

    // The expected warning is the event id followed by the parameter values in the order given,
    // joined by colons and without their keys.
    KilnCore::AnalyticsManager().LogEvent(
        KilnAnalyticsEvent("LevelStarted_1", 0.0f, {{"level", "1"}, {"a", "b"}}));
    EXPECT_TRUE(log.Contains("[Analytics Event]: LevelStarted_1:1:b", engine::LogLevel::Warning));

    KilnCore::UIManager().LevelEnd();
    EXPECT_TRUE(log.Contains("Dummy UI"));
}

TEST(StandbyManagers, AdShowsSucceedAtOnceInOrder) {
    engine::Engine engine;
    auto& ads = KilnCore::AdManager();
    std::vector<std::string> order;
    // The handlers and callbacks write to one list, so the test can compare their order relative
    // to each other.
    ads.RewardedVideoRewarded().Subscribe(
        [&](std::string placement) { order.push_back("rewarded:" + placement); });
    ads.RewardedVideoClosed().Subscribe([&](bool ok) { order.push_back(ok ? "closed:ok" : "closed:fail"); });
    ads.InterstitialClosed().Subscribe([&](bool ok) { order.push_back(ok ? "inter:ok" : "inter:fail"); });

    EXPECT_TRUE(ads.IsRewardedAvailable());
    EXPECT_TRUE(ads.IsInterstitialAvailable());
    ads.ShowRewardedVideo("GlobalUpgrade",
                          [&](bool ok) { order.push_back(ok ? "callback:ok" : "callback:fail"); });
    ads.ShowInterstitial("LevelEnd", [&](bool ok) { order.push_back(ok ? "callback:ok" : "callback:fail"); });

    // The reward comes before the closing, and the caller's callback runs last. No engine step is
    // needed, so code after a show call can already see its outcome.
    EXPECT_EQ(order, (std::vector<std::string>{"rewarded:GlobalUpgrade", "closed:ok", "callback:ok",
                                               "inter:ok", "callback:ok"}));
}

TEST(StandbyManagers, NewEngineDropsRegisteredManagersAndStandbySubscriptions) {
    // Declared outside the inner scope so it outlives the first engine, at which it is registered
    // by pointer.
    testing_support::RecordingAnalyticsManager recorder;
    int rewardedCalls = 0;
    {
        engine::Engine first;
        KilnCore::SetAnalyticsManager(&recorder);
        KilnCore::AdManager().RewardedVideoRewarded().Subscribe([&](std::string) { ++rewardedCalls; });
        KilnCore::AnalyticsManager().LogEvent(KilnAnalyticsEvent("A"));
    }
    engine::Engine second;
    KilnCore::AnalyticsManager().LogEvent(KilnAnalyticsEvent("B"));
    // Would raise the counter if the first engine's subscription had survived. It also shows that
    // a null callback is accepted.
    KilnCore::AdManager().ShowRewardedVideo("x", nullptr);
    EXPECT_EQ(recorder.EventIds(), std::vector<std::string>{"A"});
    EXPECT_EQ(rewardedCalls, 0);
}

TEST(KilnCoreAccessors, ScopedAnalyticsManagerRecordsInOrderAndRestores) {
    engine::Engine engine;
    testing_support::RecordingAnalyticsManager recorder;
    {
        Kiln::Core::ScopedAnalyticsManager scope(recorder);
        KilnCore::AnalyticsManager().LogEvent(KilnAnalyticsEvent("First"));
        KilnCore::AnalyticsManager().LogEvent(KilnAnalyticsEvent("Second", 0.0f, {{"k", "v"}}));
    }
    // Must not reach the recorder, which shows that the scope's end took the registration back.
    KilnCore::AnalyticsManager().LogEvent(KilnAnalyticsEvent("AfterScope"));
    EXPECT_EQ(recorder.EventIds(), (std::vector<std::string>{"First", "Second"}));
    ASSERT_NE(recorder.events[1].Parameter("k"), nullptr);
    EXPECT_EQ(*recorder.events[1].Parameter("k"), "v");
    // An event built without parameters holds no value at all, as opposed to an empty set.
    EXPECT_FALSE(recorder.events[0].Parameters.has_value());
}

TEST(KilnCoreAccessors, TotalPlayTimeAddsSavedAndCurrentSessionTime) {
    engine::Engine engine;
    EXPECT_FLOAT_EQ(KilnCore::TotalPlayTime(), 0.0f);
    KilnCore::SetSavedSessionTime(100.0f);
    EXPECT_FLOAT_EQ(KilnCore::TotalPlayTime(), 100.0f); // no session part running yet
    KilnCore::BeginSessionPart();
    // Sixty steps of 0.5 s make a session part of 30 s, which added to the saved 100 s gives 130
    // s.
    for (int i = 0; i < 60; ++i)
        engine.Step(0.5);
    EXPECT_NEAR(KilnCore::CurrentSessionTime(), 30.0f, 1e-3);
    EXPECT_NEAR(KilnCore::TotalPlayTime(), 130.0f, 1e-3);
    // The stored value stays at 100: reading the total does not save the running part.
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat(KilnCore::SessionTimeKey), 100.0f);
}
