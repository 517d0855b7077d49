// The shipped Astar against the literal list-based search on thousands of random grids and queries: both
// must return the same nodes in the same order and leave every grid node with the same bookkeeping.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/pathfinding/grid_fixtures.h"
#include "game/pathfinding/literal_astar.h"
#include "game/playfield/pathfinding/astar.h"

namespace {

using pathfixtures::Cell;

// Compares bits, so 0 and -0 differ, and lets any two NaNs match, which == would not; random
// weights can make Cost NaN.
bool SameFloat(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// A parent as a grid cell index, -1 for a node outside the grid (the search's own start node), -2 for none.
long ParentKey(const NodeGrid& grid, const Node* parent) {
    if (!parent) return -2;
    const auto& row = grid[static_cast<std::size_t>(parent->row)];
    // The address decides, because the start node carries the row and col of a cell without being
    // that cell. Keys are compared instead of pointers since each finder has its own grid: cell
    // (1, 2) in a grid 5 wide gives 7 in both.
    if (&row[static_cast<std::size_t>(parent->col)] != parent) return -1;
    return static_cast<long>(parent->row) * static_cast<long>(row.size()) + parent->col;
}

std::string Describe(const NodeGrid& grid, const Node& n) {
    std::ostringstream out;
    out << "(" << n.row << "," << n.col << ") pos " << n.Position.x << "," << n.Position.y << " cost "
        << n.Cost << " h " << n.DistanceToTarget << " parent " << ParentKey(grid, n.Parent) << " walkable "
        << n.Walkable;
    return out.str();
}

std::string Picture(const NodeGrid& grid) {
    std::string text;
    for (const auto& row : grid) {
        for (const Node& n : row)
            text += n.Walkable ? (n.Weight == 1.0f ? '.' : 'w') : '#';
        text += '\n';
    }
    return text;
}

::testing::AssertionResult SameNode(const NodeGrid& expectedGrid, const Node& expected,
                                    const NodeGrid& actualGrid, const Node& actual) {
    // Each parent is keyed against its own grid. Weight is not compared.
    if (expected.row == actual.row && expected.col == actual.col && expected.Position == actual.Position &&
        expected.Walkable == actual.Walkable && SameFloat(expected.Cost, actual.Cost) &&
        SameFloat(expected.DistanceToTarget, actual.DistanceToTarget) &&
        ParentKey(expectedGrid, expected.Parent) == ParentKey(actualGrid, actual.Parent))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << Describe(expectedGrid, expected) << "\n  actual "
                                         << Describe(actualGrid, actual);
}

// Counts how the queries ended, so that a run whose random queries rarely reach a target cannot
// pass unnoticed.
struct Tally {
    int routes = 0;
    int empty = 0;
    int sameCell = 0;
    int queries = 0;
};

// Both finders, each over its own copy of one grid; every query runs on both and is compared.
class Pair {
public:
    explicit Pair(const NodeGrid& grid)
        : literalGrid_(grid), shippedGrid_(grid), literal_(literalGrid_), shipped_(shippedGrid_) {}

    void SetDiagonal(bool enabled) {
        literal_.IsDiagonalEnabled = enabled;
        shipped_.IsDiagonalEnabled = enabled;
    }
    void SetWalkable(int row, int col, bool walkable) {
        literalGrid_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].Walkable = walkable;
        shippedGrid_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].Walkable = walkable;
    }
    const NodeGrid& grid() const { return shippedGrid_; }

