/*
 * Runs the work an actor does at a node: StartAction waits out the duration, then counts one
 * piece, and enough pieces make a completed action. Occupation and availability are separate here:
 * the actor list decides IsOccupied, while isAvailable changes only when the caller of OccupyNode
 * or FreeNode asks for it. Init lists the node with the ActionManager, and OnDestroy takes it off
 * again.
 */
#include "game/playfield/grid/action_node.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/playfield/grid/action_manager.h"
#include "game/playfield/grid/action_type_names.h"
#include "game/playfield/grid/actor_progress_display.h"
#include "game/playfield/grid/grid_object.h"
#include "game/state/lazy.h"

glm::ivec2 ActionNode::gridIdx() const {
    const int row = gridObject ? gridObject->rowIdx : 0;
    const int col = gridObject ? gridObject->colIdx : 0;
    // x is the row and y the column. An object at row 2, column 3 with offsets 0 and -1 gives (2,
    // 2); without an object the offsets stand alone.
    return {row + rowOffsetIdx, col + colOffsetIdx};
}

void ActionNode::Init(GridObject* owner) {
    gridObject = owner;
    engine::Engine::Current().log().Info("{0} init", ActionTypeName(actionType));
    // Leaving the earlier registry first keeps a second Init from listing the node twice.
    if (_registry) _registry->Unregister(this);
    ActionManager* registry = Lazy::ActionManager();
    if (!registry) return;
    registry->Register(this);
    _registry = registry;
}

void ActionNode::OccupyNode(Actor* actor, bool setAvailability, bool available) {
    // Duplicates are kept: an actor added twice takes two places, and FreeNode gives back one at a
    // time.
    occupyingActors.push_back(actor);
    if (setAvailability) isAvailable = available;
}

void ActionNode::FreeNode(Actor* actor, bool setAvailability, bool available) {
    if (const auto it = std::find(occupyingActors.begin(), occupyingActors.end(), actor);
        it != occupyingActors.end())
        occupyingActors.erase(it);
    // Applies even when the actor was not in the list.
    if (setAvailability) isAvailable = available;
}

void ActionNode::ClearNode() {
    occupyingActors.clear();
}

bool ActionNode::IsOccupied() const {
    // A capacity of 0 reads as occupied even with no actors.
    return static_cast<std::int64_t>(occupyingActors.size()) >= occupationCapacity;
}

void ActionNode::ArriveActor(Actor* actor) {
    ActorArrived.Invoke(actor);
}

engine::RoutineHandle ActionNode::StartAction(Actor* actor, float duration) {
    engine::Engine::Current().log().Info("GridName: {0}",
                                         gridObject ? gridObject->gameObject()->name() : std::string());
    actionRoutine = StartRoutine(ActionRoutine(actor, duration));
    return actionRoutine;
}

engine::Routine ActionNode::ActionRoutine(Actor* actor, float duration) {
    const ActorProgressDisplay::Hider hide = ActorProgressDisplay::Show(actor, duration);
    co_await engine::WaitForSeconds(duration);
    // Hidden before the completion events, so a display that a handler starts for the same actor
    // is not taken down by this older hider.
    if (hide) hide();
    CompleteActionPiece(actor);
    actionRoutine = {};
}

ActionEventParams ActionNode::MakeParams(Actor* actor) const {
    ActionEventParams params;
    params.type = actionType;
    params.originActor = actor;
    params.product = productDefinition;
    return params;
}

void ActionNode::CompleteActionPiece(Actor* actor) {
    ++_completedActionCount;
    if (!ActionPieceCompleted.empty()) ActionPieceCompleted.Invoke(MakeParams(actor));
    // Read again: a piece handler may have moved the count.
    if (_completedActionCount < totalActionCount) return;
    // Reset before the event, so a handler that completes another piece counts from zero. With a
    // total of 3, the third piece fires both events and the fourth counts as 1.
    _completedActionCount = 0;
    if (!ActionCompleted.empty()) ActionCompleted.Invoke(MakeParams(actor));
}

void ActionNode::OnDestroy() {
    // The manager holds a plain pointer to this node, which would dangle if it stayed listed.
    if (_registry) _registry->Unregister(this);
    _registry.reset();
}
