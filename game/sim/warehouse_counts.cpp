/*
 * Takes one snapshot of the warehouse by summing live state; nothing is kept between calls. Level
 * totals, docks and forklifts are reached through the playfield, while trucks and stations come
 * from the objects the caller found. The item and crate fields are filled so that their places can
 * be added up and compared with the totals loaded and packed.
 */
#include "game/sim/warehouse_counts.h"

#include "game/actors/forklift_employee_actor.h"
#include "game/actors/truck.h"
#include "game/economy/milestones/milestone_container.h"
#include "game/items/grid_stacker.h"
#include "game/level/packaging_playfield.h"
#include "game/level/truck_area/truck_area.h"
#include "game/sim/warehouse_objects.h"
#include "game/state/current_game.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_delivery.h"
#include "game/stations/grid_object_truck_supply.h"

WarehouseCounts CountWarehouse() {
    // Without a playfield the walk over all components is spared; empty objects still give the
    // money.
    if (!Lazy::PlayField.As<PackagingPlayfield>()) return CountWarehouse(WarehouseObjects{});
    return CountWarehouse(FindWarehouseObjects());
}

WarehouseCounts CountWarehouse(const WarehouseObjects& objects) {
    WarehouseCounts counts;
    counts.money = CurrentGame::money();
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    if (!playfield) return counts;
    if (const PackagingLevelData* level = playfield->LevelData()) {
        counts.deliveries = level->totalDeliveries;
        // With milestones at 5, 10 and 20 and 12 deliveries, two are reached; a level equal to the
        // count is reached too.
        for (const auto& milestone : playfield->GetMilestoneContainer().Milestones())
            if (milestone.Level() <= level->totalDeliveries) ++counts.milestonesReached;
    }
    if (const TruckArea* area = playfield->truckArea.get()) {
        counts.trucksGenerated = area->trucksGenerated;
        counts.trucksServed = area->trucksServed;
        counts.itemsLoaded = area->itemsLoaded;
        counts.itemsDrivenAway = area->itemsDrivenAway;
    }
    // A truck's load is the pile on its bed; `itemCount` stays what it was loaded with.
    for (const Truck* truck : objects.trucks)
        if (const auto* bed = truck->inventory.get()) counts.itemsOnTrucks += bed->ItemCount();
    for (const auto& ref : playfield->truckSupplyGridObjects) {
        const GridObjectTruckSupply* dock = ref.get();
        if (!dock) continue;
        ++counts.docks;
        if (dock->Purchased()) ++counts.docksBought;
        if (const GODataTruckSupply* data = dock->TSData(); data && data->Level() > 0)
            counts.dockLevels += data->Level();
        counts.itemsInHand += dock->RawItemsInHand();
        // Crates are turned back into raw items to compare with itemsLoaded: 3 crates of 4 count
        // as 12 items.
        counts.itemsPacked += dock->CratesPacked() * dock->PackingCount();
        counts.cratesPacked += dock->CratesPacked();
        counts.cratesOnDocks += dock->Inventory().TotalItemCount();
    }
    // The cast gives null for an empty reference or another kind of employee, so both are passed
    // over.
    for (const auto& ref : playfield->forkliftEmployeeActorList)
        if (const auto* forklift = dynamic_cast<const ForkliftEmployeeActor*>(ref.get())) {
            ++counts.forklifts;
            counts.cratesOnForklifts += forklift->CarriedCount();
        }
    // Held plus taken is all that was handed over; less the landed ones, it leaves those in the
    // air. With 5 held, 3 taken and 6 delivered, 2 are still flying in.
    for (const GridObjectDelivery* station : objects.stations) {
        // Held counts landed crates too until their train leaves with them.
        counts.cratesAtStations +=
            station->CratesHeld() + station->CratesTakenByTrain() - station->CratesDelivered();
        counts.cratesDelivered += station->CratesDelivered();
        counts.cratesTakenByTrains += station->CratesTakenByTrain();
    }
    return counts;
}
