#include "game/sim/warehouse_bot.h"

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_hit_test.h"
#include "game/actors/truck.h"
#include "game/actors/truck_node.h"
#include "game/level/offers/mascot.h"
#include "game/level/packaging_playfield.h"
#include "game/level/truck_area/truck_area.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {
bool ScreenPointOfCollider(const engine::BoxCollider* collider, glm::vec2& screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !collider) return false;
    const glm::vec3 world = collider->transform()->TransformPoint(collider->center);
    screen = glm::vec2(camera->WorldToScreenPoint(world));
    return true;
}

const engine::BoxCollider* DropZoneOf(const GridObjectTruckSupply& dock) {
    if (auto* zone = dock._interactionTrigger.get()) return zone;
    for (auto* collider : dock.gameObject()->GetComponentsInChildren<engine::BoxCollider>())
        if (collider->gameObject()->CompareTag(GridObjectTruckSupply::DropZoneTag)) return collider;
    return nullptr;
}
} // namespace

bool ScreenPointOfTruck(const Truck& truck, glm::vec2& screen) {
    return ScreenPointOfCollider(truck.gameObject()->GetComponentInChildren<engine::BoxCollider>(), screen);
}

bool ScreenPointOfDropZone(const GridObjectTruckSupply& dock, glm::vec2& screen) {
    return ScreenPointOfCollider(DropZoneOf(dock), screen);
}

bool DockIsFree(const GridObjectTruckSupply& dock) {
    return dock.Activated() && dock.Purchased() && !dock.Hidden() && !dock.AssignedTruck() &&
           !dock.isPackaging();
}

bool DropZoneIsClear(const GridObjectTruckSupply& dock, glm::vec2 screen) {
    // What a finger lifted there would hit: a truck still driving off covers the drop zone.
    engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    if (!camera || !engine::Physics::Raycast(camera->ScreenPointToRay(screen), kDropCastDistance,
                                             engine::LayerMask::GetMask(GridObjectTruckSupply::Layer), hit))
        return false;
    return hit.collider == DropZoneOf(dock);
}

bool WarehouseBot::Tick(std::int64_t frame, engine::Input& input) {
    if (_dragStep >= 0) {
        ContinueDrag(frame, input);
        return true;
    }
    if (frame < _restUntil) return true;
    if (frame < _lookAgainAt) return false;
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    return playfield && StartDrag(frame, *playfield, input);
}

void WarehouseBot::PressAt(glm::vec2 from, engine::Input& input) {
    _from = from;
    input.PressFinger(kFinger, _from);
    _dragStep = 0;
    ++_dragsStarted;
}

bool WarehouseBot::StartMascotDrag(PackagingPlayfield& playfield, engine::Input& input) {
    Mascot* mascot = playfield.activeMascot.get();
    if (!mascot || mascot->DrawState() != 0) return false;
    glm::vec2 from;
    const engine::BoxCollider* body = mascot->raycastCollider.get();
    if (!body || !body->enabled() || !ScreenPointOfCollider(body, from)) return false;
    // A dock to take the mascot is looked for before the walk over every widget: while every dock is
    // busy the mascot waits for many frames, and the interface need not be asked at each of them.
    for (const auto& ref : playfield.truckSupplyGridObjects) {
        const GridObjectTruckSupply* dock = ref.get();
        if (!dock || !dock->Purchased() || dock->Hidden() || dock->AssignedMovable()) continue;
        glm::vec2 to;
        if (!ScreenPointOfDropZone(*dock, to) || !DropZoneIsClear(*dock, to)) continue;
        if (engine::IsScreenPointOverUi(from)) return false;
        _to = to;
        PressAt(from, input);
        ++_mascotDrags;
        return true;
    }
    return false;
}

bool WarehouseBot::StartDrag(std::int64_t frame, PackagingPlayfield& playfield, engine::Input& input) {
    if (StartMascotDrag(playfield, input)) return true;
    GridObjectTruckSupply* dock = nullptr;
    for (const auto& ref : playfield.truckSupplyGridObjects)
        if (ref && DockIsFree(*ref)) {
            dock = ref.get();
            break;
        }
    if (!dock || !playfield.truckArea) return false;
    // The places of the road strip in order, as a player scans them; only a truck standing there may be
    // drawn.
    for (const auto& node : playfield.truckArea->Nodes()) {
        Truck* truck = node ? node->occupiedTruck.get() : nullptr;
        if (!truck || truck->state != TruckState::WaitingForDraw) continue;
        // A truck under a popup or the tutorial's cover can't be reached. The checks only look, so the
        // cheap ray cast comes before the walk over every widget: a truck still driving off the dock is
        // what most often holds a drag back.
        if (!ScreenPointOfTruck(*truck, _from) || !ScreenPointOfDropZone(*dock, _to) ||
            !DropZoneIsClear(*dock, _to) || engine::IsScreenPointOverUi(_from)) {
            _lookAgainAt = frame + kLookAgainFrames;
            return false;
        }
        PressAt(_from, input);
        return true;
    }
    return false;
}

void WarehouseBot::ContinueDrag(std::int64_t frame, engine::Input& input) {
    ++_dragStep;
    if (_dragStep <= kDragFrames) {
        const float t = static_cast<float>(_dragStep) / static_cast<float>(kDragFrames);
        input.MoveFinger(kFinger, _from + (_to - _from) * t);
        return;
    }
    input.ReleaseFinger(kFinger, _to);
    _dragStep = -1;
    _restUntil = frame + kRestFrames;
}
