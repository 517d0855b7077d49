#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/state/lazy.h"
#include "hud_fixture.h"

namespace {

TEST(MainHud, RegistersItselfAndShowsTheMoneyInShortFormAsItChanges) {
    HudRun run;
    EXPECT_EQ(Lazy::mainHud.As<MainHud>(), run.hud);
    EXPECT_NE(Lazy::mainHudCanvas.get(), nullptr);
    EXPECT_EQ(run.TextOf("Top/Money/Text"), "300") << "the level starts with 300";
    const std::pair<double, const char*> cases[] = {
        {999.6, "1000"}, {1550.0, "1.6K"}, {12'345'678.0, "12.3M"}, {0.0, "0"}, {2.5e15, "2.5A"}};
    for (const auto& [money, text] : cases) {
        CurrentGame::SetMoney(money);
        EXPECT_EQ(run.TextOf("Top/Money/Text"), text) << money;
    }
}

TEST(MainHud, IncomeBoostStartsTheGlobalPriceBoosterOnlyForAWatchedVideo) {
    HudRun run;
    run.shop.globalPriceBooster = std::make_shared<BoosterUpgrade>();
    struct Case {
        bool installed;
        bool result;
        std::size_t startedAfter;
    };
    // The stand-by answers "not available"; a failed video starts nothing either.
    for (const Case c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
        HudAds::Install(c.installed ? &run.ads : nullptr);
        run.ads.result = c.result;
        run.Tap("Bottom/IncomeBoostButton");
        EXPECT_EQ(run.shop.started.size(), c.startedAfter);
    }
    EXPECT_EQ(run.ads.rewarded.back(), "global_income_boost");
    EXPECT_EQ(run.shop.started.back().second, -1);
}

TEST(MainHud, APopupOverThePlayfieldTakesThePressesBehindIt) {
    HudRun run;
    CurrentGame::SetMoney(10'000.0);
    run.Tap("Bottom/UpgradesButton");
    ASSERT_TRUE(run.Part("UpgradesPopup")->activeInHierarchy());
    // The boosters button lies under the popup's backdrop: pressing there opens nothing.
    run.Tap("Bottom/BoostersButton");
    EXPECT_FALSE(run.Part("BoostersPopup")->activeInHierarchy());
}

} // namespace
