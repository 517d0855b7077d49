/*
 * Checks the node, the grid builder and the shipped Astar on small grids whose routes can be
 * followed by hand. Results are turned into lists of (row, col) pairs, so the order of nodes
 * counts as well as the choice. The finder works on the caller's grid by reference: tests change
 * that grid between searches and read the parents a search leaves in it.
 */
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/pathfinding/grid_fixtures.h"
#include "game/playfield/pathfinding/astar.h"
#include "game/playfield/pathfinding/node_grid.h"

using pathfixtures::Cell;
using pathfixtures::GridFromRows;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Takes the stack by value, so draining leaves the caller's route intact.
Cells Drain(NodeStack path) {
    Cells cells;
    while (!path.empty()) {
        cells.emplace_back(path.top().row, path.top().col);
        path.pop();
    }
    return cells;
}

Cells CellsOf(const std::vector<Node*>& nodes) {
    Cells cells;
    for (const Node* n : nodes)
        cells.emplace_back(n->row, n->col);
    return cells;
}

// A new node has Cost 1 and no distance, so a distance of 5 gives F = 6; -1 in either half makes F
// -1 rather than a sum.
TEST(NodeTest, FIsUnsetWhileEitherHalfIsUnset) {
    Node node(glm::vec2(2.0f, 3.0f), false, 4.0f);
    EXPECT_EQ(node.Parent, nullptr);
    EXPECT_EQ(node.Weight, 4.0f);
    EXPECT_FALSE(node.Walkable);
    EXPECT_EQ(node.F(), -1.0f);
    node.DistanceToTarget = 5.0f;
    EXPECT_EQ(node.F(), 6.0f);
    node.Cost = -1.0f;
    EXPECT_EQ(node.F(), -1.0f);
}

// Width comes before height, and Position.x holds the row: cell (2, 3) lies at (2 * 0.5, 3 * 2) =
// (1, 6).
TEST(NodeGridTest, BuildsRowsOfColumnsWithScaledPositions) {
    const NodeGrid grid = MakeNodeGrid(4, 3, 2.0f, 0.5f);
    ASSERT_EQ(grid.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(grid[static_cast<std::size_t>(r)].size(), 4u);
        for (int c = 0; c < 4; ++c) {
            const Node& n = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            EXPECT_EQ(n.row, r);
            EXPECT_EQ(n.col, c);
            EXPECT_EQ(n.Position, glm::vec2(r * 0.5f, c * 2.0f));
            EXPECT_TRUE(n.Walkable);
            EXPECT_EQ(n.Weight, 1.0f);
            EXPECT_EQ(n.F(), -1.0f);
        }
    }
    EXPECT_TRUE(MakeNodeGrid(0, 5).empty());
}

TEST(NodeGridTest, SetCellWalkableRefusesCellsOffTheGrid) {
    NodeGrid grid = MakeNodeGrid(3, 2);
    EXPECT_TRUE(SetCellWalkable(grid, 1, 2, false));
    EXPECT_FALSE(grid[1][2].Walkable);
    // Each pair misses by one, below 0 or equal to the row or column count.
    for (auto [r, c] : Cells{{-1, 0}, {0, -1}, {2, 0}, {0, 3}})
        EXPECT_FALSE(SetCellWalkable(grid, r, c, false)) << r << "," << c;
    EXPECT_EQ(pathfixtures::WalkableCells(grid).size(), 5u);
}

// On a grid 5 wide and 2 high, GridRows gives the cells per row and GridCols the number of rows,
// so bounds checks must use them crosswise.
TEST(AstarTest, SizeNamesAreSwappedAgainstTheirMeaning) {
    NodeGrid grid = MakeNodeGrid(5, 2);
    Astar astar(grid);
    EXPECT_TRUE(astar.IsDiagonalEnabled);
    EXPECT_EQ(astar.GridRows(), 5);
    EXPECT_EQ(astar.GridCols(), 2);
    EXPECT_EQ(&astar.Grid(), &grid);
}

