/*
 * Plays simulated ads through their on-screen widgets, with taps sent through the engine's input
 * as a player's would be. The fixture starts the ad stack with on-screen ads and waits until they
 * are loaded, so a test can show one at once. Requests go in through the ad manager, time is
 * stepped by hand, and the results are read from the overlay's widgets, the network's statistics
 * and the callbacks. Since the overlay changes as time passes, each check depends on the seconds
 * stepped before it.
 */
#include <gtest/gtest.h>

#include "ad_stack_fixture.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/sdk/mediation/overlay/simulated_ad_overlay.h"

using testing::ElementsAre;

namespace {

// The simulated ads as a player meets them in a window: drawn as widgets, closed and clicked with taps.
class AdOverlay : public testing_support::AdStackFixture {
protected:
    void SetUp() override {
        Kiln::Core::ServiceSettings settings;
        settings.adsShownOnScreen = true;
        StartAds(testing_support::ReliableNetwork, false, settings);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // loaded ads.
        ASSERT_TRUE(StepUntilLoaded());
    }
    Kiln::Sdk::SimulatedAdOverlay& overlay() { return Kiln::Sdk::MediationNetworkHost::Current()->overlay(); }
    // The tap lands on the centre of the widget's rectangle on screen. The 0.1 s step lets it take
    // effect and also counts towards a running ad's time.
    void TapOn(engine::Component* widget) {
        engine->input().Tap(
            widget->gameObject()->GetComponent<engine::RectTransform>()->screenRect().center());
        StepSeconds(0.1);
    }
};

TEST_F(AdOverlay, ARewardedVideoCountsDownOffersCloseAfterItsTimeAndPaysOnlyWhenWatched) {
    std::vector<bool> answers;
    EXPECT_FALSE(overlay().Fullscreen()->activeSelf());
    ads().ShowRewardedVideo("booster", [&](bool ok) { answers.push_back(ok); });
    StepSeconds(1);
    ASSERT_TRUE(overlay().Fullscreen()->activeSelf());
    // One second into a 15 s video leaves 14. The tap and the next 15 s bring it to 16.1 s, past
    // the reward.
    EXPECT_EQ(overlay().Countdown()->text, "Reward in 14");
    EXPECT_FALSE(overlay().CloseButton()->gameObject()->activeSelf());
    TapOn(overlay().AdBody()); // a tap on the ad itself is a click
    EXPECT_EQ(network().stats().clicks, 1);
    StepSeconds(15);
    EXPECT_EQ(overlay().Countdown()->text, "Reward earned");
    ASSERT_TRUE(overlay().CloseButton()->gameObject()->activeSelf());
    TapOn(overlay().CloseButton());
    EXPECT_FALSE(overlay().Fullscreen()->activeSelf());
    EXPECT_THAT(answers, ElementsAre(true));

    // The next one is closed as soon as the button shows, before its reward.
    StepSeconds(2);
    ads().ShowRewardedVideo("booster", [&](bool ok) { answers.push_back(ok); });
    // 5.2 s is enough for the close button to appear but well short of the 15 s reward, so this
    // close answers false.
    StepSeconds(5.2);
    ASSERT_TRUE(overlay().CloseButton()->gameObject()->activeSelf());
    TapOn(overlay().CloseButton());
    EXPECT_THAT(answers, ElementsAre(true, false));
}

TEST_F(AdOverlay, AnInterstitialStaysUntilThePlayerClosesIt) {
    ads().ShowInterstitial("int_milestone_upgrade", nullptr);
    StepSeconds(1);
    EXPECT_EQ(overlay().Countdown()->text, "Close in 4");
    StepSeconds(60);
    ASSERT_TRUE(overlay().Fullscreen()->activeSelf()); // nobody closed it
    TapOn(overlay().CloseButton());
    EXPECT_FALSE(overlay().Fullscreen()->activeSelf());
}

TEST_F(AdOverlay, TheBannerStripIsAsTallAsABannerAtTheScreensDensity) {
    // The density is set before the banner is loaded. At 480 dpi a height of 62 units at 160 dpi
    // becomes 62 * 3 = 186 pixels.
    engine->screen().dpi = 480;
    int clicks = 0;
    ads().BannerClicked().Subscribe([&] { ++clicks; });
    ads().LoadBanner("", 30.0f);
    ads().ToggleBanner(true);
    StepSeconds(2);
    ASSERT_TRUE(overlay().Banner()->activeSelf());
    const auto rect =
        overlay().BannerButton()->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_EQ(rect.size.y, 186.0f);
    EXPECT_EQ(rect.min.y, 0.0f);
    TapOn(overlay().BannerButton());
    EXPECT_EQ(clicks, 1);
    ads().ToggleBanner(false);
    StepSeconds(0.1);
    EXPECT_FALSE(overlay().Banner()->activeSelf());
}

} // namespace
