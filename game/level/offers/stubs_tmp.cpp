/*
 * Gives the offer classes minimal bodies that store the state, pointer or amount they are handed,
 * return fixed values or do nothing.
 */
#include "engine/presentation/line_renderer.h"
#include "game/level/offers/mascot.h"
#include "game/level/offers/money_bag.h"
#include "game/level/offers/movable_booster_manager.h"
#include "game/level/offers/parking_assistant.h"
#include "game/stations/grid_object_truck_supply.h"

// Idle draws as 0 and every other state as 1.
int MovableObject::DrawState() const {
    return state == MovableState::Idle ? 0 : 1;
}
void MovableObject::SetSupplyGridObject(GridObjectTruckSupply* dock) {
    supplyGridObject = dock;
}
// Takes over the points and switches state at once, so DrawState gives 1 from here on; the line is
// kept as a raw pointer and must outlive its use.
void MovableObject::MoveAlongPath(std::vector<glm::vec3> points, engine::LineRenderer* line) {
    path = std::move(points);
    pathRenderer = line;
    state = MovableState::MoveToSupplyGrid;
}
engine::Routine MovableObject::MoveAlongPathRoutine() {
    // The co_return makes this a coroutine, which finishes without moving anything.
    co_return;
}

void Mascot::SetState(MascotState s) {
    _state = s;
}
engine::Animator* Mascot::animator() const {
    // Callers get null and must check it before use.
    return nullptr;
}
void Mascot::Init(const ProductDefinitionQZ* product, TruckArea*) {
    _currentProduct = product;
}
void Mascot::Activate() {
    SetState(MascotState::ReadyToRun);
}
void Mascot::Decline() {}
void Mascot::ResumeBoost(const BoosterDataPtr&, GridObjectTruckSupply*) {}
void Mascot::Clicked() {}
int Mascot::DrawState() const {
    return 1;
}
void Mascot::OnDestroy() {}
void Mascot::MoveStartedCallback() {}
void Mascot::MoveFinishedCallback() {}

void ParkingAssistant::SetState(ParkingAssistantState s) {
    _state = s;
}
void ParkingAssistant::Init() {}
void ParkingAssistant::Refresh() {}
void ParkingAssistant::Activate() {
    // Changes the state only; no booster or countdown starts here.
    SetState(ParkingAssistantState::Running);
}
void ParkingAssistant::NothanksClicked() {
    _asleep = true;
}
void ParkingAssistant::Clicked() {}

void MoneyBag::Init(double m) {
    money = m;
}
void MoneyBag::Clicked() {}
void MoneyBag::Destroy() {}

void MovableBoosterManager::Init() {}
std::vector<Mascot*> MovableBoosterManager::Mascots() const {
    return {};
}
void MovableBoosterManager::AddBoosted(ProductDefinitionQZ*) {}
void MovableBoosterManager::RemoveBoosted(const ProductDefinitionQZ*) {}
Mascot* MovableBoosterManager::SpawnMascot(ProductDefinitionQZ*) {
    // No mascot is created, so callers must accept null.
    return nullptr;
}
void MovableBoosterManager::OnDestroy() {}
