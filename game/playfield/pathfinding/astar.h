#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "game/playfield/pathfinding/node.h"
#include "game/playfield/pathfinding/open_queue.h"

// Best-first search over the playfield's node grid: four orthogonal and (when enabled) four diagonal
// steps, each costing the node's Weight, Manhattan distance as the estimate. Ties go to the node opened
// first, and a node's parent is fixed when it is first opened, so routes are deterministic but not always
// the shortest. Buffers are kept between searches; walkability is read from the nodes at every search.
class Astar {
public:
    explicit Astar(NodeGrid& grid);

    bool IsDiagonalEnabled = true;

    NodeGrid& Grid() const { return *grid_; }
    // The names are swapped against their meaning and kept so: GridRows is the number of columns (the
    // length of the first row), GridCols the number of rows.
    int GridRows() const;
    int GridCols() const;

    // Start and End are path-finding positions (row, col). Empty when there is no route, when the target
    // is not walkable, or when the start is outside the grid. Start == End gives one node: the start.
    NodeStack FindPath(glm::vec2 Start, glm::vec2 End);

    // The grid cells around n, in search order: right, left, up, down, then (diagonals enabled) the four
    // corners. Walkability is not looked at.
    std::vector<Node*> GetAdjacentNodes(const Node& n) const;

private:
    bool PrepareGrid();
    void BeginSearch();
    void OpenNeighbours(Node& current, int row, int col, glm::vec2 end);
    bool CellOf(const Node& node, int& row, int& col) const;
    NodeStack BuildRoute(const Node& goal) const;

    NodeGrid* grid_;
    // Own heap slot so parents that point at the start stay valid after the search and after a move.
    std::unique_ptr<Node> start_ = std::make_unique<Node>();
    std::vector<Node*> rows_;
    std::vector<std::uint32_t> openedMark_; // == searchMark_: opened (or closed) in the running search
    std::uint32_t searchMark_ = 0;
    OpenQueue open_;
    int rowCount_ = 0;
    int colCount_ = 0;
};
