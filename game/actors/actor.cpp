/*
 * Places an actor on a play field and walks it from cell to cell, keeping its animator flags in
 * step. SetDestination gets a route from PlanRoute, which also stops a move in progress, and
 * StartMove runs the coroutine that tweens through the cells, turns at the end if asked and then
 * calls back. actorPlacementData ties these together: it holds the last cell reached, and both
 * routes and turns start from it.
 */
#include "game/actors/actor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/presentation/animator.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/actors/product_request_canvas.h"
#include "game/actors/progress_canvas.h"
#include "game/economy/effects/effects_system.h"
#include "game/items/stack_visualizer.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/grid/actor_progress_display.h"
#include "game/playfield/grid/facing.h"
#include "game/playfield/play_field.h"

namespace {

constexpr float kTurnSeconds = 0.1f;

std::string CellText(Actor::Cell cell) {
    return fmt::format("({0}, {1})", cell.x, cell.y);
}

// Action nodes show the working actor's progress bar through this display.
ActorProgressDisplay::Hider ShowActorProgress(Actor& actor, float durationSeconds) {
    ProgressCanvas* canvas = actor.progressCanvas.get();
    if (!canvas) return {};
    canvas->Show();
    canvas->StartProgress(durationSeconds);
    // The hider may be called after the canvas is gone; the Ref lets it notice and do nothing.
    engine::Ref<ProgressCanvas> shown(canvas);
    return [shown] {
        if (shown) shown->Hide();
    };
}

const bool kProgressDisplayInstalled = [] {
    ActorProgressDisplay::Install(ShowActorProgress);
    return true;
}();

} // namespace

void Actor::InitActor(PlayField* field, int rowIdx, int colIdx) {
    playField = field;
    if (field) transform()->localPosition = field->GetGridLocalWorldPosition(rowIdx, colIdx);
    actorPlacementData = {rowIdx, colIdx};
    gridSpawnIdx = {rowIdx, colIdx};
    if (progressCanvas) progressCanvas->Init();
    if (productCanvas) productCanvas->Init();
    Kiln::EffectsSystem::EffectsSystem::RegisterContext(this, field, true);
    if (auto* stack = inventoryVisualizer.get()) {
        // On a repeated init the old subscription goes first, or each item change would be handled
        // twice.
        UnsubscribeInventory();
        _subscribedInventory = stack;
        // The handlers capture a bare `this`, so they must be gone before the actor is, which
        // OnDestroy sees to.
        _itemAddedToken =
            stack->ItemAdded.Subscribe([this](Item* item, int count) { OnItemCountChanged(item, count); });
        _itemRemovedToken =
            stack->ItemRemoved.Subscribe([this](Item* item, int count) { OnItemCountChanged(item, count); });
    }
    if (progressCanvas) progressCanvas->Hide();
    if (productCanvas) productCanvas->Hide();
}

// With three skins, index 3 is refused with a warning and leaves the current skin in place, while
// a negative index draws one at random.
void Actor::SetSkin(int index) {
    const int skinCount = static_cast<int>(availableSkins.size());
    if (skinCount == 0 || index >= skinCount || !skinParent) {
        engine::Engine::Current().log().Warning("[ACTOR] {0}: no skin {1} among {2}", gameObject()->name(),
                                                index, skinCount);
        return;
    }
    _animators.clear();
    if (skinParent->childCount() > 0)
        engine::Engine::Current().Destroy(skinParent->GetChild(0)->gameObject());
    if (index < 0) index = engine::Engine::Current().random().Range(0, skinCount);
    if (auto* skin = engine::GameObject::Instantiate(availableSkins[static_cast<std::size_t>(index)]))
        skin->transform()->SetParent(skinParent.get(), false);
}

// Collected on first use, until SetSkin clears the list. An empty result isn't remembered: a skin
// without animators is searched again at each call.
const std::vector<engine::Ref<engine::Animator>>& Actor::Animators() {
    if (_animators.empty() && skinParent) {
        for (engine::Animator* animator :
             skinParent->gameObject()->GetComponentsInChildren<engine::Animator>(true))
            _animators.emplace_back(animator);
        engine::Engine::Current().log().Info("[ANIM] Collected {0} animators", _animators.size());
    }
    return _animators;
}

