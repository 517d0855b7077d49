#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/sdl/frame_stats.h"

namespace {

bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// One drawn frame of `steps` steps that took `seconds` of simulation, `first` of it the first step's.
void Frame(frontend::FrameStats& stats, int steps, double seconds, double first = 0.0) {
    stats.SetSteps(steps, first);
    stats.Record(frontend::FrameStats::Simulation, seconds);
    stats.EndFrame(0.016);
}

TEST(FrameStats, AStepIsTheSimulationOverItsStepsAndFramesWithoutOneDoNotCount) {
    frontend::FrameStats stats;
    Frame(stats, 2, 0.004, 0.003); // 2 ms a step: the first took 3 ms, the one after it 1 ms
    Frame(stats, 0, 0.0);          // a frame between steps leaves the step's figures alone
    EXPECT_NEAR(stats.stepMs(), 2.0, 1e-9);
    EXPECT_NEAR(stats.firstStepMs(), 3.0, 1e-9);
    EXPECT_NEAR(stats.laterStepMs(), 1.0, 1e-9);
    Frame(stats, 1, 0.003, 0.003); // smoothed towards 3 ms; one step alone has no later ones
    EXPECT_NEAR(stats.stepMs(), 2.1, 1e-9);
    EXPECT_NEAR(stats.laterStepMs(), 1.0, 1e-9);
    const auto lines = stats.Lines();
    EXPECT_TRUE(HasLine(lines, "a step   2.100 ms"));
    EXPECT_TRUE(HasLine(lines, "  first 3.000 ms, later 1.000 ms"));
}

TEST(FrameStats, TheStepIsSplitIntoTheEngineSystemsMeasuredSinceTheLastFrame) {
    frontend::FrameStats stats;
    engine::FrameStats systems;
    Frame(stats, 1, 0.001);
    EXPECT_FALSE(HasLine(stats.Lines(), "  updates      0.000 ms")); // nothing measured: no split shown
    // Two steps measured: 0.4 ms of updates and 0.2 ms of tweens in all, so a step has half of each.
    systems.frames = 2;
    systems.total.updates = 400'000;
    systems.total.tweens = 200'000;
    stats.RecordSystems(systems);
    const auto lines = stats.Lines();
    EXPECT_TRUE(HasLine(lines, "  updates      0.200 ms"));
    EXPECT_TRUE(HasLine(lines, "  tweens       0.100 ms"));
    // What the step took beyond its systems: 1 ms less the 0.3 ms inside them.
    EXPECT_TRUE(HasLine(lines, "  other        0.700 ms"));
    // A frame with no step measured since changes nothing; a reset record starts the sums again.
    stats.RecordSystems(systems);
    EXPECT_EQ(stats.Lines(), lines);
    stats.RecordSystems(engine::FrameStats{});
    systems.frames = 1;
    systems.total = {};
    systems.total.updates = 300'000;
    stats.RecordSystems(systems);
    EXPECT_FALSE(HasLine(stats.Lines(), "  updates      0.200 ms"));
}

} // namespace
