// The game played by the bot, headless and seeded, exactly as `crateworks sim` plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "game/sim/simulation.h"
#include "game/sim/warehouse_invariants.h"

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
    Simulation sim(Config(1, 7, 240.0));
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
}

// Long seeded runs of every shipped level, every rule checked after every frame.
TEST(SeededRuns, EveryLevelKeepsTheWarehouseRulesInEveryFrame) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Simulation sim(Config(level, 1000 + static_cast<std::uint64_t>(level), 4 * 60.0));
        ASSERT_TRUE(sim.Start()) << sim.error();
        WarehouseInvariants rules;
        while (!sim.done()) {
            sim.StepFrame();
            rules.Check(sim.framesRun());
        }
        for (const std::string& violation : rules.violations())
            ADD_FAILURE() << violation;
        const WarehouseCounts counts = sim.Counts();
        EXPECT_GT(counts.itemsPacked, 0) << "nothing was packed, so the rules were hardly tried";
        EXPECT_GT(counts.cratesDelivered, 0);
    }
}

} // namespace
