/*
 * Checks the pacing layer that decides whether an ad may be shown, using a scripted ad manager
 * whose ads end when the test says so. MyAdManager keeps its state in statics, so the fixture
 * registers the fakes before initialising it and unsubscribes it before they are destroyed. Tests
 * set the game time, the play time and a virtual clock, ask for an ad, then end it by hand and
 * compare the answers given to the callbacks. Banner heights, the banner background and the reward
 * button are covered with the same setup.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "scripted_ad_manager.h"
#include "services/ads/pacing/my_ad_manager.h"
#include "services/ads/pacing/reward_video_button.h"
#include "services/core/kiln_core.h"
#include "services/testing/fake_remote_config_manager.h"

using Kiln::Core::KilnCore;
using testing::ElementsAre;

// The pacing header once declared a global banner-height function that nothing defined, so a call
// compiled and failed only at link time. The probe lives in the global namespace, so a call with it
// finds any such declaration there by argument-dependent lookup.
struct GlobalNamespaceProbe {
    // The conversion lets the probe stand in for a float argument, so a global function taking
    // three floats would accept it. A plain float would not do, as built-in types bring no
    // namespace into the lookup.
    operator float() const { return 0.0f; }
};
// The call depends on T, so the name is looked up when the concept is checked, and a call that
// finds nothing makes the concept false instead of stopping the build.
template <class T>
concept DeclaresGlobalBannerHeight = requires(T probe) {
    BannerHeightPixels(probe, probe, probe);
};
static_assert(!DeclaresGlobalBannerHeight<GlobalNamespaceProbe>,
              "banner heights come from Kiln::Sdk::BannerHeightPixels, the one definition");

namespace {

// The engine is declared first, so it is built before the fakes and destroyed after them. Tests
// may use it for as long as the fakes live.
class AdPacing : public ::testing::Test {
protected:
    AdPacing() {
        // A player who has not rated can be given the rate flow in place of an interstitial.
        // Marking the rating as done keeps that flow out of the tests, except the one that deletes
        // the key again.
        engine.prefs().SetInt("user-rated", 1); // as the game does at start
        KilnCore::SetAdManager(&ads);
        KilnCore::SetRemoteConfigManager(&remote);
        MyAdManager::Initialize();
    }
    // The body of a destructor runs before the members go, so the ad manager still exists while
    // the static handlers are taken off it.
    ~AdPacing() override { MyAdManager::UnregisterFromEvents(); }

    // The cast is unchecked and holds only while a default engine runs on a virtual clock. That
    // clock moves when a test skips or steps it.
    engine::VirtualClock& clock() { return static_cast<engine::VirtualClock&>(engine.clock()); }

    engine::Engine engine;
    testing_support::ScriptedAdManager ads;
    testing_support::FakeRemoteConfigManager remote;
};

// Each row sets the game clock, the play time and how long ago the last advertisements ended, then asks
// once. Every comparison is strict: exactly at a limit is refused, just past it allowed.
TEST_F(AdPacing, InterstitialRulesAtAndAroundEveryLimit) {
    // The rows put the limits at 10 s after start, 120 s of play, 120 s since an interstitial and
    // 120 s since a reward; a remote value replaces the interstitial interval. Forcing passes the
    // time rules but cannot show an ad that is not loaded.
    struct Row {
        const char* name;
        double gameClock;
        float playTime;
        std::optional<double> sinceInterstitial; // empty: none yet this run
        std::optional<double> sinceRewarded;
        bool shown;
        bool forced = false;
        bool available = true;
        std::optional<float> remoteInterval = std::nullopt;
        bool allow = true;
    } rows[] = {
        {"5 s after start", 5, 150, {}, {}, false},
        {"exactly the start period", 10, 150, {}, {}, false},
        {"just past the start period", 10.05, 150, {}, {}, true},
        {"start + 200 s, 150 s played, no ad yet", 200, 150, {}, {}, true},
        {"exactly the play time", 200, 120, {}, {}, false},
        {"just past the play time", 200, 120.5f, {}, {}, true},
        {"100 s after an interstitial", 200, 150, 100, {}, false},
        {"exactly the interval", 200, 150, 120, {}, false},
        {"121 s after an interstitial", 200, 150, 121, {}, true},
        {"60 s after a reward", 200, 150, {}, 60, false},
        {"exactly the period after a reward", 200, 150, {}, 120, false},
        {"just past the period after a reward", 200, 150, {}, 120.5, true},
        {"allowed but none loaded", 200, 150, {}, {}, false, false, false},
        {"forced past every rule", 1, 0, 1, 1, true, true},
        {"forced with none loaded", 1, 0, 1, 1, false, true, false},
        {"remote interval 30: exactly 30", 200, 150, 30, {}, false, false, true, 30.0f},
        {"remote interval 30: 31", 200, 150, 31, {}, true, false, true, 30.0f},
        {"interstitials switched off", 200, 150, {}, {}, false, false, true, std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The timers are static and would carry over, so each row starts from a reset manager. The
        // fakes live as long as the test, which is why the remote values and the list of shown ads
        // are emptied per row too.
        MyAdManager::Reset();
        MyAdManager::Initialize();
        remote.floats.clear();
        if (row.remoteInterval) remote.floats[MyAdManager::InterstitialIntervalKey] = *row.remoteInterval;
        // The advertisements end in time order; the clock then moves on to the moment of the question.
        std::vector<std::pair<double, std::function<void()>>> ends;
        if (row.sinceInterstitial)
            ends.push_back({*row.sinceInterstitial, [&] { ads.CloseInterstitial(true); }});
        if (row.sinceRewarded)
            ends.push_back({*row.sinceRewarded, [&] { ads.RewardedVideoRewarded().Invoke("x"); }});
        // A larger value means longer ago, so sorting downwards puts the earliest end first.
        std::sort(ends.begin(), ends.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        // After each end the clock moves by the gap to the next one, and after the last by its
        // full age. With both ages at 1 the skips are 1 - 1 = 0 and then 1 - 0 = 1, so both ads
        // ended one second before the question.
        for (std::size_t k = 0; k < ends.size(); ++k) {
            ends[k].second();
            clock().Skip(ends[k].first - (k + 1 < ends.size() ? ends[k + 1].first : 0.0));
        }
        // Game time is set directly and is separate from the clock skipped above: the start period
        // is judged by this value, the time since an ad by the clock.
        engine.time().time = row.gameClock;
        KilnCore::SetSavedSessionTime(row.playTime);
        ads.interstitialAvailable = row.available;
        if (!row.allow) MyAdManager::SetAllowInterstitials(false);
        ads.shownInterstitials.clear();

        std::vector<bool> answers;
        const bool started = MyAdManager::showInterstitial(false, row.forced, "int_milestone_upgrade",
                                                           [&](bool ok) { answers.push_back(ok); });
        EXPECT_EQ(started, row.shown);
        EXPECT_EQ(ads.shownInterstitials.size(), row.shown ? 1u : 0u);
        // The return value says whether an ad started, and the callback says how the request
        // ended. A refusal answers false before the call returns, while a shown ad stays
        // unanswered until it closes.
        if (row.shown) {
            EXPECT_TRUE(answers.empty()); // the answer comes with the close
            ads.CloseInterstitial(true);
            EXPECT_THAT(answers, ElementsAre(true));
        } else {
            EXPECT_THAT(answers, ElementsAre(false));
        }
    }
}

// Both requests are forced, so no time rule can be the reason for the refusal. "b" is turned down
// while "a" still waits, which puts its answer first, and the second close finds no callback left
// to call.
TEST_F(AdPacing, ASecondInterstitialWhileOneShowsIsRefusedAndTheFirstIsAnsweredOnce) {
    ads.interstitialAvailable = true;
    std::vector<std::string> answers;
    ASSERT_TRUE(MyAdManager::showInterstitial(false, true, "a",
                                              [&](bool ok) { answers.push_back(ok ? "a:ok" : "a:no"); }));
    EXPECT_FALSE(MyAdManager::showInterstitial(false, true, "b",
                                               [&](bool ok) { answers.push_back(ok ? "b:ok" : "b:no"); }));
    ads.CloseInterstitial(true);
    ads.CloseInterstitial(true);
    EXPECT_THAT(answers, ElementsAre("b:no", "a:ok"));
}

// A loaded video is preferred even when an interstitial is ready too. Without one, an interstitial
// is shown under the placement "rewarded" and its close decides the answer; with neither, the
// answer is false straight away.
TEST_F(AdPacing, RewardedIsAnsweredOnceWithTheVideoOrItsInterstitialFallback) {
    struct Case {
        const char* name;
        bool rewarded, interstitial;
        bool watched; // the video was watched to its end / the interstitial closed after showing
        std::vector<bool> answers;
        std::vector<std::string> interstitials;
        bool rewardTimerSet;
    } cases[] = {
        {"video watched", true, true, true, {true}, {}, true},
        {"video closed early", true, false, false, {false}, {}, false},
        {"only an interstitial, seen", false, true, true, {true}, {"rewarded"}, true},
        {"only an interstitial, failed to show", false, true, false, {false}, {"rewarded"}, false},
        {"nothing loaded", false, false, false, {false}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyAdManager::Reset();
        MyAdManager::Initialize();
        ads.rewardedAvailable = c.rewarded;
        ads.interstitialAvailable = c.interstitial;
        ads.shownInterstitials.clear();
        std::vector<bool> answers;
        MyAdManager::showRewarded("booster", [&](bool ok) { answers.push_back(ok); });
        // The script ends whichever ad the request should have opened. When nothing was loaded
        // there is nothing to end, and the answer must already have been given.
        if (c.rewarded)
            ads.FinishRewarded(c.watched);
        else if (c.interstitial)
            ads.CloseInterstitial(c.watched);
        ads.CloseInterstitial(true); // a later, unrelated interstitial: no second answer
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(ads.shownInterstitials, c.interstitials);
        // No time is stepped inside a case, so a timer set here reads close to zero. A video
        // closed early, or a fallback that failed to show, must leave the reward timer untouched
        // and so not hold back later interstitials.
        EXPECT_EQ(MyAdManager::TimeSinceLastRewarded() < 1.0f, c.rewardTimerSet);
        EXPECT_LT(MyAdManager::TimeSinceLastInterstitial(), 1.0f); // every close sets the interstitial time
    }
}

TEST_F(AdPacing, ASecondRewardedRequestWhileOneIsUnderWayIsRefusedAtOnce) {
    ads.rewardedAvailable = true;
    std::vector<std::string> answers;
    MyAdManager::showRewarded("a", [&](bool ok) { answers.push_back(ok ? "a:ok" : "a:no"); });
    MyAdManager::showRewarded("b", [&](bool ok) { answers.push_back(ok ? "b:ok" : "b:no"); });
    ads.FinishRewarded(true);
    EXPECT_THAT(answers, ElementsAre("b:no", "a:ok"));
    // The refused request never reaches the ad manager, whose list holds the first placement
    // alone.
    EXPECT_THAT(ads.shownRewarded, ElementsAre("a"));
}

TEST_F(AdPacing, AnUnratedPlayerGetsTheRateFlowInsteadAndTheTimerMovesToHalfTheInterval) {
    engine.prefs().DeleteKey("user-rated");
    ads.interstitialAvailable = true;
    // The times and the loaded ad satisfy the pacing rules, so the false answer comes from the
    // rate flow and not from a limit. The flow then marks the player as rated.
    engine.time().time = 200;
    KilnCore::SetSavedSessionTime(500);
    std::vector<bool> answers;
    EXPECT_FALSE(MyAdManager::showInterstitial(true, false, "p", [&](bool ok) { answers.push_back(ok); }));
    EXPECT_THAT(answers, ElementsAre(false));
    engine::HeadlessRunner(engine).StepSeconds(1.6);
    EXPECT_EQ(engine.prefs().GetInt("user-rated", 0), 1);
    // Half of the 120 s interval is 60 s. With the timer set at 1.5 s, the reading at 1.6 s is
    // about 60.1, inside the tolerance.
    EXPECT_NEAR(MyAdManager::TimeSinceLastInterstitial(), 60.0f, 0.2f); // set 1.5 s in, read at 1.6 s
}

TEST_F(AdPacing, BannerHeightFollowsTheScreenDensityRoundingHalvesToEven) {
    struct Row {
        float dpi;
        int android, ios;
    } rows[] = {{160, 62, 54}, {120, 46, 40}, {240, 93, 81}, {480, 186, 162}, {640, 248, 216}};
    // The heights are 62 and 54 at 160 dpi and scale with dpi / 160. At 120 dpi that gives 46.5
    // and 40.5, which round to the even 46 and 40 where rounding halves up would give 47 and 41.
    for (const Row& row : rows) {
        MyAdManager::dpi = row.dpi;
        EXPECT_EQ(MyAdManager::CalculateBannerHeightAndroid(), row.android) << row.dpi;
        EXPECT_EQ(MyAdManager::CalculateBannerHeightIos(), row.ios) << row.dpi;
    }
}

TEST_F(AdPacing, TheBannerBackgroundShowsOnceABannerLoadedAtTheDensitysHeight) {
    engine.screen().dpi = 480;
    // The fixture has already initialised the manager at the default density, so it is initialised
    // again after the change for the new density to count.
    MyAdManager::Initialize();
    MyAdManager::ToggleBanner(true);
    EXPECT_TRUE(ads.bannerShown);
    engine::GameObject* background = MyAdManager::BannerBackground();
    ASSERT_NE(background, nullptr);
    // Asking for the banner creates the background but keeps it hidden, so no empty strip shows
    // before there is a banner to put on it.
    EXPECT_FALSE(background->activeSelf());
    ads.BannerLoaded().Invoke();
    EXPECT_TRUE(background->activeSelf());
    EXPECT_EQ(background->GetComponent<engine::RectTransform>()->size().y, 186.0f);
    MyAdManager::ToggleBanner(false);
    EXPECT_FALSE(ads.bannerShown);
    EXPECT_FALSE(background->activeSelf());
}

} // namespace

namespace {

TEST_F(AdPacing, ARewardButtonWaitsForAnAdAndIsRestartedWhenARequestEnds) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::GameObject* go = engine::GameObject::Create("BoosterButton", canvas->transform());
    auto* button = go->AddComponent<engine::Button>();
    go->AddComponent<RewardVideoButton>();
    engine::HeadlessRunner frames(engine);
    // Several checks pass with nothing loaded, and the button must stay disabled through them.
    frames.StepSeconds(2.5);
    EXPECT_FALSE(button->interactable);
    ads.rewardedAvailable = true;
    frames.StepSeconds(1.1); // checked again every second of real time
    EXPECT_TRUE(button->interactable);

    MyAdManager::showRewarded("booster", nullptr);
    // Availability is withdrawn before the video ends, because the button is judged again at that
    // moment. Left true, it would come back enabled and the test could not tell that it waits for
    // a new ad.
    ads.rewardedAvailable = false; // the video on screen was the loaded one
    ads.FinishRewarded(true);
    EXPECT_FALSE(button->interactable);
    // Switching the reward role off makes the button usable without an ad, although none is loaded
    // here.
    go->GetComponent<RewardVideoButton>()->ToggleRewarded(false);
    EXPECT_TRUE(button->interactable);
}

} // namespace
