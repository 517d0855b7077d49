#include <gtest/gtest.h>

#include "../stations/level1_fixture.h"
#include "engine/core/log.h"
#include "game/actors/forklift_employee_actor.h"

namespace stations_test {
namespace {

using ForkliftTest = Level1Test;

// Two forklifts work one dock: every frame the dock's reservations stay within its crates, no crate is
// carried twice, and every packed crate lands at a station exactly once.
TEST_F(ForkliftTest, TwoForkliftsShareADockWithoutClaimingACrateTwice) {
    playfield()->forkliftEmployeeCount.UpdateBaseValue(2.0);
    ASSERT_EQ(playfield()->forkliftEmployeeActorList.size(), 2u);
    playfield()->deliveryPointCount.UpdateBaseValue(2.0);
    GridObjectTruckSupply& dock = Dock(0);
    const int crates = 6;
    engine::Ref<Truck> truck(SendTruck(crates * dock.PackingCount()));
    ASSERT_TRUE(Park(truck.get()));
    const ProductDefinitionPtr crate = Raw()->ConversionTarget();

    auto delivered = [this] {
        std::int64_t total = 0;
        for (GridObjectDelivery* station : Stations())
            total += station->CratesDelivered();
        return total;
    };
    auto carried = [this] {
        int total = 0;
        for (const auto& actor : playfield()->forkliftEmployeeActorList)
            total += dynamic_cast<ForkliftEmployeeActor*>(actor.get())->CarriedCount();
        return total;
    };
    engine::LogCapture log(engine.log());
    bool consistent = true;
    const bool done = RunUntil(
        [&] {
            // Every crate made is on the dock, on a forklift, at a station or gone with a train.
            std::int64_t accounted = dock.Inventory().TotalItemCount() + carried();
            for (GridObjectDelivery* station : Stations())
                accounted += station->CratesHeld() + station->CratesTakenByTrain();
            consistent = consistent && accounted == dock.CratesPacked();
            return delivered() == crates;
        },
        120.0);
    EXPECT_TRUE(consistent);
    EXPECT_FALSE(log.Contains("reserved crate gone", engine::LogLevel::Warning)) << "a crate claimed twice";
    ASSERT_TRUE(done) << delivered() << " of " << crates << " delivered";
    EXPECT_EQ(dock.CratesPacked(), crates);
    EXPECT_EQ(carried(), 0);
    EXPECT_EQ(dock.ReservedCount(crate), 0);
    EXPECT_EQ(dock.Inventory().TotalItemCount(), 0);
}

} // namespace
} // namespace stations_test
