// The bots play on through the map: a level's key collected, the next city entered, the run stopped once
// the last level asked for is complete, and the report drawn from what the run saw.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/sim/html_report.h"
#include "game/sim/simulation.h"
#include "game/startup/game_startup.h"
#include "game/state/game_manager.h"

namespace {

SimulationConfig Levels(int first, int last, double minutes) {
    SimulationConfig config;
    config.level = first;
    config.lastLevel = last;
    config.seed = 1;
    config.frames = static_cast<std::int64_t>(minutes * 60.0 * 60.0);
    return config;
}

TEST(MultiLevelRun, TheFirstCityIsCompletedAndTheMapLeadsToTheSecond) {
    Simulation sim(Levels(1, 2, 12.0));
    ASSERT_TRUE(sim.Start()) << sim.error();
    sim.Run();
    const auto& levels = sim.timeline().levels();
    ASSERT_EQ(levels.size(), 2u) << "the run never reached the second city";
    EXPECT_EQ(levels[0].city, "Porto");
    EXPECT_EQ(levels[1].city, "Lyon");
    ASSERT_TRUE(levels[0].MinutesToComplete());
    EXPECT_GT(*levels[0].MinutesToComplete(), 1.0);
    EXPECT_LT(*levels[0].completed, levels[1].entered) << "the second city came before the first's key";
    EXPECT_EQ(sim.session().gameManager()->currentGameData.levelNo, 1);
    EXPECT_FALSE(levels[0].milestones.empty());
    // Money and deliveries sampled about once a simulated second, over the level's whole span.
    const double span = levels[1].entered - levels[0].entered;
    EXPECT_NEAR(static_cast<double>(levels[0].samples.size()), span / LevelTimeline::kSampleSeconds, 2.0);
    EXPECT_GT(levels[0].samples.back().deliveries, levels[0].samples.front().deliveries);
    EXPECT_FALSE(levels[0].purchases.empty());
    // Purchases carry the names the player reads, and the samples whether anything could be bought.
    for (const auto& purchase : levels[0].purchases) {
        EXPECT_FALSE(purchase.label.empty()) << purchase.what;
        EXPECT_EQ(purchase.label.find("upgrade "), std::string::npos) << purchase.label;
        if (purchase.what.rfind("dock 0 ", 0) == 0) {
            EXPECT_EQ(purchase.label.rfind("Dock 1 level ", 0), 0u) << purchase.label;
        }
    }
    EXPECT_DOUBLE_EQ(levels[0].keyPrice, 2000.0);
    const auto waiting = std::count_if(levels[0].samples.begin(), levels[0].samples.end(),
                                       [](const auto& sample) { return !sample.affordable; });
    EXPECT_GT(waiting, 0);
    EXPECT_LT(waiting, static_cast<long>(levels[0].samples.size()));

    // A fresh game: every lesson of the first city shown once, in the order they teach, then the tutorial
    // completed as the second city came in.
    std::vector<std::string> steps;
    double previous = 0.0;
    for (const auto& step : sim.tutorialSteps().entries()) {
        steps.push_back(step.actionId);
        EXPECT_GE(step.seconds, previous) << step.actionId;
        previous = step.seconds;
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"upgrades_disabled", "drag_tutorial", "milestone_tutorial",
                                               "global_tutorial", "map_tutorial", "next_level_clicked",
                                               "tutorial_completed"}));
    const auto& entries = sim.tutorialSteps().entries();
    ASSERT_EQ(entries.size(), steps.size());
    EXPECT_NEAR(entries[4].seconds, *levels[0].completed, 1.0) << "the map lesson comes with the key";
    // Within the frame that brought the second city in (the timeline notes it once the frame is over).
    EXPECT_GE(entries[5].seconds, levels[1].entered - Simulation::kFrameSeconds);

    const std::string report = HtmlReport(sim.timeline(), {1, ""});
    EXPECT_NE(report.find("<svg"), std::string::npos);
    EXPECT_NE(report.find("Lyon"), std::string::npos);
    EXPECT_NE(report.find(fmt::format("{:.1f}", *levels[0].MinutesToComplete())), std::string::npos)
        << "the table lacks the first level's time";
    EXPECT_EQ(report.find("<script"), std::string::npos);
}

TEST(MultiLevelRun, StopsWhenTheLastLevelIsCompleteAndItsTapeReplaysToTheSameState) {
    Simulation sim(Levels(1, 1, 30.0));
    ASSERT_TRUE(sim.Start()) << sim.error();
    sim.Run();
    ASSERT_LT(sim.framesRun(), 30 * 3600) << "the level was not completed in time";
    ASSERT_EQ(sim.timeline().levels().size(), 1u);
    EXPECT_TRUE(sim.timeline().Completed(1));
    EXPECT_EQ(sim.recording().frames, sim.framesRun());
    const std::string hash = sim.Checksum();

    SimulationConfig replay = Levels(1, 0, 0.0);
    replay.frames = sim.recording().frames;
    replay.replay = sim.recording();
    Simulation again(std::move(replay));
    ASSERT_TRUE(again.Start()) << again.error();
    again.Run();
    EXPECT_EQ(again.framesRun(), sim.framesRun());
    EXPECT_TRUE(again.timeline().Completed(1)) << "the replayed taps did not collect the key";
    EXPECT_EQ(again.Checksum(), hash);
}

} // namespace
