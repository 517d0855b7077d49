/*
 * Walks an object along drawn points to a dock and settles it there. The dock is set first through
 * SetSupplyGridObject, since MoveAlongPath may need it to make up a missing path; MoveAlongPath
 * then starts the routine that steps the object frame by frame. Derived classes join in through
 * the started and finished callbacks. Nothing here turns moveState back to Idle.
 */
#include "game/level/offers/movable_object.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/presentation/line_renderer.h"
#include "engine/presentation/particle_effect.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/playfield/path_drawing/path_steering.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {} // namespace

int MovableObject::DrawState() const {
    return moveState == MovableState::Idle ? 0 : 1;
}

void MovableObject::SetSupplyGridObject(GridObjectTruckSupply* dock) {
    supplyGridObject = dock;
}

void MovableObject::MoveAlongPath(std::vector<glm::vec3> points, engine::LineRenderer* line) {
    path = std::move(points);
    pathRenderer = line;
    moveState = MovableState::MoveToSupplyGrid;
    // A drop with no drawn points still ends on the dock: bound to it and never moving, the movable
    // would hold that dock for good.
    if (path.empty() && supplyGridObject && supplyGridObject->movableTransform)
        path.push_back(supplyGridObject->movableTransform->position());
    // The routine reads path[0] straight away, so it must not start without a point.
    if (path.empty()) return;
    targetIndex = 0;
    // A second walk replaces the first; two routines would both move the same transform.
    if (_moveAlongPathRoutine.running()) StopRoutine(_moveAlongPathRoutine);
    _moveAlongPathRoutine = StartRoutine(MoveAlongPathRoutine());
}

engine::Routine MovableObject::MoveAlongPathRoutine() {
    MoveStartedCallback();
    for (;;) {
        const float dt = static_cast<float>(engine::Engine::Current().time().deltaTime);
        const glm::vec3 target = path[static_cast<std::size_t>(targetIndex)];
        const glm::vec3 after = path_steering::StepTowards(*transform(), target, speed, rotationSpeed, dt);
        bool finished = false;
        // At most one point is passed per frame. With three points the walk ends when targetIndex
        // becomes 3, and the break below comes before that index could be read.
        if (glm::length(target - after) < path_steering::kWaypointReach) {
            ++targetIndex;
            if (pathRenderer) pathRenderer->SetPositionCount(std::max(0, pathRenderer->positionCount() - 1));
            finished = targetIndex >= static_cast<int>(path.size());
        }
        engine::Transform* truckPoint = supplyGridObject ? supplyGridObject->truckTransform() : nullptr;
        // Coming close enough to the dock ends the walk early, whatever points are left.
        if (truckPoint && glm::length(truckPoint->position() - after) < path_steering::kDockReach)
            finished = true;
        if (finished) break;
        co_await engine::NextFrame();
    }
    if (GridObjectTruckSupply* dock = supplyGridObject.get(); dock && dock->movableTransform) {
        // Both tweens run during the wait below, which lasts just as long, so the object is in
        // place before the arrival pause begins.
        engine::DOMove(transform(), dock->movableTransform->position(), path_steering::kApproachSeconds)
            .SetEase(engine::Ease::OutSine);
        engine::DORotateQuaternion(transform(), dock->movableTransform->rotation(),
                                   path_steering::kApproachSeconds)
            .SetEase(engine::Ease::OutSine);
        co_await engine::WaitForSeconds(path_steering::kApproachSeconds);
    }
    co_await engine::WaitForSeconds(path_steering::kArrivalAfterSeconds);
    if (pathRenderer) engine::Engine::Current().Destroy(pathRenderer->gameObject());
    pathRenderer.reset();
    // Cleared before the callback, so Moving() is already false there and a new path started from
    // it would not stop this routine.
    _moveAlongPathRoutine = {};
    MoveFinishedCallback();
    if (particleFx) particleFx->Play();
    if (GridObjectTruckSupply* dock = supplyGridObject.get(); dock && dock->glowFx) dock->glowFx->Play();
}
