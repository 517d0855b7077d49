// A run that can't be played is refused before the game starts: no saved game, no service's line.
#include <gtest/gtest.h>

#include "engine/prefs/temp_folder.h"
#include "game/sim/simulation.h"

namespace {

// Start checks the levels before the length, and the message names the limit that was broken.
TEST(SimulationStart, RefusesALevelOrLengthItCantPlayBeforeAnythingStarts) {
    const struct {
        int level;
        // With 0 here the run has a single level and the message says "level 0"; any other value
        // gives the range wording, as in "levels 2-1", where the end lies before the start.
        int lastLevel;
        std::int64_t frames;
        const char* expected;
    } cases[] = {
        {0, 0, 60, "level 0: the game has levels 1 to 6"},
        {7, 0, 60, "level 7: the game has levels 1 to 6"},
        {2, 1, 60, "levels 2-1: the game has levels 1 to 6"},
        {1, 7, 60, "levels 1-7: the game has levels 1 to 6"},
        {1, 0, -1, "-1 frames: a run is 0 to 15552000 frames (three simulated days)"},
        {1, 0, InputTape::MaxFrames + 1, "15552001 frames: a run is 0 to 15552000 frames"},
    };
    for (const auto& c : cases) {
        // Each case gets its own empty folder, so a file found at the end was written by that very
        // case.
        TempFolder data;
        SimulationConfig config;
        config.level = c.level;
        config.lastLevel = c.lastLevel;
        config.frames = c.frames;
        config.dataDir = data.path();
        Simulation sim(std::move(config));
        EXPECT_FALSE(sim.Start()) << c.expected;
        // Searching backwards from position 0 can only match there, so this tests for a prefix;
        // the last case can leave out the words in brackets.
        EXPECT_EQ(sim.error().rfind(c.expected, 0), 0u) << sim.error();
        EXPECT_TRUE(std::filesystem::is_empty(data.path())) << c.expected << ": the game started";
    }
}

} // namespace
