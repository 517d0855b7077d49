// The one walk the warehouse rules make over all components finds what the engine's own lookups find.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/actors/truck.h"
#include "game/items/item.h"
#include "game/sim/simulation.h"
#include "game/sim/warehouse_objects.h"
#include "game/stations/grid_object_delivery.h"

namespace {

TEST(WarehouseObjects, FindsEveryTruckItemAndStationTheEngineFindsInactiveOnesToo) {
    SimulationConfig config;
    config.level = 1;
    config.seed = 3;
    config.frames = 3 * 60 * 60;
    Simulation sim(std::move(config));
    ASSERT_TRUE(sim.Start()) << sim.error();
    // The simulation makes its engine the current one, so this is asked for only after Start has
    // succeeded.
    engine::Engine& engine = engine::Engine::Current();
    bool sawIdleItem = false;
    while (!sim.done()) {
        sim.StepFrame();
        // Compares every 600 frames, that is every 10 simulated seconds: up to 18 times in the
        // 10800 frames of this run.
        if (sim.framesRun() % 600 != 0) continue;
        SCOPED_TRACE("frame " + std::to_string(sim.framesRun()));
        const WarehouseObjects found = FindWarehouseObjects();
        // The argument true makes the engine's lookup include inactive objects, which the single
        // walk has to find as well.
        EXPECT_EQ(found.trucks, engine.FindObjectsOfType<Truck>(true));
        EXPECT_EQ(found.items, engine.FindObjectsOfType<Item>(true));
        EXPECT_EQ(found.stations, engine.FindObjectsOfType<GridObjectDelivery>(true));
        // Two empty results would also be equal, so the comparisons count only if something was
        // found.
        EXPECT_FALSE(found.trucks.empty());
        EXPECT_FALSE(found.stations.empty());
        // One sample with an inactive item is enough, so the flag gathers over the whole run.
        sawIdleItem |= std::any_of(found.items.begin(), found.items.end(),
                                   [](const Item* item) { return !item->gameObject()->activeInHierarchy(); });
    }
    EXPECT_TRUE(sawIdleItem) << "no parked item was ever in the level: inactive objects went untried";
}

} // namespace
