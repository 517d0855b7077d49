#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/actors/actor.h"
#include "game/economy/stats/holders/actor_stats.h"
#include "game/state/product_catalog.h"
#include "game/stations/simple_inventory.h"
#include "game/stations/station_level.h"

class ActionNode;
class GridObjectDelivery;
class GridObjectTruckSupply;
namespace Kiln::Idle::ItemVisualization {
class GridStacker;
} // namespace Kiln::Idle::ItemVisualization

enum class TruckTasks : std::int32_t { NoTask = 0, GetItem = 1, DeliverItem = 2 };

// A forklift employee: fetches crates from the docks and drops them at the delivery stations, forever.
// It never holds a node; it works through the docks' crate reservations and the stations' spot
// reservations, made within one frame, so two forklifts never claim the same crate or spot. Its level
// plays its sounds.
class ForkliftEmployeeActor : public Actor, public ForkliftEmployeeStats, public LevelBound {
public:
    static constexpr const char* TemplateName = "ForkliftEmployee";
    static constexpr int PalletteSize = 1;          // crates moved per stop
    static constexpr double DecisionInterval = 0.2; // seconds between two decisions
    static constexpr double ReleaseTime = 0.1;      // seconds after a crate is dropped

    engine::Ref<Kiln::Idle::ItemVisualization::GridStacker> _invVisualizer; // the visible load
    std::string stackingSound;
    std::string releaseSound;
    TruckTasks truckTaskState = TruckTasks::NoTask;
    std::vector<ActionNode*> availableSupplyActionNodesList;
    std::vector<ActionNode*> availableDeliverActionNodesList;
    std::int32_t reservedItemCount = 0;
    std::int32_t reservedSpotCount = 0;

    const SimpleInventory& Inventory() const { return _inventory; }
    // Crates on board, counted from the moment a dock hands one over (while it still flies over).
    std::int32_t CratesCarried() const { return _inventory.TotalItemCount(); }
    std::int32_t CarriedCount() const { return CratesCarried(); }

    void InitActor(PlayField* playField, int rowIdx, int colIdx) override;
    void DecideTask();
    engine::Routine ActorLifeCycleRoutine() override;

    void DescribeStats(Kiln::EffectsSystem::StatTable& table) override {
        ForkliftEmployeeStats::AddStatsTo(table);
        ActorStats::AddStatsTo(table);
    }

private:
    engine::Routine CheckAndGetProductsFromSupplies();
    engine::Routine CheckAndDeliverProductToDeliveries();
    void RefreshSupplyCandidates();
    void RefreshDeliverCandidates();
    ActionNode* PickRandom(const std::vector<ActionNode*>& nodes);

    SimpleInventory _inventory;
    std::deque<ActionNode*> _actionNodeSupplyVisitQueue;
    std::deque<ActionNode*> _actionNodeDeliverVisitQueue;
    std::deque<ProductDefinitionPtr> _productQueue;
    std::deque<ProductDefinitionPtr> deliverProductQueue;
    engine::RoutineHandle _lifeCycleRoutine;
};
