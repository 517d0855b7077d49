#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "hud_fixture.h"

namespace {

// Returns a copy of the list, so a loop over it is not disturbed when a purchase changes the
// popup's own; call it again to see the rows after a purchase.
std::vector<UpgradeItem*> Rows(HudRun& run) {
    return run.hud->upgradesPopup->upgradeItems;
}
engine::GameObject* RowPart(UpgradeItem* row, const char* path) {
    return ui_find::Object(row->gameObject(), path);
}
// The path must name an existing part that carries a Button, since both pointers are used
// directly.
bool Interactable(UpgradeItem* row, const char* path) {
    return RowPart(row, path)->GetComponent<engine::Button>()->IsInteractable();
}

TEST(UpgradePopup, OpensWithTheUnboughtUpgradesAndClosesWithItsTweens) {
    HudRun run;
    run.Tap("Bottom/UpgradesButton");
    auto* inside = run.Part("UpgradesPopup/Inside");
    EXPECT_TRUE(inside->activeInHierarchy());
    EXPECT_LT(inside->transform()->localScale.x, 1.0f) << "grows from 0.8";
    // Long enough for the opening tween to end, so the scale must have arrived at exactly 1.
    run.RunSeconds(0.35);
    EXPECT_FLOAT_EQ(inside->transform()->localScale.x, 1.0f);
    ASSERT_EQ(Rows(run).size(), 5u);
    EXPECT_EQ(Rows(run)[0]->id, "forklift_2");
    EXPECT_EQ(ui_find::Get<engine::Text>(Rows(run)[0]->gameObject(), "BuyButton/Price")->text, "400");
    // On the first level neither the rewarded purchase nor the outsource offer is sold.
    EXPECT_FALSE(RowPart(Rows(run)[0], "RewardedButton")->activeSelf());
    EXPECT_FALSE(run.Part("UpgradesPopup/Inside/Outsource")->activeSelf());

    run.Tap("UpgradesPopup/Inside/CloseButton");
    EXPECT_TRUE(Rows(run).empty()) << "rows live only while the popup shows";
    run.RunSeconds(0.35);
    // The list is read straight after the tap, but the popup itself only after the closing tween
    // has had its time.
    EXPECT_FALSE(run.Part("UpgradesPopup")->activeInHierarchy());
}

TEST(UpgradePopup, BuysWithMoneyOnlyWhatTheMoneyCovers) {
    HudRun run;
    CurrentGame::SetMoney(350.0);
    run.Tap("Bottom/UpgradesButton");
    run.RunSeconds(0.35);
    const auto rows = Rows(run);
    ASSERT_EQ(rows.size(), 5u);
    // forklift_2 400, delivery_point_2 600, truck_cooldown_1 300, forklift_capacity_1 500, price_apple 450
    const bool expected[] = {false, false, true, false, false};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Interactable(rows[i], "BuyButton"), expected[i]) << rows[i]->id;

    run.TapAt(RowPart(rows[0], "BuyButton")); // refused: nothing changes
    EXPECT_TRUE(run.shop.claimed.empty());
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 350.0);

    // The copy taken before the purchases still has truck_cooldown_1 at index 2. Its 300 leaves 50
    // of the 350.
    run.TapAt(RowPart(rows[2], "BuyButton"));
    EXPECT_EQ(run.shop.claimed, std::vector<std::string>{"truck_cooldown_1"});
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 50.0);
    ASSERT_EQ(Rows(run).size(), 4u) << "rebuilt without the bought upgrade";
    EXPECT_NE(run.analytics.Find("UpgradePurchased"), nullptr);
    EXPECT_NE(run.analytics.Find("UpgradePurchased_0_truck_cooldown_1"), nullptr);

    CurrentGame::SetMoney(1000.0); // the rows follow the money
    // The popup was not reopened: the first remaining row, forklift_2 at 400, must become buyable
    // from the money change alone.
    EXPECT_TRUE(Interactable(Rows(run)[0], "BuyButton"));
}