    // Runs both searches, sorts the outcome into the tally, then compares the routes node by node
    // and finally the whole grids. The grids are not reset between queries, so bookkeeping left by
    // earlier searches is compared as well.
    void Query(glm::vec2 start, glm::vec2 end, Tally& tally) {
        SCOPED_TRACE(::testing::Message() << "from " << start.x << "," << start.y << " to " << end.x << ","
                                          << end.y << " diagonal " << shipped_.IsDiagonalEnabled << "\n"
                                          << Picture(shippedGrid_));
        NodeStack expected = literal_.FindPath(start, end);
        NodeStack actual = shipped_.FindPath(start, end);
        ++tally.queries;
        // A single node without a parent is the start itself, so start and end share a cell; a
        // one-step route also has one node, but its parent is the start.
        if (expected.empty())
            ++tally.empty;
        else if (expected.size() == 1 && expected.top().Parent == nullptr)
            ++tally.sameCell;
        else
            ++tally.routes;
        // The loop pops both stacks but tests only expected for emptiness, so equal sizes must be
        // settled first.
        ASSERT_EQ(expected.size(), actual.size());
        for (std::size_t step = 0; !expected.empty(); ++step) {
            ASSERT_TRUE(SameNode(literalGrid_, expected.top(), shippedGrid_, actual.top()))
                << "route step " << step;
            expected.pop();
            actual.pop();
        }
        // This also catches differences the route hides, such as another parent on a node beside
        // it.
        for (std::size_t r = 0; r < shippedGrid_.size(); ++r)
            for (std::size_t c = 0; c < shippedGrid_[r].size(); ++c)
                ASSERT_TRUE(SameNode(literalGrid_, literalGrid_[r][c], shippedGrid_, shippedGrid_[r][c]))
                    << "grid node after the search";
    }

private:
    // The grids must stay declared above the finders: members are built in this order, and each
    // finder refers to its grid.
    NodeGrid literalGrid_;
    NodeGrid shippedGrid_;
    literal::LiteralAstar literal_;
    Astar shipped_;
};

// NaN, infinity and values of 0 or less strain the ordering by F. Two cells of weight -1 after a
// start of cost 1 give costs 0 and -1, and F treats -1 as unset.
float RandomWeight(engine::Random& random) {
    static const float pool[] = {1.0f,
                                 1.0f,
                                 1.0f,
                                 0.5f,
                                 2.0f,
                                 3.0f,
                                 0.0f,
                                 -1.0f,
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    return pool[random.Range(0, static_cast<int>(std::size(pool)))];
}

NodeGrid RandomGrid(engine::Random& random, int rows, int cols) {
    static const float blockedChance[] = {0.0f, 0.1f, 0.25f, 0.4f, 0.6f};
    const float blocked = blockedChance[random.Range(0, 5)];
    const bool weighted = random.Range(0, 10) < 3;
    // MakeNodeGrid takes the width first.
    NodeGrid grid = MakeNodeGrid(cols, rows);
    for (auto& row : grid)
        for (Node& n : row) {
            n.Walkable = random.value() >= blocked;
            if (weighted) n.Weight = RandomWeight(random);
        }
    return grid;
}

// A coordinate inside cell c that truncates back to c (row 0 or col 0 may also get a small negative part).
float Inside(engine::Random& random, int c) {
    // Two in three coordinates stay whole. Otherwise 4 may become 4.5, which truncates to 4; a
    // negative part is allowed only for 0, since -0.5 truncates to 0 while 1 - 0.5 would land in
    // another cell.
    if (random.Range(0, 3) != 0) return static_cast<float>(c);
    const float fraction = random.Range(0.0f, 0.99f);
    return (c == 0 && random.Range(0, 2) == 0) ? -fraction : static_cast<float>(c) + fraction;
}

// want is 1 for a walkable cell, 0 for a blocked one and negative for either. It is only a
// preference: a grid may have no such cell, so after 20 misses a random cell is returned.
glm::vec2 RandomCell(engine::Random& random, const NodeGrid& grid, int want) {
    const int rows = static_cast<int>(grid.size());
    const int cols = static_cast<int>(grid[0].size());
    for (int tries = 0; tries < 20; ++tries) {
        const int r = random.Range(0, rows);
        const int c = random.Range(0, cols);
        if (want < 0 ||
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].Walkable == (want == 1))
            return {Inside(random, r), Inside(random, c)};
    }
    return {Inside(random, random.Range(0, rows)), Inside(random, random.Range(0, cols))};
}

// Leaves the grid on one axis only, by whole cells: with 5 rows the row is -3 to -1 or 5 to 7. A
// fraction such as -0.5 would truncate back onto row 0.
glm::vec2 OffGridCell(engine::Random& random, const NodeGrid& grid) {
    const int rows = static_cast<int>(grid.size());
    const int cols = static_cast<int>(grid[0].size());
    if (random.Range(0, 2) == 0)
        return Cell(random.Range(0, 2) == 0 ? -random.Range(1, 4) : rows + random.Range(0, 3),
                    random.Range(0, cols));
    return Cell(random.Range(0, rows),
                random.Range(0, 2) == 0 ? -random.Range(1, 4) : cols + random.Range(0, 3));
}

