/*
 * Runs a whole game and checks the rules of its playfield: binding stations and workers to the
 * level, upgrades, deliveries and milestones, boosters and income. The fixture starts the game
 * first and then takes the playfield from it, so the tests act on a running level and read the
 * results from its stats, level data, analytics events and actors. Time matters only for the
 * booster, whose end is reached by running the game for set spans.
 */
#include <gtest/gtest.h>

#include "e2e/loop/loop_game.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/economy/boosters/shop_upgrade.h"
#include "game/economy/income/income_manager.h"
#include "game/economy/milestones/milestone_entry.h"
#include "game/state/current_game.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_delivery.h"

namespace {

using Ids = std::vector<std::string>;

// A delivery point without a station behind it, so a test can choose whether the delivery is a VIP
// one.
struct FixedDeliveryPoint final : IDeliveryPoint {
    bool vip = false;
    bool IsVipDelivery() const override { return vip; }
    glm::vec3 DeliveryWorldPosition() const override { return glm::vec3(0.0f); }
};

class PackagingPlayfieldTest : public testing::Test {
protected:
    PackagingPlayfieldTest() {
        game.Start();
        field = game.playfield();
    }
    const ShopUpgrade& Upgrade(const std::string& id) {
        for (const auto& upgrade : field->LevelData()->availableUpdgrades)
            if (upgrade->Id() == id) return *upgrade;
        // An unknown id stops the test with a clear message. The returned reference points into
        // the level data and is valid only as long as that holds the upgrade.
        throw std::runtime_error("no upgrade " + id);
    }
    std::int32_t Deliveries() const { return field->LevelData()->totalDeliveries; }

    LoopGame game;
    // Borrowed from the game, which must be started before this is set.
    PackagingPlayfield* field = nullptr;
};

} // namespace

TEST_F(PackagingPlayfieldTest, EveryStationItPlacesAndEveryForkliftItMakesWorksForIt) {
    const IStationLevel* level = field;
    const auto docks = game.Docks();
    const auto stations = game_testing::ByGridIndex<GridObjectDelivery>();
    ASSERT_FALSE(docks.empty());
    ASSERT_FALSE(stations.empty());
    for (const auto* dock : docks)
        EXPECT_EQ(dock->Level(), level) << dock->index;
    for (const auto* station : stations)
        EXPECT_EQ(station->Level(), level) << station->index;
    field->ClaimShopUpgrade(Upgrade("forklift_2")); // a forklift made later is bound too
    ASSERT_EQ(field->forkliftEmployeeActorList.size(), 2u);
    // The cast to a reference throws if an actor is not bound to a level at all, so that case
    // fails the test too.
    for (const auto& actor : field->forkliftEmployeeActorList)
        EXPECT_EQ(dynamic_cast<const LevelBound&>(*actor).Level(), level);
}

TEST_F(PackagingPlayfieldTest, ClaimingAnUpgradeTwiceAppliesItOnce) {
    ASSERT_EQ(field->forkliftEmployeeCount.Value(), 1.0);
    field->ClaimShopUpgrade(Upgrade("forklift_2"));
    field->ClaimShopUpgrade(Upgrade("forklift_2"));
    EXPECT_EQ(field->forkliftEmployeeCount.Value(), 2.0);
    EXPECT_EQ(field->forkliftEmployeeActorList.size(), 2u) << "one employee per count change";
    // The list of purchases must hold the id once as well, not only the count of forklifts.
    EXPECT_EQ(field->LevelData()->purchasedUpgrades, Ids{"forklift_2"});
}

TEST_F(PackagingPlayfieldTest, AVipDeliveryCountsTwo) {
    FixedDeliveryPoint plain, vip;
    vip.vip = true;
    field->OnDelivery(plain);
    field->OnDelivery(vip);
    // One for the plain delivery and two for the VIP one, on a level that starts at 0.
    EXPECT_EQ(Deliveries(), 3);
}

