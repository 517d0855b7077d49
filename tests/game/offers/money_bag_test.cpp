/*
 * Checks a money bag dropped by a bought dock: what it is worth, where it lands, and when it
 * disappears. Left alone it expires after thirty seconds without paying, while a tap opens its
 * popup and keeps it until it is destroyed.
 */
#include "game/level/offers/level_money_bags.h"
#include "game/offers/offers_game.h"
#include "game/state/current_game.h"
#include "game/stations/grid_object_truck_supply.h"

namespace offers_test {
namespace {

struct DroppedBag : testing::Test {
    DroppedBag() {
        game.StartLevel(1);
        game.BuyDocks(1);
        dock = game.BoughtDock(0);
        if (dock) dock->GenerateMoneyBag();
        // The bag is kept only if exactly one exists; otherwise the reference stays empty and each
        // test stops at its first assertion.
        const auto bags = game.engine.FindObjectsOfType<MoneyBag>();
        if (bags.size() == 1) bag = bags.front();
    }
    glm::vec3 TapPoint() const { return bag->transform()->position() + glm::vec3(0.0f, 0.4f, 0.0f); }
    OffersGame game;
    GridObjectTruckSupply* dock = nullptr;
    engine::Ref<MoneyBag> bag;
};

TEST_F(DroppedBag, ItJumpsToItsRestingPointWorthTheRecentIncomeOverTheDocksDivider) {
    ASSERT_TRUE(bag);
    EXPECT_DOUBLE_EQ(bag->money, game.playfield()->RecentIncome() / dock->moneyBagDivider);
    EXPECT_EQ(bag->transform()->parent(), dock->transform());
    game.RunSeconds(LevelMoneyBags::kJumpSeconds + 0.1);
    EXPECT_LT(glm::length(bag->transform()->localPosition - dock->moneyBagEndTransform->localPosition),
              0.01f);
}

TEST_F(DroppedBag, UntouchedForThirtySecondsItIsGoneAndPaidNothing) {
    ASSERT_TRUE(bag);
    const double money = CurrentGame::money();
    // 29.5 s and then 30.5 s, one look on each side of the expiry.
    game.RunSeconds(MoneyBag::kExpirySeconds - 0.5);
    EXPECT_TRUE(bag);
    game.RunSeconds(1.0);
    EXPECT_FALSE(bag);
    EXPECT_EQ(CurrentGame::money(), money);
    EXPECT_TRUE(game.popups.bags.empty());
}

TEST_F(DroppedBag, TappedAtTwentyNineSecondsItWaitsForThePopupsAnswer) {
    ASSERT_TRUE(bag);
    game.RunSeconds(29.0);
    game.TapWorld(TapPoint());
    ASSERT_EQ(game.popups.bags.size(), 1u);
    EXPECT_EQ(game.popups.bags.front().get(), bag.get());
    EXPECT_TRUE(bag->tapped);
    // Four times the expiry, so a timer still running after the tap would show.
    game.RunSeconds(120.0);
    ASSERT_TRUE(bag) << "kept while its popup is open";
    bag->Destroy();
    // The bag is looked at again only after two frames, which gives Destroy time to act.
    game.Run(2);
    EXPECT_FALSE(bag);
}

} // namespace
} // namespace offers_test
