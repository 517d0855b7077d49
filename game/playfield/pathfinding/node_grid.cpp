/*
 * Creates the cells a path search walks on and lets single cells be opened or closed afterwards.
 */
#include "game/playfield/pathfinding/node_grid.h"

NodeGrid MakeNodeGrid(int width, int height, float xGridSize, float yGridSize) {
    NodeGrid grid;
    // A zero or negative size yields an empty grid; past this point the casts to size_t can't wrap
    // to huge counts.
    if (width <= 0 || height <= 0) return grid;
    grid.resize(static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        auto& cells = grid[static_cast<std::size_t>(row)];
        cells.reserve(static_cast<std::size_t>(width));
        for (int col = 0; col < width; ++col) {
            Node& node = cells.emplace_back(
                glm::vec2(static_cast<float>(row) * yGridSize, static_cast<float>(col) * xGridSize), true,
                1.0f);
            node.row = row;
            node.col = col;
        }
    }
    return grid;
}

bool SetCellWalkable(NodeGrid& grid, int row, int col, bool walkable) {
    // Negative indexes are turned away before the cast, which would make them huge.
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= grid.size()) return false;
    auto& cells = grid[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= cells.size()) return false;
    cells[static_cast<std::size_t>(col)].Walkable = walkable;
    return true;
}
