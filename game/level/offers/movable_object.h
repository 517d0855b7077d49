#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/level/input/playfield_clickable.h"

namespace engine {
class LineRenderer;
class ParticleEffect;
} // namespace engine
class GridObjectTruckSupply;

enum class MovableState : std::int32_t { Idle = 0, MoveToSupplyGrid = 1 };

// A booster the player drags like a truck: along a drawn path onto a bought dock, where it then stands.
// The player input only picks one up while it is Idle and its DrawState() is 0.
class MovableObject : public PlayfieldClickable {
public:
    std::vector<glm::vec3> path;
    engine::Ref<engine::LineRenderer> pathRenderer; // the drawn line, shortened as points are reached
    int targetIndex = 0;
    float rotationSpeed = 1.0f;
    float speed = 4.0f;
    engine::Ref<GridObjectTruckSupply> supplyGridObject; // the dock it is sent to
    engine::Ref<engine::ParticleEffect> particleFx;
    MovableState moveState = MovableState::Idle;

    // 0 while it can be picked up and drawn.
    virtual int DrawState() const;
    void SetSupplyGridObject(GridObjectTruckSupply* dock);
    // Follows the drawn points to the dock; with no points it only turns MoveToSupplyGrid.
    void MoveAlongPath(std::vector<glm::vec3> points, engine::LineRenderer* line);
    bool Moving() const { return _moveAlongPathRoutine.running(); }

protected:
    virtual void MoveStartedCallback() {}
    virtual void MoveFinishedCallback() {}

private:
    engine::Routine MoveAlongPathRoutine();
    engine::RoutineHandle _moveAlongPathRoutine;
};