// The order is right, left, up, down, then down-right, down-left, up-left, up-right. It decides
// which of two equal nodes is opened first, so changing it changes routes.
TEST(AstarTest, AdjacentNodesComeInFixedOrderWithoutLookingAtWalkability) {
    NodeGrid grid = GridFromRows({"###", "###", "###"});
    Astar astar(grid);
    struct Case {
        int row, col;
        bool diagonal;
        Cells expected;
    };
    const std::vector<Case> cases = {
        {1, 1, true, {{1, 2}, {1, 0}, {0, 1}, {2, 1}, {2, 2}, {2, 0}, {0, 0}, {0, 2}}},
        {1, 1, false, {{1, 2}, {1, 0}, {0, 1}, {2, 1}}},
        {0, 0, true, {{0, 1}, {1, 0}, {1, 1}}},
        {2, 2, true, {{2, 1}, {1, 2}, {1, 1}}},
        {0, 2, true, {{0, 1}, {1, 2}, {1, 1}}},
        {2, 0, true, {{2, 1}, {1, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        astar.IsDiagonalEnabled = c.diagonal;
        EXPECT_EQ(CellsOf(astar.GetAdjacentNodes(grid[c.row][c.col])), c.expected)
            << c.row << "," << c.col << " diagonal " << c.diagonal;
    }
}

// The route leaves out the start. A diagonal step costs the same as a straight one, so two nodes
// suffice; without diagonals right opens before down, which sends the route along the top row
// first.
TEST(AstarTest, OpenThreeByThreeGoesDiagonallyAndPopsFirstStepFirst) {
    NodeGrid grid = MakeNodeGrid(3, 3);
    Astar astar(grid);
    NodeStack path = astar.FindPath(Cell(0, 0), Cell(2, 2));
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path.top().Position, Cell(1, 1));
    EXPECT_EQ(Drain(path), (Cells{{1, 1}, {2, 2}}));

    astar.IsDiagonalEnabled = false;
    EXPECT_EQ(Drain(astar.FindPath(Cell(0, 0), Cell(2, 2))), (Cells{{0, 1}, {0, 2}, {1, 2}, {2, 2}}));
}

// Only the cell stepped onto has to be walkable; the two blocked cells beside the diagonal do not
// matter.
TEST(AstarTest, DiagonalStepSqueezesBetweenTwoBlockedCells) {
    NodeGrid grid = GridFromRows({".#.", "#..", "..."});
    Astar astar(grid);
    EXPECT_EQ(Drain(astar.FindPath(Cell(0, 0), Cell(1, 1))), (Cells{{1, 1}}));
}

// Equal F: the node opened first is expanded first, and a node keeps the parent that opened it.
TEST(AstarTest, TiesGoToTheNodeOpenedFirst) {
    NodeGrid grid = MakeNodeGrid(2, 2);
    Astar astar(grid);
    astar.IsDiagonalEnabled = false;
    // Both neighbours of the start have cost 2 and distance 1, so F = 3. (0, 1) is opened first
    // and stays the parent of (1, 1); on the way back left comes before up, hence (1, 0).
    EXPECT_EQ(Drain(astar.FindPath(Cell(0, 0), Cell(1, 1))), (Cells{{0, 1}, {1, 1}}));
    EXPECT_EQ(Drain(astar.FindPath(Cell(1, 1), Cell(0, 0))), (Cells{{1, 0}, {0, 0}}));
}

// The result is a new node, not the grid's, which is why it is walkable on the blocked (1, 1) and
// its distance is still unset at -1.
TEST(AstarTest, StartEqualToEndGivesTheFreshStartNode) {
    NodeGrid grid = GridFromRows({"...", ".#.", "..."});
    Astar astar(grid);
    for (auto [r, c] : Cells{{0, 2}, {1, 1}}) {
        NodeStack path = astar.FindPath(Cell(r, c), Cell(r, c));
        ASSERT_EQ(path.size(), 1u);
        const Node& only = path.top();
        EXPECT_TRUE(only.Walkable) << "even on a blocked cell";
        EXPECT_EQ(only.Parent, nullptr);
        EXPECT_EQ(only.Cost, 1.0f);
        EXPECT_EQ(only.DistanceToTarget, -1.0f);
        EXPECT_EQ(only.Position, Cell(r, c));
        EXPECT_EQ(std::make_pair(only.row, only.col), std::make_pair(r, c));
    }
}

// A non-null Parent marks the nodes the search opened. The grid's own (0, 0) gets one too, since
// the start is a separate node and its cell is reached again from a neighbour.
TEST(AstarTest, UnwalkableTargetIsEmptyAfterOpeningEverythingReachable) {
    NodeGrid grid = GridFromRows({
        "....#...",
        "....#.#.",
        "....#...",
    });
    Astar astar(grid);
    EXPECT_TRUE(astar.FindPath(Cell(0, 0), Cell(1, 6)).empty());
    for (const auto& row : grid)
        for (const Node& n : row) {
            const bool reachable = n.Walkable && n.col < 4;
            EXPECT_EQ(n.Parent != nullptr, reachable) << n.row << "," << n.col;
        }
}

TEST(AstarTest, WalledOffTargetIsEmpty) {
    NodeGrid grid = GridFromRows({
        "..#..",
        "..#..",
        "..#..",
    });
    Astar astar(grid);
    EXPECT_TRUE(astar.FindPath(Cell(1, 0), Cell(1, 4)).empty());
    // The failed search has left parents in the left half, and they must not mislead this one.
    EXPECT_FALSE(astar.FindPath(Cell(1, 0), Cell(1, 1)).empty());
}

TEST(AstarTest, UnwalkableStartStillSearches) {
    NodeGrid grid = GridFromRows({"#..", "...", "..."});
    Astar astar(grid);
    EXPECT_EQ(Drain(astar.FindPath(Cell(0, 0), Cell(0, 2))), (Cells{{0, 1}, {0, 2}}));
}

// Truncation goes towards zero: (0.9, -0.5) is cell (0, 0) and (2.7, 2.2) is (2, 2).
TEST(AstarTest, PositionsAreTruncatedToCells) {
    NodeGrid grid = MakeNodeGrid(3, 3);
    Astar astar(grid);
    EXPECT_EQ(Drain(astar.FindPath({0.9f, -0.5f}, {2.7f, 2.2f})), (Cells{{1, 1}, {2, 2}}));
}

// The grid has rows 0 to 2 and columns 0 to 3. Equal ends off the grid give nothing instead of the
// one-node route, and NaN, infinity and 3e9 do not fit a 32-bit int.
TEST(AstarTest, PositionsOffTheGridFindNoRoute) {
    NodeGrid grid = MakeNodeGrid(4, 3);
    Astar astar(grid);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<glm::vec2, glm::vec2>> cases = {
        {Cell(-1, 0), Cell(1, 1)}, {Cell(0, -1), Cell(1, 1)},  {Cell(3, 0), Cell(1, 1)},
        {Cell(0, 4), Cell(1, 1)},  {Cell(3, 4), Cell(3, 4)},   {Cell(0, 0), Cell(3, 0)},
        {Cell(0, 0), Cell(0, 4)},  {Cell(0, 0), Cell(-1, -1)}, {{nan, 0.0f}, Cell(1, 1)},
        {Cell(0, 0), {0.0f, inf}}, {{3e9f, 0.0f}, Cell(1, 1)},
    };
    for (const auto& [start, end] : cases)
        EXPECT_TRUE(astar.FindPath(start, end).empty())
            << start.x << "," << start.y << " -> " << end.x << "," << end.y;
    EXPECT_EQ(Drain(astar.FindPath(Cell(2, 3), Cell(2, 2))), (Cells{{2, 2}}));
}

TEST(AstarTest, EmptyOrRaggedGridsFindNoRoute) {
    NodeGrid empty;
    EXPECT_TRUE(Astar(empty).FindPath(Cell(0, 0), Cell(0, 0)).empty());
    NodeGrid noColumns(2);
    EXPECT_TRUE(Astar(noColumns).FindPath(Cell(0, 0), Cell(1, 0)).empty());
    NodeGrid ragged = MakeNodeGrid(3, 3);
    // The target (2, 1) still exists after this, yet uneven rows rule out a route.
    ragged[2].pop_back();
    EXPECT_TRUE(Astar(ragged).FindPath(Cell(0, 0), Cell(2, 1)).empty());
}

// A single row offers no way round, so blocking (0, 1) cuts the route.
TEST(AstarTest, WalkabilityChangesApplyToTheNextSearch) {
    NodeGrid grid = MakeNodeGrid(5, 1);
    Astar astar(grid);
    EXPECT_EQ(Drain(astar.FindPath(Cell(0, 0), Cell(0, 2))), (Cells{{0, 1}, {0, 2}}));
    ASSERT_TRUE(SetCellWalkable(grid, 0, 1, false));
    EXPECT_TRUE(astar.FindPath(Cell(0, 0), Cell(0, 2)).empty());
    ASSERT_TRUE(SetCellWalkable(grid, 0, 1, true));
    EXPECT_EQ(Drain(astar.FindPath(Cell(0, 0), Cell(0, 4))), (Cells{{0, 1}, {0, 2}, {0, 3}, {0, 4}}));
}

TEST(AstarTest, GridGrownAfterConstructionIsSearchedWhole) {
    NodeGrid grid = MakeNodeGrid(3, 1);
    Astar astar(grid);
    EXPECT_TRUE(astar.FindPath(Cell(0, 0), Cell(2, 2)).empty());
    const NodeGrid taller = MakeNodeGrid(3, 4);
    // Row 0 of taller is skipped so the added nodes keep row numbers 1 to 3, matching their index.
    // The insertion may move the rows in memory, but the finder refers to grid itself.
    grid.insert(grid.end(), taller.begin() + 1, taller.end());
    EXPECT_EQ(Drain(astar.FindPath(Cell(0, 0), Cell(3, 2))), (Cells{{1, 1}, {2, 2}, {3, 2}}));
}

// The stack holds nodes by value, so later searches that rewrite the grid's nodes leave the
// route's cells as they were.
TEST(AstarTest, RouteStaysValidAfterLaterSearchesAndAMove) {
    NodeGrid grid = MakeNodeGrid(4, 4);
    Astar first(grid);
    NodeStack route = first.FindPath(Cell(0, 0), Cell(3, 0));
    const Cells expected = Drain(route);
    first.FindPath(Cell(3, 3), Cell(0, 3));
    Astar moved = std::move(first);
    moved.FindPath(Cell(1, 1), Cell(2, 3));
    EXPECT_EQ(Drain(route), expected);
    EXPECT_EQ(expected.back(), std::make_pair(3, 0));
}

} // namespace
