/*
 * Supplies the truck area's placeholder partners as shared instances whose Init only writes a log
 * line.
 */
#include "game/level/truck_area/truck_area_standins.h"

#include "engine/core/engine.h"

void NoMovableBoosterManager::Init() {
    engine::Engine::Current().log().Info(
        "[BOOSTER] no movable booster in this build; trucks carry any product");
}

NoMovableBoosterManager& NoMovableBoosterManager::Instance() {
    static NoMovableBoosterManager instance;
    return instance;
}

void NoParkingAssistant::Init() {
    engine::Engine::Current().log().Info("[BOOSTER] no parking assistant character in this build");
}

NoParkingAssistant& NoParkingAssistant::Instance() {
    // Built on the first call and kept until program exit, so callers may hold its address.
    static NoParkingAssistant instance;
    return instance;
}
