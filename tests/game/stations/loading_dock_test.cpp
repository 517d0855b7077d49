/*
 * Checks how the first level's docks and stations start out, then follows one truck from its
 * arrival to the delivery of its crates. The truck picks a dock by itself, and the engine is
 * stepped until it has parked, been emptied and gone, then until the forklift has finished. Money,
 * trucks served and total deliveries are compared with values read before the truck is sent, so
 * the level's starting totals drop out.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "game/actors/forklift_employee_actor.h"
#include "game/level/truck_area/truck_area.h"
#include "game/stations/truck_supply_loader.h"
#include "level1_fixture.h"

namespace stations_test {
namespace {

using Kiln::Idle::ItemVisualization::GridStacker;

// Crates the dock's stack ever received.
struct CrateCounter {
    // The handler keeps this object's address, so the counter has to stay in place while crates
    // can still arrive. Crates stacked before it was made are not counted.
    explicit CrateCounter(GridObjectTruckSupply& dock) {
        dock.InvVisualizer()->ItemAdded.Subscribe([this](Item*, int) { ++count; });
    }
    int count = 0;
};

TEST_F(Level1Test, DocksAndStationsAreBuiltWithTheirCollidersAndStartAsTheLevelSays) {
    ASSERT_EQ(Docks().size(), 2u);
    GridObjectTruckSupply& bought = Dock(0);
    GridObjectTruckSupply& locked = Dock(1);
    EXPECT_TRUE(bought.Activated());
    EXPECT_FALSE(bought.Hidden());
    EXPECT_TRUE(locked.Hidden()); // one service point: only the first dock shows
    EXPECT_FALSE(locked.Activated());
    ASSERT_EQ(playfield()->truckSupplyGridObjects.size(), 1u);
    EXPECT_EQ(playfield()->truckSupplyGridObjects[0].get(), &bought);

    const int truckLayer = engine::LayerMask::NameToLayer("TruckLayer");
    EXPECT_EQ(bought.gameObject()->layer, truckLayer);
    EXPECT_EQ(bought.gameObject()->tag, "TruckSupplyGridObject");
    ASSERT_TRUE(bought._interactionTrigger);
    EXPECT_EQ(bought._interactionTrigger->gameObject()->tag, "DrawCollider");
    EXPECT_EQ(bought._interactionTrigger->gameObject()->layer, truckLayer);
    EXPECT_TRUE(bought._interactionTrigger->enabled());
    EXPECT_FALSE(locked._interactionTrigger->enabled());
    ASSERT_NE(bought.employeeSupplyActionNode, nullptr);
    EXPECT_EQ(bought.employeeSupplyActionNode->actionType, ActionType::ForkliftEmployeeSupplyActionNode);
    ASSERT_NE(bought.truckHelperActionNode, nullptr);
    EXPECT_NE(bought.truckTransform(), nullptr);

    ASSERT_EQ(Stations().size(), 2u);
    EXPECT_TRUE(Stations()[0]->Activated());
    EXPECT_FALSE(Stations()[1]->Activated()); // one delivery point
    EXPECT_EQ(playfield()->forkliftEmployeeActorList.size(), 1u);
}

// A truck of two batches: two crates, each paid at price x reward multiplier x boost x global
// multiplier; the truck leaves empty and counts as served; the forklift delivers both crates.
TEST_F(Level1Test, APackedTruckEarnsPerCrateLeavesAndItsCratesAreDelivered) {
    GridObjectTruckSupply& dock = Dock(0);
    CrateCounter crates(dock);
    // One crate takes PackingCount items, so 2 * batch fills two crates: with a batch of 5, for
    // example, the truck would bring 10 items.
    const int batch = dock.PackingCount();
    // No booster is started in this test, so the boost factor is 1 and is left out here.
    const double perCrate = Raw()->Data().ProductPrice().Value() *
                            dock.TSData()->packagingRewardMultiplier.Value() *
                            playfield()->priceMultiplier.Value();
    const double moneyBefore = CurrentGame::money();
    const int servedBefore = playfield()->truckArea->trucksServed;
    const int deliveriesBefore = playfield()->LevelData()->totalDeliveries;

    // The Ref turns false once the truck is destroyed, which is how the wait below notices that it
    // has left.
    engine::Ref<Truck> truck(SendTruck(2 * batch));
    // No frame has run since the truck was sent: the dock is already assigned when SendTruck
    // returns.
    ASSERT_EQ(dock.AssignedTruck(), truck.get());
    const bool parked = Park(truck.get());
    ASSERT_TRUE(parked) << (truck ? static_cast<int>(truck->state) : -1) << " at "
                        << (truck ? truck->actorPlacementData.x : -1) << ","
                        << (truck ? truck->actorPlacementData.y : -1);
    EXPECT_TRUE(dock.isPackaging());
    ASSERT_TRUE(RunUntil([&] { return !truck; }, 30.0)) << "the truck leaves once packed";

    EXPECT_EQ(crates.count, 2);
    EXPECT_EQ(dock.CratesPacked(), 2);
    EXPECT_DOUBLE_EQ(CurrentGame::money() - moneyBefore, 2 * perCrate);
    EXPECT_EQ(playfield()->truckArea->trucksServed, servedBefore + 1);
    EXPECT_EQ(dock.AssignedTruck(), nullptr);
    // The truck being gone does not show that the forklift is done, so delivery gets its own wait.
    ASSERT_TRUE(RunUntil([&] { return Stations()[0]->CratesDelivered() == 2; }, 30.0));
    EXPECT_EQ(playfield()->LevelData()->totalDeliveries, deliveriesBefore + 2);
    EXPECT_EQ(dock.Inventory().TotalItemCount(), 0);
}

} // namespace
} // namespace stations_test
