#pragma once
#include "game/state/level_enums.h"
#include "game/state/product_catalog.h"

class Actor;
class ActionNode;

// What an action node's piece and completion events carry.
struct ActionEventParams {
    ActionType type = ActionType::Empty;
    Actor* originActor = nullptr;
    ActionNode* originNode = nullptr; // the node's own events leave it empty
    ProductDefinitionPtr product;
};
