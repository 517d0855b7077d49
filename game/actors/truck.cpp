/*
 * Takes a truck from its waiting place to a dock and away again, with state recording the phase.
 * Once MoveToNodeRoutine has parked it, it leaves either by MoveAlongPath, steering along given
 * points, or by FindPathWithHelper, which picks a dock and crosses the grid with the route walk of
 * Actor. Both drives end with the same tweened approach, raise ArrivedAtSupply and wait until the
 * dock stops packaging; PackagingFinished then drives the truck off and destroys it.
 * FindPathWithHelper sets supplyGridObject itself, while the steered drive reads what is already
 * there and without a dock simply ends at the last point.
 */
#include "game/actors/truck.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/presentation/line_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/actors/truck_node.h"
#include "game/items/grid_stacker.h"
#include "game/playfield/path_drawing/path_steering.h"
#include "game/playfield/play_field.h"
#include "game/products/product_definition_qz.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {

constexpr float kBadgeHideSeconds = 0.3f;
constexpr float kLeaveDistance = 15.0f; // driven forward when leaving
constexpr float kLeaveSeconds = 2.0f;
// The assisted route enters the grid at this cell.
constexpr int kEntryRow = 34;
constexpr int kEntryCol = 6;

} // namespace

void Truck::Init(ProductDefinitionPtr product_, std::int32_t itemCount_) {
    product = std::move(product_);
    itemCount = itemCount_;
    if (truckProductIcon && product) truckProductIcon->sprite = product->icon;
    if (truckCountText) truckCountText->text = std::to_string(itemCount);
    // The badge is filled in even for a truck without a stacker; only the visible load is skipped.
    if (!inventory) return;
    for (std::int32_t i = 0; i < itemCount; ++i)
        inventory->AddItem(product, nullptr, false, true, false);
}

void Truck::AssignAreaNode(TruckNode* node) {
    _assignedNode = node;
    moveToNodeRoutine = StartRoutine(MoveToNodeRoutine());
}

void Truck::FreeAreaNode() {
    TruckNode* node = _assignedNode;
    // Cleared before the check, so a second call finds no node and does nothing.
    _assignedNode = nullptr;
    // A place another truck holds is not this truck's to free.
    if (!node || node->occupiedTruck.get() != this) return;
    // Emptied before the callback, so that the place no longer names this truck when it runs.
    node->occupiedTruck.reset();
    node->TruckMovedCallback();
}

engine::Routine Truck::MoveToNodeRoutine() {
    if (_assignedNode && _assignedNode->truckArriveTransform)
        transform()->SetParent(_assignedNode->truckArriveTransform.get(), true);
    // Under the arrive transform, local zero is the parking point itself, so no world position is
    // needed.
    engine::DOLocalMove(transform(), glm::vec3(0.0f), moveToNodeTime).SetTarget(transform());
    co_await engine::WaitForSeconds(moveToNodeTime);
    moveToNodeRoutine = {};
    // Set only after the slide, which keeps the truck from being sent off while it is still
    // rolling in.
    state = TruckState::WaitingForDraw;
    if (IStationLevel* level = Level(); level && !level->TutorialEvaluate("drag_completed"))
        level->TutorialTrigger("start_tutorial");
}

void Truck::TruckScaleAnimation() {
    // Stopping the old routine keeps its shrink half from starting in the middle of the new pulse.
    if (truckScaleAnimationRoutine) {
        StopRoutine(truckScaleAnimationRoutine);
        truckScaleAnimationRoutine = {};
        if (truckMesh) truckMesh->localScale = glm::vec3(1.0f);
    }
    truckScaleAnimationRoutine = StartRoutine(TruckScaleAnimationRoutine());
}

engine::Routine Truck::TruckScaleAnimationRoutine() {
    if (truckMesh) {
        engine::DOScale(truckMesh.get(), 1.2f, truckScaleAnimDuration).SetEase(engine::Ease::InCubic);
        co_await engine::WaitForSeconds(truckScaleAnimDuration);
        // The mesh is tested again because it may have been destroyed during the wait. At 0.08 s
        // each way the pulse lasts 0.16 s.
        if (truckMesh)
            engine::DOScale(truckMesh.get(), 1.0f, truckScaleAnimDuration).SetEase(engine::Ease::OutCubic);
        co_await engine::WaitForSeconds(truckScaleAnimDuration);
    }
    truckScaleAnimationRoutine = {};
}

