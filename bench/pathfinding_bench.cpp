// Routes per second of the shipped Astar against the literal list-based search, on the same grids and
// queries. Compare items_per_second of the Literal and Shipped rows of one grid.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "game/pathfinding/grid_fixtures.h"
#include "game/pathfinding/literal_astar.h"
#include "game/playfield/pathfinding/astar.h"

namespace {

using pathfixtures::Query;

constexpr int kQueryCount = 256;
constexpr std::uint64_t kQuerySeed = 42;

// A grid and the start and end cells to search on it. The queries must not be empty, since
// RunRoutes indexes them without a check.
struct Scenario {
    NodeGrid grid;
    std::vector<Query> queries;
};

template <class Finder>
void RunRoutes(benchmark::State& state, const Scenario& scenario) {
    // Both finders share one const scenario, so each run searches its own copy and marks left in
    // the nodes can't reach another run. The copy is made before the timed loop.
    NodeGrid grid = scenario.grid;
    Finder finder(grid);
    std::size_t next = 0;
    std::size_t steps = 0;
    for (auto _ : state) {
        const Query& q = scenario.queries[next];
        // Cycles through the queries: with 256 of them, the 257th iteration repeats query 0.
        next = (next + 1) % scenario.queries.size();
        NodeStack route = finder.FindPath(q.start, q.end);
        steps += route.size();
        benchmark::DoNotOptimize(route);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    // Mean route length: 5 routes with 60 steps in total give 12. The two rows may run different
    // numbers of iterations, so their means can differ slightly even when the routes match.
    state.counters["steps/route"] = benchmark::Counter(
        static_cast<double>(steps) / static_cast<double>(std::max<std::int64_t>(1, state.iterations())));
}

void Register(const std::string& name, std::function<Scenario()> build) {
    // The scenario is built once, here, and not inside a benchmark. Both lambdas hold the shared
    // pointer, which keeps it alive until the benchmarks run, long after Register has returned.
    auto scenario = std::make_shared<Scenario>(build());
    benchmark::RegisterBenchmark(("Literal/" + name).c_str(), [scenario](benchmark::State& state) {
        RunRoutes<literal::LiteralAstar>(state, *scenario);
    });
    benchmark::RegisterBenchmark(("Shipped/" + name).c_str(),
                                 [scenario](benchmark::State& state) { RunRoutes<Astar>(state, *scenario); });
}

Scenario Between(NodeGrid grid) {
    Scenario s{std::move(grid), {}};
    // Draws from s.grid because the parameter has already been moved from.
    s.queries = pathfixtures::RandomQueries(s.grid, kQueryCount, kQuerySeed);
    return s;
}

// Targets on blocked cells: the search floods everything reachable before it gives up.
Scenario ToBlockedCells(NodeGrid grid) {
    Scenario s{std::move(grid), {}};
    engine::Random random(kQuerySeed);
    const auto open = pathfixtures::WalkableCells(s.grid);
    std::vector<std::pair<int, int>> blocked;
    for (const auto& row : s.grid)
        for (const Node& n : row)
            if (!n.Walkable) blocked.emplace_back(n.row, n.col);
    // The emptiness checks keep Range from picking out of an empty list. The indexing relies on
    // its upper bound being exclusive: 10 open cells give 0 to 9.
    for (int i = 0; i < kQueryCount && !open.empty() && !blocked.empty(); ++i) {
        const auto [sr, sc] = open[static_cast<std::size_t>(random.Range(0, static_cast<int>(open.size())))];
        const auto [er, ec] =
            blocked[static_cast<std::size_t>(random.Range(0, static_cast<int>(blocked.size())))];
        s.queries.push_back({pathfixtures::Cell(sr, sc), pathfixtures::Cell(er, ec)});
    }
    return s;
}

// The walkability a level gives its grid: the origin cell of each plain grid object record, except
// records in the last row or column.
bool LoadLevelGrid(const std::filesystem::path& file, NodeGrid& grid, std::string& error) {
    std::ifstream in(file);
    // The false turns parse exceptions off, so a missing or malformed file yields a discarded
    // value and takes the error path below.
    const auto level = nlohmann::json::parse(in, nullptr, false);
    if (level.is_discarded() || !level.is_object()) {
        error = file.string() + ": not a JSON object";
        return false;
    }
    const int width = level.value("width", 0);
    const int height = level.value("height", 0);
    if (width <= 0 || height <= 0) {
        error = file.string() + ": \"width\" and \"height\" must be positive";
        return false;
    }
    grid = MakeNodeGrid(width, height);
    for (const auto& record : level.value("gridObjects", nlohmann::json::array())) {
        // A record without a type counts as type 0, a plain one.
        if (!record.is_object() || record.value("gridObjectType", 0) != 0) continue;
        const int row = record.value("row", 0);
        const int col = record.value("col", 0);
        // In a level 40 wide and 36 high this accepts rows 0 to 34 and columns 0 to 38. Cells
        // without an accepted record keep the state MakeNodeGrid gave them, while an accepted
        // record lacking "isWalkable" blocks its cell.
        if (row >= 0 && col >= 0 && row < height - 1 && col < width - 1)
            SetCellWalkable(grid, row, col, record.value("isWalkable", false));
    }
    return true;
}

// The largest shipped level by cell count, when the levels are there.
void RegisterLargestLevel() {
    const std::filesystem::path folder =
        std::filesystem::path(CRATEWORKS_CONTENT_DIR) / "Resources" / "Levels";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    NodeGrid best;
    std::string bestName;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        NodeGrid grid;
        std::string error;
        if (!LoadLevelGrid(entry.path(), grid, error)) {
            std::fprintf(stderr, "skipping level %s\n", error.c_str());
            continue;
        }
        // Compares cell counts, so 40x36 (1440) beats 30x40 (1200). On a tie the level met first
        // stays, and directory order is unspecified. Reading grid[0] relies on LoadLevelGrid
        // having refused sizes below 1.
        if (grid.size() * grid[0].size() > (best.empty() ? 0 : best.size() * best[0].size())) {
            best = std::move(grid);
            bestName = entry.path().stem().string();
        }
    }
    if (best.empty()) return;
    Register("level_" + bestName, [best] { return Between(best); });
}

// Initialising this constant runs the registrations before main starts, in time for the benchmark
// runner to find them; the value itself carries nothing.
const bool registered = [] {
    Register("open_64x64", [] { return Between(MakeNodeGrid(64, 64)); });
    Register("warehouse_40x36", [] { return Between(pathfixtures::WarehouseGrid()); });
    Register("warehouse_40x36_blocked_target", [] { return ToBlockedCells(pathfixtures::WarehouseGrid()); });
    RegisterLargestLevel();
    return true;
}();

} // namespace
