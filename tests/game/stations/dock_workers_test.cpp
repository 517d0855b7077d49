#include <gtest/gtest.h>

#include "game/actors/forklift_employee_actor.h"
#include "game/level/truck_area/truck_area.h"
#include "game/stations/truck_supply_loader.h"
#include "level1_fixture.h"

namespace stations_test {
namespace {

class DockWorkersTest : public Level1Test {
protected:
    ForkliftEmployeeActor& Forklift() const {
        return *dynamic_cast<ForkliftEmployeeActor*>(playfield()->forkliftEmployeeActorList.at(0).get());
    }
    TruckSupplyLoader& Worker(GridObjectTruckSupply& dock, int j) const {
        return *dock._packagingWorkers.at(j);
    }
    void BuyLevelsUpTo(GridObjectTruckSupply& dock, int level) {
        CurrentGame::SetMoney(1e9);
        while (dock.TSData()->Level() < level)
            ASSERT_TRUE(dock.BuyNextLevel());
    }
    int CratesAdded(GridObjectTruckSupply& dock) {
        dock.InvVisualizer()->ItemAdded.Subscribe([this](Item*, int) { ++cratesAdded; });
        return 0;
    }
    int cratesAdded = 0;
};

TEST_F(DockWorkersTest, AFullDockPausesItsWorkerUntilAForkliftTakesACrate) {
    GridObjectTruckSupply& dock = Dock(0);
    const double forkliftCapacity = Forklift()._capacity.Value();
    Forklift()._capacity.UpdateBaseValue(0.0); // no forklift fetches for now
    const int capacity = dock.Capacity();
    engine::Ref<Truck> truck(SendTruck((capacity + 2) * dock.PackingCount()));
    ASSERT_TRUE(Park(truck.get()));

    ASSERT_TRUE(RunUntil([&] { return Worker(dock, 0).IsPaused(); }, 60.0));
    EXPECT_EQ(dock.Inventory().TotalItemCount(), capacity);
    const int itemsLeft = truck->inventory->ItemCount();
    RunSeconds(5.0);
    EXPECT_TRUE(Worker(dock, 0).IsPaused());
    EXPECT_EQ(dock.Inventory().TotalItemCount(), capacity) << "a full dock never grows";
    EXPECT_EQ(truck->inventory->ItemCount(), itemsLeft) << "nothing is taken off the truck while paused";
    EXPECT_TRUE(dock.isPackaging()) << "the truck stays parked";
    EXPECT_EQ(dock.AssignedTruck(), truck.get());

    Forklift()._capacity.UpdateBaseValue(forkliftCapacity);
    ASSERT_TRUE(RunUntil([&] { return dock.Inventory().TotalItemCount() < capacity; }, 5.0));
    Run(2);
    EXPECT_FALSE(Worker(dock, 0).IsPaused());
    ASSERT_TRUE(RunUntil([&] { return truck->inventory->ItemCount() < itemsLeft; }, 2.0))
        << "the worker takes the next batch";
}

// Two workers on a truck of one and a half batches: the second finds the rest is less than a batch once
// the first has claimed its batch, so one crate is made and the truck leaves with the remainder. The dock
// keeps the truck bound until the first worker is done, so no second truck is sent to it meanwhile.
TEST_F(DockWorkersTest, TwoWorkersTakeNoMoreThanTheTruckHoldsAndANewTruckWaitsForBoth) {
    GridObjectTruckSupply& dock = Dock(0);
    BuyLevelsUpTo(dock, 5);
    ASSERT_EQ(static_cast<int>(dock.TSData()->workerCount.Value()), 2);
    CratesAdded(dock);
    const int batch = dock.PackingCount();
    const int load = batch + batch / 2;
    engine::Ref<Truck> first(SendTruck(load));
    int leftWith = -1;
    first->TruckLeft.Subscribe([&leftWith](Truck* truck) { leftWith = truck->inventory->ItemCount(); });
    ASSERT_TRUE(Park(first.get()));

    ASSERT_TRUE(RunUntil([&] { return !Worker(dock, 1).IsPackaging(); }, 2.0));
    ASSERT_TRUE(Worker(dock, 0).IsPackaging());
    EXPECT_EQ(dock.AssignedTruck(), first.get());
    EXPECT_TRUE(playfield()->GetAvailableTruckSupplyGridObjects().empty());
    engine::Ref<Truck> second(SendTruck(2 * batch));
    EXPECT_NE(dock.AssignedTruck(), second.get());
    EXPECT_EQ(second->state, TruckState::WaitingForDraw) << "no free dock for it";

    ASSERT_TRUE(RunUntil([&] { return !first; }, 30.0));
    EXPECT_EQ(cratesAdded, 1);
    EXPECT_EQ(leftWith, load - batch);
    EXPECT_EQ(dock.RawItemsInHand(), 0);

    second->FindPathWithHelper();
    EXPECT_EQ(dock.AssignedTruck(), second.get());
    ASSERT_TRUE(Park(second.get()));
    Run(20);
    EXPECT_TRUE(Worker(dock, 0).IsPackaging());
    EXPECT_TRUE(Worker(dock, 1).IsPackaging());
    ASSERT_TRUE(RunUntil([&] { return !second; }, 30.0));
    EXPECT_EQ(cratesAdded, 3);
}

// The dock takes the next truck as soon as its workers are done, while the last one still drives off;
// both count as served when they leave.
TEST_F(DockWorkersTest, ATruckSentWhileThePreviousDrivesOffBothCountAsServed) {
    GridObjectTruckSupply& dock = Dock(0);
    const int served = playfield()->truckArea->trucksServed;
    engine::Ref<Truck> first(SendTruck(dock.PackingCount()));
    ASSERT_TRUE(Park(first.get()));
    ASSERT_TRUE(RunUntil([&] { return !dock.AssignedTruck(); }, 20.0));
    ASSERT_TRUE(first) << "still driving off";
    engine::Ref<Truck> second(SendTruck(dock.PackingCount()));
    EXPECT_EQ(dock.AssignedTruck(), second.get());
    ASSERT_TRUE(RunUntil([&] { return !first; }, 10.0));
    EXPECT_EQ(playfield()->truckArea->trucksServed, served + 1);
    ASSERT_TRUE(RunUntil([&] { return !second; }, 30.0));
    EXPECT_EQ(playfield()->truckArea->trucksServed, served + 2);
}

} // namespace
} // namespace stations_test