void Actor::SetAnimatorsBool(const std::string& parameter, bool value) {
    for (const auto& animator : Animators())
        if (animator) animator->SetBool(parameter, value);
}

engine::Routine Actor::ActorLifeCycleRoutine() {
    co_await engine::WaitForSeconds(1.0);
}

// The search starts at the last cell reached, not at the actor's position between cells. A move in
// progress is stopped even when no route is found, and its arrival callback is then not called.
// Without a field or a path finder the route is empty.
NodeStack Actor::PlanRoute(Cell target) {
    NodeStack route;
    if (PlayField* field = playField.get()) {
        const glm::vec2 from = field->GetGridNodePosition(actorPlacementData.x, actorPlacementData.y);
        const glm::vec2 to = field->GetGridNodePosition(target.x, target.y);
        if (field->astarPathFinder) route = field->astarPathFinder->FindPath(from, to);
    }
    if (moveToDestionationRoutine) {
        // Stopped between two cells: the next move plans from the last cell reached.
        engine::Tweens::Kill(transform());
        StopRoutine(moveToDestionationRoutine);
        moveToDestionationRoutine = {};
    }
    return route;
}

engine::RoutineHandle Actor::StartMove(NodeStack route, std::function<void()> arriveCallback,
                                       std::optional<Cell> lookAt) {
    // The routine clears moveToDestionationRoutine when it finishes. If that happened inside
    // StartRoutine, storing the handle afterwards would undo it, hence the check.
    engine::RoutineHandle handle =
        StartRoutine(MoveToDestinationRoutine(std::move(route), std::move(arriveCallback), lookAt));
    // A move that ended at once (it never does with a real route) must not stay recorded as running.
    if (handle.running()) moveToDestionationRoutine = handle;
    return handle;
}

engine::RoutineHandle Actor::SetDestination(int rowIdx, int colIdx, std::optional<Cell> lookAt) {
    const Cell target{rowIdx, colIdx};
    // An empty handle tells the caller that no move began, either because the actor is already on
    // the cell or because no route was found.
    if (target == actorPlacementData) return {};
    SetAnimatorsBool("IsWalking", true);
    engine::Engine::Current().log().Info("DESTINATION SET: {0}, {1}", rowIdx, colIdx);
    NodeStack route = PlanRoute(target);
    if (route.empty()) {
        engine::Engine::Current().log().Error("node stack null. actor: {0}, nde: {1}",
                                              CellText(actorPlacementData), CellText(target));
        // Nothing walks: a stopped move must not leave the skin walking on the spot.
        SetAnimatorsBool("IsWalking", false);
        return {};
    }
    return StartMove(std::move(route), {}, lookAt);
}

engine::RoutineHandle Actor::SetDestination(ActionNode* node, bool trigArrive, std::optional<Cell> lookAt) {
    if (!node) return {};
    engine::Ref<ActionNode> target(node);
    engine::Ref<Actor> self(this);
    // Arrival can come many frames later, so node and actor are held as Refs and tested before
    // use.
    auto arrive = [target, self, trigArrive] {
        if (trigArrive && target && self) target->ArriveActor(self.get());
    };
    const Cell cell = node->gridIdx();
    if (cell == actorPlacementData) {
        arrive();
        return {};
    }
    SetAnimatorsBool("IsWalking", true);
    NodeStack route = PlanRoute(cell);
    if (route.empty()) {
        engine::Engine::Current().log().Error("node stack null. actor: {0}, nde: {1}",
                                              CellText(actorPlacementData), CellText(cell));
        SetAnimatorsBool("IsWalking", false);
        return {};
    }
    return StartMove(std::move(route), std::move(arrive), lookAt);
}

