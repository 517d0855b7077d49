#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/ref.h"

namespace engine {
class Transform;
}
class ProgressCanvas;
class Truck;

// One waiting place of the truck area; holds at most one truck (standing there or driving in). The truck
// area that owns it hears when its truck gives it up.
class TruckNode {
public:
    using TruckMoved = std::function<void(TruckNode*)>;

    engine::Ref<Truck> occupiedTruck;
    engine::Ref<engine::Transform> truckArriveTransform; // where the truck stops
    engine::Ref<engine::Transform> generationTransform;  // where this place's new trucks appear
    engine::Ref<ProgressCanvas> cooldownProgressTimer;   // the countdown towards the next truck
    std::int32_t idx = 0;

    void Init(TruckMoved truckMoved);
    void AssignTruck(Truck* truck);
    // The truck has given up this place: the countdown towards a new one starts.
    void TruckMovedCallback();

private:
    TruckMoved _truckMoved;
};
