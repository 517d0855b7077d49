/*
 * Follows one booster row through its whole cycle: free to start, counting down with its button
 * off, and free again. The video and the shop are recording fakes from the fixture, so a test can
 * see what was asked of each. The price text serves as the clock's face, and the second test shows
 * that without a video nothing starts.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/upgrades/booster_item.h"
#include "game/ui/upgrades/booster_popup.h"
#include "hud_fixture.h"

namespace {

// Looks the text up at each call, so it gives what the row shows now. It needs the popup to have a
// row, as at(0) throws on an empty list.
std::string PriceText(HudRun& run) {
    return ui_find::Get<engine::Text>(run.hud->boostersPopup->upgradeItems.at(0)->gameObject(),
                                      "BuyButton/Price")
        ->text;
}
engine::GameObject* BuyButton(HudRun& run) {
    return ui_find::Object(run.hud->boostersPopup->upgradeItems.at(0)->gameObject(), "BuyButton");
}

TEST(BoosterPopup, ABoosterCountsDownOnRealTimeAndTurnsBackIntoABuyRow) {
    HudRun run;
    run.Tap("Bottom/BoostersButton");
    run.RunSeconds(0.35);
    ASSERT_EQ(run.hud->boostersPopup->upgradeItems.size(), 1u); // the parking assistant, rewarded, 180 s
    EXPECT_EQ(PriceText(run), "FREE");

    run.TapAt(BuyButton(run));
    EXPECT_EQ(run.ads.rewarded, std::vector<std::string>{"booster"});
    ASSERT_EQ(run.shop.started.size(), 1u);
    EXPECT_EQ(PriceText(run), "03:00");
    EXPECT_FALSE(BuyButton(run)->GetComponent<engine::Button>()->IsInteractable());

    // Game time stopped: the countdown still runs on real time.
    run.engine.time().timeScale = 0.0;
    run.RunSeconds(1.0);
    EXPECT_EQ(PriceText(run), "02:59");
    run.RunSeconds(58.0);
    // 59 seconds have gone in all, and 180 less 59 is 121, or 02:01.
    EXPECT_EQ(PriceText(run), "02:01");

    // Reopening while it runs shows the countdown at once.
    run.engine.time().timeScale = 1.0;
    run.Tap("BoostersPopup/Inside/CloseButton");
    run.RunSeconds(0.4);
    run.Tap("Bottom/BoostersButton");
    // Compares only the first four characters, because closing and reopening take a little time
    // and the last digit may have moved on.
    EXPECT_EQ(PriceText(run).substr(0, 4), "02:0") << "about two minutes left, not a buy row";
    EXPECT_FALSE(BuyButton(run)->GetComponent<engine::Button>()->IsInteractable());

    // At most 121 seconds were left before the popup was closed, so this wait is sure to pass the
    // end.
    run.RunSeconds(121.5);
    EXPECT_EQ(PriceText(run), "FREE");
    EXPECT_TRUE(BuyButton(run)->GetComponent<engine::Button>()->IsInteractable());
}

TEST(BoosterPopup, AFailedVideoStartsNoBooster) {
    HudRun run;
    // Done after the fixture is set up, so that it takes the place of the ads the fixture
    // provides.
    HudAds::Install(nullptr); // the stand-by: no video available
    run.Tap("Bottom/BoostersButton");
    run.TapAt(BuyButton(run));
    EXPECT_TRUE(run.shop.started.empty());
    EXPECT_EQ(PriceText(run), "FREE");
}

} // namespace
