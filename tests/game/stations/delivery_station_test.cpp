#include <gtest/gtest.h>

#include "game/playfield/grid/action_node.h"
#include "level1_fixture.h"

namespace stations_test {
namespace {

class DeliveryStationTest : public Level1Test {
protected:
    ProductDefinitionPtr Crate() const { return Raw()->ConversionTarget(); }
    int Deliveries() const { return playfield()->LevelData()->totalDeliveries; }
    // Hands a crate to the station as a forklift does and waits for it to land.
    int DeliveriesOfOneCrate(GridObjectDelivery& station) {
        const int before = Deliveries();
        const std::int64_t landed = station.CratesDelivered();
        EXPECT_TRUE(station.AddItem(Crate(), 1, nullptr));
        EXPECT_TRUE(RunUntil([&] { return station.CratesDelivered() == landed + 1; }, 3.0));
        return Deliveries() - before;
    }
};

// A crate landing at a VIP train counts two deliveries; at a plain train one. The second station opens
// with its own train when the delivery point count grows.
TEST_F(DeliveryStationTest, AVipTrainsCrateCountsTwoDeliveries) {
    GridObjectDelivery& plain = *Stations()[0];
    GridObjectDelivery& later = *Stations()[1];
    ASSERT_FALSE(plain.IsVipDelivery());
    playfield()->vipProbability.UpdateBaseValue(1.0);
    playfield()->deliveryPointCount.UpdateBaseValue(2.0);
    ASSERT_TRUE(later.Activated());
    EXPECT_TRUE(later.IsVipDelivery());
    EXPECT_TRUE(later.trainList[1]->activeSelf()) << "the VIP model shows";
    ASSERT_TRUE(RunUntil([&] { return later.forkliftDeliverActionNode->isAvailable; }, 2.0));

    EXPECT_EQ(DeliveriesOfOneCrate(later), 2);
    EXPECT_EQ(DeliveriesOfOneCrate(plain), 1);
}

// Spots: capacity counts crates held and spots promised; a full station closes, sends its train once,
// the crates leave with it back to the pool, and it opens again after the cooldown.
TEST_F(DeliveryStationTest, AFullStationSendsItsTrainAndReopensEmptyAfterTheCooldown) {
    GridObjectDelivery& station = *Stations()[0];
    const int capacity = static_cast<int>(station.capacity.Value());
    ASSERT_TRUE(RunUntil([&] { return station.forkliftDeliverActionNode->isAvailable; }, 2.0));
    ASSERT_TRUE(station.ReserveSpot(capacity - 1));
    EXPECT_EQ(station.GetUnreservedSpotCount(), 1);
    EXPECT_FALSE(station.ReserveSpot(2));
    ASSERT_TRUE(station.UnReserveSpot(capacity - 1));
    EXPECT_FALSE(station.UnReserveSpot(1)) << "never below zero";

    for (int i = 0; i < capacity; ++i)
        ASSERT_TRUE(station.AddItem(Crate(), 1, nullptr));
    EXPECT_FALSE(station.AddItem(Crate(), 1, nullptr)) << "full";
    EXPECT_FALSE(station.forkliftDeliverActionNode->isAvailable);
    EXPECT_FALSE(station.CanReserveSpot(1));
    ASSERT_TRUE(RunUntil([&] { return station.CratesHeld() == 0; }, 5.0)) << "the train takes them";
    EXPECT_EQ(station.CratesDelivered(), capacity);
    EXPECT_FALSE(station.forkliftDeliverActionNode->isAvailable) << "closed through the cooldown";
    ASSERT_TRUE(RunUntil([&] { return station.forkliftDeliverActionNode->isAvailable; },
                         station.cooldownDuration.Value() + 3.0));
    EXPECT_TRUE(station.CanReserveSpot(capacity));
}

} // namespace
} // namespace stations_test
