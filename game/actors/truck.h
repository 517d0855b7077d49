#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/actors/actor.h"
#include "game/state/product_catalog.h"
#include "game/stations/station_level.h"

namespace engine {
class GameObject;
class Image;
class LineRenderer;
class Text;
class Transform;
} // namespace engine

class GridObjectTruckSupply;
class ProductDefinitionQZ;
class TruckNode;
namespace Kiln::Idle::ItemVisualization {
class GridStacker;
} // namespace Kiln::Idle::ItemVisualization

enum class TruckState : std::int32_t {
    MoveToWaitNode = 0, // sliding into its waiting place
    WaitingForDraw = 1, // parked at its place: the only state the player or the assistant may send it from
    Drawing = 2,        // never entered
    MoveToSupplyGrid = 3,
    Unloading = 4,
    Empty = 5, // driving away
};

// One load of a single raw product: waits at a place of the truck area, drives to the dock a path was drawn
// to (or the assistant picked), stays parked while the dock's workers unload it, then drives off and is
// destroyed. The truck area binds it to its level, which it asks for the free docks, the board, sounds and
// the tutorial.
class Truck : public Actor, public LevelBound {
public:
    engine::Event<> ArrivedAtSupply; // once, when parked at the dock
    engine::Event<Truck*> TruckLeft; // once, just before the object is destroyed
    engine::Ref<GridObjectTruckSupply> supplyGridObject;
    engine::RoutineHandle moveToNodeRoutine; // running while sliding into the place
    float moveToNodeTime = 1.0f;             // seconds
    TruckState state = TruckState::MoveToWaitNode;
    std::int32_t itemCount = 10;
    float unloadInterval = 1.0f;
    std::int32_t itemUnloadPerCount = 1;
    engine::Ref<engine::LineRenderer> pathRenderer;
    ProductDefinitionPtr product;
    engine::Ref<Kiln::Idle::ItemVisualization::GridStacker> inventory; // the load on the bed
    engine::Ref<engine::GameObject> truckCountCanvas;
    engine::Ref<engine::Text> truckCountText;
    engine::Ref<engine::Image> truckProductIcon;
    engine::Ref<engine::Transform> truckMesh; // pulses when picked
    engine::RoutineHandle truckScaleAnimationRoutine;
    float truckScaleAnimDuration = 0.08f; // seconds
    std::string truckSound;
    float speed = 1.0f;         // units per second along a drawn path
    float rotationSpeed = 1.0f; // slerp factor per second
    std::vector<glm::vec3> path;
    std::int32_t targetIndex = 0;

    void Init(ProductDefinitionPtr product, std::int32_t itemCount);
    void AssignAreaNode(TruckNode* node);
    TruckNode* assignedNode() const { return _assignedNode; }
    // Gives up the waiting place, which starts that place's countdown towards a new truck.
    void FreeAreaNode();
    void TruckScaleAnimation();
    // Follows the points (the caller's copy) and shortens the line as it goes.
    void MoveAlongPath(std::vector<glm::vec3> points, engine::LineRenderer* line);
    // Sends the truck to a random free purchased dock over the grid; nothing when none is free.
    void FindPathWithHelper();
    void PackagingFinished();

    void OnDestroy() override;

private:
    engine::Routine MoveToNodeRoutine();
    engine::Routine MoveAlongPathRoutine();
    engine::Routine MovePathWithHelperRoutine(engine::Ref<GridObjectTruckSupply> dock);
    engine::Routine TruckScaleAnimationRoutine();
    engine::Routine WaitForPackagingThenLeave();

    TruckNode* _assignedNode = nullptr;
    engine::RoutineHandle _moveAlongPathRoutine;
};
