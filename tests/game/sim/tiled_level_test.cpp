// The benchmarks' bigger warehouse: a shipped level's objects copied side by side, every dock bought, loaded
// through the simulation's content seam and played.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "bench/tiled_level.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "game/sim/simulation.h"

namespace {

TEST(TiledLevel, CopiesSitSideBySideWithUniqueIndicesAndEveryDockBought) {
    engine::Engine engine;
    const std::string text = *engine.resources().LoadText("Levels/level6");
    const auto original = engine::json::ParseFile(text, "level6");
    const auto tiled = engine::json::ParseFile(tiled_level::Tiled(text, "level6", 3), "tiled");
    const int width = original.at("width").get<int>();
    ASSERT_EQ(tiled.at("width").get<int>(), 3 * width);
    const auto& objects = tiled.at("gridObjects");
    const std::size_t count = original.at("gridObjects").size();
    ASSERT_EQ(objects.size(), 3 * count);
    std::set<std::tuple<std::string, int>> indexed;
    // The copies are written one after another, so i / count is the copy and i % count the object
    // within it. With 10 objects in the original, object 23 is object 3 of copy 2 and stands 2 *
    // width columns to the right.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto& object = objects[i];
        const auto& source = original.at("gridObjects")[i % count];
        EXPECT_EQ(object.at("col").get<int>(),
                  source.at("col").get<int>() + static_cast<int>(i / count) * width);
        EXPECT_EQ(object.at("row"), source.at("row"));
        if (object.contains("_level")) {
            EXPECT_GE(object.at("_level").get<int>(), 1);
            // Docks, stations and spots are found by index: no two of a kind may share one.
            EXPECT_TRUE(indexed.emplace(object.at("prefabName"), object.at("index").get<int>()).second) << i;
        }
    }
    EXPECT_EQ(tiled_level::DockCount(tiled.dump(), "tiled"), 3 * tiled_level::DockCount(text, "level6"));
}

TEST(TiledLevel, LoadsThroughTheContentSeamWithEveryDockInService) {
    SimulationConfig config;
    config.level = 6;
    config.frames = 60 * 5;
    // Stays 0 until Start runs the callback below, which writes to it by reference, so it must
    // outlive that call.
    int docks = 0;
    config.prepareContent = [&docks](engine::Engine& engine) {
        docks = tiled_level::OverrideLevel(engine, "Levels/level6", 2);
    };
    Simulation sim(std::move(config));
    ASSERT_TRUE(sim.Start()) << sim.error();
    // With no docks at all the two counts at the end would agree at 0 and prove nothing.
    ASSERT_GT(docks, 0);
    // The docks are opened between Start and Run, so all 300 frames are played with every dock in
    // service and the counts below show that they stayed bought.
    ASSERT_TRUE(tiled_level::OpenEveryDock(docks));
    sim.Run();
    const WarehouseCounts counts = sim.Counts();
    EXPECT_EQ(counts.docks, docks);
    EXPECT_EQ(counts.docksBought, docks);
}

} // namespace
