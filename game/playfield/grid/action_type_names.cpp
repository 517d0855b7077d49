/*
 * Turns an action type into its name by using the value as an index into a fixed table, so the
 * entries must stand in the order of the enum's values.
 */
#include "game/playfield/grid/action_type_names.h"

#include <array>

std::string ActionTypeName(ActionType type) {
    static constexpr std::array<const char*, ActionTypeCount> names = {
        "Empty",
        "CustomerActorRequest",
        "EmployeeDeliver",
        "EmployeeGreet",
        "EmployeeRequest",
        "EmployeeSupply",
        "EmployeeSupplyActionNode",
        "EmployeeDeliverActionNode",
        "ForkliftEmployeeSupplyActionNode",
        "ForkliftDeliverActionNode",
        "TruckArriveWithHelperNode",
        "EmployeePackagingActionNode",
    };
    const auto value = static_cast<std::int32_t>(type);
    // Tested before the lookup, so a value cast from outside the enumeration never indexes the
    // table; -1 comes back as the text "-1".
    if (value < 0 || value >= ActionTypeCount) return std::to_string(value);
    return names[static_cast<std::size_t>(value)];
}
