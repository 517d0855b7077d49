#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/presentation/animator.h"
#include "engine/routines/routine.h"
#include "game/state/grid_object_data.h"

class Actor;
class ActionNode;
class PlayField;

// Base of every station on the playfield: one grid cell, created from a template by the playfield, with
// the action nodes where actors work. Stations address their nodes by position in actionNodes.
class GridObject : public engine::Component {
public:
    bool isWalkable = false; // authored on the template; the base doesn't read it
    // The object's action-node components in component order: the template's own first, then the
    // placement record's, in record order.
    std::vector<ActionNode*> actionNodes;
    std::int32_t index = 0;                           // copied from the placement record
    PlayField* ownerField = nullptr;                  // the playfield that created it (and outlives it)
    engine::RoutineHandle gridObjectStateFlowRoutine; // slot for a station's own state flow
    std::int32_t rowIdx = 0;
    std::int32_t colIdx = 0;
    engine::Ref<engine::Animator> gridObjectAnimator; // the first animator on the object or below, at Init

    const GridObjectDataPtr& Data() const { return _data; }
    bool initialized() const { return _initialized; }

    // What interface elements point at.
    virtual engine::Transform* UITarget();
    virtual void Hide(bool colliderEnabled);
    virtual void Reveal();
    // Once only: keeps the record and the playfield, collects the action nodes and initializes each, finds
    // the animator. Stations call this first and then read actionNodes.
    virtual void Init(PlayField* playField, GridObjectDataPtr data);
    // The base waits a second, again and again.
    virtual engine::Routine GridObjectStateFlowRoutine(Actor* actor);

protected:
    bool _initialized = false;
    GridObjectDataPtr _data;
};
