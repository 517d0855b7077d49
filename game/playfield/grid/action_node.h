#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/playfield/grid/action_event_params.h"
#include "game/state/level_enums.h"
#include "game/state/product_catalog.h"

class Actor;
class ActionManager;
class GridObject;

// A cell next to (or on) a grid object where actors do one kind of work. The stations and actors that use
// it decide who holds it and whether it is available; the node never frees a holder itself.
class ActionNode : public engine::Component {
public:
    ActionType actionType = ActionType::Empty;
    std::int32_t rowOffsetIdx = 0; // from the grid object's origin; its rotation does not turn them
    std::int32_t colOffsetIdx = 0;
    GridObject* gridObject = nullptr; // set by Init
    // In the order they took the node; the same actor may hold it more than once. Only compared, never
    // dereferenced here.
    std::vector<Actor*> occupyingActors;
    std::int32_t occupationCapacity = 1; // this many holders make the node occupied
    bool isAvailable = false;            // station-controlled; finders test it with occupancy
    bool showActionProgress = false;     // authored; the base does not read it
    std::int32_t totalActionCount = 0;   // pieces that make one whole action (0 or 1: every piece)
    ProductDefinitionPtr productDefinition;

    engine::Event<const ActionEventParams&> ActionCompleted;
    engine::Event<const ActionEventParams&> ActionPieceCompleted;
    engine::Event<Actor*> ActorArrived;
    engine::RoutineHandle actionRoutine;

    // (row, column) of the node's cell: the grid object's origin plus the offsets.
    glm::ivec2 gridIdx() const;
    // Pieces completed towards the current action, counted across all actors.
    std::int32_t completedActionCount() const { return _completedActionCount; }

    // Sets the grid object, logs "<type> init" and joins the action-node registry under its type.
    virtual void Init(GridObject* owner);
    virtual void OccupyNode(Actor* actor, bool setAvailability = false, bool available = false);
    // Removes the first occurrence of the actor (nothing when it holds none).
    virtual void FreeNode(Actor* actor, bool setAvailability = false, bool available = false);
    virtual void ClearNode();
    virtual bool IsOccupied() const;
    virtual void CompleteActionPiece(Actor* actor);
    virtual void ArriveActor(Actor* actor);
    virtual engine::Routine ActionRoutine(Actor* actor, float duration);
    virtual void Reset() {}

    // Logs "GridName: <grid object's name>", runs ActionRoutine on this node and keeps its handle.
    engine::RoutineHandle StartAction(Actor* actor, float duration);

    // The finders' test: not occupied and available.
    bool IsFree() const { return !IsOccupied() && isAvailable; }

    // Leaves the registry, so it never lists a destroyed node.
    void OnDestroy() override;

private:
    ActionEventParams MakeParams(Actor* actor) const;

    std::int32_t _completedActionCount = 0;
    engine::Ref<ActionManager> _registry;
};
