#include <gtest/gtest.h>

#include <vector>

#include "game/economy/milestones/milestone_entry.h"
#include "game/stations/truck_supply_visual.h"
#include "level1_fixture.h"

namespace stations_test {
namespace {

using DockLevelsTest = Level1Test;

int ShownStage(const GridObjectTruckSupply& dock) {
    int shown = -1;
    for (std::size_t i = 0; i < dock._visuals.size(); ++i)
        if (dock._visuals[i]->gameObject()->activeSelf()) {
            EXPECT_EQ(shown, -1) << "one stage at a time";
            shown = static_cast<int>(i);
        }
    return shown;
}

// Buying the first dock of level 1 up level by level, through the operation its popup calls: each
// level costs the dock's upgrade price, and the milestones of the shipped level table change capacity,
// worker count and visual stage.
TEST_F(DockLevelsTest, BuyingLevelsFollowsTheDockLevelTable) {
    GridObjectTruckSupply& dock = Dock(0);
    GODataTruckSupply& data = *dock.TSData();
    std::vector<int> reached;
    dock.milestoneReached.Subscribe(
        [&reached](const Kiln::Idle::Milestones::MilestoneEntry& m) { reached.push_back(m.Level()); });
    CurrentGame::SetMoney(10000.0);
    const double globalMultiplier = playfield()->priceMultiplier.Value();

    struct Row {
        int level, capacity, workers, stage;
        bool milestone;
    };
    // From the level file: +2 capacity at 3 and 8, a packer and a stage at 5 and 12, a stage at 15.
    const Row table[] = {
        {2, 4, 1, 0, false},  {3, 6, 1, 0, true},   {4, 6, 1, 0, false}, {5, 6, 2, 1, true},
        {6, 6, 2, 1, false},  {7, 6, 2, 1, false},  {8, 8, 2, 1, true},  {9, 8, 2, 1, false},
        {10, 8, 2, 1, false}, {11, 8, 2, 1, false}, {12, 8, 3, 2, true}, {13, 8, 3, 2, false},
        {14, 8, 3, 2, false}, {15, 8, 3, 3, true},
    };
    for (const Row& row : table) {
        const double price = dock.NextLevelPrice();
        const double before = CurrentGame::money();
        reached.clear();
        ASSERT_TRUE(dock.BuyNextLevel()) << row.level;
        RunSeconds(1.0); // a new stage grows in
        EXPECT_EQ(data.Level(), row.level);
        EXPECT_NEAR(before - CurrentGame::money(), price, 1e-9) << row.level;
        EXPECT_EQ(dock.Capacity(), row.capacity) << row.level;
        EXPECT_EQ(static_cast<int>(data.workerCount.Value()), row.workers) << row.level;
        EXPECT_EQ(ShownStage(dock), row.stage) << row.level;
        EXPECT_EQ(reached, row.milestone ? std::vector<int>{row.level} : std::vector<int>{}) << row.level;
    }
    EXPECT_DOUBLE_EQ(playfield()->priceMultiplier.Value(), globalMultiplier + 0.05)
        << "the last milestone is global";

    const double money = CurrentGame::money();
    EXPECT_FALSE(dock.CanBuyNextLevel());
    EXPECT_FALSE(dock.BuyNextLevel()) << "past the last milestone there is nothing to buy";
    EXPECT_EQ(data.Level(), 15);
    EXPECT_DOUBLE_EQ(CurrentGame::money(), money);
}

TEST_F(DockLevelsTest, TheFirstBuyPurchasesARevealedDockAndShortMoneyIsRefused) {
    GridObjectTruckSupply& dock = Dock(1);
    CurrentGame::SetMoney(1e9);
    EXPECT_FALSE(dock.BuyNextLevel()) << "a hidden dock cannot be bought";
    playfield()->servicePointCount.UpdateBaseValue(2.0);
    ASSERT_FALSE(dock.Hidden());
    EXPECT_FALSE(dock.Activated());

    const double price = dock.NextLevelPrice();
    CurrentGame::SetMoney(price - 1.0);
    EXPECT_FALSE(dock.BuyNextLevel());
    EXPECT_FALSE(dock.Purchased());
    EXPECT_DOUBLE_EQ(CurrentGame::money(), price - 1.0);

    CurrentGame::SetMoney(price);
    std::vector<int> reached;
    dock.milestoneReached.Subscribe(
        [&reached](const Kiln::Idle::Milestones::MilestoneEntry& m) { reached.push_back(m.Level()); });
    ASSERT_TRUE(dock.BuyNextLevel());
    EXPECT_EQ(dock.TSData()->Level(), 1);
    EXPECT_TRUE(dock.Activated());
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 0.0);
    EXPECT_EQ(reached, std::vector<int>{1});
    EXPECT_EQ(playfield()->truckSupplyGridObjects.size(), 2u);
    EXPECT_EQ(playfield()->GetAvailableTruckSupplyGridObjects().size(), 2u) << "it takes trucks now";
}

// The developer shortcut buys ten levels at once from an unbought dock; the purchase lands on level 1
// and the ten are added on top, as the shortcut always did.
TEST_F(DockLevelsTest, IncrementingAnUnboughtDockPurchasesItAtLevelOne) {
    GridObjectTruckSupply& dock = Dock(1);
    playfield()->servicePointCount.UpdateBaseValue(2.0);
    dock.IncrementLevel(10);
    EXPECT_EQ(dock.TSData()->Level(), 1);
    EXPECT_TRUE(dock.Activated());
}

} // namespace
} // namespace stations_test
