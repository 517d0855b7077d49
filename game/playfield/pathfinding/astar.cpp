/*
 * Finds a route over a grid of nodes by best-first search. FindPath caches the grid's layout,
 * starts a new search, then repeatedly opens the neighbours of the current node and takes the next
 * from the open list until one lies on the end cell; BuildRoute then follows the Parent links
 * back. The search writes Parent, Cost and DistanceToTarget into the grid's own nodes, so two
 * searches must not run on one grid at the same time.
 */
#include "game/playfield/pathfinding/astar.h"

#include <algorithm>
#include <cmath>

namespace {

// Coordinates beyond this (or NaN) can't name a cell; casting them to int would be undefined.
constexpr float kMaxCoordinate = 1.0e9f;

bool TruncateToIndex(float value, int& index) {
    // Written as a negated "less than" because comparisons with NaN are false, so NaN is refused
    // too.
    if (!(std::fabs(value) < kMaxCoordinate)) return false;
    index = static_cast<int>(value);
    return true;
}

// Positions match when their squared distance is below 1e-10.
bool SamePosition(glm::vec2 a, glm::vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

} // namespace

// Keeps a pointer, so the grid must outlive this object.
Astar::Astar(NodeGrid& grid) : grid_(&grid) {}

int Astar::GridRows() const {
    return grid_->empty() ? 0 : static_cast<int>(grid_->front().size());
}

int Astar::GridCols() const {
    return static_cast<int>(grid_->size());
}

bool Astar::CellOf(const Node& node, int& row, int& col) const {
    return TruncateToIndex(node.Position.x, row) && TruncateToIndex(node.Position.y, col) && row >= 0 &&
           row < rowCount_ && col >= 0 && col < colCount_;
}

// Caches the row pointers and checks the grid is rectangular; a ragged grid would be read past a row's end.
bool Astar::PrepareGrid() {
    rowCount_ = GridCols();
    colCount_ = GridRows();
    if (rowCount_ == 0 || colCount_ == 0) return false;
    rows_.resize(static_cast<std::size_t>(rowCount_));
    for (int r = 0; r < rowCount_; ++r) {
        auto& cells = (*grid_)[static_cast<std::size_t>(r)];
        if (cells.size() < static_cast<std::size_t>(colCount_)) return false;
        rows_[static_cast<std::size_t>(r)] = cells.data();
    }
    const std::size_t cellCount = static_cast<std::size_t>(rowCount_) * static_cast<std::size_t>(colCount_);
    // Grows only. A smaller grid reuses the array, and marks left from earlier searches do no harm
    // because they differ from the current one.
    if (openedMark_.size() < cellCount) {
        openedMark_.assign(cellCount, 0);
        searchMark_ = 0;
    }
    return true;
}

void Astar::BeginSearch() {
    open_.Clear();
    // Raising the mark makes every cell unopened without clearing the array. When the counter
    // wraps to 0, old marks could match again, so they are wiped and counting restarts at 1.
    if (++searchMark_ == 0) {
        std::fill(openedMark_.begin(), openedMark_.end(), 0);
        searchMark_ = 1;
    }
}

// Doesn't need PrepareGrid: it checks each row's own length. Unwalkable cells are returned as
// well.
std::vector<Node*> Astar::GetAdjacentNodes(const Node& n) const {
    std::vector<Node*> adjacent;
    const int rows = GridCols();
    const int cols = GridRows();
    int a = 0;
    int b = 0;
    if (!TruncateToIndex(n.Position.x, a) || !TruncateToIndex(n.Position.y, b)) return adjacent;
    auto add = [&](int r, int c) {
        if (r < 0 || r >= rows || c < 0 || c >= cols) return;
        auto& cells = (*grid_)[static_cast<std::size_t>(r)];
        if (static_cast<std::size_t>(c) < cells.size())
            adjacent.push_back(&cells[static_cast<std::size_t>(c)]);
    };
    add(a, b + 1);
    add(a, b - 1);
    add(a - 1, b);
    add(a + 1, b);
    if (IsDiagonalEnabled) {
        add(a + 1, b + 1);
        add(a + 1, b - 1);
        add(a - 1, b - 1);
        add(a - 1, b + 1);
    }
    return adjacent;
}

// Same order as GetAdjacentNodes.
void Astar::OpenNeighbours(Node& current, int a, int b, glm::vec2 end) {
    Node* const* rows = rows_.data();
    std::uint32_t* marks = openedMark_.data();
    const std::uint32_t mark = searchMark_;
    const auto width = static_cast<std::size_t>(colCount_);
    auto open = [&](int row, int col) {
        const std::size_t cell = static_cast<std::size_t>(row) * width + static_cast<std::size_t>(col);
        Node& n = rows[row][col];
        // One branch for both tests: which way it goes is hard to predict.
        if ((marks[cell] == mark) | !n.Walkable) return;
        // Marked when opened, not when taken from the list, so a cell enters the list once per
        // search and keeps its first parent and cost even if another way reaches it later.
        marks[cell] = mark;
        n.Parent = &current;
        // Steps along rows plus steps along columns: from (2,3) to (5,1) it is 3 + 2 = 5.
        n.DistanceToTarget = std::fabs(n.Position.x - end.x) + std::fabs(n.Position.y - end.y);
        n.Cost = n.Weight + current.Cost;
        open_.Push(&n, n.F());
    };
    const bool up = a - 1 >= 0;
    const bool down = a + 1 < rowCount_;
    const bool left = b - 1 >= 0;
    const bool right = b + 1 < colCount_;
    if (right) open(a, b + 1);
    if (left) open(a, b - 1);
    if (up) open(a - 1, b);
    if (down) open(a + 1, b);
    if (!IsDiagonalEnabled) return;
    if (down && right) open(a + 1, b + 1);
    if (down && left) open(a + 1, b - 1);
    if (up && left) open(a - 1, b - 1);
    if (up && right) open(a - 1, b + 1);
}

NodeStack Astar::FindPath(glm::vec2 Start, glm::vec2 End) {
    if (!PrepareGrid()) return {};
    int startRow = 0, startCol = 0, endRow = 0, endCol = 0;
    if (!TruncateToIndex(Start.x / Node::NODE_SIZE, startRow) ||
        !TruncateToIndex(Start.y / Node::NODE_SIZE, startCol) ||
        !TruncateToIndex(End.x / Node::NODE_SIZE, endRow) ||
        !TruncateToIndex(End.y / Node::NODE_SIZE, endCol))
        return {};
    // The start is a fresh node, not the grid's node of that cell: the grid's node can still be opened.
    Node& start = *start_;
    start = Node(glm::vec2(static_cast<float>(startRow), static_cast<float>(startCol)), true, 1.0f);
    start.row = startRow;
    start.col = startCol;
    int row = startRow;
    int col = startCol;
    // The start must lie on the grid, but whether its cell is walkable isn't tested.
    if (!CellOf(start, row, col)) return {};
    const glm::vec2 end(static_cast<float>(endRow), static_cast<float>(endCol));

    BeginSearch();
    Node* current = &start;
    bool onGrid = true;
    for (;;) {
        // Neighbours are located by the node's Position, so a node whose Position falls outside
        // the grid is not expanded.
        if (onGrid) OpenNeighbours(*current, row, col, end);
        if (SamePosition(current->Position, end)) return BuildRoute(*current);
        // Every reachable cell has been tried. An end that is unwalkable or off the grid also
        // finishes here, unless it is the start cell.
        if (open_.Empty()) return {};
        current = open_.PopFront();
        onGrid = CellOf(*current, row, col);
    }
}

NodeStack Astar::BuildRoute(const Node& goal) const {
    const Node* start = start_.get();
    std::size_t length = 0;
    const Node* n = &goal;
    do {
        ++length;
        n = n->Parent;
    } while (n != start && n != nullptr);
    // Copies, because the next search overwrites the grid's nodes. They run from the goal back to
    // the first step, without the start.
    std::vector<Node> nodes;
    nodes.reserve(length);
    n = &goal;
    // Stores the goal before testing, so when start and end share a cell the route still holds
    // that one node.
    do {
        nodes.push_back(*n);
        n = n->Parent;
    } while (n != start && n != nullptr);
    return NodeStack(std::move(nodes));
}
