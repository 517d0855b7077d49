#pragma once
#include <cstdint>

// Enumerations of the saved game and the level files; every one is stored as its integer value.

enum class Direction : std::int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

// Only GridObject records become scene objects; the other kinds are cells read by type (spawn cells).
enum class GridObjectType : std::int32_t {
    GridObject = 0,
    Employee = 1,
    ForkliftEmployee = 2,
    CustomerEnter = 3,
    CustomerExit = 4,
};

enum class ActionType : std::int32_t {
    Empty = 0,
    CustomerActorRequest = 1,
    EmployeeDeliver = 2,
    EmployeeGreet = 3,
    EmployeeRequest = 4,
    EmployeeSupply = 5,
    EmployeeSupplyActionNode = 6,
    EmployeeDeliverActionNode = 7,
    ForkliftEmployeeSupplyActionNode = 8,
    ForkliftDeliverActionNode = 9,
    TruckArriveWithHelperNode = 10,
    EmployeePackagingActionNode = 11,
};
inline constexpr int ActionTypeCount = 12;

enum class MapItemState : std::int32_t { Finished = 0, Locked = 1, Current = 2, Unlocked = 3, Purchased = 4 };

enum class MapItemPriceType : std::int32_t { Silver = 0, Gold = 1 };
