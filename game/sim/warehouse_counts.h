#pragma once
#include <cstdint>

class PackagingPlayfield;
struct WarehouseObjects;

// What the warehouse has done and holds right now, read through the gameplay's public API.
struct WarehouseCounts {
    double money = 0.0;
    std::int64_t deliveries = 0; // the level's delivery count (a VIP delivery counts 2)
    std::int64_t milestonesReached = 0;
    std::int64_t trucksGenerated = 0;
    std::int64_t trucksServed = 0;
    std::int64_t docks = 0;
    std::int64_t docksBought = 0;
    std::int64_t dockLevels = 0;
    std::int64_t forklifts = 0;

    // Where every raw item put on a truck is: still on a truck, in a worker's hands (flying or in the box),
    // packed (packingCount per crate), or driven away as the remainder below a batch.
    std::int64_t itemsLoaded = 0;
    std::int64_t itemsOnTrucks = 0;
    std::int64_t itemsInHand = 0;
    std::int64_t itemsPacked = 0;
    std::int64_t itemsDrivenAway = 0;

    // Where every crate packed is: on its dock, carried by a forklift, handed to a delivery station and
    // flying in, or delivered (landed; the train takes landed crates away).
    std::int64_t cratesPacked = 0;
    std::int64_t cratesOnDocks = 0;
    std::int64_t cratesOnForklifts = 0;
    std::int64_t cratesAtStations = 0; // handed over, not landed yet
    std::int64_t cratesDelivered = 0;
    std::int64_t cratesTakenByTrains = 0;
};

// Counts of the running level's playfield (all zero but the money when no playfield is in place).
WarehouseCounts CountWarehouse();
// The same from the objects already found this frame.
WarehouseCounts CountWarehouse(const WarehouseObjects& objects);
