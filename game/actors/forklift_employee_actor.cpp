/*
 * Runs the forklift as an endless loop of decision, trip and short pause. DecideTask fills the
 * candidate lists and picks a task; the fetching or the delivering routine then books reservations
 * from those lists and afterwards walks the booked stops in order. deliverProductQueue links the
 * two kinds of trip: fetching appends the reserved products and delivering takes them from the
 * front. The reserved counters rise with each booking and fall as each stop is finished, so lists,
 * queues and counters must be worked by one loop at a time.
 */
#include "game/actors/forklift_employee_actor.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/items/grid_stacker.h"
#include "game/playfield/grid/action_manager.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/grid/grid_object.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_delivery.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {

// Null for a null node as well as for a node whose grid object is not a dock, so callers need a
// single check.
GridObjectTruckSupply* DockOf(const ActionNode* node) {
    return node ? dynamic_cast<GridObjectTruckSupply*>(node->gridObject) : nullptr;
}

GridObjectDelivery* DeliveryOf(const ActionNode* node) {
    return node ? dynamic_cast<GridObjectDelivery*>(node->gridObject) : nullptr;
}

std::vector<ActionNode*> NodesOf(ActionType type) {
    ActionManager* registry = Lazy::ActionManager();
    return registry ? registry->Nodes(type) : std::vector<ActionNode*>{};
}

Actor::Cell CellOf(const GridObject* station) {
    return station ? Actor::Cell{station->rowIdx, station->colIdx} : Actor::Cell{0, 0};
}

} // namespace

void ForkliftEmployeeActor::InitActor(PlayField* field, int rowIdx, int colIdx) {
    Actor::InitActor(field, rowIdx, colIdx);
    _inventory = SimpleInventory{};
    // A second InitActor must end the earlier loop first, or two loops would work through the same
    // queues.
    if (_lifeCycleRoutine) StopRoutine(_lifeCycleRoutine);
    _lifeCycleRoutine = StartRoutine(ActorLifeCycleRoutine());
}

void ForkliftEmployeeActor::RefreshSupplyCandidates() {
    availableSupplyActionNodesList.clear();
    for (ActionNode* node : NodesOf(ActionType::ForkliftEmployeeSupplyActionNode))
        if (node && node->IsFree() && DockOf(node)) availableSupplyActionNodesList.push_back(node);
}

void ForkliftEmployeeActor::RefreshDeliverCandidates() {
    availableDeliverActionNodesList.clear();
    for (ActionNode* node : NodesOf(ActionType::ForkliftDeliverActionNode)) {
        GridObjectDelivery* delivery = DeliveryOf(node);
        // DeliveryOf accepts a null node, which is why it can run before node is tested here.
        // Stations without a spot left are filtered out now, yet ReserveSpot may still refuse
        // later.
        if (node && node->IsFree() && delivery && delivery->CanReserveSpot(1))
            availableDeliverActionNodesList.push_back(node);
    }
}

ActionNode* ForkliftEmployeeActor::PickRandom(const std::vector<ActionNode*>& nodes) {
    if (nodes.empty()) return nullptr;
    const float draw = engine::Engine::Current().random().value();
    // With 4 nodes a draw of 0.6 gives index 2; a draw of exactly 1.0 would give 4 and is capped
    // to 3.
    const int pick = std::min(static_cast<int>(draw * static_cast<float>(nodes.size())),
                              static_cast<int>(nodes.size()) - 1);
    return nodes[pick];
}

void ForkliftEmployeeActor::DecideTask() {
    RefreshSupplyCandidates();
    RefreshDeliverCandidates();
    // Fetching comes before delivering: with capacity 3 and 1 crate on board, a free dock still
    // means GetItem. Delivery starts once the forklift is full or no dock is free, and needs at
    // least one crate on board.
    if (_capacity.Value() > CratesCarried() && !availableSupplyActionNodesList.empty())
        truckTaskState = TruckTasks::GetItem;
    else if (!availableDeliverActionNodesList.empty() && CratesCarried() >= 1)
        truckTaskState = TruckTasks::DeliverItem;
    else
        truckTaskState = TruckTasks::NoTask;
}

engine::Routine ForkliftEmployeeActor::ActorLifeCycleRoutine() {
    while (true) {
        DecideTask();
        if (truckTaskState == TruckTasks::GetItem)
            co_await StartRoutine(CheckAndGetProductsFromSupplies());
        else if (truckTaskState == TruckTasks::DeliverItem)
            co_await StartRoutine(CheckAndDeliverProductToDeliveries());
        // Waited out after NoTask too; without it an idle forklift would loop without ever
        // yielding.
        co_await engine::WaitForSeconds(DecisionInterval);
    }
}

