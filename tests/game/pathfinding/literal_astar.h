#pragma once
// The path finder in its plain original form: list-based open and closed sets with linear membership
// tests, and a full stable re-sort of the open list after each insertion. Test and bench code only: it is
// the oracle the shipped Astar must match node for node.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/playfield/pathfinding/node.h"

namespace literal {

class LiteralAstar {
public:
    explicit LiteralAstar(NodeGrid& grid) : Grid(grid) {}
    LiteralAstar(const LiteralAstar&) = delete;
    LiteralAstar& operator=(const LiteralAstar&) = delete;

    NodeGrid& Grid;
    bool IsDiagonalEnabled = true;

    // Out-of-range indexing throws (at), where the original runtime would raise an index error.
    int GridRows() const { return static_cast<int>(Grid.at(0).size()); }
    int GridCols() const { return static_cast<int>(Grid.size()); }

    std::vector<Node*> GetAdjacentNodes(const Node& n) {
        std::vector<Node*> temp;
        const int row = static_cast<int>(n.Position.x);
        const int col = static_cast<int>(n.Position.y);
        if (col + 1 < GridRows()) temp.push_back(&Grid.at(row).at(col + 1));
        if (col - 1 >= 0) temp.push_back(&Grid.at(row).at(col - 1));
        if (row - 1 >= 0) temp.push_back(&Grid.at(row - 1).at(col));
        if (row + 1 < GridCols()) temp.push_back(&Grid.at(row + 1).at(col));
        if (IsDiagonalEnabled) {
            if (row + 1 < GridCols() && col + 1 < GridRows()) temp.push_back(&Grid.at(row + 1).at(col + 1));
            if (row + 1 < GridCols() && col - 1 >= 0) temp.push_back(&Grid.at(row + 1).at(col - 1));
            if (row - 1 >= 0 && col - 1 >= 0) temp.push_back(&Grid.at(row - 1).at(col - 1));
            if (row - 1 >= 0 && col + 1 < GridRows()) temp.push_back(&Grid.at(row - 1).at(col + 1));
        }
        return temp;
    }

    NodeStack FindPath(glm::vec2 Start, glm::vec2 End) {
        start_ = Node(glm::vec2(static_cast<int>(Start.x / Node::NODE_SIZE),
                                static_cast<int>(Start.y / Node::NODE_SIZE)),
                      true, 1.0f);
        // The original leaves these 0; set here as the shipped finder does, so a one-node route names its
        // cell.
        start_.row = static_cast<int>(start_.Position.x);
        start_.col = static_cast<int>(start_.Position.y);
        Node* start = &start_;
        Node end(
            glm::vec2(static_cast<int>(End.x / Node::NODE_SIZE), static_cast<int>(End.y / Node::NODE_SIZE)),
            true, 1.0f);

        NodeStack path;
        std::vector<Node*> openList;
        std::vector<Node*> closedList;
        Node* current = start;
        openList.push_back(start);

        while (!openList.empty() && !AnyAt(closedList, end.Position)) {
            current = openList[0];
            openList.erase(openList.begin());
            closedList.push_back(current);
            for (Node* n : GetAdjacentNodes(*current)) {
                if (!Contains(closedList, n) && n->Walkable) {
                    if (!Contains(openList, n)) {
                        n->Parent = current;
                        n->DistanceToTarget = std::abs(n->Position.x - end.Position.x) +
                                              std::abs(n->Position.y - end.Position.y);
                        n->Cost = n->Weight + n->Parent->Cost;
                        openList.push_back(n);
                        std::stable_sort(openList.begin(), openList.end(), [](const Node* a, const Node* b) {
                            return FloatLess(a->F(), b->F());
                        });
                    }
                }
            }
        }

        if (!AnyAt(closedList, end.Position)) return {};

        Node* temp = current;
        do {
            path.push(*temp);
            temp = temp->Parent;
        } while (temp != start && temp != nullptr);
        return path;
    }

    const Node* StartNode() const { return &start_; }

private:
    // The default float comparer of the original runtime: NaN sorts before every number.
    static bool FloatLess(float a, float b) {
        if (std::isnan(a)) return !std::isnan(b);
        if (std::isnan(b)) return false;
        return a < b;
    }
    // Vector equality of the original engine: squared distance below 1e-10.
    static bool SamePosition(glm::vec2 a, glm::vec2 b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return dx * dx + dy * dy < 1e-10f;
    }
    static bool AnyAt(const std::vector<Node*>& list, glm::vec2 position) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Node* x) { return SamePosition(x->Position, position); });
    }
    static bool Contains(const std::vector<Node*>& list, const Node* n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    }

    // The original allocates a fresh start node per search and lets the collector keep it alive while
    // parents point at it; one member slot, overwritten by the next search, gives the same lifetime here.
    Node start_;
};

} // namespace literal