engine::Routine Actor::MoveToDestinationRoutine(NodeStack nodeStack, std::function<void()> arriveCallback,
                                                std::optional<Cell> lookAt) {
    // Steps are scheduled back to back in game time: a wait that ends past its step's end (waits end on
    // frames) shortens the next one, so a long route takes its length over the speed, not a frame more per
    // cell.
    const engine::Time& time = engine::Engine::Current().time();
    double stepEnd = time.time;
    while (!nodeStack.empty()) {
        engine::Tweens::Kill(transform());
        const Node next = nodeStack.top();
        nodeStack.pop();
        const Cell cell{next.row, next.col};
        PlayField* field = playField.get();
        if (!field) co_return;
        const glm::vec3 from = field->GetGridLocalWorldPosition(actorPlacementData.x, actorPlacementData.y);
        const glm::vec3 to = field->GetGridLocalWorldPosition(cell.x, cell.y);
        // Measured between cell centres. The speed is read again at each step, so a change takes
        // effect at the next cell.
        const double duration = glm::length(from - to) / actorSpeed.Value();
        // With steps of 0.5 s from time 10, the first ends at 10.5. If the wait returns at 10.52,
        // the next end is max(10.5, 10.02) + 0.5 = 11, leaving 0.48 s. If it returns as late as
        // 11.2, the max picks 10.7 and leaves 0 s, so the wait doesn't go negative.
        stepEnd = std::max(stepEnd, time.time - duration) + duration;
        const double remaining = stepEnd - time.time;
        engine::DOLocalMove(transform(), to, static_cast<float>(remaining)).SetEase(engine::Ease::Linear);
        // Has to precede the update of actorPlacementData, since the yaw is taken from that cell
        // towards the next.
        TurnTowards(cell);
        co_await engine::WaitForSeconds(remaining);
        // Waits end on frames and the tween began a frame after the wait: land on the cell centre.
        engine::Tweens::Kill(transform());
        transform()->localPosition = to;
        // Set only after landing, so a stopped move leaves PlanRoute the last cell really reached.
        actorPlacementData = cell;
    }
    if (lookAt) {
        // On the heap and shared, because the turn's callback can outlive this coroutine if the
        // move is stopped.
        auto turned = std::make_shared<bool>(false);
        LookAtNode(lookAt->x, lookAt->y, [turned] { *turned = true; });
        // Named: this compiler mishandles awaiters with non-trivial members built inside co_await.
        auto turnDone = engine::WaitUntil([turned] { return *turned; });
        co_await turnDone;
    }
    // The order matters, as the callback may start a new move. Were the flag and the handle reset
    // after it, the new walk would lose its animation and its record, and PlanRoute would try to
    // stop this still running routine.
    SetAnimatorsBool("IsWalking", false);
    moveToDestionationRoutine = {};
    if (arriveCallback) arriveCallback();
}

engine::Tween Actor::TurnTowards(Cell cell) {
    const float yaw = FacingYaw(actorPlacementData, cell);
    return engine::DOLocalRotateQuaternion(transform(), FacingRotation(transform()->localRotation, yaw),
                                           kTurnSeconds);
}

void Actor::LookAtNode(int row, int col, std::function<void()> cb) {
    engine::Tween turn = TurnTowards({row, col});
    if (cb) turn.OnComplete(std::move(cb));
}

void Actor::OnItemCountChanged(Item* /*item*/, int count) {
    for (const auto& animator : Animators()) {
        engine::Engine::Current().log().Info("[HODL] {0}", count);
        if (animator) animator->SetBool("isHolding", count > 0);
    }
}

// Works on the remembered stack and then forgets it, so a second call does nothing.
void Actor::UnsubscribeInventory() {
    if (auto* stack = _subscribedInventory.get()) {
        stack->ItemAdded.Unsubscribe(_itemAddedToken);
        stack->ItemRemoved.Unsubscribe(_itemRemovedToken);
    }
    _subscribedInventory.reset();
}

void Actor::OnDestroy() {
    UnsubscribeInventory();
    // A tween left running would go on moving a transform whose actor is being destroyed.
    engine::Tweens::Kill(transform());
}
