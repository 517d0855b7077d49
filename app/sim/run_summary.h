#pragma once
#include <string>

#include <nlohmann/json.hpp>

class LevelTimeline;
class Simulation;

// Why a run ended.
enum class RunStop {
    Key,     // the last level asked for had its key collected
    Minutes, // the --minutes given ran out
    Cap,     // the built-in cap of a run asked to play until a key
};
const char* RunStopName(RunStop stop);

// Per level played, its figures (level_figures::Counters()) and the minutes to each milestone:
// [{"level": 1, "city": "Porto", "minutesToKey": 11.3, ..., "milestoneMinutes": [...], "neverBought":
// [...]}].
nlohmann::ordered_json LevelTable(const LevelTimeline& timeline);
// One run's JSON summary.
nlohmann::ordered_json RunSummary(const Simulation& sim, double wallSeconds, RunStop stop);