void Truck::MoveAlongPath(std::vector<glm::vec3> points, engine::LineRenderer* line) {
    path = std::move(points);
    pathRenderer = line;
    state = TruckState::MoveToSupplyGrid;
    // The routine reads path[targetIndex] unchecked, so an empty path must not reach it.
    if (path.empty()) return;
    targetIndex = 0;
    if (truckCountCanvas)
        engine::DOScale(truckCountCanvas->transform(), 0.0f, kBadgeHideSeconds).SetEase(engine::Ease::InBack);
    _moveAlongPathRoutine = StartRoutine(MoveAlongPathRoutine());
}

// Steers one step per frame towards the current point and moves on to the next when close enough,
// at most one point per frame. The dock is tested only when a point is reached, so passing near it
// between two points does not end the drive.
engine::Routine Truck::MoveAlongPathRoutine() {
    PlaySound(truckSound);
    for (;;) {
        const float dt = static_cast<float>(engine::Engine::Current().time().deltaTime);
        const glm::vec3 target = path[static_cast<std::size_t>(targetIndex)];
        const glm::vec3 after = path_steering::StepTowards(*transform(), target, speed, rotationSpeed, dt);

        bool finished = false;
        if (glm::length(target - after) < path_steering::kWaypointReach) {
            ++targetIndex;
            // One vertex goes for each point reached; the floor of 0 covers a line with fewer
            // vertices than the path has points.
            if (pathRenderer) pathRenderer->SetPositionCount(std::max(0, pathRenderer->positionCount() - 1));
            engine::Transform* parking = supplyGridObject ? supplyGridObject->truckTransform() : nullptr;
            // With 5 points, reaching index 4 raises targetIndex to 5 and ends the drive before
            // path[5] could be read. Being near the parking spot ends it earlier and skips the
            // remaining points.
            finished = targetIndex >= static_cast<std::int32_t>(path.size()) ||
                       (parking && glm::length(parking->position() - after) < path_steering::kDockReach);
        }
        if (finished) break;
        co_await engine::NextFrame();
    }
    if (engine::Transform* parking = supplyGridObject ? supplyGridObject->truckTransform() : nullptr) {
        engine::DOMove(transform(), parking->position(), path_steering::kApproachSeconds)
            .SetEase(engine::Ease::OutSine);
        engine::DORotateQuaternion(transform(), parking->rotation(), path_steering::kApproachSeconds)
            .SetEase(engine::Ease::OutSine);
    }
    co_await engine::WaitForSeconds(path_steering::kArrivalAfterSeconds);
    if (pathRenderer) engine::Engine::Current().Destroy(pathRenderer->gameObject());
    pathRenderer.reset();
    _moveAlongPathRoutine = {};
    // Set before the event, so listeners already see the truck as unloading.
    state = TruckState::Unloading;
    ArrivedAtSupply.Invoke();
    if (IStationLevel* level = Level(); level && level->TutorialEvaluate("upgrades_disabled"))
        level->TutorialSetData("upgrades_disabled", false);
    co_await WaitForPackagingThenLeave();
}

engine::Routine Truck::WaitForPackagingThenLeave() {
    engine::Ref<GridObjectTruckSupply> dock = supplyGridObject;
    // Named before the wait: this compiler mishandles awaiters with non-trivial members built in co_await.
    auto packing = [dock] { return dock && dock->isPackaging(); };
    if (GridObjectTruckSupply* at = dock.get()) {
        auto untilStopped = engine::WaitWhile(packing, at->packingChanged); // asked when a worker stops
        co_await untilStopped;
    } else {
        auto next = engine::WaitWhile(packing);
        co_await next;
    }
    PackagingFinished();
}

