#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/level/truck_area/truck_area.h"

namespace engine {
struct Finger;
}
class GridObjectTruckSupply;
class LineDrawer;
class MovableObject;
class Truck;

enum class PlayerState : std::int32_t { Idle = 0, Drawing = 1 };

// Turns touches on the playfield into the game's gestures: drag a waiting truck (or the mascot) along a
// drawn path onto a dock, and taps on docks and playfield boosters. Every hit test is a ray from the main
// camera through the pointer against one named layer.
class PackagePlayer : public engine::Component, public IHeldTruck {
public:
    static constexpr float kCastDistance = 30.0f;

    engine::Ref<LineDrawer> lineDrawer;
    std::string clickSound;
    PlayerState playerState = PlayerState::Idle;
    engine::Ref<Truck> selectedTruck;
    engine::Ref<MovableObject> selectedMovableObject;
    engine::Event<GridObjectTruckSupply*, Truck*> AssignedTruck; // a drawn path sent a truck to a dock
    // Where the last tap rippled (screen pixels) and how many taps did; the front end draws the ripple.
    glm::vec3 lastClickWave{0.0f};
    int clickWaveCount = 0;

    void FingerDown(const engine::Finger& finger);
    void FingerUp(const engine::Finger& finger);
    void FingerTap(const engine::Finger& finger);
    void SetTruckMovementToSupplyGrid(GridObjectTruckSupply* dock);
    void SetMovableMovementToSupplyGrid(GridObjectTruckSupply* dock);
    // IHeldTruck: the truck being drawn from, while a drag is on.
    const Truck* HeldTruck() const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine DrawingRoutine();
    void StartDrawingRoutine();
    void SetDockHighlights(bool on, bool onlyFreeDocks);

    engine::RoutineHandle _drawingRoutine;
    std::uint64_t _downToken = 0, _upToken = 0, _tapToken = 0;
    bool _subscribed = false;
};