engine::Routine ForkliftEmployeeActor::CheckAndGetProductsFromSupplies() {
    // Reservations, all within this frame.
    ActionNode* chosen = nullptr;
    const std::int32_t room = static_cast<std::int32_t>(_capacity.Value());
    while (!availableSupplyActionNodesList.empty()) {
        // The same dock is kept while it stays available, so one trip may book several crates
        // there.
        if (!chosen || !chosen->isAvailable) chosen = PickRandom(availableSupplyActionNodesList);
        GridObjectTruckSupply* dock = DockOf(chosen);
        const ProductDefinitionPtr product = dock ? dock->ReserveAnyItem(1) : nullptr;
        if (!product) {
            // Nothing reservable there after all: look elsewhere.
            std::erase(availableSupplyActionNodesList, chosen);
            chosen = nullptr;
            continue;
        }
        // Product and node are pushed together because the walk below pairs the two queues by
        // position.
        _productQueue.push_back(product);
        deliverProductQueue.push_back(product);
        _actionNodeSupplyVisitQueue.push_back(chosen);
        ++reservedItemCount;
        // With room for 3 and 1 crate on board, the first booking makes 2 and goes on, the second
        // makes 3 and stops.
        if (CratesCarried() + reservedItemCount >= room) break;
        RefreshSupplyCandidates();
    }

    while (!_actionNodeSupplyVisitQueue.empty()) {
        ActionNode* node = _actionNodeSupplyVisitQueue.front();
        _actionNodeSupplyVisitQueue.pop_front();
        const ProductDefinitionPtr product = _productQueue.front();
        _productQueue.pop_front();
        // The dock may be destroyed during the walk, so it is held by Ref and looked up again on
        // arrival.
        engine::Ref<GridObjectTruckSupply> dock(DockOf(node));
        co_await SetDestination(node, true, CellOf(dock.get()));
        if (GridObjectTruckSupply* stop = dock.get()) {
            for (int i = 0; i < PalletteSize; ++i) {
                if (stop->GetItem(product, 1, _invVisualizer.get())) {
                    PlaySound(stackingSound);
                    _inventory.AddItem(product, 1);
                } else {
                    // A reserved crate should always be there; if not, it is neither carried nor delivered.
                    engine::Engine::Current().log().Warning("{0}: reserved crate gone at {1}",
                                                            gameObject()->name(), stop->gameObject()->name());
                    // Takes out a single entry even if the product was booked several times; left
                    // in, it would make the next delivery plan a crate that is not on board.
                    const auto planned =
                        std::find(deliverProductQueue.begin(), deliverProductQueue.end(), product);
                    if (planned != deliverProductQueue.end()) deliverProductQueue.erase(planned);
                }
                co_await engine::WaitForSeconds(_loadingDuration.Value());
            }
        }
        --reservedItemCount;
        // The reservation is held through the walk and the loading, and given back only after the
        // crate was taken, so nobody else can book it meanwhile.
        if (GridObjectTruckSupply* stop = dock.get()) stop->UnReserveItem(product, 1);
    }
}

engine::Routine ForkliftEmployeeActor::CheckAndDeliverProductToDeliveries() {
    engine::Engine::Current().log().Info("A3 {0} : {1}", CratesCarried(), reservedSpotCount);
    ActionNode* chosen = nullptr;
    // Spots are booked only for crates on board: 3 carried crates allow 3 bookings, then 3 - 3 = 0
    // ends the loop.
    while (!availableDeliverActionNodesList.empty() && CratesCarried() - reservedSpotCount > 0) {
        GridObjectDelivery* delivery = DeliveryOf(chosen);
        // Stays with one station until it has no spot left or becomes unavailable, then draws
        // another.
        if (!chosen || !chosen->isAvailable || !delivery || !delivery->CanReserveSpot(1)) {
            chosen = PickRandom(availableDeliverActionNodesList);
            delivery = DeliveryOf(chosen);
        }
        if (!delivery || !delivery->ReserveSpot(1)) {
            std::erase(availableDeliverActionNodesList, chosen);
            chosen = nullptr;
            continue;
        }
        ++reservedSpotCount;
        _actionNodeDeliverVisitQueue.push_back(chosen);
        RefreshDeliverCandidates();
    }

    while (!_actionNodeDeliverVisitQueue.empty()) {
        ActionNode* node = _actionNodeDeliverVisitQueue.front();
        _actionNodeDeliverVisitQueue.pop_front();
        // An empty queue gives a null product: the stop is still visited and its spot released,
        // but nothing is dropped.
        const ProductDefinitionPtr product =
            deliverProductQueue.empty() ? nullptr : deliverProductQueue.front();
        if (!deliverProductQueue.empty()) deliverProductQueue.pop_front();
        engine::Ref<GridObjectDelivery> delivery(DeliveryOf(node));
        co_await SetDestination(node, true, CellOf(delivery.get()));
        if (GridObjectDelivery* stop = delivery.get(); stop && product) {
            for (int i = 0; i < PalletteSize; ++i) {
                // The crate leaves the inventory only if the station accepted it, so a refused one
                // still counts as carried.
                if (stop->AddItem(product, 1, _invVisualizer.get())) {
                    _inventory.RemoveItem(product, 1);
                    PlaySound(releaseSound);
                }
                co_await engine::WaitForSeconds(ReleaseTime);
            }
        }
        if (GridObjectDelivery* stop = delivery.get()) stop->UnReserveSpot(1);
        // Lowered even when the station is gone; otherwise the next trip would book too few spots.
        --reservedSpotCount;
    }
}
