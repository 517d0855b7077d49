#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "hud_fixture.h"
#include "services/testing/fake_remote_config_manager.h"

namespace {

// Installs a remote configuration answering from a table for one scope.
struct RemoteValues {
    testing_support::FakeRemoteConfigManager remote;
    RemoteValues() { Kiln::Core::KilnCore::SetRemoteConfigManager(&remote); }
    ~RemoteValues() { Kiln::Core::KilnCore::SetRemoteConfigManager(nullptr); }
};

// The rewarded price of a row is its price over the divider the remote configuration gives.
TEST(UpgradeRemotePrice, TheRewardedPriceFollowsTheRemoteDivider) {
    const struct {
        const char* key;
        float divider;
        const char* shown; // forklift_2 costs 400
        double price;
    } cases[] = {
        {"RewardedPriceDivider", 2.0f, "200", 200.0},  {"RewardedPriceDivider", 8.0f, "50", 50.0},
        {"SomeOtherKey", 2.0f, "100", 100.0},         // the key is not given: the divider stays 4
        {"RewardedPriceDivider", 0.0f, "100", 100.0}, // no divider of zero or below
        {"RewardedPriceDivider", -2.0f, "100", 100.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.divider));
        HudRun run;
        RemoteValues values;
        values.remote.floats[c.key] = c.divider;
        run.manager->currentGameData.levelNo = 1; // rewarded purchases are sold from the second level on
        CurrentGame::SetMoney(1000.0);
        run.Tap("Bottom/UpgradesButton");
        UpgradeItem* row = run.hud->upgradesPopup->upgradeItems.at(0);
        ASSERT_EQ(row->id, "forklift_2");
        EXPECT_EQ(ui_find::Get<engine::Text>(row->gameObject(), "RewardedButton/Price")->text, c.shown);
        run.TapAt(ui_find::Object(row->gameObject(), "RewardedButton")); // the video is watched
        EXPECT_EQ(run.shop.claimed, std::vector<std::string>{"forklift_2"});
        EXPECT_DOUBLE_EQ(CurrentGame::money(), 1000.0 - c.price);
    }
}

} // namespace