TEST(UpgradePopup, LastPurchaseLeavesAnEmptyListAndItsMessage) {
    HudRun run;
    auto& level = run.level();
    // Starts at 1, so the first upgrade is the only one left to buy.
    for (std::size_t i = 1; i < level.availableUpdgrades.size(); ++i)
        level.purchasedUpgrades.push_back(level.availableUpdgrades[i]->Id());
    // Exactly the price of that upgrade, so money equal to the price must be enough.
    CurrentGame::SetMoney(400.0);
    run.Tap("Bottom/UpgradesButton");
    ASSERT_EQ(Rows(run).size(), 1u);
    EXPECT_FALSE(run.Part("UpgradesPopup/Inside/AllPurchased")->activeSelf());
    run.TapAt(RowPart(Rows(run)[0], "BuyButton"));
    EXPECT_TRUE(Rows(run).empty());
    EXPECT_TRUE(run.Part("UpgradesPopup/Inside/AllPurchased")->activeSelf());
}

TEST(UpgradePopup, RewardedPurchaseCostsAQuarterAndNeedsAWatchedVideo) {
    HudRun run;
    run.manager->currentGameData.levelNo = 1; // rewarded purchases are sold from the second level on
    // 150 lies between the rewarded price of 100 and the full price of 400, so the row's two
    // buttons must differ.
    CurrentGame::SetMoney(150.0);
    run.Tap("Bottom/UpgradesButton");
    UpgradeItem* row = Rows(run)[0]; // forklift_2, 400: rewarded for 100
    EXPECT_EQ(ui_find::Get<engine::Text>(row->gameObject(), "RewardedButton/Price")->text, "100");
    EXPECT_FALSE(Interactable(row, "BuyButton"));
    EXPECT_TRUE(Interactable(row, "RewardedButton"));

    // The advertising now reports an unwatched video, which must neither claim the upgrade nor
    // take money.
    run.ads.result = false;
    run.TapAt(RowPart(row, "RewardedButton"));
    EXPECT_TRUE(run.shop.claimed.empty());
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 150.0);

    run.ads.result = true;
    // The same row is tapped again: the failed attempt must leave it usable. This time 150 less
    // 100 leaves 50.
    run.TapAt(RowPart(row, "RewardedButton"));
    EXPECT_EQ(run.ads.rewarded.back(), "rewarded_global_upgrade");
    EXPECT_EQ(run.shop.claimed, std::vector<std::string>{"forklift_2"});
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 50.0);
}

TEST(UpgradePopup, OutsourceOfferSellsTenDeliveriesAtARisingPriceUntilTheLastMilestone) {
    HudRun run;
    run.manager->currentGameData.levelNo = 1;
    run.level().totalDeliveries = 30; // the last milestone is at 60
    CurrentGame::SetMoney(10'000.0);
    run.Tap("Bottom/UpgradesButton");
    const std::string buy = "UpgradesPopup/Inside/Outsource/BuyButton";
    // The price starts at the last upgrade's (450) and rises by a tenth each time, in single precision.
    const double prices[] = {450.0, 450.0 * static_cast<double>(1.1f), 450.0 * static_cast<double>(1.2f)};
    double money = 10'000.0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run.Get<engine::Button>(buy)->IsInteractable()) << i;
        run.Tap(buy);
        money -= prices[i];
        EXPECT_NEAR(CurrentGame::money(), money, 1e-6) << i;
        // The deliveries go 40, 50, 60, and the third purchase lands exactly on the last
        // milestone.
        EXPECT_EQ(run.level().totalDeliveries, 40 + 10 * i);
    }
    // About 8515 of the money is left, so a lack of money cannot be what disables the button.
    EXPECT_FALSE(run.Get<engine::Button>(buy)->IsInteractable()) << "60 deliveries reach the last milestone";
}

} // namespace

