/*
 * Keeps lists of node pointers that it does not own. Init discards whatever is listed, so it must
 * run before a level's nodes register.
 */
#include "game/playfield/grid/action_manager.h"

#include <algorithm>

#include "game/playfield/grid/action_node.h"
#include "game/state/lazy.h"

ActionManager* Lazy::ActionManager() {
    return ::ActionManager::Instance();
}

void ActionManager::Init() {
    std::map<ActionType, std::vector<ActionNode*>> lists;
    for (int type = 0; type < ActionTypeCount; ++type)
        lists[static_cast<ActionType>(type)];
    ActionListDictionary = std::move(lists);
}

const std::vector<ActionNode*>& ActionManager::Nodes(ActionType type) const {
    // One shared empty list lets this const method return a reference without adding an entry to
    // the map.
    static const std::vector<ActionNode*> none;
    const auto found = ActionListDictionary.find(type);
    return found == ActionListDictionary.end() ? none : found->second;
}

void ActionManager::Register(ActionNode* node) {
    // A type outside the enumeration still gets its own list instead of failing the level load.
    ActionListDictionary[node->actionType].push_back(node);
}

void ActionManager::Unregister(ActionNode* node) {
    // Searches the lists of all types, so a node whose actionType changed after it registered is
    // still removed.
    for (auto& [type, nodes] : ActionListDictionary)
        std::erase(nodes, node);
}
