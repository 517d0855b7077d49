#pragma once
#include <stack>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

// One cell of the path-finding grid. Parent, Cost and DistanceToTarget are search bookkeeping: every
// search overwrites them on the nodes it opens, so values left from an earlier search never reach a result.
struct Node {
    // Positions handed to the search are divided by this before they are truncated to cell indexes.
    static constexpr int NODE_SIZE = 1;

    Node* Parent = nullptr;
    glm::vec2 Position{0.0f}; // (row, col) in cell units
    float DistanceToTarget = -1.0f;
    float Cost = 1.0f;
    float Weight = 1.0f;
    bool Walkable = true;
    int row = 0;
    int col = 0;
    engine::Ref<engine::GameObject> pathGO;

    Node() = default;
    Node(glm::vec2 position, bool walkable, float weight = 1.0f)
        : Position(position), Weight(weight), Walkable(walkable) {}

    // -1 while either half is unset.
    float F() const { return (DistanceToTarget == -1.0f || Cost == -1.0f) ? -1.0f : DistanceToTarget + Cost; }
};

// grid[row][col]: one inner list per row.
using NodeGrid = std::vector<std::vector<Node>>;

// A route: top() is the first step after the start cell, the target cell's node is at the bottom. The
// nodes are copies taken when the route was found, so a route stays valid while the actor walks it.
using NodeStack = std::stack<Node, std::vector<Node>>;
