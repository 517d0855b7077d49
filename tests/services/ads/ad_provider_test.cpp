/*
 * Runs the ad provider against a simulated network and checks what each load, show, close and
 * failure produces in callbacks, events, analytics and log lines. A test starts the stack with a
 * JSON description of the network, steps time, and closes or clicks ads through the network as a
 * player would. The usual start waits for both full-screen ads and attaches the event log
 * afterwards, so the events recorded belong to the test's own actions. Waiting times matter: a
 * close works about five seconds in, a reward needs fifteen, and a reload needs a moment after the
 * close.
 */
#include <gtest/gtest.h>

#include "ad_stack_fixture.h"
#include "services/ads/ad_revenue_tally.h"

using testing::ElementsAre;
using testing_support::ProviderEventLog;
using testing_support::ReliableNetwork;

namespace {

class AdProvider : public testing_support::AdStackFixture {
protected:
    // Starts with a reliable network and waits for both full-screen ads.
    void StartReliable(const std::string& overrides = "") {
        // The overrides are spliced in by dropping the last character and closing the object
        // again, so the base text must end in its brace with nothing after it. The override
        // "showFailureRate": 1 becomes the last member of the object.
        std::string network = ReliableNetwork;
        if (!overrides.empty()) network = network.substr(0, network.size() - 1) + ", " + overrides + "}";
        StartAds(network);
        // A fatal failure here leaves this helper but not the test that called it, which then goes
        // on without an attached event log.
        ASSERT_TRUE(StepUntilLoaded());
        events.Attach(ads());
    }
    // Shows a rewarded video and returns how often and with what its callback answered.
    std::vector<bool>& ShowRewarded(const std::string& placement = "booster") {
        // Answers from successive shows gather in one list, so tests can check their order across
        // requests as well as their number.
        ads().ShowRewardedVideo(placement, [this](bool ok) { answers.push_back(ok); });
        return answers;
    }
    ProviderEventLog events;
    std::vector<bool> answers;
};

TEST_F(AdProvider, ComesUpAfterConsentWithoutUserConsentAndKeepsOneAdOfEachKindLoaded) {
    StartAds(ReliableNetwork);
    // No time has been stepped yet, so nothing can be loaded; availability has to come from the
    // waiting that follows.
    EXPECT_FALSE(ads().IsRewardedAvailable());
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_TRUE(log->Contains("[AppLovin] SDK Initialized with consent status: Incompatible"));
    EXPECT_TRUE(log->Contains("[AppLovin] Loading interstitial. inter-unit"));
    EXPECT_TRUE(log->Contains("[AppLovin] Interstitial loaded. inter-unit"));
    EXPECT_FALSE(network().hasUserConsent());
    EXPECT_TRUE(core->IsModuleFinalized(Kiln::Core::KilnModuleKey::AdManager));
}

TEST_F(AdProvider, RewardedWatchedToTheEndPaysOnceRaisesEveryEventInOrderAndReloads) {
    StartReliable();
    ShowRewarded("booster");
    // 16 s is past the 15 s the reward needs, and the 2 s after the close leave time for the
    // reload, seen as the availability event at the end of the list.
    StepSeconds(16);
    ASSERT_TRUE(network().CloseAd());
    StepSeconds(2);
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_THAT(events.Only({"Rewarded", "Impression"}),
                ElementsAre("RewardedOpened", "Impression(booster)", "RewardedRewarded(booster)",
                            "RewardedClosed(true)", "RewardedAvailability(true)"));
    EXPECT_THAT(
        Events({"RewardedAttempt", "RewardedOpen", "ad_revenue", "RewardedRewarded", "RewardedClose"}),
        ElementsAre("RewardedAttempt", "RewardedOpen", "ad_revenue", "RewardedRewarded", "RewardedClose"));
    // One paid impression is reported in three places: the analytics event, the Firebase event and
    // the Adjust revenue record. They must agree on the ad, and the size check shows that the
    // revenue is not attributed twice.
    const auto* revenue = analytics.Find("ad_revenue");
    ASSERT_NE(revenue, nullptr);
    EXPECT_EQ(*revenue->Parameter("revenue"), "0.03");
    EXPECT_EQ(*revenue->Parameter("ad_type"), "REWARDED");
    EXPECT_EQ(*revenue->Parameter("ad_unit_id"), "rewarded-unit");
    EXPECT_EQ(*revenue->Parameter("currency"), "USD");
    const auto impressions = Lines("firebase", "event");
    const auto found = std::find_if(impressions.begin(), impressions.end(),
                                    [](const auto& l) { return l["name"] == "ad_impression"; });
    ASSERT_NE(found, impressions.end());
    const auto attributed = Lines("adjust", "ad_revenue");
    ASSERT_EQ(attributed.size(), 1u);
    EXPECT_EQ(attributed[0]["source"], "applovin_max_sdk");
    EXPECT_EQ(attributed[0]["revenue"], 0.03);
    EXPECT_EQ(attributed[0]["placement"], "booster");
    EXPECT_TRUE(ads().IsRewardedAvailable());
}

// Every way a rewarded video can end short of its reward answers false exactly once and loads anew.
TEST_F(AdProvider, RewardedThatEndsShortAnswersFalseOnceAndReloads) {
    // A failure rate of 1 makes the failure certain, so the cases do not depend on chance. Closing
    // at 6 s comes after the close button appears and before the reward.
    struct Case {
        const char* name;
        const char* network;
        double closeAt; // seconds after the show when the player presses close; < 0 = never
    } cases[] = {
        {"closed early", "", 6.0},
        {"failed to display", R"("showFailureRate": 1)", -1.0},
        {"broke off mid-show", R"("midShowFailureRate": 1)", -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartReliable(c.network);
        ShowRewarded();
        if (c.closeAt >= 0) {
            StepSeconds(c.closeAt);
            ASSERT_TRUE(network().CloseAd());
        }
        StepSeconds(20);
        EXPECT_THAT(answers, ElementsAre(false));
        EXPECT_THAT(events.Only({"RewardedClosed", "RewardedRewarded"}),
                    ElementsAre("RewardedClosed(false)"));
        // Either state is accepted, because the replacement ad may still be on its way when the 20
        // s are over. What must not happen is that neither an ad nor a load is there.
        EXPECT_TRUE(ads().IsRewardedAvailable() ||
                    network().IsLoading(Kiln::Sdk::SimulatedAdFormat::Rewarded, "rewarded-unit"));
        // Each case starts a new stack, so the answers and events of the last one are dropped and
        // the old stack is stopped first.
        answers.clear();
        events = {};
        Stop();
    }
}

TEST_F(AdProvider, EarlyCloseAfterAnEarlierRewardStillAnswersFalse) {
    StartReliable();
    ShowRewarded();
    StepSeconds(16);
    ASSERT_TRUE(network().CloseAd());
    StepSeconds(2);
    // The first video earned its reward, and that must not carry over: the second is closed 6 s
    // in, without one, and answers false.
    ShowRewarded();
    StepSeconds(1);
    EXPECT_FALSE(network().CloseAd()); // the close button is not there yet
    StepSeconds(5);
    ASSERT_TRUE(network().CloseAd());
    StepSeconds(1);
    EXPECT_THAT(answers, ElementsAre(true, false));
}

TEST_F(AdProvider, PausedMidVideoTheVideoWaitsAndIsAnsweredOnceAfterResuming) {
    StartReliable();
    ShowRewarded();
    StepSeconds(3);
    engine->SendApplicationPause(true);
    StepSeconds(60);
    // A full minute passes while paused, four times the video's length, yet nothing is granted.
    // Only the 3 s before and the 13 s after count, and their 16 s are enough for the reward.
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(network().presentation()->rewardGranted);
    engine->SendApplicationPause(false);
    StepSeconds(13);
    ASSERT_TRUE(network().CloseAd());
    StepSeconds(1);
    EXPECT_THAT(answers, ElementsAre(true));
}

TEST_F(AdProvider, ASecondRewardedRequestWhileOneShowsIsRefusedAndTheFirstKeepsItsAnswer) {
    StartReliable();
    ShowRewarded();
    StepSeconds(1);
    ShowRewarded();
    // The refusal arrives inside the second call, with no time stepped, and so stands ahead of the
    // first request's answer in the list.
    EXPECT_THAT(answers, ElementsAre(false));
    StepSeconds(15);
    ASSERT_TRUE(network().CloseAd());
    StepSeconds(1);
    EXPECT_THAT(answers, ElementsAre(false, true));
}

TEST_F(AdProvider, InterstitialReportsItsCloseOnlyThroughTheEventAndReloads) {
    StartReliable();
    // The provider leaves the callback of an interstitial alone, and whoever needs the result has
    // to listen to the close event. Code that waited for this callback would wait forever.
    bool callbackCalled = false;
    ads().ShowInterstitial("", [&](bool) { callbackCalled = true; });
    StepSeconds(5.5);
    network().ClickAd();
    ASSERT_TRUE(network().CloseAd());
    StepSeconds(2);
    EXPECT_FALSE(callbackCalled);
    EXPECT_THAT(events.Only({"Interstitial", "Impression"}),
                ElementsAre("InterstitialOpened", "Impression()", "InterstitialClicked",
                            "InterstitialClosed(true)", "InterstitialReady"));
    EXPECT_THAT(
        Events({"InterstitialAttempt", "InterstitialOpen", "ad_revenue", "ad_click", "InterstitialClose"}),
        ElementsAre("InterstitialAttempt", "InterstitialOpen", "ad_revenue", "ad_click",
                    "InterstitialClose"));
    EXPECT_EQ(*analytics.Find("InterstitialAttempt")->Parameter("placement"), "");
    // Impressions are counted per ad format: index 0 holds the interstitials, and the banner test
    // reads index 2.
    EXPECT_EQ(network().stats().impressions[0], 1);
}

TEST_F(AdProvider, FailedLoadsAreRetriedAfterGrowingDelaysAndASuccessStartsOver) {
    // Without latency or start-up time each failure falls exactly on the retry schedule, which
    // makes the sums below exact.
    StartAds(R"({"fillRate": 0, "loadFailureRate": 0, "loadLatencyMinSeconds": 0, "loadLatencyMaxSeconds": 0,
                 "initSeconds": 0})");
    StepSeconds(2 + 4 + 8 + 16 + 32 + 64 + 1); // failures at 0, 2, 6, 14, 30, 62 and 126 s
    for (int attempt = 1; attempt <= 7; ++attempt) {
        // The delay doubles from 2 s and stays at 64 s from the sixth attempt on. The seventh
        // failure comes at 126 s, so the eighth try would fall at 190 s, after the 127 s stepped
        // so far.
        const int delay = attempt >= 6 ? 64 : 1 << attempt;
        EXPECT_TRUE(log->Contains(
            fmt::format("[AppLovin] Interstitial failed. Attempt: {0}, Delay: {1}", attempt, delay)))
            << attempt;
    }
    EXPECT_FALSE(log->Contains("Attempt: 8,"));
    EXPECT_EQ(provider().rewardedRetryAttempt(), 7);
    const auto* fail = analytics.Find("ad_fail");
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(*fail->Parameter("ad_type"), "interstitial");
    EXPECT_NE(fail->Parameter("reason")->find("no advertisement"), std::string::npos);

    // The network fills again: the next retry loads, and the next failure waits 2 s once more.
    auto settings = network().CurrentSettings();
    settings.fillRate = 1;
    // The source returns the local settings by reference capture, so changing the fill rate later
    // reaches the network without setting the source again.
    network().SetSettingsSource([&settings] { return settings; });
    // 127 s have passed and the pending retry is due at 190 s, so 65 s more is enough to reach it.
    // Its success sets the attempt counter back to 0.
    StepSeconds(65);
    EXPECT_EQ(provider().interstitialRetryAttempt(), 0);
    EXPECT_TRUE(ads().IsInterstitialAvailable());
    settings.fillRate = 0;
    // The first phase already logged attempt 1 with a delay of 2, so the log is emptied to make
    // the last check prove a new one.
    log->Clear();
    ads().ShowInterstitial("x", nullptr); // the automatic viewer closes it; the reload after it fails
    StepSeconds(10);
    EXPECT_TRUE(log->Contains("[AppLovin] Interstitial failed. Attempt: 1, Delay: 2"));
}

// When the provider refreshes banners itself, hiding one destroys it; when the network does, the
// banner is kept and merely hidden. Both runs must raise the same events.
TEST_F(AdProvider, HidingTheBannerDestroysItUnlessTheNetworkRefreshesBanners) {
    for (const bool autoRefresh : {false, true}) {
        SCOPED_TRACE(autoRefresh ? "network refresh" : "own refresh");
        StartAds(ReliableNetwork, autoRefresh);
        ASSERT_TRUE(StepUntilLoaded());
        events.Attach(ads());
        ads().LoadBanner("", 20.0f);
        ads().ToggleBanner(true);
        StepSeconds(2);
        const auto* banner = network().FindBanner("banner-unit");
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->visible);
        EXPECT_EQ(banner->extraParameters.at("adaptive_banner"), "false");
        EXPECT_EQ(banner->autoRefresh, autoRefresh);
        EXPECT_EQ(network().stats().impressions[2], 1);
        // With the 2 s before, 34 s have passed. That holds one refresh at either interval, since
        // the second would come at about 40 s or 60 s.
        StepSeconds(32); // one refresh (ours after 20 s, the network's after 30 s): a new fill, paid once
        EXPECT_EQ(network().stats().impressions[2], 2);
        ASSERT_TRUE(network().ClickBanner("banner-unit"));
        ads().ToggleBanner(false);
        EXPECT_EQ(provider().bannerCreated(), autoRefresh);
        EXPECT_EQ(network().FindBanner("banner-unit") != nullptr, autoRefresh);
        EXPECT_THAT(events.Only({"Banner"}),
                    ElementsAre("BannerVisibility(true)", "BannerLoaded", "BannerLoaded", "BannerClicked",
                                "BannerVisibility(false)"));
        events = {};
        Stop();
    }
}

