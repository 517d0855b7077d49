/*
 * Sets a station up from its placement record and supplies the default behaviour that stations
 * override. Init must run before actionNodes or the animator are read.
 */
#include "game/playfield/grid/grid_object.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/playfield/grid/action_node.h"

engine::Transform* GridObject::UITarget() {
    return transform();
}

void GridObject::Hide(bool /*colliderEnabled*/) {
    engine::Engine::Current().log().Info("{0} hidden", gameObject()->name());
}

void GridObject::Reveal() {
    engine::Engine::Current().log().Info("{0} revealed", gameObject()->name());
}

void GridObject::Init(PlayField* playField, GridObjectDataPtr data) {
    // A second call returns before anything is stored, so its record and playfield are ignored.
    if (_initialized) return;
    _data = std::move(data);
    _initialized = true;
    ownerField = playField;
    actionNodes = gameObject()->GetComponents<ActionNode>();
    // Runs after the record, playfield and node list are set, so a node's Init can read them
    // through this object; the animator isn't looked up yet.
    for (ActionNode* node : actionNodes)
        node->Init(this);
    gridObjectAnimator = gameObject()->GetComponentInChildren<engine::Animator>();
}

// Never finishes on its own; whoever starts it has to stop it.
engine::Routine GridObject::GridObjectStateFlowRoutine(Actor* /*actor*/) {
    while (true)
        co_await engine::WaitForSeconds(1.0);
}
