/*
 * Links a truck and its waiting place both ways and passes the truck's leaving on to the area.
 */
#include "game/playfield/truck_area/truck_node.h"

#include "game/actors/progress_canvas.h"
#include "game/actors/truck.h"
#include "game/playfield/truck_area/truck_area.h"

void TruckNode::Init(TruckArea* area) {
    truckArea = area;
    if (cooldownProgressTimer) {
        cooldownProgressTimer->Init();
        cooldownProgressTimer->Hide();
    }
}

// Null empties the place; no truck is told.
void TruckNode::AssignTruck(Truck* truck) {
    occupiedTruck = truck;
    if (truck) truck->AssignAreaNode(this);
}

void TruckNode::TruckMovedCallback() {
    if (truckArea) truckArea->TruckMovedCallback(this);
}
