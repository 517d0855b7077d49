#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "hud_loop.h"
#include "reliable_ads.h"

namespace {

// "Income x2 — Watch a video" on the real playfield of the second city: the video is watched out on
// the simulated network, the playfield's income multiplier doubles for the booster's time, and the
// button counts it down with its fill.
TEST(IncomeBoost, AWatchedVideoDoublesTheIncomeAndTheButtonCountsItDown) {
    HudLoop game;
    GameManager* manager = game.manager;
    manager->currentGameData.levelNo = 1; // the first city shows no income boost
    manager->currentGameData.levelData = manager->GetLevelData(1);
    ASSERT_TRUE(manager->currentGameData.levelData);
    manager->LoadPlayfield(true);
    ASSERT_TRUE(game.RunUntil([&] { return manager->levelLoaded() && game.playfield(); }, 5.0));
    game.Run(20);

    PackagingPlayfield* field = game.playfield();
    ASSERT_NE(field->GlobalPriceBooster(), nullptr) << "the playfield offers the authored income boost";
    EXPECT_EQ(game.Get<engine::Text>("Bottom/IncomeBoostButton/MainText")->text, "Income x2");

    ReliableAds ads(game.analytics);
    const auto& reliable = ads.settingsInForce;
    game.RunSeconds(5);
    ASSERT_TRUE(MyAdManager::isRewardedReady());

    const double before = field->priceMultiplier.Value();
    game.Tap("Bottom/IncomeBoostButton");
    EXPECT_FALSE(field->GlobalPriceBoostActive()) << "not before the video ends";
    game.RunSeconds(reliable.rewardedRewardAfterSeconds + 1);
    ASSERT_TRUE(field->GlobalPriceBoostActive());
    EXPECT_DOUBLE_EQ(field->priceMultiplier.Value(), 2.0 * before);

    game.RunSeconds(30);
    auto* timer = game.Get<engine::Text>("Bottom/IncomeBoostButton/Timer");
    EXPECT_TRUE(timer->gameObject()->activeInHierarchy());
    EXPECT_FALSE(timer->text.empty());
    EXPECT_GT(game.Get<engine::Image>("Bottom/IncomeBoostButton/Fill")->fillAmount, 0.1f);

    const double duration = field->GlobalPriceBooster()->duration;
    game.RunSeconds(duration);
    EXPECT_FALSE(field->GlobalPriceBoostActive()) << "it ends on its own time";
    EXPECT_DOUBLE_EQ(field->priceMultiplier.Value(), before);
}

} // namespace