TEST_F(AdProvider, TheTallyCountsImpressionsAndRevenuePerLevel) {
    StartReliable();
    // The tally listens from here on and books each impression on the level current at that
    // moment, starting with 1. The level therefore changes after the first ad is over, which keeps
    // its 0.03 on level 1 and puts the 0.01 on level 2.
    Kiln::Ads::AdRevenueTally tally(ads(), "inter-unit", "rewarded-unit", "banner-unit");
    ShowRewarded();
    StepSeconds(16);
    network().CloseAd();
    StepSeconds(2);
    tally.SetLevel(2);
    ads().ShowInterstitial("", nullptr);
    StepSeconds(6);
    network().CloseAd();
    EXPECT_EQ(tally.ToJson().dump(),
              R"([{"level":1,"interstitials":0,"rewarded":1,"banners":0,"revenue":0.03},)"
              R"({"level":2,"interstitials":1,"rewarded":0,"banners":0,"revenue":0.01}])");
}

TEST_F(AdProvider, WithAdvertisingOffEveryRequestIsAnsweredFalseAtOnce) {
    Kiln::Core::ServiceSettings settings;
    settings.adsEnabled = false;
    // The stack is started directly, because the usual helper waits for loaded ads and would fail
    // here. The module must still report itself finished, so that start-up does not wait for ads
    // that will not come.
    StartAds(ReliableNetwork, false, settings);
    StepSeconds(3);
    EXPECT_TRUE(core->IsModuleFinalized(Kiln::Core::KilnModuleKey::AdManager));
    EXPECT_FALSE(ads().IsRewardedAvailable());
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    ShowRewarded();
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_TRUE(log->Contains("[AppLovin] Advertising is switched off"));
}

} // namespace
