#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/economy/stats/holders/delivery_stats.h"
#include "game/economy/stats/stats_holder.h"
#include "game/playfield/grid/grid_object.h"
#include "game/state/product_catalog.h"
#include "game/stations/simple_inventory.h"
#include "game/stations/station_level.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace Kiln::Idle::ItemVisualization {
class GridStacker;
class InventoryVisualizer;
} // namespace Kiln::Idle::ItemVisualization
class ActionNode;
class ProgressCanvas;
class ProductRequestCanvas;

// A delivery station: forklifts reserve spots and drop crates here; each landed crate is a delivery
// (two on a VIP train). A full station sends its train away, the crates go with it, and after a cooldown
// a new train arrives. Stations open one by one as the level's delivery point count grows.
class GridObjectDelivery : public GridObject,
                           public LevelBound,
                           public Kiln::EffectsSystem::IStatsHolder,
                           public DeliveryStats,
                           public IDeliveryPoint {
public:
    static constexpr float TrainMoveDuration = 3.0f; // seconds in or out
    static constexpr float TrainSettleTime = 1.0f;   // seconds after the train starts before the node opens

    ActionNode* forkliftDeliverActionNode = nullptr;
    engine::Ref<Kiln::Idle::ItemVisualization::GridStacker> _invVisualizer;
    engine::Ref<engine::GameObject> train;
    std::vector<engine::Ref<engine::Transform>> trainWaypoints; // [0] parking, [1] leaving
    std::vector<engine::Ref<engine::GameObject>> trainList;     // plain, VIP, single, VIP single
    engine::Ref<ProgressCanvas> progressCanvas;
    engine::Ref<ProductRequestCanvas> productCanvas;
    bool isVip = false;
    bool isSingleDelivery = false;
    ProductDefinitionPtr selectedDelivery;

    SimpleInventory& Inventory() { return _inventory; }
    const SimpleInventory& Inventory() const { return _inventory; }
    std::int32_t ReservedSpots() const { return _reservedSpots; }
    // Crates sent here and not yet taken by the train (those still flying in included).
    std::int32_t CratesHeld() const { return _inventory.TotalItemCount(); }
    // Crates landed here since the level loaded (a VIP train's crate is one crate, two deliveries).
    std::int64_t CratesDelivered() const { return _cratesDelivered; }
    // Crates the trains have taken away since the level loaded.
    std::int64_t CratesTakenByTrain() const { return _cratesTaken; }
    bool Activated() const { return _activated; }

    void Init(PlayField* playField, GridObjectDataPtr data) override;
    void Activate();

    bool CanReserveSpot(std::int32_t count);
    bool ReserveSpot(std::int32_t count);
    bool UnReserveSpot(std::int32_t count);
    std::int32_t GetUnreservedSpotCount();
    // Takes a crate: flies it in from `source` (or a new item when none). The delivery counts when it lands.
    // False, changing nothing, when the station is full.
    bool AddItem(const ProductDefinitionPtr& product, std::int32_t count,
                 Kiln::Idle::ItemVisualization::InventoryVisualizer* source);
    void CheckTrainStatus(bool send);
    void SetTrain();

    // IDeliveryPoint
    bool IsVipDelivery() const override { return isVip; }
    glm::vec3 DeliveryWorldPosition() const override;

    void DescribeStats(Kiln::EffectsSystem::StatTable& table) override { DeliveryStats::AddStatsTo(table); }
    void OnDestroy() override;

private:
    engine::Routine ArrivalRoutine();
    engine::Routine DepartureRoutine();
    void OnDeliveryPointCountChanged(double previous, double current);
    void OnCrateLanded();

    SimpleInventory _inventory;
    std::int32_t _reservedSpots = 0;
    std::int64_t _cratesDelivered = 0;
    std::int64_t _cratesTaken = 0;
    bool _activated = false;
    bool _departing = false;
    std::uint64_t _deliveryPointToken = 0;
};

// A passive station that only marks its work cell open.
class GridObjectPackaging : public GridObject {
public:
    ActionNode* employeeDeliverActionNode = nullptr;
    void Init(PlayField* playField, GridObjectDataPtr data) override;
};
