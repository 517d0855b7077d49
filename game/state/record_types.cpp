/*
 * Registers both record types by name once per process, through a function-local static whose
 * initialiser runs on the first call only.
 */
#include "game/state/record_types.h"

#include "engine/json/json_types.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/packaging_level_data.h"

void RegisterStateRecordTypes() {
    static const bool registered = [] {
        engine::json::RegisterType<GODataTruckSupply>("GODataTruckSupply");
        engine::json::RegisterType<PackagingLevelData>("PackagingLevelData");
        return true;
    }();
    (void)registered;
}
