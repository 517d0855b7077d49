/*
 * Ties a truck to its waiting place in both directions, and passes the place itself to the stored
 * callback when the truck gives it up.
 */
#include "game/actors/truck_node.h"

#include <utility>

#include "game/actors/progress_canvas.h"
#include "game/actors/truck.h"

void TruckNode::Init(TruckMoved truckMoved) {
    _truckMoved = std::move(truckMoved);
    if (cooldownProgressTimer) {
        cooldownProgressTimer->Init();
        cooldownProgressTimer->Hide();
    }
}

void TruckNode::AssignTruck(Truck* truck) {
    occupiedTruck = truck;
    if (truck) truck->AssignAreaNode(this);
}

void TruckNode::TruckMovedCallback() {
    if (_truckMoved) _truckMoved(this);
}
