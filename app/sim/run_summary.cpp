/*
 * Turns a finished simulation into JSON, from whole-run totals down to one entry per level.
 * RunSummary embeds LevelTable's array next to its own shorter list of completion minutes. The
 * JSON type keeps insertion order, so the order of the assignments is the order in the output.
 */
#include "app/sim/run_summary.h"

#include "game/sim/level_figures.h"
#include "game/sim/simulation.h"
#include "services/ads/ad_revenue_tally.h"

using Json = nlohmann::ordered_json;

const char* RunStopName(RunStop stop) {
    switch (stop) {
    case RunStop::Key:
        return "key";
    case RunStop::Minutes:
        return "minutes";
    case RunStop::Cap:
        return "cap";
    }
    // Reached only for a value outside the enum.
    return "?";
}

nlohmann::ordered_json LevelTable(const LevelTimeline& timeline) {
    Json levels = Json::array();
    for (const LevelRecord& level : timeline.levels()) {
        Json entry;
        entry["level"] = level.level;
        entry["city"] = level.city;
        for (const auto& counter : level_figures::Counters()) {
            const auto value = counter.value(level);
            // A figure the level doesn't have becomes null, so every entry carries the same
            // counter keys.
            entry[counter.key] = value ? Json(*value) : Json();
        }
        Json milestones = Json::array();
        // Missing milestones stay in the array as null, which keeps each position tied to the same
        // milestone.
        for (const auto& minutes : level_figures::MilestoneMinutes(level))
            milestones.push_back(minutes ? Json(*minutes) : Json());
        entry["milestoneMinutes"] = std::move(milestones);
        entry["neverBought"] = level_figures::NeverBought(level);
        entry["counts"] = level.counts;
        levels.push_back(std::move(entry));
    }
    return levels;
}

nlohmann::ordered_json RunSummary(const Simulation& sim, double wallSeconds, RunStop stop) {
    const WarehouseCounts counts = sim.Counts();
    const double minutes = sim.simulatedSeconds() / 60.0;
    Json out;
    out["money"] = counts.money;
    out["deliveries"] = counts.deliveries;
    out["trucksServed"] = counts.trucksServed;
    out["cratesPacked"] = counts.cratesPacked;
    out["milestonesReached"] = counts.milestonesReached;
    // Uses the money earned, not the balance written as "money": 300 earned in 90 simulated
    // seconds is 200 per minute. A run of no length gives 0 instead of dividing by zero.
    out["incomePerMinute"] = minutes > 0.0 ? sim.moneyEarned() / minutes : 0.0;
    out["framesSimulated"] = sim.framesRun();
    out["minutesSimulated"] = minutes;
    out["stoppedBy"] = RunStopName(stop);
    out["wallSeconds"] = wallSeconds;
    // The "ads" key is left out altogether when the simulation has no tally.
    if (const auto* tally = sim.adTally()) out["ads"] = tally->ToJson();
    // Simulated minutes from entering each level played to collecting its key (null: not completed).
    Json levelMinutes = Json::array();
    for (const LevelRecord& level : sim.timeline().levels()) {
        Json entry;
        entry["level"] = level.level;
        entry["city"] = level.city;
        const auto taken = level.MinutesToComplete();
        entry["minutes"] = taken ? Json(*taken) : Json();
        levelMinutes.push_back(std::move(entry));
    }
    out["levelMinutes"] = std::move(levelMinutes);
    out["levels"] = LevelTable(sim.timeline());
    // Each tutorial action the run showed (its id) and the simulated minute it was shown, in that order.
    Json steps = Json::array();
    // The log is in seconds and the output in minutes, so 90 becomes 1.5.
    for (const TutorialStepsLog::Entry& step : sim.tutorialSteps().entries())
        steps.push_back({{"action", step.actionId}, {"minute", step.seconds / 60.0}});
    out["tutorialSteps"] = std::move(steps);
    return out;
}