namespace {

TEST(UpgradePopup, OpeningAndClosingManyTimesLeavesNothingBehind) {
    HudRun run;
    run.RunSeconds(2.1); // the HUD's own money watch starts two seconds in
    // A popup that did not unsubscribe on closing would raise this count with every opening.
    const std::size_t watchers = CurrentGame::CurrencyChanged.count();
    const auto openAndClose = [&run] {
        run.Tap("Bottom/UpgradesButton");
        run.Tap("UpgradesPopup/Inside/CloseButton"); // while it still grows
        run.RunSeconds(0.35);
    };
    openAndClose(); // builds the rows the next openings take again
    const std::size_t objects = run.engine.FindObjectsOfType<engine::RectTransform>(true).size();
    for (int i = 0; i < 5; ++i)
        openAndClose();
    EXPECT_FALSE(run.Part("UpgradesPopup")->activeSelf());
    EXPECT_EQ(CurrentGame::CurrencyChanged.count(), watchers);
    EXPECT_EQ(run.engine.FindObjectsOfType<engine::RectTransform>(true).size(), objects);
}

// Advertising whose answer comes later, when the test gives it.
class DeferredAds final : public IHudAds {
public:
    // Holds only the latest answer still owed, and is empty until a video has been asked for.
    std::function<void(bool)> pending;
    void ShowRewarded(const std::string&, std::function<void(bool)> done) override {
        pending = std::move(done);
    }
    void ShowInterstitial(bool, bool, const std::string&) override {}
};

// The rows of one opening are those of the next, filled with what is current: the prices and the money's
// states, fewer rows once something was bought, and nothing owed to what the row showed before.
TEST(UpgradePopup, ReopeningFillsTheSameRowsWithWhatIsCurrent) {
    HudRun run;
    run.manager->currentGameData.levelNo = 1;
    CurrentGame::SetMoney(350.0);
    run.Tap("Bottom/UpgradesButton");
    const std::vector<UpgradeItem*> first = Rows(run);
    ASSERT_EQ(first.size(), 5u);
    DeferredAds ads;
    HudAds::Install(&ads);
    run.TapAt(RowPart(first[0], "RewardedButton")); // forklift_2 for 100: the video still plays
    ASSERT_TRUE(ads.pending);
    run.Tap("UpgradesPopup/Inside/CloseButton");
    run.RunSeconds(0.35);
    for (UpgradeItem* row : first)
        EXPECT_FALSE(row->gameObject()->activeInHierarchy());

    // Bought while the popup is closed, so every reused row moves on by one upgrade: the first
    // goes from forklift_2 to delivery_point_2.
    run.level().purchasedUpgrades.push_back("forklift_2");
    // Covers the dearest remaining upgrade, 600, so each buy button must be enabled although 350
    // had left most of them disabled.
    CurrentGame::SetMoney(1000.0);
    run.Tap("Bottom/UpgradesButton");
    run.RunSeconds(0.35);
    const std::vector<UpgradeItem*> second = Rows(run);
    ASSERT_EQ(second.size(), 4u);
    const char* ids[] = {"delivery_point_2", "truck_cooldown_1", "forklift_capacity_1", "price_apple"};
    for (std::size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i], first[i]) << "taken again in order";
        EXPECT_EQ(second[i]->id, ids[i]);
        EXPECT_TRUE(Interactable(second[i], "BuyButton")) << ids[i];
    }
    EXPECT_EQ(ui_find::Get<engine::Text>(second[0]->gameObject(), "BuyButton/Price")->text, "600");
    EXPECT_FALSE(first[4]->gameObject()->activeSelf()) << "the row left over waits hidden";

    ads.pending(true); // the old row's video ends: the row shows another upgrade now
    // The answer was owed to forklift_2, but its row now shows delivery_point_2: neither may be
    // claimed and no money may go.
    EXPECT_TRUE(run.shop.claimed.empty());
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 1000.0);

    run.TapAt(RowPart(second[1], "BuyButton")); // truck_cooldown_1, 300
    EXPECT_EQ(run.shop.claimed, std::vector<std::string>{"truck_cooldown_1"});
    ASSERT_EQ(Rows(run).size(), 3u);
    // With truck_cooldown_1 gone the rows close up, and what stood at index 2 is now at index 1.
    EXPECT_EQ(Rows(run)[1]->id, "forklift_capacity_1");
    // The local ads are declared after run and so destroyed before it; the fixture's own are put
    // back while both exist.
    HudAds::Install(&run.ads);
}

} // namespace
