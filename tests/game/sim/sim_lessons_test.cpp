// The tutorial's lessons hold the game under their cover until their step is done; with no video to be
// had (ads off) every lesson must still be one the player can finish, or the game stands still for good.
#include <gtest/gtest.h>

#include "game/sim/simulation.h"

namespace {

TEST(SimLessons, TheUpgradesLessonLetsTheGameGoOnWithoutVideos) {
    // In these cities the lesson began over a row only a video buys, and nothing was earned after it.
    for (const int level : {2, 5}) {
        SimulationConfig config;
        config.level = level;
        config.seed = 1;
        config.frames = 14 * 60 * 60;
        Simulation sim(std::move(config));
        ASSERT_TRUE(sim.Start()) << sim.error();
        while (sim.simulatedSeconds() < 8.0 * 60.0)
            sim.StepFrame();
        const double earnedBy8 = sim.moneyEarned();
        sim.Run();
        EXPECT_GT(sim.moneyEarned(), earnedBy8 + 100.0)
            << "level " << level << ": nothing was earned in minutes 8 to 14";
    }
}

} // namespace
