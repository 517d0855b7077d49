#pragma once
#include <cstdint>

#include "engine/core/ref.h"

namespace engine {
class Transform;
}
class ProgressCanvas;
class Truck;
class TruckArea;

// One waiting place of the truck area; holds at most one truck (standing there or driving in).
class TruckNode {
public:
    engine::Ref<Truck> occupiedTruck;
    engine::Ref<engine::Transform> truckArriveTransform; // where the truck stops
    engine::Ref<engine::Transform> generationTransform;  // where this place's new trucks appear
    engine::Ref<ProgressCanvas> cooldownProgressTimer;   // the countdown towards the next truck
    TruckArea* truckArea = nullptr;
    std::int32_t idx = 0;

    void Init(TruckArea* area);
    void AssignTruck(Truck* truck);
    // The truck has given up this place: the countdown towards a new one starts.
    void TruckMovedCallback();
};