void RunQueries(Pair& pair, engine::Random& random, int queries, Tally& tally) {
    for (int q = 0; q < queries; ++q) {
        const NodeGrid& grid = pair.grid();
        glm::vec2 start = RandomCell(random, grid, -1);
        glm::vec2 end = RandomCell(random, grid, 1);
        // Six draws in ten keep the usual pair, any start and a preferably walkable end. Only the
        // end is moved off the grid, because the literal search indexes with at, which can throw
        // for a start outside.
        switch (random.Range(0, 10)) {
        case 0:
            end = start;
            break;
        case 1:
            end = RandomCell(random, grid, 0);
            break;
        case 2:
            end = OffGridCell(random, grid);
            break;
        case 3:
            start = RandomCell(random, grid, 0);
            break;
        default:
            break;
        }
        pair.Query(start, end, tally);
        // An ASSERT in Query leaves only Query, so the failure has to be passed on here.
        if (::testing::Test::HasFatalFailure()) return;
        // Flipping a cell makes the next search run over changed walkability with old bookkeeping
        // still in the nodes.
        if (random.Range(0, 10) < 3) {
            const int r = random.Range(0, static_cast<int>(grid.size()));
            const int c = random.Range(0, static_cast<int>(grid[0].size()));
            pair.SetWalkable(r, c, !grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].Walkable);
        }
        if (random.Range(0, 10) == 0) pair.SetDiagonal(random.Range(0, 2) == 0);
    }
}

// Integer shares of the total: 18000 queries need more than 6000 routes, 1800 empty results and
// 360 same-cell results.
void ExpectCoverage(const Tally& tally, int queries) {
    EXPECT_EQ(tally.queries, queries);
    EXPECT_GT(tally.routes, queries / 3);
    EXPECT_GT(tally.empty, queries / 10);
    EXPECT_GT(tally.sameCell, queries / 50);
}

TEST(AstarEquivalenceTest, SmallRandomGridsMatchTheLiteralSearch) {
    engine::Random random(20240611);
    Tally tally;
    constexpr int grids = 3000;
    constexpr int queriesPerGrid = 6;
    for (int g = 0; g < grids; ++g) {
        SCOPED_TRACE(::testing::Message() << "grid " << g);
        // Sizes run from 1 to 12, so single rows and single columns can occur.
        const int rows = random.Range(1, 13);
        const int cols = random.Range(1, 13);
        Pair pair(RandomGrid(random, rows, cols));
        pair.SetDiagonal(random.Range(0, 5) != 0);
        RunQueries(pair, random, queriesPerGrid, tally);
        if (HasFatalFailure()) return;
    }
    ExpectCoverage(tally, grids * queriesPerGrid);
}

// The literal search scans its lists for each neighbour and sorts after each insertion, so a query
// here costs far more than on a small grid; 160 queries run instead of 18000.
TEST(AstarEquivalenceTest, LevelSizedGridsMatchTheLiteralSearch) {
    engine::Random random(77);
    Tally tally;
    constexpr int grids = 40;
    constexpr int queriesPerGrid = 4;
    for (int g = 0; g < grids; ++g) {
        SCOPED_TRACE(::testing::Message() << "grid " << g);
        Pair pair(RandomGrid(random, random.Range(20, 37), random.Range(20, 41)));
        RunQueries(pair, random, queriesPerGrid, tally);
        if (HasFatalFailure()) return;
    }
    ExpectCoverage(tally, grids * queriesPerGrid);
}

// Both ends are walkable cells and no cell changes between queries; those that find no route are
// unreachable, and some may start and end in one cell.
TEST(AstarEquivalenceTest, WarehouseQueriesMatchTheLiteralSearch) {
    Pair pair(pathfixtures::WarehouseGrid());
    Tally tally;
    for (const auto& query : pathfixtures::RandomQueries(pair.grid(), 150, 5)) {
        pair.Query(query.start, query.end, tally);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(tally.routes, 100);
}

} // namespace
