#pragma once
// Grids shared by the path-finding tests and the benchmark.
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "game/playfield/pathfinding/node_grid.h"

namespace pathfixtures {

// One string per row, '#' a blocked cell, anything else walkable.
inline NodeGrid GridFromRows(std::initializer_list<std::string_view> rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(rows.begin()->size());
    NodeGrid grid = MakeNodeGrid(width, height);
    int r = 0;
    for (std::string_view line : rows) {
        for (int c = 0; c < width; ++c)
            SetCellWalkable(grid, r, c, line[static_cast<std::size_t>(c)] != '#');
        ++r;
    }
    return grid;
}

inline glm::vec2 Cell(int row, int col) {
    return {static_cast<float>(row), static_cast<float>(col)};
}

// A 40 x 36 floor like a level's: shelf rows with aisles, dock blocks along the top edge and a wall with
// two doors splitting the floor.
inline NodeGrid WarehouseGrid() {
    constexpr int width = 40;
    constexpr int height = 36;
    NodeGrid grid = MakeNodeGrid(width, height);
    for (int c = 2; c < width - 2; c += 5)
        for (int r = 0; r < 3; ++r)
            SetCellWalkable(grid, r, c, false);
    for (int r = 6; r < height - 3; r += 4)
        for (int c = 3; c < width - 3; ++c)
            if (c % 9 != 0 && c != 20) SetCellWalkable(grid, r, c, false);
    for (int r = 4; r < height; ++r)
        if (r != 11 && r != 27) SetCellWalkable(grid, r, 20, false);
    return grid;
}

inline std::vector<std::pair<int, int>> WalkableCells(const NodeGrid& grid) {
    std::vector<std::pair<int, int>> cells;
    for (const auto& row : grid)
        for (const Node& n : row)
            if (n.Walkable) cells.emplace_back(n.row, n.col);
    return cells;
}

struct Query {
    glm::vec2 start;
    glm::vec2 end;
};

// count queries between random walkable cells of grid (start and end may coincide).
inline std::vector<Query> RandomQueries(const NodeGrid& grid, int count, std::uint64_t seed) {
    engine::Random random(seed);
    const auto cells = WalkableCells(grid);
    std::vector<Query> queries;
    if (cells.empty()) return queries;
    const int n = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        const auto [sr, sc] = cells[static_cast<std::size_t>(random.Range(0, n))];
        const auto [er, ec] = cells[static_cast<std::size_t>(random.Range(0, n))];
        queries.push_back({Cell(sr, sc), Cell(er, ec)});
    }
    return queries;
}

} // namespace pathfixtures
