// The game played by the bot, headless and seeded, exactly as `crateworks sim` plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "game/items/item.h"
#include "game/items/item_pool.h"
#include "game/level/packaging_playfield.h"
#include "game/sim/simulation.h"
#include "game/sim/warehouse_invariants.h"
#include "game/state/current_game.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {

SimulationConfig Config(int level, std::uint64_t seed, double seconds) {
    SimulationConfig config;
    config.level = level;
    config.seed = seed;
    config.frames = static_cast<std::int64_t>(seconds * 60.0);
    return config;
}

std::filesystem::path GoldenFile(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "data" / name;
}

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Four minutes take the level past its scripted first trucks, so the seed shapes the run.
// A change that makes a seeded run come out differently (an unseeded draw, a wall clock, an iteration
// order that depends on addresses) moves this hash. A deliberate gameplay change moves it too: then run
// `crateworks sim --level 1 --seed 7 --minutes 4 --checksum` and write the new hash into the file.
TEST(SeededRuns, AShortRunMatchesItsPinnedHashAndItsTapeReplaysToIt) {
    SimulationConfig recorded = Config(1, 7, 240.0);
    recorded.record = true;
    Simulation sim(std::move(recorded));
    ASSERT_TRUE(sim.Start()) << sim.error();
    sim.Run();
    const WarehouseCounts counts = sim.Counts();
    EXPECT_GT(counts.cratesPacked, 0) << "the bot had no truck packed: the run shows nothing";
    const std::string hash = sim.Checksum();
    EXPECT_EQ(hash, ReadFirstLine(GoldenFile("seeded_run_drift_level1_seed7_4min.hash")));

    SimulationConfig replay = Config(1, 7, 240.0);
    replay.replay = sim.recording();
    Simulation again(std::move(replay));
    ASSERT_TRUE(again.Start()) << again.error();
    again.Run();
    EXPECT_EQ(again.Checksum(), hash) << "the recorded input did not replay to the same state";
    EXPECT_EQ(again.Counts().cratesPacked, counts.cratesPacked);

    Simulation otherSeed(Config(1, 8, 240.0));
    ASSERT_TRUE(otherSeed.Start()) << otherSeed.error();
    otherSeed.Run();
    EXPECT_NE(otherSeed.Checksum(), hash) << "the seed did not reach the game's random draws";
    EXPECT_TRUE(otherSeed.recording().events.empty()) << "a run that records nothing kept its input";
}

// A long seeded run of each shipped level, every rule checked after every frame. One case per level, so
// the levels run side by side.
class EveryLevel : public testing::TestWithParam<int> {};

TEST_P(EveryLevel, KeepsTheWarehouseRulesInEveryFrame) {
    const int level = GetParam();
    Simulation sim(Config(level, 1000 + static_cast<std::uint64_t>(level), 4 * 60.0));
    ASSERT_TRUE(sim.Start()) << sim.error();
    WarehouseInvariants rules;
    while (!sim.done()) {
        sim.StepFrame();
        rules.Check(sim.framesRun());
    }
    EXPECT_EQ(rules.framesChecked(), sim.framesRun());
    for (const std::string& violation : rules.violations())
        ADD_FAILURE() << violation;
    const WarehouseCounts counts = sim.Counts();
    EXPECT_GT(counts.itemsPacked, 0) << "nothing was packed, so the rules were hardly tried";
    EXPECT_GT(counts.cratesDelivered, 0);
}

std::string LevelName(const testing::TestParamInfo<int>& level) {
    return "Level" + std::to_string(level.param);
}
INSTANTIATE_TEST_SUITE_P(SeededRuns, EveryLevel, testing::Range(1, 7), LevelName);

} // namespace

namespace {

bool AnyViolationContains(const WarehouseInvariants& rules, const std::string& text) {
    for (const std::string& violation : rules.violations())
        if (violation.find(text) != std::string::npos) return true;
    return false;
}

// The rules above pass only if they can fail: each kind of fault, made on purpose in a running level, is
// caught and named.
TEST(SeededRuns, TheRulesCatchALostCrateNegativeMoneyAndAnItemLeftOutOfThePool) {
    Simulation sim(Config(1, 3, 600.0));
    ASSERT_TRUE(sim.Start()) << sim.error();
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    ASSERT_NE(playfield, nullptr);
    GridObjectTruckSupply* dock = nullptr;
    while (!sim.done() && !dock) {
        sim.StepFrame();
        for (const auto& ref : playfield->truckSupplyGridObjects)
            if (ref && ref->Inventory().TotalItemCount() > 0) dock = ref.get();
    }
    ASSERT_NE(dock, nullptr) << "no crate was ever packed";
    {
        WarehouseInvariants rules;
        rules.Check(sim.framesRun());
        EXPECT_EQ(rules.violations(), std::vector<std::string>{});
        const ProductDefinitionPtr crate = dock->Inventory().Products().front();
        ASSERT_TRUE(dock->Inventory().RemoveItem(crate, 1));
        rules.Check(sim.framesRun());
        EXPECT_TRUE(AnyViolationContains(rules, "crates packed")) << "a crate vanished unseen";
        dock->Inventory().AddItem(crate, 1);
    }
    {
        WarehouseInvariants rules;
        const double money = CurrentGame::money();
        CurrentGame::SetMoney(-1.0);
        rules.Check(sim.framesRun());
        EXPECT_TRUE(AnyViolationContains(rules, "money is -1"));
        CurrentGame::SetMoney(money);
    }
    {
        WarehouseInvariants rules;
        Item* stray = ItemPool::GetItem(dock->Inventory().Products().front());
        ASSERT_NE(stray, nullptr);
        for (std::int64_t i = 0; i <= WarehouseInvariants::kOrphanGraceFrames; ++i) {
            sim.StepFrame();
            rules.Check(sim.framesRun());
        }
        EXPECT_TRUE(AnyViolationContains(rules, "in use on no stack"))
            << "an item kept out of the pool went unseen";
        ItemPool::ReleaseItem(stray);
    }
}

} // namespace
