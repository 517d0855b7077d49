// Advertising in a headless run: the simulated network's ads are watched out on the virtual clock and
// counted per level; with advertising off the run plays exactly as it would without the service layer.
#include <gtest/gtest.h>

#include "engine/prefs/temp_folder.h"
#include "game/sim/simulation.h"
#include "services/ads/ad_revenue_tally.h"

namespace {

SimulationConfig TenMinutesOfLevelOne(std::optional<std::filesystem::path> dataDir, bool ads) {
    SimulationConfig config;
    config.level = 1;
    config.seed = 7;
    config.frames = 10 * 60 * 60;
    config.dataDir = std::move(dataDir);
    config.ads = ads;
    return config;
}

// One game runs at a time in a process: each run's figures are taken before the next one starts.
std::string ChecksumOfRun(SimulationConfig config) {
    Simulation sim(std::move(config));
    EXPECT_TRUE(sim.Start()) << sim.error();
    sim.Run();
    EXPECT_EQ(sim.adTally(), nullptr);
    return sim.Checksum();
}

TEST(SimAds, AdsOnAreWatchedAndCountedForTheLevel) {
    TempFolder data;
    Simulation served(TenMinutesOfLevelOne(data.path(), true));
    ASSERT_TRUE(served.Start()) << served.error();
    served.Run();
    ASSERT_NE(served.adTally(), nullptr);
    const auto& perLevel = served.adTally()->PerLevel();
    ASSERT_EQ(perLevel.count(1), 1u) << "no impression was counted for level 1 in ten minutes";
    EXPECT_GT(perLevel.at(1).interstitials, 0);
    EXPECT_GT(perLevel.at(1).revenue, 0.0);
}

TEST(SimAds, AdsOffLeaveThePlayAsItIsWithoutTheServiceLayer) {
    TempFolder data;
    const std::string withServices = ChecksumOfRun(TenMinutesOfLevelOne(data.path(), false));
    const std::string withoutServices = ChecksumOfRun(TenMinutesOfLevelOne(std::nullopt, false));
    EXPECT_EQ(withServices, withoutServices) << "the service layer without ads changed the play";
}

} // namespace