void Truck::FindPathWithHelper() {
    IStationLevel* level = Level();
    if (!level) return;
    const std::vector<GridObjectTruckSupply*> free = level->GetAvailableTruckSupplyGridObjects();
    if (free.empty()) return;
    // Given up only once a free dock is known; with none free the truck has already returned and
    // keeps its place.
    FreeAreaNode();
    GridObjectTruckSupply* dock = free[static_cast<std::size_t>(
        engine::Engine::Current().random().Range(0, static_cast<int>(free.size())))];
    supplyGridObject = dock;
    dock->AssignTruck(this);
    if (truckCountCanvas)
        engine::DOScale(truckCountCanvas->transform(), 0.0f, kBadgeHideSeconds).SetEase(engine::Ease::InBack);
    state = TruckState::MoveToSupplyGrid;
    StartRoutine(MovePathWithHelperRoutine(dock));
}

// The dock comes as a Ref and is tested again after the waits, since it may be destroyed while the
// truck is under way.
engine::Routine Truck::MovePathWithHelperRoutine(engine::Ref<GridObjectTruckSupply> dock) {
    PlaySound(truckSound);
    IStationLevel* level = Level();
    if (!level || !dock) co_return;
    PlayField* board = &level->Board();
    transform()->SetParent(board->transform(), true);
    engine::DOLookAt(transform(), board->GetGridWorldPosition(kEntryRow, kEntryCol), 1.0f);
    // The slide is set for 1.5 s but only 1.0 s is waited, so it is cut after two thirds of its
    // time and InitActor puts the truck on the entry cell. Left running, it would pull against the
    // grid walk.
    engine::DOLocalMove(transform(), board->GetGridLocalWorldPosition(kEntryRow, kEntryCol), 1.5f);
    co_await engine::WaitForSeconds(1.0);
    engine::Tweens::Kill(transform()); // the slide ends where the grid walk begins
    InitActor(board, kEntryRow, kEntryCol);
    co_await engine::EndOfFrame();
    if (!dock) co_return;
    engine::Engine::Current().log().Info("{0}, {1}", dock->rowIdx, dock->colIdx);
    // The node is not told of the arrival, as trigArrive is false; the truck raises
    // ArrivedAtSupply itself after the approach. The last argument turns it towards the dock's
    // cell at the end of the route.
    engine::RoutineHandle move =
        SetDestination(dock->truckHelperActionNode, false, Cell{dock->rowIdx, dock->colIdx});
    co_await move;
    if (!dock) co_return;
    if (engine::Transform* parking = dock->truckTransform()) {
        engine::DOMove(transform(), parking->position(), path_steering::kApproachSeconds)
            .SetEase(engine::Ease::OutSine);
        engine::DORotateQuaternion(transform(), parking->rotation(), path_steering::kApproachSeconds)
            .SetEase(engine::Ease::OutSine);
    }
    co_await engine::WaitForSeconds(path_steering::kArrivalAfterSeconds);
    state = TruckState::Unloading;
    ArrivedAtSupply.Invoke();
    co_await WaitForPackagingThenLeave();
}

void Truck::PackagingFinished() {
    state = TruckState::Empty;
    // Whatever is still on the bed at this moment is counted as driven away.
    if (IStationLevel* level = Level(); level && inventory)
        level->CountItemsDrivenAway(inventory->ItemCount());
    // Straight ahead from where it stands: a truck at z = 3 facing +z ends at z = 18.
    const glm::vec3 end = transform()->position() + kLeaveDistance * transform()->forward();
    engine::Ref<Truck> self(this);
    engine::DOMove(transform(), end, kLeaveSeconds).SetEase(engine::Ease::InQuart).OnComplete([self] {
        if (!self) return;
        self->TruckLeft.Invoke(self.get());
        // Tested again because a TruckLeft listener may itself have destroyed the truck.
        if (self) engine::Engine::Current().Destroy(self->gameObject());
    });
}

void Truck::OnDestroy() {
    // Slide, approach and departure all tween this transform, so one call ends whichever is
    // running before the base cleans up.
    engine::Tweens::Kill(transform());
    Actor::OnDestroy();
}
