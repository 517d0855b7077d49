#pragma once
#include <map>
#include <vector>

#include "engine/core/scene_singleton.h"
#include "game/state/level_enums.h"

class ActionNode;

// Every action node of the running level, listed by action type in registration order, so actors and
// rules find all nodes of a kind without searching the scene. Reached as Lazy::ActionManager().
class ActionManager : public SceneSingleton<ActionManager> {
public:
    std::map<ActionType, std::vector<ActionNode*>> ActionListDictionary;

    // A new map with an empty list for every action type; called at the start of every level load.
    void Init();

    // The nodes of one type; an empty list for a type with none.
    const std::vector<ActionNode*>& Nodes(ActionType type) const;

    // Called by the nodes themselves: Init appends, destruction removes.
    void Register(ActionNode* node);
    void Unregister(ActionNode* node);
};