TEST_F(PackagingPlayfieldTest, CrossingTwoMilestonesAtOnceReportsBothWithTheTierReachedAndAppliesBoth) {
    // With a third milestone still ahead, reaching the second cannot finish the level's list, so
    // the call below returns false.
    ASSERT_GE(field->MilestoneCount(), 3);
    const int first = field->GetMilestoneAtIndex(0)->Level();
    const int second = field->GetMilestoneAtIndex(1)->Level();
    // Stops one delivery short of the first milestone; the events up to here are then dropped so
    // that only the crossing is recorded.
    field->IncrementDeliveryCount(first - 1);
    game.analytics.events.clear();
    const double bays = field->servicePointCount.Value();
    const double forklifts = field->forkliftEmployeeCount.Value();

    // Lands exactly on the second milestone. If they stood at 10 and 25, the count would go from 9
    // by 16 to 25.
    EXPECT_FALSE(field->IncrementDeliveryCount(second - first + 1));
    const std::string tier = "MilestoneHit_0_2";
    // Each milestone sends a pair of events. Both pairs carry the tier reached at the end, 2, even
    // the one for the first milestone.
    EXPECT_EQ(game.analytics.EventIds(), (Ids{"MilestoneHit", tier, "MilestoneHit", tier}));
    for (int i : {0, 2}) {
        // The parameter has to be present before the next line dereferences it.
        ASSERT_TRUE(game.analytics.events[i].Parameter("index"));
        EXPECT_EQ(*game.analytics.events[i].Parameter("index"), "2");
    }
    EXPECT_EQ(*game.analytics.events[0].Parameter("xp"), std::to_string(first));
    // Unlike the index, the xp value is that of the milestone itself, which tells the two reports
    // apart.
    EXPECT_EQ(*game.analytics.events[2].Parameter("xp"), std::to_string(second));
    // Level 1: the first milestone adds a loading bay, the second a forklift.
    EXPECT_EQ(field->servicePointCount.Value(), bays + 1.0);
    EXPECT_EQ(field->forkliftEmployeeCount.Value(), forklifts + 1.0);
}

TEST_F(PackagingPlayfieldTest, PassingTheLastMilestoneReportsTheLevelsMilestonesDone) {
    const int last = field->GetMilestoneAtIndex(field->MilestoneCount() - 1)->Level();
    EXPECT_FALSE(field->IncrementDeliveryCount(last - 1));
    // Only the delivery that reaches the last milestone returns true; one short of it the answer
    // is still false.
    EXPECT_TRUE(field->IncrementDeliveryCount(1));
}

TEST_F(PackagingPlayfieldTest, LargestTruckSizeIsThatOfTheBoughtDocks) {
    EXPECT_EQ(field->MaxTruckSize(), 12) << "level 1's first dock; the second is not bought";
}

TEST_F(PackagingPlayfieldTest, ABoosterStartedTwiceRunsForBothDurationsThenItsEffectsGo) {
    const auto booster = field->LevelData()->availableBoosters.front(); // the parking assistant
    ASSERT_FALSE(booster->pickRandomSupply);
    TruckArea& area = *game.area();
    int finished = 0;
    field->BoosterFinished.Subscribe([&finished](const BoosterDataPtr&, const BoosterUpgrade*,
                                                 Kiln::EffectsSystem::IStatsHolder*) { ++finished; });

    const BoosterDataPtr data = field->StartBooster(booster, -1);
    // Kept as a value before the second start, because that start moves the end time of the same
    // data object.
    const engine::DateTime firstEnd = data->EndTime();
    EXPECT_EQ(field->StartBooster(booster, -1), data) << "a running booster is extended, not started again";
    EXPECT_NEAR(data->EndTime().SecondsSince(firstEnd), booster->duration, 1e-3);
    EXPECT_EQ(area.isParkingAssistantActive.Value(), 1.0) << "its effect is attached once";
    EXPECT_EQ(field->LevelData()->_activeBoosters.size(), 1u);

    // Both durations together end 5 s after this point, and the next run goes 5 s beyond the end.
    // The margins keep the check clear of frame rounding.
    game.RunSeconds(2.0 * booster->duration - 5.0);
    EXPECT_EQ(finished, 0);
    game.RunSeconds(10.0);
    // Two starts but one end: the extended booster reports its finish a single time.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(area.isParkingAssistantActive.Value(), 0.0);
    EXPECT_TRUE(field->LevelData()->_activeBoosters.empty());
    EXPECT_EQ(field->GetActiveBoosterData(booster->Id()), nullptr);
}

TEST_F(PackagingPlayfieldTest, TheLevelsIncomeCountsEveryIncreaseOfThePlayersMoney) {
    IncomeManager& income = *field->incomeManager;
    const double before = income.CalculateSum();
    const double money = CurrentGame::money();
    CurrentGame::SetMoney(money + 100);
    // A drop from +100 to +40, which income must ignore. The rises are 100 and then 12.5, together
    // 112.5, while the money itself ends only 52.5 higher.
    CurrentGame::SetMoney(money + 40);
    CurrentGame::SetMoney(money + 52.5);
    EXPECT_DOUBLE_EQ(income.CalculateSum() - before, 112.5);
}
